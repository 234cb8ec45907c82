#pragma once
// The integral of a formula of one variable by the adaptive driver of the
// differential equations (x' = f(t) from 0) and by Gauss-Kronrod rules,
// with the bound of its error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/outcome.h"

namespace num {

class CExpression;

// What IntegrateFormula gives: the integral and how far from it the true
// value may lie, so that only digits that hold are shown: by 21-point
// Gauss-Kronrod rules that confirm the driver's value (to the rounding of
// the sum and of their nodes), else by a second pass thirty times tighter
// where the first one's estimates are small (every digit of a polynomial
// or a load made of bars), else by a share of what the route promises
// (1E-5 of the largest size the running integral reached).
struct FormulaIntegral {
    double value = 0;
    double error = 0;
};

// The integral of f over [min(t0, t1), max(t0, t1)], trigonometric
// functions in angleFactor. The interval is taken in pieces graded towards
// its ends and towards 0 where f changes there faster than a smooth
// function of the interval, so that a feature near them is found at every
// scale (a limit typed for infinity); beside a point where f has no value,
// a piece about 6E-14 of the interval long is taken by an open rule that
// never reads f there (SEN(X)/X from 0). The same pieces, cut where f
// jumps, are taken again by Gauss-Kronrod rules, which confirm and tighten
// the value and answer where the driver's steps ran out (hundreds of
// periods). Towards an end or 0 where f grows without bound but its
// integral exists (X^(-0.9) from 0), or where f's terms cancel and below
// about 1E-8 it is only noise ((1-COS(X))/X^2 at 0), stretches halving
// towards the point are extrapolated by the epsilon algorithm, and that
// noise is counted in the bound. A law that reads the state (x' = 1 + x)
// is one equation over the whole interval. One short of its accuracy is
// refused with IntegralRefusalMessage, naming the point or the end where
// the trouble arose, with OverflowMessage where f overflows (EXP(X) past
// 709.78), or with TooManyStepsMessage; a formula that does not compile
// raises its ExpressionError, one with no value inside the interval its
// run-time error.
rt::Outcome<FormulaIntegral> IntegrateFormula(std::string_view f, double t0, double t1, double angleFactor);

// What an integral over [A, B] of e along var moves by where e jumps at a
// point known only to some units of its last place: an argument computed
// with an offset (BAR(X+1005,1002.75,1002.85)) moves the jump by its own
// rounding; a BAR or STP changes a sliver from the bound typed, where the
// integral is cut, which counts where a piece ends within about a thousand
// slivers of it (`ends`: the interval's ends, 0, the points passed by open
// rules). The jump times the stretch where it may lie, summed.
double JumpsRounding(CExpression& e, const std::string& var, double A, double B, const std::vector<double>& ends);

// A point inside [A, B] where the terms of e cancel, wherever it lies: the
// rounding of e read across the interval is past a share of its size no
// ordinary rounding reaches, and grows towards the point (e may have no
// value there); nothing where there is none but those in `known` (the
// ends, 0). Both integral routes take such a point as they take 0.
std::optional<double> CancellingPoint(CExpression& e, double A, double B, const std::vector<double>& known);

// How far from a point x of [A, B] the open pieces beside it reach so
// that an open rule's nodes read no double where e has no value: `open`,
// or, where e has none at a run of doubles at or beside x (X+4.35-1-3
// about -0.35), many times that run's half width.
double OpenAbout(CExpression& e, double x, double A, double B, double open);

// Why an integral over [A, B] was refused where its formula overflows
// above `at` (EXP(X) past 709.78), with what helps: an upper limit short of
// that point, where the function may be negligible, or a formula that does
// not overflow.
std::string OverflowMessage(double A, double B, double at, const std::string& var);

}  // namespace num
