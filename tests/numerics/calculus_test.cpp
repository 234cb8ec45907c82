#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/rounding.h"
#include "runtime/errors.h"

using namespace num;

namespace {
class Calculus : public ::testing::Test {
protected:
    AngleUnitScope degrees_{kDefaultAngleFactor};  // the unit given back after every test
};
}  // namespace

TEST_F(Calculus, Integrals) {
    struct {
        const char* expr;
        double a, b, want;
    } cases[] = {
        {"3", 0, 2, 6},
        {"3", 2, 0, 6},
        {"X^2", 0, 3, 9},
        {"X^2", 3, 0, 9},
        {"X^3 - 2*X", 1, 2, 0.75},
        {"X", -1, 1, 0},
        {"X^2", 2, 2, 0},
        {"EXP(X)", 0, 1, std::exp(1.0) - 1},
        {"1/(1+X^2)", 0, 1, std::atan(1.0)},
        // Coarse estimates that agree by chance must not end the refinement.
        {"(23/25)*COSH(X)-COS(X)", -1, 1, 46.0 / 25 * std::sinh(1.0) - 2 * std::sin(1.0)},
        // Jumps between the sample points, whose coarse sums agree by chance.
        {"X*10*BAR(X,2,4)", 0, 5, 60},
    };
    AngleUnitScope radians(kRadians);
    for (auto& c : cases) {
        const rt::Outcome<SimpsonIntegral> s = IntegrateExpr(c.expr, c.a, c.b, 1e-6);
        ASSERT_TRUE(s.ok()) << c.expr << ": " << s.message();
        EXPECT_TRUE(s->met) << c.expr;
        EXPECT_NEAR(s->value, c.want, 1e-6 * std::max(1.0, std::fabs(c.want))) << c.expr;
    }
    // A peak too narrow for ten refinements of the whole interval: the
    // stretch around it is halved until it is resolved.
    const double peak =
        std::pow(4.0, -5) * std::pow(16.0, 2.5) *
        (std::atan(std::pow(16.0, 2.5) * (1 - std::atan(1.0))) - std::atan(std::pow(16.0, 2.5) * -std::atan(1.0)));
    const rt::Outcome<SimpsonIntegral> p = IntegrateExpr("4^-5/((X-PI/4)^2+16^-5)", 0, 1, 1e-6);
    ASSERT_TRUE(p.ok()) << p.message();
    EXPECT_TRUE(p->met);
    EXPECT_NEAR(p->value, peak, 1e-6 * peak);
    EXPECT_THROW(IntegrateExpr("2*", 0, 1, 1e-6), ExpressionError);
    EXPECT_THROW(IntegrateExpr("LN(X)", 0, 1, 1e-6), rt::RuntimeError);
}

TEST_F(Calculus, FirstDerivatives) {
    struct {
        const char* expr;
        double x, h, want;
    } cases[] = {
        {"X^3", 2, 0.5, 12},
        {"5", 1, 0.5, 0},
        {"EXP(X)", 1, 0.5, std::exp(1.0)},
        {"LN(X)", 2, 0.5, 0.5},
        {"SEN(X)", 0, 0.5, 3.14159265358979 / 180},
        {"EXP(X)", 700, 0.5, std::exp(700.0)},  // values far beyond 1E30 still give their derivative
    };
    for (auto& c : cases) {
        CExpression e(c.expr);
        const DerivativeAt d = DerivativeWhereExists(e, c.x, 1, c.h);
        ASSERT_TRUE(d.Exists()) << c.expr;
        EXPECT_NEAR(d.estimate.value, c.want, 1e-10 * std::max(1.0, c.want)) << c.expr;
        EXPECT_LT(d.estimate.err, 1e-8 * std::max(1.0, c.want)) << c.expr;
    }
}

TEST_F(Calculus, SecondDerivatives) {
    CExpression cube("X^3"), exp2("EXP(2*X)"), bad("X+");
    EXPECT_NEAR(SecondDeriv5Pt(cube, 0.01, 1), 6, 1e-7);
    EXPECT_NEAR(SecondDeriv5Pt(exp2, 0.01, 0), 4, 1e-7);
    EXPECT_THROW(SecondDeriv5Pt(cube, 0, 1), rt::RuntimeError);
    EXPECT_THROW(SecondDeriv5Pt(bad, 0.01, 1), ExpressionError);
}

// A law defined at x keeps its derivatives there when the given step would
// reach outside its domain: the step shrinks to fit, and at the very edge
// of the domain the differences are taken on the side where it is defined.
TEST_F(Calculus, DerivativesStayInsideTheDomain) {
    struct {
        const char* expr;
        double x, h1, d1, h2, d2;
    } cases[] = {
        {"LN(X)", 0.3, 0.5, 1 / 0.3, 0.001, -1 / 0.09},
        {"LN(X)", 0.51, 0.5, 1 / 0.51, 0.001, -1 / (0.51 * 0.51)},  // a step that only just fits
        {"LN(X)", 0.015, 0.5, 1 / 0.015, 0.01, -1 / (0.015 * 0.015)},
        {"LN(X)", 1e-4, 0.5, 1e4, 0.01, -1e8},
        {"X^2 + 3*X + 0*R(X)", 0, 0.5, 3, 0.01, 2},  // defined from 0 rightwards
        {"X^3 + 0*R(1-X)", 1, 0.5, 3, 0.01, 6},      // defined up to 1
    };
    for (auto& c : cases) {
        CExpression e(c.expr);
        const DerivativeAt d = DerivativeWhereExists(e, c.x, 1, c.h1);
        ASSERT_TRUE(d.Exists()) << c.expr << " at " << c.x;
        EXPECT_NEAR(d.estimate.value, c.d1, 1e-7 * std::fabs(c.d1)) << c.expr << " at " << c.x;
        EXPECT_NEAR(SecondDeriv5Pt(e, c.h2, c.x), c.d2, 1e-3 * std::fabs(c.d2)) << c.expr << " at " << c.x;
    }
    // Where the function has no value the fault still reaches the caller.
    CExpression ln("LN(X)");
    for (double x : {0.0, -1.0}) EXPECT_THROW(SecondDeriv5Pt(ln, 0.01, x), rt::RuntimeError) << x;
}

// The error estimate of a derivative counts the rounding of the formula's
// own terms: where they cancel (X-SEN(X) near 0, a square minus a square)
// it bounds the distance to the closed form, with the margin every caller
// gives it, and leaves the digits that hold; far from 0, where a sine's
// period is a few units of the last place of x and its values ride on
// terms rounded far more coarsely, an estimate from steps of many periods
// is no answer. References: 1 - cos x = 2 sin^2(x/2), sin x, cos x,
// 1/cos^2 x and cosh x to 17 digits (the arguments reduced exactly).
TEST_F(Calculus, DerivativeErrorsCountTheRoundingOfTheTermsThatCancel) {
    constexpr double kMargin = 4;
    const struct {
        const char* f;
        double x;
        int order;
        double exact;
        bool digits;  // the estimate holds four digits at least
    } cases[] = {
        {"X-SEN(X)", 1e-4, 1, 4.9999999958333338e-9, true},
        {"X-SEN(X)", -1e-4, 1, 4.9999999958333338e-9, true},
        {"X-SEN(X)", 3e-6, 1, 4.4999999999966252e-12, true},
        {"X-SEN(X)", 1e-8, 1, 5.0000000000000002e-17, false},
        {"(X+1)^2-X^2", 1e10, 1, 2, true},
        {"X-SEN(X)", 1e15, 1, 1.5131937377869703, false},
        {"X-SEN(X)", 5e14, 1, 1.4933590286054517, false},
        {"X-SEN(X)", 1e15, 2, 0.85827279317023584, false},
        {"SEN(X)", 1e15, 1, -0.51319373778697025, false},
        {"SEN(X)", -1e15, 1, -0.51319373778697025, false},
        {"TAN(X)", 1e15, 1, 3.7969712034788511, false},
        // SENH subtracts two exponentials near 1: its values near 0 are
        // rounded as 1 is, not as their own size.
        {"SENH(X)", 0, 1, 1, true},
        {"SENH(X)", 1e-8, 1, 1, true},
        {"SENH(X)", 1e-4, 1, 1.0000000050000000, true},
        // A hair from a zero of a fast sine (PI/4 as typed) its second
        // differences nearly vanish at steps of many periods: no answer.
        {"3*SEN(1E5*X)", 0.7853981633974475, 2, 2.4233168616488802, false},
    };
    AngleUnitScope radians(kRadians);
    for (const auto& c : cases) {
        CExpression f(c.f);
        const DerivativeAt at = DerivativeWhereExists(f, c.x, c.order, 0.5);
        const DerivativeEstimate d = at.estimate;
        // An estimate that is no answer is shown as none; one that is, holds.
        if (c.digits) { EXPECT_TRUE(at.Exists()) << c.f << " at " << c.x; }
        EXPECT_LE(std::fabs(d.value - c.exact), kMargin * d.err)
            << c.f << " at " << c.x << ", order " << c.order << ": " << d.value << " (" << d.err << ")";
        if (c.digits) { EXPECT_LE(d.err, 1e-4 * std::fabs(c.exact)) << c.f << " at " << c.x; }
    }
}

// Where the values hold no digit (100*X rounded by more than the sine's
// period), no step is long enough to see a smooth function: the ladder does
// not lengthen its steps past the one given, and a slope read over them is
// known no better than the values' rounding over that step.
TEST_F(Calculus, ASlopeReadFromValuesThatHoldNoDigitIsKnownNoBetterThanTheirRounding) {
    constexpr double kMargin = 4, kStep = 0.5;
    const struct {
        const char* f;
        double x;
    } cases[] = {
        {"SEN(100*X)", 1e14},
        {"SEN(100*X)", 1e15},
    };
    AngleUnitScope radians(kRadians);
    for (const auto& c : cases) {
        CExpression f(c.f);
        const std::optional<double> rounding = EvaluationRounding(f, c.x);
        ASSERT_TRUE(rounding.has_value()) << c.f << " at " << c.x;
        const DerivativeEstimate d = DerivativeWhereExists(f, c.x, 1, kStep).estimate;
        EXPECT_GE(kMargin * d.err, *rounding / (2 * kStep)) << c.f << " at " << c.x << ": " << d.value;
    }
}

// A small term under a large one, no larger than the rounding of their sum,
// leaves no trace in the values: no difference of them sees its slope, which
// joins the error of every start whose points hide it too. Where nothing is
// hidden (terms that cancel exactly, a smooth term alone, a hidden term flat
// at the point) the bound stays as tight as the values allow. References:
// the closed forms (the sines reduced exactly), and the slope of the hidden
// term at the point.
TEST_F(Calculus, ASlopeHiddenInTheRoundingOfASumJoinsTheError) {
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const struct {
        const char* f;
        double x, exact, hidden;
        bool degrees;
        double most;  // the largest error the values leave room for
    } cases[] = {
        {"1E-3*SEN(3*X)+5*X^2", -5755060, -57550600.000181385468, 1.8138546751e-4, false, 2e-3},
        {"1E-3*SEN(3*X)+5*X^2", -1e6, -9999999.9985667181158, 1.43328188423e-3, false, 2e-2},
        {"1E-3*SEN(3*X)+5*X^2", -5755060, -57550599.999973820061, 2.61799387824e-5, true, 1e-3},
        {"X-SEN(X)", 9.3e15, 1.7174673873168545, 0.717467387317, false, kNone},
        {"X-X+0*X", 3, 0, 0, false, 0},
        {"5*X^2", -5755060, -57550600, 0, false, 1e-6},
        {"SEN(X)+5*X^2", 0, 1, 0, false, 1e-15},
        {"COS(X)+1E17", 0, 0, 0, false, kNone},  // hidden, and flat there
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.degrees ? kDefaultAngleFactor : kRadians);
        CExpression f(c.f);
        ASSERT_TRUE(TryValue(f, c.x).has_value()) << c.f << " at " << c.x;
        const std::optional<HiddenInRounding> hidden = SlopeLostInRounding(f, c.x);
        ASSERT_TRUE(hidden.has_value()) << c.f << " at " << c.x;
        EXPECT_NEAR(hidden->lost, c.hidden, 1e-3 * c.hidden) << c.f << " at " << c.x;
        if (c.hidden > 0) { EXPECT_NEAR(hidden->slope, c.exact, 1e-9 * std::fabs(c.exact)) << c.f << " at " << c.x; }
        const DerivativeAt d = DerivativeWhereExists(f, c.x, 1, 0.5);
        EXPECT_LE(std::fabs(d.estimate.value - c.exact), d.estimate.err)
            << c.f << " at " << c.x << ": " << d.estimate.value << " (" << d.estimate.err << ")";
        EXPECT_LE(d.estimate.err, c.most) << c.f << " at " << c.x;
    }
}

// Where a derivative does not exist (the differences on the two sides of
// the point do not agree, or f has no value there) it is said, with each
// side's derivative where it has one; beside a corner the differences stay
// on the point's own side; where no step resolves it, that is said too. The
// sides by the closed forms of each piece.
TEST_F(Calculus, DerivativesWhereTheSidesDisagree) {
    using Kind = DerivativeAt::Kind;
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* f;
        double x;
        int order;
        bool degrees;
        Kind kind;
        double value;        // Value: the derivative
        double left, right;  // SidesDiffer: each side's, NaN where it has none
    } cases[] = {
        {"ABS(X)", 0, 1, false, Kind::SidesDiffer, 0, -1, 1},
        {"ABS(X-90)", 90, 1, true, Kind::SidesDiffer, 0, -1, 1},
        {"MAX(X,0)", 0, 1, true, Kind::SidesDiffer, 0, 0, 1},
        {"IIF(X<1,X^2,2*X-1)", 1, 1, false, Kind::Value, 2, 0, 0},
        {"IIF(X<1,X^2,2*X-1)", 1, 2, false, Kind::SidesDiffer, 0, 2, 0},
        {"IIF(X<1,X^2,2*X-1)", 0.999999, 2, false, Kind::Value, 2, 0, 0},
        {"IIF(X<1,X^2,2*X-1)", 1.000001, 2, false, Kind::Value, 0, 0, 0},
        {"STP(2,X,1)", 1, 1, false, Kind::Value, 0, 0, 0},
        {"STP(2,X,1)", 1, 2, false, Kind::SidesDiffer, 0, 0, 2},
        {"STP(1,X,1)", 1, 1, false, Kind::SidesDiffer, 0, 0, 1},
        {"BAR(X,1,2)*(X-1)", 1, 1, true, Kind::SidesDiffer, 0, 0, 1},
        // Corners that no change of law marks.
        {"ENT(X)*X", 0, 1, false, Kind::SidesDiffer, 0, -1, 0},
        {"R(X^2)", 0, 1, false, Kind::SidesDiffer, 0, -1, 1},
        // Jumps and poles: no side has a derivative, but beside a jump.
        {"SGN(X)", 0, 1, false, Kind::SidesDiffer, 0, kNone, kNone},
        {"ENT(X)", 1, 1, false, Kind::SidesDiffer, 0, kNone, 0},
        {"TAN(X)", 90, 1, true, Kind::SidesDiffer, 0, kNone, kNone},
        {"1/(X-1)^2", 1, 1, false, Kind::NoValueAtPoint, 0, 0, 0},
        // -3E10 sen(5E4), from steps shorter than the oscillation.
        {"3*SEN(1E5*X)", 0.5, 2, false, Kind::Value, 29995205672.693688, 0, 0},
        {"3*SEN(X)", 1e300, 1, false, Kind::Unresolved, 0, 0, 0},
        // A constant, however large or rounded, has derivative 0 exactly.
        {"1E16", 1, 1, false, Kind::Value, 0, 0, 0},
        {"1E308", 1, 2, false, Kind::Value, 0, 0, 0},
    };
    constexpr double kMargin = 4;
    auto near = [&](const DerivativeEstimate& d, double exact) {
        return std::fabs(d.value - exact) <= kMargin * d.err + 1e-12 * std::fabs(exact) &&
               d.err <= 1e-6 * std::max(1.0, std::fabs(exact));
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.degrees ? kDefaultAngleFactor : kRadians);
        CExpression f(c.f);
        const DerivativeAt d = DerivativeWhereExists(f, c.x, c.order, 0.5);
        ASSERT_EQ(d.kind, c.kind) << c.f << " at " << c.x << ", order " << c.order;
        if (c.kind == Kind::Value) {
            EXPECT_TRUE(near(d.estimate, c.value)) << c.f << " at " << c.x << ": " << d.estimate.value;
            if (c.value == 0 && std::string(c.f).starts_with("1E")) { EXPECT_EQ(d.estimate.err, 0) << c.f; }
        }
        if (c.kind != Kind::SidesDiffer) continue;
        for (const auto& [side, exact] : {std::pair{d.left, c.left}, {d.right, c.right}}) {
            ASSERT_EQ(side.has_value(), !std::isnan(exact)) << c.f << " at " << c.x;
            if (side) { EXPECT_TRUE(near(*side, exact)) << c.f << " at " << c.x << ": " << side->value; }
        }
    }
}

// |x-c|^k at c: the first derivative is 0 for k > 1 and the second for
// k > 2 (2 for k = 2); below, none exists. The one-sided differences there
// shrink, or grow, as a power of the step that the extrapolation does not
// remove; the error given must cover the way they still have to go, in every
// spelling of the corner and wherever it lies.
TEST_F(Calculus, CornersOfPowersBetweenTheIntegers) {
    AngleUnitScope unit(kRadians);
    const char* const spellings[] = {"ABS(X-(%c))^%k", "MAX(X-(%c),(%c)-X)^%k", "IIF(X<%c,%c-X,X-(%c))^%k",
                                     "ABS((%c)-X)^%k"};
    auto spell = [](std::string text, const std::string& c, const std::string& k) {
        for (auto at = text.find("%c"); at != std::string::npos; at = text.find("%c")) text.replace(at, 2, c);
        return text.replace(text.find("%k"), 2, k);
    };
    // The errors may be coarse (the steps stop some units of c's last place
    // away), but no coarser than this.
    constexpr double kCoarsest = 1e-2;
    for (const char* c : {"0", "2.5", "-3", "-250.75", "1E3"})
        for (const char* k : {"1.25", "1.5", "1.75", "2", "2.5", "3.5"})
            for (const char* spelling : spellings)
                for (int order : {1, 2}) {
                    CExpression f(spell(spelling, c, k).c_str());
                    const double power = std::stod(k);
                    const DerivativeAt d = DerivativeWhereExists(f, std::stod(c), order, 0.5);
                    const std::string what = spell(spelling, c, k) + ", order " + std::to_string(order);
                    if (power < order) {
                        EXPECT_NE(d.kind, DerivativeAt::Kind::Value) << what << ": " << d.estimate.value;
                        continue;
                    }
                    const double exact = power == order ? 2 : 0;
                    ASSERT_EQ(d.kind, DerivativeAt::Kind::Value) << what;
                    EXPECT_LE(std::fabs(d.estimate.value - exact), d.estimate.err) << what << ": " << d.estimate.value;
                    EXPECT_LE(d.estimate.err, kCoarsest) << what;
                }
    // Where one side's estimates grow without limit, that side shows none;
    // where no change of law marks the corner, the central differences of
    // an even f agree on 0 there, but the sides still tell.
    for (const auto& [formula, order] : {std::pair{"ABS(X)^1.5+X", 2}, {"IIF(X<0,X,X+X^1.5)", 2}, {"R(X^2)^0.5", 1}}) {
        CExpression f(formula);
        const DerivativeAt d = DerivativeWhereExists(f, 0, order, 0.5);
        ASSERT_EQ(d.kind, DerivativeAt::Kind::SidesDiffer) << formula;
        EXPECT_FALSE(d.left || d.right) << formula;
    }
    // A corner between two doubles, where the value at the nearer one holds
    // no digit of its rounding: a root of |u|^k, no pole.
    for (const auto& [formula, order] :
         {std::pair{"ABS(X-1+0.3)^2", 1}, {"ABS(X-1+0.3)^2.5", 1}, {"ABS(X-1+0.3)^2.5", 2}}) {
        CExpression f(formula);
        const DerivativeAt d = DerivativeWhereExists(f, 0.7, order, 0.5);
        ASSERT_EQ(d.kind, DerivativeAt::Kind::Value) << formula << ", order " << order;
        EXPECT_LE(std::fabs(d.estimate.value), d.estimate.err) << formula << ", order " << order;
    }
}

// The points a few units of the last place beside x take x's start on x's
// side: read at x itself, that start gives x's own value to the last bit,
// and about x it stays the derivative, also where x's steps were held on
// its own side of a change of law (a corner a hair away) or by a pole.
TEST_F(Calculus, PointsBesideTakeTheStartThatServedThePoint) {
    constexpr double kMargin = 4;
    const struct {
        const char* f;
        double x;
        int order;
        bool degrees;
        double exact;
    } cases[] = {
        {"SEN(X)*EXP(-X/50)+0.1*COS(3*X)", 1.7, 1, false, 0.1340366890241336},
        {"SEN(X)*EXP(-X/50)+0.1*COS(3*X)", 1.7, 2, false, -1.2933300137289994},
        {"SEN(X)", 30, 1, true, 0.015114994701951816},
        {"X^3", 1e5, 1, false, 3e10},
        {"LN(X)", 1e-8, 1, false, 1e8},
        {"1/(X-1)", 1.0001, 1, false, -100000000.00002202},
        // Just beside a corner: the steps stay on the point's side.
        {"ABS(X-1)+MAX(X,0)*SEN(X)", 1 - 1e-9, 1, false, 0.3817732904369026},
        {"ABS(X-1)+MAX(X,0)*SEN(X)", 1e-7, 1, false, -0.9999998},
        {"IIF(X<1,X^2,2*X-1)", 1.000001, 2, false, 0},
    };
    for (const auto& c : cases) {
        AngleUnitScope unit(c.degrees ? kDefaultAngleFactor : kRadians);
        CExpression f(c.f);
        RoundingNearby nearby;
        const DerivativeAt at = DerivativeWhereExists(f, c.x, c.order, 0.5, DerivativeWork::Full, nullptr, 0, &nearby);
        ASSERT_TRUE(at.Exists()) << c.f << " at " << c.x;
        ASSERT_GT(at.step, 0) << c.f << " at " << c.x;
        EXPECT_EQ(nearby.start, at.step) << c.f << " at " << c.x;
        EXPECT_EQ(nearby.side, at.side) << c.f << " at " << c.x;
        nearby.keep = false;
        const DerivativeAt again =
            DerivativeWhereExists(f, c.x, c.order, 0.5, DerivativeWork::Full, nullptr, 0, &nearby);
        EXPECT_EQ(again.estimate.value, at.estimate.value) << c.f << " at " << c.x;
        // The mean of the two sides, as the derivative moves across x.
        double mean = 0;
        for (double toward : {-1.0, 1.0}) {
            double t = c.x;
            for (int k = 0; k < 3; ++k) t = std::nextafter(t, toward * std::numeric_limits<double>::infinity());
            mean +=
                DerivativeWhereExists(f, t, c.order, 0.5, DerivativeWork::Full, nullptr, 0, &nearby).estimate.value / 2;
        }
        EXPECT_LE(std::fabs(mean - c.exact), kMargin * at.estimate.err + 1e-12 * std::fabs(c.exact))
            << c.f << " beside " << c.x << ": " << mean;
    }
}
