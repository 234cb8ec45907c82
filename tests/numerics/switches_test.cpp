// Switches in t, x and v, kinks and narrow pulses: the integrals and the
// motions step up to each one and start again beyond it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "integral_value.h"
#include "numerics/integral.h"
#include "numerics/jumps.h"
#include "numerics/ode.h"
#include "numerics/ode_events.h"

using namespace num;

namespace {

const double kEnginePi = 3.14159265358979;  // the engine's PI
const double kSqrtPi = std::sqrt(3.14159265358979323846);

std::string Num(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

class Switches : public ::testing::Test {
protected:
    AngleUnitScope radians_{kRadians};
};

// The settings of the kinematics workspace's values at an instant.
rt::Outcome<std::vector<double>> Motion(CExpression& law, double x0, double v0, double t) {
    return ODEInt(OdeLaw{law, 2, kRadians}, {0, x0, v0}, {.x1 = 0, .x2 = t, .eps = 1e-4});
}

// The graphs' table of a motion from (x0, v0) at 0 to T, in 300 steps.
rt::Outcome<OdeTable> Table(CExpression& law, double x0, double v0, double T, double eps = 1e-6) {
    return MotionTable(OdeLaw{law, 2, kRadians}, {0, x0, v0}, 0, T, 300, eps);
}

TEST_F(Switches, CutsWhereAnArgumentThatIsNotAffineCrossesItsBound) {
    const struct {
        const char* f;
        double a, b;
        std::vector<double> want;
    } cases[] = {
        {"ABS(SEN(X))", 0, 10, {kEnginePi, 2 * kEnginePi, 3 * kEnginePi}},
        {"10*BAR(X^2,49,50.41)", 0, 10, {7, 7.1}},
        {"MAX(0,1-ABS(X-123.4)/0.1)", 0, 1000, {123.3, 123.4, 123.5}},
        {"SGN(X^2-2)*X", -3, 3, {-std::sqrt(2.0), std::sqrt(2.0)}},
        {"IIF(EXP(X)>2,X,0)", 0, 3, {std::log(2.0)}},
        {"MIN(X^3,8)", 0, 5, {2}},
        {"STP1(0,1/X,0.25)", 1, 10, {4}},
    };
    for (const auto& c : cases) {
        CExpression e(c.f);
        std::vector<double> at;
        // A cut at an end only bounds where that end is read.
        for (const Cut& cut : Cuts(e, "X", c.a, c.b))
            if (cut.at > c.a + 1e-12 && cut.at < c.b - 1e-12) at.push_back(cut.at);
        ASSERT_EQ(at.size(), c.want.size()) << c.f;
        for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.want[i], 1e-12 * (1 + std::fabs(c.want[i]))) << c.f;
    }
    // A switch that turns faster than the scan follows is left to the steps.
    CExpression fast("ABS(SEN(1000*X))");
    EXPECT_TRUE(Cuts(fast, "X", 0, 10).empty());
}

TEST_F(Switches, SwitchesOfTheStateAreTheOnesThatReadIt) {
    CExpression law("1+10*BAR(Y,4,5)-2.94*SGN(Z)+MAX(X^2,3)+ABS(X-2)+0*X+0*Y+0*Z");
    const std::vector<Switch> all = num::Switches(law, "X");
    // BAR's two edges in x, SGN of v, MAX of t^2: the ABS of an affine t is
    // placed exactly by the cuts.
    ASSERT_EQ(all.size(), 4u);
    int state = 0;
    for (const Switch& s : all) state += s.ReadsOtherThan(0);
    EXPECT_EQ(state, 3);
    const double inside[3] = {0, 4.5, -1}, beyond[3] = {0, 5.5, 1};
    EXPECT_NE(all[1].Side(inside), all[1].Side(beyond));
    EXPECT_NE(all[2].Side(inside), all[2].Side(beyond));
}

// A crossing over retaken steps, measured by its distance to the switch,
// ends on the very steps the plain halving ends on (its states too), in at
// most half the steps where the path is smooth: a speed that reaches
// SGN(v)'s 0 at the end of a step, along a curve, from below, or only in a
// stage that runs ahead of the end (the stage at 1.25 times the step).
TEST_F(Switches, ACrossingMeasuredByItsDistanceEndsOnTheHalvingsSteps) {
    CExpression law("-2.94*SGN(Z)+0*X+0*Y");
    const ode_detail::Events events(law, 2);
    const struct {
        const char* what;
        double x0, v0, h;       // the start, and the step whose end or stage crosses
        double (*v)(double s);  // the speed s after the start
        bool strays;            // a stage at 1.25 s is checked before the end
    } cases[] = {
        {"straight", 3, 1, 0.5, [](double s) { return 1 - 2.94 * s; }, false},
        {"curved", 17.25, 1, 1, [](double s) { return 1 - 3 * s * s - 0.1 * s; }, false},
        {"from below", 0.1, -0.5, 1e-3, [](double s) { return -0.5 + 700 * s; }, false},
        {"a stage ahead", 2, 1, 0.5, [](double s) { return 1 - 2.94 * s; }, true},
    };
    for (const auto& c : cases) {
        std::vector<int> sides;
        const double y0[3] = {0, 0, c.v0};
        events.Sides(c.x0, y0, sides);
        int takes = 0;
        const auto take = [&](double s, double* out) {
            ++takes;
            out[0] = 0;
            out[1] = s;
            out[2] = c.v(s);
            double stage[3] = {0, s, c.v(1.25 * s)};
            if (c.strays && events.Beyond(sides, c.x0 + s, stage)) return true;
            return events.Beyond(sides, c.x0 + s, out);
        };
        double yfar[3] = {0, 0, 0};
        ASSERT_TRUE(take(c.h, yfar)) << c.what;
        if (c.strays) yfar[2] = c.v(1.25 * c.h);
        const auto gauge = events.GaugeOf(sides, c.x0, y0, c.x0 + c.h, yfar);
        EXPECT_TRUE(gauge.Known()) << c.what;
        double lo[2][3], hi[2][3];
        std::pair<double, double> found[2];
        int steps[2];
        for (int k = 0; k < 2; ++k) {
            std::copy(y0, y0 + 3, lo[k]);
            take(c.h, hi[k]);
            takes = 0;
            found[k] =
                events.Locate(k == 0 ? ode_detail::Events::Gauge{} : gauge, c.x0, 0.0, c.h, take, lo[k], hi[k], 3);
            steps[k] = takes;
        }
        EXPECT_EQ(found[1].first, found[0].first) << c.what;
        EXPECT_EQ(found[1].second, found[0].second) << c.what;
        EXPECT_EQ(c.x0 + found[0].second, std::nextafter(c.x0 + found[0].first, ode_detail::kInfinity)) << c.what;
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(lo[1][i], lo[0][i]) << c.what;
            EXPECT_EQ(hi[1][i], hi[0][i]) << c.what;
        }
        EXPECT_LE(2 * steps[1], steps[0]) << c.what << ": " << steps[1] << " steps against " << steps[0];
    }
}

// Integrals of kinks and pulses, by family, against their closed forms.
TEST_F(Switches, KinksAndPulsesAreIntegratedToThePromise) {
    struct Case {
        std::string f;
        double a, b, want;
    };
    std::vector<Case> cases = {
        {"ABS(SEN(X))", 0, 77 * kEnginePi, 154}, {"ABS(SEN(X))", 0, 31 * kEnginePi, 62},
        {"10*BAR(X^2,49,50.41)", 0, 10, 1},      {"X*SEN(1/X)", 0.001, 1, 0.378530016559308},
        {"SEN(100*PI*X)^2", 0, 1, 0.5},          {"SEN(X*PI/180)^2", 0, 14400, 7200},
    };
    for (double scale : {1e-8, 1.0, 1e8}) {
        const std::string k = Num(scale) + "*";
        for (double c : {3.3, 7.77, 0.5}) {
            for (double w : {0.001, 0.01}) {
                cases.push_back({k + "EXP(-((X-" + Num(c) + ")/" + Num(w) + ")^2)", 0, 10, scale * kSqrtPi * w});
                cases.push_back({k + "MAX(0,1-ABS(X-" + Num(c) + ")/" + Num(w) + ")", 0, 10, scale * w});
                cases.push_back(
                    {k + "IIF(ABS(X-" + Num(c) + ")<" + Num(w) + ",1+COS(PI*(X-" + Num(c) + ")/" + Num(w) + "),0)", 0,
                     10, scale * 2 * w});
            }
        }
        cases.push_back({k + "MAX(0,1-ABS(X-123.4)/0.1)", 0, 1000, scale * 0.1});
        cases.push_back({k + "MIN(1,MAX(0,ABS(X-500)-1))", 0, 1000, scale * 997});
    }
    // Peaks at the start of very long intervals, whose integral is tiny
    // beside the largest value times the length: the steps are held to the
    // integral's own size, not to that product.
    for (double b : {1e6, 1e9, 1e12}) {
        cases.push_back({"1/(1+X)", 0, b, std::log1p(b)});
        cases.push_back({"1/(1+X^2)", 0, b, std::atan(b)});
        cases.push_back({"EXP(-X)", 0, b, 1});
    }
    for (int periods : {1, 33, 34, 68, 101}) {
        cases.push_back({"COS(X)^2", 0, periods * kEnginePi, periods * kEnginePi / 2});
        cases.push_back({"SEN(X)^2", 0, periods * kEnginePi, periods * kEnginePi / 2});
        cases.push_back({"1+COS(X)", 0, 2 * periods * kEnginePi, 2 * periods * kEnginePi});
    }
    for (const Case& c : cases) {
        const rt::Outcome<double> v = IntegralValue(c.f, c.a, c.b, kRadians);
        ASSERT_TRUE(v.ok()) << c.f << ": " << v.message();
        EXPECT_NEAR(*v, c.want, 1e-5 * std::fabs(c.want)) << c.f << " on " << c.a << ", " << c.b;
    }
}

// A push or a patch along the track, and one over a band of speeds: a = A
// before and after it, A + K inside, from rest.
struct Band {
    double A, K, lo, hi, T;
};

// The closed form of a push over lo <= x <= hi, at T.
void PushInX(const Band& b, double& x, double& v) {
    const double t1 = std::sqrt(2 * b.lo / b.A), v1 = b.A * t1, a2 = b.A + b.K;
    const double v2 = std::sqrt(v1 * v1 + 2 * a2 * (b.hi - b.lo)), t2 = a2 != 0 ? (v2 - v1) / a2 : (b.hi - b.lo) / v1;
    const double s = b.T - t1 - t2;
    x = b.hi + v2 * s + b.A * s * s / 2;
    v = v2 + b.A * s;
}

// The closed form of a push over lo <= v <= hi, at T.
void PushInV(const Band& b, double& x, double& v) {
    const double t1 = b.lo / b.A, a2 = b.A + b.K, t2 = (b.hi - b.lo) / a2;
    const double x2 = b.lo * b.lo / (2 * b.A) + (b.hi * b.hi - b.lo * b.lo) / (2 * a2), s = b.T - t1 - t2;
    x = x2 + b.hi * s + b.A * s * s / 2;
    v = b.hi + b.A * s;
}

TEST_F(Switches, PushesAndPatchesInPositionAndSpeed) {
    const Band inX[] = {{1, 10, 4, 5, 10},     {2, -4.9, 4, 5, 10},          {1, 1000, 0.5, 0.501, 5},
                        {1, 3, 50, 52, 20},    {1e-3, 1e-2, 4e-3, 5e-3, 10}, {1e8, 1e9, 4e8, 5e8, 10},
                        {9.8, 100, 7, 7.25, 3}};
    const Band inV[] = {{1, 10, 4, 5, 10}, {1, 1, 0.1, 0.2, 2}, {1e-6, 1e-5, 4e-6, 5e-6, 10}};
    auto check = [&](const std::string& text, double x, double v, double T, double size) {
        CExpression law(text + "+0*X+0*Y+0*Z");
        const auto s = Motion(law, 0, 0, T);
        ASSERT_TRUE(s.ok()) << text << ": " << s.message();
        EXPECT_NEAR(s->at(1), x, 1e-6 * size) << text;
        EXPECT_NEAR(s->at(2), v, 1e-6 * size) << text;
        const auto t = Table(law, 0, 0, T);
        ASSERT_TRUE(t.ok()) << text << ": " << t.message();
        EXPECT_NEAR(t->states(1, 301), x, 1e-6 * size) << text << " (table)";
        EXPECT_NEAR(t->states(2, 301), v, 1e-6 * size) << text << " (table)";
    };
    for (const Band& b : inX) {
        double x = 0, v = 0;
        PushInX(b, x, v);
        check(Num(b.A) + "+" + Num(b.K) + "*BAR(Y," + Num(b.lo) + "," + Num(b.hi) + ")", x, v, b.T, std::fabs(x));
    }
    for (const Band& b : inV) {
        double x = 0, v = 0;
        PushInV(b, x, v);
        check(Num(b.A) + "+" + Num(b.K) + "*IIF(Z>=" + Num(b.lo) + ",1,0)*IIF(Z<=" + Num(b.hi) + ",1,0)", x, v, b.T,
              std::fabs(x));
    }
    double x = 0, v = 0;
    PushInX({1, 10, 4, 5, 10}, x, v);
    EXPECT_NEAR(x, 66.98, 0.005);
    EXPECT_NEAR(v, 12.41, 0.005);
}

// Throws that turn just past a band's edge (or a step's), 1E-6 to 1E-10 of
// it deep, falls that turn as far below an upper edge, and speeds that turn
// 1E-7 past a band in v: each is kicked by the band for a time that grows as
// the square root of its depth. One that
// turns 3E-13 short of the edge as typed, inside the 12 decimals BAR
// rounds x to, feels nothing. Starts on an edge, at rest or moving, and a
// throw that turns exactly on one. Exact values from the parabolas joined
// where x meets the edges as typed (mpmath, 60 digits).
TEST_F(Switches, MotionsThatGrazeStartOnOrTouchABandsEdge) {
    const struct {
        const char* law;
        double x0, v0, T, x, v;
    } cases[] = {
        // grazes of a lower edge, and of a step's
        {"-1-5*BAR(Y,2,3)", 0, 2.0000004999999375, 6, -6.0094278670154617, -4.0023565226040176},
        {"-1+5*BAR(Y,2,3)", 0, 2.000000005, 6, 6.8920535157013774, -0.46464286134325211},
        {"-1-5*BAR(Y,2,3)", 0, 2.00000000005, 3, 1.4999764296461837, -1.0000235701760396},
        {"-9.8+4.9*BAR(Y,150,150.5)", 100, 31.304951688127552, 12, -229.93278295530894, -86.294162873974599},
        {"-2-3*BAR(Y,0.003,0.004)", 0, 0.10954452975845029, 0.3, -0.057155253988989817, -0.49053136490540467},
        {"-3+2.5*STP(0,Y,1.5)", -1, 3.8729833539533836, 5, -19.125999059167981, -11.124567156299065},
        // falls onto an upper edge
        {"4-1*BAR(Y,0.25,0.5)", 1, -2.0000000020000002, 2, 4.9999105537208797, 5.9999403695176037},
        {"9.8-4.9*BAR(Y,-10,-2)", 3, -9.8994949367106599, 3, 17.401339002011593, 19.500416519689708},
        // a speed that just reaches a band in v, braked back onto its edge
        // and held there until the push turns, or pushed through it and held
        // on the far edge
        {"1-X-3*BAR(Z,1.5,2)", 0, 1.0000001, 3, 3.0000000999701858, -0.5},
        {"1-X+3*BAR(Z,1.5,2)", 0, 1.0000001, 3, 5.2910912887737136, 2},
        // short of the edge, within its rounding
        {"-1-5*BAR(Y,2,3)", 0, 1.9999999999998499, 6, -6.0000000000009006, -4.0000000000001501},
        // starts on an edge, at rest or moving, pushed out or in; a turn on one
        {"1+10*BAR(Y,-1,0)", 0, 0, 2, 2, 2},
        {"1+10*BAR(Y,2.5,3.5)", 3.5, 0, 2, 5.5, 2},
        {"-1-10*BAR(Y,0,1)", 0, 0, 2, -2, -2},
        {"2-1*BAR(Y,1,2)", 2, 0, 3, 11, 6},
        {"-1+10*BAR(Y,-1,0)", 0, -1, 2, 0.19753086419753085, -0.77777777777777779},
        {"-1-5*BAR(Y,2,3)", 0, 2, 3, 1.5, -1},
        {"-2+6*BAR(Y,2.25,4)", 0, 3, 2, 2, -1},
    };
    for (const auto& c : cases) {
        CExpression law(std::string(c.law) + "+0*X+0*Y+0*Z");
        for (double eps : {1e-6, 1e-10}) {
            const auto s = ODEInt(OdeLaw{law, 2, kRadians}, {0, c.x0, c.v0},
                                  {.x1 = 0, .x2 = c.T, .eps = eps, .h1 = 0.1, .hmin = 0.001});
            ASSERT_TRUE(s.ok()) << c.law << ": " << s.message();
            const std::string what = std::string(c.law) + " from v0 = " + Num(c.v0) + " at " + Num(eps);
            EXPECT_NEAR(s->at(1), c.x, 1e-8 * std::max(1.0, std::fabs(c.x))) << what;
            EXPECT_NEAR(s->at(2), c.v, 1e-8 * std::max(1.0, std::fabs(c.v))) << what;
        }
    }
}

// The side of a BAR or a STP, which compare rounded to 12 decimals, is the
// side the formula takes, at every double about each edge as typed and
// about where the rounding moves it.
TEST_F(Switches, TheSidesOfABandAreTheFormulasAtEveryDoubleNearItsEdges) {
    const char* bounds[][2] = {{"2", "3"},
                               {"0.1", "0.3"},
                               {"1E-3", "5"},
                               {"150", "150.5"},
                               {"-10", "-2"},
                               {"-1", "0"},
                               {"1234.5678", "2000.0001"},
                               {"100000.3", "100000.7"}};
    for (const auto& b : bounds) {
        const std::string f = std::string("BAR(Y,") + b[0] + "," + b[1] + ")+2*STP(0,Y," + b[0] + ")+0*X";
        CExpression e(f);
        const std::vector<Switch> sw = num::Switches(e, "X");
        ASSERT_EQ(sw.size(), 3u) << f;
        for (const char* edge : b) {
            const double at = std::atof(edge);
            // From below where 12 decimals reach to above it: every double
            // there, or (near 0, where they crowd) 100000 points.
            const double reach = 6e-12 + 64 * std::fabs(at) * 1e-15, spacing = 2 * reach / 100000;
            for (double u = at - reach; u < at + reach; u = std::max(std::nextafter(u, 1e300), u + spacing)) {
                const double vars[2] = {0, u};
                const long value = std::lround(e.ValueFast(vars, 2));
                ASSERT_EQ(value & 1, sw[0].Side(vars) && !sw[1].Side(vars)) << f << " at " << Num(u);
                ASSERT_EQ(value >> 1, sw[2].Side(vars)) << f << " at " << Num(u);
            }
        }
    }
}

// A spring that acts only in contact: the ball dropped from 1 m comes back
// to rest at 1 m after each bounce.
TEST_F(Switches, ABounceOnASpringThatActsOnlyInContact) {
    CExpression law("IIF(Y<0,-1000*Y,0)-9.8+0*X+0*Z");
    const double period = 1.00727376439777;
    for (int k : {1, 3}) {
        const auto s = Motion(law, 1, 0, k * period);
        ASSERT_TRUE(s.ok()) << s.message();
        EXPECT_NEAR(s->at(1), 1, 2e-3) << k;
        EXPECT_NEAR(s->at(2), 0, 2e-2) << k;
    }
    const auto t = Table(law, 1, 0, period);
    ASSERT_TRUE(t.ok()) << t.message();
    EXPECT_NEAR(t->states(1, 301), 1, 2e-3);
}

// A damped contact, -k x - c v while x < 0, jumps by c v where the ball
// meets and leaves the floor: at a tight tolerance the motion stays within a
// few millionths of the closed form over dozens of contacts (each phase a
// parabola or a damped oscillation, joined where x = 0), every crossing
// placed where the state meets the floor.
TEST_F(Switches, DampedBouncesKeepTheirDigitsOverManyContacts) {
    struct {
        const char* law;
        double x0, v0, t, x, v;
    } cases[] = {
        {"IIF(Y<0,-1E4*Y-1.5*Z,0)-9.8", 2.72, 0, 28.21, 0.478233471446, -2.716645223809},
        {"IIF(Y<0,-1E6*Y-3.6*Z,0)-9.8", 1.76, 0.41, 18.04, 0.563998528365, 4.226136063146},
        {"IIF(Y<0,-1E5*Y-0.4*Z,0)-9.8", 1.87, 0, 15.57, 0.933607581350, 4.061528084921},
        {"IIF(Y<0,-1E4*Y-2.6*Z,0)-9.8", 0.5, 0, 16.33, -0.001438704611, -0.003362829019},
        {"IIF(Y<0,-1E6*Y-3.1*Z,0)-9.8", 1.1, -0.39, 19.02, 0.901436548644, -0.133624991009},
    };
    for (const auto& c : cases) {
        CExpression law(std::string(c.law) + "+0*X");
        const auto s = ODEInt(OdeLaw{law, 2, kRadians}, {0, c.x0, c.v0}, {.x1 = 0, .x2 = c.t, .eps = 1e-9});
        ASSERT_TRUE(s.ok()) << c.law << ": " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 4e-6) << c.law;
        EXPECT_NEAR(s->at(2), c.v, 4e-6) << c.law;
    }
}

// Sliding friction stops the block, which then stays at rest until a push
// strong enough sets it going.
TEST_F(Switches, FrictionStopsTheBlockAndHoldsIt) {
    CExpression friction("-2.94*SGN(Z)+0*X+0*Y");
    for (double v0 : {0.5, 5.0, 30.0, -7.0}) {
        const double stop = std::fabs(v0) / 2.94, x = v0 * std::fabs(v0) / (2 * 2.94);
        for (double t : {stop / 2, 2 * stop + 1}) {
            const auto s = Motion(friction, 0, v0, t);
            ASSERT_TRUE(s.ok()) << v0 << " at " << t << ": " << s.message();
            const double want = t < stop ? v0 * t - std::copysign(2.94, v0) * t * t / 2 : x;
            EXPECT_NEAR(s->at(1), want, 1e-6 * std::fabs(x)) << v0 << " at " << t;
            EXPECT_NEAR(s->at(2), t < stop ? v0 - std::copysign(2.94, v0) * t : 0, 1e-6 * std::fabs(v0))
                << v0 << " at " << t;
        }
    }
    const auto s = Motion(friction, 0, 5, 3);
    ASSERT_TRUE(s.ok());
    EXPECT_NEAR(s->at(1), 4.2517, 5e-5);
    EXPECT_NEAR(s->at(2), 0, 1e-9);
    // The table of the graphs holds it at rest on the switch itself: the law
    // read there, as the graph of a(t) reads it, gives no push.
    const auto motion = Table(friction, 0, 5, 3);
    ASSERT_TRUE(motion.ok()) << motion.message();
    const OdeTable& table = *motion;
    for (int k = 1; k <= table.points; ++k) {
        if (table.times[static_cast<size_t>(k)] < 1.71) continue;
        EXPECT_EQ(table.states(2, k), 0) << table.times[static_cast<size_t>(k)];
        EXPECT_EQ(
            friction.Value({table.times[static_cast<size_t>(k)], table.states(1, k), table.states(2, k)}).ToNumber(),
            0);
    }

    // A push of 2 cannot move it against 2.94; one of 5 from t = 3 can.
    CExpression weak("2*STP1(0,X,1)-2.94*SGN(Z)+0*Y"), strong("5*STP1(0,X,3)-2.94*SGN(Z)+0*Y");
    const auto w = Motion(weak, 0, 0, 10);
    ASSERT_TRUE(w.ok());
    EXPECT_NEAR(w->at(1), 0, 1e-9);
    EXPECT_NEAR(w->at(2), 0, 1e-9);
    const auto g = Motion(strong, 0, 5, 10);
    ASSERT_TRUE(g.ok());
    const double stopX = 25 / (2 * 2.94);
    EXPECT_NEAR(g->at(1), stopX + 2.06 * 49 / 2, 1e-4);
    EXPECT_NEAR(g->at(2), 2.06 * 7, 1e-5);
    // Held at rest, the block has no acceleration, whatever push its law
    // reads at v = 0; moving, it has the law's.
    EXPECT_EQ(RateOnSwitches(OdeLaw{weak, 2, kRadians}, 10, {0, w->at(1), w->at(2)}), 0);
    EXPECT_EQ(RateOnSwitches(OdeLaw{friction, 2, kRadians}, 3, {0, s->at(1), s->at(2)}), 0);
    EXPECT_NEAR(RateOnSwitches(OdeLaw{strong, 2, kRadians}, 10, {0, g->at(1), g->at(2)}), 2.06, 1e-12);
}

// A block held by friction over an interval only a few units of t's last
// place long, or where those units are large (t near 1E16), where the moves
// of the hold are shorter than half a unit: it stays at rest, and the
// computation ends at once. So does a speed held on a switch at v = 1, x
// moving with it by the interval's length.
TEST_F(Switches, AHoldOverAFewUnitsOfTheLastPlaceEnds) {
    const struct {
        const char* law;
        double t0, v0, t;
    } cases[] = {
        {"1-2*SGN(Z)+0*X+0*Y", 5, 0, 5.00000000000002},
        {"1-2*SGN(Z)+0*X+0*Y", 1e16, 0, 1.0000000000000002e16},
        {"1-2*SGN(Z)+0*X+0*Y", 1e16, 0, 1.00000000000001e16},
        {"IIF(Z>0,-1,IIF(Z<0,3,1))+0*X+0*Y", 5, 0, 5.00000000000002},
        {"-1-2*SGN(Z)+0*X+0*Y", -5, 0, -4.99999999999998},
        {"1E-6-2E-6*SGN(Z)+0*X+0*Y", 5, 0, 5.00000000000002},
        {"COS(X)-2*SGN(Z)+0*Y", 5, 0, 5.00000000000002},
        {"IIF(Z<1,5,-5)+0*X+0*Y", 1e16, 1, 1.00000000000001e16},
        {"IIF(Z<1,5+X,-5)+0*Y", 1e16, 1, 1.0000000000000002e16},
        {"IIF(Z<1,5,-5)+0*X+0*Y", 5, 1, 5.00000000000002},
    };
    for (const auto& c : cases) {
        CExpression law(c.law);
        const std::string what = std::string(c.law) + " from " + Num(c.t0) + " to " + Num(c.t);
        const auto s = ODEInt(OdeLaw{law, 2, kRadians}, {0, 0, c.v0}, {.x1 = c.t0, .x2 = c.t, .eps = 1e-4});
        ASSERT_TRUE(s.ok()) << what << ": " << s.message();
        EXPECT_EQ(s->at(1), c.v0 * (c.t - c.t0)) << what;
        EXPECT_EQ(s->at(2), c.v0) << what;
        EXPECT_EQ(RateOnSwitches(OdeLaw{law, 2, kRadians}, c.t, {0, s->at(1), s->at(2)}), 0) << what;
    }
}

// A first-order law v(t, x) with a switch in x that drives x back onto it
// from both sides holds x there once it reaches it: the hold reads the law
// beside the switch in x alone, the state having no v. Re-spelled, moved
// onto the other side, scaled and with a push that grows in t.
TEST_F(Switches, AFirstOrderLawHoldsItsStateOnASwitchInPosition) {
    const struct {
        const char* law;
        double x0, reach, at;  // from x0 it reaches `at` at t = reach
    } cases[] = {
        {"IIF(Y<3,1,-1)+0*X", 0, 3, 3},
        {"IIF(Y>3,-1,1)+0*X", 0, 3, 3},
        {"IIF(Y>-3,-1,1)+0*X", 0, 3, -3},
        {"IIF(Y<3E-3,1E-3,-1E-3)+0*X", 0, 3, 3e-3},
        {"IIF(Y<3,1+X,-1)", 0, std::sqrt(7.0) - 1, 3},
        {"IIF(Y<3,1,-1)+0*X", 5, 2, 3},
    };
    for (const auto& c : cases) {
        CExpression law(c.law);
        const OdeLaw first{law, 1, kRadians};
        for (double t : {c.reach + 0.5, 5.0}) {
            const std::string what = std::string(c.law) + " at " + Num(t);
            const auto s = ODEInt(first, {0, c.x0}, {.x1 = 0, .x2 = t, .eps = 1e-6});
            ASSERT_TRUE(s.ok()) << what << ": " << s.message();
            EXPECT_NEAR(s->at(1), c.at, 1e-9 * std::fabs(c.at)) << what;
            EXPECT_TRUE(HeldAtRest(first, t, {0, c.at})) << what;
            EXPECT_EQ(RateOnSwitches(first, t, {0, c.at}), 0) << what;
        }
        // The graph's table: on the switch from the instant it reaches it.
        const auto table = MotionTable(first, {0, c.x0}, 0, 5, 50, 1e-6);
        ASSERT_TRUE(table.ok()) << c.law << ": " << table.message();
        for (int k = 1; k <= table->points; ++k)
            if (table->times[static_cast<size_t>(k)] > c.reach + 1e-6) {
                EXPECT_NEAR(table->states(1, k), c.at, 1e-9 * std::fabs(c.at))
                    << c.law << " at " << Num(table->times[static_cast<size_t>(k)]);
            }
    }
}

// x'' = P - mu SGN(v): a push against sliding friction, from v0.
void PushAgainstFriction(double P, double mu, double v0, double t, double& x, double& v) {
    auto fromRest = [&](double x0, double s) {
        const double a = std::fabs(P) <= mu ? 0 : P - std::copysign(mu, P);
        x = x0 + a * s * s / 2;
        v = a * s;
    };
    if (v0 == 0) return fromRest(0, t);
    const double a = P - std::copysign(mu, v0), stop = a * v0 < 0 ? -v0 / a : INFINITY;
    if (t <= stop) {
        x = v0 * t + a * t * t / 2;
        v = v0 + a * t;
        return;
    }
    fromRest(v0 * stop + a * stop * stop / 2, t - stop);
}

// x'' = -k x - mu SGN(v) from rest at x0: half-cycles of PI / sqrt(k) about
// +mu/k or -mu/k, each losing 2 mu / k of amplitude, until k |x| <= mu.
void SpringFriction(double k, double mu, double x0, double t, double& x, double& v) {
    const double w = std::sqrt(k), half = kEnginePi / w;
    double start = x0, t0 = 0;
    while (k * std::fabs(start) > mu) {
        const double centre = std::copysign(mu / k, start);
        if (t <= t0 + half) {
            x = centre + (start - centre) * std::cos(w * (t - t0));
            v = -(start - centre) * w * std::sin(w * (t - t0));
            return;
        }
        start = 2 * centre - start;
        t0 += half;
    }
    x = start;
    v = 0;
}

// A block held by friction stays held against a push or a spring too weak
// to move it, and lets go where the push grows strong enough, on the route
// of the values and on that of the graphs, against closed forms and, for
// periodic pushes, a 5th-order reference at 1E-12 with each switch located.
TEST_F(Switches, FrictionHoldsTheBlockAgainstPushesAndSprings) {
    struct Case {
        std::string law;
        double x0, v0, t, x, v;
    };
    std::vector<Case> cases;
    for (double P : {-5.0, -2.0, 0.0, 1.0, 2.0, 3.0, 5.0})
        for (double v0 : {0.0, 0.5, 5.0, -3.0})
            for (double t : {0.3, 1.0, 5.0}) {
                Case c{Num(P) + "-2.94*SGN(Z)", 0, v0, t, 0, 0};
                PushAgainstFriction(P, 2.94, v0, t, c.x, c.v);
                cases.push_back(c);
            }
    for (double k : {1.0, 4.0, 10.0})
        for (double mu : {0.5, 2.94})
            for (double x0 : {0.3, 0.8, 1.0, 2.0, 5.0, -3.0})
                for (double t : {1.0, 5.0, 20.0}) {
                    Case c{"-" + Num(k) + "*Y-" + Num(mu) + "*SGN(Z)", x0, 0, t, 0, 0};
                    SpringFriction(k, mu, x0, t, c.x, c.v);
                    cases.push_back(c);
                }
    // Stick and slip under periodic pushes just above and below friction.
    const Case periodic[] = {
        {"3*SEN(X)-2.94*SGN(Z)", 0, 0, 2, 0.005421762, 0},
        {"3*SEN(X)-2.94*SGN(Z)", 0, 0, 5, 0.000888596, -0.013418185},
        {"3*SEN(X)-2.94*SGN(Z)", 0, 1, 20, 0.197608118, 0},
        {"3*SEN(2*X)-2.94*SGN(Z)", 0, 1, 10, 0.378217653, 0},
        {"2.5*SEN(X)-2.94*SGN(Z)", 0, 1, 20, 0.191370512, 0},
        {"4*SEN(X)-2.94*SGN(Z)", 0, 0, 10, 1.338658542, 0},
        {"4*SEN(2*X)-2.94*SGN(Z)", 0, 0, 20, 0.190403683, 0.521434765},
        {"6*SEN(X)-2.94*SGN(Z)", 0, 1, 20, 1.748198358, 0.823120501},
        {"6*SEN(2*X)-2.94*SGN(Z)", 0, 0, 10, 0.115628535, 0.411559488},
    };
    cases.insert(cases.end(), std::begin(periodic), std::end(periodic));
    for (const Case& c : cases) {
        CExpression law(c.law + "+0*X+0*Y+0*Z");
        const std::string what = c.law + " from " + Num(c.x0) + ", " + Num(c.v0) + " at " + Num(c.t);
        const double size = std::max({std::fabs(c.x0), std::fabs(c.v0) * c.t, 1.0});
        const auto s = Motion(law, c.x0, c.v0, c.t);
        ASSERT_TRUE(s.ok()) << what << ": " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 2e-4 * size) << what;
        EXPECT_NEAR(s->at(2), c.v, 2e-4 * size) << what;
        const auto table = Table(law, c.x0, c.v0, c.t);
        ASSERT_TRUE(table.ok()) << what << ": " << table.message();
        EXPECT_NEAR(table->states(1, 301), c.x, 2e-4 * size) << what << " (table)";
        EXPECT_NEAR(table->states(2, 301), c.v, 2e-4 * size) << what << " (table)";
    }
}

// A friction whose argument is scaled reads SGN(0) not at v = 0 alone but on
// the few doubles about it where the argument rounds to 0 (v/10 below
// 3E-323): the block is held, stopped and let go as under SGN(v), whatever
// the scale and however the sign is typed (IIF, steps), from rest under
// pulses too weak to move it and one that does, on a spring and under a
// periodic push.
TEST_F(Switches, AFrictionWhoseArgumentIsScaledHoldsAsSGNvDoes) {
    const struct {
        const char* law;  // with @ for the friction's sign of v
        double x0, v0, t;
    } cases[] = {
        {"2.9*EXP(-((X-0.37)/0.01)^2)-2.94*@", 0, 0, 1},
        {"2.93*EXP(-((X-0.37)/0.003)^2)-2.94*@", 0, 0, 0.37},
        {"-2.9*EXP(-((X-0.37)/0.001)^2)-2.94*@", 0, 0, 1},
        {"3.5*EXP(-((X-0.37)/0.05)^2)-2.94*@", 0.2, 0.3, 3},
        {"-4*Y-2.94*@", 0.8, 0, 5},
        {"4*SEN(2*X)-2.94*@", 0, 0, 20},
    };
    const auto spelled = [](std::string law, const std::string& sign) {
        law.replace(law.find('@'), 1, "(" + sign + ")");
        return law + "+0*X+0*Y+0*Z";
    };
    for (const auto& c : cases) {
        CExpression plain(spelled(c.law, "SGN(Z)"));
        const auto want = Motion(plain, c.x0, c.v0, c.t);
        ASSERT_TRUE(want.ok()) << c.law << ": " << want.message();
        const double size = std::max({std::fabs(want->at(1)), std::fabs(want->at(2)), 1.0});
        for (const char* sign : {"SGN(Z/10)", "SGN(Z/1000)", "SGN(1E-300*Z)", "IIF(Z/10>0,1,IIF(Z/10<0,-1,0))",
                                 "STP1(0,Z/1000,0)-STP1(0,-Z/1000,0)"}) {
            const std::string typed = spelled(c.law, sign);
            CExpression law(typed);
            const std::string what = typed + " from " + Num(c.x0) + ", " + Num(c.v0) + " at " + Num(c.t);
            const auto s = Motion(law, c.x0, c.v0, c.t);
            ASSERT_TRUE(s.ok()) << what << ": " << s.message();
            EXPECT_NEAR(s->at(1), want->at(1), 1e-7 * size) << what;
            EXPECT_NEAR(s->at(2), want->at(2), 1e-7 * size) << what;
            if (want->at(2) == 0) { EXPECT_EQ(s->at(2), 0) << what; }
        }
    }
}

// A window of the law in x narrower than a step (6 cm at 6 m/s, steps of
// 0.05 and 0.075 s) is entered where x meets its lower edge, however the
// window is typed: a step that passes it whole ends on other sides than
// the state just beyond the edge, and the state at the edge is not taken
// from a step whose stages read the window's far side (3E-6 deep into it,
// the same at every tolerance). Exact values from the three parabolas
// joined at the edges.
TEST_F(Switches, AWindowNarrowerThanAStepIsEnteredAtItsEdge) {
    const double x = 60.708150129390575, v = 11.154205496528254;
    for (const char* window : {"STP(0,Y,20)*STP(0,-Y,-20.06)", "BAR(Y,20,20.06)", "IIF(Y<20,0,IIF(Y>20.06,0,1))",
                               "STP1(0,Y,20)*STP1(0,-Y,-20.06)"}) {
        CExpression law("1+16.666666666666668*" + std::string(window) + "+0*X+0*Z");
        for (const double path : {kPathSteps / 1.5, kPathSteps})
            for (const double eps : {1e-4, 1e-6}) {
                const auto r =
                    ODEInt(OdeLaw{law, 2, kRadians}, {0, 0, 1}, {.x1 = 0, .x2 = 10, .eps = eps, .pathSteps = path});
                const std::string what = std::string(window) + " at " + Num(eps) + ", " + Num(path) + " steps";
                ASSERT_TRUE(r.ok()) << what << ": " << r.message();
                EXPECT_NEAR(r->at(1), x, 1e-6) << what;
                EXPECT_NEAR(r->at(2), v, 1e-6) << what;
            }
    }
}

// A block on a spring under friction and a push faster than its swing stops
// and starts again some 700 times in 30 s, each stop closed in on by steps
// no shorter than the least step: with its times scaled by 10 that least
// step is a tenth as long in its own time (a hundredth, scaled by 100), and
// it takes more of them. The steps it may take follow the switches it
// meets: each is followed, and ends where the exact motion does.
TEST_F(Switches, AMotionTakesTheStepsItsStopsNeedWhateverTheUnitOfTime) {
    for (const double scale : {1.0, 10.0, 100.0}) {
        const std::string s = Num(scale);
        CExpression law("(-4*Y-2.94*SGN(" + s + "*Z)+5.88*COS(45*X/" + s + "))/" + Num(scale * scale));
        const auto r =
            ODEInt(OdeLaw{law, 2, kRadians}, {0, 0.2, -0.5 / scale}, {.x1 = 0, .x2 = 30 * scale, .eps = 1e-5});
        ASSERT_TRUE(r.ok()) << "times " << s << ": " << r.message();
        EXPECT_NEAR(r->at(1), -0.0009722682205269459, 1e-5) << "times " << s;
        EXPECT_NEAR(r->at(2) * scale, 0.0002714994188171848, 1e-4) << "times " << s;
    }
}

// The stick-slip of a block on a spring under friction mu and a push
// F cos(w t), from rest at x = 0, t = 0: each slide and each hold in closed
// form, its end found by sampling every 1E-4 s and halving down to the
// neighbouring doubles. x and v at each of the instants `at` (ascending).
void StickSlip(double k, double mu, double F, double w, const std::vector<double>& at, std::vector<double>& xs,
               std::vector<double>& vs) {
    const double om = std::sqrt(k), C = F / (k - w * w), dt = 1e-4;
    double t0 = 0, x0 = 0;
    int s = 0;  // 0 held, else the direction of the slide
    auto force = [&](double t, double x) { return -k * x + F * std::cos(w * t); };
    // The slide from (t0, x0) at rest, direction s, at t.
    auto slide = [&](double t, double& x, double& v) {
        const double tau = t - t0, P = x0 + mu * s / k - C * std::cos(w * t0), Q = C * w * std::sin(w * t0) / om;
        x = -mu * s / k + C * std::cos(w * t) + P * std::cos(om * tau) + Q * std::sin(om * tau);
        v = -C * w * std::sin(w * t) - P * om * std::sin(om * tau) + Q * om * std::cos(om * tau);
    };
    // Whether the phase that began at t0 still goes on at t.
    auto goesOn = [&](double t) {
        if (s == 0) return std::fabs(force(t, x0)) <= mu;
        double x = 0, v = 0;
        slide(t, x, v);
        return v * s > 0;
    };
    xs.clear();
    vs.clear();
    size_t next = 0;
    if (std::fabs(force(0, 0)) > mu) s = force(0, 0) > 0 ? 1 : -1;
    while (next < at.size()) {
        // The end of this phase: the first sample it does not go on at.
        double lo = t0, hi = t0 + dt;
        while (goesOn(hi) && hi < at.back()) lo = hi, hi += dt;
        if (goesOn(hi)) hi = at.back() + 1;
        for (int i = 0; i < 200; ++i) {
            const double mid = lo + (hi - lo) / 2;
            if (mid == lo || mid == hi) break;
            (goesOn(mid) ? lo : hi) = mid;
        }
        for (; next < at.size() && at[next] <= hi; ++next) {
            double x = x0, v = 0;
            if (s != 0) slide(at[next], x, v);
            xs.push_back(x);
            vs.push_back(v);
        }
        if (s != 0) {
            double v = 0;
            slide(hi, x0, v);
        }
        t0 = hi;
        const double f = force(t0, x0);
        s = std::fabs(f) <= mu ? 0 : (f > 0 ? 1 : -1);
    }
}

TEST_F(Switches, StickSlipUnderPushesJustAboveFriction) {
    const std::vector<double> at{2.5, 5, 7.5, 10, 12.5, 15, 17.5, 20};
    for (double k : {1.0, 4.0})
        for (double w : {1.5, 3.0, 5.0})
            for (double F : {2.95, 3.0, 3.2}) {
                const std::string text =
                    "-" + Num(k) + "*Y-2.94*SGN(Z)+" + Num(F) + "*COS(" + Num(w) + "*X)+0*X+0*Y+0*Z";
                CExpression law(text);
                std::vector<double> xs, vs;
                StickSlip(k, 2.94, F, w, at, xs, vs);
                for (size_t i = 0; i < at.size(); ++i) {
                    const std::string what = text + " at " + Num(at[i]);
                    const auto s = ODEInt(OdeLaw{law, 2, kRadians}, {0, 0, 0}, {.x1 = 0, .x2 = at[i], .eps = 1e-10});
                    ASSERT_TRUE(s.ok()) << what << ": " << s.message();
                    EXPECT_NEAR(s->at(1), xs[i], 1e-7) << what;
                    EXPECT_NEAR(s->at(2), vs[i], 1e-7) << what;
                }
            }
    // Faster pushes, which win only for short moments of each period: the
    // block is released and held again many times, each release found
    // inside a stretch of the hold.
    for (const auto& [k, w, F] : {std::tuple{1.0, 10.0, 3.0}, std::tuple{1.0, 30.0, 3.0}, std::tuple{4.0, 30.0, 3.2},
                                  std::tuple{1.0, 20.0, 4.0}}) {
        const std::string text = "-" + Num(k) + "*Y-2.94*SGN(Z)+" + Num(F) + "*COS(" + Num(w) + "*X)+0*X+0*Y+0*Z";
        CExpression law(text);
        const std::vector<double> when{1.3, 7.7, 15.1};
        std::vector<double> xs, vs;
        StickSlip(k, 2.94, F, w, when, xs, vs);
        for (size_t i = 0; i < when.size(); ++i) {
            const std::string what = text + " at " + Num(when[i]);
            const auto s = ODEInt(OdeLaw{law, 2, kRadians}, {0, 0, 0},
                                  {.x1 = 0, .x2 = when[i], .eps = 1e-8, .h1 = 0.1, .hmin = 0.001});
            ASSERT_TRUE(s.ok()) << what << ": " << s.message();
            EXPECT_NEAR(s->at(1), xs[i], 1e-8) << what;
            EXPECT_NEAR(s->at(2), vs[i], 1e-8) << what;
        }
    }
    // Over a long interval, whose stretches of a hold span several pushes.
    std::vector<double> every5;
    for (int i = 1; i <= 30; ++i) every5.push_back(5.0 * i);
    for (const auto& [k, F] : {std::pair{1.0, 2.95}, std::pair{4.0, 3.0}}) {
        const std::string text = "-" + Num(k) + "*Y-2.94*SGN(Z)+" + Num(F) + "*COS(5*X)+0*X+0*Y+0*Z";
        CExpression law(text);
        std::vector<double> xs, vs;
        StickSlip(k, 2.94, F, 5, every5, xs, vs);
        const auto table = MotionTable(OdeLaw{law, 2, kRadians}, {0, 0, 0}, 0, 150, 30, 1e-8);
        ASSERT_TRUE(table.ok()) << text << ": " << table.message();
        for (size_t i = 0; i < every5.size(); ++i) {
            const int col = static_cast<int>(i) + 2;
            EXPECT_NEAR(table->states(1, col), xs[i], 1e-7) << text << " at " << Num(every5[i]);
            EXPECT_NEAR(table->states(2, col), vs[i], 1e-7) << text << " at " << Num(every5[i]);
        }
    }
}

// Humps and dips along the track (in x) and over a band of speeds (in v),
// of several heights, widths and positions, from x0 = 0, v0 = 1: the steps
// read the law along the path densely enough to see each one, on both
// routes, against a fine-step Runge-Kutta reference.
TEST_F(Switches, HumpsAlongThePathAreNotSteppedOver) {
    const struct {
        std::string law;
        double t, x, v;
    } cases[] = {
        {"1+EXP(-((Y-41.5)/3)^2)", 10, 61.0462821607, 11.5640515144},
        {"1+2*EXP(-(Y-30)^2)", 10, 61.4114746269, 11.4417116140},
        {"1+EXP(-((Y-5)/0.3)^2)", 10, 61.205575825, 11.156819617},
        {"1+EXP(-((Y-41.5)/0.3)^2)", 10, 60.106132495, 11.057836013},
        {"1+2*EXP(-((Y-55)/0.3)^2)", 10, 60.046671805, 11.100463424},
        {"1-0.5*EXP(-((Y-30)/0.3)^2)", 10, 59.891178298, 10.965884389},
        {"1+EXP(-((Z-5)/0.2)^2)", 10, 61.30957624, 11.214430986},
        {"1+3*EXP(-((Z-8)/0.2)^2)", 10, 61.211105533, 11.379676178},
        {"1+3*EXP(-((Z-3)/1)^2)", 5, 24.911163655, 7.886288751},
    };
    for (const auto& c : cases) {
        CExpression law(c.law + "+0*X+0*Y+0*Z");
        const auto s = Motion(law, 0, 1, c.t);
        ASSERT_TRUE(s.ok()) << c.law << ": " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 1e-4 * c.x) << c.law;
        EXPECT_NEAR(s->at(2), c.v, 1e-4 * c.x) << c.law;
        const auto table = Table(law, 0, 1, c.t);
        ASSERT_TRUE(table.ok()) << c.law << ": " << table.message();
        EXPECT_NEAR(table->states(1, 301), c.x, 1e-4 * c.x) << c.law << " (table)";
        EXPECT_NEAR(table->states(2, 301), c.v, 1e-4 * c.x) << c.law << " (table)";
    }
}

// A motion that reaches a pole of its law in x cannot go on: it is refused
// on both routes, naming the instant to the digits the steps know and the
// position; one asked before it arrives is computed.
TEST_F(Switches, APoleInPositionStopsTheMotionThere) {
    const struct {
        std::string law;
        double reach, pole;  // the instant it reaches the pole, and where
    } cases[] = {
        {"1/(5-Y)^2", 12.4182353, 5},
        {"1/(5-Y)", 6.2665707, 5},
        {"1/(2-Y)^2", 3.1415927, 2},
        {"1/(2-Y)", 2.5066283, 2},
    };
    for (const auto& c : cases) {
        CExpression law(c.law + "+0*X+0*Y+0*Z");
        for (double asked : {c.reach * 1.01, c.reach + 10}) {
            const auto s = Motion(law, 0, 0, asked);
            ASSERT_FALSE(s.ok()) << c.law << " at " << asked << ": " << s->at(1);
            const std::string& m = s.message();
            const size_t at = m.find("t = ") + 4, colon = m.find(':');
            const std::string shown = m.substr(at, colon - at);
            const size_t dot = shown.find('.');
            const int decimals = dot == std::string::npos ? 0 : static_cast<int>(shown.size() - dot - 1);
            EXPECT_LE(std::fabs(std::stod(shown) - c.reach), std::pow(10.0, -decimals)) << m;
            EXPECT_EQ(m.substr(colon), ": allí la ley crece sin límite en x = " + Num(c.pole) +
                                           ".\r\nPide los valores antes de ese instante.")
                << m;
            const auto table = Table(law, 0, 0, asked);
            ASSERT_FALSE(table.ok()) << c.law << " (table)";
            EXPECT_NE(table.message().find("en x = " + Num(c.pole) + "."), std::string::npos) << table.message();
        }
    }
    CExpression law("1/(5-Y)^2+0*X+0*Y+0*Z");
    const auto s = Motion(law, 0, 0, 5);
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_NEAR(s->at(1), 0.5180189471, 1e-6);
    EXPECT_NEAR(s->at(2), 0.2150145304, 1e-6);
}

// A ball dropped from 1 m on a spring floor of stiffness k, over many
// bounces, on both routes: the table of the graphs is retaken under error
// control where a fixed step would be unstable, and keeps the energy.
TEST_F(Switches, BouncesOnAStiffFloorKeepTheirEnergy) {
    for (double k : {1e2, 1e3, 1e4, 1e5, 1e6}) {
        const double g = 9.8, tf = std::sqrt(2 / g), vc = std::sqrt(2 * g), w = std::sqrt(k);
        const double period = 2 * tf + (2 * kEnginePi - 2 * std::atan2(vc / w, g / k)) / w;
        CExpression law("IIF(Y<0,-" + Num(k) + "*Y,0)-9.8+0*X+0*Z");
        for (double t : {2.0, 10.0, 30.0}) {
            const double s = t - period * std::round(t / period);  // time from the top
            if (std::fabs(s) >= tf) continue;                      // in contact
            const auto end = ODEInt(OdeLaw{law, 2, kRadians}, {0, 1, 0}, {.x1 = 0, .x2 = t, .eps = 1e-8});
            ASSERT_TRUE(end.ok()) << k << " at " << t << ": " << end.message();
            EXPECT_NEAR(end->at(1), 1 - g * s * s / 2, 1e-4) << k << " at " << t;
            EXPECT_NEAR(end->at(2), -g * s, 1e-3) << k << " at " << t;
            const auto table = Table(law, 1, 0, t);
            ASSERT_TRUE(table.ok()) << k << " at " << t << ": " << table.message();
            EXPECT_NEAR(table->states(1, 301), 1 - g * s * s / 2, 3e-3) << k << " at " << t << " (table)";
            EXPECT_NEAR(table->states(2, 301), -g * s, 3e-2) << k << " at " << t << " (table)";
            for (int i = 1; i <= 301; ++i) EXPECT_LE(table->states(1, i), 1 + 1e-3) << k << " at " << t;
        }
    }
}

// A motion's table runs either way in time, each point at its instant.
TEST_F(Switches, AMotionsTableRunsEitherWay) {
    CExpression law("-Y+2*STP1(0,X,1.5)+0*X+0*Y+0*Z");
    // x'' = -x, pushed by 2 from t = 1.5: x = cos t before, 2 + (cos 1.5 - 2) cos(t - 1.5) - sin 1.5 sin(t - 1.5)
    // after.
    auto exact = [](double t) {
        return t < 1.5 ? std::cos(t) : 2 + (std::cos(1.5) - 2) * std::cos(t - 1.5) - std::sin(1.5) * std::sin(t - 1.5);
    };
    const auto forward = MotionTable(OdeLaw{law, 2, kRadians}, {0, 1, 0}, 0, 5, 50, 1e-8);
    ASSERT_TRUE(forward.ok()) << forward.message();
    const double x5 = forward->states(1, 51), v5 = forward->states(2, 51);
    const auto back = MotionTable(OdeLaw{law, 2, kRadians}, {0, x5, v5}, 5, 0, 50, 1e-8);
    ASSERT_TRUE(back.ok()) << back.message();
    for (int k = 1; k <= 51; ++k) {
        const double t = forward->times[static_cast<size_t>(k)];
        EXPECT_NEAR(forward->states(1, k), exact(t), 1e-6) << t;
        EXPECT_NEAR(back->times[static_cast<size_t>(52 - k)], t, 1e-12);
        EXPECT_NEAR(back->states(1, 52 - k), exact(t), 1e-6) << t;
    }
}

// Narrow pushes in t that the scan of the interval sampled, and kinks.
TEST_F(Switches, NarrowPushesInTimeAreResolved) {
    const struct {
        std::string a;
        double T, x, v;
    } cases[] = {
        {"1000*EXP(-((X-3.3)/0.001)^2)", 10, kSqrtPi * 6.7, kSqrtPi},
        {"1000*EXP(-((X-3.3051)/0.001)^2)", 10, kSqrtPi * (10 - 3.3051), kSqrtPi},
        {"MAX(0,1-ABS(X-123.4)/0.1)", 1000, 0.1 * 876.6, 0.1},
        {"MAX(0,1-ABS(X-7.77)/0.01)", 10, 0.01 * 2.23, 0.01},
        {"IIF(ABS(X-2)<0.05,1+COS(PI*(X-2)/0.05),0)", 10, 0.1 * 8, 0.1},
    };
    for (const auto& c : cases) {
        CExpression law(c.a + "+0*Y+0*Z");
        const auto s = Motion(law, 0, 0, c.T);
        ASSERT_TRUE(s.ok()) << c.a << ": " << s.message();
        EXPECT_NEAR(s->at(1), c.x, 1e-4 * c.x) << c.a;
        EXPECT_NEAR(s->at(2), c.v, 1e-4 * c.v) << c.a;
        // The graphs' table, whose grid samples the pulse or whose cuts hold it.
        const auto t = MotionTable(OdeLaw{law, 2, kRadians}, {0, 0, 0}, 0, c.T, 300, 1e-8);
        ASSERT_TRUE(t.ok()) << c.a << ": " << t.message();
        EXPECT_NEAR(t->states(1, 301), c.x, 1e-3 * c.x) << c.a << " (table)";
        EXPECT_NEAR(t->states(2, 301), c.v, 1e-3 * c.v) << c.a << " (table)";
    }
}

// A point the motion or the integral cannot pass is refused, naming it.
// A motion that crawls towards a pole in x looks far enough ahead to name
// it to the digits that hold when the student asks far past it.
TEST_F(Switches, APoleAheadIsNamedToTheDigitsThatHold) {
    CExpression pole("1/(5-Y)^2+0*X+0*Y+0*Z");
    const double at = 12.4182353;  // from the energy: v^2/2 = 1/(5-x) - 1/5
    const auto s = Motion(pole, 0, 0, 100);
    ASSERT_FALSE(s.ok());
    const std::string& m = s.message();
    const size_t from = m.find("t = ") + 4, to = m.find(':');
    ASSERT_LT(from, to) << m;
    const std::string named = m.substr(from, to - from);
    const size_t point = named.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(named.size() - point - 1);
    EXPECT_LE(std::fabs(std::stod(named) - at), 0.5 * std::pow(10.0, -decimals)) << m;
}

// A motion that reaches a point where its law has no value (the square root
// of x at x = 0, from x0 = 1, v0 = -2) names the same instant, to the digits
// that hold, whatever instant was asked.
TEST_F(Switches, APointWithoutValueIsNamedAlikeWhateverInstantWasAsked) {
    CExpression law("R(Y)+0*X+0*Y+0*Z");
    const double reach = 0.5622335679;  // from the energy: v^2/2 - 2/3 x^1.5 = 4/3
    std::string first;
    for (double asked : {1.0, 3.0, 7.0, 30.0, 100.0}) {
        const auto s = Motion(law, 1, -2, asked);
        ASSERT_FALSE(s.ok()) << asked << ": " << s->at(1);
        const std::string& m = s.message();
        const std::string named = m.substr(m.find("t = ") + 4, m.find(':') - m.find("t = ") - 4);
        const size_t point = named.find('.');
        ASSERT_NE(point, std::string::npos) << m;
        EXPECT_LE(std::fabs(std::stod(named) - reach), std::pow(10.0, -static_cast<int>(named.size() - point - 1)))
            << m;
        EXPECT_NE(m.find("la ley deja de tener valor en x = 0."), std::string::npos) << m;
        if (first.empty()) first = named;
        EXPECT_EQ(named, first) << "asked at " << asked;
    }
}

// A motion that reaches a velocity where its law has no value names the
// position there to the digits on which the two tolerances agree: each
// locates the point on its last step (the stage that met no value lies past
// it, by a different share of each one's step). Closed forms: v + 1 =
// (1 - k t/2)^2 from rest, so the body stops at t = 2/k, at x = -4/(3k).
TEST_F(Switches, APointWithoutValueInVNamesThePositionToTheDigitsThatHold) {
    const struct {
        const char* law;
        double x;
    } cases[] = {
        {"-R(Z+1)+0*X+0*Y", -4.0 / 3},
        {"-2*R(Z+1)+0*X+0*Y", -2.0 / 3},
    };
    constexpr int kLeastDecimals = 4;
    for (const auto& c : cases) {
        CExpression law(c.law);
        const auto s = Motion(law, 0, 0, 5);
        ASSERT_FALSE(s.ok()) << c.law;
        const std::string& m = s.message();
        ASSERT_NE(m.find("la ley deja de tener valor en v = -1 (x = "), std::string::npos) << m;
        const size_t from = m.find("(x = ") + 5;
        const std::string named = m.substr(from, m.find(')', from) - from);
        const size_t point = named.find('.');
        ASSERT_NE(point, std::string::npos) << m;
        const int decimals = static_cast<int>(named.size() - point - 1);
        EXPECT_GE(decimals, kLeastDecimals) << m;
        EXPECT_LE(std::fabs(std::stod(named) - c.x), std::pow(10.0, -decimals)) << m;
    }
}

TEST_F(Switches, APoleIsRefusedNamingWhere) {
    CExpression pole("1/(X-1)+0*Y+0*Z");
    const auto s = Motion(pole, 0, 0, 2);
    ASSERT_FALSE(s.ok()) << s->at(1);
    EXPECT_EQ(s.message(),
              "El movimiento no puede pasar de t = 1: allí la ley crece sin límite.\r\nPide los valores antes de ese "
              "instante.");
    const rt::Outcome<double> v = IntegralValue("1/(X-1)", 0, 2, kRadians);
    ASSERT_FALSE(v.ok());
    EXPECT_EQ(v.message(), ImpreciseIntegralMessage(0, 2, 1, "X"));
}

}  // namespace
