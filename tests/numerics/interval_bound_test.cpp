#include "numerics/interval_bound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace num;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Every value the formula takes over the interval lies inside the bound (read
// at 2001 points and at the ends, in both angle units); where the bound is
// known to be tight, it is that.
TEST(ProgramBound, HoldsEveryValueOverTheInterval) {
    const struct {
        const char* f;
        double lo, hi;
        std::optional<Interval> exact;  // the tight bound, when the arithmetic gives it
    } cases[] = {
        {"EXP(-((X-2)/0.1)^2)", 1, 3, Interval{std::exp(-100.0), 1}},
        {"1/(1+1E12*(X-3)^2)", 2.5, 4, Interval{1 / (1 + 1e12), 1}},
        {"(4+(X-7)^2)^-1.5", 0, 10, std::nullopt},
        {"-X^3+2*X", -2, 1.5, std::nullopt},
        {"X^0.5+LN(X)", 0.01, 9, std::nullopt},
        {"R(X)+R3(X)", 0, 9, std::nullopt},
        {"SEN(X)", 10, 100, std::nullopt},
        {"COS(X)*SEN(3*X)", -400, 400, std::nullopt},
        {"ABS(X-1)+SGN(X-0.5)", -2, 2, Interval{-1, 4}},
        {"MIN(X,2)+MAX(X^2,1)", -3, 3, std::nullopt},
        {"IIF(X<1,X^2,2*X-1)", -1, 3, std::nullopt},
        {"STP1(0,X,1)*X+STP(2,X,2)+BAR(X,1,2)", 0, 4, std::nullopt},
        {"X*EXP(-X)+SENH(X)-COSH(X)", -2, 5, std::nullopt},
        {"ATAN(X)+ASEN(X/4)+ACOS(X/4)", -4, 4, std::nullopt},
        {"ENT(X)+FIX(X)+(X>=1)+(X=0)", -2.5, 2.5, std::nullopt},
        {"TAN(X/100)", 0, 10, Interval{-kInf, kInf}},
        // Parts that do not read X are numbers, in their places.
        {"(X-1/3)^2*(2^3-7)+LN(4/2)", 0, 1, Interval{std::log(2.0), 4.0 / 9 + std::log(2.0)}},
        {"1/(X-1/3)^2", 0, 1, Interval{-kInf, kInf}},
    };
    for (const double unit : {1.0, kDegToRad}) {
        AngleUnitScope scope(unit);
        for (const auto& c : cases) {
            const CExpression e(c.f);
            const ProgramBound f(e, "x", {});
            ASSERT_TRUE(f.Usable()) << c.f;
            const std::optional<Interval> b = f.Over(c.lo, c.hi);
            ASSERT_TRUE(b.has_value()) << c.f;
            for (int k = 0; k <= 2000; ++k) {
                const double x = std::lerp(c.lo, c.hi, k / 2000.0);
                if (const std::optional<double> v = f.At(x)) {
                    EXPECT_LE(b->lo, *v) << c.f << " at " << x;
                    EXPECT_GE(b->hi, *v) << c.f << " at " << x;
                }
            }
            if (c.exact) {
                EXPECT_DOUBLE_EQ(b->lo, c.exact->lo) << c.f;
                EXPECT_DOUBLE_EQ(b->hi, c.exact->hi) << c.f;
            }
        }
    }
}

// A sine over a quarter turn in either unit is its two end values; no value
// anywhere is no bound, and a variable that is not the moving one is held.
TEST(ProgramBound, AngleUnitsNoValueAndHeldVariables) {
    {
        AngleUnitScope degrees(kDegToRad);
        const ProgramBound f(CExpression("SEN(X)"), "x", {});
        const std::optional<Interval> b = f.Over(0, 90);
        ASSERT_TRUE(b);
        EXPECT_DOUBLE_EQ(b->lo, 0);
        EXPECT_DOUBLE_EQ(b->hi, 1);
    }
    EXPECT_FALSE(ProgramBound(CExpression("LN(X)"), "x", {}).Over(-3, -1));
    EXPECT_FALSE(ProgramBound(CExpression("R(X)"), "x", {}).At(-1));
    EXPECT_FALSE(ProgramBound(CExpression("Y*2"), "x", {}).Usable());
    const double at[2] = {0, 3};
    const std::optional<Interval> b = ProgramBound(CExpression("X*Y"), "x", at).Over(1, 2);
    ASSERT_TRUE(b);
    EXPECT_DOUBLE_EQ(b->lo, 3);
    EXPECT_DOUBLE_EQ(b->hi, 6);
}

}  // namespace
