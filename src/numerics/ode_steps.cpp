#include <algorithm>
#include <cmath>

#include "numerics/ode.h"
#include "numerics/ode_steps.h"

namespace num {

namespace ode_detail {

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
        // Retry with a smaller step, at least a tenth of the failed one.
        double htemp = kSafety * h * std::pow(errmax, kShrink);
        h = h >= 0.0 ? std::max(htemp, 0.1 * h) : std::min(htemp, 0.1 * h);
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
