// The five-point second derivative of a formula at one step, which the
// second-derivative procedure shows beside the derivative that holds,
// keeping to f's domain.
#include "numerics/calculus.h"

#include <cmath>
#include <optional>

#include "numerics/calculus_internal.h"
#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "runtime/errors.h"

namespace num {

namespace {

using calculus_detail::ValueAt;

// How often a step that leaves f's domain is halved before the difference
// turns one-sided.
constexpr int kHalvings = 30;

// A usable step for differences of f at x from h: the first of h, h/2,
// h/4, ... at which f is defined on both sides (side 0), or else the
// largest at which it is defined on one side (side +1 or -1; f(x) itself
// must then be defined). A law defined at x so keeps its derivative there,
// near the edge of its domain too. When f is defined on neither side the
// evaluation's own fault is raised.
struct Step {
    double h;
    int side;
};
Step UsableStep(CExpression& e, double x, double h) {
    std::optional<Step> oneSided;
    double hh = h;
    for (int k = 0; k <= kHalvings; ++k, hh /= 2) {
        const bool right = TryValue(e, x + hh).has_value(), left = TryValue(e, x - hh).has_value();
        if (right && left) return {hh, 0};
        if (!oneSided && (right || left)) oneSided = Step{hh, right ? 1 : -1};
    }
    ValueAt(e, x);  // a point outside the domain is the caller's fault
    if (oneSided) return *oneSided;
    ValueAt(e, x + h);
    ValueAt(e, x - h);
    rt::Raise(rt::ErrorCode::InvalidCall);
}

}  // namespace

double SecondDeriv5Pt(CExpression& expr, double h, double x) {
    expr.ThrowIfError();
    auto fivePoint = [&](double s) {
        const double num = 16 * ValueAt(expr, x + s) - ValueAt(expr, x + 2 * s) - 30 * ValueAt(expr, x) +
                           16 * ValueAt(expr, x - s) - ValueAt(expr, x - 2 * s);
        return rt::Div(rt::Checked(num), rt::Checked(12 * s * s));
    };
    if (TryValue(expr, x + 2 * h) && TryValue(expr, x - 2 * h)) return fivePoint(h);
    // The outer points leave the domain: a smaller step, whose points keep
    // to a quarter of the way to the domain's edge so that the formula still
    // sees a smooth function, or a one-sided formula (second order too) on
    // the side where the law is defined.
    const Step s = UsableStep(expr, x, 8 * h);
    if (s.side == 0) return fivePoint(s.h / 8);
    const double d = s.side * s.h / 3;
    const double num =
        2 * ValueAt(expr, x) - 5 * ValueAt(expr, x + d) + 4 * ValueAt(expr, x + 2 * d) - ValueAt(expr, x + 3 * d);
    return rt::Div(rt::Checked(num), rt::Checked(d * d));
}

}  // namespace num
