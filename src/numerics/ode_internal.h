#pragma once
// The adaptive driver behind ODEInt, shared with the integrals of a formula
// (integral.cpp), which read its error sums to judge their own accuracy.
// Private to the numerics library.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/ode.h"
#include "runtime/outcome.h"

namespace num {

// Steps the adaptive driver takes before it gives up.
inline constexpr int kMaxSteps = 1000;
// The error scale of a component is its size now plus this share of the
// size of the whole problem (the start state and the law's values over the
// interval): while the solution and its slope are both 0 (a load further
// along, a motion from rest) the scale stays that of the problem, never a
// fixed number, so scaling a problem scales its answer and keeps its
// relative accuracy. The share is small enough that a value decaying to a
// billionth of its start keeps its relative accuracy, and large enough that
// steps approaching a jump from a state of 0 do not crawl.
inline constexpr double kSizeShare = 1e-10;

// ShownPoint rounded to a place whose unit is at least `within`, how far t
// is known.
double ShownPoint(double t, double span, double within);

// What the adaptive driver ends with: the state at x2 and, for each
// component, the sum of the error estimates of the steps it took and a
// bound of what the rounding of the steps' ends moved it (each step's
// change times the relative rounding of its end); the
// middle of the step whose estimate was largest, and whether that step
// touched an end of the interval.
struct AdaptiveEnd {
    std::vector<double> y, errorSum, rounding, reach;
    double worstAt = 0, worstError = 0;
    bool worstAtEnd = false;
    int steps = 0;
    bool switched = false;                // a switch of the state was located or held
    int crossings = 0;                    // the switches the state crossed and moved beyond
    bool shallowTurn = false;             // a turn close to a switch was met (Events::MetShallowTurn)
    std::array<double, 3> shallowFrom{};  // and where (Events::ShallowTurn)
    int holds = 0;                        // the times the law came to hold the state on a switch
    int chosen = 0;                       // the steps whose length the error control chose
    double cutShare = 0;                  // the largest error over its scale of the other steps
    double xLo = 0, xHi = 0;              // the stretch of x covered
    double vLo = 0, vHi = 0;              // and of v, of a second-order law
    // The state at each point of a table the driver was asked for, in the
    // order of the points.
    std::vector<std::vector<double>> atPoints;
};

// Why a motion's integration stopped short of its end: its steps ran out at
// t, or the law grows without bound at t (known to `within`), where the
// position is x (known to `withinX`) and the velocity v.
struct MotionStop {
    enum Kind { kNone, kStepsRanOut, kUnbounded } kind = kNone;
    double t = 0, within = 0, x = 0, withinX = 0, v = 0;
    bool atRestWithoutValue = false;           // the body stops at rest, where the law has no value (v/ABS(v))
    bool readsState = false;                   // whether the law reads the state, so x is worth naming
    bool overflow = false;                     // whether the state itself outgrew every number
    bool growsX = false, growsV = false;       // the state was seen growing without bound (overflow then set)
    bool edge = false;                         // the law, bounded on the way there, has no value past the point
    bool inVelocity = false;                   // the point is one of v, not of x
    bool inBoth = false;                       // the point is one of x and v together (x*v = 10)
    double withinV = 0, sizeX = 0, sizeV = 0;  // how far v is known; the sizes x and v had at the start
    int steps = 0;                             // the steps it had taken where they ran out
};

// What the student reads when the motion from t0 could not be followed to
// t, as `stop` says why: what to ask instead, or, for a graph, what to draw.
std::string MotionMessage(const MotionStop& stop, double t0, double t, bool graph = false);

// What a caller of IntegrateAdaptive asks.
struct AdaptiveSettings {
    double x1 = 0, x2 = 0;                            // from and to, in either direction
    double eps = 0;                                   // the relative tolerance
    double h1 = kOdeFirstStep, hmin = kOdeLeastStep;  // the first step and the least
    std::string_view var = "x";                       // the variable a refusal names a point of
    int maxSteps = kMaxSteps;                         // the steps it takes before it gives up
    double sizeShare = kSizeShare;                    // the share of the problem's size in each error scale
    double* faultAt = nullptr;                        // where a fault of the law stopped the steps, when asked
};

// ODEInt's integration, section by section, with the sums that tell how far
// its error estimates went. A fault of the law after the start (a pole the
// steps reached) is a refusal naming where it arose, in terms of
// settings.var. After settings.maxSteps steps it gives up with
// TooManyStepsMessage, and sets *stepsRanOut (when given), so a caller can
// try again otherwise.
rt::Outcome<AdaptiveEnd> IntegrateAdaptive(const OdeLaw& law, const std::vector<double>& ystart,
                                           const AdaptiveSettings& settings, bool* stepsRanOut = nullptr);

}  // namespace num
