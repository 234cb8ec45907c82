#include "numerics/sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "numerics/equations.h"

namespace {

// The roots of a x² + (p - q) x - c, each with 1/x, from d = {a, p, q, c}:
// with p = q they are ±√(c/a), and a move of p or q by its rounding gives the
// middle term either sign, which brings them back in either order.
std::vector<double> SymmetricRoots(const std::vector<double>& d) {
    std::vector<double> v;
    for (const double x : num::QuadraticRealRoots(d[0], d[1] - d[2], -d[3])) v.insert(v.end(), {x, 1 / x});
    return v;
}

// Where the roots swap, the whole root is no error: each moved solution is
// paired with the nearest first one, so the bound stays at the rounding.
TEST(RoundingErrors, RootsThatComeBackInAnotherOrderArePaired) {
    const struct {
        std::vector<double> data;  // a, p, q, c
        double root;
    } cases[] = {
        {{1, 0.5, 0.5, 2}, std::sqrt(2.0)},
        {{4.9, 0.57735026918962584, 0.57735026918962584, 3.7}, std::sqrt(3.7 / 4.9)},
        {{0.5, 30, 30, 8}, 4},
    };
    for (const auto& c : cases) {
        std::vector<double> values;
        const std::vector<double> e = num::RoundingErrors(SymmetricRoots, c.data, values, 2);
        ASSERT_EQ(values.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_LT(e[k], 1e-13 * std::fabs(values[k])) << c.root << " " << k;
    }
}

TEST(RoundingErrors, PairingTakesTheValueThatTellsSolutionsApart) {
    // Solutions (x, y): the first place is equal in both, the second tells
    // them apart.
    EXPECT_EQ(num::PairedSolutions({1, 2, 1, -2}, {1, -2.1, 1, 2.1}, 2), (std::vector<double>{1, 2.1, 1, -2.1}));
    // The root first, a value of rounding noise after it.
    EXPECT_EQ(num::PairedSolutions({2, 1e-17, -2, -1e-17}, {-2.1, 3e-17, 2.1, -3e-17}, 2),
              (std::vector<double>{2.1, -3e-17, -2.1, 3e-17}));
    // A double root the move splits: the nearer of the two.
    EXPECT_EQ(num::PairedSolutions({3}, {2.9, 3.05}, 1), (std::vector<double>{3.05}));
    // Fewer solutions than the first run, or no whole solutions: none.
    EXPECT_TRUE(num::PairedSolutions({1, 2}, {1}, 1).empty());
    EXPECT_TRUE(num::PairedSolutions({1, 2}, {1, 2, 3}, 2).empty());
}

}  // namespace
