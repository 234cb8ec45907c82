#include <algorithm>
#include <cmath>

#include "numerics/ode.h"
#include "numerics/ode_steps.h"

namespace num {

namespace ode_detail {

namespace {

// How far along the step from (x, y), with the slopes dydx, a switch of the
// last component that the step's first stray stage crossed lies, where the
// law beyond it drives the component back (a block that friction stops):
// where the start's tangent and the chord to that stage's state meet it,
// the nearer of the two, where they agree to within a factor kStraight (the
// path runs straight enough there to be placed so). 0 where that is not
// known: the switch reads more than that component (a position's, at whose
// edge a throw may turn), the law beyond it drives the component on (a push
// over a band of speeds, whose crossing its own step places), the component
// does not head for it, the path bends, or the start stands on it within a
// few roundings.
double StrayReach(int n, const double* y, const double* dydx, double x, const Work& w) {
    if (!w.watch || n > 2) return 0;
    const Events::Gauge g = w.watch->GaugeOf(*w.watchSides, x, y, w.strayT, w.strayY, n);
    if (!g.Known()) return 0;
    const double near = g.Of(y), far = g.Of(w.strayY), closing = g.way * dydx[n];
    constexpr double kRoundings = 8, kStraight = 2;
    if (!(near > kRoundings * Ulp(y[n])) || !(far <= 0) || !(closing > 0) || !(g.way * w.strayRate < 0)) return 0;
    const double tangent = near / closing, chord = std::fabs(w.strayT - x) * (near / (near - far));
    if (!(tangent <= kStraight * chord && chord <= kStraight * tangent)) return 0;
    return std::min(tangent, chord);
}

}  // namespace

void QualityStep(int n, double* y, const double* dydx, double& x, double htry, double eps, const double* yscal,
                 double& hdid, double& hnext, Work& w, double crossing, double hcap) {
    double* yout = w.yout.data();
    double* yerr = w.yerr.data();
    double h = htry, errmax;
    w.beyondTolerance = false;
    for (;;) {
        if (n == 1)
            CashKarp<1>(n, y, dydx, x, h, yout, yerr, w);
        else if (n == 2)
            CashKarp<2>(n, y, dydx, x, h, yout, yerr, w);
        else
            CashKarp<0>(n, y, dydx, x, h, yout, yerr, w);
        errmax = 0.0;
        for (int i = 1; i <= n; ++i)
            if (yerr[i] != 0.0) errmax = std::max(errmax, std::fabs(yerr[i]) / yscal[i]);
        errmax = rt::Div(std::min(errmax, kHugeError), eps);
        if (errmax <= 1.0) break;
        // A step this short whose stages read the law beyond a switch is
        // the driver's to place at the crossing: shorter ones would only
        // stop short of it.
        if (w.strayed && std::fabs(h) <= crossing) {
            w.beyondTolerance = true;
            break;
        }
        // Retry with a smaller step, at least a tenth of the failed one
        // (which an error beyond kTenth times the allowance takes at once:
        // its power would fall below that share by far more than a rounding).
        constexpr double kTenth = 6562;  // just past (kSafety / 0.1)^4
        double htemp = 0.1 * h;
        if (errmax < kTenth) {
            htemp = kSafety * h * std::pow(errmax, kShrink);
            htemp = h >= 0.0 ? std::max(htemp, 0.1 * h) : std::min(htemp, 0.1 * h);
        }
        // A step whose stages strayed beyond a switch measured the law's jump
        // there, not its own error: where the path runs straight to it, the
        // step is retried short of where it meets it, so that the steps
        // reach the switch in a few, each ending just before it, and none
        // shorter than a crossing is placed from.
        if (w.strayed) {
            const double reach = kSafety * std::min(StrayReach(n, y, dydx, x, w), std::fabs(h));
            if (reach > 0) htemp = std::copysign(std::max(reach, std::min(crossing, std::fabs(h))), h);
        }
        h = htemp;
    }
    w.errorShare = errmax * eps;
    // The proposal kSafety h errmax^kGrow passes hcap where errmax is below
    // (kSafety |h| / hcap)^5.
    const double r = kSafety * std::fabs(h) / hcap;
    hnext = errmax > kErrCon && !(errmax < r * r * r * r * r) ? kSafety * h * std::pow(errmax, kGrow) : 5.0 * h;
    hdid = h;
    x += h;
    for (int i = 1; i <= n; ++i) y[i] = yout[i];
}

}  // namespace ode_detail

}  // namespace num
