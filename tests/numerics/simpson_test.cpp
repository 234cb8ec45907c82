// Simpson integration where its lattices step over a feature: transients at
// the start of long intervals, narrow peaks, kinks and jumps that no cut
// marks; what it says when it falls short of its tolerance, and what it
// refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numerics/calculus.h"
#include "numerics/ode.h"
#include "numerics/openrule.h"
#include "runtime/numtext.h"

using namespace num;

namespace {

const double kPi = 3.14159265358979;  // the engine's PI

class Simpson : public ::testing::Test {
protected:
    AngleUnitScope radians_{kRadians};
};

struct Case {
    std::string f;
    double a, b, want;
};

// Met, and within the tolerance of the integrand's size.
void ExpectMet(const Case& c, double eps = 1e-6) {
    const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(c.f, c.a, c.b, eps);
    ASSERT_TRUE(r.ok()) << c.f << " refused: " << r.message();
    EXPECT_TRUE(r->met) << c.f << " over [" << c.a << ", " << c.b << "]";
    EXPECT_NEAR(r->value, c.want, 2 * eps * std::max(1.0, std::fabs(c.want)))
        << c.f << " over [" << c.a << ", " << c.b << "]";
}

// A transient near the start of a long interval lies between the nodes of
// every coarse lattice (all of them may see f = 1 there): the scan finds it,
// at every scale of the integrand.
TEST_F(Simpson, TransientsAtTheStartOfLongIntervals) {
    for (const double L : {10.0, 100.0, 1000.0, 2000.0}) {
        const Case cases[] = {
            {"1+EXP(-X)*SEN(X)", 0, L, L + 0.5 * (1 - std::exp(-L) * (std::sin(L) + std::cos(L)))},
            {"2-X^2*EXP(-X)", 0, L, 2 * L - (2 - std::exp(-L) * (L * L + 2 * L + 2))},
            {"1+EXP(-10*X)*COS(X)", 0, L, L + (10 - std::exp(-10 * L) * (10 * std::cos(L) - std::sin(L))) / 101},
            {"1-EXP(-X)", 0, L, L - 1 + std::exp(-L)},
        };
        for (const Case& c : cases) ExpectMet(c);
    }
    for (const double scale : {1e-8, 1e4, 1e15}) {
        const std::string f = rt::NumberText(scale) + "*(1+EXP(-X)*SEN(X))";
        ExpectMet({f, 0, 1000, scale * 1000.5});
    }
}

// Narrow peaks on a background and alone, at places that fall on no node
// of the coarse lattices, and a jump that no cut marks: found and resolved
// instead of being met at the background.
TEST_F(Simpson, NarrowFeaturesAreFoundAndResolved) {
    const double g = std::sqrt(kPi);
    for (const double w : {1e-2, 1e-3}) {
        for (const double p : {3.3, 5.0, 7.77}) {
            const std::string bump = "EXP(-((X-" + rt::NumberText(p) + ")/" + rt::NumberText(w) + ")^2)";
            ExpectMet({bump, 0, 10, w * g});
            ExpectMet({"1+" + bump, 0, 10, 10 + w * g});
        }
    }
    const double k = std::pow(16.0, 2.5);
    const Case others[] = {
        {"4^-5/((X-PI/4)^2+16^-5)", 0, 1,
         std::pow(4.0, -5) * k * (std::atan(k * (1 - kPi / 4)) + std::atan(k * kPi / 4))},
        {"ENT(X)", 0, 3.5, 4.5},
        {"10*BAR(X^2,49,50.41)", 0, 10, 1},
        {"MAX(0,1-ABS(X-123.4)/0.1)", 0, 1000, 0.1},
        // Eleven bars no cut marks, some between the nodes of one lattice:
        // a piece whose two lattices disagree is not met with no error.
        {"ENT(X*1.091)-ENT(X*1.091-0.003)", 0, 10, 11 * 0.003 / 1.091},
        // A peak of width 1 on an interval 2.5E6 long, off its ends and 0:
        // no lattice reads it, its term marks it.
        {"EXP(-((X+412702.0926340092)^2))", -1238106.2779020276, 1238106.2779020276, g},
    };
    for (const Case& c : others) ExpectMet(c);
}

// Whole and offset periods of a periodic integrand: right, and met (no note
// beside a right value).
TEST_F(Simpson, WholeAndOffsetPeriodsAreMet) {
    for (int k = 1; k <= 200; k += 7) {
        const double end = 1.1 + k * kPi / 2 + 0.7;
        const Case cases[] = {
            {"SEN(X)^2", 0, 2 * k * kPi, k * kPi},
            {"COS(X)^2", 0.3, 0.3 + 2 * k * kPi, k * kPi},
            {"SEN(X)^2", 1.1, end, (end - 1.1) / 2 - (std::sin(2 * end) - std::sin(2.2)) / 4},
            {"COS(2*PI*X)^2", 0, static_cast<double>(k), k / 2.0},
        };
        for (const Case& c : cases) ExpectMet(c);
    }
}

// No value near the integral: a pole inside the interval or at its end, a
// non-integrable singularity. Refused with the reason the adaptive route
// gives, never a number with the note.
TEST_F(Simpson, DivergentIntegralsAreRefusedWithTheirReason) {
    // The point the halving closed in on is named (the want column).
    const Case cases[] = {
        {"TAN(X)", 0, 2, 1.570796},
        {"1/(X-PI/4)^2", 0, 1, 0.7853982},
        {"1/ABS(X-PI/4)", 0, 1, 0.7853982},
    };
    for (const Case& c : cases) {
        const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(c.f, c.a, c.b, 1e-6);
        ASSERT_FALSE(r.ok()) << c.f << " gave " << r->value << (r->met ? "" : " with the note");
        EXPECT_EQ(r.message(), ImpreciseIntegralMessage(c.a, c.b, c.want, "X")) << c.f;
    }
    // A divergence at an end names that end.
    const rt::Outcome<SimpsonIntegral> end = IntegrateExpr("IIF(X=1,0,1/(X-1))", 0, 1, 1e-6);
    ASSERT_FALSE(end.ok()) << end->value;
    EXPECT_EQ(end.message(), IntegralRefusalMessage(0, 1, 1, "X"));
    EXPECT_TRUE(end.message().find("junto al extremo X = 1.") != std::string::npos) << end.message();
    // An integrable singularity at a kink: its value, or the same refusal.
    const rt::Outcome<SimpsonIntegral> r = IntegrateExpr("1/R(ABS(X-0.5))", 0, 1, 1e-6);
    if (r.ok())
        EXPECT_NEAR(r->value, 2 * std::sqrt(2.0), 1e-5);
    else
        EXPECT_EQ(r.message(), ImpreciseIntegralMessage(0, 1, 0.5, "X"));
}

// A formula without value at a point inside the interval (0, or where a
// lattice's node falls on it): the rule takes a short open piece beside the
// point; a pole there is refused naming it, and a point with no value
// beside it either is named.
TEST_F(Simpson, PointsWithoutValueInsideAreTakenBeside) {
    const Case cases[] = {
        {"SEN(X)/X", -1, 2, 2.5514960471698779},      {"(EXP(X)-1)/X", -2, 7, 190.30088087771409},
        {"X/SEN(X)", -0.3, 1, 1.3612723078671321},    {"(1-COS(X))/X^2", -10, 3, 2.6597621371105486},
        {"SEN(X)/X", -5, 5, 3.0998624898893483},      {"SEN(X)/X", -1e4, 1e4, 3.1417830907719238},
        {"SEN(X-1)/(X-1)", 0, 2, 1.8921661407343660},
    };
    for (const Case& c : cases) ExpectMet(c);
    const rt::Outcome<SimpsonIntegral> pole = IntegrateExpr("1/X", -1, 1, 1e-6);
    ASSERT_FALSE(pole.ok()) << pole->value;
    EXPECT_EQ(pole.message(), ImpreciseIntegralMessage(-1, 1, 0, "X"));
    CExpression hole("R(ABS(X)-0.5)");
    try {
        IntegrateExpr(hole.Expression(), -1, 1, 1e-6);
        ADD_FAILURE() << "no value around 0 went unnoticed";
    } catch (const NoValueInside& e) {
        EXPECT_FALSE(TryValue(hole, e.at())) << e.at();
        EXPECT_LT(std::fabs(e.at()), 0.5);
    }
}

// The open rule beside a point without value reads within its piece down
// to pieces a unit or two of the last place wide, where its quarters hold
// no double inside (there its nodes' bounds cross).
TEST(OpenRule, ReadsWithinItsPieceDownToTheLastPlace) {
    for (const double at : {1.0, -3.0, 1e-300, 5e15}) {
        double near = at;
        for (int units = 1; units <= 3; ++units) {
            near = std::nextafter(near, -INFINITY);
            const auto read = [&](double x) {
                EXPECT_TRUE(near <= x && x <= at) << x << " read in [" << near << ", " << at << "]";
                return 1.0;
            };
            const OpenRuleSum r = OpenGaussRule(read, near, at);
            EXPECT_TRUE(std::isfinite(r.value) && std::isfinite(r.error)) << at << " " << units;
        }
    }
}

// A point inside the interval, or by an end, where f grows without bound
// but its integral exists: on a node of the lattices (the middle) or
// between them, at a point that is no double, mirrored and scaled. The
// halving cannot settle beside it; the value holds to its error.
TEST_F(Simpson, IntegrableSingularitiesAreAnswered) {
    const Case cases[] = {
        {"1/ABS(X-1)^0.8", 0, 2, 10},
        {"1/ABS(1-X)^0.8", 0, 2, 10},
        {"1/ABS(X/10-1)^0.8", 0, 20, 100},
        {"1/ABS(X-1)^0.8", 0, 2.3, 5 * (1 + std::pow(1.3, 0.2))},
        {"1/((X-2.5)^2)^0.4", 1.5, 4.5, 5 * (1 + std::pow(2.0, 0.2))},
        {"1/ABS(X-0.7)^0.8", 0, 1.4, 10 * std::pow(0.7, 0.2)},
        {"ABS(X-1/3)^(-0.9)", 0, 1, 10 * (std::pow(1.0 / 3, 0.1) + std::pow(2.0 / 3, 0.1))},
        // Within a double of the pole at 0: ln(1E300).
        {"1/X", 1e-300, 1, 300 * std::log(10.0)},
    };
    for (const Case& c : cases) {
        const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(c.f, c.a, c.b, 1e-6);
        ASSERT_TRUE(r.ok()) << c.f << " over [" << c.a << ", " << c.b << "] refused: " << r.message();
        EXPECT_TRUE(r->met) << c.f;
        EXPECT_LE(std::fabs(r->value - c.want), r->error + 1e-14 * c.want) << c.f << " gave " << r->value;
        EXPECT_LE(r->error, 1e-6 * c.want) << c.f;
    }
    // Where the point is no double (1-0.3), f has a value at every double
    // and what lies between the two nearest it is in no sum: the value
    // holds to its error, or the refusal names the point.
    const Case offPoint[] = {
        {"1/ABS(X-1+0.3)^0.8", 0, 1.4, 10 * std::pow(0.7, 0.2)},
        {"1/((X-1+0.3)^2)^0.4", -0.3, 1.7, 10},
    };
    for (const Case& c : offPoint) {
        const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(c.f, c.a, c.b, 1e-6);
        if (r.ok())
            EXPECT_LE(std::fabs(r->value - c.want), r->error) << c.f << " gave " << r->value;
        else
            EXPECT_EQ(r.message(), ImpreciseIntegralMessage(c.a, c.b, 0.7, "X")) << c.f;
    }
}

// An interval wider than the largest double: its halves about 0 are
// integrated, and their sum is held to their rounding.
TEST_F(Simpson, IntervalsWiderThanTheDoublesAreAnswered) {
    const double largest = 1.7976931348623157e308;
    const Case cases[] = {
        {"SGN(X)", -1e308, 1e308, 0},
        {"SGN(X-1)", -1e308, 1e308, -2},
        {"IIF(X<3,-1,1)", -largest, largest, -6},
    };
    for (const Case& c : cases) {
        const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(c.f, c.a, c.b, 1e-6);
        ASSERT_TRUE(r.ok()) << c.f << ": " << r.message();
        EXPECT_TRUE(std::isfinite(r->error)) << c.f;
        EXPECT_LE(std::fabs(r->value - c.want), r->error) << c.f << " gave " << r->value;
        EXPECT_LE(r->error, 1e-12 * c.b) << c.f;
    }
}

// Integrals that are 0: rounding noise throughout, and a step that reaches
// the end of the interval at its last point only. Answered, never refused.
// Terms that cancel beside an end or 0: the rounding the rules read there
// is counted, so the sums are not shown past it; the value comes from
// stopping short of the noise, and a bounded function is never said to
// grow without bound.
TEST_F(Simpson, CancellingTermsBesideAPointAreNotTakenAtTheirNoise) {
    const Case answered[] = {
        {"(COS(X)-1+X^2/2)/X^4", 1e-9, 1, 0.041208624884731343},
        {"(EXP(X)-1-X)/X^2", -1, 2, 1.9180636192006975},
        {"(1-COS(X))/X^2", -1, 2, 1.3837249347644462},
    };
    for (const Case& c : answered) {
        const rt::Outcome<SimpsonIntegral> v = IntegrateExpr(c.f, c.a, c.b, 1e-6);
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_LE(std::fabs(v->value - c.want), std::max(v->error, 1e-6 * std::fabs(c.want))) << c.f;
    }
    const rt::Outcome<SimpsonIntegral> narrow = IntegrateExpr("(1-COS(X))/X^2", -1e-4, 1e-4, 1e-6);
    if (narrow.ok())
        EXPECT_LE(std::fabs(narrow->value - 9.99999999722e-5), narrow->error);
    else
        EXPECT_EQ(narrow.message().find("crece sin límite"), std::string::npos) << narrow.message();
}

// A bar whose argument is computed with an offset changes where that
// argument's rounding puts it, a sliver from where the stretches are cut:
// the error, computed towards every digit of the value, holds the bar's
// height times that sliver.
TEST_F(Simpson, TheErrorHoldsWhereABarsArgumentIsRounded) {
    const Case cases[] = {
        {"1E8*BAR(X+1005,1006,1006.5)", -5, 5, 5e7},
        {"1E8*(1001.75-(X+1005))*BAR(X+1005,1000.75,1001.75)", -5, 5, 5e7},
        {"1E8*BAR(X+0.005,0.005,0.006)", -0.005, 0.005, 1e5},
    };
    for (const Case& c : cases) {
        const rt::Outcome<SimpsonIntegral> v =
            IntegrateExpr(c.f, c.a, c.b, 1e-6, [](double value) { return 1e-15 * std::fabs(value); });
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_LE(std::fabs(v->value - c.want), v->error) << c.f;
        EXPECT_LE(v->error, 1e-8 * c.want) << c.f;
    }
}

TEST_F(Simpson, ZeroIntegralsAreAnswered) {
    for (const double b : {10.0, 1000.0}) {
        const rt::Outcome<SimpsonIntegral> noise = IntegrateExpr("(X+1)^2-X^2-2*X-1", 0, b, 1e-6);
        ASSERT_TRUE(noise.ok()) << noise.message();
        EXPECT_NEAR(noise->value, 0, 1e-9 * b);
    }
    const rt::Outcome<SimpsonIntegral> step = IntegrateExpr("ENT(X)", 0, 1, 1e-3);
    ASSERT_TRUE(step.ok()) << step.message();
    EXPECT_TRUE(step->met);
    EXPECT_EQ(step->value, 0);
}

}  // namespace
