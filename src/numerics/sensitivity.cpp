#include "numerics/sensitivity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "runtime/errors.h"

namespace num {

namespace {

// Units of the last place by which rounding may move a datum or a value:
// the typed decimal's half unit and a few operations, with a margin (eight
// half units: twice that takes a digit from many values whose digits hold,
// half of it shows digits that do not where roots lie close).
constexpr double kRoundingMove = 4 * std::numeric_limits<double>::epsilon();

// f at `data`, or nothing when that run refuses or cannot be computed.
std::vector<double> Run(const Computation& f, const std::vector<double>& data) {
    try {
        return f(data);
    } catch (const rt::RuntimeError&) {
        return {};  // a moved datum the computation refuses says nothing of its rounding
    }
}

}  // namespace

std::vector<double> PairedSolutions(const std::vector<double>& first, const std::vector<double>& moved, size_t per) {
    if (per == 0 || first.size() % per != 0 || moved.size() % per != 0 || moved.size() < first.size()) return {};
    const size_t n = first.size() / per, m = moved.size() / per;
    // The solutions are told apart by the first of their values in which
    // they differ by more than a millionth of its size: the root itself as a
    // rule, but not a value equal in all of them (the speeds of launches at
    // ±θ0 may be).
    size_t place = 0;
    for (size_t j = 0; j < per; ++j) {
        double size = 0, spread = 0;
        for (size_t g = 0; g < n; ++g) {
            size = std::max(size, std::fabs(first[g * per + j]));
            for (size_t h = 0; h < g; ++h)
                spread = std::max(spread, std::fabs(first[g * per + j] - first[h * per + j]));
        }
        if (std::isfinite(spread) && spread > 1e-6 * size) {
            place = j;
            break;
        }
    }
    auto distance = [&](size_t g, size_t h) {
        const double d = std::fabs(moved[h * per + place] - first[g * per + place]);
        return std::isfinite(d) ? d : std::numeric_limits<double>::max();
    };
    std::vector<size_t> pick(n);
    if (m == n && n <= 6) {
        // The same count: the one-to-one pairing nearest in all.
        std::vector<size_t> order(n);
        std::iota(order.begin(), order.end(), size_t{0});
        double best = std::numeric_limits<double>::infinity();
        do {
            double d = 0;
            for (size_t g = 0; g < n; ++g) d += distance(g, order[g]);
            if (d < best) {
                best = d;
                pick = order;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    } else {
        // More solutions (a double root split by the move): the nearest one.
        for (size_t g = 0; g < n; ++g) {
            size_t nearest = 0;
            for (size_t h = 1; h < m; ++h)
                if (distance(g, h) < distance(g, nearest)) nearest = h;
            pick[g] = nearest;
        }
    }
    std::vector<double> paired;
    paired.reserve(first.size());
    for (size_t g = 0; g < n; ++g)
        paired.insert(paired.end(), moved.begin() + static_cast<std::ptrdiff_t>(pick[g] * per),
                      moved.begin() + static_cast<std::ptrdiff_t>((pick[g] + 1) * per));
    return paired;
}

std::vector<double> RoundingErrors(const Computation& f, const std::vector<double>& data, std::vector<double>& values,
                                   size_t perSolution) {
    values = f(data);
    const size_t per = perSolution == 0 ? values.size() : perSolution;
    std::vector<double> errors(values.size());
    for (size_t k = 0; k < values.size(); ++k) errors[k] = kRoundingMove * std::fabs(values[k]);
    if (values.empty()) return errors;
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == 0 || !std::isfinite(data[i])) continue;  // a 0 typed is exact
        std::vector<double> largest(values.size());
        for (const double sign : {1.0, -1.0}) {
            std::vector<double> moved = data;
            moved[i] *= 1 + sign * kRoundingMove;
            const std::vector<double> run = Run(f, moved);
            // One solution is compared only with one solution.
            if (perSolution == 0 && run.size() != values.size()) continue;
            const std::vector<double> w = PairedSolutions(values, run, per);
            if (w.size() != values.size()) continue;
            for (size_t k = 0; k < values.size(); ++k)
                if (std::isfinite(w[k])) largest[k] = std::max(largest[k], std::fabs(w[k] - values[k]));
        }
        for (size_t k = 0; k < values.size(); ++k) errors[k] += largest[k];
    }
    return errors;
}

}  // namespace num
