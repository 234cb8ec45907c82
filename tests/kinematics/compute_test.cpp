// Law texts, values at an instant, tables of laws on a line, curve plots and
// plane paths, checked against laws with closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kinematics/compute.h"
#include "kinematics/lawtext.h"
#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/ode.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "support/leading_number.h"

namespace kinem {
namespace {

std::vector<std::string> Lines(const text::ResultLines& r) { return r.Lines(); }

// Degree mode, as the calculator starts; every test checks it survives.
class DegreeMode : public ::testing::Test {
protected:
    num::AngleUnitScope degrees_{num::kDefaultAngleFactor};
    void TearDown() override { EXPECT_EQ(num::AngleFactor, num::kDefaultAngleFactor); }
};

TEST(LawText, RenamingGivesFixedPlacesAndRestoresDamagedNames) {
    struct Case {
        std::string (*fn)(std::string_view);
        std::string law, engine;
    };
    const Case cases[] = {
        {RenameVarsT, "3*t^2", "3*X^2+0*X"},
        {RenameVarsTXV, "-4*x-0.5*v", "-4*Y-0.5*Z+0*X+0*Y+0*Z"},
        {RenameVarsT, "exp(-t)", "exp(-X)+0*X"},
        {RenameVarsTX, "exp(-t)", "exp(-X)+0*X+0*Y"},
        {RenameVarsT, "tan(t)+cot(t)+atan(t)+acot(t)", "tan(X)+cot(X)+atan(X)+acot(X)+0*X"},
        {RenameVarsTX, "max(t,x)", "maY(X,Y)+0*X+0*Y"},
        {RenameVarsTXV, "T+X+V", "T+X+V+0*X+0*Y+0*Z"},
        {RenameVarsT, "", "+0*X"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.fn(c.law), c.engine) << c.law;

    EXPECT_EQ(PlanePathLawText("2*t"), "2*x");
    EXPECT_EQ(PlanePathLawText("tan(t)+cot(t)*atan(t)"), "tan(x)+cot(x)*atan(x)");
    EXPECT_EQ(PlanePathLawText("T+t"), "T+x");
}

TEST(LawText, EveryRenamedTextCompilesAndSeesItsValuesInOrder) {
    num::CExpression e;
    e.SetExpression(RenameVarsTXV("t+10*x+100*v"));
    ASSERT_EQ(e.ErrorCode(), 0);
    EXPECT_DOUBLE_EQ(e.Value({1, 2, 3}).ToNumber(), 321);
    e.SetExpression(RenameVarsTXV("v"));  // only v typed: still the third value
    EXPECT_DOUBLE_EQ(e.Value({1, 2, 3}).ToNumber(), 3);
    e.SetExpression(RenameVarsT(""));
    ASSERT_EQ(e.ErrorCode(), 0);
    EXPECT_DOUBLE_EQ(e.Value({7}).ToNumber(), 0);
}

TEST(BoxValues, EmptyIsZeroFormulasAreEvaluatedOtherTextIsRefused) {
    EXPECT_EQ(BoxValue(""), 0);
    EXPECT_EQ(BoxValue("  "), 0);
    EXPECT_NEAR(BoxValue(" 2*PI "), 2 * M_PI, 1e-12);
    EXPECT_THROW(BoxValue("2,5"), rt::RuntimeError);
    EXPECT_THROW(BoxValue("1/0"), rt::RuntimeError);
    EXPECT_THROW(BoxValue("-x"), rt::RuntimeError);  // a letter is never read as 0
}

using ValuesAtAnInstant = DegreeMode;

TEST_F(ValuesAtAnInstant, LawsOnALine) {
    struct Case {
        int law;
        std::string text;
        double t0, x0, v0, t;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {11, "t^3", 0, 0, 0, 2, {"En t = 2:", "x = 8, v = 12", "a = 12"}},
        // t = 0 has a usable second-derivative step.
        {11, "t^3", 0, 0, 0, 0, {"En t = 0:", "x = 0, v = 0", "a = 0"}},
        {11, "5*t^2-t", 0, 0, 0, 0, {"En t = 0:", "x = 0, v = ;-1", "a = 10"}},
        // Radians whatever the calculator's mode.
        {11, "sen(t)", 0, 0, 0, 1.5707963267949, {"En t = 1.571:", "x = 1, v = 0", "a = ;-1"}},
        {12, "x", 0, 1, 0, 1, {"En t = 1:", "x = 2.718, v = 2.718", ""}},
        {12, "x", 1, std::exp(1.0), 0, 0, {"En t = 0:", "x = 1, v = 1", ""}},  // backwards
        {12, "t", 2, 5, 0, 2, {"En t = 2:", "x = 5, v = 2", ""}},              // t = t0
        {13, "-x", 0, 1, 0, 3.14159, {"En t = 3.14159:", "x = ;-1, v = 0", "a = 1"}},
        {13, "-9.8", 0, 0, 10, 1, {"En t = 1:", "x = 5.1, v = 0.2", "a = ;-9.8"}},
    };
    for (const auto& c : cases) {
        auto r = CalcKinem1D(c.law, c.text, c.t0, c.x0, c.v0, c.t, 3);
        ASSERT_TRUE(r.ok()) << c.text;
        EXPECT_EQ(Lines(*r), c.lines) << c.law << " " << c.text << " at " << c.t;
    }
    const auto other = CalcKinem1D(14, "t", 0, 0, 0, 1, 3);
    EXPECT_FALSE(other.ok());
    EXPECT_EQ(other.message(), "");
}

TEST_F(ValuesAtAnInstant, FaultsReachTheCallerWithTheAngleModeBack) {
    EXPECT_THROW(CalcKinem1D(11, "3*(", 0, 0, 0, 1, 3), rt::RuntimeError);  // does not compile
    EXPECT_THROW(CalcKinem1D(12, "(x", 0, 0, 0, 1, 3), rt::RuntimeError);
    EXPECT_THROW(CalcKinem2D(14, 1, "t", "(", 3), rt::RuntimeError);
}

TEST_F(ValuesAtAnInstant, AnIntegrationThatGivesUpIsARefusalNamingTheIntervalForTheCallerToShow) {
    const auto r = CalcKinem1D(13, "-10000*x", 0, 1, 0, 100, 3);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.message(),
              "No pude seguir el movimiento de t = 0 a t = 100 en 10000 pasos: la ley cambia demasiado rápido.\r\n"
              "Pide los valores en un instante más cercano a t = 0.");
}

// A push in the middle of a motion, or at its start, gives the exact motion
// at an instant and at the end of the graphs' tables.
TEST_F(ValuesAtAnInstant, PushesGiveTheirExactMotion) {
    const struct {
        const char* law;
        double v0;
        std::vector<std::string> lines;
        double x, v;
    } cases[] = {
        {"10*bar(t,4,5)", 0, {"En t = 10:", "x = 55, v = 10", "a = 0"}, 55, 10},
        {"10*bar(t,4,5)", 1, {"En t = 10:", "x = 65, v = 11", "a = 0"}, 65, 11},
        {"10*bar(t,0,1)", 0, {"En t = 10:", "x = 95, v = 10", "a = 0"}, 95, 10},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(kLawA, c.law, 0, 0, c.v0, 10, 6);
        ASSERT_TRUE(r.ok()) << c.law;
        EXPECT_EQ(Lines(*r), c.lines) << c.law << " from " << c.v0;
        const auto t = TabulateLaw1D(kLawA, c.law, 0, 0, c.v0, 0, 10);
        ASSERT_TRUE(t.ok()) << c.law;
        EXPECT_NEAR(t->X[301], c.x, 1e-9) << c.law;
        EXPECT_NEAR(t->V[301], c.v, 1e-9) << c.law;
    }
}

// A switch of the state met exactly at the instant asked, from rest or
// moving, in every spelling: the state holds to the digits asked, and the
// rate, which jumps there, is given on each side, not as one value.
TEST_F(ValuesAtAnInstant, ASwitchMetAtTheInstantAskedIsAnOrdinaryEvent) {
    const struct {
        int law;
        const char* text;
        double t0, v0, t;
        int decimals;
        std::vector<std::string> lines;
    } cases[] = {
        {kLawA,
         "2+3*STP1(0,x,4)",
         0,
         0,
         2,
         3,
         {"En t = 2:", "x = 4, v = 4",
          "La aceleración no tiene valor en t = 2: vale 2 justo antes y 5 justo después."}},
        {kLawA,
         "IIF(x<4,2,-2)",
         0,
         0,
         2,
         8,
         {"En t = 2:", "x = 4, v = 4",
          "La aceleración no tiene valor en t = 2: vale 2 justo antes y ;-2 justo después."}},
        {kLawA,
         "2+ENT(x/4)",
         0,
         0,
         2,
         3,
         {"En t = 2:", "x = 4, v = 4",
          "La aceleración no tiene valor en t = 2: vale 2 justo antes y 3 justo después."}},
        {kLawA,
         "2+3*STP1(0,x,4)",
         1,
         0,
         3,
         3,
         {"En t = 3:", "x = 4, v = 4",
          "La aceleración no tiene valor en t = 3: vale 2 justo antes y 5 justo después."}},
        {kLawA,
         "-10*SGN(x)",
         0,
         3,
         3,
         8,
         {"En t = 3:", "x = 0, v = ;-3",
          "La aceleración no tiene valor en t = 3: vale ;-10 justo antes y 10 justo después."}},
        {kLawV,
         "1+STP1(0,x,2)",
         0,
         0,
         2,
         3,
         {"En t = 2:", "x = 2", "La velocidad no tiene valor en t = 2: vale 1 justo antes y 2 justo después."}},
        // Both sides alike: the switch in x is passed as the one in t is.
        {kLawA, "2+3*STP1(0,x,4)-3*STP1(0,t,2)", 0, 0, 2, 3, {"En t = 2:", "x = 4, v = 4", "a = 2"}},
        // Held on the switch it reaches: the rate after it is 0.
        {kLawA, "IIF(v<4,2,-1)", 0, 0, 2, 3, {"En t = 2:", "x = 4, v = 4", "a = 0"}},
        // A speed limit and a brake reached at t: the law beyond lets the
        // state stay on the switch, and either side could have kept it
        // there; the motion, arriving, decides the side before.
        {kLawA,
         "IIF(v<5,5,0)",
         0,
         0,
         1,
         8,
         {"En t = 1:", "x = 2.5, v = 5",
          "La aceleración no tiene valor en t = 1: vale 5 justo antes y 0 justo después."}},
        {kLawA,
         "IIF(v<5,5,0)",
         2,
         0,
         3,
         8,
         {"En t = 3:", "x = 2.5, v = 5",
          "La aceleración no tiene valor en t = 3: vale 5 justo antes y 0 justo después."}},
        {kLawA,
         "IIF(v>0,-2,0)",
         0,
         4,
         2,
         8,
         {"En t = 2:", "x = 4, v = 0",
          "La aceleración no tiene valor en t = 2: vale ;-2 justo antes y 0 justo después."}},
        {kLawA, "IIF(v>0,-2,0)", 0, 4, 3, 8, {"En t = 3:", "x = 4, v = 0", "a = 0"}},
        {kLawA,
         "IIF(v>0,-2,0)",
         1,
         4,
         3,
         8,
         {"En t = 3:", "x = 4, v = 0",
          "La aceleración no tiene valor en t = 3: vale ;-2 justo antes y 0 justo después."}},
        // On the switch itself SGN reads 0, a third value no side takes.
        {kLawA,
         "-2*SGN(x-1)",
         0,
         0,
         1,
         8,
         {"En t = 1:", "x = 1, v = 2",
          "La aceleración no tiene valor en t = 1: vale 2 justo antes y ;-2 justo después."}},
        // BAR compares x rounded to 12 decimals: its sides are read beyond
        // where the rounding changes.
        {kLawA,
         "1+2*BAR(x,2,3)",
         0,
         0,
         2,
         8,
         {"En t = 2:", "x = 2, v = 2",
          "La aceleración no tiene valor en t = 2: vale 1 justo antes y 3 justo después."}},
        // A band's edge holds the body where the band ends: it arrives,
        // then stands (the edge as typed, not as BAR rounds it).
        {kLawV,
         "BAR(x,-1,2)",
         0,
         0,
         2,
         8,
         {"En t = 2:", "x = 2", "La velocidad no tiene valor en t = 2: vale 1 justo antes y 0 justo después."}},
        {kLawV, "BAR(x,-1,2)", 0, 0, 10, 8, {"En t = 10:", "x = 2, v = 0", ""}},
        {kLawV, "BAR(x,-1,2)", 0, 0, 20, 8, {"En t = 20:", "x = 2, v = 0", ""}},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(c.law, c.text, c.t0, 0, c.v0, c.t, c.decimals);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message();
        EXPECT_EQ(Lines(*r), c.lines) << c.text;
    }
}

// Small motions are as accurate as large ones: a = -x and v = -x from
// starts down to 1E-6, against their closed forms at t = 10.
TEST_F(ValuesAtAnInstant, SmallMotionsKeepTheirAccuracy) {
    auto number = [](const std::string& line, const std::string& key) {
        std::string s = line.substr(line.find(key) + key.size());
        if (s.starts_with(";-")) s.erase(0, 1);
        return testsupport::Val(s.substr(0, s.find(',')));
    };
    for (double x0 : {1e-6, 1e-5, 1e-4, 1.0}) {
        const auto a = CalcKinem1D(kLawA, "-x", 0, x0, 0, 10, 15);
        ASSERT_TRUE(a.ok());
        EXPECT_NEAR(number(Lines(*a)[1], "x = "), x0 * std::cos(10.0), 1e-3 * x0) << x0;
        EXPECT_NEAR(number(Lines(*a)[1], "v = "), -x0 * std::sin(10.0), 1e-3 * x0) << x0;
        const auto v = CalcKinem1D(kLawV, "-x", 0, x0, 0, 10, 15);
        ASSERT_TRUE(v.ok());
        EXPECT_NEAR(number(Lines(*v)[1], "x = "), x0 * std::exp(-10.0), 1e-4 * x0 * std::exp(-10.0)) << x0;
    }
}

// A value of a result line ("x = ;-1.362, v = 2.455") with the decimals it
// shows.
struct ShownValue {
    double value = 0;
    int decimals = 0;
};
ShownValue Shown(const std::string& line, const std::string& key) {
    std::string s = line.substr(line.find(key) + key.size());
    s = s.substr(0, s.find(','));
    if (s.starts_with(";-")) s.erase(0, 1);
    // A value whose units do not hold shows its digits before a power of
    // ten: 6.650287E+08 is known to the hundreds.
    const size_t e = s.find('E');
    const std::string mantissa = s.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : static_cast<int>(testsupport::Val(s.substr(e + 1)));
    const size_t dot = mantissa.find('.');
    return {testsupport::Val(s),
            (dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1)) - exponent};
}

// Every digit shown holds: the value lies within one unit of its last
// shown digit of the true one.
void ExpectDigitsHold(const std::string& line, const std::string& key, double exact, const std::string& what) {
    const ShownValue v = Shown(line, key);
    EXPECT_LE(std::fabs(v.value - exact), std::pow(10.0, -v.decimals) * (1 + 1e-9))
        << what << ": " << line << " (" << key << exact << ")";
}

// A hump, a window or a band of the law in x far narrower than the path is
// felt, not stepped over, asked early or late, at 3 and 8 decimals.
TEST_F(ValuesAtAnInstant, NarrowFeaturesInPositionAreNotSteppedOver) {
    const struct {
        const char* law;
        double t0, x0, t;
        double x, v;
    } cases[] = {
        {"1+166.67*EXP(-((x-20)/0.006)^2)", 0, 0, 10, 61.246123642124044, 11.271079180105743},
        {"EXP(-((x-10)/0.01)^2)", -2, 5, 100, 108.70430956742515, 1.0175701828464267},
        // The same kick, a window typed with IIF and a band with BAR.
        {"IIF(ABS(x-10)<0.01,5,0)", 0, 5, 100, 114.06732940013373, 1.0954451150103322},
        {"5*BAR(x,10,10.02)", 0, 5, 100, 114.06637494898363, 1.0954451150103322},
    };
    for (const auto& c : cases)
        for (int decimals : {3, 8}) {
            const auto r = CalcKinem1D(kLawA, c.law, c.t0, c.x0, 1, c.t, decimals);
            ASSERT_TRUE(r.ok()) << c.law << ": " << r.message();
            const std::string what = std::string(c.law) + " at " + std::to_string(decimals);
            ExpectDigitsHold(Lines(*r)[1], "x = ", c.x, what);
            ExpectDigitsHold(Lines(*r)[1], "v = ", c.v, what);
            // A located switch holds to a billionth of the problem.
            EXPECT_GE(Shown(Lines(*r)[1], "x = ").decimals, std::min(decimals, 6)) << what << ": " << Lines(*r)[1];
        }
}

// A throw that just reaches a band in x, turning back 1E-8 past its edge,
// feels the band: it is pushed through, not turned back.
TEST_F(ValuesAtAnInstant, AThrowThatGrazesABandFeelsIt) {
    const auto r = CalcKinem1D(kLawA, "-1+5*BAR(x,2,3)", 0, 0, 2.000000005, 3, 3);
    ASSERT_TRUE(r.ok()) << r.message();
    ExpectDigitsHold(Lines(*r)[1], "x = ", 3.7859820997311342, "graze");
    ExpectDigitsHold(Lines(*r)[1], "v = ", 2.5353571386567477, "graze");
}

// A throw that turns 1E-11 or 1E-12 past a band's edge gets a kick that
// grows as the square root of that depth, which the roundings of x on its
// way there move by units of the 8th decimal (or, 36 units of the last
// place of x = 150 deep, decide whether it grazes at all): every value
// asked at 8 decimals holds at the place shown, which is no finer than
// that. A graze 1E-9 deep keeps every decimal.
TEST_F(ValuesAtAnInstant, AShallowGrazeShowsTheDigitsItsKickHolds) {
    const struct {
        const char* law;
        double x0, v0, t;
        double x, v;
        int least;  // the fewest decimals each value may show
    } cases[] = {
        {"-1-5*BAR(x,2,3)", 0, 2.000000000005, 6, -6.0000298142374779, -4.0000074535549253, 5},
        {"-1-5*BAR(x,2,3)", 0, 2.0000000000005, 6, -6.0000094280901939, -4.0000023570221037, 5},
        {"-1-5*STP(0,x,2)", 0, 2.0000000000005, 6, -6.0000094280901939, -4.0000023570221037, 5},
        {"-9.8+4.9*BAR(x,150,150.5)", 100, 31.304951685000187, 5, 134.02480898833889, -17.695020311623093, 3},
        {"-9.8+4.9*BAR(x,150,150.5)", 100, 31.30495168499737, 5, 134.02477444323111, -17.6950394436602, 3},
        {"-9.8+4.9*BAR(x,150,150.5)", 100, 31.30495168499737, 12, -229.94050166239029, -86.295039443660201, 2},
        {"9.8-4.9*BAR(x,-10,-2)", 3, -9.8994949366126548, 3, 17.401497575676423, 19.50049621120646, 5},
        {"-1-5*BAR(x,2,3)", 0, 2.000000005, 6, -6.0009428068187702, -4.0002356972605426, 8},
    };
    for (const auto& c : cases) {
        std::vector<int> places;
        const auto r = CalcKinem1D(kLawA, c.law, 0, c.x0, c.v0, c.t, 8, &places);
        const std::string what = std::string(c.law) + " from v0 = " + std::to_string(c.v0);
        ASSERT_TRUE(r.ok()) << what << ": " << r.message();
        ASSERT_EQ(places.size(), 3u) << what;
        const double exact[] = {c.x, c.v};
        for (size_t i = 0; i < 2; ++i) {
            const double shown = Shown(Lines(*r)[1], i == 0 ? "x = " : "v = ").value;
            EXPECT_LE(std::fabs(shown - exact[i]), std::pow(10.0, -places[i]) * (1 + 1e-9))
                << what << ": " << Lines(*r)[1] << " at " << places[i] << " decimals";
            EXPECT_GE(places[i], c.least) << what << ": " << Lines(*r)[1];
        }
    }
}

// A spring with Coulomb friction, a = -k*x - f*SGN(v), from rest at x0
// (|x0| > f/k): each half-cycle of pi/sqrt(k) is a harmonic motion about
// +f/k or -f/k, the side opposite the motion, its amplitude f/k*2 smaller.
void SpringWithFriction(double k, double f, double x0, double t, double& x, double& v) {
    const double w = std::sqrt(k), half = M_PI / w, d = f / k;
    double start = x0;
    while (t > half) {
        const double centre = start > 0 ? d : -d;
        start = 2 * centre - start;
        t -= half;
    }
    const double centre = start > 0 ? d : -d;
    x = centre + (start - centre) * std::cos(w * t);
    v = -(start - centre) * w * std::sin(w * t);
}

// Smooth motions hold every digit they show at every scale, over many
// periods, at 3 to 10 decimals, against their closed forms: springs of
// omega 1 to 30 from 1E-8 to 1E8, damped and forced ones, laws v(t, x).
// Integrations whose steps the step cap fixes agree with each other to the
// last digit while both are off in it; a large motion shows no more digits
// than its steps keep, and no fewer than its integration holds.
TEST_F(ValuesAtAnInstant, SmoothMotionsHoldEveryDigitAtEveryScale) {
    struct Row {
        int law;
        std::string text;
        double x0, v0, t;
        int decimals;
        double x, v;
        int places = -99;  // the fewest decimals each value may show
    };
    std::vector<Row> rows = {
        {kLawA, "-100*x", 1, 0, 3, 6, std::cos(30.0), -10 * std::sin(30.0)},
        {kLawA, "-100*x", 1e6, 0, 3, 6, 1e6 * std::cos(30.0), -1e7 * std::sin(30.0)},
        {kLawA, "-4*x", 1e6, 0, 10, 6, 1e6 * std::cos(20.0), -2e6 * std::sin(20.0)},
        // The value of a law in t alone keeps the digits its steps hold.
        {kLawV, "1E6*COS(t)", 0, 0, 1, 10, 1e6 * std::sin(1.0), 1e6 * std::cos(1.0), 6},
        {kLawV, "1E6*COS(t)", 0, 0, 5, 10, 1e6 * std::sin(5.0), 1e6 * std::cos(5.0), 6},
        // A motion whose steps the cap fixes at every tolerance: the digits
        // its roundings leave, a few units of the last place a step.
        {kLawA, "-4*x", 0, 1e8, 1.3, 6, 5e7 * std::sin(2.6), 1e8 * std::cos(2.6)},
        {kLawA, "-4*x", 0, 1e3, 1.3, 10, 500 * std::sin(2.6), 1e3 * std::cos(2.6)},
        // Units that do not hold: the digits that do, before a power of ten;
        // a tighter integration whose steps would run out is taken ten
        // times tighter, so that the tens hold.
        {kLawA, "-49*x", 1e8, 0, 60, 3, 1e8 * std::cos(420.0), -7e8 * std::sin(420.0)},
        {kLawA, "-49*x", 1e8, 0, 90, 3, 1e8 * std::cos(630.0), -7e8 * std::sin(630.0)},
        {kLawA, "-49*x", 1e8, 0, 22.619, 3, 1e8 * std::cos(158.333), -7e8 * std::sin(158.333), -1},
        {kLawA, "-400*x", 1e8, 0, 7.7, 3, 1e8 * std::cos(154.0), -2e9 * std::sin(154.0), 0},
        // A pendulum over the top, whose capped steps meet each tolerance
        // with room: a reference integration tighter than any tolerance.
        {kLawA, "-9.8*SEN(x)", 0, 6.3, 4.7, 8, 13.417457448240757, 5.7454032312286349, 7},
        // Through a hump 0.15 wide: x where the time of flight, by the
        // energy, is 30.
        {kLawA, "1+EXP(-((x-41.5)/0.15)^2)", 0.3, 5, 30, 8, 600.93126323455692, 35.025622944130280, 8},
    };
    double x = 0, v = 0;
    for (int decimals : {3, 6}) {
        SpringWithFriction(100, 2, 1, 3, x, v);
        rows.push_back({kLawA, "-100*x-2*SGN(v)", 1, 0, 3, decimals, x, v});
        SpringWithFriction(4, 0.5, 1e4, 7, x, v);
        rows.push_back({kLawA, "-4*x-0.5*SGN(v)", 1e4, 0, 7, decimals, x, v});
    }
    for (double w : {1.0, 3.0, 10.0, 30.0})
        for (double x0 : {1e-8, 1.0, 1e4, 1e8})
            for (double periods : {3.3, 10.6})
                for (int decimals : {3, 6, 10}) {
                    const double t = std::round(periods * 2 * M_PI / w * 1000) / 1000;
                    const std::string law = "-" + rt::NumberText(w * w) + "*x";
                    rows.push_back({kLawA, law, x0, 0, t, decimals, x0 * std::cos(w * t), -x0 * w * std::sin(w * t)});
                }
    // Damped: a = -w^2 x - 2 z w v from rest at x0.
    for (double w : {1.0, 10.0})
        for (double z : {0.05, 0.3})
            for (double x0 : {1e-6, 1e6})
                for (int decimals : {6, 10}) {
                    const double t = 7.5, wd = w * std::sqrt(1 - z * z), e = std::exp(-z * w * t);
                    const std::string law = "-" + rt::NumberText(w * w) + "*x-" + rt::NumberText(2 * z * w) + "*v";
                    rows.push_back({kLawA, law, x0, 0, t, decimals,
                                    x0 * e * (std::cos(wd * t) + z * w / wd * std::sin(wd * t)),
                                    -x0 * e * w * w / wd * std::sin(wd * t)});
                }
    // Forced from rest: a = -9 x + F cos 2t.
    for (double f : {1.0, 1e5})
        for (int decimals : {3, 6, 10}) {
            const double t = 12, c = f / 5;
            rows.push_back({kLawA, "-9*x+" + rt::NumberText(f) + "*COS(2*t)", 0, 0, t, decimals,
                            c * (std::cos(2 * t) - std::cos(3 * t)), c * (-2 * std::sin(2 * t) + 3 * std::sin(3 * t))});
        }
    // v = A cos 3t - x/2 from 0.
    for (double a : {1.0, 1e6})
        for (int decimals : {3, 6, 10}) {
            const double t = 20;
            x = a / 9.25 * (0.5 * std::cos(3 * t) + 3 * std::sin(3 * t) - 0.5 * std::exp(-0.5 * t));
            rows.push_back(
                {kLawV, rt::NumberText(a) + "*COS(3*t)-0.5*x", 0, 0, t, decimals, x, a * std::cos(3 * t) - 0.5 * x});
        }
    for (const Row& r : rows) {
        const auto shown = CalcKinem1D(r.law, r.text, 0, r.x0, r.v0, r.t, r.decimals);
        const std::string what = r.text + " from " + rt::NumberText(r.x0) + " at " + rt::NumberText(r.t) + " to " +
                                 std::to_string(r.decimals) + " decimals";
        ASSERT_TRUE(shown.ok()) << what << ": " << shown.message();
        const std::string line = Lines(*shown)[1];
        ExpectDigitsHold(line, "x = ", r.x, what);
        ExpectDigitsHold(line, "v = ", r.v, what);
        EXPECT_GE(Shown(line, "x = ").decimals, r.places) << what << ": " << line;
        EXPECT_GE(Shown(line, "v = ").decimals, r.places) << what << ": " << line;
    }
}

// A value whose rounding's boundary lies within what two integrations
// differ by is taken from tighter ones until it does not: the last digit
// is the rounding of the motion's value (a law v(t) beside it, from a
// graded fine reference), not the neighbour the looser pair showed.
TEST_F(ValuesAtAnInstant, LastDigitIsTheRoundingBesideABoundary) {
    struct Row {
        const char* law;
        double x0, v0, t;
        int decimals;
        const char* shown;  // x = 1.27765135 rounds up
    };
    const Row rows[] = {
        {"R(x)", 0, 1, 1, 4, "x = 1.2777, v = 1.7104"},
        // A block a push frees from friction: the switch located on the
        // way holds a share of the state's size (x = 9.31001835420519,
        // v = 10.6360099359211).
        {"10*SEN(0.5*t)-2.94*SGN(v)", 0, 0, 3, 8, "x = 9.3100184, v = 10.6360099"},
    };
    for (const Row& r : rows) {
        const auto out = CalcKinem1D(kLawA, r.law, 0, r.x0, r.v0, r.t, r.decimals);
        ASSERT_TRUE(out.ok()) << r.law << ": " << out.message();
        EXPECT_EQ(Lines(*out)[1], r.shown) << r.law;
    }
}

// A ball dropped from 1 m on a floor that is a spring of stiffness k:
// falling freely for tf, then in contact for tc, then rising, period P.
struct Bounce {
    double k;
    double Period() const {
        const double g = 9.8, tf = std::sqrt(2 / g), vc = std::sqrt(2 * g), w = std::sqrt(k);
        return 2 * tf + (2 * M_PI - 2 * std::atan2(vc / w, g / k)) / w;
    }
    // The state at t, a time at which the ball is in flight.
    void At(double t, double& x, double& v) const {
        const double P = Period(), s = t - P * std::round(t / P);  // time from the top
        x = 1 - 9.8 * s * s / 2;
        v = -9.8 * s;
    }
};

// The motions a course writes after the smooth ones, each shown to digits
// that hold against its closed form or a high-precision reference: a block
// held by friction against a push or a spring, humps along the track, a
// ball bouncing on a stiff spring floor, a narrow push in t at 8 decimals.
TEST_F(ValuesAtAnInstant, EveryDigitShownHolds) {
    const struct {
        std::string law;
        double x0, v0, t;
        int decimals;
        double x, v;
        int places = -99;  // the fewest decimals each value may show
    } cases[] = {
        {"2-2.94*SGN(v)", 0, 0.5, 1, 3, 0.25 / 1.88, 0},
        // Sliding up, then back down once friction turns: the switch is
        // located to a small share of the state.
        {"-6-2.94*SGN(v)", 0, 0.5, 2, 8, 0.25 / 17.88 - 3.06 / 2 * (2 - 0.5 / 8.94) * (2 - 0.5 / 8.94),
         -3.06 * (2 - 0.5 / 8.94), 8},
        {"2-2.94*SGN(v)", 0, 0.5, 5, 3, 0.25 / 1.88, 0},
        {"-4*x-2.94*SGN(v)", 1, 0, 5, 3, 0.47, 0},
        {"-4*x-2.94*SGN(v)", 0.8, 0, 5, 3, 0.67, 0},
        {"-4*x-2.94*SGN(v)", 1, 0, 1, 6, 0.735 + 0.265 * std::cos(2.0), -0.53 * std::sin(2.0)},
        // Coulomb oscillator from 2: half-cycles of PI about +0.5, then -0.5.
        {"-x-0.5*SGN(v)", 2, 0, 3, 3, 0.5 + 1.5 * std::cos(3.0), -1.5 * std::sin(3.0)},
        {"-x-0.5*SGN(v)", 2, 0, 5, 3, -0.5 - 0.5 * std::cos(5 - M_PI), 0.5 * std::sin(5 - M_PI)},
        {"-x-0.5*SGN(v)", 2, 0, 10, 3, 0, 0},
        // Carried by a belt at speed 1 until the spring pulls harder than
        // friction, at x = 2.94, then swinging about it: held while moving.
        {"-x-2.94*SGN(v-1)", 0, 1, 2, 6, 2, 1},
        {"-x-2.94*SGN(v-1)", 0, 1, 5, 6, 2.94 + std::sin(5 - 2.94), std::cos(5 - 2.94)},
        // At rest on the edge of the law's domain (x < 1 has no value): the
        // only motion stays there, and the law beside it is read on one side.
        {"-R(x-1)", 1, 0, 1, 6, 1, 0},
        // Humps in x (reference: a fine-step Runge-Kutta integration).
        {"1+EXP(-((x-41.5)/3)^2)", 0, 1, 10, 3, 61.0462821607, 11.5640515144},
        {"1+2*EXP(-(x-30)^2)", 0, 1, 10, 3, 61.4114746269, 11.4417116140},
        {"1+EXP(-((x-41.5)/0.15)^2)", 0, 1, 10, 3, 60.0531442277, 11.0289629889},
        {"1-0.5*EXP(-((x-20)/0.3)^2)", 0, 1, 10, 3, 59.8085019395, 10.9583423803},
        {"1+3*EXP(-((v-5)/0.2)^2)", 0, 1, 10, 3, 62.3501340653, 11.3796761776},
        {"-4*MAX(ABS(x)-0.5,0)*SGN(x)", 2, 0, 10, 3, -1.3618725028, 2.4553417595},
        {"1000*EXP(-((t-3.3)/0.001)^2)", 0, 0, 10, 8, 6.7 * std::sqrt(M_PI), std::sqrt(M_PI)},
        // Large motions show no more digits than the integration holds.
        {"-4*x", 1e8, 0, 3, 3, 1e8 * std::cos(6.0), -2e8 * std::sin(6.0)},
        {"-4*x-2.94E8*SGN(v)", 1e8, 0, 5, 3, 0.47e8, 0},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(kLawA, c.law, 0, c.x0, c.v0, c.t, c.decimals);
        ASSERT_TRUE(r.ok()) << c.law << ": " << r.message();
        const std::string what = c.law + " at " + std::to_string(c.t);
        ExpectDigitsHold(Lines(*r)[1], "x = ", c.x, what);
        ExpectDigitsHold(Lines(*r)[1], "v = ", c.v, what);
        EXPECT_GE(Shown(Lines(*r)[1], "x = ").decimals, c.places) << what << ": " << Lines(*r)[1];
        EXPECT_GE(Shown(Lines(*r)[1], "v = ").decimals, c.places) << what << ": " << Lines(*r)[1];
    }
    for (double k : {1e2, 1e3, 1e4, 1e5, 1e6}) {
        const Bounce b{k};
        for (double t : {2.0, 5.0, 10.0, 30.0}) {
            double x = 0, v = 0;
            b.At(t, x, v);
            if (x < 0) continue;  // in contact: not the flight the closed form gives
            const auto r = CalcKinem1D(kLawA, "IIF(x<0,-" + std::to_string(k) + "*x,0)-9.8", 0, 1, 0, t, 3);
            ASSERT_TRUE(r.ok()) << k << " at " << t << ": " << r.message();
            ExpectDigitsHold(Lines(*r)[1], "x = ", x, "bounce " + std::to_string(k) + " at " + std::to_string(t));
            ExpectDigitsHold(Lines(*r)[1], "v = ", v, "bounce " + std::to_string(k) + " at " + std::to_string(t));
        }
    }
    // The tolerance is tightened until the decimals asked hold: a narrow
    // hump at 3 decimals, ten seconds of bounces at 6, after one bounce
    // v = 0.143 at t = 2; bounces on stiffer floors at 8 (x =
    // 0.896887734270113, v = 1.4216189392048; x = 0.841621061399768, v =
    // 1.76188172036733), each tolerance's steps foretold by the order of
    // their error; a stiff spring whose rate, 8838.49273447080, holds to
    // the digits its state does.
    const struct {
        const char* law;
        double x0, v0, t;
        int decimals;
        const char* shown;
        const char* rate = nullptr;  // the rate's line, where checked
    } settled[] = {
        {"1+EXP(-((x-41.5)/0.15)^2)", 0, 1, 10, 3, "x = 60.053, v = 11.029"},
        {"IIF(x<0,-1000*x,0)-9.8", 1, 0, 10, 6, "x = 0.974075, v = 0.712829"},
        {"IIF(x<0,-1000*x,0)-9.8", 1, 0, 2, 3, "x = 0.999, v = 0.143"},
        {"IIF(x<0,-1E5*x,0)-9.8", 1, 0, 30, 8, "x = 0.89688773, v = 1.421619"},
        {"IIF(x<0,-1E2*x,0)-9.8", 1, 0, 20, 8, "x = 0.8416211, v = 1.761882"},
        {"-1E4*x", 1, 0, 5, 3, "x = ;-0.884, v = 46.777", "a = 8838.5"},
        // x = 0.374435860525631, v = -3.50157923424526; a pendulum over
        // the top, x = 2.71924943008176, v = -0.980934846443098.
        {"IIF(x<0,-1E4*x,0)-9.8", 1, 0, 20, 8, "x = 0.3744359, v = ;-3.501579"},
        {"-9.8*SEN(x)", 0, 6.2, 10, 8, "x = 2.719249, v = ;-0.980935"},
    };
    for (const auto& c : settled) {
        const auto r = CalcKinem1D(kLawA, c.law, 0, c.x0, c.v0, c.t, c.decimals);
        ASSERT_TRUE(r.ok()) << c.law << ": " << r.message();
        EXPECT_EQ(Lines(*r)[1], c.shown) << c.law << " at " << c.t;
        if (c.rate) { EXPECT_EQ(Lines(*r)[2], c.rate) << c.law << " at " << c.t; }
    }
}

// A ball on a spring floor, a = IIF(x<0,-k*x,0)-9.8, from x0 >= 0 with v0:
// flight parabolas joined by harmonic contacts about -9.8/k, each of which
// gives back the speed it took. The state at t.
void FloorBounce(double k, double x0, double v0, double t, double& x, double& v) {
    const double g = 9.8, w = std::sqrt(k), rest = -g / k;
    const double impact = std::sqrt(v0 * v0 + 2 * g * x0), first = (v0 + impact) / g;
    if (t <= first) {
        x = x0 + v0 * t - g * t * t / 2;
        v = v0 - g * t;
        return;
    }
    // In contact from x = 0 at -impact: x - rest = A cos(ws) + B sin(ws),
    // back at 0 (rising) at the later root of A cos(ws - phase) = A.
    const double A = -rest, B = -impact / w, phase = std::atan2(B, A), turn = std::acos(A / std::hypot(A, B));
    const double contact = (phase - turn + 2 * M_PI) / w, period = contact + 2 * impact / g;
    double s = std::fmod(t - first, period);
    if (s < contact) {
        x = rest + A * std::cos(w * s) + B * std::sin(w * s);
        v = w * (B * std::cos(w * s) - A * std::sin(w * s));
        return;
    }
    s -= contact;
    x = impact * s - g * s * s / 2;
    v = impact - g * s;
}

// Hundreds of bounces on a stiff floor: two integrations whose ends lie close
// while one made a bounce fewer do not vouch for each other, and a single
// integration no tighter one could check shows no digit. Every digit shown
// holds (the motion may be refused where none does).
TEST_F(ValuesAtAnInstant, ManyBouncesShowOnlyDigitsThatHold) {
    const struct {
        double k, x0, v0, t;
    } cases[] = {
        {1e6, 0, 1, 10},
        {1e6, 0, 1, 20},
        {1e6, 0, 1, 30},
        {1e6, 0, 1, 50},
        {1e6, 0, 1, 70},
        {1e6, 0, 1, 100},
        {1e5, 0, 1, 70},
        {1e5, 0.5, 0.5, 100},
        {1e5, 0, 1, 30},
        {1e5, 0, 1, 50},
        {1e5, 0, 1, 100},
        {1e4, 0, 1, 30},
        {1e4, 0, 1, 100},
        {1e3, 0, 1, 30},
        {1e3, 0, 1, 100},
        {1e6, 1, -2, 100},
        {1e6, 0.5, 0.5, 99},
        // At rest on the floor: it sinks to -9.8/k and back, touching 0.
        {1e6, 0, 0, 0.5},
        {1e6, 0, 0, 1},
        {1e6, 0, 0, 3},
        {1e5, 0, 0, 10},
        {1e4, 0, 0, 30},
        {1e4, 0, 0, 40},
        {1e3, 0, 0, 100},
    };
    for (const auto& c : cases) {
        const std::string law = "IIF(x<0,-" + std::to_string(c.k) + "*x,0)-9.8";
        const std::string what =
            law + " from " + std::to_string(c.x0) + ", " + std::to_string(c.v0) + " at " + std::to_string(c.t);
        const auto r = CalcKinem1D(kLawA, law, 0, c.x0, c.v0, c.t, 4);
        if (!r.ok()) continue;
        double x = 0, v = 0;
        FloorBounce(c.k, c.x0, c.v0, c.t, x, v);
        ExpectDigitsHold(Lines(*r)[1], "x = ", x, what);
        ExpectDigitsHold(Lines(*r)[1], "v = ", v, what);
        ExpectDigitsHold(Lines(*r)[2], "a = ", (x < 0 ? -c.k * x : 0) - 9.8, what);
    }
    // A stiff spring over thousands of its periods: x = cos(1000 t).
    for (const double t : {7.0, 13.0}) {
        const auto r = CalcKinem1D(kLawA, "-1E6*x", 0, 1, 0, t, 4);
        if (!r.ok()) continue;
        ExpectDigitsHold(Lines(*r)[1], "x = ", std::cos(1000 * t), "-1E6*x at " + std::to_string(t));
        ExpectDigitsHold(Lines(*r)[1], "v = ", -1000 * std::sin(1000 * t), "-1E6*x at " + std::to_string(t));
    }
    // Where the integrations agree the digits stay, and past a bounce fewer
    // tighter ones are taken: a graze of the floor by the ball at rest is
    // no bounce.
    const struct {
        double x0, v0, t;
        std::string line;
    } settled[] = {
        {0, 1, 10, "x = 0.0389, v = 0.487"},
        {0, 1, 30, "x = 0.036, v = ;-0.5"},
        {0, 0, 0.5, "x = 0, v = 0.0046"},
        {0, 0, 1, "x = 0, v = ;-0.0081"},
    };
    for (const auto& c : settled) {
        const auto r = CalcKinem1D(kLawA, "IIF(x<0,-1E6*x,0)-9.8", 0, c.x0, c.v0, c.t, 4);
        ASSERT_TRUE(r.ok()) << c.t << ": " << r.message();
        EXPECT_EQ(Lines(*r)[1], c.line) << c.t;
    }
}

// The graphs' table of a stiff contact stays within the true range of the
// motion, and ends where the closed form does; a hump along the track gives
// the graph the values at an instant give.
TEST_F(ValuesAtAnInstant, StiffContactsAndHumpsInTheGraphsAgreeWithTheValues) {
    for (double k : {1e2, 1e4, 1e5, 1e6}) {
        const auto c = TabulateLaw1D(kLawA, "IIF(x<0,-" + std::to_string(k) + "*x,0)-9.8", 0, 1, 0, 0, 10);
        ASSERT_TRUE(c.ok()) << k << ": " << c.message();
        double x = 0, v = 0;
        Bounce{k}.At(10, x, v);
        // The fastest point is where the spring balances the weight, the
        // deepest where the fall's energy is all in the spring.
        const double g = 9.8, vmax = std::sqrt(2 * g + g * g / k) * 1.001;
        const double depth = (g + std::sqrt(g * g + 2 * k * g)) / k * 1.001;
        for (int i = 1; i <= 301; ++i) {
            EXPECT_LE(c->X[i], 1 + 1e-4) << k;
            EXPECT_GE(c->X[i], -depth) << k;
            EXPECT_LE(std::fabs(c->V[i]), vmax) << k;
        }
        if (x >= 0) {
            EXPECT_NEAR(c->X[301], x, 2e-3) << k;
            EXPECT_NEAR(c->V[301], v, 2e-2) << k;
        }
    }
    const auto hump = TabulateLaw1D(kLawA, "1+EXP(-((x-41.5)/3)^2)", 0, 0, 1, 0, 10);
    ASSERT_TRUE(hump.ok());
    EXPECT_NEAR(hump->X[301], 61.0462821607, 2e-3);
    EXPECT_NEAR(hump->V[301], 11.5640515144, 2e-3);
}

// Motions whose end hangs on many contacts or on the top of a swing: the
// graph ends where the values say, within a tenth of a pixel of its square.
TEST_F(ValuesAtAnInstant, TheGraphOfALongMotionEndsWhereItsValuesSay) {
    const struct {
        const char* law;
        double x0, v0, tf, x;  // x at tf: the walls in closed form, the swing by fine steps
    } cases[] = {
        {"IIF(x<0,-1E6*x,IIF(x>1,-1E6*(x-1),0))-0.1*SGN(v)", 0.5, 3, 60, 0.67927443},
        {"-9.8*SEN(x)", 3, 0, 30, 1.75325299},
    };
    for (const auto& c : cases) {
        const auto t = TabulateLaw1D(kLawA, c.law, 0, c.x0, c.v0, 0, c.tf);
        ASSERT_TRUE(t.ok()) << c.law << ": " << t.message();
        const auto [lo, hi] = std::minmax_element(t->X.begin() + 1, t->X.end());
        EXPECT_NEAR(t->X[301], c.x, (*hi - *lo) / 3000) << c.law;
    }
}

// A motion that reaches a pole in x is refused on both routes, naming the
// instant to the digits known and the position; one that stops short of it
// is computed.
TEST_F(ValuesAtAnInstant, APoleInPositionIsRefusedNamingWhere) {
    for (double t : {12.542, 20.0}) {
        const auto r = CalcKinem1D(kLawA, "1/(5-x)^2", 0, 0, 0, t, 3);
        ASSERT_FALSE(r.ok()) << Lines(*r)[1];
        const size_t at = r.message().find("t = ") + 4;
        EXPECT_NEAR(testsupport::Val(r.message().substr(at, r.message().find(':') - at)), 12.4182353, 1e-4)
            << r.message();
        EXPECT_NE(r.message().find("allí la ley crece sin límite en x = 5.\r\n"), std::string::npos) << r.message();
    }
    // A graph over the pole, and one that starts past it (the motion is
    // carried from t0 to ti first): both say which interval to graph.
    for (const auto& [ti, tf] : {std::pair{0.0, 14.0}, std::pair{20.0, 30.0}}) {
        const auto graph = TabulateLaw1D(kLawA, "1/(5-x)^2", 0, 0, 0, ti, tf);
        ASSERT_FALSE(graph.ok()) << ti;
        EXPECT_NE(graph.message().find("en x = 5.\r\nGrafica un intervalo que termine antes de ese instante."),
                  std::string::npos)
            << graph.message();
    }
    // Carried to a later ti, the graph starts from the motion there.
    const auto later = TabulateLaw1D(kLawA, "-x", 0, 1, 0, 3, 4);
    ASSERT_TRUE(later.ok()) << later.message();
    EXPECT_NEAR(later->X[1], std::cos(3.0), 1e-5);
    EXPECT_NEAR(later->V[1], -std::sin(3.0), 1e-5);
    const auto back = CalcKinem1D(kLawA, "1/(5-x)", 0, 0, 0, 9.4, 3);
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.message().find("en x = 5."), std::string::npos) << back.message();
    // Short of the pole, and a singular law in t whose speed stays finite.
    const auto before = CalcKinem1D(kLawA, "1/(5-x)^2", 0, 0, 0, 5, 3);
    ASSERT_TRUE(before.ok()) << before.message();
    ExpectDigitsHold(Lines(*before)[1], "x = ", 0.5180189471, "short of the pole");
    ExpectDigitsHold(Lines(*before)[1], "v = ", 0.2150145304, "short of the pole");
    const auto root = CalcKinem1D(kLawA, "1/R(ABS(t-1))", 0, 0, 0, 2, 3);
    ASSERT_TRUE(root.ok()) << root.message();
    EXPECT_EQ(Lines(*root)[1], "x = 4, v = 4");
}

// A motion that cannot go on names the instant where it stops to the
// digits two integrations agree on: every digit shown holds, for poles of
// velocity and acceleration laws and for motions that blow up.
TEST_F(ValuesAtAnInstant, TheInstantAMotionCannotPassIsNamedToDigitsThatHold) {
    const struct {
        int law;
        std::string text;
        double x0, t, reach;
        std::string where;  // the end of the message's first line
    } cases[] = {
        {kLawV, "1/(5-x)", 0, 20, 12.5, "la ley crece sin límite en x = 5."},
        // Past the pole the law changes sign: a step across it is no
        // ordinary step, however large the law was read before.
        {kLawV, "1/(5-x)", 1, 13, 8, "la ley crece sin límite en x = 5."},
        {kLawV, "1/(5-x)", 0.5, 13, 10.125, "la ley crece sin límite en x = 5."},
        {kLawV, "1/(2-x)^2", 0, 20, 8.0 / 3, "la ley crece sin límite en x = 2."},
        // Beyond x = 5 the law has no value: the point is where it loses it.
        {kLawV, "1/R(5-x)", 0, 20, 2 * std::pow(5.0, 1.5) / 3, "la ley crece sin límite en x = 5."},
        {kLawA, "-1/R(x)", 1, 20, 4.0 / 3, "la ley crece sin límite en x = 0."},
        {kLawV, "x^2", 1, 5, 1, "la posición o la velocidad crecen sin límite."},
        {kLawA, "x^2", 1, 5, 2.9744774254, "la posición o la velocidad crecen sin límite."},
        {kLawA, "EXP(x)", 0, 10, M_PI / std::sqrt(2.0), "la posición o la velocidad crecen sin límite."},
        {kLawA, "1/(5-x)", 0, 9.4, 6.2665706866, "la ley crece sin límite en x = 5."},
        {kLawA, "1/(5-x)^2", 0, 12.542, 12.4182353322, "la ley crece sin límite en x = 5."},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(c.law, c.text, 0, c.x0, 0, c.t, 3);
        ASSERT_FALSE(r.ok()) << c.text;
        const std::string& m = r.message();
        ASSERT_EQ(m.rfind("El movimiento no puede pasar de t = ", 0), 0u) << m;
        ExpectDigitsHold(m.substr(0, m.find(':')), "t = ", c.reach, c.text);
        EXPECT_EQ(m.substr(m.find(':')), ": allí " + c.where + "\r\nPide los valores antes de ese instante.") << m;
    }
}

// What the values route names where a motion cannot go on: a state that
// grows without bound under a fractional power (at no place), a pole met at
// the instant asked, and one of x and v together, each whatever instant was
// asked.
TEST_F(ValuesAtAnInstant, AStopIsNamedInTheStatesTerms) {
    const struct {
        std::string text;
        double x0, v0;
        std::vector<double> asked;
        double reach;
        std::string where;
    } cases[] = {
        {"x^1.5", 1, 0, {10, 100}, 5.0638384265, "la posición o la velocidad crecen sin límite."},
        {"9.8+0.1*x^1.5", 0, 0, {30}, 7.9272958895, "la posición o la velocidad crecen sin límite."},
        {"0.5*v^1.5", 0, 1, {10}, 4, "la posición o la velocidad crecen sin límite."},
        {"1/(3-v)", 0, 2, {0.5, 1}, 0.5, "la ley crece sin límite en v = 3 (x = 1.16667)."},
        {"10/(10-x*v)", 0, 1, {2, 10}, 1.462008, "la ley crece sin límite en x = 2.74"},
    };
    for (const auto& c : cases) {
        for (double t : c.asked) {
            const auto r = CalcKinem1D(kLawA, c.text, 0, c.x0, c.v0, t, 3);
            ASSERT_FALSE(r.ok()) << c.text;
            const std::string& m = r.message();
            ASSERT_EQ(m.rfind("El movimiento no puede pasar de t = ", 0), 0u) << m;
            ExpectDigitsHold(m.substr(0, m.find(':')), "t = ", c.reach, c.text);
            EXPECT_EQ(m.substr(m.find(':') + 2, std::string("allí ").size() + c.where.size()), "allí " + c.where) << m;
        }
    }
}

// A motion that cannot go on names the instant within 1E-4 whatever instant
// was asked, and what the law does there, alike on both routes: the state
// blows up, the law grows without bound at a place of x or of v, or it
// loses its value there; a graph that runs backwards into the point is told
// to begin after it. An instant just short of a pole is answered.
TEST_F(ValuesAtAnInstant, AMotionThatCannotGoOnNamesWhenAndWhereWhateverInstantWasAsked) {
    const struct {
        std::string text;
        double x0, v0;
        std::vector<double> asked;
        double reach;
        std::string where;
    } cases[] = {
        {"EXP(x)", 0, 0, {3, 5, 100}, M_PI / std::sqrt(2.0), "la posición o la velocidad crecen sin límite."},
        {"EXP(x)", 0, 0.5, {3, 100}, 1.8284850852, "la posición o la velocidad crecen sin límite."},
        {"x^2", 1, 0, {5, 100}, 2.9744774254, "la posición o la velocidad crecen sin límite."},
        {"1/(5-x)^2", 0, 0, {13, 100}, 12.4182353322, "la ley crece sin límite en x = 5."},
        {"-1/x^2", 1, 0, {2, 10}, M_PI / (2 * std::sqrt(2.0)), "la ley crece sin límite en x = 0."},
        {"1/(3-v)^2", 0, 0, {10, 50}, 9, "la ley crece sin límite en v = 3 (x = 6.75)."},
        // Reached at the very instant asked.
        {"-1/(v+2)", 0, 0, {2, 3}, 2, "la ley crece sin límite en v = -2 (x = -1.33333)."},

        {"R(x)", 1, -2, {1, 3}, 0.5622335679, "la ley deja de tener valor en x = 0."},
        {"-x+1/(2-t)", 0, 0, {3, 30}, 2, "la ley crece sin límite."},
        // A law of t alone that outgrows every number before its pole.
        {"EXP(1/(2-t))",
         0,
         0,
         {3, 30},
         2 - 1 / std::log(std::numeric_limits<double>::max()),
         "la ley crece sin límite."},
        // Steps that crawl towards a steep pole look far ahead for it.
        {"1/(2-t)^6", 0, 0, {3, 100}, 2, "la ley crece sin límite."},
    };
    for (const auto& c : cases) {
        for (double t : c.asked) {
            const auto values = CalcKinem1D(kLawA, c.text, 0, c.x0, c.v0, t, 3);
            const auto graph = TabulateLaw1D(kLawA, c.text, 0, c.x0, c.v0, 0, t);
            ASSERT_FALSE(values.ok()) << c.text;
            ASSERT_FALSE(graph.ok()) << c.text;
            const auto instant = [](const std::string& m) { return m.substr(0, m.find(':')); };
            EXPECT_EQ(instant(values.message()), instant(graph.message())) << c.text << " at " << t;
            for (const std::string& m : {values.message(), graph.message()}) {
                ASSERT_EQ(m.rfind("El movimiento no puede pasar de t = ", 0), 0u) << m;
                const std::string named = m.substr(0, m.find(':'));
                ExpectDigitsHold(named, "t = ", c.reach, c.text);
                EXPECT_NEAR(testsupport::Val(named.substr(named.find("t = ") + 4)), c.reach, 1e-4) << m;
                EXPECT_EQ(m.substr(m.find(':') + 2, m.find('\r') - m.find(':') - 2), "allí " + c.where) << m;
            }
        }
    }
    const auto back = TabulateLaw1D(kLawA, "1/(5-x)^2", 0, 0, 0, -15, 0);
    ASSERT_FALSE(back.ok());
    EXPECT_EQ(back.message(),
              "El movimiento no puede pasar de t = -12.41824: allí la ley crece sin límite en x = 5.\r\n"
              "Grafica un intervalo que empiece después de ese instante.");
    const auto shortOf = CalcKinem1D(kLawA, "1/(5-x)^2", 0, 0, 0, 12.417, 6);
    ASSERT_TRUE(shortOf.ok()) << shortOf.message();
    ExpectDigitsHold(Lines(*shortOf)[1], "x = ", 4.9810068822, "just short of the pole");
    ExpectDigitsHold(Lines(*shortOf)[1], "v = ", 10.2421335886, "just short of the pole");
}

// A law whose value the state's rounding cannot move holds every digit of
// its rate however far the motion went: a constant push is answered at any
// instant whose state is a number.
TEST_F(ValuesAtAnInstant, AConstantLawIsAnsweredFarAway) {
    const struct {
        int law;
        std::string text;
        double t;
        std::string state, rate;
    } cases[] = {
        {kLawA, "1", 1e9, "x = 5E+17, v = 1.000E+09", "a = 1"},
        {kLawA, "1", 1e5, "x = 5000000000, v = 100000", "a = 1"},
        {kLawA, "2*t", 1e6, "x = 3.33333333333E+17, v = 1.000000E+12", "a = 2000000"},
        {kLawV, "3", 1e12, "x = 3.00000000000E+12, v = 3", ""},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(c.law, c.text, 0, 0, 0, c.t, 3);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message();
        EXPECT_EQ(Lines(*r)[1], c.state) << c.text;
        EXPECT_EQ(Lines(*r)[2], c.rate) << c.text;
    }
}

// An instant typed near 1E17, where the doubles lie 16 apart, is read as the
// nearest one: the motion runs to it, and x shows only the digits that
// reading holds (x moves by v times how far it lies from the instant typed).
// One typed as a double keeps every digit.
TEST_F(ValuesAtAnInstant, AnInstantTypedBetweenTwoDoublesHoldsOnlyWhatItsReadingDoes) {
    const struct {
        int law;
        std::string text, t0, v0, t;
        double x;
    } cases[] = {
        {kLawA, "IIF(v<1,5,-5)", "1E17", "1", "1.00000000000001E17", 1000},
        {kLawA, "IIF(v<1,5,-5)", "-1E17", "1", "-99999999999999000", 1000},
        {kLawV, "3", "1E17", "", "1.0000000000000005E17", 150},
        {kLawV, "3+0*t", "0", "", "100000000000000020", 3E17 + 60},
        {kLawA, "1", "1E16", "1", "1.00000000000001E16", 5100},
        {kLawV, "3", "1E16", "", "1.0000000000000002E16", 6},
    };
    for (const auto& c : cases) {
        const std::string what = c.text + " from " + c.t0 + " to " + c.t;
        const auto r = CalcKinem1D(c.law, c.text, BoxValue(c.t0), 0, BoxValue(c.v0), BoxValue(c.t), 3);
        ASSERT_TRUE(r.ok()) << what << ": " << r.message();
        ExpectDigitsHold(Lines(*r)[1], "x = ", c.x, what);
    }
    const auto exact = CalcKinem1D(kLawV, "3", 1e16, 0, 0, 1.0000000000000002e16, 3);
    ASSERT_TRUE(exact.ok()) << exact.message();
    EXPECT_EQ(Lines(*exact)[1], "x = 6, v = 3");
    // 1E17 + 20 is read as 1E17 + 16: x = 48 for 60, no digit.
    const auto none = CalcKinem1D(kLawV, "3", 1e17, 0, 0, BoxValue("1.0000000000000002E17"), 3);
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.message().find("dista 4 del pedido"), std::string::npos) << none.message();
}

// A bounded motion near the largest double is followed, on both routes,
// however its slopes weigh in the steps.
TEST_F(ValuesAtAnInstant, ABoundedMotionNearTheLargestNumberIsAnswered) {
    for (double t : {0.01, 3.0}) {
        const auto r = CalcKinem1D(kLawA, "-x", 0, 1e308, 0, t, 3);
        ASSERT_TRUE(r.ok()) << r.message();
        ExpectDigitsHold(Lines(*r)[1], "x = ", 1e308 * std::cos(t), "-x from 1E308");
        ExpectDigitsHold(Lines(*r)[1], "v = ", -1e308 * std::sin(t), "-x from 1E308");
        const auto g = TabulateLaw1D(kLawA, "-x", 0, 1e308, 0, 0, t);
        ASSERT_TRUE(g.ok()) << g.message();
        EXPECT_NEAR(g->X[301] / 1e308, std::cos(t), 1e-6);
    }
}

// A law of motion with no value at the start state is refused on both
// routes, naming that state; a friction written without SGN is told how
// friction is written, at the start or where the body comes to rest.
TEST_F(ValuesAtAnInstant, ALawWithoutValueAtTheStartOrAtRestSaysWhere) {
    const std::string change = "Cambia las condiciones iniciales o la ley.";
    const std::string sgn = "Escribe el rozamiento con SGN(v), que vale 0 con v = 0.";
    const std::string noStart = "La ley no tiene valor al empezar el movimiento, en ";
    const struct {
        int law;
        std::string text;
        double t0, x0, v0;
        std::string message;
    } cases[] = {
        {kLawA, "-9.8/x^2", 0, 0, 0, noStart + "t = 0, x = 0, v = 0.\r\n" + change},
        {kLawA, "100/v", 0, 0, 0, noStart + "t = 0, x = 0, v = 0.\r\n" + change},
        {kLawA, "IIF(v<20,5,100/v)-0.01*v^2", 0, 0, 0, noStart + "t = 0, x = 0, v = 0.\r\n" + change},
        {kLawA, "LN(x)", 0, 0, 0, noStart + "t = 0, x = 0, v = 0.\r\n" + change},
        {kLawA, "1/(1-t)", 1, 0, 0, noStart + "t = 1, x = 0, v = 0.\r\n" + change},
        {kLawV, "1/(1-t)", 1, 2, 0, noStart + "t = 1, x = 2.\r\n" + change},
        {kLawA, "-4*x-2.94*v/ABS(v)", 0, 1, 0, noStart + "t = 0, x = 1, v = 0.\r\n" + sgn},
        {kLawA, "-4*x-2.94*v/ABS(v)", 0, 1, 0.001,
         "El movimiento no puede pasar de t = 1.5709: allí el cuerpo se detiene y la ley no tiene valor con v = "
         "0.\r\n" +
             sgn},
    };
    for (const auto& c : cases) {
        for (double t : {3.0, 10.0}) {
            const auto r = CalcKinem1D(c.law, c.text, c.t0, c.x0, c.v0, t, 3);
            ASSERT_FALSE(r.ok()) << c.text;
            EXPECT_EQ(r.message(), c.message) << c.text << " at " << t;
            const auto g = TabulateLaw1D(c.law, c.text, c.t0, c.x0, c.v0, 0, t);
            ASSERT_FALSE(g.ok()) << c.text;
            EXPECT_EQ(g.message(), c.message) << c.text << " graphed to " << t;
        }
    }
}

// A law x(t) with no value at the instant asked, or inside the interval
// of a graph, says so.
TEST_F(ValuesAtAnInstant, ALawOfPositionWithNoValueSaysWhere) {
    const auto r = CalcKinem1D(kLawX, "1/(t-1)", 0, 0, 0, 1, 3);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), "La ley x(t) no tiene valor en t = 1.\r\nPide los valores en otro instante.");
    const auto g = TabulateLaw1D(kLawX, "1/(t-1)", 0, 0, 0, 0, 3);
    ASSERT_FALSE(g.ok());
    EXPECT_EQ(g.message(),
              "La ley x(t) no tiene valor en t = 1, dentro del intervalo del gráfico.\r\nGrafica un intervalo que "
              "no incluya ese instante.");
}

// The derivatives of a law x(t) against their closed forms, whatever the
// scale on which the law varies: fast oscillations late in time, a logarithm
// near 0, a pole close by. A value whose last digits do not hold is shown to
// those that do (a power of ten past the units).
TEST_F(ValuesAtAnInstant, TheDerivativesOfALawOfPositionHoldEveryDigitShown) {
    struct Case {
        std::string law;
        double t;
        int decimals;
        std::string v, a;
    };
    const Case cases[] = {
        // 4 cos(20 t), -80 sen(20 t)
        {"0.2*SEN(20*t)", 10, 3, "1.949", "69.864"},
        {"0.2*SEN(20*t)", 100, 3, ";-1.47", ";-74.403"},
        {"SEN(100*t)", 10000, 3, "93.675", "3499.935"},
        {"5*SEN(2*t)", 100, 3, "4.872", "17.466"},
        {"LN(t)", 0.01, 3, "100", ";-10000"},
        // -1/(t-1)^2 = -1.0000000000002E+08 and 2/(t-1)^3 = 2.0000000000007E+12
        {"1/(t-1)", 1.0001, 3, ";-100000000", "2.0000000000E+12"},
        {"1/(t-1)", 0.9999, 3, ";-100000000", ";-2.0000000000E+12"},
        // t - 1 = 1.0000889E-12: -9.998222E+23 and 1.999467E+36
        {"1/(t-1)", 1.000000000001, 3, ";-1E+24", "2E+36"},
        {"EXP(t)", 10, 8, "22026.46579481", "22026.4657948"},
        // 100 COS(100) and -10000 SEN(100): the error of a is its
        // estimate with a margin.
        {"SEN(100*t)", 1, 8, "86.23188723", "5063.6564111"},
        // Smooth on a scale far longer than a unit of time.
        {"t^2", 1E10, 3, "20000000000", "2"},
        // At the edge of its domain, from the side where it has values:
        // 2 t + 2.5 t^1.5 and 2 + 3.75 t^0.5.
        {"t^2+t^2*R(t)", 0, 3, "0", "2"},
        // 5.40302305868139E+14 and -8.41470984807896E+14
        {"1E15*SEN(t)", 1, 3, "5.403023058681E+14", ";-8.41470984808E+14"},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem1D(kLawX, c.law, 0, 0, 0, c.t, c.decimals);
        ASSERT_TRUE(r.ok()) << c.law << " " << r.message();
        const auto lines = Lines(*r);
        EXPECT_TRUE(lines[1].ends_with(", v = " + c.v)) << c.law << " at " << c.t << ": " << lines[1];
        EXPECT_EQ(lines[2], "a = " + c.a) << c.law << " at " << c.t;
    }
    // Where no digit holds it is said, not a number shown: nearer the pole,
    // or where the law's values are too large for their changes to show (a
    // 0 whose error passes the units is no answer either).
    const std::pair<std::string, double> noDigit[] = {{"1/(t-1)", 1.00000000000001}, {"3*t+1E20", 2}};
    for (const auto& [law, t] : noDigit) {
        const auto r = CalcKinem1D(kLawX, law, 0, 0, 0, t, 3);
        ASSERT_FALSE(r.ok()) << law;
        EXPECT_EQ(r.message(), "No pude calcular la velocidad ni la aceleración en t = " + rt::NumberText(t) +
                                   " con una sola cifra segura: junto a ese instante la ley x(t) cambia "
                                   "demasiado rápido, o sus valores son tan grandes que el redondeo borra sus "
                                   "cambios.\r\nPide los valores en otro instante.");
    }
}

// The plane laws likewise, components made of several derivatives included.
TEST_F(ValuesAtAnInstant, TheDerivativesOfThePlaneLawsHoldEveryDigitShown) {
    struct Case {
        int kind;
        std::string law1, law2;
        double t;
        std::string velocities, accelerations;
    };
    const Case cases[] = {
        {14, "0.2*SEN(20*t)", "LN(t)", 100, "v!x = ;-1.47, v!y = 0.01", "a!x = ;-74.403, a!y = 0"},
        // r = 1 + 0.2 cos(20 t), theta = 20 t: a!r = r'' - r theta'^2 = -477.950
        {15, "1+0.2*COS(20*t)", "20*t", 10, "v!r = 3.493, v!t = 21.949", "a!r = ;-477.95, a!t = 139.728"},
        // Large radii carry the errors of theta's derivatives: r theta' =
        // -734919098.2017, r theta'' = -37201580176.645 and, with r = 1E8 (1 + t)
        // and theta = ln t, r theta'' + 2 r' theta' = -9.9E+11.
        {15, "1E8", "SEN(20*t)", 100, "v!r = 0, v!t = ;-734919098.2", "a!r = ;-5401060809, a!t = ;-3.720158018E+10"},
        {15, "1E8*(1+t)", "LN(t)", 0.01, "v!r = 100000000, v!t = 10100000000",
         "a!r = ;-1.01000000000E+12, a!t = ;-9.900000000E+11"},
        // r = 1/(t-2) near its pole, theta = sen(2 t): a!r = 1999999982905.25
        {15, "1/(t-2)", "SEN(2*t)", 2.0001, "v!r = ;-100000000, v!t = ;-13069.845",
         "a!r = 1.9999999829E+12, a!t = 261427176.244"},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem2D(c.kind, c.t, c.law1, c.law2, 3);
        ASSERT_TRUE(r.ok()) << c.law1 << ", " << c.law2 << ": " << r.message();
        EXPECT_EQ(Lines(*r)[2], c.velocities) << c.law1 << ", " << c.law2;
        EXPECT_EQ(Lines(*r)[3], c.accelerations) << c.law1 << ", " << c.law2;
    }
    const auto pole = CalcKinem2D(14, 1.00000000000001, "1/(t-1)", "t", 3);
    ASSERT_FALSE(pole.ok());
    EXPECT_TRUE(
        pole.message().starts_with("No pude calcular las velocidades ni las aceleraciones en t = "
                                   "1.00000000000001 con una sola cifra segura"))
        << pole.message();
}

// Where the differences on the two sides of the instant do not agree (a
// corner, a jump), a derivative has no value and each side's is given;
// beside a corner the differences stay on the instant's own side; where no
// step resolves a derivative it is said; a law that is a constant, however
// large, has v = 0 and a = 0. Sides by the closed forms of each piece.
TEST_F(ValuesAtAnInstant, DerivativesOfALawOfPositionWhereTheSidesDisagree) {
    struct Case {
        int kind;  // 11 a law of position, 14 and 15 the plane laws
        std::string law1, law2;
        double t;
        int decimals;
        std::vector<std::string> lines;  // empty: refused, no digit holds
    };
    // Where the velocity jumps, so has the acceleration no value, and the line
    // says why.
    const std::string noV = "La velocidad no tiene valor en t = ", noA = "La aceleración no tiene valor en t = ";
    const Case cases[] = {
        {11,
         "IIF(t<1,t^2,2*t-1)",
         "",
         1,
         3,
         {"En t = 1:", "x = 1, v = 2", noA + "1: vale 2 justo antes y 0 justo después."}},
        {11, "IIF(t<1,t^2,2*t-1)", "", 0.999999, 6, {"En t = 0.999999:", "x = 0.999998, v = 1.999998", "a = 2"}},
        {11, "IIF(t<1,t^2,2*t-1)", "", 1.000001, 6, {"En t = 1.000001:", "x = 1.000002, v = 2", "a = 0"}},
        {11, "STP(2,t,1)", "", 1, 3, {"En t = 1:", "x = 0, v = 0", noA + "1: vale 0 justo antes y 2 justo después."}},
        // A flat join: both sides' velocities are 0, however IIF spells it.
        {11,
         "IIF(t<2,0,1.5*(t-2)^2)",
         "",
         2,
         8,
         {"En t = 2:", "x = 0, v = 0", noA + "2: vale 0 justo antes y 3 justo después."}},
        // Corners spelt with IIF and STP1, as ABS's are answered.
        {11,
         "IIF(t<2,t,2+3*(t-2))",
         "",
         2,
         3,
         {"En t = 2:", "x = 2", noV + "2: vale 1 justo antes y 3 justo después.",
          noA + "2: la velocidad cambia de golpe en ese instante."}},
        {11,
         "t+2*STP1(0,t,2)*(t-2)",
         "",
         2,
         3,
         {"En t = 2:", "x = 2", noV + "2: vale 1 justo antes y 3 justo después.",
          noA + "2: la velocidad cambia de golpe en ese instante."}},
        {11,
         "IIF(t<1,2*t,2-2*(t-1))",
         "",
         1,
         8,
         {"En t = 1:", "x = 2", noV + "1: vale 2 justo antes y ;-2 justo después.",
          noA + "1: la velocidad cambia de golpe en ese instante."}},
        {11,
         "STP(1,t,1)",
         "",
         1,
         3,
         {"En t = 1:", "x = 0", noV + "1: vale 0 justo antes y 1 justo después.",
          noA + "1: la velocidad cambia de golpe en ese instante."}},
        {11,
         "BAR(t,1,2)*(t-1)",
         "",
         1,
         3,
         {"En t = 1:", "x = 0", noV + "1: vale 0 justo antes y 1 justo después.",
          noA + "1: la velocidad cambia de golpe en ese instante."}},
        {11,
         "ABS(t-2)*t",
         "",
         2,
         3,
         {"En t = 2:", "x = 0", noV + "2: vale ;-2 justo antes y 2 justo después.",
          noA + "2: la velocidad cambia de golpe en ese instante (la aceleración vale ;-2 justo antes y 2 justo "
                "después)."}},
        {11,
         "SGN(t-1)",
         "",
         1,
         3,
         {"En t = 1:", "x = 0", noV + "1: a ningún lado de ese instante tiende a un valor.",
          noA + "1: a ningún lado de ese instante tiende a un valor."}},
        // -3E10 sen(5E4) = 2.99952056727E+10: long steps over the
        // oscillation agree with themselves on 10.
        {11, "3*SEN(1E5*t)", "", 0.5, 3, {"En t = 0.5:", "x = ;-3, v = ;-5363.177", "a = 2.99952057E+10"}},
        {11, "3*SEN(t)", "", 1e300, 3, {}},
        {11, "1E16", "", 1, 3, {"En t = 1:", "x = 1E+16, v = 0", "a = 0"}},
        {11, "1E308", "", 1, 3, {"En t = 1:", "x = 1E+308, v = 0", "a = 0"}},
        // r = 2, theta with a corner in its slope: a!t = r theta'' is 4
        // before and 0 after, a!r = -r theta'^2 = -8 on both.
        {15,
         "2",
         "IIF(t<1,t^2,2*t-1)",
         1,
         3,
         {"En t = 1:", "r = 2, ;q = 1", "v!r = 0, v!t = 4", "a!r = ;-8",
          "La aceleración a!t no tiene valor en t = 1: vale 4 justo antes y 0 justo después."}},
        {14,
         "ABS(t-1)",
         "t",
         1,
         3,
         {"En t = 1:", "x = 0, y = 1", "v!y = 1", "a!y = 0",
          "La velocidad v!x no tiene valor en t = 1: vale ;-1 justo antes y 1 justo después.",
          "La aceleración a!x no tiene valor en t = 1: vale 0 justo antes y 0 justo después."}},
    };
    for (const auto& c : cases) {
        const auto r = c.kind == kLawX ? CalcKinem1D(kLawX, c.law1, 0, 0, 0, c.t, c.decimals)
                                       : CalcKinem2D(c.kind, c.t, c.law1, c.law2, c.decimals);
        if (c.lines.empty()) {
            ASSERT_FALSE(r.ok()) << c.law1 << " at " << c.t;
            EXPECT_TRUE(r.message().starts_with("No pude calcular la velocidad ni la aceleración en t = "))
                << r.message();
            continue;
        }
        ASSERT_TRUE(r.ok()) << c.law1 << " at " << c.t << ": " << r.message();
        EXPECT_EQ(Lines(*r), c.lines) << c.law1 << ", " << c.law2 << " at " << c.t;
    }
}

// A graph drawn to pixels needs no rounding analysis at each sample: the
// table of a law of position reads it at a few samples only.
TEST_F(ValuesAtAnInstant, TheGraphOfALawOfPositionRunsNoRoundingAnalysisPerSample) {
    for (const char* law : {"0.2*SEN(20*t)", "IIF(t<1,t^2,2*t-1)", "t-SEN(t)"}) {
        const long long before = num::EvaluationRoundingRuns();
        const auto g = TabulateLaw1D(kLawX, law, 0, 0, 0, 0, 10);
        ASSERT_TRUE(g.ok()) << law;
        EXPECT_LT(num::EvaluationRoundingRuns() - before, kSteps + 1) << law;
    }
}

TEST_F(ValuesAtAnInstant, LawsInThePlane) {
    struct Case {
        int kind;
        std::string law1, law2;
        double t;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {14,
         "3*t",
         "4*t - 4.9*t^2",
         1,
         {"En t = 1:", "x = 3, y = ;-0.9", "v!x = 3, v!y = ;-5.8", "a!x = 0, a!y = ;-9.8"}},
        {15, "2", "t", 1, {"En t = 1:", "r = 2, ;q = 1", "v!r = 0, v!t = 2", "a!r = ;-2, a!t = 0"}},
        {15, "t", "t^2", 1, {"En t = 1:", "r = 1, ;q = 1", "v!r = 1, v!t = 2", "a!r = ;-4, a!t = 6"}},
        // The instant 0 and an empty second law.
        {14, "t^2", "", 0, {"En t = 0:", "x = 0, y = 0", "v!x = 0, v!y = 0", "a!x = 2, a!y = 0"}},
        {14, "cos(t)", "sen(t)", 0, {"En t = 0:", "x = 1, y = 0", "v!x = 0, v!y = 1", "a!x = ;-1, a!y = 0"}},
    };
    for (const auto& c : cases) {
        const auto r = CalcKinem2D(c.kind, c.t, c.law1, c.law2, 3);
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_EQ(Lines(*r), c.lines) << c.law1 << ", " << c.law2;
    }
}

using LineTables = DegreeMode;

TEST_F(LineTables, SamplesOfEachLawOnAClosedForm) {
    // a = -x from (1, 0) over a whole turn.
    auto c = TabulateLaw1D(13, "-x", 0, 1, 0, 0, 2 * M_PI);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->X.size(), 302u);
    EXPECT_EQ(c->X[1], 1);
    EXPECT_EQ(c->V[1], 0);
    EXPECT_NEAR(c->X[301], 1, 1e-6);
    for (int k = 1; k <= 301; ++k) {
        EXPECT_EQ(c->A[k], -c->X[k]);
        EXPECT_NEAR(c->X[k], std::cos(c->T[k]), 1e-6);
    }
    c = TabulateLaw1D(13, "t", 0, 0, 0, 1, 4);
    EXPECT_EQ(c->A[1], 1);
    EXPECT_NEAR(c->A[301], 4, 1e-12);

    // v = t on [0, 3]: the velocity ends at 3 and the differences give 1.
    c = TabulateLaw1D(12, "t", 0, 0, 0, 0, 3);
    EXPECT_NEAR(c->V[301], 3, 1e-12);
    EXPECT_NEAR(c->X[301], 4.5, 1e-9);
    for (int k = 1; k <= 301; ++k) EXPECT_NEAR(c->A[k], 1, 1e-9);

    // x = t^2 on [-1, 1], tabulated by evaluation and derivatives.
    c = TabulateLaw1D(11, "t^2", 0, 0, 0, -1, 1);
    for (int k = 1; k <= 301; ++k) {
        const double t = -1 + (k - 1) * 2.0 / 300;
        EXPECT_NEAR(c->T[k], t, 1e-12);
        EXPECT_NEAR(c->X[k], t * t, 1e-12);
        EXPECT_NEAR(c->V[k], 2 * t, 1e-8);
        EXPECT_NEAR(c->A[k], 2, 1e-5);
    }
}

// The tables of a law x(t) follow its derivatives within a small share of
// their range, however many periods the interval holds or however steep the
// law grows at its end.
TEST_F(LineTables, TheDerivativeTablesOfALawOfPositionFollowTheClosedForms) {
    struct Case {
        std::string law;
        double ti, tf;
        double (*v)(double);
        double (*a)(double);
    };
    const Case cases[] = {
        {"0.2*SEN(20*t)", 0, 100, [](double t) { return 4 * std::cos(20 * t); },
         [](double t) { return -80 * std::sin(20 * t); }},
        {"1/(t-1)", 0, 0.99, [](double t) { return -1 / ((t - 1) * (t - 1)); },
         [](double t) { return 2 / ((t - 1) * (t - 1) * (t - 1)); }},
        {"LN(t)", 0.001, 10, [](double t) { return 1 / t; }, [](double t) { return -1 / (t * t); }},
        // Terms that cancel near 0, rounded far more coarsely than the law.
        {"t-SEN(t)", -2, 2, [](double t) { return 1 - std::cos(t); }, [](double t) { return std::sin(t); }},
    };
    for (const auto& c : cases) {
        const auto g = TabulateLaw1D(kLawX, c.law, 0, 0, 0, c.ti, c.tf);
        ASSERT_TRUE(g.ok()) << c.law;
        double vRange = 0, aRange = 0;
        for (int k = 1; k <= 301; ++k) {
            vRange = std::max(vRange, std::fabs(c.v(g->T[k])));
            aRange = std::max(aRange, std::fabs(c.a(g->T[k])));
        }
        for (int k = 1; k <= 301; ++k) {
            EXPECT_NEAR(g->V[k], c.v(g->T[k]), 1e-9 * vRange) << c.law << " at " << g->T[k];
            EXPECT_NEAR(g->A[k], c.a(g->T[k]), 1e-9 * aRange) << c.law << " at " << g->T[k];
        }
    }
}

TEST_F(LineTables, IntervalsInitialConditionsAndFaults) {
    // The initial conditions at t0 = 0 carried to ti = 1.
    auto c = TabulateLaw1D(12, "x", 0, 1, 0, 1, 2);
    EXPECT_NEAR(c->X[1], std::exp(1.0), 1e-3);
    EXPECT_NEAR(c->X[301], std::exp(2.0), 3e-3);
    c = TabulateLaw1D(13, "0", 0, 1, 2, 3, 4);
    EXPECT_NEAR(c->X[1], 7, 1e-9);
    EXPECT_NEAR(c->V[1], 2, 1e-12);

    // A reversed interval is tabulated in order.
    auto back = TabulateLaw1D(11, "t^3", 0, 0, 0, 2, 0);
    auto fwd = TabulateLaw1D(11, "t^3", 0, 0, 0, 0, 2);
    EXPECT_EQ(back->ti, 0);
    EXPECT_EQ(back->tf, 2);
    EXPECT_EQ(back->X, fwd->X);

    EXPECT_THROW(TabulateLaw1D(11, "t", 0, 0, 0, 1, 1), rt::RuntimeError);
    EXPECT_THROW(TabulateLaw1D(11, "t*(", 0, 0, 0, 0, 1), rt::RuntimeError);
    EXPECT_FALSE(TabulateLaw1D(15, "t", 0, 0, 0, 0, 1).ok());
}

std::vector<double> Samples(double (*f)(double), double ti, double tf) {
    std::vector<double> v(302);
    for (int k = 1; k <= 301; ++k) v[k] = f(ti + (k - 1) * (tf - ti) / 300);
    return v;
}

TEST(CurvePlot, ScalesLinesAndLabels) {
    // A constant curve: labelled with its value, across the middle, with no
    // zero line (0 is no value of the curve).
    auto p = PlanCurve(Samples([](double) { return 5.0; }, 0, 10), 0, 10, 'x');
    for (const auto& pt : p.points) EXPECT_EQ(pt.y, 192);
    EXPECT_EQ(p.maxText, "xmax = 5");
    EXPECT_EQ(p.minText, "xmin = 5");
    EXPECT_EQ(p.tZeroX, 42);
    EXPECT_FALSE(p.zeroY);
    EXPECT_EQ(p.tiText, "0");
    EXPECT_EQ(p.tfText, "10");

    p = PlanCurve(Samples([](double t) { return t; }, -2, 2), -2, 2, 'v');
    EXPECT_EQ(p.tZeroX, 192);
    EXPECT_EQ(p.zeroY, 192);
    EXPECT_EQ(p.points.front().x, 42);
    EXPECT_EQ(p.points.front().y, 42);
    EXPECT_EQ(p.points.back().x, 342);
    EXPECT_EQ(p.points.back().y, 342);
    EXPECT_EQ(p.minText, "vmin = -2");

    p = PlanCurve(Samples([](double t) { return t; }, 0, 4), 0, 4, 'x');
    EXPECT_EQ(p.tZeroX, 42);
    EXPECT_FALSE(p.zeroY);

    // Constant within 1e-5 of 0: the curve lies on its zero line.
    p = PlanCurve(Samples([](double) { return 1e-6; }, 0, 1), 0, 1, 'a');
    EXPECT_EQ(p.minText, "amin = 0");
    EXPECT_EQ(p.maxText, "amax = 0");
    EXPECT_NEAR(p.points[150].y, 192, 1e-9);
    EXPECT_EQ(p.zeroY, 192);

    // A curve that is 0 throughout lies across the middle, on its zero line.
    p = PlanCurve(Samples([](double) { return 0.0; }, 0, 1), 0, 1, 'a');
    for (const auto& pt : p.points) EXPECT_EQ(pt.y, 192);
    EXPECT_EQ(p.zeroY, 192);
    EXPECT_EQ(p.maxText, "amax = 0");

    p = PlanCurve(Samples([](double t) { return t; }, 1.005, 3.14159), 3.14159, 1.005, 'x');
    EXPECT_EQ(p.tiText, "1");  // 1.005 halves to even in binary: 1.00
    EXPECT_EQ(p.tfText, "3.14");
    EXPECT_FALSE(p.tZeroX);
    EXPECT_THROW(PlanCurve(Samples([](double t) { return t; }, 1, 1), 1, 1, 'x'), rt::RuntimeError);
}

// Nearly constant curves and derivative noise: every point stays inside
// the square, and a table within its noise of 0 is the zero curve.
TEST(CurvePlot, NearlyConstantCurvesStayInsideTheSquare) {
    struct Case {
        const char* what;
        double (*f)(double);
        double noise;
        bool zero;
    };
    const Case cases[] = {
        {"noise across 0", [](double t) { return 1e-10 * std::sin(40 * t); }, 0, false},
        {"small negative", [](double t) { return -1e-6 * (1 + t); }, 0, false},
        {"negative constant", [](double) { return -5.0; }, 0, false},
        {"noise within its bound", [](double t) { return 1e-10 * std::sin(40 * t); }, 1e-9, true},
        {"a true value above the bound", [](double) { return 2e-6; }, 1e-9, false},
    };
    for (const auto& c : cases) {
        const CurvePlan p = PlanCurve(Samples(c.f, 0, 4), 0, 4, 'a', c.noise);
        for (const auto& pt : p.points) {
            EXPECT_GE(pt.y, 42) << c.what;
            EXPECT_LE(pt.y, 342) << c.what;
        }
        if (c.zero) {
            for (const auto& pt : p.points) EXPECT_EQ(pt.y, 192) << c.what;
            EXPECT_EQ(p.zeroY, 192) << c.what;
            EXPECT_EQ(p.maxText, "amax = 0");
            EXPECT_EQ(p.minText, "amin = 0");
        }
    }
}

// Uniform motion: the acceleration of x = 3t is 0 within the noise the
// derivatives report, while a small true acceleration stands above it.
TEST_F(LineTables, DerivativeNoiseIsReportedWithTheTables) {
    for (const char* law : {"3*t", "3*t + 1000"}) {
        auto c = TabulateLaw1D(11, law, 0, 0, 0, 0, 4);
        ASSERT_TRUE(c);
        for (int k = 1; k <= 301; ++k) {
            EXPECT_LE(std::fabs(c->A[k]), c->aNoise) << law << " " << k;
            EXPECT_NEAR(c->V[k], 3, c->vNoise + 1e-12) << law << " " << k;
        }
    }
    auto small = TabulateLaw1D(11, "1e-6*t^2", 0, 0, 0, 0, 4);
    EXPECT_LT(small->aNoise, 2e-6 / 100);
    EXPECT_LT(small->vNoise, 1e-8);
    // The differences behind the acceleration of a velocity law.
    auto v = TabulateLaw1D(12, "sen(t)^2 + cos(t)^2", 0, 0, 0, 0, 4);
    for (int k = 1; k <= 301; ++k) EXPECT_LE(std::fabs(v->A[k]), v->aNoise) << k;
    EXPECT_LT(v->aNoise, 1e-9);
}

using PlanePaths = DegreeMode;

TEST_F(PlanePaths, OneScaleForBothAxes) {
    auto p = TabulatePlanePath(true, "cos(t)", "sen(t)", 0, 6.28, 300, 48, 42, 301);
    EXPECT_NEAR(p.xmin, -1, 1e-4);
    EXPECT_NEAR(p.xmax, 1, 1e-4);
    EXPECT_NEAR(p.ymin, -1, 1e-4);
    EXPECT_NEAR(p.ymax, 1, 1e-4);
    EXPECT_NEAR(*p.xZero, 48 + 150.5, 0.1);
    EXPECT_NEAR(*p.yZero, 42 + 150.5, 0.1);
    EXPECT_EQ(p.points.size(), 301u);

    p = TabulatePlanePath(true, "t", "0.5*t", 0, 10, 300, 48, 42, 301);
    EXPECT_NEAR(p.points.back().x, 349, 1e-9);
    EXPECT_NEAR(p.points.back().y, 42 + 150.5, 1e-9);
    EXPECT_EQ(p.yZero, 42);

    p = TabulatePlanePath(false, "1", "t", 0, 3.14, 300, 48, 42, 301);
    EXPECT_EQ(p.ymin, 0);
    EXPECT_EQ(p.xmax, 1);
    EXPECT_NEAR(p.xmin, -1, 1e-5);
    EXPECT_EQ(p.yZero, 42);

    auto reversed = TabulatePlanePath(true, "t", "t^2", 5, 0, 300, 48, 42, 301);
    auto ordered = TabulatePlanePath(true, "t", "t^2", 0, 5, 300, 48, 42, 301);
    EXPECT_EQ(reversed.x, ordered.x);
    EXPECT_EQ(reversed.y, ordered.y);

    p = TabulatePlanePath(true, "0", "tan(t)", 0, 1, 300, 48, 42, 301);
    EXPECT_NEAR(p.ymax, std::tan(1.0), 1e-12);

    EXPECT_EQ(Lines(PlanePathLines(ordered)),
              (std::vector<std::string>{"x!m!í!n = 0", "x!m!á!x = 5", "y!m!í!n = 0", "y!m!á!x = 25"}));
}

TEST_F(PlanePaths, FaultsArePassedOver) {
    // x = 1/(t-1) has no value at t = 1: that sample keeps 0.
    auto p = TabulatePlanePath(true, "1/(t-1)", "t", 0, 2, 2, 48, 42, 301);
    EXPECT_EQ(p.x, (std::vector<double>{0, -1, 0, 1}));
    // r keeps the previous sample's value.
    p = TabulatePlanePath(false, "1/(t-1)", "0", 0, 2, 2, 48, 42, 301);
    EXPECT_EQ(p.x, (std::vector<double>{0, -1, -1, 1}));
    // A law that does not compile counts as 0; a path that is one point
    // stands at the frame's centre.
    p = TabulatePlanePath(true, "3*(", "2", 0, 1, 300, 48, 42, 301);
    EXPECT_EQ(p.xmax, 0);
    EXPECT_EQ(p.ymin, 2);
    EXPECT_EQ(p.points.front().x, 48 + 150.5);
    EXPECT_EQ(p.points.front().y, 42 + 150.5);
    EXPECT_EQ(p.xZero, 48 + 150.5);
    EXPECT_FALSE(p.yZero);
}

}  // namespace
}  // namespace kinem
