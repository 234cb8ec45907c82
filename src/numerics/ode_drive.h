#pragma once
// The adaptive driver's parts, private to the numerics library: what its
// caller asks (DriveSettings), the state of the step being taken (StepState),
// and its jobs, each in a file of its own that reads only what it is given:
// the sections and entering one (ode_section.cpp), moving a held state
// (ode_hold.cpp), a step (ode_step.cpp), the pole check (ode_pole.cpp), the
// crossing of a switch (ode_cross.cpp), the table points (ode_table.cpp) and
// the fault that stops a motion (ode_fault.cpp). The loop over them is Drive
// (ode_drive.cpp).
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerics/ode_internal.h"
#include "numerics/ode_steps.h"

namespace num::ode_detail {

// What the caller of the adaptive driver asks.
struct DriveSettings {
    double x1 = 0, x2 = 0;          // the interval, in the direction of integration
    double eps = 0;                 // the relative tolerance
    double h1 = 0, hmin = 0;        // the first step and the least
    std::string_view var = "t";     // the variable a refusal names a point of
    int maxSteps = kMaxSteps;       // the steps it takes before it gives up
    double sizeShare = kSizeShare;  // the share of the problem's size in each error scale
    // A motion's least count of steps over the interval (no step is longer
    // than the interval over it).
    double pathSteps = kPathSteps;
    // A table's points after the start, ascending, x2 among them: the
    // sections end at each, and the state there is kept (null: none).
    const std::vector<double>* points = nullptr;
    // Where a fault of the law stopped the steps is written here (null: not
    // asked).
    double* faultAt = nullptr;
};

// A step that crosses a switch reads the law beyond it in its last stages,
// which moves its end by about the step squared times the law's jump: the
// crossing is sought with shorter steps until a step no longer than this
// share of the interval passes it, accepted beyond its tolerance.
inline constexpr double kCrossingStep = 1e-8;

// The narrow stretches of a law in x (OdeScan::narrow).
using NarrowStretches = std::vector<std::pair<double, double>>;

// The state of the step being taken, from index 1.
struct StepState {
    StepState(const std::vector<double>& ystart, int n, double h1);
    std::vector<double> y;            // the state
    double x = 0;                     // where it stands
    double h = 0;                     // the length of the next step
    double hmax = 0;                  // the section's longest step
    double wanted = 0;                // the length the error control last asked for, before the caps
    double x0 = 0, htry = 0;          // the start of the step last taken and the length it tried
    double hdid = 0, hnext = 0;       // the length it took and the one it asks for next
    bool last = false;                // the step was to end at its section's end
    std::vector<double> y0;           // the state at the step's start
    std::vector<double> dydx, yscal;  // the slopes and error scales there
    std::vector<double> size;         // the size of each component over the problem
    std::vector<int> sides;           // the sides of the switches the state stands on
    bool narrow = false;              // the step met a narrow stretch of the law in x
    bool started = false;             // the law was read at the start
    int steps = 0, chosen = 0;        // the steps taken, and those whose length the error control chose
    int heldMoves = 0;                // the moves taken held on a switch, bounded as the steps are
};

// ---- the sections (ode_section.cpp)

// The sections the driver steps through, x1 to x2 in the order it takes
// them: those of the scan of the same problem when `scan` holds one (else
// they are made and kept there), cut at the points of a table; `largest`
// receives the law's largest size over the interval.
std::vector<Section> PlanSections(const OdeLaw& law, const std::vector<double>& y, const DriveSettings& settings,
                                  OdeScan* scan, double& largest);

// Enters a section: the law is read inside its stretch, and no step is
// longer than its longest or the path's (pathStep).
// A section's own longest step is taken at capShare times: a motion's
// integrations, each with its own longest step, then share no step inside a
// narrow peak's window either, and their agreement measures their error.
void EnterSection(const Section& s, double pathStep, double capShare, Work& w, StepState& st);

// ---- a held state (ode_hold.cpp)

// A state standing on a switch of its last component, unheld (as it
// started), where the law on the switch drives it off but the law on both
// sides drives it back onto it (a block at rest against friction), is held
// there: a law whose value on the switch moves the state by less than a
// double's spacing in a step (a push in t whose tail passes the subnormal
// numbers) would otherwise leave it there unheld, its steps shrinking to
// ones that move it nowhere. Whether it holds it.
bool HoldStanding(CExpression& law, int n, Events& events, double t, StepState& st);

// Whether the last component of the state y at t stands on a switch's own
// value: the sides `reach` below and above it differ from each other and
// from its own (SGN(0), which SGN(v/10) also reads on the few doubles
// about v = 0).
bool OnOwnValue(const Events& events, int n, double t, const double* y, double reach);

// Held on a switch: moved in stretches of at most a hundredth of the
// interval `span` (and of a step), each read inside for the instant the law
// stops holding it, there released.
void MoveHeld(const Section& s, double span, CExpression& law, int n, Events& events, StepState& st);

// ---- a step (ode_step.cpp)

// One step under error control from where the state stands, the last one of
// a section ending at its end, with its error estimate, rounding and reach
// added to the sums of `end`; and the length of the next one.
class Stepper {
public:
    // pathStep: the longest step of a motion; narrow: the stretches of x
    // no step jumps over (null: none).
    // narrowV: the same in v.
    Stepper(Work& w, int n, const DriveSettings& settings, double pathStep, const NarrowStretches* narrow,
            const NarrowStretches* narrowV = nullptr);
    // Inline below: the driver's loop takes it at every step.
    void Step(const Section& s, StepState& st, AdaptiveEnd& end);
    // Whether the step ended the section.
    static bool SectionDone(const Section& s, const StepState& st) {
        return (st.last && st.hdid == st.htry) || (st.x - s.to) * (s.to - s.from) >= 0.0;
    }
    // The next step: no shorter than hmin, unless it approaches a switch or
    // crosses a narrow stretch of the law, and capped at the section's
    // longest.
    void PlanNext(bool approaching, StepState& st) const {
        // Across a narrow stretch of the law the steps the error control
        // asks for may be shorter than hmin: the feature is as narrow.
        if (!approaching && !st.narrow && std::fabs(st.hnext) < hmin_) st.hnext = std::copysign(hmin_, st.hnext);
        st.wanted = std::fabs(st.hnext);
        st.h = std::copysign(std::min(std::fabs(st.hnext), st.hmax), st.hnext);
    }

private:
    void CapAtNarrow(StepState& st) const;
    void CapAtNarrowV(StepState& st) const;
    void Tally(const StepState& st, AdaptiveEnd& end) const;
    Work& w_;
    const int n_;
    const double x1_, x2_, eps_, hmin_, sizeShare_, crossing_, pathStep_;
    const NarrowStretches* const narrow_;
    const NarrowStretches* const narrowV_;
};

[[gnu::always_inline]] inline void Stepper::Step(const Section& s, StepState& st, AdaptiveEnd& end) {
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
    Tally(st, end);
}

// The step's error estimate, rounding and reach in the sums of `end`. A
// step accepted beyond its tolerance as a crossing is retaken up to the
// crossing: its estimate is not the motion's. Inline in the step, as the
// step is in the driver's loop: a call per step costs as much as its sums.
[[gnu::always_inline]] inline void Stepper::Tally(const StepState& st, AdaptiveEnd& end) const {
    const std::vector<double>& y = st.y;
    end.xLo = std::min(end.xLo, y[1]);
    end.xHi = std::max(end.xHi, y[1]);
    if (n_ == 2) {
        end.vLo = std::min(end.vLo, y[2]);
        end.vHi = std::max(end.vHi, y[2]);
    }
    double stepError = 0;
    const double hdid = st.hdid, at = std::max(std::fabs(st.x0), std::fabs(st.x));
    for (int i = 1; i <= n_; ++i) {
        if (!w_.beyondTolerance) end.errorSum[i] += std::fabs(w_.yerr[i]);
        if (hdid != 0)
            end.rounding[i] += std::fabs((y[i] - st.y0[i]) / hdid) * at * std::numeric_limits<double>::epsilon();
        end.reach[i] = std::max(end.reach[i], std::fabs(y[i]));
        stepError = std::max(stepError, std::fabs(w_.yerr[i]));
    }
    if (!w_.beyondTolerance && stepError > end.worstError) {
        end.worstError = stepError;
        end.worstAt = st.x0 + st.hdid / 2;
        end.worstAtEnd = st.x0 == x1_ || st.x == x2_;
    }
}

// ---- the pole check (ode_pole.cpp)

// Whether a motion's step passed or crawls towards a point where the law
// grows without bound, which stops the motion there.
class PoleCheck {
public:
    // largest: the law's largest size over the interval.
    PoleCheck(Work& w, CExpression& law, int n, double x1, double x2, double largest);
    // Whether a pole between the step's start and its end stops the motion
    // there (`stop` then says where, all but whether the law reads the
    // state, which is the caller's). Steps that crawl towards one without
    // passing it look ahead along the state's slope, a few steps and many
    // further on.
    bool Stops(const StepState& st, MotionStop& stop) {
        // A step whose law read no more than this multiple of the law's
        // size over the problem met no pole (a stiff contact, 1E6 x, reads
        // more).
        constexpr double kPoleTrigger = 100;
        return w_.largestRead > kPoleTrigger * lawScale_ && Search(st, stop);
    }

private:
    bool Search(const StepState& st, MotionStop& stop);
    bool Searched(const StepState& st, bool crawling, bool& ahead);
    Work& w_;
    CExpression& law_;
    const int n_;
    const double x1_, x2_, span_;
    // The law's size over the problem: beyond a large multiple of it, a
    // step is searched for a point where the law grows without bound.
    const double lawScale_;
    double searchedUpTo_ = 0;  // the largest value of the law a search read without finding a pole
    // The scratch of a search, made for the first one.
    std::vector<double> slope_, scratch_, yEnd_;
};

// ---- the crossing (ode_cross.cpp)

// What placing a step at a switch did: the step crossed it, or the next one
// approaches it (taken as the crossing asks, uncapped by hmin); and whether
// a switch was located or held.
struct Crossing {
    bool crossed = false, approaching = false, switched = false;
};

// The crossings of the switches of the state: a step whose state or stages
// pass one is taken again up to it, and the law there decides whether the
// state is held on it; a crossing counts once the state has moved a share
// of its size on the far side.
class Crossings {
public:
    Crossings(Work& w, Events& events, CExpression& law, int n, double eps, double span, const StepState& st);
    // The accepted step is the last one QualityStep tried.
    Crossing Cross(StepState& st) {
        const Crossing c = events_.Empty() ? Crossing{} : CrossSwitches(st);
        if (c.crossed || c.approaching || !events_.HasCorners()) return c;
        return CrossCorner(st);
    }
    // Whether a crossing counts now.
    bool Counts(const StepState& st) {
        if (st.sides == steadySides_) {
            away_ = false;
            return false;
        }
        return CountsAway(st);
    }

private:
    void MakeScratch();
    Crossing CrossSwitches(StepState& st);
    bool CountsAway(const StepState& st);
    bool Beyond(const StepState& st, double hh, const double* out) const;
    bool Take(const StepState& st, double hh, double* out);
    bool LocateOnStep(StepState& st, bool grazing = false, bool clean = false);
    bool TakeOnBeyond(const StepState& st, double& at, double limit);
    Crossing Approach(StepState& st);
    Crossing Pass(StepState& st, double hi);
    void BracketOnStep(StepState& st, const Events::Gauge& gauge, double& from, double& to);
    Crossing CrossCorner(StepState& st);
    Work& w_;
    Events& events_;
    CExpression& law_;
    const int n_;
    const double eps_, span_;
    bool passOnce_ = false;         // the next step passes a switch unchecked
    double turn_ = 0;               // where the step's interpolant grazed a switch at a turn (NaN: it did not)
    std::vector<int> steadySides_;  // the sides the motion last stood on
    std::vector<double> yCross_;    // where the motion left them
    bool away_ = false;             // the state stands off them
    const size_t size_;             // the size of a state, from index 1
    std::vector<double> ylo_, yhi_, slope_, scratch_;
    std::vector<int> cornerStart_, cornerEnd_;
    std::vector<int> beyondSides_, endSides_;  // just beyond a crossing located on a step, and at its end
};

// ---- the table points (ode_table.cpp)

// The state at a point of the table the section ends at, into atPoints.
void KeepTablePoint(const std::vector<double>& points, const Section& s, const std::vector<double>& y,
                    std::vector<std::vector<double>>& atPoints);

// ---- the fault (ode_fault.cpp)

// A motion whose steps ran out, after `steps` of them, at the state y at t.
void StepsRanOutAt(double t, const std::vector<double>& y, int n, int steps, MotionStop& stop);

// A fault of the law after the start: a point the motion cannot pass, which
// `stop` locates between the last state the law was read at and the one it
// has no value at (`within`: how far it is known).
void LocateFault(const rt::RuntimeError& e, const Work& w, CExpression& law, int n, double within, bool readsState,
                 MotionStop& stop);

// ---- the stop of a motion (ode_stop.cpp)

// A refusal when the law has no value at the start state: the motion
// cannot begin. An overflow there is a value beyond every number.
std::optional<std::string> StartRefusal(const OdeLaw& law, const std::vector<double>& ystart, double x1);

// A motion from ystart at x1 towards x2 that the driver stopped (with the
// tolerance eps and first step h1): `stop`, as the driver left it, becomes
// the stop the student is told of. A pole's instant is pinned at eps and at
// a tolerance a hundred times tighter, to the digits on which the two agree,
// with what the law does there; a body that comes to rest where a friction
// written without SGN has no value is told so, at the instant it stops.
void SeekStop(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
              double h1);

// ---- the driver (ode_drive.cpp)

// The adaptive driver. With `motion` given it integrates a motion: a law
// that reads the state is read along the path at steps of at most a share of
// the interval, a step that carries the motion to a point where the law grows
// without bound stops it there, and *motion says why it stopped. After
// settings.maxSteps steps it gives up, setting *stepsRanOut (when given).
// *scan, when given, is the scan made or reused.
rt::Outcome<AdaptiveEnd> Drive(const OdeLaw& law, const std::vector<double>& ystart, const DriveSettings& settings,
                               MotionStop* motion = nullptr, bool* stepsRanOut = nullptr, OdeScan* scan = nullptr);

}  // namespace num::ode_detail
