#include <algorithm>
#include <cmath>
#include <initializer_list>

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

void ClassicStep(int n, const double* y, const double* dydx, double x, double h, double* yout, Work& w) {
    double *yt = w.ytemp.data(), *dyt = w.ak2.data(), *dym = w.ak3.data();
    const double hh = h * 0.5, h6 = h / 6.0, xh = x + hh;
    w.strayed = false;
    for (int i = 1; i <= n; ++i) yt[i] = y[i] + hh * dydx[i];
    w.Derivs(n, xh, yt, dyt);
    for (int i = 1; i <= n; ++i) yt[i] = y[i] + hh * dyt[i];
    w.Derivs(n, xh, yt, dym);
    for (int i = 1; i <= n; ++i) {
        yt[i] = y[i] + h * dym[i];
        dym[i] += dyt[i];
    }
    w.Derivs(n, x + h, yt, dyt);
    for (int i = 1; i <= n; ++i) yout[i] = rt::Checked(y[i] + h6 * (dydx[i] + dyt[i] + 2.0 * dym[i]));
}

}  // namespace ode_detail

using namespace ode_detail;

void ODEDerivs(const OdeLaw& law, double t, const std::vector<double>& y, std::vector<double>& dydt) {
    const int n = law.order;
    CheckLaw(law);
    if (n != 1 && n != 2) return;
    CheckSize(y, n);
    CheckSize(dydt, n);
    AngleUnitScope unit(law.angleFactor);
    EvalDerivs(law.expr, n, t, y.data(), dydt.data());
}

void StepRKCK(const OdeLaw& law, const std::vector<double>& y, const std::vector<double>& dydx, double x, double h,
              std::vector<double>& yout, std::vector<double>& yerr) {
    const int n = law.order;
    CheckLaw(law);
    for (const std::vector<double>* v : std::initializer_list<const std::vector<double>*>{&y, &dydx, &yout, &yerr})
        CheckSize(*v, n);
    AngleUnitScope unit(law.angleFactor);
    Work w(law.expr, n);
    CashKarp<0>(n, y.data(), dydx.data(), x, h, yout.data(), yerr.data(), w);
}

void StepRKQS(const OdeLaw& law, std::vector<double>& y, const std::vector<double>& dydx, double& x, double htry,
              double eps, const std::vector<double>& yscal, double& hdid, double& hnext) {
    const int n = law.order;
    CheckLaw(law);
    for (const std::vector<double>* v : std::initializer_list<const std::vector<double>*>{&y, &dydx, &yscal})
        CheckSize(*v, n);
    AngleUnitScope unit(law.angleFactor);
    Work w(law.expr, n);
    QualityStep(n, y.data(), dydx.data(), x, htry, eps, yscal.data(), hdid, hnext, w);
}

void StepRK4(const OdeLaw& law, const std::vector<double>& y, const std::vector<double>& dydx, double x, double h,
             std::vector<double>& yout) {
    const int n = law.order;
    CheckLaw(law);
    CheckSize(y, n);
    CheckSize(dydx, n);
    if (yout.size() < y.size()) yout.resize(y.size());
    AngleUnitScope unit(law.angleFactor);
    Work w(law.expr, n);
    ClassicStep(n, y.data(), dydx.data(), x, h, yout.data(), w);
}

}  // namespace num
