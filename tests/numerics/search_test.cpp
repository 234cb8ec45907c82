// The one root finder and the one extremum search of the numerics library.
#include "numerics/search.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

using namespace num::search_detail;

namespace {

const double kNone = std::nan("");

// The first turn of a predicate read at equal samples, not a later one,
// placed to neighbouring doubles, and none where the samples never see it
// turn.
TEST(RootFinder, FindsTheFirstTurnToNeighbouringDoubles) {
    const struct {
        const char* what;
        double a, h;
        std::function<bool(double)> turned;
        double want;  // the first point where it holds; NaN: none seen
    } cases[] = {
        {"a step", 0, 1, [](double t) { return t >= 0.3; }, 0.3},
        {"backwards", 2, -2, [](double t) { return t <= 1.25; }, 1.25},
        {"the first of two windows", 0, 1, [](double t) { return (t >= 0.2 && t < 0.23) || t >= 0.6; }, 0.2},
        {"late in a long way", 1e6, 1, [](double t) { return t >= 1e6 + 0.7; }, 1e6 + 0.7},
        {"near 0", -1, 2, [](double t) { return t > 1e-300; }, std::nextafter(1e-300, 1.0)},
        // Between the last inner sample (31/32) and the end itself.
        {"in the last sample's interval", 0, 1, [](double t) { return t >= 0.99; }, 0.99},
        {"in the last interval, backwards", 1, -1, [](double t) { return t <= 0.01; }, 0.01},
        {"at the end", 0, 1, [](double t) { return t >= 1; }, 1},
        {"at the first sample", 0, 1, [](double t) { return t >= 1.0 / 32; }, 1.0 / 32},
        {"just after the start", 0, 1, [](double t) { return t > 0; }, DBL_TRUE_MIN},
        {"never", 0, 1, [](double t) { return t > 2; }, kNone},
        {"past the end", 0, 1, [](double t) { return t > 1; }, kNone},
        {"narrower than the samples", 0, 1, [](double t) { return t > 0.5 && t < 0.51; }, kNone},
    };
    for (const auto& c : cases) {
        const auto b = FirstTurn(c.a, c.h, 32, c.turned, kToNeighbours);
        if (std::isnan(c.want)) {
            EXPECT_FALSE(b) << c.what;
            continue;
        }
        ASSERT_TRUE(b) << c.what;
        EXPECT_EQ(b->second, c.want) << c.what;
        EXPECT_FALSE(c.turned(b->first)) << c.what;
        EXPECT_EQ(std::nextafter(b->second, b->first), b->first) << c.what;
    }
}

// Counted from an origin, the halving stops as soon as the points it names
// are neighbours (each reading of a crossing retakes a step): a unit split
// to the spacing of the doubles at 1E6, 2^-33. Without one it goes on to
// the doubles of the count, or stops at the halvings it is given.
TEST(RootFinder, HalvesToTheDoublesOfThePointOrToItsCap) {
    const struct {
        const char* what;
        double origin;
        int halvings;
        double turn;    // the predicate holds from origin + turn on
        double width;   // hi - lo wanted
        int mostReads;  // at most this many reads
    } cases[] = {
        {"from an origin", 1e6, 80, 0.7, 0x1p-33, 34},
        {"from 0", 0, kToNeighbours, 0.7, std::nextafter(0.7, 1.0) - 0.7, 60},
        {"capped", 0, 10, 0.3, 1.0 / 1024, 10},
    };
    for (const auto& c : cases) {
        int reads = 0;
        const auto [lo, hi] = Halve(
            0.0, 1.0,
            [&](double d) {
                ++reads;
                return c.origin + d >= c.origin + c.turn;
            },
            c.halvings, c.origin);
        EXPECT_LT(c.origin + lo, c.origin + c.turn) << c.what;
        EXPECT_GE(c.origin + hi, c.origin + c.turn) << c.what;
        EXPECT_EQ(hi - lo, c.width) << c.what;
        EXPECT_LE(reads, c.mostReads) << c.what;
    }
}

// The turn nearest a point on one side, at any distance: the reads double
// their distance to find its scale, never reach the limit, and the halving
// places it; where the predicate holds at none of them, the bracket closes
// on the limit.
TEST(RootFinder, FindsTheNearestTurnOutwards) {
    const struct {
        const char* what;
        double x, first, limit;
        std::function<bool(double)> turned;
        double want;  // the first point where it holds, from x
    } cases[] = {
        {"close by", 1, 1e-9, 2, [](double t) { return t >= 1 + 3e-9; }, 1 + 3e-9},
        {"far out", 0, 1e-12, 1e300, [](double t) { return t >= 5e20; }, 5e20},
        {"down", 1, -1e-6, -5, [](double t) { return t <= 0.25; }, 0.25},
        {"within the first step", 1, 1, 5, [](double t) { return t >= 1.5; }, 1.5},
        {"none before the limit", 1, 1e-3, 1.25, [](double) { return false; }, 1.25},
        {"at the limit", 1, 1e-3, 1.25, [](double t) { return t >= 1.25; }, 1.25},
        {"a doubling onto the limit", 1, 0.25, 2, [](double t) { return t >= 2; }, 2},
        {"x on the limit", 1, 1e-3, 1, [](double) { return true; }, 1},
    };
    for (const auto& c : cases) {
        int beyond = 0;
        const auto [inner, outer] = NearestTurn(
            c.x, c.first, c.limit,
            [&](double t) {
                if (c.first > 0 ? t >= c.limit : t <= c.limit) ++beyond;
                return c.turned(t);
            },
            kToNeighbours);
        EXPECT_EQ(outer, c.want) << c.what;
        EXPECT_EQ(beyond, 0) << c.what << ": the limit or past it read";
        if (c.x != c.want) { EXPECT_EQ(std::nextafter(outer, c.x), inner) << c.what; }
    }
}

// The loop under Halve, for a search whose probes tell more than whether
// the turn is behind them (the instant a motion stops): a probe past the
// turn that met it on its way moves hi there at once, the point the search
// knows is better than the middle is tried next, and a bracket narrow
// enough ends the search.
TEST(RootFinder, NarrowsToWhatEachProbeMet) {
    int read = 0;
    double better = kNone;
    const auto [lo, hi] = Narrow(
        0.0, 1.0,
        [&](double mid) -> std::optional<double> {
            ++read;
            if (mid < 0.3) return std::nullopt;
            better = 0.3 - 1e-9;
            return 0.3;
        },
        [&](double a, double b) {
            const double mid = std::isnan(better) ? Middle(a, b) : better;
            better = kNone;
            return mid;
        },
        [](double a, double b) { return b - a <= 2e-9; }, 60);
    EXPECT_EQ(hi, 0.3);
    EXPECT_EQ(lo, 0.3 - 1e-9);
    EXPECT_EQ(read, 2);

    const auto [a, b] = Narrow(
        0.0, 1.0, [](double mid) { return mid >= 0.3 ? std::optional<double>(mid) : std::nullopt; }, Middle,
        [](double l, double h) { return h - l <= 1e-3; }, 60);
    EXPECT_EQ(b - a, 1.0 / 1024);
    EXPECT_LT(a, 0.3);
    EXPECT_GE(b, 0.3);
}

// The search by the line through the bracket's measures ends on the bracket
// Halve finds wherever the predicate turns once, to neighbouring doubles of
// the points (counted from an origin or not), whatever the measure; a
// smooth measure places the turn in a few reads, and one that does not fit
// the predicate (none, one of the wrong sign, a steep wall) costs no more
// than about three reads a halving.
TEST(RootFinder, NarrowsByTheLineThroughItsMeasures) {
    const struct {
        const char* what;
        double origin, lo, hi;
        double turn;  // the predicate holds from origin + turn on (towards hi)
        std::function<double(double)> measure;
        int mostReads;
    } cases[] = {
        {"a straight measure", 0, 0, 1, 0.3, [](double x) { return 0.3 - x; }, 8},
        {"a curved one", 0, 0, 2, 1.25, [](double x) { return 1.25 * 1.25 - x * x; }, 14},
        {"a steep one", 0, 0, 1, 0.01, [](double x) { return std::exp(-50 * x) - std::exp(-0.5); }, 20},
        {"backwards", 0, 2, 0, 0.75, [](double x) { return x - 0.75; }, 8},
        {"from an origin", 1e3, 0, 0.5, 0.123456789, [](double x) { return 0.123456789 - x; }, 10},
        {"a least gauge of stages", 5, 0, 1e-3, 4e-4,
         [](double x) { return std::min(4e-4 - x, 2 * (4e-4 - x) + 1e-4); }, 14},
        {"none known", 0, 0, 1, 0.3, [](double) { return kNone; }, 60},
        {"the wrong sign", 0, 0, 1, 0.3, [](double x) { return x - 0.3; }, 60},
        {"a wall", 0, 0, 1, 0.3, [](double x) { return x < 0.3 ? 1.0 : -1e300; }, 160},
    };
    for (const auto& c : cases) {
        const auto turned = [&](double x) { return c.hi > c.lo ? c.origin + x >= c.origin + c.turn : x <= c.turn; };
        int reads = 0;
        const auto [lo, hi] = ByLine(
            c.lo, c.hi, c.measure(c.lo), c.measure(c.hi),
            [&](double x) {
                ++reads;
                return Reading{turned(x), c.measure(x)};
            },
            [](double, double) { return false; }, 200, c.origin);
        const auto [hlo, hhi] = Halve(c.lo, c.hi, turned, kToNeighbours, c.origin);
        EXPECT_EQ(c.origin + lo, c.origin + hlo) << c.what;
        EXPECT_EQ(c.origin + hi, c.origin + hhi) << c.what;
        EXPECT_FALSE(turned(lo)) << c.what;
        EXPECT_TRUE(turned(hi)) << c.what;
        EXPECT_LE(reads, c.mostReads) << c.what;
    }
}

// The extremum search from a bracket a <= b <= c whose b is the best point
// known: the least inside, the largest as the least of the negative, one at
// an end of the bracket, a read that ends the search, a flat score, and the
// caps of width and turns. It reads only inside (a, c).
TEST(ExtremumSearch, FindsTheLeastInsideItsBracket) {
    const struct {
        const char* what;
        double a, b, c;
        std::function<std::optional<double>(double)> score;
        int turns;
        double width;
        double want;     // the point found; NaN: where the search ended
        double within;   // how close to it
        double endedAt;  // NaN: not ended by a read
    } cases[] = {
        {"a V", 0, 0.5, 1, [](double x) { return std::fabs(x - 0.3); }, 200, 0, 0.3, 4 * DBL_EPSILON, kNone},
        {"a parabola", -1, 0, 2, [](double x) { return (x - 1.2) * (x - 1.2); }, 200, 0, 1.2, 2e-8, kNone},
        {"the largest", 0, 0.0625, 0.125, [](double x) { return -std::exp(-1e4 * (x - 0.07) * (x - 0.07)); }, 80, 1e-15,
         0.07, 1e-7, kNone},
        {"a pole's largest", 0.875, 0.9375, 1, [](double x) { return -1 / std::fabs(x - 0.95); }, 80, 1e-15, 0.95,
         2e-15, kNone},
        {"at the lower end", 2, 2, 3, [](double x) { return x; }, 200, 0, 2, 8 * DBL_EPSILON, kNone},
        {"at the upper end", 2, 3, 3, [](double x) { return -x; }, 200, 0, 3, 8 * DBL_EPSILON, kNone},
        {"a dip below 0 ends it", 0, 0.5, 1,
         [](double x) {
             const double m = 1e-3 + std::fabs(x - 0.4) - 2e-3;
             return m > 0 ? std::optional<double>(m) : std::nullopt;
         },
         80, 0, kNone, 0, 0.4},
        {"no value ends it", 0, 0.5, 1,
         [](double x) { return x < 0.45 ? std::nullopt : std::optional<double>(std::fabs(x - 0.3)); }, 200, 0, kNone, 0,
         0.5 - kGolden * 0.5},
        {"flat", 0, 0.5, 1, [](double) { return 1.0; }, 200, 0, 0.5, 0, kNone},
        {"flat near 0", -1e-300, 0, 1e-300, [](double) { return 1.0; }, 200, 0, 0, 0, kNone},
        {"to a width", 0, 0.5, 1, [](double x) { return std::fabs(x - 0.3); }, 200, 1e-6, 0.3, 1e-6, kNone},
        {"to a number of turns", 0, 0.5, 1, [](double x) { return std::fabs(x - 0.3); }, 10, 0, 0.3, 0.02, kNone},
    };
    for (const auto& c : cases) {
        const std::optional<double> fb = c.score(c.b);
        ASSERT_TRUE(fb) << c.what;
        int reads = 0, outside = 0;
        const Bracket found = Least(
            {c.a, c.b, c.c, *fb},
            [&](double x) {
                ++reads;
                if (!(x > c.a && x < c.c)) ++outside;
                return c.score(x);
            },
            c.turns, c.width);
        EXPECT_EQ(outside, 0) << c.what;
        EXPECT_LE(reads, c.turns) << c.what;
        if (std::isnan(c.endedAt)) {
            EXPECT_FALSE(found.endedAt) << c.what;
        } else {
            ASSERT_TRUE(found.endedAt) << c.what;
            EXPECT_FALSE(c.score(*found.endedAt)) << c.what;
            EXPECT_NEAR(*found.endedAt, c.endedAt, 1e-3) << c.what;
            continue;
        }
        EXPECT_LE(found.a, found.b) << c.what;
        EXPECT_LE(found.b, found.c) << c.what;
        EXPECT_EQ(found.fb, *c.score(found.b)) << c.what;
        EXPECT_NEAR(found.b, c.want, c.within) << c.what;
        // Ended by the width, not by the doubles.
        if (c.width > 0) {
            EXPECT_LE(found.c - found.a, c.width) << c.what;
            EXPECT_GT(found.c - found.a, c.width / 100) << c.what;
        }
    }
}

}  // namespace
