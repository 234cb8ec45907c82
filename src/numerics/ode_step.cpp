// The adaptive driver's step under error control: its length capped by the
// narrow stretches of the law in x and in v (the step itself is inline in
// ode_drive.h, in the driver's loop).
#include <algorithm>
#include <cmath>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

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
