#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "integral_value.h"
#include "numerics/integral.h"
#include "numerics/ode.h"
#include "numerics/ode_steps.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

using namespace num;

namespace {
const double kPi = 3.14159265358979;
const std::string kGaveUp0To100 =
    "No pude completar la integración entre 0 y 100 en 1000 pasos: la fórmula varía demasiado rápido.\r\n"
    "Revisa la fórmula o toma un intervalo más corto.";

// The routines keep no state: each test only puts back the unit it changed.
class Ode : public ::testing::Test {
protected:
    AngleUnitScope degrees_{kDefaultAngleFactor};  // the unit given back after every test
};
}  // namespace

TEST_F(Ode, FirstOrderIntegrals) {
    struct {
        const char* f;
        double t0, t1, want;
    } cases[] = {
        {"2*X", 0, 3, 9},
        {"2*X", 3, 0, 9},
        {"2*X", 1, 1, 0},
        {"Y", 0, 2, 2},                            // Y alone is bound to t
        {"1 + Y + 0*X", 0, 1, std::exp(1.0) - 1},  // x' = 1 + x
        {"EXP(-X)", 0, 5, 1 - std::exp(-5.0)},
    };
    for (auto& c : cases) {
        const rt::Outcome<double> x1 = IntegralValue(c.f, c.t0, c.t1, kDefaultAngleFactor);
        ASSERT_TRUE(x1.ok()) << c.f;
        EXPECT_NEAR(*x1, c.want, 1e-5 * std::max(1.0, c.want)) << c.f;
    }
    EXPECT_THROW(IntegralValue("2*", 0, 1, kDefaultAngleFactor), ExpressionError);
}

// The law's unit is the one given, whatever the program's, and the
// program's is back afterwards.
TEST_F(Ode, TheLawsAngleUnitIsTheOneGiven) {
    const rt::Outcome<double> radians = IntegralValue("COS(X)", 0, kPi / 2, kRadians);
    ASSERT_TRUE(radians.ok());
    EXPECT_NEAR(*radians, 1, 1e-5);
    EXPECT_EQ(AngleFactor, kDefaultAngleFactor);
    AngleUnitScope inRadians(kRadians);
    const rt::Outcome<double> degrees = IntegralValue("COS(X)", 0, 90, kDefaultAngleFactor);
    ASSERT_TRUE(degrees.ok());
    EXPECT_NEAR(*degrees, 180 / kPi, 1e-2);
    EXPECT_EQ(AngleFactor, kRadians);
}

// Giving up is an answer the caller gets, with the text it shows; nothing
// is shown by the routine itself.
TEST_F(Ode, TooManyStepsIsARefusalNamingTheInterval) {
    const rt::Outcome<double> x1 = IntegralValue("COS(1000*X)", 100, 0, kRadians);
    EXPECT_FALSE(x1.ok());
    EXPECT_EQ(x1.message(), kGaveUp0To100);
    EXPECT_EQ(std::string(kOdeMessageTitle), "Teluvar");

    CExpression stiff("-10000*Y + 0*X + 0*Z");
    bool ranOut = false;
    const auto end = ODEInt(OdeLaw{stiff, 2, kRadians}, {0, 1, 0}, {.x1 = 0, .x2 = 100, .eps = 1e-4}, &ranOut);
    EXPECT_FALSE(end.ok());
    EXPECT_TRUE(ranOut);
    // A motion's refusal speaks of the motion.
    EXPECT_EQ(end.message(),
              "No pude seguir el movimiento de t = 0 a t = 100 en 10000 pasos: la ley cambia demasiado rápido.\r\n"
              "Pide los valores en un instante más cercano a t = 0.");
}

TEST_F(Ode, AdaptiveSecondOrderAgainstClosedForms) {
    // Constant acceleration, forwards and backwards.
    CExpression g("-9.8 + 0*X + 0*Y + 0*Z");
    auto s = ODEInt(OdeLaw{g, 2}, {0, 100, 20}, {.x1 = 0, .x2 = 4, .eps = 1e-8, .hmin = 1e-6});
    ASSERT_TRUE(s.ok());
    EXPECT_NEAR(s->at(1), 100 + 20 * 4 - 4.9 * 16, 1e-9);
    EXPECT_NEAR(s->at(2), 20 - 9.8 * 4, 1e-9);
    s = ODEInt(OdeLaw{g, 2}, *s, {.x1 = 4, .x2 = 0, .eps = 1e-8, .hmin = 1e-6});
    ASSERT_TRUE(s.ok());
    EXPECT_NEAR(s->at(1), 100, 1e-9);
    EXPECT_NEAR(s->at(2), 20, 1e-9);

    // Harmonic oscillator over two periods and a bit.
    CExpression spring("-Y + 0*X + 0*Z");
    const auto h = ODEInt(OdeLaw{spring, 2}, {0, 1, 0}, {.x1 = 0, .x2 = 4 * kPi + 1, .eps = 1e-8, .hmin = 1e-9});
    ASSERT_TRUE(h.ok());
    EXPECT_NEAR(h->at(1), std::cos(1.0), 1e-6);
    EXPECT_NEAR(h->at(2), -std::sin(1.0), 1e-6);

    // A fall from rest with quadratic drag.
    CExpression drag("-9.8 - 0.05*Z*ABS(Z) + 0*X + 0*Y");
    const auto f = ODEInt(OdeLaw{drag, 2}, {0, 100, 0}, {.x1 = 0, .x2 = 4, .eps = 1e-10, .hmin = 1e-9});
    ASSERT_TRUE(f.ok());
    const double w = std::sqrt(9.8 * 0.05);
    EXPECT_NEAR(f->at(1), 100 - std::log(std::cosh(w * 4)) / 0.05, 1e-7);
    EXPECT_NEAR(f->at(2), -std::sqrt(9.8 / 0.05) * std::tanh(w * 4), 1e-7);

    CExpression bad("X + "), outside("LN(X - 0.5) + 0*Y"), plain("X + 0*Y");
    EXPECT_THROW(ODEInt(OdeLaw{bad, 1}, {0, 1}, {.x1 = 0, .x2 = 1, .eps = 1e-5}), ExpressionError);
    const auto noStart = ODEInt(OdeLaw{outside, 1}, {0, 1}, {.x1 = 0, .x2 = 1, .eps = 1e-5});
    ASSERT_FALSE(noStart.ok());
    EXPECT_EQ(noStart.message(),
              "La ley no tiene valor al empezar el movimiento, en t = 0, x = 1.\r\n"
              "Cambia las condiciones iniciales o la ley.");
    EXPECT_THROW(ODEInt(OdeLaw{plain, 1}, {0, 1}, {.x1 = 0, .x2 = 1, .eps = 0}), rt::RuntimeError);  // eps = 0
}

// The law read and the steps the adaptive driver takes, alone.
TEST_F(Ode, SingleSteps) {
    CExpression twoT("2*X + 0*Y");
    ode_detail::Work w(twoT, 1);
    std::vector<double> y{0, 0}, d{0, 0}, out(2), err(2);
    ode_detail::EvalDerivs(twoT, 1, 1.5, y.data(), d.data());
    EXPECT_EQ(d[1], 3);
    d[1] = 0;
    ode_detail::CashKarp<1>(1, y.data(), d.data(), 0, 1, out.data(), err.data(), w);
    EXPECT_NEAR(out[1], 1, 1e-14);  // the integral of 2t over [0, 1]
    EXPECT_NEAR(err[1], 0, 1e-14);

    double x = 0, hdid = 0, hnext = 0;
    std::vector<double> scale{0, 1};
    ode_detail::QualityStep(1, y.data(), d.data(), x, 0.5, 1e-6, scale.data(), hdid, hnext, w);
    EXPECT_EQ(hdid, 0.5);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(hnext, 2.5);  // an exact step grows fivefold
    EXPECT_NEAR(y[1], 0.25, 1e-14);
}

namespace {
// A load on [0, 10] with its exact integral and first moment.
struct Load {
    std::string f;
    double integral, moment;
};

std::string Scaled(int exponent, const std::string& f) { return "1E" + std::to_string(exponent) + "*" + f; }
std::string Num(double x) { return rt::NumberText(x); }

// Uniform loads of four widths starting every 0.5, unit steps and ramps
// starting anywhere along the beam, at scales cycling from 1E-8 to 1E8.
std::vector<Load> LoadsAlongABeam() {
    std::vector<Load> loads;
    int k = 0;
    for (double w : {0.1, 0.25, 0.5, 1.0})
        for (double s = 0; s <= 9; s += 0.5) {
            const int e = k++ % 17 - 8;
            const double c = std::pow(10.0, e);
            loads.push_back({Scaled(e, "BAR(X," + Num(s) + "," + Num(s + w) + ")"), c * w, c * w * (s + w / 2)});
            loads.push_back({Scaled(e, "(X-" + Num(s) + ")*BAR(X," + Num(s) + "," + Num(s + w) + ")"), c * w * w / 2,
                             c * (w * w * w / 3 + s * w * w / 2)});
        }
    for (double p = 0.25; p < 10; p += 0.5) {
        const int e = k++ % 17 - 8;
        const double c = std::pow(10.0, e), r = 10 - p;
        loads.push_back({"10*STP1(0,X," + Num(p) + ")", 10 * r, 5 * (100 - p * p)});
        loads.push_back(
            {Scaled(e, "STP(2,X," + Num(p) + ")"), c * r * r * r / 3, c * (r * r * r * r / 4 + p * r * r * r / 3)});
    }
    return loads;
}
}  // namespace

// However far along the beam a piecewise polynomial load sits, and at any
// scale, its integral and moment come out exact: the adaptive steps stop at
// the load's edges instead of growing over the bare stretch past them.
TEST_F(Ode, LoadsAnywhereAlongTheBeamAndAtAnyScaleAreExact) {
    for (const Load& l : LoadsAlongABeam()) {
        const rt::Outcome<double> f = IntegralValue(l.f, 0, 10, kRadians);
        const rt::Outcome<double> m = IntegralValue("X*(" + l.f + ")", 0, 10, kRadians);
        ASSERT_TRUE(f.ok() && m.ok()) << l.f;
        EXPECT_NEAR(*f, l.integral, 1e-12 * l.integral) << l.f;
        EXPECT_NEAR(*m, l.moment, 1e-12 * l.moment) << l.f;
    }
    // Limits on a load's edges, comparisons, and a bar of an affine argument.
    const struct {
        const char* f;
        double a, b, want;
    } edges[] = {
        {"X*200*BAR(X,1.5,2.5)", 3, 0, 400},
        {"10*BAR(X,4,5)", 5, 10, 0},
        {"10*BAR(X,4,5)", 0, 4, 0},
        {"10*BAR(X,4,5)", 5, 4, 10},
        {"10*IIF(X>1/3,1,0)", 0, 1, 20.0 / 3},
        {"10*IIF(X<=1/3,1,0)", 0, 1, 10.0 / 3},
        {"10*BAR(2*X,7,8)", 0, 10, 5},
    };
    for (const auto& e : edges) {
        const rt::Outcome<double> v = IntegralValue(e.f, e.a, e.b, kRadians);
        ASSERT_TRUE(v.ok()) << e.f;
        EXPECT_NEAR(*v, e.want, 1e-12 * std::max(1.0, e.want)) << e.f << " on " << e.a << ", " << e.b;
    }
}

// A load the jump finder does not read (a comparison of X^2) is still not
// stepped over: the scan of the interval saw it.
TEST_F(Ode, ALoadOnlyTheScanSeesIsNotSteppedOver) {
    for (double at : {0.56, 4.46, 9.14}) {
        const rt::Outcome<double> f = IntegralValue("10*IIF((X-" + Num(at) + ")^2<0.0009,1,0)", 0, 10, kRadians);
        ASSERT_TRUE(f.ok()) << at;
        EXPECT_NEAR(*f, 0.6, 1e-5) << at;
    }
}

// Smooth integrands scaled by 1E-8 .. 1E8 keep their relative accuracy.
TEST_F(Ode, ScalingAnIntegrandScalesItsIntegral) {
    for (int e = -8; e <= 8; e += 4) {
        const double c = std::pow(10.0, e);
        const struct {
            std::string f;
            double a, b, want;
        } cases[] = {
            {Scaled(e, "SEN(X)"), 0, kPi, 2 * c},
            {Scaled(e, "EXP(-X)"), 0, 5, c * (1 - std::exp(-5.0))},
            {Scaled(e, "X^2*BAR(X,1,2)"), 0, 5, c * 7 / 3},
        };
        for (const auto& k : cases) {
            const rt::Outcome<double> v = IntegralValue(k.f, k.a, k.b, kRadians);
            ASSERT_TRUE(v.ok()) << k.f;
            EXPECT_NEAR(*v, k.want, 1e-8 * std::fabs(k.want)) << k.f;
        }
    }
}

// Motions integrated as the kinematics workspace does (tolerance 1E-4):
// the relative error does not depend on the size of the motion.
TEST_F(Ode, ASmallMotionIsAsAccurateAsALargeOne) {
    CExpression spring("-Y + 0*X + 0*Z"), decay("-Y + 0*X");
    for (double x0 : {1e-6, 1e-5, 1e-4, 1.0, 1e8}) {
        const auto s = ODEInt(OdeLaw{spring, 2, kRadians}, {0, x0, 0}, {.x1 = 0, .x2 = 10, .eps = 1e-4});
        ASSERT_TRUE(s.ok());
        EXPECT_NEAR(s->at(1), x0 * std::cos(10.0), 5e-4 * x0) << x0;
        EXPECT_NEAR(s->at(2), -x0 * std::sin(10.0), 5e-4 * x0) << x0;
        // A decay far below its start keeps its relative accuracy too.
        for (double t : {10.0, 20.0}) {
            const auto d = ODEInt(OdeLaw{decay, 1, kRadians}, {0, x0}, {.x1 = 0, .x2 = t, .eps = 1e-4});
            ASSERT_TRUE(d.ok());
            EXPECT_NEAR(d->at(1), x0 * std::exp(-t), 1e-4 * x0 * std::exp(-t)) << x0 << " at " << t;
        }
    }
}

// Steps that the longest step allowed cuts short are reported apart from
// those the tolerance chose, with the error share they met: any tolerance
// looser than that share takes the same steps to the same state, and one far
// tighter chooses its own.
TEST_F(Ode, StepsCutByTheCapAreTakenAlikeAtLooserTolerances) {
    struct {
        const char* law;
        double x0, v0, t;
    } cases[] = {
        {"-4*Y + 0*X + 0*Z", 1, 0, 10},
        {"-9.8*SEN(Y) + 0*X + 0*Z", 1, 0, 10},
        {"-Y-0.6*Z + 0*X", 1e6, 0, 7.5},
    };
    for (const auto& c : cases) {
        CExpression law(c.law);
        const OdeLaw ode{law, 2, kRadians};
        OdeRun loose, same, tight;
        const auto a = ODEInt(ode, {0, c.x0, c.v0}, {.x1 = 0, .x2 = c.t, .eps = 1e-4, .hmin = 0}, nullptr, &loose);
        ASSERT_TRUE(a.ok()) << c.law;
        EXPECT_EQ(loose.chosen, 0) << c.law;
        ASSERT_GT(loose.cutShare, 0) << c.law;
        const auto b =
            ODEInt(ode, {0, c.x0, c.v0}, {.x1 = 0, .x2 = c.t, .eps = 2 * loose.cutShare, .hmin = 0}, nullptr, &same);
        ASSERT_TRUE(b.ok()) << c.law;
        EXPECT_EQ(same.steps, loose.steps) << c.law;
        EXPECT_EQ(b->at(1), a->at(1)) << c.law;
        EXPECT_EQ(b->at(2), a->at(2)) << c.law;
        const auto d =
            ODEInt(ode, {0, c.x0, c.v0}, {.x1 = 0, .x2 = c.t, .eps = loose.cutShare / 1e3, .hmin = 0}, nullptr, &tight);
        ASSERT_TRUE(d.ok()) << c.law;
        EXPECT_GT(tight.chosen, 0) << c.law;
    }
}

// A push in the middle of a motion, and the tables of the graphs that draw it.
TEST_F(Ode, PushesAreIntegratedExactly) {
    CExpression push("10*BAR(X,4,5) + 0*Y + 0*Z"), start("10*BAR(X,0,1) + 0*Y + 0*Z");
    const struct {
        CExpression& law;
        double v0, x, v;
    } cases[] = {{push, 0, 55, 10}, {push, 1, 65, 11}, {start, 0, 95, 10}};
    // Late pushes, whose edges the engine reads to 1E-11 only.
    CExpression late("BAR(X,1000,1001) + 0*Y + 0*Z");
    const auto l = ODEInt(OdeLaw{late, 2, kRadians}, {0, 0, 0}, {.x1 = 0, .x2 = 1005, .eps = 1e-4});
    ASSERT_TRUE(l.ok());
    EXPECT_NEAR(l->at(1), 4.5, 1e-9);
    EXPECT_NEAR(l->at(2), 1, 1e-9);
    for (const auto& c : cases) {
        const auto s = ODEInt(OdeLaw{c.law, 2, kRadians}, {0, 0, c.v0}, {.x1 = 0, .x2 = 10, .eps = 1e-4});
        ASSERT_TRUE(s.ok());
        EXPECT_NEAR(s->at(1), c.x, 1e-9);
        EXPECT_NEAR(s->at(2), c.v, 1e-9);
        const auto t = MotionTable(OdeLaw{c.law, 2, kRadians}, {0, 0, c.v0}, 0, 10, 300, 1e-8);
        ASSERT_TRUE(t.ok()) << t.message();
        EXPECT_NEAR(t->states(1, 301), c.x, 1e-9);
        EXPECT_NEAR(t->states(2, 301), c.v, 1e-9);
        // Backwards from the end back to the start.
        const auto b = ODEInt(OdeLaw{c.law, 2, kRadians}, *s, {.x1 = 10, .x2 = 0, .eps = 1e-4});
        ASSERT_TRUE(b.ok());
        EXPECT_NEAR(b->at(1), 0, 1e-9);
        EXPECT_NEAR(b->at(2), c.v0, 1e-9);
    }
    // A jump on a point of the table's grid, forwards and backwards.
    CExpression step("10*STP1(0,X,4) + 0*Y + 0*Z");
    const OdeLaw stepLaw{step, 2, kRadians};
    const auto forward = MotionTable(stepLaw, {0, 0, 0}, 0, 8, 8, 1e-8);
    ASSERT_TRUE(forward.ok()) << forward.message();
    EXPECT_NEAR(forward->states(1, 9), 80, 1e-9);
    EXPECT_NEAR(forward->states(2, 9), 40, 1e-9);
    const auto back = MotionTable(stepLaw, {0, 80, 40}, 8, 0, 8, 1e-8);
    ASSERT_TRUE(back.ok()) << back.message();
    EXPECT_NEAR(back->states(1, 9), 0, 1e-9);
    EXPECT_NEAR(back->states(2, 9), 0, 1e-9);
}

// A point where the integral does not exist: a refusal that says so, never
// a wrong number; integrable singularities, inside the interval as at an
// end, are integrated to the promise.
TEST_F(Ode, SingularitiesAreIntegratedOrRefused) {
    // The point is named where the routine found the trouble inside the
    // interval.
    const struct {
        const char* f;
        double a, b, at;
    } refused[] = {{"1/(X-0.5)^2", 0, 1, 0.5}, {"1/(X-1)", 0, 2, 1}};
    for (const auto& c : refused) {
        const rt::Outcome<double> v = IntegralValue(c.f, c.a, c.b, kRadians);
        ASSERT_FALSE(v.ok()) << c.f << " gave " << *v;
        EXPECT_EQ(v.message(), ImpreciseIntegralMessage(c.a, c.b, c.at, "X")) << c.f;
    }
    EXPECT_EQ(ImpreciseIntegralMessage(1, 1e-8),
              "No alcancé la precisión pedida en la integración entre 1E-08 y 1: la fórmula crece sin límite o "
              "cambia demasiado rápido en algún punto del intervalo.\r\nRevisa la fórmula o toma un intervalo que no "
              "incluya ese punto.");

    const struct {
        const char* f;
        double a, b, want;
    } met[] = {
        {"1/X", 1e-3, 1, std::log(1000.0)},
        {"1/X", 1e-8, 1, std::log(1e8)},
        {"X^(-0.5)", 1e-12, 1, 2 - 2e-6},
        {"LN(ABS(X-0.3))", 0, 1, 0.7 * std::log(0.7) + 0.3 * std::log(0.3) - 1},
        {"X^0.1", 0, 1, 1 / 1.1},
        {"COS(X)^2", 0, 32 * kPi, 16 * kPi},
        {"ABS(X-0.3)^(-0.5)", 1, 0, 2 * std::sqrt(0.3) + 2 * std::sqrt(0.7)},
        {"ABS(X-1/3)^(-0.9)", 0, 1, (std::pow(1 / 3.0, 0.1) + std::pow(2 / 3.0, 0.1)) / 0.1},
        // A point without value at the middle, where rules read it.
        {"1/ABS(X-1)^0.8", 0, 2, 10},
        {"(X^2-1)/(X-1)", 0, 2, 4},
        {"(1-COS(X-2))/(X-2)", 0, 4, 0},
    };
    for (const auto& c : met) {
        const rt::Outcome<double> v = IntegralValue(c.f, c.a, c.b, kRadians);
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_NEAR(*v, c.want, 1e-5 * std::max(1.0, std::fabs(c.want))) << c.f;
    }
}

// The scans of a law along x and along v keep the stretches far narrower
// than the path (or the speeds passed) where it comes back to what it was (a
// hump, a window, a band, a pulse or dip in v), and no stretch for a smooth
// law, a switch's one edge or a wall the motion runs into, which the events
// and the error control take.
TEST_F(Ode, TheScansAlongXAndVKeepOnlyNarrowFeatures) {
    struct {
        bool alongV;
        const char* law;  // a(t, x, v) with X = t, Y = x, Z = v
        double lo, hi;
        double centre;  // the feature's x or v, or NaN for none
    } cases[] = {
        {false, "1+166.67*EXP(-((Y-20)/0.006)^2)+0*X+0*Z", 0, 66, 20},
        {false, "IIF(ABS(Y-10)<0.01,5,0)+0*X+0*Z", 0, 120, 10},
        {false, "5*BAR(Y,10,10.02)+0*X+0*Z", 0, 120, 10.01},
        {false, "-4*Y-0.5*Z+0*X", -2, 2, NAN},
        {false, "2+3*STP1(0,Y,4)+0*X+0*Z", 0, 5, NAN},
        {false, "IIF(Y<0,-1E6*Y,0)-9.8+0*X+0*Z", -0.02, 1.1, NAN},
        {false, "-9.8*SEN(Y)+0*X+0*Z", -3, 3, NAN},
        {true, "-1+0.5*EXP(-((Z-2)/0.0004)^2)+0*X+0*Y", 0.8, 5.2, 2},
        {true, "-1-0.5*EXP(-((Z-4.5)/0.0002)^2)+0*X+0*Y", 0.8, 5.2, 4.5},
        {true, "-9.8-0.01*Z*ABS(Z)+0*X+0*Y", -30, 10, NAN},
        {true, "-Y-2.94*SGN(Z)+0*X", -3, 3, NAN},
    };
    for (const auto& c : cases) {
        CExpression e(c.law);
        OdeScan scan;
        const OdeLaw law{e, 2, kRadians};
        const bool found =
            c.alongV ? ScanSpeeds(law, 0, {0, 0, 1}, c.lo, c.hi, scan) : ScanPath(law, 0, {0, 0, 1}, c.lo, c.hi, scan);
        EXPECT_EQ(found, !std::isnan(c.centre)) << c.law;
        if (!found) continue;
        const auto& narrow = c.alongV ? scan.narrowV : scan.narrow;
        ASSERT_EQ(narrow.size(), 1u) << c.law;
        EXPECT_LE(narrow[0].first, c.centre) << c.law;
        EXPECT_GE(narrow[0].second, c.centre) << c.law;
        EXPECT_LT(narrow[0].second - narrow[0].first, 1e-2 * (c.hi - c.lo)) << c.law;
    }
}

// Two states on either side of a switch at t: the law jumps between them,
// and read along the motion it has one value just before t and another
// just after; where both sides agree, or the law only turns a corner,
// there is no jump.
TEST_F(Ode, ARateIsReadOnEachSideOfASwitchMetAtAnInstant) {
    struct {
        const char* law;
        double x, v;
        bool jumps;
        double before, after;
    } cases[] = {
        {"2+3*STP1(0,Y,4)+0*X+0*Z", 4, 4, true, 2, 5},
        {"IIF(Y<4,2,-2)+0*X+0*Z", 4, 4, true, 2, -2},
        {"-10*SGN(Y)+0*X+0*Z", 0, -3, true, -10, 10},
        {"-9.8-0.01*Z*ABS(Z)+0*X+0*Y", 0, 0, false, -9.8, -9.8},
        {"-4*Y+0*X+0*Z", 1, 2, false, -4, -4},
        // SGN reads 0 on the switch itself: each side is read on its side.
        {"-2*SGN(Y-1)+0*X+0*Z", 1, 2, true, 2, -2},
    };
    for (const auto& c : cases) {
        CExpression e(c.law);
        const OdeLaw law{e, 2, kRadians};
        const double gap = 1e-12;
        EXPECT_EQ(LawJumpsBetween(law, 2, {0, c.x - gap, c.v}, {0, c.x + gap, c.v}), c.jumps) << c.law;
        const auto sides = RateBeside(law, 2, {0, c.x, c.v}, {0, gap, gap}, 1.0);
        ASSERT_TRUE(sides.has_value()) << c.law;
        EXPECT_EQ(sides->jumps, c.jumps) << c.law;
        EXPECT_NEAR(sides->before, c.before, 1e-6) << c.law;
        EXPECT_NEAR(sides->after, c.after, 1e-6) << c.law;
        EXPECT_LT(sides->error, 1e-6) << c.law;
    }
}

// A side that could keep two rates (a speed limit or a brake whose law on
// the switch lets the state stay there: it may have arrived or stood) is
// the one the motion kept; a state within its error of such a switch, which
// no reading of the law at its own rate settles, is read from the motion.
TEST_F(Ode, TheMotionDecidesASideThatCouldKeepTwoRates) {
    struct {
        const char* law;
        double v;       // at t = 1, x = 0
        double arrive;  // the motion's rate before t: it reaches v at t, or stands (0)
        double within;  // the state's error
        bool jumps;
        double before, after;
    } cases[] = {
        {"IIF(Z<5,5,0)+0*X+0*Y", 5, 5, 1e-12, true, 5, 0},
        {"IIF(Z<5,5,0)+0*X+0*Y", 5, 0, 1e-12, false, 0, 0},
        {"IIF(Z>0,-2,0)+0*X+0*Y", 0, -2, 1e-12, true, -2, 0},
        {"IIF(Z>0,-2,0)+0*X+0*Y", 0, 0, 1e-12, false, 0, 0},
        // The state a hair short of the limit it then stays on.
        {"IIF(Z<5,5,0)+0*X+0*Y", 5 - 1e-13, 5, 1e-12, true, 5, 0},
    };
    for (const auto& c : cases) {
        CExpression e(c.law);
        const OdeLaw law{e, 2, kRadians};
        // The motion: at its rate before t, then on the switch after it.
        const MotionState motion = [&](double s) -> std::optional<std::vector<double>> {
            const double rate = s < 0 ? c.arrive : (c.v < 5 && c.arrive == 5 ? 5 : 0);
            double v = c.v + s * rate;
            if (c.arrive == 5 && s > 0) v = std::min(v, 5.0);
            return std::vector<double>{0, 0, v};
        };
        const auto sides = RateBeside(law, 1, {0, 0, c.v}, {0, c.within, c.within}, 1e-6, motion);
        ASSERT_TRUE(sides.has_value()) << c.law;
        EXPECT_EQ(sides->jumps, c.jumps) << c.law << " arriving at " << c.arrive;
        EXPECT_NEAR(sides->before, c.before, 1e-6) << c.law << " arriving at " << c.arrive;
        EXPECT_NEAR(sides->after, c.after, 1e-6) << c.law << " arriving at " << c.arrive;
    }
}

// A push in t against sliding friction from rest: one that never beats the
// friction leaves the block at rest, however narrow (the tails of the push
// pass the subnormal numbers while the block stands on the switch), and
// one that does moves it while it wins, until friction stops it again.
TEST_F(Ode, APushInTAgainstFrictionFromRest) {
    struct {
        const char* law;
        double t, x, v;
    } cases[] = {
        {"2.9*EXP(-((X-0.37)/0.01)^2)-2.94*SGN(Z)+0*Y", 1, 0, 0},
        {"2.9*EXP(-((X-0.37)/0.01)^2)-2.94*SGN(Z)+0*Y", 5, 0, 0},
        {"2.939*EXP(-((X-1.234)/0.001)^2)-2.94*SGN(Z)+0*Y", 3, 0, 0},
        {"2.9*EXP(-((X-0.37)/1E-4)^2)-2.94*SGN(Z)+0*Y", 1, 0, 0},
        {"-2.9*EXP(-((X-0.37)/0.001)^2)-2.94*SGN(Z)+0*Y", 1, 0, 0},
        {"3*EXP(-((X-0.37)/0.01)^2)-2.94*SGN(Z)+0*Y", 1, 2.7329742313744683e-07, 0},
        {"3*EXP(-((X-0.37)/0.01)^2)-2.94*SGN(Z)+0*Y", 0.37, 3.0202024324641142e-08, 5.6739575240267421e-05},
        {"-3.5*EXP(-((X-0.37)/0.1)^2)-2.94*SGN(Z)+0*Y", 1, -0.0022416778336168696, 0},
    };
    for (const auto& c : cases) {
        CExpression e(c.law);
        const OdeLaw law{e, 2, kRadians};
        const auto s = ODEInt(law, {0, 0, 0}, {.x1 = 0, .x2 = c.t, .eps = 1e-8, .h1 = 0.01, .hmin = 0});
        ASSERT_TRUE(s.ok()) << c.law << " " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 1e-6 * std::fabs(c.x)) << c.law;
        EXPECT_NEAR(s->at(2), c.v, 1e-6 * std::fabs(c.v)) << c.law;
        const auto table = MotionTable(law, {0, 0, 0}, 0, c.t, 300, 1e-8);
        ASSERT_TRUE(table.ok()) << c.law << " " << table.message();
        EXPECT_NEAR(table->states(1, 301), c.x, 1e-6 * std::fabs(c.x)) << c.law;
        EXPECT_NEAR(table->states(2, 301), c.v, 1e-6 * std::fabs(c.v)) << c.law;
    }
}

// Pulses in t far narrower than the scan's cell are neither stepped over
// nor crossed in a step or two, wherever they lie in the interval: alone,
// v moves by the pulse's area (erf, atan, the two exponential flanks), and
// against friction from a small start speed, which it has stopped long
// before, the pulse moves the block again.
TEST_F(Ode, NarrowPulsesInTAreNotSteppedOver) {
    struct {
        const char* law;
        double v0, t, x, v;
    } cases[] = {
        {"6*EXP(-((X-2.5)/1E-4)^2)-2.94*SGN(Z)+0*Y", 1e-3, 3, 2.2624413271193884e-07, 0},
        {"1*EXP(-((X-2.5)/1E-6)^2)+0*Y+0*Z", 0, 3, 8.8622692545275799e-07, 1.772453850905516e-06},
        {"-50*EXP(-((X-0.37)/1E-5)^2)+0*Y+0*Z", 0.5, 3, 1.4976692231860593, 0.49911377307454724},
        {"1/(1+((X-2.5)/1E-6)^2)+0*Y+0*Z", 0.5, 3, 1.5000015707967362, 0.50000314159025361},
        {"EXP(-ABS(X-4.99)/1E-5)+0*Y+0*Z", 0, 5, 2e-7, 2e-5},
    };
    for (const auto& c : cases) {
        CExpression e(c.law);
        const OdeLaw law{e, 2, kRadians};
        const auto s = ODEInt(law, {0, 0, c.v0}, {.x1 = 0, .x2 = c.t, .eps = 1e-8, .h1 = 0.01, .hmin = 0});
        ASSERT_TRUE(s.ok()) << c.law << " " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 1e-6 * std::fabs(c.x)) << c.law;
        EXPECT_NEAR(s->at(2), c.v, 1e-6 * std::fabs(c.v)) << c.law;
        const auto table = MotionTable(law, {0, 0, c.v0}, 0, c.t, 300, 1e-8);
        ASSERT_TRUE(table.ok()) << c.law << " " << table.message();
        EXPECT_NEAR(table->states(1, 301), c.x, 1e-6 * std::fabs(c.x)) << c.law;
        EXPECT_NEAR(table->states(2, 301), c.v, 1e-6 * std::fabs(c.v)) << c.law;
    }
}
