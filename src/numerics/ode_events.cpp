#include "numerics/ode_events.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "numerics/mathutil.h"
#include "numerics/ode.h"

namespace num {

namespace ode_detail {

namespace {

// The points at which a held state's move is read for a release, and how
// deep below its middle sample the parabola through a dip must reach for
// the dip to be searched for one.
constexpr int kReleaseSamples = 16;
constexpr double kDipShare = 0.5;
// The share of the largest sample of a path that both its neighbours read
// where the law levels off there, with no pole between them.
constexpr double kLevelShare = 0.7;

// The state a share u of the way along a step's own interpolant: the cubic
// Hermite through its ends (t0, y0) and (t0 + h, y1) with the slopes f0 and
// f1 there.
void OnStep(int n, double h, const double* y0, const double* f0, const double* y1, const double* f1, double u,
            double* out) {
    const double v = 1 - u;
    const double h00 = v * v * (1 + 2 * u), h01 = u * u * (3 - 2 * u), h10 = u * v * v, h11 = -u * u * v;
    for (int i = 1; i <= n; ++i) out[i] = h00 * y0[i] + h01 * y1[i] + h * (h10 * f0[i] + h11 * f1[i]);
}

}  // namespace

bool CrossingOnStep(const Events& ev, const std::vector<int>& start, int n, double t0, double h, const double* y0,
                    const double* f0, const double* y1, const double* f1, double& at, double* yAt, double* turn,
                    bool corners) {
    if (turn) *turn = std::nan("");
    auto state = [&](double t, double* out) { OnStep(n, h, y0, f0, y1, f1, (t - t0) / h, out); };
    // The first of a few equal samples that lies beyond brackets the first
    // crossing; halving the bracket places it.
    constexpr int kSamples = 32;
    const auto beyond = [&](double t) {
        state(t, yAt);
        return corners ? ev.BeyondCorners(start, t, yAt) : ev.Beyond(start, t, yAt);
    };
    auto bracket = FirstTurn(t0, h, kSamples, beyond, kToNeighbours);
    // A path that grazes a switch reaches furthest past it where a component
    // of the state turns: the interpolant's turns (the roots of its slope's
    // quadratic) are read too, for a graze between two samples and for the
    // turn itself, where a step taken again reaches past the switch when
    // even the crossing's neighbouring doubles leave it a rounding short.
    if (turn) {
        double first = kInfinity;
        for (int i = 1; i <= n; ++i) {
            const double a = 6 * (y0[i] - y1[i]) + 3 * h * (f0[i] + f1[i]);
            const double b = 6 * (y1[i] - y0[i]) - h * (4 * f0[i] + 2 * f1[i]), c = h * f0[i];
            double roots[2] = {kInfinity, kInfinity};
            if (a != 0) {
                const double d = b * b - 4 * a * c;
                if (d >= 0) {
                    const double q = -(b + std::copysign(std::sqrt(d), b)) / 2;
                    roots[0] = q / a;
                    if (q != 0) roots[1] = c / q;
                }
            } else if (b != 0) {
                roots[0] = -c / b;
            }
            // How far past the switch the turn at u lies: whether, moved
            // back by each share of the component, it still lies beyond.
            for (const double u : roots) {
                if (!(u > 0 && u < 1 && t0 + u * h != t0)) continue;
                const double t = t0 + u * h;
                if (!beyond(t)) continue;
                const double at = yAt[i],
                             back = (at - y0[i] > 0 ? -1.0 : 1.0) * std::max(std::fabs(at), std::fabs(y0[i]));
                auto past = [&](double share) {
                    yAt[i] = at + back * share;
                    return ev.Beyond(start, t, yAt);
                };
                // Past it by more than kGrazeDepth: a graze; by less than
                // kShallowTurn, one whose kick the roundings move, as they
                // may take a touch past it by a share of them that deep.
                if (past(kShallowTurn)) {
                    first = std::min(first, u);
                } else if (past(kGrazeDepth)) {
                    first = std::min(first, u);
                    ev.NoteShallowTurn(t0, y0);
                } else if (past(kGrazeDepth / 4)) {
                    ev.NoteShallowTurn(t0, y0);
                }
            }
        }
        // A path that only touches the switch, reaching past it by no more
        // than the interpolant's roundings where it turns (a throw whose top
        // is the edge itself), crosses nothing, even where a sample lies
        // on the far side by a rounding.
        if (first == kInfinity) return false;
        *turn = t0 + first * h;
        if (!bracket || first < (bracket->first - t0) / h) bracket = Halve(t0, *turn, beyond, kToNeighbours);
    }
    if (!bracket) return false;
    const double hi = bracket->second;
    state(hi, yAt);
    at = hi;
    return true;
}

Events::Gauge Events::GaugeOf(const std::vector<int>& start, double tlo, const double* ylo, double tfar,
                              const double* yfar, int only) const {
    double v[3] = {tfar, yfar[1], n_ == 2 ? yfar[2] : 0.0};
    const Switch* crossed = nullptr;
    for (size_t k = 0; k < switches_.size(); ++k) {
        if (switches_[k].ExactSide(v) == start[k]) continue;
        if (crossed) return {};
        crossed = &switches_[k];
    }
    Gauge g;
    for (int c = 1; c <= n_; ++c)
        if (crossed && crossed->Reads(c) && !crossed->ReadsOtherThan(c)) g.component = c;
    if (g.component == 0 || (only != 0 && g.component != only)) return {};
    const int c = g.component;
    const double from = ylo[c], to = yfar[c];
    v[0] = tlo;
    v[c] = from;
    const int near = crossed->ExactSide(v);
    if (from == to) return {};
    g.way = to > from ? 1.0 : -1.0;
    const auto far = [&](double x) {
        v[c] = x;
        return crossed->ExactSide(v) != near;
    };
    // The first value of the component on the far side: the one the last
    // gauge found, or 0 for a switch that changes side there (SGN(v),
    // x < 0), where it is that still; else one the halving finds.
    const auto first = [&](double x) {
        return (x - from) * g.way > 0 && (to - x) * g.way >= 0 && far(x) && !far(std::nextafter(x, from));
    };
    if (crossed == gaugeSwitch_ && c == gaugeComponent_ && first(gaugeAt_)) {
        g.at = gaugeAt_;
        return g;
    }
    g.at = first(0.0) ? 0.0 : Halve(from, to, far).second;
    gaugeSwitch_ = crossed;
    gaugeComponent_ = c;
    gaugeAt_ = g.at;
    return g;
}

bool Events::BeyondRead(const std::vector<int>& start, double t, const double* y) const {
    if (armed_) least_ = std::min(least_, armed_->Of(y));
    return BeyondOf(switches_, start, t, y);
}

bool Events::MovedOutOfSliver(double t, const double* y, double* typed) const {
    double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
    bool moved = false;
    for (const Switch* sw : rounding_) {
        if (!sw->Differs(v)) continue;
        const int side = sw->ExactSide(v);
        // The component the switch reads, moved by doubling distances either
        // way until both comparisons give the typed side: the first such
        // state is the nearest one beyond the sliver.
        const int c = sw->Reads(1) ? 1 : 2;
        const double at = v[c];
        // A band in the component itself: its sliver's far end is known.
        if (const double beyond = sw->BeyondSliver(v, c); !std::isnan(beyond)) {
            v[c] = beyond;
            if (sw->ExactSide(v) == side && sw->Side(v) == side) {
                moved = true;
                continue;
            }
            v[c] = at;
        }
        double d = std::max(4 * Ulp(at), 0x1p-64);
        for (int k = 0; k < 64; ++k, d *= 2) {
            for (const double s : {-d, d}) {
                v[c] = at + s;
                if (sw->ExactSide(v) == side && sw->Side(v) == side) break;
                v[c] = at;
            }
            if (v[c] != at) break;
        }
        moved = moved || v[c] != at;
    }
    if (!moved) return false;
    for (int i = 1; i <= n_; ++i) typed[i] = v[i];
    return true;
}

void Events::Depart(CExpression& law, double t, double* y) const {
    for (const Switch& sw : switches_) {
        for (int c = 1; c <= n_; ++c) {
            if (!sw.Reads(c)) continue;
            double v[3] = {t, y[1], n_ == 2 ? y[2] : 0.0};
            const int side = sw.ExactSide(v);
            // The way the component leaves: its rate, or where that is 0 (or
            // is the law's own value, which differs on the two sides), the
            // law's way on both sides of the bound, if they agree.
            double way = c < n_ ? y[c + 1] : 0.0;
            if (way == 0) {
                double state[3] = {0, y[1], n_ == 2 ? y[2] : 0.0};
                state[c] = std::nextafter(y[c], kInfinity);
                const std::optional<double> above = TryLawValue(law, n_, t, state);
                state[c] = std::nextafter(y[c], -kInfinity);
                const std::optional<double> below = TryLawValue(law, n_, t, state);
                if (!above || !below) continue;
                // The law moves the last component; an earlier one (x of a
                // second-order law) moves the same way from rest.
                if (*above > 0 && *below > 0) way = 1;
                if (*above < 0 && *below < 0) way = -1;
            }
            if (way == 0) continue;
            v[c] = std::nextafter(y[c], way > 0 ? kInfinity : -kInfinity);
            if (sw.ExactSide(v) != side) y[c] = v[c];
        }
    }
}

// Moves a held state from t to t + dt: the component on the switch keeps
// its value, x moves with it in a second-order law.
void AdvanceHeld(int n, double* y, double held, double dt) {
    y[n] = held;
    if (n == 2) y[1] = rt::Checked(y[1] + held * dt);
}

// The first double from lo towards hi at which `margin` is no longer
// positive, given that it is at lo (mlo) and is not at hi (mhi): the line
// through the bracket's margins (ByLine) places it, in a few turns where the
// margin is a smooth function of t, to neighbouring doubles.
template <class Margin>
double LetsGoAt(Margin margin, double lo, double hi, double mlo, double mhi) {
    return search_detail::ByLine(
               lo, hi, mlo, mhi,
               [&](double t) {
                   const double m = margin(t);
                   return search_detail::Reading{!(m > 0), m};
               },
               [](double, double) { return false; }, 2 * kLocateHalvings)
        .second;
}

// Where, in the held state's move from x to xEnd (the law holding at x), the
// law lets it go: the first double at which Holds fails, or xEnd itself
// when it holds there. y is moved there. The hold's margin, a function of t
// alone while the state is held, is read at kReleaseSamples points of the
// move; a release between two of them (a short push that wins for less
// than their spacing) shows as a dip of the samples, whose lowest point is
// sought where the parabola through the dip's three samples reaches down
// towards 0.
double Release(const Events& ev, CExpression& law, int n, double x, double xEnd, double* y) {
    // Held still (on a switch of v at 0, or of x) by a law that does not
    // read t, the state is held all along, as it is at x.
    if (!ev.ReadsTime(law) && (n == 1 || ev.HeldAt() == 0)) {
        AdvanceHeld(n, y, ev.HeldAt(), xEnd - x);
        return xEnd;
    }
    std::vector<double> probe(y, y + n + 1);
    auto margin = [&](double t) {
        std::copy(y, y + n + 1, probe.begin());
        AdvanceHeld(n, probe.data(), ev.HeldAt(), t - x);
        return ev.HoldMargin(law, t, probe.data());
    };
    constexpr int kSamples = kReleaseSamples;
    const double d = (xEnd - x) / kSamples;
    // Samples -1 and kSamples + 1 lie just outside the move: they show a dip
    // at its ends, though only the part inside is searched.
    double ts[kSamples + 3], ms[kSamples + 3];
    for (int k = -1; k <= kSamples + 1; ++k) ts[k + 1] = k == 0 ? x : k == kSamples ? xEnd : x + k * d;
    double lo = x, hi = xEnd;
    bool lets = false;
    // The margins at lo and hi where the samples read them.
    std::optional<double> mlo, mhi;
    ms[0] = margin(ts[0]);
    ms[1] = margin(ts[1]);
    // In order along the move, so that the first release is the one found:
    // a sample where the law lets go, or a dip before the next sample.
    for (int k = 1; !lets && k <= kSamples + 1; ++k) {
        ms[k + 1] = margin(ts[k + 1]);
        if (k >= 2 && !(ms[k] > 0)) {
            lo = ts[k - 1];
            hi = ts[k];
            mlo = ms[k - 1];
            mhi = ms[k];
            lets = true;
            break;
        }
        const double before = ms[k - 1], at = ms[k], after = ms[k + 1];
        if (!(at <= before && at <= after)) continue;
        // The parabola's lowest value, at the dip's middle sample or below.
        const double curve = before - 2 * at + after;
        const double lowest = curve > 0 ? at - (after - before) * (after - before) / (8 * curve) : at;
        // Samples far apart beside the dip's width leave the parabola
        // rough: a dip whose lowest sample stands less than the samples'
        // bend above 0 is searched too.
        if (!(lowest < kDipShare * at) && !(at < curve)) continue;
        // The extremum search for the dip's lowest point inside the move,
        // ending at the first point where the law lets go.
        const double from = k - 1 == 0 ? x : ts[k - 1];
        const search_detail::Bracket dip = search_detail::Least(
            {from, ts[k], k + 1 == kSamples + 2 ? xEnd : ts[k + 1], at},
            [&](double t) {
                const double m = margin(t);
                return m > 0 ? std::optional<double>(m) : std::nullopt;
            },
            kLocateHalvings);
        if (dip.endedAt) {
            lo = from;
            hi = *dip.endedAt;
            lets = true;
        }
    }
    // The first point of [lo, hi] where the law lets go: lo holds.
    const double to = lets ? LetsGoAt(margin, lo, hi, mlo ? *mlo : margin(lo), mhi ? *mhi : margin(hi)) : xEnd;
    AdvanceHeld(n, y, ev.HeldAt(), to - x);
    return to;
}

// Whether the law reads the state: through a switch, or as probes of the
// state far from the start at a few instants show.
bool ReadsState(CExpression& law, int n, const Events& events, double x1, double x2, const double* y0) {
    if (!events.Empty()) return true;
    for (const Switch& sw : Switches(law, law.VariablesCount() > 0 ? law.Variable(1)->Name : std::string("X")))
        if (sw.ReadsOtherThan(0)) return true;
    bool reads = false;
    for (double share : {0.0, 0.37, 1.0}) {
        const double t = x1 + share * (x2 - x1);
        // A law with no value at a probe leaves the probe to the others.
        const std::optional<double> base = TryLawValue(law, n, t, y0);
        if (!base) continue;
        for (double shift : {1.0, -3.7, 1e3}) {
            double probe[3] = {0, y0[1], n == 2 ? y0[2] : 0.0};
            for (int i = 1; i <= n; ++i) probe[i] = y0[i] + shift * (1 + std::fabs(y0[i]));
            // A probe where the law has no value tells nothing.
            const std::optional<double> value = TryLawValue(law, n, t, probe);
            if (value && *value != *base) reads = true;
        }
    }
    return reads;
}

namespace {

// PoleOnSegment along a path: path(u, state) puts the state a share u of
// the way into state[1..n] and gives its instant.
template <class Path>
double PoleOnPath(CExpression& law, int n, Path path, double* yAt) {
    double state[3] = {0, 0, 0};
    auto at = [&](double u) {
        const double t = path(u, state);
        // A point where the law has no value is a pole of it.
        const std::optional<double> value = TryLawValue(law, n, t, state);
        return value && std::isfinite(*value) ? std::fabs(*value) : kInfinity;
    };
    constexpr int kSamples = 16;
    double best = -1, bestU = 0;
    for (int k = 0; k <= kSamples && best < kInfinity; ++k) {
        const double u = static_cast<double>(k) / kSamples, f = at(u);
        if (f > best) {
            best = f;
            bestU = u;
        }
    }
    // A sample where the law has no value: the first point without value
    // before it is the pole (reading past it would only fail again).
    if (best == kInfinity) {
        const auto lost = [&](double w) { return at(w) == kInfinity; };
        const double u = bestU == 0 ? 0.0 : Halve(bestU - 1.0 / kSamples, bestU, lost).second;
        path(u, yAt);
        return u;
    }
    // A law that grows no faster than the state along the path, as a stiff
    // contact's, reads at the best sample's neighbours most of what it reads
    // there; near a pole, the neighbour on the far side reads at most about
    // half of it (a third for a simple pole halfway between two samples).
    const int k = static_cast<int>(std::lround(bestU * kSamples));
    bool level = true;
    for (int j : {k - 1, k + 1})
        if (j >= 0 && j <= kSamples && !(at(static_cast<double>(j) / kSamples) >= kLevelShare * best)) level = false;
    if (level) return std::nan("");
    // The extremum search for the largest value around the best sample.
    const double u = search_detail::Least(
                         {std::max(0.0, bestU - 1.0 / kSamples), bestU, std::min(1.0, bestU + 1.0 / kSamples), -best},
                         [&](double w) { return std::optional<double>(-at(w)); }, 80, 1e-15)
                         .b;
    auto near = [&](double d) { return std::max(at(std::max(0.0, u - d)), at(std::min(1.0, u + d))); };
    const double far = near(1e-4), closer = near(1e-7), closest = near(1e-10);
    if (!(closest == kInfinity || (closer > 10 * far && closest > 10 * closer))) return std::nan("");
    path(u, yAt);
    return u;
}

}  // namespace

// Whether the law grows without bound at a point of the straight path from
// (t0, y0) to (t1, y1), as a pole does: the share of the way to it (its
// state into yAt), or NaN. The largest value along the path is sought, and
// a pole is a point where coming ten and a thousand times closer still
// multiplies the value by ten each time (a narrow hump levels off).
double PoleOnSegment(CExpression& law, int n, double t0, const double* y0, double t1, const double* y1, double* yAt) {
    return PoleOnPath(
        law, n,
        [&](double u, double* state) {
            for (int i = 1; i <= n; ++i) state[i] = y0[i] + u * (y1[i] - y0[i]);
            return t0 + u * (t1 - t0);
        },
        yAt);
}

double PoleOnStep(CExpression& law, int n, double t0, const double* y0, const double* f0, double t1, const double* y1,
                  const double* f1, double* yAt) {
    return PoleOnPath(
        law, n,
        [&](double u, double* state) {
            OnStep(n, t1 - t0, y0, f0, y1, f1, u, state);
            return t0 + u * (t1 - t0);
        },
        yAt);
}

}  // namespace ode_detail

using namespace ode_detail;

namespace {

// The rate on the switches, the law's value read by `read`: in the sliver
// of a switch's rounding, at the state as typed, as the driver reads it (a
// body that came to rest just past a band's edge is not moved by the band).
template <class Read>
auto RateRead(const OdeLaw& law, double t, const std::vector<double>& y, Read read) {
    CheckLaw(law);
    CheckSize(y, law.order);
    AngleUnitScope unit(law.angleFactor);
    std::vector<double> state(y.begin(), y.begin() + law.order + 1);
    const Events events(law.expr, law.order);
    if (!events.Empty() && events.HoldsAtRest(law.expr, t, state.data())) return decltype(read(state.data()))(0.0);
    double typed[3] = {0, 0, 0};
    if (events.InSliver(t, state.data(), typed)) return read(typed);
    return read(state.data());
}

// The law at (t, y) as the driver reads it: as typed in a switch's sliver.
std::optional<double> DriverLawValue(const Events& events, CExpression& law, int n, double t, const double* y) {
    double typed[3] = {0, 0, 0};
    return TryLawValue(law, n, t, events.InSliver(t, y, typed) ? typed : y);
}

}  // namespace

double RateOnSwitches(const OdeLaw& law, double t, const std::vector<double>& y) {
    return RateRead(law, t, y, [&](const double* state) { return LawValue(law.expr, law.order, t, state); });
}

bool HeldAtRest(const OdeLaw& law, double t, const std::vector<double>& y) {
    CheckLaw(law);
    CheckSize(y, law.order);
    AngleUnitScope unit(law.angleFactor);
    std::vector<double> state(y.begin(), y.begin() + law.order + 1);
    const Events events(law.expr, law.order);
    return !events.Empty() && events.HoldsAtRest(law.expr, t, state.data());
}

std::optional<double> TryRateOnSwitches(const OdeLaw& law, double t, const std::vector<double>& y) {
    return RateRead(law, t, y, [&](const double* state) { return TryLawValue(law.expr, law.order, t, state); });
}

namespace {

// Halvings that close a bracket of states in on a jump: to neighbouring
// doubles of states within a share 2^-60 of the bracket.
constexpr int kJumpHalvings = 60;
// A gap between two values of a law counts as a jump from this share of
// their size: below it, the noise of evaluating the law may fill it.
constexpr double kJumpShare = 1e-6;

// Whether the values fa and fb of a law at the ends of a bracket differ by
// a jump: the bracket closed in on where the value leaves fa's still spans
// half the gap. `at` reads the law a share of the way along the bracket.
template <class At>
bool JumpsAcross(At at, double fa, double fb, double& lo, double& hi) {
    const double gap = std::fabs(fb - fa);
    if (!(gap > kJumpShare * std::max(std::fabs(fa), std::fabs(fb)))) return false;
    bool missing = false;
    const auto [l, h] = Halve(
        lo, hi,
        [&](double u) {
            const std::optional<double> f = at(u);
            if (!f) missing = true;
            return f && std::fabs(*f - fa) > gap / 2;
        },
        kJumpHalvings);
    lo = l;
    hi = h;
    const std::optional<double> flo = at(lo), fhi = at(hi);
    return !missing && flo && fhi && std::fabs(*fhi - *flo) >= gap / 2;
}

}  // namespace

bool LawJumpsBetween(const OdeLaw& law, double t, const std::vector<double>& ya, const std::vector<double>& yb) {
    CheckLaw(law);
    CheckSize(ya, law.order);
    CheckSize(yb, law.order);
    AngleUnitScope unit(law.angleFactor);
    const int n = law.order;
    const Events events(law.expr, n);
    // The ends and their difference, read once for the many points between.
    double from[3] = {0, 0, 0}, way[3] = {0, 0, 0};
    for (int i = 1; i <= n; ++i) {
        from[i] = ya[static_cast<size_t>(i)];
        way[i] = yb[static_cast<size_t>(i)] - ya[static_cast<size_t>(i)];
    }
    auto at = [&](double u) {
        double state[3] = {0, 0, 0};
        for (int i = 1; i <= n; ++i) state[i] = from[i] + u * way[i];
        return DriverLawValue(events, law.expr, n, t, state);
    };
    const std::optional<double> fa = at(0), fb = at(1);
    double lo = 0, hi = 1;
    return fa && fb && JumpsAcross(at, *fa, *fb, lo, hi);
}

std::optional<RateSides> RateBeside(const OdeLaw& law, double t, const std::vector<double>& y,
                                    const std::vector<double>& within, double reach, const MotionState& motionState) {
    CheckLaw(law);
    CheckSize(y, law.order);
    CheckSize(within, law.order);
    AngleUnitScope unit(law.angleFactor);
    const int n = law.order;
    const Events events(law.expr, n);
    std::vector<double> state(y.begin(), y.begin() + n + 1);
    const double here = DriverLawValue(events, law.expr, n, t, state.data()).value_or(0.0);
    // The time the state takes to move a few times its error: a switch
    // within that lies inside the error.
    constexpr double kMoves = 4;
    double delta = 0;
    for (int i = 1; i <= n; ++i) {
        const double move = kMoves * within[static_cast<size_t>(i)];
        if (n == 2 && i == 1) {
            // x moves by |v| s + |a| s^2 / 2: a body at rest moves by its
            // acceleration alone.
            const double v = std::fabs(y[2]), a = std::fabs(here);
            if (a > 0)
                delta = std::max(delta, 2 * move / (v + std::sqrt(v * v + 2 * a * move)));
            else if (v > 0)
                delta = std::max(delta, move / v);
        } else if (here != 0) {
            delta = std::max(delta, move / std::fabs(here));
        }
    }
    // A state that hardly moves, or stands, reaches no switch it does not
    // lie on: it is read no further than `reach`.
    delta = delta > 0 ? std::min(delta, reach) : reach;
    if (!(delta > 0) || !std::isfinite(delta)) return std::nullopt;
    // Read no closer than the twelve digits a switch's edge is rounded to
    // (BAR, STP): two edges met at one instant are passed together.
    constexpr double kEdgeShare = 1e-9;
    delta = std::max(delta, kEdgeShare * std::fabs(t));
    // The law at s along the motion from the state, at the rate r.
    auto along = [&](double s, double r) -> std::optional<double> {
        double moved[3] = {0, y[1], n == 2 ? y[2] : 0.0};
        if (n == 2) {
            moved[1] = y[1] + s * y[2] + s * s / 2 * r;
            moved[2] = y[2] + s * r;
        } else {
            moved[1] = y[1] + s * r;
        }
        return DriverLawValue(events, law.expr, n, t + s, moved);
    };
    // The rates to start each side's reading from: the law at the state and
    // on either side of it in each component, a few times its error away,
    // so that the law on both sides of a switch the state lies on is tried.
    std::vector<double> starts{here};
    double largest = std::fabs(here);
    for (int i = 1; i <= n; ++i)
        for (const double way : {-1.0, 1.0}) {
            double moved[3] = {0, y[1], n == 2 ? y[2] : 0.0};
            moved[i] += way * std::max(kMoves * within[static_cast<size_t>(i)], 4 * Ulp(moved[i]));
            if (const std::optional<double> f = DriverLawValue(events, law.expr, n, t, moved)) {
                starts.push_back(*f);
                largest = std::max(largest, std::fabs(*f));
            }
        }
    auto close = [&](double a, double b) {
        return std::fabs(a - b) <= kJumpShare * std::max({std::fabs(a), std::fabs(b), largest});
    };
    // The rate on one side, and how far it is known: read at its own rate,
    // each start followed until the law, read along the motion at that
    // rate, gives it back; its error is what the law changes by between
    // where it is read and halfway there. A side that keeps one rate so has
    // it; one that keeps more (a body that reaches a speed limit at t may
    // also have stood on it) or none (a state within its error of a switch
    // it then stays on) is read from the motion itself, taken there.
    struct Side {
        double value = 0, error = 0;
    };
    // The rate the law gives at a state of the motion, as the driver reads
    // it: 0 where it holds the state on a switch.
    auto rateAt = [&](double s, std::vector<double> state) -> std::optional<double> {
        if (!events.Empty() && events.HoldsAtRest(law.expr, t + s, state.data())) return 0.0;
        return DriverLawValue(events, law.expr, n, t + s, state.data());
    };
    auto side = [&](double s) -> std::optional<Side> {
        std::vector<Side> kept;
        for (const double start : starts) {
            std::optional<double> r = start;
            for (int i = 0; i < 3 && r; ++i) r = along(s, *r);
            if (!r) continue;
            const std::optional<double> again = along(s, *r), half = along(s / 2, *r);
            if (!again || !half || !close(*again, *r)) continue;
            if (std::none_of(kept.begin(), kept.end(), [&](const Side& k) { return close(k.value, *r); }))
                kept.push_back({*r, 2 * std::fabs(*half - *r)});
        }
        if (kept.size() == 1) return kept.front();
        if (!motionState) {
            // Without the motion, the reading from the law at the state.
            std::optional<double> r = here;
            for (int i = 0; i < 3 && r; ++i) r = along(s, *r);
            if (!r) return std::nullopt;
            return Side{*r, std::fabs(*r - here)};
        }
        const std::optional<std::vector<double>> far = motionState(s);
        if (!far) return std::nullopt;
        if (!kept.empty()) {
            // Of the rates the side could keep, the one the motion kept over
            // the stretch: its last component's change over it.
            const double moved = (y[static_cast<size_t>(n)] - (*far)[static_cast<size_t>(n)]) / -s;
            return *std::min_element(kept.begin(), kept.end(), [&](const Side& a, const Side& b) {
                return std::fabs(a.value - moved) < std::fabs(b.value - moved);
            });
        }
        const std::optional<std::vector<double>> near = motionState(s / 2);
        if (!near) return std::nullopt;
        const std::optional<double> rf = rateAt(s, *far), rn = rateAt(s / 2, *near);
        if (!rf || !rn) return std::nullopt;
        return Side{*rn, 2 * std::fabs(*rf - *rn)};
    };
    const std::optional<Side> before = side(-delta), after = side(delta);
    if (!before || !after) return std::nullopt;
    RateSides sides{before->value, after->value, 0.0, false};
    const double rounding =
        8 * std::numeric_limits<double>::epsilon() * std::max(std::fabs(before->value), std::fabs(after->value));
    const double gap = std::fabs(after->value - before->value);
    // Sides that differ by more than both are known (each side's error is
    // about what its law changes by from where it is read to t, so a law
    // continuous at t differs by about their sum), and by more than the
    // noise of reading the law, are a jump; else they are one value.
    constexpr double kBeyondErrors = 2;
    sides.jumps = gap > kBeyondErrors * (before->error + after->error) + rounding &&
                  gap > kJumpShare * std::max(std::fabs(before->value), std::fabs(after->value));
    sides.error = sides.jumps ? std::max({before->error, after->error, rounding})
                              : std::max({gap, before->error, after->error, rounding});
    // A state the law holds on the switch it reached is not accelerated.
    if (sides.jumps && !events.Empty() && events.HoldsAtRest(law.expr, t, state.data())) sides.after = 0;
    return sides;
}

}  // namespace num
