#pragma once
// The steppers of the drivers, private to the numerics library: the law read
// with the scratch of a driver's call (Work), the Cash-Karp step with its
// error estimate and the step with error control.
#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/ode_events.h"
#include "runtime/errors.h"

namespace num::ode_detail {

// The law and the scratch arrays of the steppers, made once per driver call.
struct Work {
    explicit Work(CExpression& e, int n)
        : law(e),
          ak2(Size(n)),
          ak3(Size(n)),
          ak4(Size(n)),
          ak5(Size(n)),
          ak6(Size(n)),
          ytemp(Size(n)),
          yout(Size(n)),
          yerr(Size(n)) {}
    static size_t Size(int n) { return static_cast<size_t>(std::max(n, 0)) + 1; }
    // The law at t, read inside [tLo, tHi]: the stretch being integrated,
    // whose ends are jumps of the law.
    // While a step is watched, every state its stages read is checked
    // against the sides of the switches it began on: a stage that reads the
    // law beyond a switch makes the step one that crosses it, whichever
    // stage it is (the others may read the law back onto the start's side).
    void Derivs(int n, double t, const double* y, double* dydt) const {
        const double read = std::clamp(t, tLo, tHi);
        lastT = read;
        for (int i = 1; i <= n && i <= 2; ++i) lastY[i] = y[i];
        inLaw = true;
        // In the sliver of a switch's rounding the law is read as typed.
        double typed[3];
        const double* at = y;
        if (watch && watch->InSliver(read, y, typed)) at = typed;
        EvalDerivs(law, n, read, at, dydt);
        if (at != y && n == 2) dydt[1] = y[2];
        inLaw = false;
        goodT = read;
        for (int i = 1; i <= n && i <= 2; ++i) goodY[i] = y[i];
        largestRead = std::max(largestRead, std::fabs(dydt[n]));
        if (watch && !strayed && watch->Beyond(*watchSides, lastT, y)) {
            strayed = true;
            strayLast = y[n];
            strayT = lastT;
            strayRate = dydt[n];
            for (int i = 1; i <= n && i <= 2; ++i) strayY[i] = y[i];
        }
    }
    // Watches the stages from now on against `sides` (null: no watch).
    void Watch(const Events* events, const std::vector<int>* sides) {
        watch = events && !events->Empty() ? events : nullptr;
        watchSides = sides;
        strayed = false;
    }
    CExpression& law;
    double tLo = -kInfinity, tHi = kInfinity;
    mutable double lastT = 0;    // where the law was last read: where a fault arose
    mutable bool inLaw = false;  // whether a fault arose in the law
    const Events* watch = nullptr;
    const std::vector<int>* watchSides = nullptr;
    mutable bool strayed = false;  // a stage read the law beyond a switch
    mutable double strayLast = 0;  // the last component in the first such stage
    // Where that stage read the law, its state and the law's value there:
    // with the start, they place the switch on the step (StrayReach).
    mutable double strayT = 0, strayY[3] = {0, 0, 0}, strayRate = 0;
    // The state where the law was last read (a fault arose there if inLaw),
    // and the last one where it had a value.
    mutable double lastY[3] = {0, 0, 0}, goodT = 0, goodY[3] = {0, 0, 0};
    mutable double largestRead = 0;  // the largest value read since the last step began
    // The last step was accepted beyond its tolerance, as a crossing to place.
    bool beyondTolerance = false;
    // The last step's error estimate over its error scale (the tolerance it
    // met with the most room to spare shows how much tighter a tolerance
    // would take the same step).
    double errorShare = 0;
    std::vector<double> ak2, ak3, ak4, ak5, ak6, ytemp, yout, yerr;
};

// N is the order when known at compile time (1 or 2), 0 for any other n.
// The component loops then have a fixed count and become straight scalar
// code: with a count known only at run time, -O3 turns each of them into a
// 2-wide vector loop behind overlap checks, whose vector loads read the
// slopes just stored one by one by the law's evaluation (a stalled
// store-to-load forwarding per stage), which made the whole step slower
// than the scalar code for the one or two components there are.
template <int N>
void CashKarp(int count, const double* y, const double* dydx, double x, double h, double* yout, double* yerr, Work& w) {
    const int n = N > 0 ? N : count;
    w.strayed = false;
    w.largestRead = std::fabs(dydx[n]);
    // Nodes and weights of the embedded 4(5) pair.
    constexpr double a2 = 0.2, a3 = 0.3, a4 = 0.6, a5 = 1.0, a6 = 0.875;
    constexpr double b21 = 0.2, b31 = 3.0 / 40.0, b32 = 9.0 / 40.0, b41 = 0.3, b42 = -0.9, b43 = 1.2;
    constexpr double b51 = -11.0 / 54.0, b52 = 2.5, b53 = -70.0 / 27.0, b54 = 35.0 / 27.0;
    constexpr double b61 = 1631.0 / 55296.0, b62 = 175.0 / 512.0, b63 = 575.0 / 13824.0, b64 = 44275.0 / 110592.0,
                     b65 = 253.0 / 4096.0;
    constexpr double c1 = 37.0 / 378.0, c3 = 250.0 / 621.0, c4 = 125.0 / 594.0, c6 = 512.0 / 1771.0;
    constexpr double dc1 = c1 - 2825.0 / 27648.0, dc3 = c3 - 18575.0 / 48384.0, dc4 = c4 - 13525.0 / 55296.0,
                     dc5 = -277.0 / 14336.0, dc6 = c6 - 0.25;
    double *ak2 = w.ak2.data(), *ak3 = w.ak3.data(), *ak4 = w.ak4.data(), *ak5 = w.ak5.data(), *ak6 = w.ak6.data(),
           *yt = w.ytemp.data();
    for (int i = 1; i <= n; ++i) yt[i] = y[i] + b21 * h * dydx[i];
    w.Derivs(n, x + a2 * h, yt, ak2);
    // A weighted sum of slopes near the largest double can outgrow every
    // number where the stage's change does not (a = -x from x = 1E308):
    // such a stage scales each term by the step first.
    for (int i = 1; i <= n; ++i) yt[i] = y[i] + h * (b31 * dydx[i] + b32 * ak2[i]);
    w.Derivs(n, x + a3 * h, yt, ak3);
    for (int i = 1; i <= n; ++i) {
        yt[i] = y[i] + h * (b41 * dydx[i] + b42 * ak2[i] + b43 * ak3[i]);
        if (!std::isfinite(yt[i])) yt[i] = y[i] + h * b41 * dydx[i] + h * b42 * ak2[i] + h * b43 * ak3[i];
    }
    w.Derivs(n, x + a4 * h, yt, ak4);
    for (int i = 1; i <= n; ++i) {
        yt[i] = y[i] + h * (b51 * dydx[i] + b52 * ak2[i] + b53 * ak3[i] + b54 * ak4[i]);
        if (!std::isfinite(yt[i]))
            yt[i] = y[i] + h * b51 * dydx[i] + h * b52 * ak2[i] + h * b53 * ak3[i] + h * b54 * ak4[i];
    }
    w.Derivs(n, x + a5 * h, yt, ak5);
    for (int i = 1; i <= n; ++i) {
        yt[i] = y[i] + h * (b61 * dydx[i] + b62 * ak2[i] + b63 * ak3[i] + b64 * ak4[i] + b65 * ak5[i]);
        if (!std::isfinite(yt[i]))
            yt[i] =
                y[i] + h * b61 * dydx[i] + h * b62 * ak2[i] + h * b63 * ak3[i] + h * b64 * ak4[i] + h * b65 * ak5[i];
    }
    w.Derivs(n, x + a6 * h, yt, ak6);
    for (int i = 1; i <= n; ++i) {
        yout[i] = rt::Checked(y[i] + h * (c1 * dydx[i] + c3 * ak3[i] + c4 * ak4[i] + c6 * ak6[i]));
        yerr[i] = rt::Checked(h * (dc1 * dydx[i] + dc3 * ak3[i] + dc4 * ak4[i] + dc5 * ak5[i] + dc6 * ak6[i]));
    }
}

// One accepted step with error control from x, trying htry first. A step
// no longer than `crossing` whose stages read the law beyond a switch is
// accepted as it is, for the caller to locate the crossing in it. A caller
// that cuts every step to hcap is told, for a next step longer than that,
// only that it is longer (as five times this one), not how much.
void QualityStep(int n, double* y, const double* dydx, double& x, double htry, double eps, const double* yscal,
                 double& hdid, double& hnext, Work& w, double crossing = 0, double hcap = kInfinity);

}  // namespace num::ode_detail
