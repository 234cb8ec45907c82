#pragma once
// Closed-form solvers of quadratic, cubic and trigonometric equations, and
// the search for the roots of a formula in an interval. Division by zero and
// overflow raise rt::RuntimeError (a = 0 in the quadratic; a = b = 0 in the
// cubic).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numerics/rounding.h"
#include "runtime/outcome.h"

namespace num {

// The roots of a polynomial equation: `real` of them are real, in x[0 ..
// real - 1] in the solver's order; when fewer than the degree are real, the
// rest is the complex pair re ± i·im (im as computed, of either sign; 0 for a
// repeated root of the cubic).
struct Roots {
    int real = 0;
    std::array<double, 3> x{};
    double re = 0, im = 0;
};

// a x² + b x + c = 0: two real roots, or none and the pair.
Roots SolveQuadratic(double a, double b, double c);
// The real roots of a x² + b x + c = 0 as the equation it is, each once, in
// SolveQuadratic's order: a leading coefficient exactly 0 leaves the linear
// equation (no root where b is 0 too), a constant term exactly 0 the root 0
// itself beside -b/a, and a discriminant exactly 0 one double root. None when
// no root is real.
std::vector<double> QuadraticRealRoots(double a, double b, double c);
// The real roots of a x² + b x + c = 0 whose coefficients were computed
// from data: size* is the sum of the sizes of the terms that made each one,
// so that their rounding bounds how far it may be from the one the data
// mean. A leading coefficient within that bound is 0, and the equation the
// linear one it becomes (none where b is within its bound too); a
// discriminant within the bound those roundings put on it is 0, and the two
// roots it would split are one double root, where the derivative vanishes.
// Otherwise as QuadraticRealRoots.
std::vector<double> QuadraticRootsOfData(double a, double b, double c, double sizeA, double sizeB, double sizeC);
// a x³ + b x² + c x + d = 0: three real roots, or one and the pair. With
// a = 0 it is the quadratic b x² + c x + d = 0 and answers as SolveQuadratic.
Roots SolveCubic(double a, double b, double c, double d);
// The roots of a x³ + b x² + c x + d = 0 (a not 0) as the coefficients can
// tell them: roots closer together than the rounding of the coefficients
// can move them are one multiple root (real; all three one triple root),
// and each root comes with a bound of how far that rounding and the
// arithmetic may have moved it.
// `real` distinct real roots in x, each with its multiplicity and error (the
// solver's order; a double root after the simple one); when only one is
// real, the pair re ± i·|im| with its error.
struct CubicRoots {
    int real = 0;
    std::array<double, 3> x{}, error{};
    std::array<int, 3> multiplicity{};
    double re = 0, im = 0, pairError = 0;
    // Where p turns: the roots of p' = 3a x² + 2b x + c in the order
    // SolveQuadratic gives them, each with its error bound (`extremes` is 2),
    // or none (0) when p' has no real root or two that the rounding of its
    // coefficients can move together (a double one), where p keeps its sense
    // through an inflection with a level tangent (a triple root). Decided by
    // p' alone: roots shown as one triple root may lie between two extremes.
    int extremes = 0;
    std::array<double, 2> extreme{}, extremeError{};
};
CubicRoots AnalyseCubic(double a, double b, double c, double d);

// The two angles t in degrees, in (-180, 180], with a cos t + b sin t + c = 0;
// nullopt when there is none.
std::optional<std::array<double, 2>> SolveTrigEquation(double a, double b, double c);

// How f meets 0 at a root: it changes sign there, or touches 0 and keeps
// its sign on both sides, as at a double root (|f| four times as large at
// twice the distance), a root of higher even order, or another shape
// (R(ABS(X-1)) at 1).
enum class RootKind { Crosses, Double, EvenOrder, Touches };

// What FindExprRoots found: the roots in increasing order, the function's
// value at each, how far at most each may lie from the root it stands for
// (at least the stretch about it where f cannot be told from 0: f is 0
// there, or within the rounding of evaluating it) and how f meets 0 there, at the
// same index (from 0); and the scan points where the function has no value,
// which the search skipped.
struct ExprRoots {
    std::vector<double> roots;
    std::vector<double> values;
    std::vector<double> errors;
    std::vector<RootKind> kinds;
    std::vector<double> undefinedAt;
};

// Roots of expr (a function of its first variable) in [A, B] (either order).
// The interval is scanned at 491 points from A to B exactly, both included,
// and just below, at and just above each place where the formula may jump
// or change its law (Cuts: BAR(X,2,3)-0.5 on -1E308 .. 1E308): a point
// where f is exactly 0 is a root (an end of the interval too, or one within
// its own rounding of a root, but not of a pole), and
// each sign change between two neighbouring points (at most 50 roots and
// sign changes in all) is halved until its bracket is narrower than a
// billionth of the root's size, or of a thousandth of the interval's largest
// end near 0 (a bracket on one side of 0 no wider than a billionth of its
// nearer end; one spanning many orders of magnitude is split at geometric
// middles first); a bracket whose |f| grew on both sides as it shrank holds
// a pole and gives no root (a jump that does not grow, as ENT(X)-0.5 at 1,
// is listed). Where |f| is least at a scan point between two of the same sign,
// its least value nearby is sought: 0 within the rounding of evaluating f
// (the size of the terms that cancel) or within what f changes by over a
// few units of x's last place is a root where f touches 0 (X^3-3*X+2 at 1; not
// X^2+1E-6, nor X^2+1E-30, whose least value at 0 is computed exactly), and
// a value of the other sign on the way gives the two roots on either side.
// A point where f has no value (R(X) below 0, 1/X at 0) is skipped and
// given in undefinedAt; no sign change is taken across it. At least one
// root, or a refusal: the compiler's message; "No encontré raíces en el
// intervalo dado.", followed by NoValueText when some points had no value;
// "Ocurrió un error en el cálculo de las raíces." when the formula cannot
// be run at all.
rt::Outcome<ExprRoots> FindExprRoots(std::string_view expr, double A, double B);

// The sentence that names the points where f had no value in a search (the
// first few, and how many there were in all); empty when there is none.
std::string NoValueText(const std::vector<double>& points);

class CExpression;

// |a| lies within pct percent of |b|, both bounds inclusive.
bool IsWithinPercent(double a, double b, double pct);

}  // namespace num
