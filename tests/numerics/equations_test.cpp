#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/mathutil.h"
#include "runtime/errors.h"

using namespace num;

namespace {
// What a solver should give: the real roots, then the pair when there is one.
struct Want {
    int real;
    std::vector<double> x;
    double re = 0, im = 0;
};

void Expect(const Roots& got, const Want& want, const std::string& what) {
    ASSERT_EQ(got.real, want.real) << what;
    for (int i = 0; i < want.real; ++i) EXPECT_NEAR(got.x[i], want.x[i], 1e-9) << what << " [" << i << "]";
    EXPECT_NEAR(got.re, want.re, 1e-9) << what << " re";
    EXPECT_NEAR(got.im, want.im, 1e-9) << what << " im";
}
}  // namespace

TEST(Equations, Quadratic) {
    struct {
        double a, b, c;
        Want want;
    } cases[] = {
        {1, -2, 1, {2, {1, 1}}}, {1, 0, -4, {2, {2, -2}}},  {1, 0, 4, {0, {}, 0, 2}},  {-1, 2, -5, {0, {}, 1, -2}},
        {1, 0, 0, {2, {0, 0}}},  {2, -10, 12, {2, {3, 2}}}, {1, 3, -10, {2, {-5, 2}}},
    };
    for (auto& c : cases) Expect(SolveQuadratic(c.a, c.b, c.c), c.want, "quadratic");
    EXPECT_THROW(SolveQuadratic(0, 2, 1), rt::RuntimeError);
    EXPECT_THROW(SolveQuadratic(0, 0, 1), rt::RuntimeError);
}

// A cubic whose leading coefficient vanishes answers as the quadratic it is,
// in the same shape as any other answer: its roots are never shifted by a
// marker in front of them.
TEST(Equations, Cubic) {
    const double h = 0.8660254037844386;
    struct {
        double a, b, c, d;
        Want want;
    } cases[] = {
        {1, -6, 11, -6, {3, {1, 3, 2}}},   {1, 0, 1, 0, {1, {0}, 0, -1}}, {1, 0, -3, 2, {1, {-2}, 1, 0}},
        {0, 1, 0, -1, {2, {1, -1}}},       {0, 1, 0, 1, {0, {}, 0, 1}},   {1, 0, 0, -1, {1, {1}, -0.5, h}},
        {2, -4, -22, 24, {3, {-3, 4, 1}}},
    };
    for (auto& c : cases) Expect(SolveCubic(c.a, c.b, c.c, c.d), c.want, "cubic");
    EXPECT_THROW(SolveCubic(0, 0, 1, 1), rt::RuntimeError);
}

// Roots that the rounding of decimal coefficients keeps apart by less than
// it can move them are one multiple root, real, placed where the
// derivatives vanish; the others keep their order and each comes with a
// bound of its error that holds.
TEST(Equations, CubicMultipleRootsFromDecimalCoefficients) {
    struct {
        double a, b, c, d;
        int real;
        std::array<double, 3> x;
        std::array<int, 3> multiplicity;
    } cases[] = {
        {1, -0.6, 0.12, -0.008, 1, {0.2}, {3}},                   // (x - 0.2)^3
        {2, -3.6, 2.16, -0.432, 1, {0.6}, {3}},                   // 2 (x - 0.6)^3
        {1, -4.5, 6.75, -3.375, 1, {1.5}, {3}},                   // (x - 1.5)^3
        {1, -3.002, 3.004001, -1.002001, 2, {1, 1.001}, {1, 2}},  // (x - 1)(x - 1.001)^2
        {1, 0.4, -0.51, 0.09, 2, {-1, 0.3}, {1, 2}},              // (x + 1)(x - 0.3)^2
        {1, 0, -3, 2, 2, {-2, 1}, {1, 2}},                        // (x + 2)(x - 1)^2
        {1, 1.4, -0.68, 0.072, 2, {-1.8, 0.2}, {1, 2}},           // (x + 1.8)(x - 0.2)^2
        {1, -0.8, 0.21, -0.018, 2, {0.2, 0.3}, {1, 2}},           // (x - 0.2)(x - 0.3)^2
        {1, -6, 11, -6, 3, {1, 3, 2}, {1, 1, 1}},
        {1, -3.3, 3.56, -1.26, 3, {0.9, 1.4, 1}, {1, 1, 1}},  // roots 0.9, 1, 1.4
        {2, -5, 0, 0, 2, {2.5, 0}, {1, 2}},                   // x² (2x - 5): 0 exactly, no pair about it
        // Spread over six powers of ten: the two small roots beside the
        // large one (mpmath).
        {-1, 1e6, 1, -4, 3, {1000000.000001, -0.0020005000604984987, 0.0019995000644984994}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        const CubicRoots r = AnalyseCubic(c.a, c.b, c.c, c.d);
        ASSERT_EQ(r.real, c.real) << c.a << " " << c.b << " " << c.c << " " << c.d;
        for (int i = 0; i < c.real; ++i) {
            const size_t k = static_cast<size_t>(i);
            EXPECT_EQ(r.multiplicity[k], c.multiplicity[k]) << c.b << " root " << i;
            EXPECT_LE(std::fabs(r.x[k] - c.x[k]), r.error[k]) << c.b << " root " << i << ": " << r.x[k];
            EXPECT_LT(r.error[k], 1e-4) << c.b << " root " << i;
        }
    }
    // A cluster the rounding can move by more than its spread is one triple
    // root, never a simple root beside a double one of the same value.
    for (double e : {1e-10, 1e-12, -3.6e-10}) {
        const CubicRoots r = AnalyseCubic(1, -3, 3 + e, -1 - e);  // (x - 1)³ + e (x - 1)
        ASSERT_EQ(r.real, 1) << e;
        EXPECT_EQ(r.multiplicity[0], 3) << e;
        EXPECT_LE(std::fabs(r.x[0] - 1), r.error[0]) << e;
    }
    // A pair close to a real root, but further from it than the rounding of
    // the coefficients can move them, stays a pair, each part right within
    // its bound, and that bound fine enough for the digits that tell it.
    const struct {
        double a, b, c, d, x, re, im, bound;
    } pairs[] = {
        {1, -6, 12.000001, -8.000002, 2, 2, 1e-3, 1e-6},      // (x - 2)((x - 2)² + 1E-6)
        {1, -6, 12.00000001, -8.00000002, 2, 2, 1e-4, 1e-5},  // (x - 2)((x - 2)² + 1E-8)
        {1, -3, 3.0000001, -1.0000001, 1, 1, std::sqrt(1e-7), 1e-5},
        {1, -3, 3.00000001, -1.00000001, 1, 1, 1e-4, 1e-5},
        {1, -3, 3.000000001, -1.000000001, 1, 1, std::sqrt(1e-9), 1e-5},
        {1, -1002, 2001.000001, -1000.001, 1000, 1, 1e-3, 1e-9},            // (x - 1000)((x - 1)² + 1E-6)
        {1, -1.6, 0.520000000001, -0.0480000000012, 1.2, 0.2, 1e-6, 1e-8},  // (x - 1.2)((x - 0.2)² + 1E-12)
    };
    for (const auto& c : pairs) {
        const CubicRoots r = AnalyseCubic(c.a, c.b, c.c, c.d);
        ASSERT_EQ(r.real, 1) << c.c;
        EXPECT_EQ(r.multiplicity[0], 1) << c.c;
        EXPECT_LE(std::fabs(r.x[0] - c.x), r.error[0]) << c.c;
        EXPECT_LE(std::fabs(r.re - c.re), r.pairError) << c.c;
        EXPECT_LE(std::fabs(r.im - c.im), r.pairError) << c.c << ": " << r.im;
        EXPECT_LT(r.pairError, c.bound) << c.c;
    }
    // A simple real root and a true complex pair stay so, the root at the
    // pair's real part too (where p'' is 0 but p' is not).
    const CubicRoots beside = AnalyseCubic(0.5, 0.735, 1.2714, 0.505337);
    ASSERT_EQ(beside.real, 1);
    EXPECT_NEAR(beside.x[0], -0.49, beside.error[0]);
    EXPECT_NEAR(beside.im, 1.35, beside.pairError);
    const CubicRoots pair = AnalyseCubic(1, 0, 3, 4);
    ASSERT_EQ(pair.real, 1);
    EXPECT_NEAR(pair.x[0], -1, pair.error[0]);
    EXPECT_NEAR(pair.re, 0.5, pair.pairError);
    EXPECT_NEAR(pair.im, std::sqrt(15.0) / 2, pair.pairError);
}

// The error of a formula's value against the formula as written, with its
// decimals and constants exact (references at 25 digits): it bounds the
// distance, tightly enough to show the digits that hold, and is infinite
// where the rounding reaches a pole. The rounding the searches read leaves
// the constants out (they move neighbouring values alike).
TEST(Equations, EvaluationErrorBoundsTheDistanceToTheFormulaAsWritten) {
    struct {
        const char* formula;
        bool degrees;
        double exact, bound;  // bound: the largest error that keeps the digits that hold
    } cases[] = {
        {"ACOS(0.5)", true, 60.0, 4e-13},
        {"ASEN(1)", false, 90.0, 4e-13},
        {"ATAN(1)", true, 45.0, 2e-13},
        {"ACOS(0.1)", true, 84.26082952273321368748509, 5e-13},
        {"ATAN2(3,4)", true, 53.13010235415597870314439, 2e-13},
        {"COS(90)", true, 0, 1e-15},
        {"SEN(180)", true, 0, 2e-15},
        {"COS(135)", true, -0.7071067811865475244008444, 2e-15},
        {"TAN(45)", true, 1.0, 1e-15},
        {"SEN(PI)", false, 0, 1e-14},
        {"90*RADS", true, 1.570796326794896619231322, 1e-15},
        {"GAR(30)", true, 0.5235987755982988730771072, 1e-15},
        {"RAG(1)", true, 57.29577951308232087679815, 2e-13},
        {"SEN(344.3)", false, -0.9566262351085115049359597, 1e-14},
        {"904.4^1.3", true, 6970.576852499088354451341, 5e-12},
        {"14.7/31.54", true, 0.4660748256182625237793278, 2.5e-16},
        {"1.1*1.1", true, 1.21, 1e-15},
        {"0.1+0.2-0.3", true, 0, 1e-16},
        {"1E15+0.3-1E15", true, 0.3, 0.4},
        {"(1+1E-8)^1E8", true, 2.718281814867636217652977, 1e-7},
        {"1-COS(0.001)", true, 1.52308709889487975821848e-10, 1e-15},
        {"SEN(180)^2", true, 0, 1e-29},
        // A decimal typed in several places, and a sum written twice, round
        // alike: their roundings add where the terms add and cancel where
        // they cancel.
        {"(0.1+0.1+0.1)*1E16-3E15", false, 0, 1.0},
        {"(X+0.1)-(X+0.1)", false, 0, 1e-30},
        {"(X-0.1)/(X-0.1)-1", false, 0, 1e-30},
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.degrees ? kDefaultAngleFactor : 1.0);
        CExpression e;
        e.SetExpression(c.formula);
        const double v = *TryValue(e, 0);
        const std::optional<double> error = EvaluationError(e, 0);
        ASSERT_TRUE(error) << c.formula;
        // The reference as a double is within half a unit of its last place.
        EXPECT_LE(std::fabs(v - c.exact), *error + Ulp(c.exact) / 2) << c.formula << " = " << v;
        EXPECT_LE(*error, c.bound) << c.formula;
    }
    {
        CExpression e;
        e.SetExpression("ACOS(0.5)");
        EXPECT_LT(*EvaluationRounding(e, 0), *TryValue(e, 0) - 60);
    }
    for (const char* pole : {"TAN(90)", "CSC(180)", "SEC(-90)", "1/(0.1+0.2-0.3)"}) {
        AngleUnitScope degrees(kDefaultAngleFactor);
        CExpression e;
        e.SetExpression(pole);
        EXPECT_TRUE(std::isinf(EvaluationError(e, 0).value_or(0))) << pole;
    }
}

// A quotient whose terms cancel, read through an argument with a decimal
// offset typed in every term (u = X+c, a decimal that is no double): the
// offset's rounding and that of the sum move every term alike, so the
// rounding the searches read is about that of the same quotient in u typed
// alone, not growing with c against it as u nears 0.
TEST(Equations, TheRoundingOfAnOffsetTypedInEveryTermCancelsAsTheTermsDo) {
    constexpr double kAlike = 4;
    const struct {
        const char* shape;  // in u
        const char* offset;
    } cases[] = {
        {"(SEN(u)-u)/u^3", "0.000015"}, {"(u-SEN(u))/u^3", "0.000005"}, {"(TAN(u)-u)/u^3", "0.000015"},
        {"(SEN(u)-u)/u^3", "2.3"},      {"(EXP(u)-1-u)/u^2", "1.5"},    {"(LN(1+u)-u)/u^2", "-2.5"},
    };
    AngleUnitScope radians(1.0);
    for (const auto& c : cases) {
        auto spelled = [&](const std::string& u) {
            std::string f = c.shape;
            for (size_t at = f.find('u'); at != std::string::npos; at = f.find('u', at + u.size())) f.replace(at, 1, u);
            return f;
        };
        const double offset = std::stod(c.offset);
        CExpression shifted(
            spelled(offset < 0 ? std::string("(X") + c.offset + ")" : std::string("(X+") + c.offset + ")"));
        CExpression plain(spelled("X"));
        for (const double u : {1e-3, 1e-5, 1e-6}) {
            const double x = u - offset, read = x + offset;
            const std::optional<double> r = EvaluationRounding(shifted, x), alone = EvaluationRounding(plain, read);
            ASSERT_TRUE(r && alone) << c.shape << " at u = " << u;
            EXPECT_LE(*r, kAlike * *alone) << c.shape << " with u = X+" << c.offset << " at u = " << read;
        }
    }
}

TEST(Equations, Trigonometric) {
    using Angles = std::optional<std::array<double, 2>>;
    const Angles none;
    struct {
        double a, b, c;
        Angles want;
    } cases[] = {
        {1, 0, 0, Angles{{-90, 90}}},
        {1, 0, -1, Angles{{0, 0}}},
        {1, 0, 1, Angles{{180, 180}}},
        {3, 4, 6, none},
        {0, 0, 1, none},
        {0, 0, 0, Angles{{180, 180}}},
        {1, 1, -1, Angles{{0, 90}}},
        {1, 0, 1.00005, Angles{{180, 180}}},
        {1, 0, 1.0002, none},
        {0, 2, 1, Angles{{-30, -150}}},
    };
    for (auto& c : cases) {
        const Angles got = SolveTrigEquation(c.a, c.b, c.c);
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.a << " " << c.b << " " << c.c;
        if (!got) continue;
        EXPECT_NEAR((*got)[0], (*c.want)[0], 1e-9) << c.a << " " << c.b << " " << c.c;
        EXPECT_NEAR((*got)[1], (*c.want)[1], 1e-9) << c.a << " " << c.b << " " << c.c;
    }

    EXPECT_TRUE(IsWithinPercent(101, 100, 1));
    EXPECT_TRUE(IsWithinPercent(-99, 100, 1));
    EXPECT_FALSE(IsWithinPercent(101.0001, 100, 1));
    EXPECT_TRUE(IsWithinPercent(0, 0, 1));
    EXPECT_FALSE(IsWithinPercent(1e-300, 0, 1));
}
