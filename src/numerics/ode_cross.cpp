// The crossings of the switches of the state: a step that crosses one is
// placed at the crossing, on its own interpolant or by halving, and where
// the law there drives the state back onto the switch the state is held.
#include <algorithm>
#include <cmath>
#include <optional>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

namespace {

// A step that crosses a switch is taken up to the last point before the
// crossing, and the crossing sought again with steps this many times
// shorter, until a step no longer than kCrossingStep of the interval
// passes it.
constexpr double kApproach = 0.01;
// The share of a component's size the state moves on the far side of a
// switch for its crossing to count (OdeRun::crossings).
constexpr double kCrossingMove = 1e-3;

}  // namespace

Crossings::Crossings(Work& w, Events& events, CExpression& law, int n, double eps, double span, const StepState& st)
    : w_(w),
      events_(events),
      law_(law),
      n_(n),
      eps_(eps),
      span_(span),
      // A crossing counts once the state has moved a share of its size on
      // the far side, so that a graze (a path that touches a switch, in and
      // out by roundings) counts as none.
      steadySides_(st.sides),
      size_(st.y.size()) {}

// A law with no switch and no corner never needs the scratch: it is made
// the first time a crossing is sought or counted.
void Crossings::MakeScratch() {
    if (!ylo_.empty()) return;
    for (std::vector<double>* v : {&yCross_, &ylo_, &yhi_, &slope_, &scratch_}) v->resize(size_);
}

// Whether the step of length hh whose stages are in the work arrays ends or
// reads the law beyond a switch: its fifth stage reads it at the end, its
// sixth (left in ytemp) at seven eighths of the step.
bool Crossings::Beyond(const StepState& st, double hh, const double* out) const {
    return w_.strayed || events_.Beyond(st.sides, st.x0 + hh, out);
}

// The step of length hh from the step's start, into out; whether it ends or
// reads the law beyond a switch.
bool Crossings::Take(const StepState& st, double hh, double* out) {
    if (n_ == 1)
        CashKarp<1>(n_, st.y0.data(), st.dydx.data(), st.x0, hh, out, scratch_.data(), w_);
    else
        CashKarp<2>(n_, st.y0.data(), st.dydx.data(), st.x0, hh, out, scratch_.data(), w_);
    return Beyond(st, hh, out);
}

// A step whose state crosses a switch ends where its own interpolant (a
// cubic through its ends and slopes) first lies beyond it, without halving
// the step again, and the next step starts there on the far side. The law
// there decides whether the state is held on the switch.
bool Crossings::LocateOnStep(StepState& st, bool grazing, bool clean) {
    std::vector<double>& y = st.y;
    const double tEnd = std::clamp(st.x, w_.tLo, w_.tHi);
    const std::optional<double> rate = TryLawValue(law_, n_, tEnd, y.data());
    if (!rate || !std::isfinite(*rate)) return false;
    if (n_ == 2) slope_[1] = y[2];
    slope_[static_cast<size_t>(n_)] = *rate;
    double at = st.x;
    turn_ = std::nan("");
    if (!CrossingOnStep(events_, st.sides, n_, st.x0, st.hdid, st.y0.data(), st.dydx.data(), y.data(), slope_.data(),
                        at, yhi_.data(), grazing ? &turn_ : nullptr))
        return false;
    // The step restarts from the located instant, taken again up to it, so
    // that the state there keeps the step's own accuracy. Where that state
    // is not yet beyond the switch, a short step carries it across; where
    // that fails, the step is placed by halving.
    const size_t lastC = static_cast<size_t>(n_);
    const bool reads = Take(st, at - st.x0, ylo_.data());
    // A stage that read the law beyond the switch (the one at the end, whose
    // state runs ahead of the end's) spoils the step taken again by about
    // the step squared times the law's jump, which moves a graze shallower
    // than that far into the switch; and a step that starts just before the
    // switch has no interpolant good enough to check it by. A graze, or a
    // crossing so met (`clean`), is taken again to an instant before the
    // crossing that reads no law beyond it, backing off by doubling shares
    // of the step (to its start at most), and carried across from there.
    clean = clean || grazing;
    // A step that passed a window of the law narrower than itself (a 6 cm
    // band in x) ends on other sides than the state just beyond its first
    // crossing: the stages of the step taken again read the law of the
    // crossing's far side there, not the one its interpolant was made
    // beyond, and the error that leaves is the same at every tolerance
    // whose steps start the crossing alike (3E-6 deep in the window at 1E-4
    // and at 1E-6). It is met as a graze is.
    if (!clean && reads) {
        events_.Sides(at, yhi_.data(), beyondSides_);
        events_.Sides(st.x, y.data(), endSides_);
        clean = beyondSides_ != endSides_;
    }
    if (events_.Beyond(st.sides, at, ylo_.data()) && !(clean && w_.strayed)) {
        // Stages that read the law beyond the switch spoil the step taken
        // again; then it and the interpolant disagree beyond the step's
        // tolerance.
        for (int i = 1; i <= n_; ++i)
            if (!(std::fabs(ylo_[i] - yhi_[i]) <= eps_ * st.yscal[i])) return false;
    } else {
        double before = at, d = 4 * (std::nextafter(std::fabs(at), kInfinity) - std::fabs(at));
        for (bool read = reads; clean && read; d *= 2) {
            if (d >= std::fabs(at - st.x0)) {
                before = st.x0;
                std::copy(st.y0.begin(), st.y0.end(), ylo_.begin());
                w_.strayed = false;
                break;
            }
            before = at - std::copysign(d, st.hdid);
            read = Take(st, before - st.x0, ylo_.data());
        }
        if (!TakeOnBeyond(st, before, grazing && std::isfinite(turn_) ? turn_ : st.x)) return false;
        at = before;
    }
    st.x = at;
    std::copy(ylo_.begin(), ylo_.end(), y.begin());
    events_.Sticks(st.sides, law_, st.x, y.data(), st.y0[lastC], y[lastC], st.size[lastC]);
    events_.Sides(st.x, y.data(), st.sides);
    return true;
}

// The step taken again up to the crossing on its interpolant may end short
// of the switch: by a rounding where the path meets it slowly (as a graze
// does, lingering there for many doubles of t), or further where the
// interpolant of a step whose stages read the law's far side runs ahead of
// the path. Where that step read no law beyond the switch, its state (ylo_,
// at `at`) is carried on by a short step, the shortest found by doubling
// and then halving its length (up to `limit`, and a share of the step)
// whose end lies beyond: its stages read the near side's law up to the
// crossing, so no step that starts beyond it reads the near side's law, and
// a step taken again from the start across the crossing, whose last stages
// read the far side's, is not needed. False where no such step ends beyond
// the switch.
bool Crossings::TakeOnBeyond(const StepState& st, double& at, double limit) {
    if (w_.strayed) return false;
    std::vector<double> from(ylo_), slope(ylo_.size()), yt(ylo_.size());
    const double t0 = at;
    w_.Derivs(n_, t0, from.data(), slope.data());
    const auto endsBeyond = [&](double h) {
        if (n_ == 1)
            CashKarp<1>(n_, from.data(), slope.data(), t0, h, yt.data(), scratch_.data(), w_);
        else
            CashKarp<2>(n_, from.data(), slope.data(), t0, h, yt.data(), scratch_.data(), w_);
        return events_.Beyond(st.sides, t0 + h, yt.data());
    };
    // Further than a share of the step, the crossing is no rounding away:
    // halving the step places it.
    constexpr double kShortShare = 1.0 / 64;
    const double dir = limit > t0 ? 1.0 : -1.0;
    const double most = std::min(std::fabs(limit - t0), kShortShare * std::fabs(st.hdid));
    double before = 0, d = 4 * (std::nextafter(std::fabs(t0), kInfinity) - std::fabs(t0));
    for (; before < most; d *= 2) {
        const double s = std::min(d, most);
        if (endsBeyond(dir * s)) {
            const double hi = Halve(dir * before, dir * s, endsBeyond, kLocateHalvings, t0).second;
            if (!endsBeyond(hi)) return false;
            at = t0 + hi;
            std::copy(yt.begin(), yt.end(), ylo_.begin());
            return true;
        }
        before = s;
    }
    return false;
}

// A step right after a crossing whose end stayed before the switch passes
// unchecked, so that the motion goes on.
Crossing Crossings::CrossSwitches(StepState& st) {
    MakeScratch();
    std::vector<double>& y = st.y;
    if (passOnce_) {
        // Only the last step's stages read the law beyond the switch: the
        // crossing this one makes, however short, is placed on its
        // interpolant, not left inside it.
        passOnce_ = false;
        if (Beyond(st, st.hdid, y.data()) && LocateOnStep(st, false, true)) return {true, true, true};
        events_.Sides(st.x, y.data(), st.sides);
        return {};
    }
    // A path that only grazes a switch between the step's stages (a throw
    // that just reaches a band in x and turns back, a speed that just
    // reaches a band in v) crosses it on the step's own interpolant, at the
    // turn: the step is taken again up to there, and the crossing approached
    // as any other. Only a step over which the position or the speed turns
    // and whose end lies on the start's side is read so; where its stages
    // strayed, it is read so before halving the step, whose stages may all
    // miss a graze shorter than they are apart.
    const bool longer = std::fabs(st.hdid) > kCrossingStep * span_, beyond = Beyond(st, st.hdid, y.data());
    // The position turns where v changes sign; the speed, where the law does
    // (read at the step's start and at its stage at the end).
    const bool turns = n_ == 2 && (st.y0[2] * y[2] <= 0 || st.dydx[2] * w_.ak5[2] <= 0);
    const bool grazes = longer && turns && !events_.Beyond(st.sides, st.x, y.data());
    if (longer && (beyond || grazes) && LocateOnStep(st, grazes)) return {true, true, true};
    if (grazes && std::isfinite(turn_) && Take(st, turn_ - st.x0, yhi_.data())) {
        st.hdid = turn_ - st.x0;
        std::copy(yhi_.begin(), yhi_.end(), y.begin());
        st.x = turn_;
        return Approach(st);
    }
    if (beyond) return Approach(st);
    return {};
}

// A step that crosses a switch it could not place on its interpolant: the
// crossing is located by halving, and the step taken up to the last point
// before it, and again; or, short enough, past it.
Crossing Crossings::Approach(StepState& st) {
    std::copy(st.y0.begin(), st.y0.end(), ylo_.begin());
    std::copy(st.y.begin(), st.y.end(), yhi_.begin());
    const auto take = [this, &st](double hh, double* out) { return Take(st, hh, out); };
    const bool passes = std::fabs(st.hdid) <= kCrossingStep * span_;
    // The switch crossed, at the step's end or at the first stage that read
    // beyond it (the last component there), gauges the crossing.
    Events::Gauge gauge;
    if (events_.Beyond(st.sides, st.x, st.y.data())) {
        gauge = events_.GaugeOf(st.sides, st.x0, st.y0.data(), st.x, st.y.data());
    } else if (w_.strayed) {
        std::copy(st.y0.begin(), st.y0.end(), scratch_.begin());
        scratch_[static_cast<size_t>(n_)] = w_.strayLast;
        gauge = events_.GaugeOf(st.sides, st.x0, st.y0.data(), st.x0, scratch_.data());
    }
    double from = 0, to = st.hdid;
    if (passes) BracketOnStep(st, gauge, from, to);
    const auto [lo, hi] = events_.Locate(gauge, st.x0, from, to, take, ylo_.data(), yhi_.data(), st.y.size());
    if (passes) return Pass(st, hi);
    st.x = st.x0 + lo;
    std::copy(ylo_.begin(), ylo_.end(), st.y.begin());
    st.hnext = kApproach * st.hdid;
    return {true, true, false};
}

// A step short enough to pass a switch: where its end lies beyond it, the
// crossing on the step's own interpolant lies within a few doubles of the
// one the steps taken again place; where only its stages do (a law that
// drives the state back), they stray about where the straight path along
// the start's slope crosses. The bracket [from, to] of the crossing (steps
// from the start, from before it and to beyond it, ylo_ and yhi_ their
// states) is narrowed to one about that point, widened from it, doubling,
// until the steps at its ends lie on either side: halving it then takes a
// few steps, not one per double of the whole step. Else it is left as is.
void Crossings::BracketOnStep(StepState& st, const Events::Gauge& gauge, double& from, double& to) {
    std::vector<double>& y = st.y;
    double at = st.x;
    if (events_.Beyond(st.sides, st.x, y.data())) {
        const std::optional<double> rate = TryLawValue(law_, n_, std::clamp(st.x, w_.tLo, w_.tHi), y.data());
        if (!rate || !std::isfinite(*rate)) return;
        if (n_ == 2) slope_[1] = y[2];
        slope_[static_cast<size_t>(n_)] = *rate;
        if (!CrossingOnStep(events_, st.sides, n_, st.x0, st.hdid, st.y0.data(), st.dydx.data(), y.data(),
                            slope_.data(), at, scratch_.data()))
            return;
    } else {
        for (int i = 1; i <= n_; ++i) slope_[i] = st.y0[i] + st.hdid * st.dydx[i];
        if (!CrossingOnStep(events_, st.sides, n_, st.x0, st.hdid, st.y0.data(), st.dydx.data(), slope_.data(),
                            st.dydx.data(), at, scratch_.data()))
            return;
    }
    double guess = at - st.x0;
    const double dir = st.hdid > 0 ? 1.0 : -1.0;
    const auto inside = [&](double s) { return (s - from) * dir > 0 && (to - s) * dir > 0; };
    if (!inside(guess)) return;
    // The widening starts at a few doubles of where the crossing lies, and
    // at no less than a share 2^-40 of the step.
    const double place = std::max(std::fabs(at), std::fabs(st.x0));
    double d = dir * std::max(4 * (std::nextafter(place, kInfinity) - place), std::ldexp(std::fabs(st.hdid), -40));
    std::vector<double>& yt = slope_;
    bool beyond = Take(st, guess, yt.data());
    // Where the gauge of the switch measures the state, the step to the
    // guess tells how far it fell short or ran over: the secant through the
    // start's measure (or the last guess's) and its own places the crossing
    // again, while that moves it further than the widening's first width.
    // The straight path along the start's slope misses the crossing of a law
    // that barely moves the component (a push just above friction) by a
    // share of the step, a few dozen doublings away.
    if (gauge.Known()) {
        constexpr int kSecants = 3;
        double h0 = 0, m0 = gauge.Of(st.y0.data());
        for (int i = 0; i < kSecants && m0 > 0; ++i) {
            const double m1 = gauge.Of(yt.data());
            const double secant = guess - m1 * (guess - h0) / (m1 - m0);
            if (m1 == 0 || !std::isfinite(secant) || !inside(secant) || std::fabs(secant - guess) <= std::fabs(d))
                break;
            h0 = guess;
            m0 = m1;
            guess = secant;
            beyond = Take(st, guess, yt.data());
        }
    }
    std::copy(yt.begin(), yt.end(), beyond ? yhi_.begin() : ylo_.begin());
    (beyond ? to : from) = guess;
    // Widened towards the side the guess did not reach.
    for (double s = guess - (beyond ? d : -d); inside(s); d *= 2, s = guess - (beyond ? d : -d)) {
        const bool b = Take(st, s, yt.data());
        std::copy(yt.begin(), yt.end(), b ? yhi_.begin() : ylo_.begin());
        (b ? to : from) = s;
        if (b != beyond) return;
    }
}

// Short enough: the step passes the switch, to hi. Its end may still lie
// before it, with only its last stages beyond (a law that drives the state
// back).
Crossing Crossings::Pass(StepState& st, double hi) {
    Take(st, hi, yhi_.data());
    const size_t last = static_cast<size_t>(n_);
    const bool endBeyond = events_.Beyond(st.sides, st.x0 + hi, yhi_.data());
    const double across = endBeyond ? yhi_[last] : w_.strayLast;
    Crossing c;
    c.crossed = st.x0 + hi != st.x;
    c.switched = true;
    st.x = st.x0 + hi;
    std::copy(yhi_.begin(), yhi_.end(), st.y.begin());
    const bool held = events_.Sticks(st.sides, law_, st.x, st.y.data(), st.y0[last], across, st.size[last]);
    events_.Sides(st.x, st.y.data(), st.sides);
    // Nothing holds it: one more step as short passes the switch unchecked.
    passOnce_ = !held && !endBeyond;
    if (passOnce_) {
        st.hnext = st.hdid;
        c.approaching = true;
    }
    return c;
}

// A step that passes a corner of the law in the state (ABS(v) in a drag)
// where the law is continuous across it ends at the corner, found on its
// own interpolant and taken again up to there: a step across it would meet
// a law whose higher derivatives jump inside it, which its error estimate
// misjudges. A corner across which the law jumps (v/ABS(v)) or has no value
// is left to the steps: it is no place to end one at. Nor is a corner a
// negligible share of the interval into the step (the state a step left
// just before it).
Crossing Crossings::CrossCorner(StepState& st) {
    MakeScratch();
    std::vector<double>& y = st.y;
    if (std::fabs(st.hdid) <= kCrossingStep * span_ || !events_.CornersDiffer(st.x0, st.y0.data(), st.x, y.data()))
        return {};
    events_.CornerSides(st.x0, st.y0.data(), cornerStart_);
    const double tEnd = std::clamp(st.x, w_.tLo, w_.tHi);
    const std::optional<double> rate = TryLawValue(law_, n_, tEnd, y.data());
    if (!rate || !std::isfinite(*rate)) return {};
    if (n_ == 2) slope_[1] = y[2];
    slope_[static_cast<size_t>(n_)] = *rate;
    // The state on the step's interpolant a share u of the way, into ylo_.
    const auto onStep = [&](double u) {
        const double v = 1 - u;
        for (int i = 1; i <= n_; ++i)
            ylo_[i] = v * v * (1 + 2 * u) * st.y0[i] + u * u * (3 - 2 * u) * y[i] +
                      st.hdid * (u * v * v * st.dydx[i] - u * u * v * slope_[i]);
    };
    // A corner already passed a negligible share into the step (a state
    // that starts on it and leaves it) is no place to end the step: the
    // search that would place it, doubles from the start, is not made.
    const double negligible = kCrossingStep * span_;
    onStep(negligible / std::fabs(st.hdid));
    if (events_.BeyondCorners(cornerStart_, st.x0 + std::copysign(negligible, st.hdid), ylo_.data())) return {};
    double at = st.x;
    if (!CrossingOnStep(events_, cornerStart_, n_, st.x0, st.hdid, st.y0.data(), st.dydx.data(), y.data(),
                        slope_.data(), at, yhi_.data(), nullptr, true) ||
        at == st.x || std::fabs(at - st.x0) <= kCrossingStep * span_)
        return {};
    // The law on the two sides of the corner, at the neighbouring doubles
    // of the interpolant that bracket it: a continuous law differs there
    // by no more than the noise of its evaluation.
    const double before = std::nextafter(at, st.x0);
    onStep((before - st.x0) / st.hdid);
    const std::optional<double> fBefore = TryLawValue(law_, n_, before, ylo_.data());
    const std::optional<double> fAt = TryLawValue(law_, n_, at, yhi_.data());
    constexpr double kContinuous = 1e-6;
    if (!fBefore || !fAt || !std::isfinite(*fBefore) || !std::isfinite(*fAt) ||
        std::fabs(*fAt - *fBefore) > kContinuous * std::max({std::fabs(*fAt), std::fabs(*fBefore), 1e-300}))
        return {};
    Take(st, at - st.x0, ylo_.data());
    for (int i = 1; i <= n_; ++i)
        if (!(std::fabs(ylo_[i] - yhi_[i]) <= eps_ * st.yscal[i])) return {};
    st.x = at;
    std::copy(ylo_.begin(), ylo_.end(), y.begin());
    return {true, false, false};
}

bool Crossings::CountsAway(const StepState& st) {
    MakeScratch();
    if (!away_) std::copy(st.y0.begin(), st.y0.end(), yCross_.begin());
    away_ = true;
    for (int i = 1; i <= n_ && away_; ++i)
        if (std::fabs(st.y[i] - yCross_[i]) > kCrossingMove * st.size[i]) {
            steadySides_ = st.sides;
            away_ = false;
            return true;
        }
    return false;
}

}  // namespace num::ode_detail
