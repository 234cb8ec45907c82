#include "numerics/sensitivity.h"

#include <cmath>
#include <limits>

#include "runtime/errors.h"

namespace num {

namespace {

// Units of the last place by which rounding may move a datum or a value:
// the typed decimal's half unit and a few dozen operations, with a margin.
constexpr double kRoundingMove = 8 * std::numeric_limits<double>::epsilon();

// f at `data`, or nothing when that run refuses or cannot be computed.
std::vector<double> Run(const Computation& f, const std::vector<double>& data) {
    try {
        return f(data);
    } catch (const rt::RuntimeError&) {
        return {};  // a moved datum the computation refuses says nothing of its rounding
    }
}

}  // namespace

std::vector<double> RoundingErrors(const Computation& f, const std::vector<double>& data, std::vector<double>& values) {
    values = f(data);
    std::vector<double> errors(values.size());
    for (size_t k = 0; k < values.size(); ++k) errors[k] = kRoundingMove * std::fabs(values[k]);
    for (size_t i = 0; i < data.size(); ++i) {
        if (data[i] == 0 || !std::isfinite(data[i])) continue;  // a 0 typed is exact
        std::vector<double> largest(values.size());
        for (const double sign : {1.0, -1.0}) {
            std::vector<double> moved = data;
            moved[i] *= 1 + sign * kRoundingMove;
            const std::vector<double> w = Run(f, moved);
            if (w.size() != values.size()) continue;
            for (size_t k = 0; k < values.size(); ++k)
                if (std::isfinite(w[k])) largest[k] = std::max(largest[k], std::fabs(w[k] - values[k]));
        }
        for (size_t k = 0; k < values.size(); ++k) errors[k] += largest[k];
    }
    return errors;
}

}  // namespace num
