// A state the law holds on a switch, moved along while it holds.
#include <algorithm>
#include <cmath>
#include <optional>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

namespace {

// A state the law lets go of leaves the switch towards the side whose pull
// no longer brings it back: it is put the least step off the switch on that
// side, so that the next step starts on the law it moves under (the law
// read on the switch itself, SGN(0), is neither side's), and its stages
// stay on the side it starts on. Where both pulls or neither let go, or the
// law has no value beside the switch, it stays on the switch.
void LeaveSwitch(CExpression& law, int n, const Events& events, double t, double* y) {
    const double at = events.HeldAt(), probe = events.HeldProbe();
    double state[3] = {0, y[1], n == 2 ? y[2] : 0.0};
    state[n] = at + probe;
    const std::optional<double> above = TryLawValue(law, n, t, state);
    state[n] = at - probe;
    const std::optional<double> below = TryLawValue(law, n, t, state);
    if (!above || !below || std::isnan(*above) || std::isnan(*below)) return;
    const bool up = !(*above < 0), down = !(*below > 0);
    if (up == down) return;
    y[n] = std::nextafter(at, up ? kInfinity : -kInfinity);
}

}  // namespace

bool HoldStanding(CExpression& law, int n, Events& events, double t, StepState& st) {
    std::vector<double>& y = st.y;
    const double at = y[static_cast<size_t>(n)];
    // A law whose value on the switch is 0 leaves the state there by itself
    // (a static friction typed for v = 0 decides alone when it lets go).
    const std::optional<double> rate = TryLawValue(law, n, t, y.data());
    if (!rate || !(*rate != 0) || std::isnan(*rate)) return false;
    // Seen as a crossing onto the switch from the neighbouring double on
    // either side: where one is, the law there decides whether it holds.
    for (const double from : {std::nextafter(at, -kInfinity), std::nextafter(at, kInfinity)}) {
        y[static_cast<size_t>(n)] = from;
        std::vector<int> before;
        events.Sides(t, y.data(), before);
        y[static_cast<size_t>(n)] = at;
        if (events.Sticks(before, law, t, y.data(), from, at, st.size[static_cast<size_t>(n)])) return true;
    }
    return false;
}

void MoveHeld(const Section& s, double span, CExpression& law, int n, Events& events, StepState& st) {
    const double chunk = std::min({std::fabs(s.to - st.x), span / kChangingSteps, st.hmax});
    double next = std::fabs(s.to - st.x) <= chunk ? s.to : st.x + std::copysign(chunk, s.to - st.x);
    // A chunk shorter than half the spacing of the doubles at st.x (an
    // interval a few units of t's last place long) would leave it where it
    // stands: the move takes at least the neighbouring double.
    if (next == st.x) next = std::nextafter(st.x, s.to);
    const double to = Release(events, law, n, st.x, next, st.y.data());
    if (to != next || !events.Holds(law, to, st.y.data())) {
        LeaveSwitch(law, n, events, to, st.y.data());
        events.Release();
        events.Sides(to, st.y.data(), st.sides);
    }
    st.x = to;
}

}  // namespace num::ode_detail
