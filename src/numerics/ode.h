#pragma once
// Ordinary differential equations whose right-hand sides are formulas: a
// first-order law x' = f(t, x), or a second-order law x'' = a(t, x, v)
// (state (x, v)). The values go to the law's variables in name order. Arrays
// are std::vector<double> indexed from 1 (entry 0 unused); the independent
// variable is called x in the argument lists, after the usual notation.
// Every routine takes its law and angle unit and keeps no state between calls.
#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerics/expression.h"
#include "numerics/linalg.h"
#include "runtime/outcome.h"

namespace num {

// The law a routine integrates: order 1, x' = expr(t, x); order 2,
// x'' = expr(t, x, v). angleFactor is the unit of its trigonometric
// functions while the routine runs (AngleFactor is given back afterwards).
// A law that did not compile raises its ExpressionError.
struct OdeLaw {
    CExpression& expr;
    int order;
    double angleFactor = kDefaultAngleFactor;
};

// What the student reads when the integration gives up: the interval (the
// limits or instants typed) and what to change. The formula is left out:
// callers may integrate a law rewritten from the one typed. The caller shows
// it, in a message box titled kOdeMessageTitle.
inline constexpr const char* kOdeMessageTitle = "Teluvar";
std::string TooManyStepsMessage(double x1, double x2);

// What the student reads when an integral could not be brought to the
// accuracy it promises (a singularity inside or at the end of the interval);
// shown like TooManyStepsMessage (a motion's refusals have their own words). When the trouble was found at a point,
// `at` names it as a value of the variable `var`.
std::string ImpreciseIntegralMessage(double x1, double x2, double at = std::numeric_limits<double>::quiet_NaN(),
                                     const std::string& var = "x");

// The point `at` of an interval of length `span` as a refusal names it: to
// the digits that hold (rt::RoundToError) of a point known to a
// ten-millionth of the interval.
double ShownPoint(double at, double span);

// The steps a motion, or a graph's table of one, may take: a motion over
// many of its periods, read along its path and to the digits shown, takes
// more than a plain integral.
inline constexpr int kMaxMotionSteps = 10000;
// A motion takes at least this many steps over its interval: the stages,
// five a step, then read a law of the state along the path at no more than
// a thousandth of the interval apart.
inline constexpr double kPathSteps = 200;
struct OdeRun {
    int steps = 0;          // the steps taken under error control
    bool switched = false;  // a switch of the state was located or held
    // The steps whose length the error control chose: the others were cut
    // short by the longest step allowed or an end, and are taken alike at
    // every tolerance.
    int chosen = 0;
    // The largest error estimate over its scale of the steps cut short: a
    // tolerance looser than this takes them alike.
    double cutShare = 0;
    // The switches the state crossed and then moved beyond by a share of
    // its size (a graze is none): two runs that differ in them by a way
    // there and back took different paths (a bounce more or less), however
    // close their ends.
    int crossings = 0;
    // The stretches of x and v the motion covered (v: of a second-order
    // law).
    double xLo = 0, xHi = 0, vLo = 0, vHi = 0;
    // Whether a component turned past a switch by less than 1E-8 of its
    // size, and where: the start of the step that met the first such turn,
    // t then the state from index 1. A graze so shallow, or a touch so
    // near one, that the roundings the state gathers on its way there move
    // the kick it gets (or its having one), which integrations at every
    // tolerance share.
    bool shallowTurn = false;
    std::array<double, 3> shallowFrom{};
    // The times the law came to hold the state at rest on a switch.
    int holds = 0;
};

// The scan of a law along an interval at its start state that the adaptive
// driver makes before it integrates (the sections it takes one at a time and
// the largest value of the law read). Given to several ODEInt calls of the
// same law, angle unit, start state and interval (at other tolerances), the
// first makes it and the others take it as made.
struct OdeScan {
    struct Piece {
        double from, to, lo, hi, hmax;
    };
    std::vector<Piece> pieces;
    double largest = 0;
    // What it was made for.
    bool made = false;
    const CExpression* law = nullptr;
    double angleFactor = 0, x1 = 0, x2 = 0;
    std::vector<double> start;
    // The stretches of x where the law changes on a scale much shorter than
    // the path (a narrow hump or window, found by ScanPath): no step moves
    // x further into one than half its width, so that a stage reads it.
    std::vector<std::pair<double, double>> narrow;
    // The same in v, of a second-order law (ScanSpeeds): no step moves v
    // further into one than half its width.
    std::vector<std::pair<double, double>> narrowV;
};

// Reads a second-order or first-order law along x over [xlo, xhi] (the path a
// first integration covered) at the start's t and v, at 4000 points, and
// keeps in scan.narrow the stretches where it changes by more than a
// hundredth of its spread from one point to the next: features of the law
// in x far narrower than the path, which steps that read the law along
// the path at their stages may pass between, and the windows of its
// switches along x (their points, placed exactly, close together). Whether
// any was found. The scan must be one made for this law. The points are read
// only where such a feature may be: where the law's program peaks along x
// (Peaks), or where the first integration saw the law change fast along its
// path (`changesFast`: it took far more steps than its cap asked).
bool ScanPath(const OdeLaw& law, double t0, const std::vector<double>& y0, double xlo, double xhi, OdeScan& scan,
              bool changesFast = true);

// ScanPath along v over [vlo, vhi] (the speeds a first integration covered)
// of a second-order law, at the start's t and x, into scan.narrowV: a narrow
// pulse of the law in v, which a motion's speed passes through in less than
// a step. Whether any was found. Read only where such a pulse may be, as
// ScanPath's points are; the switches in v are the events' to locate.
bool ScanSpeeds(const OdeLaw& law, double t0, const std::vector<double>& y0, double vlo, double vhi, OdeScan& scan,
                bool changesFast = true);

// The first step an integration tries, and the least it takes where it
// neither approaches a switch nor crosses a narrow stretch of the law.
inline constexpr double kOdeFirstStep = 0.1, kOdeLeastStep = 0.001;

// What a caller of ODEInt asks.
struct OdeSettings {
    double x1 = 0, x2 = 0;                            // from and to, in either direction
    double eps = 0;                                   // the relative tolerance
    double h1 = kOdeFirstStep, hmin = kOdeLeastStep;  // the first step and the least
    // The least count of steps over the interval: no step is longer than
    // the interval over it.
    double pathSteps = kPathSteps;
    // An integration that a motion's own will check: its refusal does not
    // seek where the motion stops (its caller takes the motion again as a
    // motion is, whose refusal the student reads).
    bool rough = false;
};

// Adaptive integration from the state ystart at settings.x1 to
// settings.x2 (either direction) with relative tolerance settings.eps: the
// state at x2 (ystart with its entries 1 .. order replaced).
// The interval is taken in stretches between the points where the law may
// jump as t moves (the Jumps of its first variable, cut at the bounds they
// come from), each reading the law inside itself only, so that laws made of
// polynomials in t between jumps come out exact. The law is first read along
// the interval at the start state, in 1000 cells: a step never passes from a
// run of cells where the law stood still into cells where it changed, and
// where it changed no step is longer than a hundredth of the interval. The
// error of each component is measured against its size now plus a small
// share of its size over the whole problem (the start state and the law's
// values over the interval), never against a fixed number, so a problem
// scaled by any factor keeps its relative accuracy.
// The integration is a motion's: no step is longer than a pathSteps-th of
// the interval, so that the stages read a law of the state densely along
// the path, and a step across a point where the law grows without bound (a
// pole in t, x or v) stops it there. A refusal says, for the student, where
// and why the motion cannot go on, or that after 10000 steps it had not
// reached x2 (*stepsRanOut, when given, then set): a law with no value at
// the start state names that state; a stop is named at the instant the
// motion cannot pass, found whatever x2 was asked, with what the law does
// there (the state blows up, the law grows without bound at a place of x or
// of v, or it loses its value; a friction written without SGN where the
// body comes to rest). *run, when given, tells how the motion was taken;
// *scan, when given, is the scan made or reused.
rt::Outcome<std::vector<double>> ODEInt(const OdeLaw& law, const std::vector<double>& ystart,
                                        const OdeSettings& settings, bool* stepsRanOut = nullptr, OdeRun* run = nullptr,
                                        OdeScan* scan = nullptr);

// A motion's table: times[k] and states(i, k) for k = 1 (the start)
// to `points`; entries past `points` stay 0.
struct OdeTable {
    std::vector<double> times;  // nstep + 1 entries from index 1
    Matrix states;              // order rows, nstep + 1 columns
    int points = 0;
};

// The table of a motion at the nstep + 1 equally spaced instants from x1 to
// x2, taken by the adaptive driver of ODEInt with tolerance eps, its steps
// ending at every instant of the table: the law's switches, holds and narrow
// features are followed as for one value, and a step the law makes unstable
// is retaken shorter. A refusal, worded for the motion, where ODEInt would
// refuse (a pole reached) or when its steps run out (*stepsRanOut, when
// given, then set).
rt::Outcome<OdeTable> MotionTable(const OdeLaw& law, const std::vector<double>& vstart, double x1, double x2, int nstep,
                                  double eps, bool* stepsRanOut = nullptr);

// The rate of the last component at (t, y[1..order]) (the acceleration of a
// second-order law, the velocity of a first-order one): the law's value, or
// 0 where the law holds the state at rest on one of its switches (a block
// held by friction is not accelerated by the push its law reads at v = 0).
double RateOnSwitches(const OdeLaw& law, double t, const std::vector<double>& y);
// Whether the law holds the state y at t at rest on one of its switches.
bool HeldAtRest(const OdeLaw& law, double t, const std::vector<double>& y);
// The same where the law has a value at (t, y); nothing where it has none.
std::optional<double> TryRateOnSwitches(const OdeLaw& law, double t, const std::vector<double>& y);

// Whether the law at t jumps between the states ya and yb (from index 1):
// its values there differ, and still differ by half as much across the
// neighbouring states that the one root finder closes in on between them.
// Two integrations whose ends lie on either side of a switch the state
// meets at t read their rates so.
bool LawJumpsBetween(const OdeLaw& law, double t, const std::vector<double>& ya, const std::vector<double>& yb);

// The rate of the last component just before t and just after it along the
// motion through the state y at t, read a few times the state's error
// `within` (each component's, from index 1) away, each side at its own
// rate; after a switch that holds the state at rest the rate is 0. `jumps`
// where the law jumps between the two (a switch met at the instant asked,
// placed by the one root finder), and `error`, how far each side's value is
// known: what the law changes by on each side of the switch over the
// stretch read. Nothing where the law has no value there or the state does
// not move.
struct RateSides {
    double before = 0, after = 0, error = 0;
    bool jumps = false;
};
// The state (from index 1) the motion itself has at t + s, taken from its
// start: where a side could keep more than one rate (a speed reached just
// at t, or held there since before) or none (a state within its error of a
// switch it then stays on), the motion tells that side's.
using MotionState = std::function<std::optional<std::vector<double>>(double s)>;
std::optional<RateSides> RateBeside(const OdeLaw& law, double t, const std::vector<double>& y,
                                    const std::vector<double>& within, double reach,
                                    const MotionState& motionState = {});

}  // namespace num
