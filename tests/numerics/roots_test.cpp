// The search for the roots of a formula in an interval: where the roots are
// placed, how far each may be from its sign change, the ends of the interval
// and the points where the formula has no value.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "numerics/equations.h"
#include "numerics/expression.h"

using namespace num;

namespace {
const std::string kNoRoots = "No encontré raíces en el intervalo dado.";
const double kPi = 3.14159265358979;

class RootSearch : public ::testing::Test {
protected:
    AngleUnitScope radians_{kRadians};  // the unit given back after every test
};

// The roots, values and error bounds found, or the refusal's message.
struct Found {
    std::vector<double> x, f, err, undefined;
    std::string msg;
};

Found Find(const std::string& expr, double a, double b) {
    const rt::Outcome<ExprRoots> found = FindExprRoots(expr, a, b);
    if (!found) return {{}, {}, {}, {}, found.message()};
    EXPECT_EQ(found->roots.size(), found->values.size()) << expr;
    EXPECT_EQ(found->roots.size(), found->errors.size()) << expr;
    return {found->roots, found->values, found->errors, found->undefinedAt, ""};
}

struct Case {
    const char* expr;
    double a, b;
    std::vector<double> roots;
};

// Every root lies within its stated error of the true one, and that error
// is a billionth of the root's size, or near 0 of the interval's.
void ExpectRoots(const Case& c) {
    const Found r = Find(c.expr, c.a, c.b);
    ASSERT_EQ(r.msg, "") << c.expr << " on " << c.a << ", " << c.b;
    ASSERT_EQ(r.x.size(), c.roots.size()) << c.expr << " on " << c.a << ", " << c.b;
    const double scale = std::max(std::fabs(c.a), std::fabs(c.b));
    for (size_t k = 0; k < c.roots.size(); ++k) {
        const double want = c.roots[k];
        EXPECT_LE(std::fabs(r.x[k] - want), r.err[k] + 1e-15 * std::fabs(want)) << c.expr << " root " << k;
        EXPECT_LE(r.err[k], 1e-9 * std::max(std::fabs(want), 1e-3 * scale)) << c.expr << " root " << k;
    }
}
}  // namespace

TEST_F(RootSearch, RootsInIncreasingOrderAtTheSignChange) {
    const Case cases[] = {
        {"(X-1)*(X-2)*(X-3)", 0, 4, {1, 2, 3}},
        {"(X-1)*(X-2)*(X-3)", 4, 0, {1, 2, 3}},
        {"X^2-2", 0, 2, {std::sqrt(2.0)}},
        {"1/X-2", 0.1, 1, {0.5}},
        // Every root of higher multiplicity, close pairs, and functions
        // whose values are tiny or large near the root.
        {"(X-1)^3", 0, 3, {1}},
        {"(3*X-1)^3", 0, 1, {1.0 / 3}},
        {"(X-0.3)^5", 0, 1, {0.3}},
        {"(X-1000.5)^3", 0, 2000, {1000.5}},
        {"1E6*(X-2)^5", 0, 3, {2}},
        {"(X-1)*(X-1.000001)", 0, 2, {1, 1.000001}},
        {"(X-0.999999)*(X-1.000001)", 0, 2, {0.999999, 1.000001}},
        {"(X-0.999999)^3*(X-1.000001)^3", 0, 2, {0.999999, 1.000001}},
        {"1E-9*(X^2-2)", 0, 2, {std::sqrt(2.0)}},
        {"1E-12*(X-0.3)*(X-0.7)", 0, 1, {0.3, 0.7}},
        {"1E-20*(X+1)^3", -3, 0.5, {-1}},
    };
    for (const Case& c : cases) ExpectRoots(c);

    const Found many = Find("SEN(50*X)", 0.01, 10);
    ASSERT_EQ(many.x.size(), 50u);
    for (int k = 1; k <= 50; ++k) EXPECT_NEAR(many.x[k - 1], k * kPi / 50, 1e-9) << k;
}

// A root's precision is relative to its size: large and small roots, and
// roots at 0 among others, are all found and placed.
TEST_F(RootSearch, RootsOfEverySize) {
    const Case cases[] = {
        {"(X-1E9)^3", 0, 2e9, {1e9}},
        {"1E-12*(X-1E9)", 0, 2e9, {1e9}},
        {"X-1.234567E9", 1e9, 2e9, {1.234567e9}},
        {"SEN(X/1E8)", 1e7, 1e9, {kPi * 1e8, 2 * kPi * 1e8, 3 * kPi * 1e8}},
        {"X - 0.5", -1e9, 1e9, {0.5}},
        {"X-1E-9", 0, 1e-8, {1e-9}},
        {"X-3.3E-9", -1e-8, 1e-8, {3.3e-9}},
        {"(X-2E-9)*(X-5E-9)", 0, 1e-8, {2e-9, 5e-9}},
        {"8*X^3-4*X", -1, 1, {-std::sqrt(0.5), 0, std::sqrt(0.5)}},
        {"X^3-X", -1.3, 1.7, {-1, 0, 1}},
        {"1E15*SEN(X)", 1, 7, {kPi, 2 * kPi}},
    };
    for (const Case& c : cases) ExpectRoots(c);
}

// A root at either end of the interval is listed, and the scan reaches the
// upper end exactly, never a rounding past it where f may have no value.
TEST_F(RootSearch, RootsAtEitherEnd) {
    const Case cases[] = {
        {"X^2-4", 2, 5, {2}},
        {"X^2-4", 0, 2, {2}},
        {"X^2-4", 5, 2, {2}},
        {"X-1", 0, 1, {1}},
        {"X", 0, 1, {0}},
        {"X", -1, 0, {0}},
        {"SEN(X)", 0, 10, {0, kPi, 2 * kPi, 3 * kPi}},
        {"(X-1E9)*(X-2E9)", 1e9, 2e9, {1e9, 2e9}},
        {"R(1-X^2)-X^2", 0, 1, {std::sqrt((std::sqrt(5.0) - 1) / 2)}},
        {"R(1-X^2)-X^2", 0, 0.999, {std::sqrt((std::sqrt(5.0) - 1) / 2)}},
        {"R(X)*(X-0.5)", 0, 1, {0, 0.5}},
        {"X^2", -1, 1, {0}},  // a root the scan meets exactly, of any multiplicity
        {"X-1", 1, 1, {1}},   // an interval of one point
    };
    for (const Case& c : cases) ExpectRoots(c);
    EXPECT_EQ(Find("SEN(X)", 0, 200).x.size(), 50u);  // the search stops at the 50th root
    EXPECT_EQ(Find("SEN(X)", 0, 200).x.front(), 0);
}

// A point where f has no value is skipped and named; the search goes on
// beside it and never takes a sign change across it.
TEST_F(RootSearch, PointsWithoutValueAreSkippedAndNamed) {
    struct {
        const char* expr;
        double a, b;
        std::vector<double> roots;
        size_t skipped;
        double first;
    } cases[] = {
        {"R(X) - 0.5", -1, 1, {0.25}, 245, -1},
        {"1/X + 1", -2, 2, {-1}, 1, 0},
        {"1/(X-1) * (X-3)", 0, 4, {3}, 1, 1},  // the pole's bracket halves onto 1
        {"LN(X-1)", 0, 3, {2}, 164, 0},
        {"1/(X-1000)+1", 0, 2000, {999}, 1, 1000},  // a root beside a scan point on the pole
        {"1/(X-1)+1", 0, 2, {0}, 1, 1},
        // f tends to 0 at the edge of its domain but has no value there,
        // and is clear of 0 at the least double above it.
        {"X*LN(X)", -1, 2, {1}, 164, -1},
        {"X/10*LN(X/10)", -10, 20, {10}, 164, -10},
        {"LN(X)*SEN(X)", -3, 4, {1, kPi}, 211, -3},
    };
    for (auto& c : cases) {
        const Found r = Find(c.expr, c.a, c.b);
        ASSERT_EQ(r.msg, "") << c.expr;
        ASSERT_EQ(r.x.size(), c.roots.size()) << c.expr;
        for (size_t k = 0; k < c.roots.size(); ++k) EXPECT_NEAR(r.x[k], c.roots[k], 1e-9) << c.expr;
        EXPECT_EQ(r.undefined.size(), c.skipped) << c.expr;
        if (c.skipped > 0) { EXPECT_EQ(r.undefined.front(), c.first) << c.expr; }
    }
    EXPECT_EQ(NoValueText({0}), "La función no tiene valor en x = 0; la búsqueda saltó ese punto.");
    EXPECT_EQ(NoValueText({-1, -0.5, -0.25}),
              "La función no tiene valor en x = -1 ni en otros 2 puntos de la "
              "búsqueda (el último, x = -0.25); la búsqueda los saltó.");
    EXPECT_EQ(NoValueText({}), "");
    // No root at all: the refusal names the points too.
    EXPECT_EQ(Find("R(X) + 1", -1, 1).msg, kNoRoots + " " +
                                               "La función no tiene valor en x = -1 ni en otros 244 puntos de la "
                                               "búsqueda (el último, x = -0.00408163265306127); la búsqueda los "
                                               "saltó.");
}

// A sign change across a pole is no root: only the roots beside it are listed,
// a pole at an end of the interval (within its rounding) neither.
TEST_F(RootSearch, PolesAreNotRoots) {
    struct {
        const char* expr;
        double a, b;
        std::vector<double> roots;
        double factor = kRadians;
    } cases[] = {
        {"TAN(X)", 1, 2, {}},
        {"1/X", -1, 2, {}},
        {"1/(X-1)+1", 0.5, 3, {}},
        {"1/(X-1)+1", -0.5, 3, {0}},
        {"TAN(X)", 0.5, 4, {kPi}},
        {"TAN(X)", -2, 2, {0}},
        {"TAN(X)", 1.5707963267949, 3, {}},
        {"TAN(X)", -4.71238898038469, -3.5, {}},
        {"1/(X-0.1)", 0.1000000000000001, 1, {}},
        {"1/X", -1, 1e-100, {}},
        {"1/X", -1e-300, 1, {}},
        {"1/X", -1, 1e-300, {}},
        {"TAN(X)-1", 90, 270, {225}, kDefaultAngleFactor},
        {"TAN(X)-1", 90, 200, {}, kDefaultAngleFactor},
        {"TAN(X)-1", -270, -90, {-135}, kDefaultAngleFactor},
        {"TAN(X)", 90, 135, {}, kDefaultAngleFactor},
        {"TAN(X)", 90, 180, {180}, kDefaultAngleFactor},
        {"TAN(X)", 270, 300, {}, kDefaultAngleFactor},
        {"TAN(X)+5", 90, 180, {180 - std::atan(5.0) / kDegToRad}, kDefaultAngleFactor},
        {"SEC(X)", 90, 180, {}, kDefaultAngleFactor},
    };
    for (auto& c : cases) {
        AngleUnitScope unit(c.factor);
        const Found r = Find(c.expr, c.a, c.b);
        // A halving may land on the pole itself, which is then named.
        EXPECT_TRUE(c.roots.empty() ? r.msg.starts_with(kNoRoots) : r.msg.empty()) << c.expr << " " << c.a;
        ASSERT_EQ(r.x.size(), c.roots.size()) << c.expr << " " << c.a;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            EXPECT_NEAR(r.x[k], c.roots[k], 1e-9 * std::max(1.0, std::fabs(c.roots[k]))) << c.expr;
            EXPECT_LT(std::fabs(r.f[k]), 1e-5) << c.expr;
        }
    }
}

TEST_F(RootSearch, Messages) {
    struct {
        const char* expr;
        double a, b;
        std::string msg;
    } cases[] = {
        {"X-2", 1, 1, kNoRoots},  // one point, no root there
        {"X^2+1", -1, 1, kNoRoots},
        {"2*", 0, 1, "Error de sintaxis: No se espera fin de la expresión"},
        {"X(1)", 0, 1, "Operador desconocido"},
        // f is 0 for every X: no root stands for the others, none outside
        // the interval.
        {"X-X", 1e-8, 0.5,
         "La función vale 0 en todo el intervalo [1E-08, 0.5]: cada punto de él es raíz de la ecuación."},
        {"0*X", 0.5, 4, "La función vale 0 en todo el intervalo [0.5, 4]: cada punto de él es raíz de la ecuación."},
        {"(X+1)^2-X^2-2*X-1", 0.5, 4,
         "En todo el intervalo [0.5, 4] la función no se distingue de 0: su valor queda dentro del redondeo con que se "
         "calcula, y cualquier punto de él puede ser raíz."},
    };
    for (auto& c : cases) EXPECT_EQ(Find(c.expr, c.a, c.b).msg, c.msg) << c.expr;
}

// An end typed to full precision lies within its rounding of the root it
// stands for (f there is 1E-16, not 0): it is listed, in radians and in
// degrees; a jump at an end is not a root there.
TEST_F(RootSearch, EndsWithinTheirRoundingOfARootAreRoots) {
    const struct {
        const char* expr;
        double a, b, factor;
        std::vector<double> roots;
    } cases[] = {
        {"COS(X)", 0, 1.5707963267948966, kRadians, {M_PI / 2}},
        {"COS(X)", 1.5707963267948966, 3, kRadians, {M_PI / 2}},
        {"SEN(X)", 0, 3.14159265358979, kRadians, {0, M_PI}},
        {"SEN(X)", 0, 6.283185307179586, kRadians, {0, M_PI, 2 * M_PI}},
        {"SEN(X)", -3.14159265358979, -1, kRadians, {-M_PI}},
        {"COS(X)^2", 0, 1.5707963267948966, kRadians, {M_PI / 2}},
        {"X^2-2", 0, 1.4142135623731, kRadians, {std::sqrt(2.0)}},
        {"COS(X)", 0, 90, kDefaultAngleFactor, {90}},
        {"SEN(X)", 0, 180, kDefaultAngleFactor, {0, 180}},
        {"SEN(X)", 0, 360, kDefaultAngleFactor, {0, 180, 360}},
        {"TAN(X)", -45, 180, kDefaultAngleFactor, {0, 180}},
        {"ENT(X)-0.5", 0, 1.7, kRadians, {1}},
        // An end's rounding is its own: 1E-20 does not stand for 0.
        {"SEN(X)", 1e-20, 1, kRadians, {}},
        {"X", 1e-300, 1, kRadians, {}},
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.factor);
        const Found f = Find(c.expr, c.a, c.b);
        ASSERT_EQ(f.x.size(), c.roots.size()) << c.expr << " on " << c.a << ", " << c.b << " " << f.msg;
        for (size_t i = 0; i < f.x.size(); ++i)
            EXPECT_NEAR(f.x[i], c.roots[i], 1e-9 * std::max(1.0, std::fabs(c.roots[i]))) << c.expr << " " << i;
    }
}

// A sign change at a jump is listed at the jump, as one between two scan
// points is, wherever the scan steps fall and however the switch is spelled:
// on the widest intervals the steps are 4E305 wide and a BAR one unit wide
// lies between two of them.
TEST_F(RootSearch, JumpsAreFoundAndPlacedOnAnyInterval) {
    const Case cases[] = {
        {"SGN(X-2)", -1e308, 1e308, {2}},
        {"IIF(X>2,1,IIF(X<2,-1,0))", -1e308, 1e308, {2}},
        {"STP1(0,X,2)-STP1(0,-X,-2)", -1e308, 1e308, {2}},
        {"SGN(-X-2)", -1e308, 1e308, {-2}},
        {"SGN(X+7.5)", -1e300, 1e300, {-7.5}},
        {"SGN(X-2)", -1e10, 1e10, {2}},
        {"IIF(X<2,-1,1)", -1e308, 1e308, {2}},
        {"BAR(X,2,3)-0.5", -1e308, 1e308, {2, 3}},
        {"STP(0,X,2)*STP(0,-X,-3)-0.5", -1e308, 1e308, {2, 3}},
        {"BAR(X,2,3)-0.5", -3, 1e308, {2, 3}},
        {"BAR(X,-1,1)-0.5", 0, 1e300, {1}},  // no root at the end 0, where f is 0.5
        {"BAR(X,2.5,2.5000001)-0.5", -1e5, 1e5, {2.5, 2.5000001}},
    };
    for (const Case& c : cases) {
        const Found r = Find(c.expr, c.a, c.b);
        ASSERT_EQ(r.x.size(), c.roots.size()) << c.expr << " on " << c.a << ", " << c.b << " " << r.msg;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            // BAR and STP compare their bounds rounded to 12 decimals.
            EXPECT_NEAR(r.x[k], c.roots[k], 1e-12 * std::max(1.0, std::fabs(c.roots[k]))) << c.expr << " " << k;
            EXPECT_LE(r.err[k], 1e-12 * std::max(1.0, std::fabs(c.roots[k]))) << c.expr << " " << k;
        }
    }
}

// On an interval whose steps span hundreds of orders of magnitude, and
// beside a scan point on 0, a root is placed to a billionth of its own size,
// not to the interval's floor near 0 (X-2 on -1E308 .. 1E308 listed 0).
TEST_F(RootSearch, RootsOnTheWidestIntervalsAreTheirOwnSize) {
    const Case cases[] = {
        {"X-2", -1e308, 1e308, {2}},         {"X+3", -1e308, 1e308, {-3}},
        {"3-X", -1e308, 1e308, {3}},         {"X-5", 1, 1e300, {5}},
        {"1/X-0.2", 1e-300, 1e300, {5}},     {"SGN(X-2)*(X-5)", -1e308, 1e308, {2, 5}},
        {"ENT(X)-0.5", -1e308, 1e308, {1}},  // a jump no cut list names
        {"X-1E-13", -1, 1, {1e-13}},         {"X-1E-200", -1, 1, {1e-200}},
        {"(X-1E-9)*(X+1)", 0, 1000, {1e-9}},
    };
    for (const Case& c : cases) {
        const Found r = Find(c.expr, c.a, c.b);
        ASSERT_EQ(r.x.size(), c.roots.size()) << c.expr << " on " << c.a << ", " << c.b << " " << r.msg;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            EXPECT_LE(std::fabs(r.x[k] - c.roots[k]), r.err[k] + 1e-15 * std::fabs(c.roots[k])) << c.expr << " " << k;
            EXPECT_LE(r.err[k], 1e-8 * std::fabs(c.roots[k])) << c.expr << " " << k;
        }
    }
}

// Where f touches 0 without changing sign the root is found and said to be
// double (or of higher even order), within how far the rounding of f lets
// it be placed; where |f| has a positive least value that the evaluation
// tells from 0 there is none; two roots within one scan step are both found.
TEST_F(RootSearch, RootsWhereFTouchesZero) {
    using K = RootKind;
    constexpr K C = K::Crosses, D = K::Double;
    const double pi = M_PI;
    const struct {
        const char* expr;
        double a, b, factor;
        std::vector<double> roots;
        std::vector<K> kinds;
    } cases[] = {
        {"X^3-3*X+2", -3, 3, kRadians, {-2, 1}, {C, D}},
        {"4*X^3-12*X^2+9*X-2", 0, 3, kRadians, {0.5, 2}, {D, C}},
        {"(X-1.7)^2", 0, 5, kRadians, {1.7}, {D}},
        {"X^2-2*X+1", -4, 7, kRadians, {1}, {D}},
        {"3*X^2-12*X+12", -5.3, 8.1, kRadians, {2}, {D}},  // noise of either sign about 2
        {"X^2-2*X+1+1E-17", 0, 3, kRadians, {1}, {D}},     // 1+1E-17 is 1 in a double
        {"X^2", -1.01, 11.45, kRadians, {0}, {D}},
        {"(X-0.001)^2", 0, 4.9, kRadians, {0.001}, {D}},  // inside the first step
        {"(X-1)^2*(X-2)^2", 0, 3, kRadians, {1, 2}, {D, D}},
        {"(X-1.68)^2*(X-1.7)^2", -4.772626, 4.28611, kRadians, {1.68, 1.7}, {D, D}},
        {"(X-1)^4", 0, 3, kRadians, {1}, {K::EvenOrder}},
        {"R(ABS(X-1.3))", 0, 3, kRadians, {1.3}, {K::Touches}},
        {"SEN(X)^2", 1, 10, kRadians, {pi, 2 * pi, 3 * pi}, {D, D, D}},
        {"SEN(X)+1", 0, 20, kRadians, {1.5 * pi, 3.5 * pi, 5.5 * pi}, {D, D, D}},
        {"SEN(2*X)^2", -6.3, 2, kRadians, {-2 * pi, -1.5 * pi, -pi, -pi / 2, 0, pi / 2}, {D, D, D, D, D, D}},
        {"COS(X)^2", 0, 360, kDefaultAngleFactor, {90, 270}, {D, D}},
        {"1-COS(X)", -100, 400, kDefaultAngleFactor, {0, 360}, {D, D}},
        {"SEN(X)-1", -300, 300, kDefaultAngleFactor, {-270, 90}, {D, D}},
        // Crossing twice within a step, or at a zero beside another root.
        {"COS(3*X)+2*EXP(-X^2)-1", 4, 4.3, kRadians, {4.18868691935, 4.18889340093}, {C, C}},
        {"2*X^2-SEN(X)", -60, 102.3, kDefaultAngleFactor, {0, 0.00872664622623161}, {C, C}},
        // A positive least value that the evaluation tells from 0.
        {"X^2+1E-6", -1, 1, kRadians, {}, {}},
        {"X^2+1E-30", -1, 1, kRadians, {}, {}},
        {"X^2-2*X+1+1E-6", 0, 3, kRadians, {}, {}},
        {"SEN(X)^2+1E-6", 1, 10, kRadians, {}, {}},
        {"COS(X)^2+1E-9", 0, 360, kDefaultAngleFactor, {}, {}},
        {"2*ENT(X)-EXP(X/3)", 1.82, 3.75, kRadians, {}, {}},  // a jump beside 2
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.factor);
        const rt::Outcome<ExprRoots> found = FindExprRoots(c.expr, c.a, c.b);
        if (c.roots.empty()) {
            EXPECT_EQ(found ? std::string() : found.message(), kNoRoots) << c.expr;
            continue;
        }
        ASSERT_TRUE(found) << c.expr << ": " << found.message();
        ASSERT_EQ(found->roots.size(), c.roots.size()) << c.expr;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            const double want = c.roots[k], x = found->roots[k], err = found->errors[k];
            EXPECT_LE(std::fabs(x - want), err + 1e-11 * std::fabs(want)) << c.expr << " root " << k;
            // A double root is placed to about the square root of f's rounding
            // (in radians: a degree is 57.3 times as wide a unit).
            const double unit = c.factor == kRadians ? 1.0 : 60.0;
            EXPECT_LE(err, 1e-7 * unit * std::max(1.0, std::fabs(want))) << c.expr << " root " << k;
            EXPECT_EQ(found->kinds[k], c.kinds[k]) << c.expr << " root " << k;
        }
    }
}

// Where f is 0, or within the rounding of evaluating it, over a stretch
// about a root (a triple root, or a simple one where f is tiny), the root
// stands for that whole stretch: its error reaches the true root, wherever
// the halving or the scan met the 0, and stays about that stretch's size
// (at a triple root, about the cube root of f's rounding).
TEST_F(RootSearch, RootsWhereFCannotBeToldFromZero) {
    const struct {
        const char* expr;
        double a, b, root, widest;
    } cases[] = {
        {"X-SEN(X)", -1, 2, 0, 1e-6},
        {"SEN(X)-X", -1e-4, 2e-4, 0, 1e-6},
        {"X-TAN(X)", -1, 1.5, 0, 1e-6},
        {"(X-1.7)-SEN(X-1.7)", 0, 3, 1.7, 1e-4},
        {"(X-0.3)-SEN(X-0.3)", -100, 100, 0.3, 1e-4},
        {"X^3-3*X^2+3*X-1", 0, 3, 1, 1e-4},
        {"X^3-3*X^2+3*X-1", -100, 100, 1, 1e-4},
        {"EXP(X)-1", -1e-4, 2e-4, 0, 1e-15},
    };
    for (const auto& c : cases) {
        const Found f = Find(c.expr, c.a, c.b);
        ASSERT_EQ(f.x.size(), 1u) << c.expr << " " << f.msg;
        EXPECT_LE(std::fabs(f.x[0] - c.root), f.err[0]) << c.expr << " at " << f.x[0];
        EXPECT_LE(f.err[0], c.widest) << c.expr;
    }
}

// The noise of a formula whose terms cancel about its root changes sign
// many times where |f| is within its rounding: that stretch is one root at
// most, listed once with the stretch as its error, and none where it lies
// past an end (SENH(X)-X is X^3/6 and more, above 0 on 1E-8 .. 1E-4, noise
// up to 1.3E-5; X-SEN(X) is 0 exactly at 1E-8). Whether a crossing in such
// a stretch lies inside an end 1E-8 away is told apart, shifted, scaled
// and mirrored.
TEST_F(RootSearch, AStretchOfNoiseIsOneRootAtMost) {
    const struct {
        const char* expr;
        double a, b;
        std::vector<double> roots;
        double widest;
    } cases[] = {
        {"SENH(X)-X", 1e-8, 1e-4, {}, 0},
        {"SENH(X)-X", 1e-6, 2, {}, 0},
        {"SENH(X)-X", 0, 2, {0}, 1e-4},
        {"SENH(X)-X", -0.5, 0.9, {0}, 1e-4},
        {"SENH(X)-X", -1e-4, 1e-4, {0}, 1e-4},
        {"SENH(X)-X-1E-20", -1e-4, 1e-4, {3.9148676411688535e-7}, 1e-4},
        {"X-SEN(X)", 1e-8, 0.5, {}, 0},
        {"X-SEN(X)", -1e-8, 1e-8, {0}, 1e-6},
        {"EXP(X)-1-X-X^2/2", -1e-4, 1e-4, {0}, 1e-4},
        {"EXP(X)-1-X-X^2/2", 1e-6, 2, {}, 0},
        {"LN(1+X)-X", 0, 1e-6, {0}, 1e-6},
        {"LN(1+X)-X", -1e-8, 0.01, {0}, 1e-6},
        {"X-LN(1+X)", 1e-8, 1e-6, {}, 0},
        {"1-COS(X)", -2, 1e-6, {0}, 1e-6},  // a 0 met a sample from the end
        {"COSH(X)-1", -1e-6, 1e-6, {0}, 1e-6},
        {"X-TAN(X)", -10, -1e-8, {-7.725251836937707, -4.493409457909064}, 1e-8},
        {"EXP(X)-1-X-X^2/2", -1e-8, 0.5, {0}, 1e-4},
        {"EXP(X)-1-X-X^2/2", 1e-8, 0.5, {}, 0},
        {"SENH(X)-X", -1e-8, 0.5, {0}, 1e-4},
        {"SENH(X)-X", -1e-10, 1e-4, {0}, 1e-4},
        {"SENH(X)-X", 1e-10, 1e-4, {}, 0},
        {"SENH(-X)+X", -0.5, 1e-8, {0}, 1e-4},
        {"SENH(-X)+X", -0.5, -1e-8, {}, 0},
        {"SENH(X/10)-X/10", -1e-7, 5, {0}, 1e-3},
        {"SENH(X-1)-(X-1)", 0.99999999, 1.5, {1}, 1e-4},
        {"SENH(X-1)-(X-1)", 1.00000001, 1.0001, {}, 0},  // f is 0 as computed at the end
        {"EXP(X-1)-1-(X-1)-(X-1)^2/2", 0.99999999, 1.5, {1}, 1e-4},
        {"X^3-3*X^2+3*X-1", 0.999999999, 2, {1}, 1e-4},
        {"X^3-3*X^2+3*X-1", 1.000000001, 2, {}, 0},
        {"(X-0.3)-SEN(X-0.3)", 0.3000000001, 2, {}, 0},
    };
    for (const auto& c : cases) {
        const Found f = Find(c.expr, c.a, c.b);
        if (c.roots.empty()) {
            EXPECT_EQ(f.msg, kNoRoots) << c.expr << " on " << c.a << ", " << c.b << ": " << f.x.size() << " roots";
            continue;
        }
        ASSERT_EQ(f.x.size(), c.roots.size()) << c.expr << " on " << c.a << ", " << c.b << " " << f.msg;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            EXPECT_LE(std::fabs(f.x[k] - c.roots[k]), f.err[k] + 1e-15 * std::fabs(c.roots[k])) << c.expr << " " << k;
            EXPECT_LE(f.err[k], c.widest) << c.expr << " " << k;
        }
    }
}
