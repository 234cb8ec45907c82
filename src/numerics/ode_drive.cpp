// The adaptive driver: the loop over its sections and steps, each job done
// by the part that does it (ode_drive.h).
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "numerics/entry.h"
#include "numerics/ode_drive.h"

namespace num {

using namespace ode_detail;

namespace ode_detail {

namespace {

// The steps each switch a motion meets adds to those it may take: its steps
// close in on it and grow again beyond, about ten where the least step is
// a thousandth of the motion's own time, a few more for each tenfold
// shorter (the same motion with its times scaled by 100 takes half as many
// again). And the most it may take in all, as a multiple of the steps
// asked, which bounds a motion that meets switches without end.
constexpr int kStepsPerSwitch = 24, kMostStepsShare = 4;

}  // namespace

rt::Outcome<AdaptiveEnd> Drive(const OdeLaw& law, const std::vector<double>& ystart, const DriveSettings& settings,
                               MotionStop* motion, bool* stepsRanOut, OdeScan* scan) {
    EnterComputation();
    using Result = rt::Outcome<AdaptiveEnd>;
    if (stepsRanOut) *stepsRanOut = false;
    CheckLaw(law);
    CheckSize(ystart, law.order);
    AngleUnitScope unit(law.angleFactor);
    const int n = law.order;
    const double x1 = settings.x1, x2 = settings.x2, span = std::fabs(x2 - x1);
    Work w(law.expr, n);
    StepState st(ystart, n, settings.h1);
    AdaptiveEnd end;
    end.errorSum.assign(st.y.size(), 0.0);
    end.rounding.assign(st.y.size(), 0.0);
    end.reach.assign(st.y.size(), 0.0);
    end.xLo = end.xHi = ystart[1];
    if (n == 2) end.vLo = end.vHi = ystart[2];
    if (settings.points) end.atPoints.resize(settings.points->size());
    double largest = 0;  // the law's largest size over the interval
    const std::vector<Section> sections = PlanSections(law, st.y, settings, scan, largest);
    Events events(law.expr, n);
    const double pathStep = motion ? span / settings.pathSteps : kInfinity;  // a motion's longest step
    const double capShare = motion ? kPathSteps / settings.pathSteps : 1.0;
    // The size of each component over the problem: its start and what the
    // law's values can make of it over the interval.
    if (n == 1) st.size[1] = std::max(std::fabs(st.y[1]), largest * span);
    if (n == 2) {
        st.size[1] = std::max({std::fabs(st.y[1]), std::fabs(st.y[2]) * span, largest * span * span});
        st.size[2] = std::max(std::fabs(st.y[2]), largest * span);
    }
    if (!events.Empty()) {
        events.Depart(law.expr, x1, st.y.data());
        events.Sides(x1, st.y.data(), st.sides);
    }
    const std::vector<int> startSides = st.sides;
    // A start on a switch's own value may drift inside it unheld.
    const double ownReach = kSideProbe * st.size[static_cast<size_t>(n)];
    const bool startsOnOwn = !events.Empty() && OnOwnValue(events, n, x1, st.y.data(), ownReach);
    // Held or stepped, the state moves a bounded number of times before the
    // driver gives up: as many as the work the motion needs, each switch it
    // meets adding the steps that close in on it and grow again beyond,
    // which the same motion takes whatever the unit of its time (the least
    // step is one of t's units).
    const auto budgetFor = [&](int met) {
        return std::min(settings.maxSteps + kStepsPerSwitch * met, kMostStepsShare * settings.maxSteps);
    };
    int switches = 0;  // the switches a motion's steps located or were held on
    int budget = budgetFor(switches);
    bool wasHeld = false;
    w.Watch(&events, &st.sides);
    // Whether a motion's law reads the state decides whether a pole or a
    // fault that stops it is named by its position: asked, at the start
    // state, only of a motion that stops so.
    std::optional<bool> readsStateKnown;
    const auto readsState = [&] {
        if (!readsStateKnown) readsStateKnown = motion && ReadsState(law.expr, n, events, x1, x2, ystart.data());
        return *readsStateKnown;
    };
    const NarrowStretches* narrow = motion && scan && !scan->narrow.empty() ? &scan->narrow : nullptr;
    const NarrowStretches* narrowV = motion && scan && n == 2 && !scan->narrowV.empty() ? &scan->narrowV : nullptr;
    Stepper stepper(w, n, settings, pathStep, narrow, narrowV);
    PoleCheck poles(w, law.expr, n, x1, x2, largest);
    Crossings crossings(w, events, law.expr, n, settings.eps, span, st);
    const auto refusal = [&](double at) {
        return Result::Refusal(ImpreciseIntegralMessage(x1, x2, ShownPoint(at, span), std::string(settings.var)));
    };
    try {
        for (const Section& s : sections) {
            EnterSection(s, pathStep, capShare, w, st);
            while (st.x != s.to) {
                // Only a state that has not moved since the start can stand
                // on a switch unheld: one whose last component kept its
                // value, or moved by less than the law is read beside a
                // switch without changing sides (inside a switch's own
                // value, SGN(v/10) about v = 0).
                const auto standsUnheld = [&] {
                    const double moved = std::fabs(st.y[static_cast<size_t>(n)] - ystart[static_cast<size_t>(n)]);
                    return moved == 0 || (startsOnOwn && moved <= ownReach && st.sides == startSides);
                };
                if (!events.Empty() && !events.Held() && standsUnheld() &&
                    HoldStanding(law.expr, n, events, std::clamp(st.x, w.tLo, w.tHi), st)) {
                    end.switched = true;
                    if (motion) budget = budgetFor(++switches);
                    events.Sides(st.x, st.y.data(), st.sides);
                }
                const bool held = events.Held();
                if (held && !wasHeld) ++end.holds;
                wasHeld = held;
                if ((held ? st.heldMoves++ : st.steps++) >= budget) {
                    if (stepsRanOut) *stepsRanOut = true;
                    if (motion) StepsRanOutAt(st.x, st.y, n, budget, *motion);
                    return Result::Refusal(TooManyStepsMessage(x1, x2));
                }
                if (held) {
                    end.switched = true;
                    MoveHeld(s, span, law.expr, n, events, st);
                    continue;
                }
                stepper.Step(s, st, end);
                if (motion && poles.Stops(st, *motion)) {
                    motion->readsState = readsState();
                    return refusal(motion->t);
                }
                const Crossing c = crossings.Cross(st);
                if (c.switched) end.switched = true;
                if (c.switched && motion) budget = budgetFor(++switches);
                if (!c.crossed && !c.approaching && crossings.Counts(st)) ++end.crossings;
                if (!c.approaching && !c.crossed && Stepper::SectionDone(s, st)) break;
                stepper.PlanNext(c.approaching, st);
            }
            if (settings.points) KeepTablePoint(*settings.points, s, st.y, end.atPoints);
        }
    } catch (const rt::RuntimeError& e) {
        // A fault at the start is the law's own (a formula with no value
        // there); one further on is a point the motion cannot pass.
        if (!st.started || !w.inLaw) throw;
        if (motion)
            LocateFault(e, w, law.expr, n, std::max(std::fabs(st.hdid), std::fabs(st.h)), readsState(), *motion);
        if (settings.faultAt) *settings.faultAt = w.lastT;
        return refusal(w.lastT);
    }
    end.y = std::move(st.y);
    end.steps = st.steps;
    end.chosen = st.chosen;
    end.shallowTurn = events.MetShallowTurn();
    end.shallowFrom = events.ShallowTurn();
    return end;
}

}  // namespace ode_detail

rt::Outcome<AdaptiveEnd> IntegrateAdaptive(const OdeLaw& law, const std::vector<double>& ystart,
                                           const AdaptiveSettings& settings, bool* stepsRanOut) {
    DriveSettings drive;
    drive.x1 = settings.x1;
    drive.x2 = settings.x2;
    drive.eps = settings.eps;
    drive.h1 = settings.h1;
    drive.hmin = settings.hmin;
    drive.var = settings.var;
    drive.maxSteps = settings.maxSteps;
    drive.sizeShare = settings.sizeShare;
    drive.faultAt = settings.faultAt;
    return Drive(law, ystart, drive, nullptr, stepsRanOut);
}

}  // namespace num
