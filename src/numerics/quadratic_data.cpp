// The quadratic whose coefficients come from data known to their rounding.
#include <cmath>
#include <limits>
#include <vector>

#include "numerics/equations.h"
#include "runtime/errors.h"

namespace num {

namespace {

// Units of the last place of a coefficient's terms that the rounding of the
// data and of the arithmetic that made it may have moved it.
constexpr double kDataRounding = 4 * std::numeric_limits<double>::epsilon();

}  // namespace

std::vector<double> QuadraticRootsOfData(double a, double b, double c, double sizeA, double sizeB, double sizeC) {
    const double ea = kDataRounding * std::fabs(sizeA), eb = kDataRounding * std::fabs(sizeB),
                 ec = kDataRounding * std::fabs(sizeC);
    if (std::fabs(a) <= ea) {
        if (std::fabs(b) <= eb) return {};
        return {rt::Div(-c, b) + 0.0};
    }
    const double disc = b * b - 4 * a * c;
    const double discError = 2 * std::fabs(b) * eb + 4 * (std::fabs(a) * ec + std::fabs(c) * ea) +
                             kDataRounding * (b * b + 4 * std::fabs(a * c));
    if (std::fabs(disc) <= discError) return {rt::Div(-b, 2 * a) + 0.0};
    return QuadraticRealRoots(a, b, c);
}

}  // namespace num
