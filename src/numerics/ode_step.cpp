// The adaptive driver's step under error control: its length capped by the
// section, the path and the narrow stretches of the law in x, and its error
// estimate, rounding and reach added to the driver's sums.
#include <algorithm>
#include <cmath>
#include <limits>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

namespace {

// The step's error estimate, rounding and reach in the sums of `end`. A
// step accepted beyond its tolerance as a crossing is retaken up to the
// crossing: its estimate is not the motion's.
void Tally(const Work& w, int n, double x1, double x2, const StepState& st, AdaptiveEnd& end) {
    const std::vector<double>& y = st.y;
    end.xLo = std::min(end.xLo, y[1]);
    end.xHi = std::max(end.xHi, y[1]);
    if (n == 2) {
        end.vLo = std::min(end.vLo, y[2]);
        end.vHi = std::max(end.vHi, y[2]);
    }
    double stepError = 0;
    for (int i = 1; i <= n; ++i) {
        if (!w.beyondTolerance) end.errorSum[i] += std::fabs(w.yerr[i]);
        if (st.hdid != 0)
            end.rounding[i] += std::fabs((y[i] - st.y0[i]) / st.hdid) * std::max(std::fabs(st.x0), std::fabs(st.x)) *
                               std::numeric_limits<double>::epsilon();
        end.reach[i] = std::max(end.reach[i], std::fabs(y[i]));
        stepError = std::max(stepError, std::fabs(w.yerr[i]));
    }
    if (!w.beyondTolerance && stepError > end.worstError) {
        end.worstError = stepError;
        end.worstAt = st.x0 + st.hdid / 2;
        end.worstAtEnd = st.x0 == x1 || st.x == x2;
    }
}

}  // namespace

StepState::StepState(const std::vector<double>& ystart, int n, double h1)
    : y(ystart.begin(), ystart.begin() + static_cast<std::ptrdiff_t>(std::max(n, 0)) + 1),
      h(h1),
      wanted(std::fabs(h1)),
      y0(y.size()),
      dydx(y.size()),
      yscal(y.size()),
      size(y.size(), 0.0) {}

Stepper::Stepper(Work& w, int n, const DriveSettings& settings, double pathStep, const NarrowStretches* narrow,
                 const NarrowStretches* narrowV)
    : w_(w),
      n_(n),
      x1_(settings.x1),
      x2_(settings.x2),
      eps_(settings.eps),
      hmin_(settings.hmin),
      sizeShare_(settings.sizeShare),
      crossing_(kCrossingStep * std::fabs(settings.x2 - settings.x1)),
      pathStep_(pathStep),
      narrow_(narrow),
      narrowV_(narrowV) {}

void Stepper::Step(const Section& s, StepState& st, AdaptiveEnd& end) {
    std::vector<double>& y = st.y;
    w_.Derivs(n_, st.x, y.data(), st.dydx.data());
    st.started = true;
    st.narrow = false;
    if (narrow_) CapAtNarrow(st);
    if (narrowV_) CapAtNarrowV(st);
    for (int i = 1; i <= n_; ++i) {
        st.size[i] = std::max(st.size[i], std::fabs(y[i]));
        st.yscal[i] = std::fabs(y[i]) + std::fabs(st.dydx[i] * st.h) + sizeShare_ * st.size[i];
    }
    st.last = (st.x + st.h - s.to) * (st.x + st.h - s.from) > 0.0;
    st.htry = st.last ? s.to - st.x : st.h;
    // A step shorter than half the spacing of the doubles at st.x (near
    // 1E16, where they lie 2 apart) would leave t where it stands: it takes
    // at least the neighbouring double.
    if (st.x + st.htry == st.x) st.htry = std::nextafter(st.x, s.to) - st.x;
    st.x0 = st.x;
    const bool cut = std::fabs(st.htry) < st.wanted;  // shorter than the error control asked
    std::copy(y.begin(), y.end(), st.y0.begin());
    QualityStep(n_, y.data(), st.dydx.data(), st.x, st.htry, eps_, st.yscal.data(), st.hdid, st.hnext, w_, crossing_,
                pathStep_);
    if (!cut || st.hdid != st.htry)
        ++st.chosen;
    else
        end.cutShare = std::max(end.cutShare, w_.errorShare);
    Tally(w_, n_, x1_, x2_, st, end);
}

// No step moves x further into a narrow stretch of the law than half its
// width, nor jumps over one: a stage reads it, and the error control takes
// it from there.
void Stepper::CapAtNarrow(StepState& st) const {
    const double speed = std::fabs(st.dydx[1]), push = n_ == 2 ? std::fabs(st.dydx[2]) : 0.0;
    const double h = std::fabs(st.h), reach = speed * h + push * h * h / 2;
    const double x = st.y[1], ahead = st.dydx[1] * st.h >= 0 ? 1.0 : -1.0;
    for (const auto& [a, b] : *narrow_) {
        // The part of the way to the stretch and into it the step may go.
        const double near = ahead > 0 ? a - x : x - b, far = ahead > 0 ? b - x : x - a;
        if (far < 0 || near > reach) continue;
        const double allowed = std::max(near, 0.0) + (b - a) / 2;
        double cap = h;
        if (speed > 0) cap = std::min(cap, allowed / speed);
        if (push > 0) cap = std::min(cap, std::sqrt(2 * allowed / push));
        st.h = std::copysign(cap, st.h);
        st.narrow = true;
        return;
    }
}

// The same for the narrow stretches of the law in v, which the speed
// crosses at the rate the law gives.
void Stepper::CapAtNarrowV(StepState& st) const {
    const double rate = std::fabs(st.dydx[2]), h = std::fabs(st.h), v = st.y[2];
    const double ahead = st.dydx[2] * st.h >= 0 ? 1.0 : -1.0;
    for (const auto& [a, b] : *narrowV_) {
        const double near = ahead > 0 ? a - v : v - b, far = ahead > 0 ? b - v : v - a;
        if (far < 0 || near > rate * h) continue;
        const double allowed = std::max(near, 0.0) + (b - a) / 2;
        if (rate > 0) st.h = std::copysign(std::min(h, allowed / rate), st.h);
        st.narrow = true;
        return;
    }
}

}  // namespace num::ode_detail
