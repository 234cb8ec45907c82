#pragma once
// The switches of the state as events of the adaptive driver, private to the
// numerics library: where a step crosses one, whether the law holds the
// state on it and where it lets go; and where a motion meets a pole.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "numerics/ode_law.h"
#include "numerics/search.h"
#include "runtime/errors.h"

namespace num::ode_detail {

// The one root finder (search.h) places the driver's events: a crossing, a
// release, the value a switch changes at, the point where the law has no
// value, the instant a motion stops.
using search_detail::FirstTurn;
using search_detail::Halve;
using search_detail::kToNeighbours;
using search_detail::Middle;
using search_detail::Narrow;

// The switches of a law that read its state (x, or x and v) where its value
// jumps, whose crossings the drivers locate: a step that changes the side of
// one is taken again up to the crossing, and where the law on both sides of a switch of
// the last component (x of a first-order law, v of a second-order one)
// drives the state back onto it, the state stays on the switch (a block
// under sliding friction stays at rest) until the law lets it go.
class Events {
public:
    Events(CExpression& law, int n) : n_(n) {
        if (law.VariablesCount() == 0 || (n != 1 && n != 2)) return;
        for (Switch& s : Switches(law, law.Variable(1)->Name))
            if (s.ReadsOtherThan(0) && s.ReadsWithin(n + 1)) (s.Jumps() ? switches_ : corners_).push_back(std::move(s));
        for (const Switch& s : switches_)
            if (s.Rounds()) rounding_.push_back(&s);
        plain_ = !switches_.empty() && std::all_of(switches_.begin(), switches_.end(), [](const Switch& s) {
            return s.PlainForm().kind != Switch::Plain::Kind::None;
        });
    }
    Events(const Events&) = delete;
    Events& operator=(const Events&) = delete;
    bool Empty() const { return switches_.empty(); }
    bool HasCorners() const { return !corners_.empty(); }
    // Whether the law (the one the events were made of) reads t: one that
    // does not holds a state standing still as long as it holds it at all.
    // Read the first time a held state asks: most events never hold one.
    bool ReadsTime(const CExpression& law) const {
        if (!readsTime_) readsTime_ = ReadsVariable(law, law.Variable(1)->Name);
        return *readsTime_;
    }

    // Whether the law holds the state y at t at rest on a switch of its last
    // component: the component stands on the switch and the law drives it
    // back from both sides.
    bool HoldsAtRest(CExpression& law, double t, double* y) const {
        for (const Switch& sw : switches_) {
            if (sw.ReadsOtherThan(n_)) continue;
            const double delta = kSideProbe * std::max(std::fabs(y[n_]), 1.0);
            if (HoldsOn(sw, law, t, y, y[n_], delta)) return true;
        }
        return false;
    }

    void Sides(double t, const double* y, std::vector<int>& out) const { SidesOf(switches_, t, y, out); }

    // Whether a component turned past a switch by less than kShallowTurn of
    // its size (CrossingOnStep notes it), and the start (t, then the state
    // from index 1) of the first step over which one did. Whether it
    // grazed that switch or only touched it then rests on the roundings the
    // state gathers, which move the kick a graze gets as the square root of
    // its depth.
    bool MetShallowTurn() const { return shallowTurn_; }
    const std::array<double, 3>& ShallowTurn() const { return shallowFrom_; }
    void NoteShallowTurn(double t, const double* y) const {
        if (shallowTurn_) return;
        shallowTurn_ = true;
        shallowFrom_[0] = t;
        for (int i = 1; i <= n_; ++i) shallowFrom_[static_cast<size_t>(i)] = y[i];
    }

    // A start y at t that sits on a switch's bound (x = 3.5 on the edge of
    // BAR(x,2.5,3.5)), whose own double lies on one side, and leaves it for
    // the other (moving off it, or pushed off it by the law on both sides)
    // starts one double beyond: a state moved by less than half its last
    // place stays on the bound, and would read the side it leaves while the
    // law pushes it (6E-9 s at x = 3.5 from rest).
    void Depart(CExpression& law, double t, double* y) const;

    // A switch that compares rounded to 12 decimals (BAR, STP) is met, as the
    // load is typed, where its argument meets the bound as typed: the sides
    // here are those. Between that bound and where the rounded comparison
    // changes (a sliver of at most a few 1E-11 of the argument) the law
    // takes the far side's value; a motion that turns, starts or comes to
    // rest there (a throw that just reaches a band) reads it as typed: at
    // the nearest state beyond the sliver on the typed side, put into
    // `typed` (indices 1..n). False where the state lies in no sliver.
    bool InSliver(double t, const double* y, double* typed) const {
        return !rounding_.empty() && MovedOutOfSliver(t, y, typed);
    }

    // A distance to a switch that reads one component of the state alone:
    // how far that component lies short of the first value on the switch's
    // far side, positive on the near side. Component 0: none.
    struct Gauge {
        int component = 0;
        double at = 0, way = 0;
        bool Known() const { return component != 0; }
        double Of(const double* y) const { return (at - y[component]) * way; }
    };
    // The gauge of a crossing from the sides `start`, ylo at tlo on them, to
    // yfar at tfar: of the one switch on another side at yfar, where it
    // reads one component alone and that component moved (and is `only`,
    // where that is given).
    Gauge GaugeOf(const std::vector<int>& start, double tlo, const double* ylo, double tfar, const double* yfar,
                  int only = 0) const;

    // Where, between steps of lengths lo and hi from x0, the first reading
    // the law on the start's sides only and the second not, the crossing
    // lies, to neighbouring doubles: the longest step that reads the law on
    // the start's sides only (its state into ylo, which the caller fills
    // with that of lo) and the shortest that does not (its state into yhi,
    // which the caller fills with that of hi). take(h, yout) takes the step
    // of length h and says whether its end or its last stages lie beyond
    // the switch. With a gauge of the switch crossed, each step tried is
    // where the line through the bracket's measures meets 0 (ByLine), the
    // measure of a step being the least gauge of the states it checks (its
    // stages and its end, through Beyond): a smooth path is placed in a few
    // steps taken again, not one per halving.
    template <class Take>
    std::pair<double, double> Locate(const Gauge& g, double x0, double lo, double hi, Take take, double* ylo,
                                     double* yhi, size_t m) const {
        std::vector<double> yt(m, 0.0);
        const auto step = [&](double h) {
            const bool beyond = take(h, yt.data());
            std::copy(yt.begin(), yt.end(), beyond ? yhi : ylo);
            return beyond;
        };
        if (!g.Known()) return Halve(lo, hi, step, kLocateHalvings, x0);
        const auto read = [&](double h) {
            armed_ = &g;
            least_ = kInfinity;
            const bool beyond = step(h);
            armed_ = nullptr;
            return search_detail::Reading{beyond, least_};
        };
        // The states at the ends measure them well enough to start from (the
        // halving's path, followed below, fixes the steps found): the step to
        // hi is taken again only where its stages alone strayed.
        const double mLo = g.Of(ylo), end = g.Of(yhi), mHi = end <= 0 ? end : read(hi).measure;
        // Measures a few roundings of the component apart (a graze that
        // moves it by less than a few of its last places) tell nothing of
        // where the crossing lies: halving places it.
        constexpr double kRoundings = 8;
        if (!(mLo - mHi > kRoundings * Ulp(g.at))) return Halve(lo, hi, step, kLocateHalvings, x0);
        // No narrower than the halvings would leave it.
        const double least = std::ldexp(std::fabs(hi - lo), -kLocateHalvings);
        const auto [blo, bhi] = search_detail::ByLine(
            lo, hi, mLo, mHi, read, [&](double a, double b) { return std::fabs(b - a) <= least; }, 3 * kLocateHalvings,
            x0);
        // The steps that end there are those the halving would end on: it is
        // followed through the bracket found without taking a step (a step
        // no longer than blo reads the start's sides only, one no shorter
        // than bhi does not), and the steps it ends on are taken where they
        // differ from those found by a rounding of their length.
        const double dir = hi > lo ? 1.0 : -1.0;
        const auto [hlo, hhi] = Halve(
            lo, hi,
            [&, blo = blo, bhi = bhi](double h) {
                if ((h - blo) * dir <= 0) return false;
                if ((h - bhi) * dir >= 0) return true;
                return step(h);
            },
            kLocateHalvings, x0);
        if (hlo != blo) step(hlo);
        if (hhi != bhi) step(hhi);
        return {hlo, hhi};
    }

    // Whether the state y at t lies on other sides than `start`.
    bool Beyond(const std::vector<int>& start, double t, const double* y) const {
        if (armed_ || !plain_) return BeyondRead(start, t, y);
        const double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
        const int* side = start.data();
        for (const Switch& s : switches_)
            if (s.PlainForm().Side(v) != *side++) return true;
        return false;
    }

    // The sides of the corners, and whether y at t lies beyond them.
    void CornerSides(double t, const double* y, std::vector<int>& out) const { SidesOf(corners_, t, y, out); }
    bool BeyondCorners(const std::vector<int>& start, double t, const double* y) const {
        return BeyondOf(corners_, start, t, y);
    }
    // Whether a corner lies on different sides at y0 at t0 and at y1 at t1
    // (BeyondCorners from the first's sides, which every step asks, with no
    // list of them made).
    bool CornersDiffer(double t0, const double* y0, double t1, const double* y1) const {
        const double v0[3] = {t0, y0[1], n_ == 2 ? y0[2] : 0.0}, v1[3] = {t1, y1[1], n_ == 2 ? y1[2] : 0.0};
        for (const Switch& s : corners_)
            if (s.ExactSide(v0) != s.ExactSide(v1)) return true;
        return false;
    }

    // After a crossing from the sides `before`, with the last component
    // moving from `from` to `across` (beyond the switch) while the state y
    // stands at t: whether the law holds the state on a switch of that
    // component. If so, y[n] is put on the switch and the state is held
    // until Holds says otherwise.
    bool Sticks(const std::vector<int>& before, CExpression& law, double t, double* y, double from, double across,
                double scale) {
        for (size_t k = 0; k < switches_.size(); ++k) {
            if (switches_[k].ReadsOtherThan(n_)) continue;
            const Switch& sw = switches_[k];
            double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
            auto side = [&](double c) {
                v[n_] = c;
                return sw.ExactSide(v);
            };
            if (side(across) == before[k]) continue;
            // The first value of the component on the far side.
            const int sideLo = side(from);
            const auto [lo, hi] = Halve(from, across, [&](double c) { return side(c) != sideLo; });
            // A switch that changes side at 0 itself (SGN(v), v < 0) holds
            // the state at 0, also when the step left it a rounding error
            // beyond 0 (-3.5E-17).
            double at = (lo <= 0) != (hi <= 0) && side(0.0) != sideLo ? 0.0 : hi;
            const double reach = kSideProbe * scale;
            if (at != 0 && std::fabs(at) <= reach && side(0.0) != side(at)) at = 0.0;
            // One whose argument rounds the few doubles about 0 to 0 itself
            // (SGN(v/10) reads SGN(0) for |v| below 3E-323) has a side of
            // its own there, neither the near one nor the one beyond: it
            // holds the state at 0 too.
            const double way = across > from ? 1.0 : -1.0;
            if (at != 0 && std::fabs(at) <= reach && side(0.0) != sideLo && side(0.0) != side(at + way * reach))
                at = 0.0;
            const double delta = kSideProbe * std::max({std::fabs(at), scale, 1e-300});
            double state[3] = {0, y[1], n_ == 2 ? y[2] : 0.0};
            state[n_] = at;
            if (!HoldsOn(sw, law, t, state, at, delta)) continue;
            y[n_] = at;
            held_ = static_cast<int>(k);
            at_ = at;
            delta_ = delta;
            return true;
        }
        return false;
    }

    bool Held() const { return held_ >= 0; }
    // The first value of the held component from `at` towards `beyond` at
    // which the switch it is held on reads the side it reads at `beyond`,
    // the rest of the state y at t: the neighbouring double, unless the
    // switch's argument rounds a few doubles about `at` to the switch's own
    // value (SGN(v/10) about 0).
    double FirstBeyond(double t, const double* y, double at, double beyond) const {
        const Switch& sw = switches_[static_cast<size_t>(held_)];
        double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
        v[n_] = beyond;
        const int far = sw.ExactSide(v);
        const auto reads = [&](double c) {
            v[n_] = c;
            return sw.ExactSide(v) == far;
        };
        const double next = std::nextafter(at, beyond);
        return reads(next) ? next : Halve(at, beyond, reads).second;
    }
    double HeldAt() const { return at_; }
    // How far beside the switch the law is read for whether it holds.
    double HeldProbe() const { return delta_; }
    void Release() { held_ = -1; }
    // Whether the law at t still drives the state y (whose last component is
    // on the switch) back onto the switch it is held on.
    bool Holds(CExpression& law, double t, const double* y) const { return HoldMargin(law, t, y) > 0; }
    // How firmly the law at t holds the state y on the switch it is held on:
    // the smaller of the pulls back onto it from above and from below,
    // positive while it holds and 0 or less where it lets go. While the state
    // is held it is a function of t alone, whose dips a release hides in.
    double HoldMargin(CExpression& law, double t, const double* y) const {
        double state[3] = {0, y[1], n_ == 2 ? y[2] : 0.0};
        return MarginOn(switches_[static_cast<size_t>(held_)], law, t, state, at_, delta_);
    }

private:
    void SidesOf(const std::vector<Switch>& list, double t, const double* y, std::vector<int>& out) const {
        const double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
        out.resize(list.size());
        for (size_t k = 0; k < list.size(); ++k) out[k] = list[k].ExactSide(v);
    }
    bool BeyondOf(const std::vector<Switch>& list, const std::vector<int>& start, double t, const double* y) const {
        const double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
        for (size_t k = 0; k < list.size(); ++k)
            if (list[k].ExactSide(v) != start[k]) return true;
        return false;
    }
    // The law just above the switch's value drives the component down and
    // the law just below drives it up, on either side of the switch.
    bool HoldsOn(const Switch& sw, CExpression& law, double t, double* state, double at, double delta) const {
        return MarginOn(sw, law, t, state, at, delta) > 0;
    }
    // `state` holds t's slot and the n_ components of the state, no more: a
    // first-order law's has no v.
    double MarginOn(const Switch& sw, CExpression& law, double t, double* state, double at, double delta) const {
        double v[3] = {t, state[1], n_ == 2 ? state[2] : 0.0};
        v[n_] = at + delta;
        const int sideAbove = sw.ExactSide(v);
        v[n_] = at - delta;
        const int sideBelow = sw.ExactSide(v);
        if (sideAbove == sideBelow) return -kInfinity;
        // A law with no value beside a switch does not hold the state on it.
        state[n_] = at + delta;
        const std::optional<double> above = TryLawValue(law, n_, t, state);
        state[n_] = at - delta;
        const std::optional<double> below = TryLawValue(law, n_, t, state);
        state[n_] = at;
        if (!above || !below || std::isnan(*above) || std::isnan(*below)) return -kInfinity;
        return std::min(-*above, *below);
    }

    bool MovedOutOfSliver(double t, const double* y, double* typed) const;
    // Beyond while a gauge is armed or a switch is not plain.
    bool BeyondRead(const std::vector<int>& start, double t, const double* y) const;

    int n_;
    mutable std::optional<bool> readsTime_;
    std::vector<Switch> switches_, corners_;
    std::vector<const Switch*> rounding_;  // those of switches_ that compare rounded
    // Whether every switch is plain: Beyond, which each stage of each step
    // calls, then reads their comparisons in place.
    bool plain_ = false;
    mutable bool shallowTurn_ = false;             // a turn close to a switch was met, a record of the motion's
    mutable std::array<double, 3> shallowFrom_{};  // and where
    int held_ = -1;
    double at_ = 0, delta_ = 0;
    // While Locate reads a step, the gauge whose least value over the states
    // Beyond checks it keeps.
    mutable const Gauge* armed_ = nullptr;
    mutable double least_ = kInfinity;
    // The last gauge's switch, component and value on the far side.
    mutable const Switch* gaugeSwitch_ = nullptr;
    mutable int gaugeComponent_ = 0;
    mutable double gaugeAt_ = 0;
};

// Where, on a step's own interpolant (the cubic Hermite through its ends
// (t0, y0) and (t0 + h, y1) with the slopes f0 and f1 there), the state first
// lies beyond the sides `start`, to neighbouring doubles: the first such
// instant into `at` and the state there into yAt. False where the
// interpolant stays on those sides all along (a step whose stages alone
// strayed). No law is read: the step is not taken again.
// With `turn` given (a step whose end lies on the start's sides), the
// interpolant's turns are read too: where a component of the state turns
// past the switch by more than kGrazeDepth of its size (a graze), *turn
// receives the instant of the first such turn (else NaN), and a crossing
// before it between two samples is placed too; where none does, the path
// only touches the switch and crosses nothing; a turn past it by less than
// kShallowTurn, and by more than a quarter of kGrazeDepth (a touch that the
// roundings may take deeper), is noted in `ev`. With `corners`, the sides
// are those of the corners.
// How near a switch, relative to the size of its component, a turn lies for
// the roundings of the state to move the kick of a graze there by more than
// the digits a motion shows can bear.
inline constexpr double kShallowTurn = 1e-8;
bool CrossingOnStep(const Events& ev, const std::vector<int>& start, int n, double t0, double h, const double* y0,
                    const double* f0, const double* y1, const double* f1, double& at, double* yAt,
                    double* turn = nullptr, bool corners = false);

// Moves a held state from t to t + dt: the component on the switch keeps
// its value, x moves with it in a second-order law.
void AdvanceHeld(int n, double* y, double held, double dt);

// Where, in the held state's move from x to xEnd (the law holding at x), the
// law lets it go: the first double at which Holds fails, or xEnd itself
// when it holds there. y is moved there.
double Release(const Events& ev, CExpression& law, int n, double x, double xEnd, double* y);

// Whether the law reads the state: through a switch, or as probes of the
// state far from the start at a few instants show.
bool ReadsState(CExpression& law, int n, const Events& events, double x1, double x2, const double* y0);

// Whether the law grows without bound at a point of the straight path from
// (t0, y0) to (t1, y1), as a pole does: the share of the way to it (its
// state into yAt), or NaN. The largest value along the path is sought (a
// pole of even order changes no sign), and a pole is a point where coming
// ten and a thousand times closer still multiplies the value by ten each
// time (a narrow hump levels off).
double PoleOnSegment(CExpression& law, int n, double t0, const double* y0, double t1, const double* y1, double* yAt);

// PoleOnSegment along a step's own interpolant from (t0, y0) to (t1, y1),
// with the slopes f0 and f1 at its ends, in place of the straight path.
double PoleOnStep(CExpression& law, int n, double t0, const double* y0, const double* f0, double t1, const double* y1,
                  const double* f1, double* yAt);

}  // namespace num::ode_detail
