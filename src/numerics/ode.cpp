#include "numerics/ode.h"

#include "numerics/ode_internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "numerics/ode_steps.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

using namespace ode_detail;

namespace {

// A step that crosses a switch reads the law beyond it in its last stages,
// which moves its end by about the step squared times the law's jump: the
// step is taken up to the last point before the crossing, and the crossing
// sought again with steps this many times shorter, until a step no longer
// than kCrossingStep of the interval passes it.
constexpr double kApproach = 0.01, kCrossingStep = 1e-8;
// The share of a component's size the state moves on the far side of a
// switch for its crossing to count (OdeRun::crossings).
constexpr double kCrossingMove = 1e-3;
// A step whose law read more than the first multiple of the law's size over
// the problem may have met a pole; one that read more than the second is
// searched for it whatever else it shows (a stiff contact, 1E6 x, reads
// between the two).
constexpr double kPoleTrigger = 100, kPoleSearch = 1e5;
// Steps shorter than this share of the interval that read the law large are
// crawling towards a pole: the driver looks ahead for it.
constexpr double kCrawl = 1e-6;
// Such steps are searched again once the law has grown this many times
// beyond what the last search that found nothing read.
constexpr double kRegrowth = 2;

// Whether a second-order law has no value at rest (v = 0) at (t, x) while
// just either side of rest it has a value that stays put as v comes closer,
// another on each side, as a friction written v/ABS(v) has: SGN(v) is how
// friction is written.
bool FrictionWithoutRest(CExpression& law, double t, double x) {
    if (TryLawValue(law, 2, t, std::array<double, 3>{0, x, 0}.data())) return false;
    constexpr double kNear = 1e-9, kFar = 1e-6, kAlike = 1e-3;
    double sides[2] = {0, 0};
    for (const int k : {0, 1}) {
        const double side = k == 0 ? 1.0 : -1.0;
        const std::optional<double> near = TryLawValue(law, 2, t, std::array<double, 3>{0, x, side * kNear}.data());
        const std::optional<double> far = TryLawValue(law, 2, t, std::array<double, 3>{0, x, side * kFar}.data());
        if (!near || !far || !(std::fabs(*near - *far) <= kAlike * std::max(std::fabs(*far), 1.0))) return false;
        sides[k] = *near;
    }
    return std::fabs(sides[0] - sides[1]) > kAlike * std::max({std::fabs(sides[0]), std::fabs(sides[1]), 1.0});
}

constexpr const char* kFrictionAdvice = "Escribe el rozamiento con SGN(v), que vale 0 con v = 0.";

}  // namespace

std::string TooManyStepsMessage(double x1, double x2) {
    return "No pude completar la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + " en " + std::to_string(kMaxSteps) +
           " pasos: la fórmula varía demasiado rápido.\r\nRevisa la fórmula o toma un intervalo más corto.";
}

namespace {

// The sections the driver steps through, x1 to x2 in the order it takes
// them: those of the scan of the same problem when `scan` holds one (else
// they are made and kept there), cut at the points of a table; `largest`
// receives the law's largest size over the interval.
std::vector<Section> PlanSections(const OdeLaw& law, const std::vector<double>& y, double x1, double x2,
                                  const std::vector<double>* points, OdeScan* scan, double& largest) {
    std::vector<Section> sections;
    if (scan && scan->made && scan->law == &law.expr && scan->angleFactor == law.angleFactor && scan->x1 == x1 &&
        scan->x2 == x2 && scan->start == y) {
        for (const OdeScan::Piece& p : scan->pieces) sections.push_back(Section{p.from, p.to, p.lo, p.hi, p.hmax});
        largest = scan->largest;
    } else {
        sections = Sections(law.expr, law.order, y.data(), x1, x2, largest);
        if (scan) {
            *scan = OdeScan{{}, largest, true, &law.expr, law.angleFactor, x1, x2, y, {}};
            for (const Section& p : sections) scan->pieces.push_back({p.from, p.to, p.lo, p.hi, p.hmax});
        }
    }
    if (points) sections = CutAtPoints(sections, *points);
    if (x2 < x1) {
        std::reverse(sections.begin(), sections.end());
        for (Section& s : sections) std::swap(s.from, s.to);
    }
    return sections;
}

// What the adaptive driver carries from step to step.
struct DriveState {
    explicit DriveState(size_t m, double h1)
        : h(h1),
          wanted(std::fabs(h1)),
          dydx(m),
          yscal(m),
          size(m, 0.0),
          y0(m),
          ylo(m),
          yhi(m),
          scratch(m),
          slope(m),
          yEnd(m),
          yCross(m) {}
    double x = 0;                     // where the state stands
    double h = 0;                     // the length of the next step
    double wanted = 0;                // the length the error control last asked for, before the caps
    double x0 = 0, htry = 0;          // the start of the step last taken and the length it tried
    double hdid = 0, hnext = 0;       // the length it took and the one it asks for next
    bool last = false;                // the step was to end at its section's end
    std::vector<double> dydx, yscal;  // the slopes and error scales at the step's start
    std::vector<double> size;         // the size of each component over the problem
    std::vector<double> y0, ylo, yhi, scratch, slope, yEnd;
    std::vector<int> sides;        // the sides of the switches the state stands on
    std::vector<int> steadySides;  // those the motion last stood on
    std::vector<double> yCross;    // where the motion left the steady sides
    bool away = false;             // the state stands off the steady sides
    int steps = 0, chosen = 0;
    bool started = false;     // the law was read at the start
    bool passOnce = false;    // the next step passes a switch unchecked
    double turn = 0;          // where the step's interpolant grazed a switch at a turn (NaN: it did not)
    bool narrow = false;      // the step met a narrow stretch of the law in x
    double searchedUpTo = 0;  // the largest value of the law a search read without finding a pole
};

// The adaptive driver's jobs, each on the state of the step: moving held on
// a switch, taking a step, searching it for a pole, placing a crossing,
// counting it, and keeping a table's points.
struct Driver {
    Driver(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps, double h1,
           double hmin, std::string_view var, int maxSteps, double sizeShare, bool* stepsRanOut, MotionStop* motion,
           const std::vector<double>* points, std::vector<std::vector<double>>* atPoints, OdeScan* scan,
           double pathSteps)
        : law(law),
          nvar(law.order),
          m(static_cast<size_t>(std::max(nvar, 0)) + 1),
          x1(x1),
          x2(x2),
          eps(eps),
          hmin(hmin),
          span(std::fabs(x2 - x1)),
          var(var),
          maxSteps(maxSteps),
          sizeShare(sizeShare),
          stepsRanOut(stepsRanOut),
          motion(motion),
          points(points),
          atPoints(atPoints),
          w(law.expr, nvar),
          end(Start(ystart, m)),
          y(end.y),
          st(m, h1),
          sections(PlanSections(law, y, x1, x2, points, scan, largest)),
          events(law.expr, nvar),
          pathStep(motion ? span / pathSteps : kInfinity),
          lawScale(std::max(largest, 1e-300)) {
        // The size of each component over the problem: its start and what
        // the law's values can make of it over the interval.
        if (nvar == 1) st.size[1] = std::max(std::fabs(y[1]), largest * span);
        if (nvar == 2) {
            st.size[1] = std::max({std::fabs(y[1]), std::fabs(y[2]) * span, largest * span * span});
            st.size[2] = std::max(std::fabs(y[2]), largest * span);
        }
        if (!events.Empty()) events.Sides(x1, y.data(), st.sides);
        w.Watch(&events, &st.sides);
        // A crossing counts once the state has moved a share of its size on
        // the far side, so that a graze (a path that touches a switch, in
        // and out by roundings) counts as none.
        st.steadySides = st.sides;
        // A motion whose law reads the state may meet a feature of the law
        // along its path that no scan in t saw: no step of a motion is
        // longer than a share of the interval, so that the stages read the
        // law densely along the path. Whether it reads the state decides
        // whether a pole it meets is named by its position.
        readsState = motion && ReadsState(law.expr, nvar, events, x1, x2, y.data());
        if (motion && scan && !scan->narrow.empty()) narrow = &scan->narrow;
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    static AdaptiveEnd Start(const std::vector<double>& ystart, size_t m) {
        AdaptiveEnd e;
        e.y.assign(ystart.begin(), ystart.begin() + static_cast<std::ptrdiff_t>(m));
        e.errorSum.assign(m, 0.0);
        e.rounding.assign(m, 0.0);
        e.reach.assign(m, 0.0);
        e.xLo = e.xHi = ystart[1];
        return e;
    }

    // The law is read inside the section's stretch, and no step is longer
    // than the section's longest or the path's.
    void Enter(const Section& s) {
        w.tLo = s.lo;
        w.tHi = s.hi;
        st.x = s.from;
        hmax = std::min(s.hmax, pathStep);
        st.h = std::copysign(std::min(std::fabs(st.h), hmax), s.to - s.from);
    }

    // Held on a switch: moved in stretches of at most a hundredth of the
    // interval (and of a step), each read inside for the instant the law
    // stops holding it.
    void MoveHeld(const Section& s) {
        end.switched = true;
        const double chunk = std::min({std::fabs(s.to - st.x), span / kChangingSteps, hmax});
        const double next = std::fabs(s.to - st.x) <= chunk ? s.to : st.x + std::copysign(chunk, s.to - st.x);
        const double to = Release(events, law.expr, nvar, st.x, next, y.data());
        if (to != next || !events.Holds(law.expr, to, y.data())) {
            events.Release();
            events.Sides(to, y.data(), st.sides);
        }
        st.x = to;
    }

    // Counts a step; whether the steps ran out before it (a motion's stop
    // then says where).
    bool StepsRanOut() {
        if (st.steps++ != maxSteps) return false;
        if (stepsRanOut) *stepsRanOut = true;
        if (motion) {
            motion->kind = MotionStop::kStepsRanOut;
            motion->t = st.x;
            motion->x = y[1];
            motion->v = nvar == 2 ? y[2] : 0.0;
        }
        return true;
    }

    // One step under error control from where the state stands, the last
    // one of a section ending at its end.
    void Step(const Section& s) {
        w.Derivs(nvar, st.x, y.data(), st.dydx.data());
        st.started = true;
        if (narrow) CapAtNarrow();
        for (int i = 1; i <= nvar; ++i) {
            st.size[i] = std::max(st.size[i], std::fabs(y[i]));
            st.yscal[i] = std::fabs(y[i]) + std::fabs(st.dydx[i] * st.h) + sizeShare * st.size[i];
        }
        st.last = (st.x + st.h - s.to) * (st.x + st.h - s.from) > 0.0;
        st.htry = st.last ? s.to - st.x : st.h;
        st.x0 = st.x;
        const bool cut = std::fabs(st.htry) < st.wanted;  // shorter than the error control asked
        std::copy(y.begin(), y.end(), st.y0.begin());
        QualityStep(nvar, y.data(), st.dydx.data(), st.x, st.htry, eps, st.yscal.data(), st.hdid, st.hnext, w,
                    kCrossingStep * span, pathStep);
        if (!cut || st.hdid != st.htry)
            ++st.chosen;
        else
            end.cutShare = std::max(end.cutShare, w.errorShare);
        Tally();
    }

    // The step's error estimate, rounding and reach in the sums. A step
    // accepted beyond its tolerance as a crossing is retaken up to the
    // crossing: its estimate is not the motion's.
    void Tally() {
        end.xLo = std::min(end.xLo, y[1]);
        end.xHi = std::max(end.xHi, y[1]);
        double stepError = 0;
        for (int i = 1; i <= nvar; ++i) {
            if (!w.beyondTolerance) end.errorSum[i] += std::fabs(w.yerr[i]);
            if (st.hdid != 0)
                end.rounding[i] += std::fabs((y[i] - st.y0[i]) / st.hdid) *
                                   std::max(std::fabs(st.x0), std::fabs(st.x)) * std::numeric_limits<double>::epsilon();
            end.reach[i] = std::max(end.reach[i], std::fabs(y[i]));
            stepError = std::max(stepError, std::fabs(w.yerr[i]));
        }
        if (!w.beyondTolerance && stepError > end.worstError) {
            end.worstError = stepError;
            end.worstAt = st.x0 + st.hdid / 2;
            end.worstAtEnd = st.x0 == x1 || st.x == x2;
        }
    }

    // No step moves x further into a narrow stretch of the law than half
    // its width, nor jumps over one: a stage reads it, and the error control
    // takes it from there.
    void CapAtNarrow() {
        st.narrow = false;
        const double speed = std::fabs(st.dydx[1]), push = nvar == 2 ? std::fabs(st.dydx[2]) : 0.0;
        const double h = std::fabs(st.h), reach = speed * h + push * h * h / 2;
        const double x = y[1], ahead = st.dydx[1] * st.h >= 0 ? 1.0 : -1.0;
        for (const auto& [a, b] : *narrow) {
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

    // Whether a motion's step that read the law large is searched for a
    // pole: when the steps crawl or it read the law very large, and the law
    // grew over the step or has grown well beyond what the last fruitless
    // search read (a pole's law grows without end, a stiff contact's levels
    // off); or when its stages read more than both of its ends or the law
    // changes sign across it, as across a pole.
    bool Searched(bool crawling) {
        if (!(motion && w.largestRead > kPoleTrigger * lawScale)) return false;
        const double read = w.largestRead, stray = w.strayLast;
        const bool strayed = w.strayed;
        w.Derivs(nvar, st.x, y.data(), st.scratch.data());
        const double f0 = st.dydx[static_cast<size_t>(nvar)], f1 = st.scratch[static_cast<size_t>(nvar)];
        w.largestRead = read;
        w.strayLast = stray;
        w.strayed = strayed;
        return ((crawling || read > kPoleSearch * lawScale) &&
                (std::fabs(f1) > std::fabs(f0) || read > kRegrowth * st.searchedUpTo)) ||
               f0 * f1 < 0 || read > 2 * std::max(std::fabs(f0), std::fabs(f1));
    }

    // Whether a pole between the step's start and its end stops the motion
    // there (*motion then says where). Steps that crawl towards one without
    // passing it look ahead along the state's slope, a few steps and many
    // further on.
    bool PoleStops() {
        const bool crawling = std::fabs(st.hdid) < kCrawl * span;
        if (!Searched(crawling)) return false;
        // Along the step's own interpolant: Searched left the slopes at its
        // end in scratch.
        double at = PoleOnStep(law.expr, nvar, st.x0, st.y0.data(), st.dydx.data(), st.x, y.data(), st.scratch.data(),
                               st.yEnd.data());
        double from = st.x0, reach = st.x - st.x0;
        if (!std::isfinite(at) && crawling) {
            // The slopes at the step's end, apart from those at its start,
            // which a crossing's steps retake from.
            w.Derivs(nvar, st.x, y.data(), st.slope.data());
            for (double ahead = 10; ahead <= 1e4 && !std::isfinite(at); ahead *= 10) {
                reach = ahead * st.hdid;
                for (int i = 1; i <= nvar; ++i) st.scratch[i] = y[i] + reach * st.slope[i];
                at = PoleOnSegment(law.expr, nvar, st.x, y.data(), st.x + reach, st.scratch.data(), st.yEnd.data());
            }
            from = st.x;
        }
        if (!std::isfinite(at)) st.searchedUpTo = std::max(st.searchedUpTo, w.largestRead);
        // A pole ahead that lies past the end does not stop the motion short
        // of it.
        if (!(std::isfinite(at) && (from + at * reach - x2) * (x2 - x1) <= 0)) return false;
        motion->kind = MotionStop::kUnbounded;
        motion->t = from + at * reach;
        motion->within = std::fabs(reach);
        motion->x = st.yEnd[1];
        motion->v = nvar == 2 ? st.yEnd[2] : 0.0;
        motion->readsState = readsState;
        return true;
    }

    // Whether the step of length hh whose stages are in the work arrays
    // ends or reads the law beyond a switch: its fifth stage reads it at the
    // end, its sixth (left in ytemp) at seven eighths of the step.
    bool Beyond(double hh, const double* out) const { return w.strayed || events.Beyond(st.sides, st.x0 + hh, out); }

    // The step of length hh from the step's start, into out; whether it
    // ends or reads the law beyond a switch.
    bool Take(double hh, double* out) {
        if (nvar == 1)
            CashKarp<1>(nvar, st.y0.data(), st.dydx.data(), st.x0, hh, out, st.scratch.data(), w);
        else
            CashKarp<2>(nvar, st.y0.data(), st.dydx.data(), st.x0, hh, out, st.scratch.data(), w);
        return Beyond(hh, out);
    }

    // A step whose state crosses a switch ends where its own interpolant (a
    // cubic through its ends and slopes) first lies beyond it, without
    // halving the step again, and the next step starts there on the far
    // side. The law there decides whether the state is held on the switch.
    bool LocateOnStep(bool grazing = false) {
        const double tEnd = std::clamp(st.x, w.tLo, w.tHi);
        const std::optional<double> rate = TryLawValue(law.expr, nvar, tEnd, y.data());
        if (!rate || !std::isfinite(*rate)) return false;
        if (nvar == 2) st.slope[1] = y[2];
        st.slope[static_cast<size_t>(nvar)] = *rate;
        double at = st.x;
        st.turn = std::nan("");
        if (!CrossingOnStep(events, st.sides, nvar, st.x0, st.hdid, st.y0.data(), st.dydx.data(), y.data(),
                            st.slope.data(), at, st.yhi.data(), grazing ? &st.turn : nullptr))
            return false;
        // The step restarts from the located instant, taken again up to it,
        // so that the state there keeps the step's own accuracy. Where that
        // state is not yet beyond the switch, the step is placed by halving.
        const size_t lastC = static_cast<size_t>(nvar);
        Take(at - st.x0, st.ylo.data());
        if (!events.Beyond(st.sides, at, st.ylo.data())) return false;
        // Stages that read the law beyond the switch spoil the step taken
        // again; then it and the interpolant disagree beyond the step's
        // tolerance.
        for (int i = 1; i <= nvar; ++i)
            if (!(std::fabs(st.ylo[i] - st.yhi[i]) <= eps * st.yscal[i])) return false;
        st.x = at;
        std::copy(st.ylo.begin(), st.ylo.end(), y.begin());
        end.switched = true;
        events.Sticks(st.sides, law.expr, st.x, y.data(), st.y0[lastC], y[lastC], st.size[lastC]);
        events.Sides(st.x, y.data(), st.sides);
        return true;
    }

    // What placing a step at a switch did: the step crossed it, or the
    // next one approaches it (taken as the crossing asks, uncapped by hmin).
    struct Crossing {
        bool crossed = false, approaching = false;
    };

    // The accepted step is the last one QualityStep tried. A step right
    // after a crossing whose end stayed before the switch passes unchecked,
    // so that the motion goes on.
    Crossing Cross() {
        if (events.Empty()) return {};
        if (st.passOnce) {
            // Only the last step's stages read the law beyond the switch:
            // the crossing this one makes, however short, is placed on its
            // interpolant, not left inside it.
            st.passOnce = false;
            if (Beyond(st.hdid, y.data()) && LocateOnStep()) return {true, true};
            events.Sides(st.x, y.data(), st.sides);
            return {};
        }
        if (std::fabs(st.hdid) > kCrossingStep * span && Beyond(st.hdid, y.data()) && LocateOnStep())
            return {true, true};
        if (Beyond(st.hdid, y.data())) return Approach();
        // A path that only grazes a switch between the step's stages (a
        // throw that just reaches a band in x and turns back) crosses it on
        // the step's own interpolant, at the turn: the step is taken again
        // up to there, and the crossing approached as any other. Only a
        // step over which the position turns is read so.
        if (nvar == 2 && st.y0[2] * y[2] <= 0 && std::fabs(st.hdid) > kCrossingStep * span) {
            if (LocateOnStep(true)) return {true, true};
            if (std::isfinite(st.turn) && Take(st.turn - st.x0, st.yhi.data())) {
                st.hdid = st.turn - st.x0;
                std::copy(st.yhi.begin(), st.yhi.end(), y.begin());
                st.x = st.turn;
                return Approach();
            }
        }
        return {};
    }

    // A step that crosses a switch it could not place on its interpolant:
    // the crossing is located by halving, and the step taken up to the last
    // point before it, and again; or, short enough, past it.
    Crossing Approach() {
        std::copy(st.y0.begin(), st.y0.end(), st.ylo.begin());
        std::copy(y.begin(), y.end(), st.yhi.begin());
        const auto take = [this](double hh, double* out) { return Take(hh, out); };
        const auto [lo, hi] = events.Locate(st.sides, st.x0, st.hdid, take, st.ylo.data(), st.yhi.data(), m);
        if (std::fabs(st.hdid) <= kCrossingStep * span) return Pass(hi);
        st.x = st.x0 + lo;
        std::copy(st.ylo.begin(), st.ylo.end(), y.begin());
        st.hnext = kApproach * st.hdid;
        return {true, true};
    }

    // Short enough: the step passes the switch, to hi. Its end may still lie
    // before it, with only its last stages beyond (a law that drives the
    // state back).
    Crossing Pass(double hi) {
        Take(hi, st.yhi.data());
        const size_t last = static_cast<size_t>(nvar);
        const bool endBeyond = events.Beyond(st.sides, st.x0 + hi, st.yhi.data());
        const double across = endBeyond ? st.yhi[last] : w.strayLast;
        Crossing c;
        c.crossed = st.x0 + hi != st.x;
        st.x = st.x0 + hi;
        std::copy(st.yhi.begin(), st.yhi.end(), y.begin());
        end.switched = true;
        const bool held = events.Sticks(st.sides, law.expr, st.x, y.data(), st.y0[last], across, st.size[last]);
        events.Sides(st.x, y.data(), st.sides);
        // Nothing holds it: one more step as short passes the switch
        // unchecked.
        st.passOnce = !held && !endBeyond;
        if (st.passOnce) {
            st.hnext = st.hdid;
            c.approaching = true;
        }
        return c;
    }

    // A crossing of a switch counts once the state has moved a share of its
    // size on the far side.
    void CountCrossing() {
        if (st.sides == st.steadySides) {
            st.away = false;
            return;
        }
        if (!st.away) std::copy(st.y0.begin(), st.y0.end(), st.yCross.begin());
        st.away = true;
        for (int i = 1; i <= nvar && st.away; ++i)
            if (std::fabs(y[i] - st.yCross[i]) > kCrossingMove * st.size[i]) {
                ++end.crossings;
                st.steadySides = st.sides;
                st.away = false;
            }
    }

    // Whether the step ended the section.
    bool SectionDone(const Section& s) const {
        return (st.last && st.hdid == st.htry) || (st.x - s.to) * (s.to - s.from) >= 0.0;
    }

    // The next step: no shorter than hmin, unless it approaches a switch or
    // crosses a narrow stretch of the law, and capped at the section's
    // longest.
    void PlanNext(bool approaching) {
        // Across a narrow stretch of the law the steps the error control
        // asks for may be shorter than hmin: the feature is as narrow.
        if (!approaching && !st.narrow && std::fabs(st.hnext) < hmin) st.hnext = std::copysign(hmin, st.hnext);
        st.wanted = std::fabs(st.hnext);
        st.h = std::copysign(std::min(std::fabs(st.hnext), hmax), st.hnext);
    }

    // The state at a point of the table the section ends at.
    void TablePoint(const Section& s) {
        if (!atPoints) return;
        const auto at = std::lower_bound(points->begin(), points->end(), s.to);
        if (at != points->end() && *at == s.to) (*atPoints)[static_cast<size_t>(at - points->begin())] = y;
    }

    // A fault of the law after the start: a point the motion cannot pass,
    // which *motion locates between the last state the law was read at and
    // the one it has no value at.
    rt::Outcome<AdaptiveEnd> Fault(const rt::RuntimeError& e) {
        if (motion) {
            motion->kind = MotionStop::kUnbounded;
            motion->overflow = e.code() == rt::ErrorCode::Overflow;
            motion->t = w.lastT;
            motion->within = std::max(std::fabs(st.hdid), std::fabs(st.h));
            motion->x = w.lastY[1];
            motion->v = nvar == 2 ? w.lastY[2] : 0.0;
            motion->readsState = readsState;
            if (!motion->overflow) {
                double state[3] = {0, 0, 0};
                auto at = [&](double u) {
                    for (int i = 1; i <= nvar; ++i) state[i] = w.goodY[i] + u * (w.lastY[i] - w.goodY[i]);
                    return w.goodT + u * (w.lastT - w.goodT);
                };
                // A point where the law has no value bounds where the motion
                // stops: the first such share of the way.
                auto noValue = [&](double u) { return !TryLawValue(law.expr, nvar, at(u), state).has_value(); };
                motion->t = at(Halve(0.0, 1.0, noValue).second);
                motion->x = state[1];
                motion->v = nvar == 2 ? state[2] : 0.0;
            }
        }
        return rt::Outcome<AdaptiveEnd>::Refusal(
            ImpreciseIntegralMessage(x1, x2, ShownPoint(w.lastT, span), std::string(var)));
    }

    const OdeLaw& law;
    const int nvar;
    const size_t m;
    const double x1, x2, eps, hmin, span;
    const std::string_view var;
    const int maxSteps;
    const double sizeShare;
    bool* const stepsRanOut;
    MotionStop* const motion;
    const std::vector<double>* const points;
    std::vector<std::vector<double>>* const atPoints;
    Work w;
    AdaptiveEnd end;
    std::vector<double>& y;  // the state, end.y
    DriveState st;
    double largest = 0;  // the law's largest size over the interval
    std::vector<Section> sections;
    Events events;
    const double pathStep;  // a motion's longest step
    // The law's size over the problem: beyond a large multiple of it, a
    // step is searched for a point where the law grows without bound.
    const double lawScale;
    bool readsState = false;  // a motion's law reads the state
    double hmax = 0;          // the section's longest step
    // The narrow stretches of the law in x the scan found (null: none).
    const std::vector<std::pair<double, double>>* narrow = nullptr;
};

// The adaptive driver. With `motion` given it integrates a motion: a law
// that reads the state is read along the path at steps of at most a share of
// the interval, a step that carries the motion to a point where the law grows
// without bound stops it there, and *motion says why it stopped.
rt::Outcome<AdaptiveEnd> Drive(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
                               double h1, double hmin, std::string_view var, int maxSteps, double sizeShare,
                               bool* stepsRanOut, MotionStop* motion, const std::vector<double>* points = nullptr,
                               std::vector<std::vector<double>>* atPoints = nullptr, OdeScan* scan = nullptr,
                               double pathSteps = kPathSteps) {
    if (stepsRanOut) *stepsRanOut = false;
    CheckLaw(law);
    CheckSize(ystart, law.order);
    AngleUnitScope unit(law.angleFactor);
    Driver d(law, ystart, x1, x2, eps, h1, hmin, var, maxSteps, sizeShare, stepsRanOut, motion, points, atPoints, scan,
             pathSteps);
    try {
        for (const Section& s : d.sections) {
            d.Enter(s);
            while (d.st.x != s.to) {
                if (d.events.Held()) {
                    d.MoveHeld(s);
                    continue;
                }
                if (d.StepsRanOut()) return rt::Outcome<AdaptiveEnd>::Refusal(TooManyStepsMessage(x1, x2));
                d.Step(s);
                if (d.PoleStops())
                    return rt::Outcome<AdaptiveEnd>::Refusal(
                        ImpreciseIntegralMessage(x1, x2, ShownPoint(motion->t, d.span), std::string(var)));
                const Driver::Crossing c = d.Cross();
                if (!c.crossed && !c.approaching) d.CountCrossing();
                if (!c.approaching && !c.crossed && d.SectionDone(s)) break;
                d.PlanNext(c.approaching);
            }
            d.TablePoint(s);
        }
    } catch (const rt::RuntimeError& e) {
        // A fault at the start is the law's own (a formula with no value
        // there); one further on is a point the motion cannot pass.
        if (!d.st.started || !d.w.inLaw) throw;
        return d.Fault(e);
    }
    d.end.steps = d.st.steps;
    d.end.chosen = d.st.chosen;
    return std::move(d.end);
}

}  // namespace

rt::Outcome<AdaptiveEnd> IntegrateAdaptive(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2,
                                           double eps, double h1, double hmin, std::string_view var, int maxSteps,
                                           double sizeShare, bool* stepsRanOut) {
    return Drive(law, ystart, x1, x2, eps, h1, hmin, var, maxSteps, sizeShare, stepsRanOut, nullptr);
}

double ShownPoint(double t, double span) {
    if (!(span > 0) || !std::isfinite(t)) return t;
    const double digits = -std::floor(std::log10(span * 1e-6));
    if (digits > 22 || digits < -22) return t;
    return rt::RoundToPlace(t, static_cast<int>(digits));
}

// To a place whose unit is at least `within`.
double ShownPoint(double t, double span, double within) {
    return ShownPoint(t, std::max(span * 1e-6, 10 * within) * 1e6);
}

std::string MotionMessage(const MotionStop& stop, double t0, double t, bool graph) {
    const std::string asked = rt::NumberText(t), start = rt::NumberText(t0);
    if (stop.atRestWithoutValue)
        return "El movimiento no puede pasar de t = " +
               rt::NumberText(ShownPoint(stop.t, std::fabs(stop.t - t0), 1e-5)) +
               ": allí el cuerpo se detiene y la ley no tiene valor con v = 0.\r\n" + kFrictionAdvice;
    if (stop.kind == MotionStop::kStepsRanOut)
        return "No pude seguir el movimiento de t = " + start + " a t = " + asked + " en " +
               std::to_string(kMaxMotionSteps) + " pasos: la ley cambia demasiado rápido.\r\n" +
               (graph ? "Grafica un intervalo más corto o más cercano a t = " + start + "."
                      : "Pide los valores en un instante más cercano a t = " + start + ".");
    // The instant to a millionth of the way to it, whatever instant was
    // asked; a place to a hundred-thousandth of the sizes it had, so that
    // what is 0 to the digits known reads 0.
    constexpr double kAtStart = 1e-9;  // of the way asked: a stop closer to the start is at it
    const std::string at = rt::NumberText(
        ShownPoint(stop.t, std::max(std::fabs(stop.t - t0), kAtStart * std::fabs(t - t0)), stop.within) + 0.0);
    auto place = [](double value, double size, double within) {
        return rt::NumberText(ShownPoint(value, 10 * std::max(std::fabs(value), size), within) + 0.0);
    };
    std::string why;
    if (stop.overflow) {
        why = "la posición o la velocidad crecen sin límite";
    } else {
        why = stop.edge ? "la ley deja de tener valor" : "la ley crece sin límite";
        if (stop.readsState && stop.inBoth)
            why += " en x = " + place(stop.x, stop.sizeX, stop.withinX) +
                   ", v = " + place(stop.v, stop.sizeV, stop.withinV);
        else if (stop.readsState && stop.inVelocity)
            why += " en v = " + place(stop.v, stop.sizeV, stop.withinV) +
                   " (x = " + place(stop.x, stop.sizeX, stop.withinX) + ")";
        else if (stop.readsState)
            why += " en x = " + place(stop.x, stop.sizeX, stop.withinX);
    }
    const bool forward = t >= t0;
    return "El movimiento no puede pasar de t = " + at + ": allí " + why + ".\r\n" +
           (graph
                ? (forward ? "Grafica un intervalo que termine antes de ese instante."
                           : "Grafica un intervalo que empiece después de ese instante.")
                : (forward ? "Pide los valores antes de ese instante." : "Pide los valores después de ese instante."));
}

std::string ImpreciseIntegralMessage(double x1, double x2, double at, const std::string& var) {
    const std::string where = std::isfinite(at) ? "cerca de " + var + " = " + rt::NumberText(at)
                                                : std::string("en algún punto del intervalo");
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + ": la fórmula crece sin límite o cambia demasiado rápido " + where +
           ".\r\nRevisa la fórmula o toma un intervalo que no incluya ese punto.";
}

namespace {

// The state (t, x[, v]) as a refusal names it.
std::string StateText(int order, double t, const double* y) {
    std::string text = "t = " + rt::NumberText(t) + ", x = " + rt::NumberText(y[1]);
    if (order == 2) text += ", v = " + rt::NumberText(y[2]);
    return text;
}

// A refusal when the law has no value at the start state: the motion
// cannot begin. An overflow there is a value beyond every number.
std::optional<std::string> StartRefusal(const OdeLaw& law, const std::vector<double>& ystart, double x1) {
    CheckLaw(law);
    CheckSize(ystart, law.order);
    if (law.order != 1 && law.order != 2) return std::nullopt;
    AngleUnitScope unit(law.angleFactor);
    bool overflow = false;
    try {
        LawValue(law.expr, law.order, x1, ystart.data());
        return std::nullopt;
    } catch (const rt::RuntimeError& e) { overflow = e.code() == rt::ErrorCode::Overflow; }
    const std::string where = StateText(law.order, x1, ystart.data());
    if (overflow)
        return "Al empezar el movimiento, en " + where +
               ", el valor de la ley es demasiado grande para calcularlo.\r\nCambia las condiciones iniciales o la "
               "ley.";
    std::string advice = "Cambia las condiciones iniciales o la ley.";
    if (law.order == 2 && FrictionWithoutRest(law.expr, x1, ystart[1])) advice = kFrictionAdvice;
    return "La ley no tiene valor al empezar el movimiento, en " + where + ".\r\n" + advice;
}

// Whether a motion of a second-order law stopped where the body comes to
// rest and the law, a friction written without SGN, has no value: its
// steps then cross rest back and forth without end. The instant it comes to
// rest is the first from which the motion cannot be followed in a few steps.
void SeeRest(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double eps, double h1) {
    if (law.order != 2 || stop.kind == MotionStop::kNone) return;
    {
        AngleUnitScope unit(law.angleFactor);
        if (!FrictionWithoutRest(law.expr, stop.t, stop.x)) return;
    }
    constexpr int kFewSteps = 2 * static_cast<int>(kPathSteps), kHalvings = 40;
    // The first instant from which the motion is not followed.
    const auto lost = [&](double to) {
        MotionStop probe;
        return !Drive(law, ystart, x1, to, eps, h1, 0.0, "t", kFewSteps, kSizeShare, nullptr, &probe).ok();
    };
    stop.t = Halve(x1, stop.t, lost, kHalvings).second;
    stop.atRestWithoutValue = true;
}

// The instant a motion stopped at a point it cannot pass, found whatever
// instant was asked: the latest instant the motion reaches (lo, in the
// state yLo) and the earliest it does not (hi), first sought within `width`
// of the instant `around`, then halved to a `share` of the way from x1,
// each time from the state at lo. `stop` becomes the stop met closest to
// that instant; `sizes` receives the law's size at each later instant
// reached.
struct Reached {
    double lo = 0, hi = 0;
    std::vector<double> yLo;
    MotionStop stop;
    // The sizes of the law and of the state at the instants reached, latest
    // last.
    struct Size {
        double t, law, x, v;
    };
    std::vector<Size> sizes;
};
constexpr int kPinHalvings = 60;
// The narrowest first bracket, as a share of the way from x1.
constexpr double kNear = 1e-4;
// The steps a probe may take; past a state that outgrows every number the
// steps shrink to the spacing of the doubles without reaching it, and a
// probe there ends when they run out, after fewer.
constexpr int kPinSteps = 1000, kPinStepsPastBlowUp = 3 * static_cast<int>(kPathSteps);
Reached Pin(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps, double h1,
            const MotionStop& first, double around, double width, double share, bool blowUp) {
    Reached r;
    r.stop = first;
    r.lo = x1;
    r.hi = x2;
    r.yLo = ystart;
    double stopped = 0;  // where the last probe that did not reach its instant stopped, when before it
    auto reaches = [&](double to) {
        stopped = to;
        MotionStop probe;
        std::optional<AdaptiveEnd> end;

        try {
            auto taken = Drive(law, r.yLo, r.lo, to, eps, std::min(h1, std::fabs(to - r.lo)), 0.0, "t",
                               blowUp ? kPinStepsPastBlowUp : kPinSteps, kSizeShare, nullptr, &probe);
            if (taken.ok()) end = *taken;
        } catch (const rt::RuntimeError&) {
            return false;  // the state reached has no value of the law: the motion ends before it
        }
        if (!end) {
            if (probe.kind == MotionStop::kUnbounded) {
                r.stop = probe;
                // The motion cannot pass where it stopped either.
                if ((probe.t - r.lo) * (to - probe.t) > 0) stopped = probe.t;
            }
            return false;
        }
        AngleUnitScope unit(law.angleFactor);
        const std::optional<double> f = TryLawValue(law.expr, law.order, to, end->y.data());
        if (!f) return false;
        // A probe that starts close to the point may step over it (a pole
        // in v the motion crosses): the way from its start to its end is
        // searched for it too.
        std::vector<double> yAt(r.yLo.size());
        const double over = PoleOnSegment(law.expr, law.order, r.lo, r.yLo.data(), to, end->y.data(), yAt.data());
        if (std::isfinite(over)) return false;  // where on the way is not known: the path is no straight line
        std::copy(end->y.begin() + 1, end->y.end(), r.yLo.begin() + 1);
        r.sizes.push_back({to, std::fabs(*f), std::fabs(end->y[1]), law.order == 2 ? std::fabs(end->y[2]) : 0.0});
        return true;
    };
    // A first bracket around the instant expected: reached at its start, not
    // at its end; where either fails, the whole way is halved.
    const double ahead = x2 > x1 ? 1.0 : -1.0;
    width = std::max(width, kNear * std::fabs(around - x1));
    const double from = around - 2 * ahead * width, to = around + 2 * ahead * width;
    if ((from - x1) * ahead > 0 && (from - x2) * ahead < 0) {
        if (!reaches(from))
            r.hi = stopped;
        else
            r.lo = from;
    }
    if (r.hi == x2 && (to - r.lo) * ahead > 0 && (to - x2) * ahead < 0) {
        if (reaches(to))
            r.lo = to;
        else
            r.hi = stopped;
    }
    // A probe that stopped short of its instant knows where it stopped: the
    // next probe tries just before that, closing the bracket at once when
    // the stop was found precisely (a state outgrowing every number).
    std::optional<double> justBefore;
    for (int i = 0; i < kPinHalvings && std::fabs(r.hi - r.lo) > share * std::fabs(r.hi - x1); ++i) {
        const double mid = justBefore ? *justBefore : r.lo + (r.hi - r.lo) / 2;
        justBefore.reset();
        if (mid == r.lo || mid == r.hi) break;
        if (reaches(mid)) {
            r.lo = mid;
        } else {
            const bool short_ = stopped != mid;
            r.hi = stopped;
            const double before = stopped - ahead * share / 2 * std::fabs(stopped - x1);
            if (short_ && (before - r.lo) * ahead > 0 && (r.hi - before) * ahead > 0) justBefore = before;
        }
    }
    return r;
}

// What the law does where the motion stopped: its value outgrows every
// number there (the motion blows up), or it grows without bound as the
// motion closes in (a pole), or, bounded on the way, it has no value past
// the point (an edge); and whether that point is one of x or of v: the
// component whose move away from it changes the law the most. `sizes`
// holds the law's size at instants reached, closing in; none reached, the
// law's value at the start (x1, ystart) tells an edge. A point in t alone is
// no place of the state. Where the state grows with the law as the motion
// closes in, no place of the state is the point: the state itself grows
// without bound there (x^1.5, v^2).
void Judge(MotionStop& stop, const OdeLaw& law, const std::vector<Reached::Size>& sizes, double x1,
           const std::vector<double>& ystart) {
    AngleUnitScope unit(law.angleFactor);
    const int n = law.order;
    double state[3] = {0, stop.x, stop.v};
    std::optional<double> here;
    try {
        here = LawValue(law.expr, n, stop.t, state);
    } catch (const rt::RuntimeError& e) {
        if (e.code() == rt::ErrorCode::Overflow) stop.overflow = true;
    }
    // How much a move of t or of a component away from the point changes
    // the law: a value lost or gained is the most.
    constexpr double kMove = 1e-3;
    auto change = [&](int i) {
        double most = 0;
        for (const double side : {1.0, -1.0}) {
            double moved[3] = {stop.t, stop.x, stop.v};
            moved[i] += side * kMove * std::max(std::fabs(moved[i]), 1.0);
            const std::optional<double> there = TryLawValue(law.expr, n, moved[0], moved);
            if (!here && !there) continue;
            if (!here || !there) return kInfinity;
            most = std::max(most, std::fabs(std::log((std::fabs(*there) + 1e-300) / (std::fabs(*here) + 1e-300))));
        }
        return most;
    };
    const double inT = change(0), inX = change(1), inV = n == 2 ? change(2) : 0.0;
    // A law that outgrows every number as t alone moves grows without bound
    // in t: the state it moved is still a number.
    if (inT > std::max(inX, inV)) {
        stop.readsState = false;
        if (stop.overflow) {
            stop.overflow = false;
            return;
        }
    }
    if (stop.overflow) return;
    stop.inVelocity = inV > inX;
    // Moves of x and of v that change the law alike: a place of both.
    constexpr double kAlike = 2;
    stop.inBoth = n == 2 && inX > 0 && inV > 0 && inX >= inV / kAlike && inV >= inX / kAlike;
    // The law 1000 times closer to the point than before: a pole's grows.
    constexpr double kCloser = 1e3, kGrowth = 10;
    if (sizes.empty()) stop.edge = TryLawValue(law.expr, n, x1, ystart.data()).has_value();
    if (!sizes.empty()) {
        const Reached::Size& last = sizes.back();
        const double gap = std::fabs(stop.t - last.t);
        for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
            if (std::fabs(stop.t - it->t) >= kCloser * gap) {
                stop.edge = !(last.law > kGrowth * it->law);
                // The position growing with the law: no place of x holds the
                // point. The velocity alone growing at a law of v: no place of
                // v does (a law of x makes v grow as x nears its pole).
                // A law that grows without bound in t carries the state with it:
                // the point is one of t.
                const bool grows = !stop.edge && stop.readsState;
                stop.growsX = grows && last.x > kGrowth * it->x;
                stop.growsV = grows && last.v > kGrowth * it->v && (stop.growsX || stop.inVelocity);
                stop.overflow = stop.growsX || stop.growsV;
                break;
            }
    }
}

// A motion stopped where it cannot go on: the instant pinned at the
// tolerance asked and at one a hundred times tighter, named to the digits
// on which the two agree; the state there, with what the law does.
void Confirm(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
             double h1) {
    if (stop.kind != MotionStop::kUnbounded) return;
    // The first stop was met within a step of where it lies; the tighter
    // tolerance moves it a small share of the way. Named to a millionth of
    // the way at most, the instants are pinned a little finer, at no looser
    // a tolerance than a graph's, so that a graph and the values name the
    // same instant.
    constexpr double kCoarse = 1e-7, kFine = 1e-8, kLoosest = 1e-6;
    const double pinned = std::min(eps, kLoosest);
    // A state that outgrows every number: the law overflows there whatever
    // the instant (a law of t alone that overflows is no blow-up).
    bool blowUp = true;
    {
        AngleUnitScope unit(law.angleFactor);
        const double state[3] = {0, stop.x, stop.v};
        for (const double t : {stop.t, stop.t - 1e-3 * std::max(std::fabs(stop.t), 1.0)}) {
            try {
                LawValue(law.expr, law.order, t, state);
                blowUp = false;
            } catch (const rt::RuntimeError& e) { blowUp = blowUp && e.code() == rt::ErrorCode::Overflow; }
        }
    }
    const Reached coarse = Pin(law, ystart, x1, x2, pinned, h1, stop, stop.t, stop.within, kCoarse, blowUp);
    const Reached fine = Pin(law, ystart, x1, x2, pinned / 100, h1, coarse.stop, coarse.hi,
                             std::fabs(coarse.hi - coarse.lo), kFine, blowUp);
    stop = fine.stop;
    stop.t = fine.hi;
    stop.within = std::max(std::fabs(coarse.hi - fine.hi), std::fabs(fine.hi - fine.lo));
    stop.withinX = std::fabs(coarse.stop.x - fine.stop.x);
    stop.withinV = std::fabs(coarse.stop.v - fine.stop.v);
    // The sizes the state may take over the way asked for.
    const double span = std::fabs(x2 - x1);
    stop.sizeX = law.order == 2 ? std::max(std::fabs(ystart[1]), std::fabs(ystart[2]) * span) : std::fabs(ystart[1]);
    stop.sizeV = law.order == 2 ? std::fabs(ystart[2]) : 0.0;
    Judge(stop, law, fine.sizes, x1, ystart);
}

}  // namespace

rt::Outcome<std::vector<double>> ODEInt(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2,
                                        double eps, double h1, double hmin, bool* stepsRanOut, OdeRun* run,
                                        OdeScan* scan, double pathSteps, bool rough) {
    if (stepsRanOut) *stepsRanOut = false;
    if (const auto refusal = StartRefusal(law, ystart, x1)) return rt::Outcome<std::vector<double>>::Refusal(*refusal);
    MotionStop stop;
    rt::Outcome<AdaptiveEnd> end =
        Drive(law, ystart, x1, x2, eps, h1, hmin, "t", rough ? kMaxMotionSteps / 4 : kMaxMotionSteps, kSizeShare,
              stepsRanOut, &stop, nullptr, nullptr, scan, pathSteps);
    if (!end.ok() && rough) return rt::Outcome<std::vector<double>>::Refusal(end.message());
    if (!end.ok()) {
        Confirm(stop, law, ystart, x1, x2, eps, h1);
        SeeRest(stop, law, ystart, x1, eps, h1);
        return rt::Outcome<std::vector<double>>::Refusal(MotionMessage(stop, x1, x2));
    }
    if (run) *run = OdeRun{end->steps, end->switched, end->chosen, end->cutShare, end->crossings, end->xLo, end->xHi};
    std::vector<double> state = ystart;
    std::copy(end->y.begin() + 1, end->y.end(), state.begin() + 1);
    return state;
}

rt::Outcome<OdeTable> MotionTable(const OdeLaw& law, const std::vector<double>& vstart, double x1, double x2, int nstep,
                                  double eps, bool* stepsRanOut) {
    if (stepsRanOut) *stepsRanOut = false;
    rt::ExpectIndex(nstep, 1, kMaxTableSteps, "table steps");
    const int nvar = law.order;
    CheckSize(vstart, nvar);
    OdeTable table;
    table.times.assign(static_cast<size_t>(nstep) + 2, 0.0);
    table.states = Matrix(nvar, nstep + 1);
    table.times[1] = x1;
    for (int i = 1; i <= nvar; ++i) table.states(i, 1) = vstart[static_cast<size_t>(i)];
    table.points = 1;
    if (x1 == x2) return table;
    if (const auto refusal = StartRefusal(law, vstart, x1)) return rt::Outcome<OdeTable>::Refusal(*refusal);
    // The points after the start, ascending, x2 among them.
    std::vector<double> points;
    const double h = (x2 - x1) / nstep;
    for (int k = 1; k <= nstep; ++k) points.push_back(k == nstep ? x2 : x1 + k * h);
    if (x2 < x1) std::reverse(points.begin(), points.end());
    std::vector<std::vector<double>> atPoints(points.size());
    MotionStop stop;
    const rt::Outcome<AdaptiveEnd> end = Drive(law, vstart, x1, x2, eps, std::fabs(h), 0.0, "t", kMaxMotionSteps,
                                               kSizeShare, stepsRanOut, &stop, &points, &atPoints);
    if (!end.ok()) {
        Confirm(stop, law, vstart, x1, x2, eps, std::fabs(h));
        SeeRest(stop, law, vstart, x1, eps, std::fabs(h));
        return rt::Outcome<OdeTable>::Refusal(MotionMessage(stop, x1, x2, true));
    }
    for (size_t k = 0; k < points.size(); ++k) {
        const int col = x2 > x1 ? static_cast<int>(k) + 2 : nstep + 1 - static_cast<int>(k);
        table.times[static_cast<size_t>(col)] = points[k];
        for (int i = 1; i <= nvar; ++i) table.states(i, col) = atPoints[k].at(static_cast<size_t>(i));
    }
    table.points = nstep + 1;
    return table;
}

}  // namespace num
