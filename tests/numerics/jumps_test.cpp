#include "numerics/jumps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace num;

namespace {

const double kEnginePi = 3.14159265358979;  // the engine's PI

double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

TEST(JumpPoints, FoundFromStepsBarsAndComparisonsOfTheVariable) {
    const struct {
        const char* f;
        const char* var;
        double a, b;
        std::vector<double> want;
        bool valueJumps;  // the value differs at each point and just below it
    } cases[] = {
        {"10*BAR(X,7,7.5)", "X", 0, 10, {7, 7.5}, true},
        {"10*bar(x,0.1,0.2)", "X", 10, 0, {0.1, 0.2}, true},
        {"10*STP1(0,X,2*PI)", "x", 0, 10, {2 * kEnginePi}, true},
        {"5*STP(0,X,2)", "X", 0, 10, {2}, true},
        {"X*STP(2,X,3)", "X", 0, 10, {3}, false},
        {"IIF(X<3, 1, X^2)", "X", 0, 10, {3}, true},
        {"IIF(3.5<=X, 1, 0)", "X", 0, 10, {3.5}, true},
        {"(X>=1)+(X=2)+(X<>4)+(X>5)", "X", 0, 10, {1, 2, 4, 5}, true},
        {"BAR(X,1E8,2E8)", "X", 0, 1e9, {1e8, 2e8}, true},
        {"BAR(X,2E-8,3E-8)", "X", 0, 1e-7, {2e-8, 3e-8}, true},
        // Bounds that are formulas of numbers, an affine argument.
        {"BAR(X-3,1,2*1)+STP1(0,2*X,3)", "X", 0, 10, {1.5, 4, 5}, false},
        {"BAR((X+1)/2,1,2)+BAR(-X,-9,-8)+(4-X<0)", "X", 0, 10, {1, 3, 4, 8, 9}, false},
        // Kinks of ABS, SGN, MIN and MAX.
        {"ABS(X-1/3)+SGN(X-2)+MIN(X,4)+MAX(5,X)", "X", 0, 10, {1.0 / 3, 2, 4, 5}, false},
        // Only points inside the interval, each once.
        {"BAR(X,2,4)+BAR(X,2,4)+BAR(X,-1,12)+(X<10)", "X", 0, 10, {2, 4}, true},
        // Along one variable with the others held: they mark nothing.
        {"10*BAR(y,4,5)+0*X+0*Y+0*Z", "Y", 0, 10, {4, 5}, false},
        {"10*BAR(Y,4,5)+(Z<3)+0*X", "X", 0, 10, {}, false},
        {"BAR(X,Y,3)+(X<Y)+STP1(0,X,Y)", "X", 0, 10, {3}, true},
        // Shapes it does not read, and a formula that does not compile.
        {"(X^2<4)+(X*X>2)+ENT(X^2)+(X^2) MOD 3+SQR(X)", "X", 0, 10, {}, false},
        {"2*", "X", 0, 10, {}, false},
        {"BAR(X,1/0,3)", "X", 0, 10, {3}, false},
    };
    for (const auto& c : cases) {
        CExpression e(c.f);
        const std::vector<double> got = JumpPoints(e, c.var, c.a, c.b);
        ASSERT_EQ(got.size(), c.want.size()) << c.f;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.want[i], 1e-12 + 1e-14 * std::fabs(c.want[i])) << c.f << " point " << i;
            if (i > 0) { EXPECT_LT(got[i - 1], got[i]) << c.f; }
            if (c.valueJumps) {
                // The point is where the value changes, not the bound as typed.
                const double at = got[i], below = Below(got[i]);
                EXPECT_NE(e.ValueFast(&at, 1), e.ValueFast(&below, 1)) << c.f << " at " << at;
            }
        }
    }
}

// BAR and STP compare the argument rounded to 12 decimals: the rise of
// BAR(X,7,7.5) comes before 7, and its fall after 7.5.
TEST(JumpPoints, RoundedBoundsGiveWhereTheValueChanges) {
    CExpression e("BAR(X,7,7.5)");
    const std::vector<double> p = JumpPoints(e, "X", 0, 10);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_LT(p[0], 7);
    EXPECT_GT(p[1], 7.5);
    for (double x : {p[0], Below(p[1])}) EXPECT_EQ(e.ValueFast(&x, 1), 1) << x;
    for (double x : {Below(p[0]), p[1]}) EXPECT_EQ(e.ValueFast(&x, 1), 0) << x;

    // Each with the bound it comes from.
    const struct {
        const char* f;
        double bound;
    } bounds[] = {{"BAR(X,7,9)", 7}, {"BAR(X,-1,7)", 7}, {"STP(0,X,7)", 7}, {"X<=7", 7}, {"BAR(X-1,6,9)", 7}};
    for (const auto& c : bounds) {
        const std::vector<Jump> j = Jumps(CExpression(c.f), "X", 0, 8);
        ASSERT_EQ(j.size(), 1u) << c.f;
        EXPECT_EQ(j[0].bound, c.bound) << c.f;
        EXPECT_NE(j[0].at, c.bound) << c.f;
        EXPECT_NEAR(j[0].at, c.bound, 1e-12) << c.f;
    }
}

// Every crossing the scan sees is cut, however many (a square wave over 31
// of its half-periods, a hundred and more), and cuts a few units in the last
// place apart are one: the affine jump of STP1 at 1 and the crossing of X^3
// at the first double beyond 1 make a single cut.
TEST(Cuts, EveryCrossingIsCutAndNearOnesAreOne) {
    AngleUnitScope radians(kRadians);
    const struct {
        const char* f;
        double a, b;
        size_t inside;
    } cases[] = {
        {"SGN(SEN(X))", 0, 100, 31},
        {"SGN(SEN(X))", 0.5, 400, 127},
        {"IIF(SEN(3*X)>0.5,1,0)", 0, 40, 39},
    };
    for (const auto& c : cases) {
        size_t inside = 0;
        for (const Cut& cut : Cuts(CExpression(c.f), "X", c.a, c.b)) inside += cut.at > c.a + 1e-12 && cut.at < c.b;
        EXPECT_EQ(inside, c.inside) << c.f;
    }
    const std::vector<Cut> one = Cuts(CExpression("STP1(0,X,1)+IIF(X^3>1,1,0)"), "X", 0, 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0].at, 1, 1e-15);
    EXPECT_LE(one[0].below, 1);
    EXPECT_GT(one[0].above, 1);
}

// What a point reads of the cuts about it, as a derivative there does: how
// far the nearest one lies on each side, and the one it lies on.
struct CutsRead {
    double left = std::numeric_limits<double>::infinity(), right = std::numeric_limits<double>::infinity();
    double onBelow = 0, onAbove = 0;
    bool operator==(const CutsRead&) const = default;
};
CutsRead ReadAt(const std::vector<Cut>& cuts, double t) {
    CutsRead r;
    for (const Cut& c : cuts) {
        if (c.below < t && t < c.above) {
            r.onBelow = c.below;
            r.onAbove = c.above;
        } else if (c.above <= t) {
            r.left = std::min(r.left, t - c.above);
        } else if (t <= c.below) {
            r.right = std::min(r.right, c.below - t);
        }
    }
    return r;
}

// The cuts about a window are read by each of its points as all the cuts
// of the interval are: windows of a few units of the last place and wider
// ones, along the interval and on each cut and its ends; with switches that
// round their bounds, that turn many times, that lie on an affine jump
// (PI typed beside the kink of ABS(SEN(X)) at pi merges with it), after
// another switch, or beside a step whose rounding reaches far. Far from the
// window, the turns of ABS(SEN(X)) are not all located.
TEST(Cuts, ThoseAboutAWindowReadAsAll) {
    AngleUnitScope radians(kRadians);
    const struct {
        const char* f;
        double a, b;
    } cases[] = {
        {"ABS(SEN(X))", -170, 150},
        {"ABS(SEN(X))+IIF(X<3.14159265358979,0,1)", -20, 30},
        {"SGN(SEN(X))+MAX(0,1-ABS(X-3)/0.1)", -2, 14},
        {"BAR(X^2,36,42.25)+BAR(ABS(X-0.005),0,0.005)", -10, 10},
        {"ENT(X+1E6)+MIN(SEN(5*X),0.5)", 0.5, 10},
        {"ABS(SEN(X))*SGN(COS(X/3))+X", -50, 40},
        {"IIF(SEN(3*X)>0.5,1,0)", 0, 40},
    };
    for (const auto& c : cases) {
        const CExpression e(c.f);
        ASSERT_EQ(e.ErrorCode(), 0) << c.f;
        const std::vector<Cut> all = Cuts(e, "X", c.a, c.b);
        std::vector<double> centres;
        for (int i = 0; i <= 37; ++i) centres.push_back(c.a + (c.b - c.a) * i / 37);
        for (const Cut& cut : all) centres.insert(centres.end(), {cut.at, cut.below, cut.above});
        for (double x : centres)
            for (double half : {11 * std::fabs(Below(x) - x), 0.3}) {
                const double from = x - half, to = x + half;
                const std::vector<Cut> about = CutsAbout(e, "X", c.a, c.b, from, to);
                EXPECT_LE(about.size(), all.size());
                std::vector<double> reads{from, x, to};
                for (const Cut& cut : all)
                    for (double t : {cut.at, cut.below, cut.above, Below(cut.below), Below(cut.above)})
                        if (from <= t && t <= to) reads.push_back(t);
                for (double t : reads)
                    EXPECT_TRUE(ReadAt(about, t) == ReadAt(all, t)) << c.f << " window about " << x << " at " << t;
            }
    }
    const CExpression kinks("ABS(SEN(X))");
    EXPECT_EQ(Cuts(kinks, "X", -170, 150).size(), 102u);
    EXPECT_LE(CutsAbout(kinks, "X", -170, 150, -10, -10).size(), 4u);
}

// A BAR or STP of an argument that is not affine is cut where the argument
// meets the bound as typed, as the affine ones are, and read on each side
// beyond where its rounded comparison changes: the rounding to 12 decimals
// moves the edge of BAR(X^2,0,0.0001) by 2.5E-11, which a load's integral
// must not take. A grid point of the scan may lie in that sliver (0.01 on
// {0, 10}), and a falling argument meets its bounds the other way round.
TEST(Cuts, RoundedSwitchesAreCutAtTheBoundAsTyped) {
    const struct {
        const char* f;
        double a, b;
        std::vector<double> at;
    } cases[] = {
        {"BAR(X^2,0,0.0001)", 0, 10, {0.01}},
        {"BAR(X^2,36,42.25)", 0, 10, {6, 6.5}},
        {"BAR(ABS(X-0.005),0,0.005)", 0, 10, {0.005, 0.01}},
        {"BAR(ABS(X-2E-8),0,2.5E-8)", 0, 1e-7, {2e-8, 4.5e-8}},
        {"STP(0,X^2,4E-6)+2*STP(0,X^2,0.09)", 0, 1, {0.002, 0.3}},
        {"BAR(1/X,0.5,1)", 0.5, 4, {1, 2}},
        {"3E5*BAR(X^2,4,20.25)", 0, 10, {2, 4.5}},
    };
    for (const auto& c : cases) {
        CExpression e(c.f);
        const std::vector<Cut> cuts = Cuts(e, "X", c.a, c.b);
        ASSERT_EQ(cuts.size(), c.at.size()) << c.f;
        for (size_t i = 0; i < cuts.size(); ++i) {
            const Cut& cut = cuts[i];
            EXPECT_NEAR(cut.at, c.at[i], 4e-16 * c.at[i]) << c.f << " cut " << i;
            EXPECT_LE(cut.below, cut.at) << c.f;
            EXPECT_GT(cut.above, cut.at) << c.f;
            // Each side read beyond the sliver takes its own law: the value
            // just past the bound, on the far side of where it changes, and
            // the other value at the near side.
            const double width = 1e-4 * (c.b - c.a);
            const double before = cut.at - width, after = cut.at + width;
            EXPECT_EQ(e.ValueFast(&cut.below, 1), e.ValueFast(&before, 1)) << c.f << " below " << cut.below;
            EXPECT_EQ(e.ValueFast(&cut.above, 1), e.ValueFast(&after, 1)) << c.f << " above " << cut.above;
        }
    }
}

// The functions constant by pieces change value where an affine argument
// crosses an integer (ENT, FIX but at 0) or, for MOD and \, where an
// operand rounds to another integer (its halves, ties to even), and only
// where the value does change; each point is the first double of the new
// value. Mirrored, shifted and scaled arguments alike.
TEST(JumpPoints, StepsOfAffineArguments) {
    const struct {
        const char* f;
        double a, b;
        std::vector<double> want;
    } cases[] = {
        {"ENT(X)", -2.5, 2.5, {-2, -1, 0, 1, 2}},
        {"ENT(-X)", -2.5, 2.5, {-2, -1, 0, 1, 2}},
        {"ENT((X-1)/2)", 0, 6, {1, 3, 5}},
        {"ENT(X*1.091)-ENT(X*1.091-0.003)", 0, 2, {0.003 / 1.091, 1 / 1.091, 1.003 / 1.091, 2 / 1.091, 2.003 / 1.091}},
        {"FIX(2.5*X)", -1, 1, {-0.8, -0.4, 0.4, 0.8}},
        {"X MOD 3", 0, 5, {0.5, 1.5, 2.5, 3.5, 4.5}},
        {"X\\3", 0, 9, {2.5, 5.5, 8.5}},
        {"(-X)\\3", -9, 0, {-8.5, -5.5, -2.5}},
        {"7 MOD (X+1)", 0, 10, {0.5, 2.5, 3.5, 4.5, 5.5, 6.5}},  // 7 MOD 2 = 7 MOD 3, 7 MOD 8 = 7 MOD 9
        {"10*X MOD 0.4", 0, 10, {}},                             // a divisor that rounds to 0: no value, nothing placed
        {"X MOD 1", 0, 10, {}},
    };
    for (const auto& c : cases) {
        CExpression e(c.f);
        ASSERT_EQ(e.ErrorCode(), 0) << c.f;
        const std::vector<double> got = JumpPoints(e, "X", c.a, c.b);
        ASSERT_EQ(got.size(), c.want.size()) << c.f;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i], c.want[i], 1e-14 * std::max(1.0, std::fabs(c.want[i]))) << c.f << " point " << i;
            // The value changes there, to the rounding of the argument, and
            // not a little before nor after.
            const double ulps = 8 * std::fabs(Below(got[i]) - got[i]);
            const double below = got[i] - ulps, above = got[i] + ulps, before = got[i] - 1e-9, after = got[i] + 1e-9;
            EXPECT_EQ(e.ValueFast(&before, 1), e.ValueFast(&below, 1)) << c.f << " at " << got[i];
            EXPECT_EQ(e.ValueFast(&after, 1), e.ValueFast(&above, 1)) << c.f << " at " << got[i];
            EXPECT_NE(e.ValueFast(&above, 1), e.ValueFast(&below, 1)) << c.f << " at " << got[i];
        }
    }
    // Past the most an interval takes, none: the integrators cannot take them
    // stretch by stretch.
    EXPECT_TRUE(JumpPoints(CExpression("ENT(1E5*X)"), "X", 0, 1).empty());
    EXPECT_TRUE(StepsCrowded(CExpression("ENT(1E5*X)"), "X", 0, 1));
    EXPECT_TRUE(StepsCrowded(CExpression("2*(X MOD 3)-ENT(-2E4*X+7)"), "X", -1, 1));
    EXPECT_FALSE(StepsCrowded(CExpression("ENT(1E5*X)"), "X", 0, 0.05));
    EXPECT_FALSE(StepsCrowded(CExpression("ENT(X^2)+SGN(1E9*X)"), "X", 0, 10));
}

// The cuts of a step read each side on its own value beyond the rounding of
// its argument (X+1E6 moves by 1.2E-10 where X moves by far less), and the
// scan cuts where a step of another argument changes value, however many
// times a cell (ENT(X^3) past 20 integers a cell at the end of {0, 6}).
TEST(Cuts, StepsAreCutWhereTheirValueChanges) {
    const struct {
        const char* f;
        double a, b;
        size_t count;
    } cases[] = {
        {"ENT(X+1E6)", 0.5, 10, 10},
        {"ENT(X^2)", 0, 10, 100},
        {"ENT(X^3)", 0, 6, 216},
        {"(X^2) MOD 3", 0, 10, 100},
        {"FIX(X^3/10-20)", 0, 10, 100},
        {"ENT(3*SEN(X))+0*Y", 0.1, 3, 4},  // 3 only where SEN rounds to 1: no cell sees it
    };
    AngleUnitScope radians(kRadians);
    for (const auto& c : cases) {
        CExpression e(c.f);
        ASSERT_EQ(e.ErrorCode(), 0) << c.f;
        const std::vector<Cut> cuts = Cuts(e, "X", c.a, c.b);
        EXPECT_EQ(cuts.size(), c.count) << c.f;
        for (const Cut& cut : cuts) {
            const double width = 1e-7, before = cut.at - width, after = cut.at + width;
            EXPECT_EQ(e.ValueFast(&cut.below, 1), e.ValueFast(&before, 1)) << c.f << " below " << cut.below;
            EXPECT_EQ(e.ValueFast(&cut.above, 1), e.ValueFast(&after, 1)) << c.f << " above " << cut.above;
        }
    }
    // The motion's events take no step of its law.
    EXPECT_TRUE(Switches(CExpression("ENT(X^2)+(X^2) MOD 3"), "X").empty());
}

// A term of an affine argument that gathers about one point gives that
// point and the distance it falls away over; a term that opens upwards,
// reaches 0 (a pole) or reads another variable gives none.
// The switches of formulas asked one after another, each its own: programs
// alike but for a number or a variable's name, and one text asked along
// another variable.
TEST(SwitchesOfFormulas, EachFormulaHasItsOwn) {
    const struct {
        const char* f;
        const char* along;
        size_t count;  // switches Jumps does not place along `along`
        double at;     // the value of the formula's first variable
        int side;      // the first switch's side there
    } cases[] = {
        {"SGN(Y-1)", "X", 1, 1.5, 1},    {"SGN(X-1)", "X", 0, 0, 0},    {"SGN(Y-2)", "X", 1, 1.5, -1},
        {"SGN(Y-1)", "Y", 0, 0, 0},      {"SGN(Y-1)", "X", 1, 0.5, -1}, {"SGN(Y*Y-1)", "Y", 1, 1.5, 1},
        {"SGN(Y*Y-4)", "Y", 1, 1.5, -1},
    };
    for (const auto& c : cases) {
        CExpression e(c.f);
        ASSERT_EQ(e.ErrorCode(), 0) << c.f;
        const std::vector<Switch> sw = Switches(e, c.along);
        ASSERT_EQ(sw.size(), c.count) << c.f << " along " << c.along;
        if (c.count == 0) continue;
        const double vars[1] = {c.at};
        EXPECT_EQ(sw[0].Side(vars), c.side) << c.f << " along " << c.along;
    }
}

// A narrow feature is found however it is spelled, shifted, mirrored or
// scaled, with its centre and its half width at half height (a bell
// EXP(-(u/w)^2) has sqrt(LN(2))*w); nothing where no feature is narrow.
TEST(Peaks, NarrowFeaturesFoundWhateverSpellsThem) {
    const double bell = std::sqrt(std::log(2.0));
    const struct {
        const char* f;
        double a, b;
        std::vector<Peak> want;
    } cases[] = {
        {"1/(1+((X-20)/0.006)^2)", 0, 50, {{20, 0.006}}},
        {"EXP(-((X-20)/0.006)^2)", 0, 50, {{20, 0.006 * bell}}},
        {"166.67*EXP(-((X-20)/0.006)^2)", 0, 50, {{20, 0.006 * bell}}},
        {"1+166.67*EXP(-(X-20)*(X-20)/3.6E-5)", 0, 50, {{20, 0.006 * bell}}},
        {"1+0.006^2/((X-20)^2+0.006^2)", 0, 50, {{20, 0.006}}},
        {"STP1(0,X,19.994)*STP1(0,-X,-20.006)", 0, 50, {{20, 0.006}}},
        {"IIF(ABS(X-20)<0.006,1,0)", 0, 50, {{20, 0.006}}},
        {"1/(1+1E12*(X-3)^2)", 0, 50, {{3, 1e-6}}},
        {"5-3*EXP(-((X-20)/0.006)^2)", 0, 50, {{20, 0.006 * bell}}},
        {"X+100*EXP(-((X-20)/0.006)^2)", 0, 50, {{20, 0.006 * bell}}},
        {"(2+SEN(X))*EXP(-ABS(X-7.3)/0.002)", 0, 50, {{7.3, 0.002 * std::log(2.0)}}},
        {"EXP(-((X-10)/0.001)^2)+1/(1+((X-30)/0.002)^2)", 0, 50, {{10, 0.001 * bell}, {30, 0.002}}},
        {"EXP(-3*(2*X-1)^4)", -50, 50, {{0.5, 0.5 * std::pow(std::log(2.0) / 3, 0.25)}}},
        {"(4+(X-7)^2)^-1.5", -100, 100, {{7, 2 * std::sqrt(std::cbrt(4.0) - 1)}}},
        {"-50/(3-(X+1)^2*(-12))", -50, 50, {{-1, 0.5}}},
        // Numbers folded as the evaluator computes them.
        {"EXP(-((X-IIF(1,2,3))/0.1)^2)", 0, 50, {{2, 0.1 * bell}}},
        // At the middle and at a quarter of the interval, where the search
        // reads it first.
        {"1+166.67*EXP(-((X-25)/0.006)^2)", 0, 50, {{25, 0.006 * bell}}},
        {"IIF(ABS(X-12.5)<0.006,-1,0)", 0, 50, {{12.5, 0.006}}},
        // Mirrored, shifted, scaled.
        {"1/(1+1E12*(-X-3)^2)", -50, 0, {{-3, 1e-6}}},
        {"EXP(-((-X-20)/0.006)^2)", -50, 0, {{-20, 0.006 * bell}}},
        {"EXP(-((X-1020)/0.006)^2)", 1000, 1050, {{1020, 0.006 * bell}}},
        {"EXP(-((X/1000-20)/0.006)^2)", 0, 50000, {{20000, 6 * bell}}},
        {"EXP(-(X+412702.09)^2)", -2.5e6, 1, {{-412702.09, bell}}},
        {"STP1(0,X/1E3,19.994)*STP1(0,-X/1E3,-20.006)", 0, 50000, {{20000, 6}}},
        // Wide features, edges, poles, points where 0 is divided by 0,
        // waves, and bounds that stay wide.
        {"EXP(-((X-20)/5)^2)", 0, 50, {}},
        {"EXP(-((X-20)/0.006)^2)", 30, 50, {}},
        {"STP1(0,X,20)", 0, 50, {}},
        {"1E4*(1000-X)*BAR(X,500,1000)", 0, 1e4, {}},
        {"EXP(-X)", 0, 50, {}},
        {"EXP(-(X-1)^3)", 0, 5, {}},
        {"EXP((X-1)^2)", 0, 2, {}},
        {"EXP(-(X*Z)^2)", -5, 5, {}},
        {"EXP(-((X-LN(-1))/0.1)^2)", 0, 50, {}},
        {"EXP(-((X-MIN(2,LN(-1)))/0.1)^2)", 0, 50, {}},
        {"1/(1-X^2)", -5, 5, {}},
        {"1/(X-3.3)", 0, 50, {}},
        {"1/(X-3.3)^2", 0, 50, {}},
        {"((X+1.2)^3-0.343)/(X+1.2-0.7)", -1.5, 1.5, {}},
        {"(X^2-2.25)/(X-1+2.5)", -1.8, -0.5, {}},
        {"((X+2.85)^2-6.25)/(X+2.85-2.5)", -0.65, 0.65, {}},
        {"SEN(X)", 0, 50, {}},
        {"SEN(1000*X)", 0, 50, {}},
        {"X*SEN(X)", 0, 1e10, {}},
        // Waves whose crests all stand over the line through a cell's ends,
        // each beside the next.
        {"X*SEN(X)", 0, 3162.2776601683795, {}},
        {"X*SEN(X)", 0, 24000, {}},
        {"ABS(SEN(X))", 0.9424777960769379, 19824.392121947672, {}},
        {"1*MAX(SEN(X/10),-SEN(X/10))", 10, 38000, {}},
        {"X-X", 0, 50, {}},
        {"SEN(X)^2+COS(X)^2", 0, 50, {}},
    };
    AngleUnitScope radians(1);
    for (const auto& c : cases) {
        const std::vector<Peak> got = Peaks(CExpression(c.f), "x", c.a, c.b);
        ASSERT_EQ(got.size(), c.want.size()) << c.f;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].at, c.want[i].at, 1e-3 * c.want[i].width) << c.f;
            EXPECT_NEAR(got[i].width, c.want[i].width, 0.05 * c.want[i].width) << c.f;
        }
    }
}

// Narrow features closer than a few widths, a narrow one on a wider one,
// and humps merged with no dip to half their height: each feature is
// found, or one window covers the group (no wider than `widest`), and
// nothing is reported away from them.
TEST(Peaks, NeighbouringFeaturesAllFound) {
    const struct {
        const char* f;
        double a, b;
        std::vector<double> at;
        double widest;
    } cases[] = {
        {"EXP(-((X-5)/0.01)^2)+EXP(-((X-5.04)/0.01)^2)", 0, 10, {5, 5.04}, 0.01},
        {"EXP(-((-X-5)/0.01)^2)+EXP(-((-X-5.04)/0.01)^2)", -10, 0, {-5.04, -5}, 0.01},
        {"EXP(-((X-5.013)/0.01)^2)+EXP(-((X-5.043)/0.01)^2)", 0, 10, {5.013, 5.043}, 0.03},
        {"EXP(-((X/1000-5)/0.01)^2)+EXP(-((X/1000-5.04)/0.01)^2)", 0, 1e4, {5000, 5040}, 10},
        {"EXP(-((X-5)/0.01)^2)+0.5*EXP(-((X-5.06)/0.01)^2)", 0, 10, {5, 5.06}, 0.01},
        {"3-1/(1+((X-20)/0.006)^2)-1/(1+((X-20.03)/0.006)^2)", 0, 50, {20, 20.03}, 0.007},
        {"STP1(0,X,4.99)*STP1(0,-X,-5.01)+STP1(0,X,5.03)*STP1(0,-X,-5.05)", 0, 10, {5, 5.04}, 0.011},
        {"EXP(-((X-5)/0.05)^2)+0.5*EXP(-((X-5.02)/0.002)^2)", 0, 10, {5, 5.02}, 0.05},
        {"EXP(-(X-1)^2)+1/(1+(X-3)^2)", -200, 200, {1, 3}, 2.5},
        // A narrow hump beside a smaller dipole: the dipole's lower lobe is
        // a feature of the other sign.
        {"(X-5)*EXP(-((X-5)/0.01)^2)+EXP(-((X-5.02)/0.01)^2)", 0, 1e4, {4.9929, 5.02}, 0.01},
        {"(-X-5)*EXP(-((-X-5)/0.01)^2)+EXP(-((-X-5.02)/0.01)^2)", -1e4, 0, {-5.02, -4.9929}, 0.01},
        {"(X/1E3-5)*EXP(-((X/1E3-5)/0.01)^2)+EXP(-((X/1E3-5.02)/0.01)^2)", 0, 1e7, {4992.9, 5020}, 10},
        // On an offset: the bound over a cell about both stays wide with
        // the dipole's factor, the narrow dip's height beside it.
        {"3-(X-5)*EXP(-((X-5)/0.01)^2)-EXP(-((X-5.02)/0.01)^2)", 0, 1e4, {5.02}, 0.01},
    };
    AngleUnitScope radians(1);
    for (const auto& c : cases) {
        const std::vector<Peak> got = Peaks(CExpression(c.f), "x", c.a, c.b);
        auto covers = [](const Peak& p, double at) { return std::fabs(p.at - at) <= p.width; };
        std::string shown;
        for (const Peak& p : got) shown += " " + std::to_string(p.at) + "/" + std::to_string(p.width);
        for (const double at : c.at)
            EXPECT_TRUE(std::any_of(got.begin(), got.end(),
                                    [&](const Peak& p) { return covers(p, at) && p.width <= c.widest; }))
                << c.f << " at " << at << ":" << shown;
        for (const Peak& p : got)
            EXPECT_TRUE(std::any_of(c.at.begin(), c.at.end(), [&](double at) { return covers(p, at); }))
                << c.f << " reports " << p.at;
    }
}

// The other variables read as bound or as held: the hump moves with them.
TEST(Peaks, OtherVariablesHeldAtTheirValues) {
    CExpression e("EXP(-((X-Z)/0.006)^2)+0*Y");
    const double at[3] = {0, 0, 20};
    const std::vector<Peak> got = Peaks(e, "x", 0, 50, at);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_NEAR(got[0].at, 20, 1e-9);
    e.Variable("Z")->Value = rt::Variant(35.0);
    const std::vector<Peak> held = Peaks(e, "x", 0, 50);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NEAR(held[0].at, 35, 1e-9);
}

}  // namespace
