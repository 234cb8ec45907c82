// Where a motion's integration stops short of its end: its steps ran out, or
// the law has no value at a state the steps reached.
#include <cmath>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

void StepsRanOutAt(double t, const std::vector<double>& y, int n, int steps, MotionStop& stop) {
    stop.kind = MotionStop::kStepsRanOut;
    stop.steps = steps;
    stop.t = t;
    stop.x = y[1];
    stop.v = n == 2 ? y[2] : 0.0;
}

void LocateFault(const rt::RuntimeError& e, const Work& w, CExpression& law, int n, double within, bool readsState,
                 MotionStop& stop) {
    stop.kind = MotionStop::kUnbounded;
    stop.overflow = e.code() == rt::ErrorCode::Overflow;
    stop.t = w.lastT;
    stop.within = within;
    stop.x = w.lastY[1];
    stop.v = n == 2 ? w.lastY[2] : 0.0;
    stop.readsState = readsState;
    if (stop.overflow) return;
    double state[3] = {0, 0, 0};
    auto at = [&](double u) {
        for (int i = 1; i <= n; ++i) state[i] = w.goodY[i] + u * (w.lastY[i] - w.goodY[i]);
        return w.goodT + u * (w.lastT - w.goodT);
    };
    // A point where the law has no value bounds where the motion stops: the
    // first such share of the way.
    auto noValue = [&](double u) { return !TryLawValue(law, n, at(u), state).has_value(); };
    stop.t = at(Halve(0.0, 1.0, noValue).second);
    stop.x = state[1];
    stop.v = n == 2 ? state[2] : 0.0;
}

}  // namespace num::ode_detail
