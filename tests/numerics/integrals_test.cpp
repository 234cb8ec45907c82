// Simpson integration of loads wherever they lie and at every scale, of
// periodic integrands over whole periods, and of integrals that are 0.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "integral_value.h"
#include "numerics/calculus.h"
#include "numerics/integral.h"
#include "numerics/ode.h"
#include "runtime/numtext.h"

using namespace num;

namespace {

const double kPi = 3.14159265358979;  // the engine's PI

class Integrals : public ::testing::Test {
protected:
    AngleUnitScope radians_{kRadians};
};

struct Result {
    double s;
    bool met;
};

Result Integral(const std::string& f, double a, double b) {
    const rt::Outcome<SimpsonIntegral> r = IntegrateExpr(f, a, b, 1e-6);
    if (!r.ok()) {
        ADD_FAILURE() << f << " refused: " << r.message();
        return {std::nan(""), false};
    }
    return {r->value, r->met};
}

// Loads of every shape, scaled from 1E-8 to 1E8: the answer scales with
// them and keeps its accuracy; loads made of pieces are exact.
TEST_F(Integrals, LoadsAreExactWhereverTheyLieAndAtEveryScale) {
    const struct {
        const char* f;
        double a, b, want, tol;
    } loads[] = {
        {"BAR(X,7,7.5)", 0, 10, 0.5, 1e-12},
        {"BAR(X,0.1,0.2)", 0, 10, 0.1, 1e-12},
        {"X*BAR(X,2,4)", 0, 5, 6, 1e-12},
        {"(4-X)*BAR(X,1,4)", 0, 10, 4.5, 1e-12},
        {"X^2*BAR(X,1.5,2.5)", 0, 3, (2.5 * 2.5 * 2.5 - 1.5 * 1.5 * 1.5) / 3, 1e-12},
        {"STP1(0,X,2*PI)", 0, 10, 10 - 2 * kPi, 1e-12},
        {"STP(1,X,2)", 0, 5, 4.5, 1e-12},
        {"STP(2,X,1)", 0, 4, 9, 1e-12},
        {"IIF(X<3,X,6-X)", 0, 5, 8.5, 1e-12},
        {"BAR(2*X-1,3,4)", 0, 5, 0.5, 1e-12},
        {"ABS(X-1/3)", 0, 1, 5.0 / 18, 1e-12},
        {"BAR(X,2E8,4E8)", 0, 5e8, 2e8, 1e-12},
        {"EXP(X)", 0, 1, std::exp(1.0) - 1, 1e-6},
    };
    for (const double scale : {1e-8, 1e-4, 1.0, 1e4, 1e8}) {
        for (const auto& c : loads) {
            const std::string f = rt::NumberText(scale) + "*(" + c.f + ")";
            const Result r = Integral(f, c.a, c.b);
            EXPECT_TRUE(r.met) << f;
            EXPECT_NEAR(r.s / scale, c.want, c.tol * c.want) << f;
        }
    }
}

// Uniform loads of width 0.1 to 1 placed every 0.5 along [0, 10], and a
// step at every quarter: most start between the first sample points.
TEST_F(Integrals, EveryUniformLoadAndStepAlongTheBeam) {
    for (const double scale : {1e-8, 1.0, 1e8}) {
        for (int at = 0; at < 20; ++at) {
            for (int width = 1; width <= 10; ++width) {
                const double p = 0.5 * at, w = 0.1 * width;
                if (p + w > 10) continue;
                const std::string f =
                    rt::NumberText(scale) + "*BAR(X," + rt::NumberText(p) + "," + rt::NumberText(p + w) + ")";
                const Result r = Integral(f, 0, 10);
                EXPECT_TRUE(r.met) << f;
                EXPECT_NEAR(r.s, scale * w, 1e-12 * scale * w) << f;
            }
        }
    }
    for (int k = 1; k <= 39; ++k) {
        const double p = 0.25 * k;
        const std::string f = "10*STP1(0,X," + rt::NumberText(p) + ")";
        const Result r = Integral(f, 0, 10);
        EXPECT_TRUE(r.met) << f;
        EXPECT_NEAR(r.s, 10 * (10 - p), 1e-12) << f;
    }
}

// Nodes of successive levels that all fall on the same phase agree on a
// wrong sum; the refinement goes on past them, or says that it could not.
TEST_F(Integrals, WholePeriodsDoNotEndTheRefinementOnAWrongValue) {
    const struct {
        const char* f;
        double b, want;
    } periodic[] = {
        {"COS(X)^2", 32 * kPi, 16 * kPi},
        {"SEN(X)^2", 502.654824574367, 80 * kPi},
        {"COS(X*PI/180)^2", 5760, 2880},
        {"2E-8*COS(X)^2", 32 * kPi, 32e-8 * kPi},
    };
    for (const auto& c : periodic) {
        const Result r = Integral(c.f, 0, c.b);
        EXPECT_TRUE(r.met) << c.f;
        EXPECT_NEAR(r.s, c.want, 1e-6 * c.want) << c.f;
    }
    // 256 periods: no level up to 512 intervals sees between the peaks; the
    // scan and the halves it leads to do.
    const Result unseen = Integral("COS(X)^2", 0, 512 * kPi);
    EXPECT_TRUE(unseen.met);
    EXPECT_NEAR(unseen.s, 256 * kPi, 1e-6 * 256 * kPi);
}

// An integral that is 0 by cancellation ends within the tolerance of the
// integrand's size, at every scale, and comes out as 0.
TEST_F(Integrals, ZeroByCancellationIsMetAndIsZero) {
    for (const char* f : {"SEN(X)", "1E-8*SEN(X)", "1E8*SEN(X)", "X-PI"}) {
        const Result r = Integral(f, 0, 2 * kPi);
        EXPECT_TRUE(r.met) << f;
        EXPECT_EQ(r.s, 0) << f;
    }
    const Result r = Integral("EXP(X)-(EXP(1)-1)", 0, 1);
    EXPECT_TRUE(r.met);
    EXPECT_EQ(r.s, 0);
}

}  // namespace

// Both routes on loads whose edges the engine rounds coarsely (bounds from
// 1000 on are read to 1E-11) or that touch an end of the interval at one
// point only: exact, neither refused nor flagged.
TEST_F(Integrals, EdgesPastAThousandAndAtTheEndsOfTheInterval) {
    const struct {
        const char* f;
        double a, b, want;
    } cases[] = {
        {"X*BAR(X,0,1000)", 0, 1e7, 500000},       {"1E4*BAR(X,1009.5,1014.5)", 1000, 1010, 5000},
        {"X*BAR(X,2000,2010)", 1990, 2020, 20050}, {"X*BAR(X,-2010,-2000)", -2020, -1990, -20050},
        {"BAR(X,1000,1001)", 0, 1005, 1},          {"5*BAR(X,8191.5,8192.5)", 8000, 9000, 5},
        {"BAR(X,1E4,1.1E4)", 0, 1e4, 0},           {"IIF(X>=1E5,1,0)", 0, 1e5, 0},
        {"BAR(X,-1E5,-0.9E5)", -1.1e5, -1e5, 0},   {"2+BAR(X,-1E5,-0.9E5)", -1.1e5, -1e5, 2e4},
    };
    for (const auto& c : cases) {
        const Result simpson = Integral(c.f, c.a, c.b);
        EXPECT_TRUE(simpson.met) << c.f;
        EXPECT_NEAR(simpson.s, c.want, 1e-9 * std::fabs(c.want)) << c.f;
        const rt::Outcome<double> adaptive = IntegralValue(c.f, c.a, c.b, kRadians);
        ASSERT_TRUE(adaptive.ok()) << c.f << ": " << adaptive.message();
        EXPECT_NEAR(*adaptive, c.want, 1e-9 * std::fabs(c.want)) << c.f;
    }
}

// The error that comes with the two-argument integral holds and is no
// looser than the passes show: pieces of a polynomial, exact on the driver,
// and smooth integrands keep far more than the route's promise of 1E-5.
// Two passes that take the same steps (X^7) are held to their estimates,
// and a bar far from 0 to the rounding of its edges; a switch whose
// argument is computed with an offset to how far that rounding moves its
// jump, a bar whose 12-decimal sliver a piece ends in to that sliver, and a
// load that cancels to its rounding along the bar; an odd integrand whose
// halves cancel to its size.
TEST_F(Integrals, TheTwoArgumentFormsErrorHoldsAndIsTight) {
    const struct {
        const char* f;
        double a, b, want, tight;  // tight: the largest error allowed, relative
    } cases[] = {
        {"X^2", 0, 1, 1.0 / 3, 1e-12},
        {"X^2", 0, 1000, 1e9 / 3, 1e-12},
        {"X^2", -1000, 1000, 2e9 / 3, 1e-12},
        {"3*X^2-2*X+1", 0, 1000, 999001000, 1e-12},
        {"3.7*X^2*BAR(X,12.3,45.7)", 0, 50, 3.7 * (45.7 * 45.7 * 45.7 - 12.3 * 12.3 * 12.3) / 3, 1e-12},
        {"BAR(X,76.95,77.05)", 0, 100, 0.1, 1e-11},
        {"X^7", 1, 2, 31.875, 1e-9},
        {"EXP(-X)*SEN(X)", 0, 1, 0.245837007000237430, 1e-8},
        {"1/(1+X^2)", 0, 1, kPi / 4, 1e-9},
        {"X*EXP(-X)", 0, 1e6, 1, 1e-5},
        {"SEN(X)", 0, 48 * kPi, 0, 1e-4},
        {"1E4*BAR(X+1005,1002.75,1002.85)", -5, 5, 1000, 1e-11},
        {"1E4*(1003.76-(X+1005))*BAR(X+1005,1003.75,1003.76)", -5, 5, 0.5, 1e-10},
        {"1E8*BAR(X+0.005,0.005,0.006)", -0.005, 0.005, 1e5, 1e-9},
        {"BAR(ABS(X-1+0.99999998),0,2.5E-8)", 0, 1e-7, 4.5e-8, 1e-12},
        {"1E4*(X-1+0.99725)*BAR(X,0.00275,0.00285)", 0, 0.01, 5e-5, 1e-12},
        {"(-0.9905-(X-1))*BAR(X,0.009,0.0095)", 0, 0.01, 1.25e-7, 1e-12},
        {"IIF(ABS(X+5-4.77)<0.003,1+COS(PI*(X+5-4.77)/0.003),0)", -5, 5, 0.0060000000000000062, 1e-12},
        {"STP(0,X,2)*STP(0,-X,-3)+STP(0,X,-1E307)*STP(0,-X,9E306)", -DBL_MAX, DBL_MAX, 1e306, 1e-12},
        {"X/10*EXP(-ABS(X/10))", -31622.776601683795, 63245.55320336759, 0, 1e-10},
    };
    for (const auto& c : cases) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(c.f, c.a, c.b, kRadians);
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_GE(v->error, std::fabs(v->value - c.want)) << c.f << " on [" << c.a << ", " << c.b << "]";
        EXPECT_LE(v->error, c.tight * std::max(1.0, std::fabs(c.want))) << c.f << " on [" << c.a << ", " << c.b << "]";
    }
}

// A large number typed for infinity: integrands that decay, odd ones,
// Gaussians centred or not, on [0, L], [-L, L] and [-L, 2L] for L from 10 to
// 1E12. Their feature near 0 or an end is far narrower than any scan of the
// interval; both forms find it at every scale.
TEST_F(Integrals, LimitsTypedForInfinityOnBothForms) {
    const double rootPi = std::sqrt(kPi);
    struct Case {
        std::string f;
        double a, b, want;
    };
    for (const double L : {10.0, 1e3, 1e5, 1e7, 1e9, 1e12}) {
        const Case cases[] = {
            {"X^2*EXP(-X)", 0, L, 2 - std::exp(-L) * (L * L + 2 * L + 2)},
            {"X*EXP(-X)", 0, L, 1 - std::exp(-L) * (L + 1)},
            {"X*EXP(-X^2)", -L, L, 0},
            {"X*EXP(-ABS(X))", -L, L, 0},
            {"X*EXP(-ABS(X))", -L, 0, -1 + std::exp(-L) * (L + 1)},
            {"X*EXP(-ABS(X))", -1, L, 2 / std::exp(1.0) - std::exp(-L) * (L + 1)},
            {"EXP(-X^2)", -L, 2 * L, rootPi},
            {"EXP(-(X-1)^2)", -L, 2 * L, rootPi},
        };
        std::vector<Case> all(std::begin(cases), std::end(cases));
        // Beside an end far from 0: up to 1E9, where doubles are still
        // 1E-7 apart, finer than the peak's width of 1.
        if (L <= 1e9) all.push_back({"EXP(-(X-" + rt::NumberText(L) + ")^2)", 0, L, rootPi / 2});
        for (const auto& c : all) {
            const double tolerance = 1e-5 * std::max(1.0, std::fabs(c.want));
            const Result simpson = Integral(c.f, c.a, c.b);
            EXPECT_NEAR(simpson.s, c.want, tolerance) << c.f << " on [" << c.a << ", " << c.b << "]";
            const rt::Outcome<FormulaIntegral> adaptive = IntegrateFormula(c.f, c.a, c.b, kRadians);
            ASSERT_TRUE(adaptive.ok()) << c.f << " on [" << c.a << ", " << c.b << "]: " << adaptive.message();
            EXPECT_NEAR(adaptive->value, c.want, tolerance) << c.f << " on [" << c.a << ", " << c.b << "]";
        }
    }
}

// The two-argument form never reads f at an end: an integrand steep there,
// or with no value there or at 0 inside, is answered; one whose integral
// does not exist is refused naming that end. The value comes with the
// error its digits are shown to.
TEST_F(Integrals, TheTwoArgumentFormAnswersSteepEndsAndEndsWithoutValue) {
    const double si = 1.851937051982466;  // Si(pi)
    const struct {
        const char* f;
        double a, b, want;
    } met[] = {
        {"1/X", 1e-8, 1, std::log(1e8)},
        {"1/R(X)", 1e-12, 1, 2 - 2e-6},
        {"SEN(X)/X", 0, kPi, si},
        {"SEN(X)/X", -kPi, kPi, 2 * si},
        {"1/R(X)", 0, 1, 2},
        {"LN(X)", 0, 1, -1},
        {"LN(1-X)", 0, 1, -1},
        {"1/R(X-3)", 3, 4, 2},
        {"LN(X-1E6)", 1e6, 1e6 + 1, -1},
        {"1/R(1E-06-X)", 0, 1e-6, 2e-3},  // nodes beside the end are rounded
        // Beside 0 far more than the open rule's moves show, which shrink
        // by only 2%: the stretches towards 0 are extrapolated.
        {"X^(-0.97)+1E6", 0, 1, 1e6 + 1 / 0.03},
        // Powers whose stretches towards 0 shrink by under 1% each: the
        // extrapolation's error grows by as much.
        {"X^(-0.95)", 0, 1, 20},
        {"X^(-0.99)", 0, 1, 100},
        {"X^(-0.999)", 0, 1, 1000},
        // Thousands of periods past a singular end.
        {"COS(X)/R(X)", 0, 1e4, 1.2502584695272051},
    };
    for (const auto& c : met) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(c.f, c.a, c.b, kRadians);
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_NEAR(v->value, c.want, 1e-5 * std::fabs(c.want)) << c.f;
        EXPECT_GE(v->error, std::fabs(v->value - c.want)) << c.f;
        EXPECT_LE(v->error, 1e-5 * std::fabs(c.want)) << c.f;
    }
    const struct {
        const char* f;
        double a, b, end;
    } refused[] = {
        {"1/X", 0, 1, 0}, {"1/(1-X)", 0, 1, 1}, {"1/X^2", -1, 0, 0}, {"X^(-1)", 0, 1, 0}, {"X^(-1.01)", 0, 1, 0}};
    // Steps that run out beside an end without value are said to, never
    // taken again over the whole interval, which would read f there.
    const rt::Outcome<FormulaIntegral> crawl = IntegrateFormula("LN(X-1E9)", 1e9, 1e9 + 1, kRadians);
    ASSERT_FALSE(crawl.ok());
    EXPECT_EQ(crawl.message(), TooManyStepsMessage(1e9, 1e9 + 1));
    for (const auto& c : refused) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(c.f, c.a, c.b, kRadians);
        ASSERT_FALSE(v.ok()) << c.f << " gave " << v->value;
        EXPECT_EQ(v.message(), IntegralRefusalMessage(c.a, c.b, c.end, "X")) << c.f;
    }
    EXPECT_EQ(IntegralRefusalMessage(1, 0, 0, "X"),
              "No alcancé la precisión pedida en la integración entre 0 y 1: la fórmula crece sin límite o cambia "
              "demasiado rápido junto al extremo X = 0.\r\nRevisa la fórmula: cerca de ese extremo su integral puede "
              "no existir.");
    EXPECT_EQ(IntegralRefusalMessage(0, 2, std::nan(""), "X"),
              "No alcancé la precisión pedida en la integración entre 0 y 2: la fórmula crece sin límite o cambia "
              "demasiado rápido en algún punto del intervalo.\r\nRevisa la fórmula o el intervalo.");
    EXPECT_EQ(IntegralRefusalMessage(0, 2, 1.5707963, "X"), ImpreciseIntegralMessage(0, 2, 1.570796, "X"));
    // A law that reads the state is one equation from the lower limit, not
    // pieces: x' = t^2 + x from 0 is 2e - 5 at 1.
    const rt::Outcome<FormulaIntegral> state = IntegrateFormula("X^2 + Y", 0, 1, kRadians);
    ASSERT_TRUE(state.ok()) << state.message();
    EXPECT_NEAR(state->value, 2 * std::exp(1.0) - 5, 1e-5);
}

// The two-argument form beside a point where the formula's terms cancel
// (below about 1E-8 it is 0 or noise), towards an end where it grows
// without bound, over hundreds of periods, and at large values: each is
// answered, its bound holds, and it is far tighter than the promise.
TEST_F(Integrals, TheTwoArgumentFormHoldsWhereTermsCancelAtSingularEndsAndOverManyPeriods) {
    const double rootPi = std::sqrt(kPi);
    auto sineSquared = [](double L) { return L / 2 - std::sin(2 * L) / 4; };
    const double c = kPi / 4;  // 1E12*X*SEN(PI*X/4) on [0, 4]
    const struct {
        const char* f;
        double a, b, want;
        double tight = 1e-9;  // the largest error allowed, relative
    } cases[] = {
        {"(1-COS(X))/X^2", -1, 2, 1.3837249347644462},
        {"(SEN(X)-X)/X^3", -1, 2, -0.47626013813938156},
        {"(EXP(X)-1-X)/X^2", -1, 2, 1.9180636192006975},
        {"(1-COS(X))/X^2", 0, kPi, 1.2153172796148848},
        {"(1-COS(X))/X^2", 1e-9, 1, 0.4863853757353227},
        {"(1-COS(X))/X^2", -1000, 1000, 3.1395910020901234},
        // A product's rounding counts both factors': that of the quotient
        // here, the typed 2 having none.
        {"(1-COS(X))/X^2*2", 0, 1, 0.97277075247064546},
        {"(X-SEN(X))/X^3", 0, kPi, 0.448503696715547},
        {"(EXP(X)-1-X)/X^2", 0, 1, 0.5996203229953585},
        // Short intervals beside the point, read into its noise whatever
        // their width.
        {"(1-COS(X))/X^2", 0, 0.2, 0.099888977732441977, 1e-9},
        {"(1-COS(X))/X^2", 0, 0.01, 0.0049999861111388889, 1e-7},
        {"(SEN(X)-X)/X^3", 0, 0.001, -0.00016666666388888893, 1e-5},
        {"(EXP(X)-1-X)/X^2", -0.015, 0.015, 0.015000093750421876, 1e-6},
        // Limits typed for infinity: the tail is read near 0 at every scale.
        {"EXP(-X)", 0, 1e5, 1},
        {"X^2*EXP(-X)", 0, 1e5, 2},
        {"1E12*X*BAR(X,2,4.5)", 0, 6, 8.125e12, 1e-13},
        {"1E8*X*(5010-X)*BAR(X,5000,5010)", 0, 1e4, 25016666666666.668, 1e-12},
        {"IIF(ABS(X-4.77)<0.3,1+COS(PI*(X-4.77)/0.3),0)", 0, 10, 0.6, 1e-13},
        {"X^(-0.9)", 0, 1, 1 / (1 - 0.9)},
        {"X^(-0.8)", 0, 1, 1 / (1 - 0.8)},
        {"X^(-0.7)", 0, 1, 1 / (1 - 0.7)},
        {"1/R(X)*EXP(-X)", 0, 1e6, rootPi},
        {"1/R(X*(1-X))", 0, 1, kPi},
        {"SEN(X)/X", 0, 1000, 1.570233121968771},
        {"SEN(X)^2", 0, 66 * kPi, sineSquared(66 * kPi)},
        {"COS(X)^2", 0, 68 * kPi, 68 * kPi - sineSquared(68 * kPi)},
        {"SEN(1000*X)", 0, 1, (1 - std::cos(1000.0)) / 1000},
        // A kink each period over thousands of periods, where the argument's
        // rounding makes f noisy to 1E-12 of it.
        {"3*ABS(SEN(X/5))", 5, 22000, 42011.077056768162},
        {"MAX(SEN(X/10),0)", 0, 38000, 12100},
        // A peak 1E-6 wide, its nodes rounded; a point where f grows
        // without bound inside the interval.
        {"1/(1+1E12*(X-0.3)^2)", 0, 1, 1e-6 * (std::atan(0.7e6) + std::atan(0.3e6))},
        {"LN(ABS(X-0.5))", 0, 1, -1 - std::log(2.0)},
        {"6.67E-11*5.97E24*1000/X^2", 6.37e6, 1e9, 6.67e-11 * 5.97e24 * 1000 * (1 / 6.37e6 - 1 / 1e9)},
        {"1E12*X*SEN(PI*X/4)", 0, 4, 1e12 * (std::sin(4 * c) / (c * c) - 4 * std::cos(4 * c) / c), 1e-13},
        // A kink beside 0 over a long interval is f's shape, not rounding
        // noise: no stretch towards 0 stands in for the rules that follow it.
        {"STP(1,X,3)", 0, 1e6, 999997.0 * 999997.0 / 2},
        {"5*STP(1,X,1)", 0, 1e6, 5 * 999999.0 * 999999.0 / 2},
    };
    for (const auto& t : cases) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(t.f, t.a, t.b, kRadians);
        EXPECT_TRUE(v.ok()) << t.f << " on [" << t.a << ", " << t.b << "]: " << v.message();
        if (!v.ok()) continue;
        EXPECT_GE(v->error, std::fabs(v->value - t.want)) << t.f << " on [" << t.a << ", " << t.b << "]";
        EXPECT_LE(v->error, t.tight * std::fabs(t.want)) << t.f << " on [" << t.a << ", " << t.b << "]";
    }
}

// A point without value inside the interval away from 0, where the samples
// beside it round onto it and the steps may pass over it: terms that cancel
// about 1 (f reads 0 within about 1E-8 of it), at the middle and off it,
// mirrored; an integrable singularity at 2, 4 and -1.5, its point typed as a
// sum. Each answer's bound holds it, within the promise.
TEST_F(Integrals, APointWithoutValueAwayFromZeroKeepsItsBound) {
    const double cancel = 0.0044999966250022271, singular = 8.9300154279831148;
    const struct {
        const char* f;
        double a, b, exact;
    } cases[] = {
        {"(1-COS(X-1))/(X-1)^2", 0.9997, 1.0003, 0.00029999999924999998},
        {"(1-COS(X-1))/(X-1)^2", 0.99, 1.01, 0.0099999722222777771},
        {"(1-COS(X-1))/(X-1)^2", 0.997, 1.006, cancel},
        {"(1-COS(1-X))/(1-X)^2", 0.994, 1.003, cancel},
        {"1/(X-1-1)^2^0.4", 1.7, 3, singular},
        {"1/((X-2)^2)^0.4", 1.7, 3, singular},
        {"1/(X-1-3)^2^0.4", 3.7, 5, singular},
        {"1/(X-1+2.5)^2^0.4", -1.8, -0.5, singular},
        // The point is no double (0.7 typed 1-0.3): f has a value at every
        // double beside it; or f has none at a run of doubles about it.
        {"1/ABS(X-1+0.3)^0.8", 0, 1.4, 9.3114991509483769},
        {"1/(X+4.35-1-3)^2^0.4", -0.65, 0.65, singular},
        {"SGN(X-1)/ABS(X-1)^0.8", 0, 3, 0.74349177498517505},
        // Terms that cancel at a point off the middle of a short interval,
        // which no rule reads.
        {"(EXP(X-1)-1-(X-1))/(X-1)^2", 0.997, 1.001, 0.0019993337220556235},
        {"(COS(X-1)-1+(X-1)^2/2)/(X-1)^4", 0.95, 1.1, 0.0062494792178159732},
    };
    for (const auto& t : cases) {
        const std::string at = std::string(t.f) + " on [" + rt::NumberText(t.a) + ", " + rt::NumberText(t.b) + "]";
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(t.f, t.a, t.b, kRadians);
        ASSERT_TRUE(v.ok()) << at << ": " << v.message();
        EXPECT_GE(v->error, std::fabs(v->value - t.exact)) << at;
        EXPECT_LE(v->error, 1e-5 * std::fabs(t.exact)) << at;
    }
}

// What the rules and the driver cannot bring to the promise is refused with
// a true reason: a peak 1E-5 of the interval wide, which the rules read as
// 0 at every node, is no 0 that looks exact; terms
// that cancel on an interval so short that every point read is mostly
// rounding lose their digits, and the function is not said to grow
// without bound.
TEST_F(Integrals, WhatCannotBeHeldIsRefusedWithItsReason) {
    // One stops the driver, the other lies between all its points.
    for (const char* f : {"EXP(-((X-4821.7)/0.1)^2)", "10*EXP(-((X-1234.5)/0.1)^2)"}) {
        const rt::Outcome<FormulaIntegral> peak = IntegrateFormula(f, 0, 1e4, kRadians);
        if (!peak.ok()) continue;
        EXPECT_NE(peak->value, 0) << f;
        EXPECT_GE(peak->error, std::fabs(peak->value - (f[0] == '1' ? 10 : 1) * 0.1 * std::sqrt(kPi))) << f;
    }
    // A pole inside, wherever it lies and whether or not it is a double,
    // is named, and the odd ones, whose sides cancel, are no 0.
    const struct {
        const char* f;
        double a, b;
        const char* at;
    } poles[] = {
        {"1/(X-1)^3", 0, 2, "X = 1."},
        {"1/(X-1)^3", 0, 3, "X = 1."},
        {"1/(X-1+0.3)", 0, 1.4, "X = 0.7."},
        {"1/(X+2.85-2.5)^2", -0.65, 0.65, "X = -0.35."},
    };
    for (const auto& p : poles) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(p.f, p.a, p.b, kRadians);
        ASSERT_FALSE(v.ok()) << p.f;
        EXPECT_NE(v.message().find(std::string("crece sin límite o cambia demasiado rápido cerca de ") + p.at),
                  std::string::npos)
            << p.f << ": " << v.message();
    }
    // Steps too many to place hide bands between any nodes (0.03 of bands
    // 3E-8 wide, every 1E-5, was shown as 0): refused, saying why.
    const rt::Outcome<FormulaIntegral> bands = IntegrateFormula("ENT(1E5*X)-ENT(1E5*X-0.003)", 0, 10, kRadians);
    ASSERT_FALSE(bands.ok());
    EXPECT_NE(bands.message().find("más de 10000 veces"), std::string::npos) << bands.message();
    for (const double width : {1e-4, 1e-6}) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula("(1-COS(X))/X^2", 0, width, kRadians);
        if (v.ok()) {
            EXPECT_GE(v->error, std::fabs(v->value - width / 2)) << width;
            continue;
        }
        EXPECT_NE(v.message().find("se restan y el redondeo se lleva sus cifras"), std::string::npos) << v.message();
    }
}

// Terms that cancel beside 0 on short intervals, from 0, about 0 and from
// 1E-9, in both forms: each gives a value its error bound holds (to the
// Simpson form's tolerance where it met it), or a refusal saying the terms
// cancel; never that the function, bounded, grows without bound, nor that
// it varies too fast for the steps or the work allowed.
TEST_F(Integrals, TermsThatCancelGiveAValueThatHoldsOrSayTheyCancel) {
    const struct {
        const char* f;
        double a, b, exact;
    } cases[] = {
        {"(COS(X)-1+X^2/2)/X^4", 0, 0.01, 0.00041666620370419974},
        {"(COS(X)-1+X^2/2)/X^4", -0.01, 0.01, 0.00083333240740839947},
        {"(COS(X)-1+X^2/2)/X^4", -0.1, 0.1, 0.0083324075066058836},
        {"(COS(X)-1+X^2/2)/X^4", 1e-9, 1e-4, 4.166624999537037e-6},
        {"(COS(X)-1+X^2/2)/X^4", -0.000333, 1e-3, 5.5541666186608321e-5},
        {"(COS(X)-1+X^2/2)/X^4", 1e-9, 1e-8, 3.75e-10},
        {"(SEN(X)-X)/X^3", -3.33e-5, 1e-4, -2.2216666663786317e-5},
        {"(SEN(X)-X)/X^3", 1e-9, 3e-8, -4.8333333333333336e-09},
        {"(1-COS(X))/X^2", -3.33e-7, 1e-6, 6.664999999999856e-7},
        {"(1-COS(X))/X^2", 1e-9, 3e-8, 1.4499999999999999e-08},
        {"(SENH(X)-X)/X^3", 1e-9, 0.01, 0.001666669277781746},
        {"(EXP(X)-1-X)/X^2", 1e-9, 3e-8, 1.4500000074916667e-8},
        {"(EXP(X)-1-X)/X^2", 0, 1e-4, 5.0000833347222431e-5},
        {"(TAN(X)-X)/X^3", -3.33e-6, 1e-5, 4.4433333333794189e-6},
        {"(LN(1+X)-X)/X^2", -3.33e-5, 1e-4, -6.6648518234738898e-5},
        {"(1-COS(X))/X", -1e-3, 1e-3, 0},
        {"(1-COS(X))/X", 1e-9, 1e-7, 2.4997499999999989e-15},
        {"(R(1+X)-1)/X", 1e-9, 1e-7, 4.9499999375062519e-08},
    };
    auto trueReason = [](const std::string& message) {
        return message.find("se restan y el redondeo se lleva sus cifras") != std::string::npos &&
               message.find("crece sin límite") == std::string::npos;
    };
    for (const auto& t : cases) {
        const std::string at = std::string(t.f) + " on [" + rt::NumberText(t.a) + ", " + rt::NumberText(t.b) + "]";
        const rt::Outcome<FormulaIntegral> two = IntegrateFormula(t.f, t.a, t.b, kRadians);
        if (two.ok())
            EXPECT_GE(two->error, std::fabs(two->value - t.exact)) << at;
        else
            EXPECT_TRUE(trueReason(two.message())) << at << ": " << two.message();
        // The Simpson form reads the ends: the calculator refuses an end
        // where f has no value before it integrates.
        if (t.a == 0 || t.b == 0) continue;
        const rt::Outcome<SimpsonIntegral> simpson = IntegrateExpr(t.f, t.a, t.b, 1e-6);
        if (simpson.ok())
            EXPECT_LE(std::fabs(simpson->value - t.exact),
                      std::max(simpson->error, simpson->met ? 1e-6 * std::fabs(t.exact) : 0.0))
                << at << " (Simpson)";
        else
            EXPECT_TRUE(trueReason(simpson.message())) << at << " (Simpson): " << simpson.message();
    }
}

// A formula that decays but whose EXP(X) overflows past 709.78 is refused
// naming the overflow and what helps, not as growing without bound.
TEST_F(Integrals, TheTwoArgumentFormNamesAnOverflow) {
    const double edge = std::log(std::numeric_limits<double>::max());
    const struct {
        const char* f;
        double a, b;
    } cases[] = {
        {"1/(1+EXP(X))", 0, 1e4},
        {"X/(EXP(X)+1)", 0, 1000},
        {"X^3/(EXP(X)-1)", 0, 1e4},
        {"EXP(X)*EXP(-2*X)", -5, 800},
    };
    for (const auto& t : cases) {
        const rt::Outcome<FormulaIntegral> v = IntegrateFormula(t.f, t.a, t.b, kRadians);
        ASSERT_FALSE(v.ok()) << t.f << " gave " << v->value;
        EXPECT_EQ(v.message(), OverflowMessage(t.a, t.b, edge, "X")) << t.f;
    }
    EXPECT_EQ(
        OverflowMessage(0, 1e4, edge, "X"),
        "No pude calcular la integral entre 0 y 10000: la fórmula se desborda (un valor intermedio pasa del mayor "
        "número representable) por encima de X = 709.78.\r\nSi la función es despreciable ahí, toma un límite "
        "superior como 700, o escribe la fórmula de modo que no se desborde (EXP(-X) en lugar de 1/EXP(X), por "
        "ejemplo).");
}
