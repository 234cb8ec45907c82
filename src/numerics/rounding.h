#pragma once
// The rounding of evaluating a compiled formula, carried along its program:
// the noise the searches, the integrals and the derivatives tell a value
// from, and the error of a value the calculator shows.
#include <optional>

namespace num {

class CExpression;

// How far the rounding of evaluating e at x (each operation's, the typed
// decimals', a trigonometric argument's conversion to radians, and the sums
// that cancel inside SENH, ASEN, ACOS and CATE) may have
// moved the value, carried through the formula as it is computed: what a sum
// of terms of size 3 loses is about 3 units of their last place, however
// small the sum. Infinite where the formula cannot tell its value (a divisor
// within its own rounding of 0); nothing where f has no value at x.
std::optional<double> EvaluationRounding(CExpression& e, double x);
// The same at a point where e is known to have a value, read just before
// with the same variables and angle unit: the value is not read again.
std::optional<double> EvaluationRoundingOfValue(CExpression& e, double x);
// How far the value of e at x may lie from that of the formula as written
// with exact constants: EvaluationRounding, and what the program's constants
// lack of their true values (PI, RADS, the degree factor of the
// trigonometric functions, and the degrees the inverse ones answer in:
// ACOS(0.5) is 60.0000000000003). That part moves neighbouring values alike,
// so it is no noise for the searches, which read EvaluationRounding.
std::optional<double> EvaluationError(CExpression& e, double x);

// What the rounding of a sum of e at x hides entirely: the terms no larger
// than the rounding the sum carries (1E-3*SEN(3*X) beside 5*X^2 at
// -5755060), whose changes no difference of e's values can tell from it.
struct HiddenInRounding {
    double lost = 0;   // how fast those terms change with x (their slopes' sizes); 0 where none is hidden
    double slope = 0;  // where some is, the slope of e itself, each term's carried through the formula
};
// For a point where e has a value, read just before with the same
// variables and angle unit.
std::optional<HiddenInRounding> SlopeLostInRounding(CExpression& e, double x);

// How many times EvaluationRounding has run in this program: a test holds a
// route that needs no rounding analysis (a curve) to running none per point.
long long EvaluationRoundingRuns();

}  // namespace num
