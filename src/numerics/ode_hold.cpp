// A state the law holds on a switch, moved along while it holds.
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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
    // The first double on that side that reads the law of the side the
    // probe read: the neighbouring one, unless the switch's argument rounds
    // a few doubles about it to the switch itself (SGN(v/10) about 0).
    y[n] = events.FirstBeyond(t, y, at, up ? at + probe : at - probe);
}

}  // namespace

bool OnOwnValue(const Events& events, int n, double t, const double* y, double reach) {
    double state[3] = {0, y[1], n == 2 ? y[2] : 0.0};
    std::vector<int> below, here, above;
    events.Sides(t, state, here);
    state[n] = y[n] - reach;
    events.Sides(t, state, below);
    state[n] = y[n] + reach;
    events.Sides(t, state, above);
    // Read over all the switches together: the own value of SGN(u) typed
    // with IIF or steps lies between two of them.
    return below != here && above != here && below != above;
}

bool HoldStanding(CExpression& law, int n, Events& events, double t, StepState& st) {
    std::vector<double>& y = st.y;
    const size_t last = static_cast<size_t>(n);
    const double at = y[last];
    // A law whose value on the switch is 0 leaves the state there by itself
    // (a static friction typed for v = 0 decides alone when it lets go).
    const std::optional<double> rate = TryLawValue(law, n, t, y.data());
    if (!rate || !(*rate != 0) || std::isnan(*rate)) return false;
    // Seen as a crossing onto the switch from the neighbouring double on
    // either side: where one is, the law there decides whether it holds.
    // The law is read beside a switch a share of the component's size away
    // (Sticks): where the state stands on a switch's own value, which the
    // doubles about it may share (SGN(v/10) reads SGN(0) for |v| below
    // 3E-323), it is seen from there as well.
    const double size = st.size[last];
    const double reach = kSideProbe * std::max({std::fabs(at), size, 1e-300});
    const double from[] = {std::nextafter(at, -kInfinity), std::nextafter(at, kInfinity), at - reach, at + reach};
    for (int i = 0; i < 4; ++i) {
        if (i == 2 && !OnOwnValue(events, n, t, y.data(), reach)) break;
        y[last] = from[i];
        std::vector<int> before;
        events.Sides(t, y.data(), before);
        y[last] = at;
        if (events.Sticks(before, law, t, y.data(), from[i], at, size)) return true;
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
