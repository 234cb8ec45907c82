/*
 * Checks the degree-based trigonometry, angle helpers and small numeric helpers by calling each
 * one directly on fixed inputs. Results are compared exactly where the last bits are pinned,
 * within a tolerance elsewhere, and inputs outside a function's domain must raise
 * rt::RuntimeError.
 */
#include <gtest/gtest.h>

#include <vector>

#include "numerics/mathutil.h"
#include "runtime/errors.h"

using namespace num;

TEST(DegreeTrig, InverseFunctionsAtTheirEdges) {
    // Exact equality pins a result that is not quite 90, so any change in how radians become
    // degrees shows here.
    EXPECT_EQ(ArcSinDeg(1), 90.00000000000033);
    EXPECT_EQ(ArcSinDeg(-1), -90.00000000000033);
    EXPECT_NEAR(ArcSinDeg(0.5), 30, 1e-12);
    EXPECT_EQ(ArcCosDeg(1), 0);
    EXPECT_EQ(ArcCosDeg(-1), 180);
    EXPECT_NEAR(ArcCosDeg(0), 90, 1e-12);
    EXPECT_NEAR(ArcCosDeg(0.5), 60, 1e-12);
    // Arguments a hair outside [-1, 1] are refused, not clamped to the edge.
    EXPECT_THROW(ArcSinDeg(1.0000001), rt::RuntimeError);
    EXPECT_THROW(ArcCosDeg(-1.0000001), rt::RuntimeError);
    EXPECT_NEAR(SinDeg(30), 0.5, 1e-14);
    EXPECT_NEAR(CosDeg(60), 0.5, 1e-14);
    EXPECT_NEAR(TanDeg(45), 1, 1e-14);
    EXPECT_NEAR(ArcTanDeg(1), 45, 1e-12);
    EXPECT_EQ(Hypot(3, 4), 5);
    EXPECT_NEAR(Sinh(1), 1.1752011936438014, 1e-14);
    EXPECT_NEAR(Cosh(1), 1.5430806348152437, 1e-14);
    // cosh(1000) is beyond the largest double, and that overflow must surface as an error.
    EXPECT_THROW(Cosh(1000), rt::RuntimeError);
}

TEST(DegreeTrig, VectorAngle) {
    struct {
        double x, y, want;
    } cases[] = {
        {0, 5, 90},   {0, -5, -90},   {-5, 0, 180}, {0, 0, 0},  {1e-7, 1e-7, 90},
        {5, 1e-7, 0}, {-1, -1, -135}, {-1, 1, 135}, {1, 1, 45}, {1e-7, -1e-9, -90},
    };
    // (1e-7, 1e-7) must give 90, not 45, and (5, 1e-7) must give 0, so tiny components are not
    // handed straight to an arctangent.
    for (auto c : cases) EXPECT_NEAR(VectorAngleDeg(c.x, c.y), c.want, 1e-12) << c.x << "," << c.y;
}

TEST(DegreeTrig, NormAngle) {
    struct {
        double in, want;
    } cases[] = {
        {-180, 180}, {180, 180}, {540, 180}, {-540, -180}, {541, 0}, {-200, 160}, {270, -90}, {-541, 0},
    };
    for (auto c : cases) EXPECT_EQ(NormAngle(c.in), c.want) << c.in;
}

TEST(SmallHelpers, IsNearIsInclusive) {
    EXPECT_TRUE(IsNear(1, 2, 1));
    EXPECT_FALSE(IsNear(1, 2, 0.5));
}

// Data typed alike that a product left a unit apart are one value; a
// difference of typed data is kept.
TEST(SmallHelpers, ADifferenceWithinTheRoundingOfItsTermsHasVanished) {
    // Near 1e20 one unit in the last place is 16384, so that gap is rounding and gives 0; 0.3 and
    // 0.300000000000001 differ by many units and keep their difference.
    const struct {
        double a, b, difference;
    } cases[] = {
        {0.3, 3 * 0.1, 0},       {3 * 0.1, 0.3, 0},
        {1e20, 1e20 + 16384, 0}, {0.3, 0.300000000000001, 0.3 - 0.300000000000001},
        {2, 1.5, 0.5},           {0, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(num::Difference(c.a, c.b), c.difference) << c.a << " - " << c.b;
}

TEST(SmallHelpers, IsNumberIsStrict) {
    // Spaces pass only with one at each end, a lone sign or dot fails while a sign before a dot
    // passes, and the exponent needs an upper-case E with digits after it.
    for (const char* s : {"12", "-12", "+.5", "5.", "1.5E3", " 2E-4 ", "-.", "+."})
        EXPECT_TRUE(IsNumber(s)) << "'" << s << "'";
    for (const char* s : {"", "-", ".", "1,5", "1e5", "1.2.3", "5-", " 12", "+-1", "12 ", "1E", "E5"})
        EXPECT_FALSE(IsNumber(s)) << "'" << s << "'";
    EXPECT_TRUE(IsNumber(rt::Variant(2.5)));
    EXPECT_TRUE(IsNumber(rt::Variant(1e-20)));  // written "1E-20"
}

TEST(SmallHelpers, LargestOfDoubles) {
    std::vector<double> one{4.5};
    EXPECT_EQ(MaxOfDoubles(one), 4.5);
    std::vector<double> many{1, 9, 3};
    EXPECT_EQ(MaxOfDoubles(many), 9);
    // An empty span has no largest value and is refused.
    EXPECT_THROW(MaxOfDoubles(std::span<const double>{}), rt::RuntimeError);
}
