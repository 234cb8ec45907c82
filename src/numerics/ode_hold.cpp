// A state the law holds on a switch, moved along while it holds.
#include <algorithm>
#include <cmath>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

void MoveHeld(const Section& s, double span, CExpression& law, int n, Events& events, StepState& st) {
    const double chunk = std::min({std::fabs(s.to - st.x), span / kChangingSteps, st.hmax});
    const double next = std::fabs(s.to - st.x) <= chunk ? s.to : st.x + std::copysign(chunk, s.to - st.x);
    const double to = Release(events, law, n, st.x, next, st.y.data());
    if (to != next || !events.Holds(law, to, st.y.data())) {
        events.Release();
        events.Sides(to, st.y.data(), st.sides);
    }
    st.x = to;
}

}  // namespace num::ode_detail
