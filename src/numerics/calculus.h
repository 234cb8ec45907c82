#pragma once
// Integrals and derivatives of a function of one variable given as a
// formula (its roots are in equations.h). The abscissa is bound to the formula's first variable in name
// order (normally X); trigonometric functions follow AngleFactor as the
// caller left it. A formula that does not compile is reported, never
// taken as 0: the routines throw ExpressionError (an rt::RuntimeError)
// carrying the compiler's message.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/jumps.h"
#include "runtime/errors.h"
#include "runtime/outcome.h"

namespace num {

// What IntegrateExpr gives: the integral, and whether it met the tolerance
// (when not, it is near it: its error is within 1000 times the tolerance of
// the integrand's size, or 1E-6 of it for a tolerance of 0 or less, and at
// most a hundredth of it), with its estimated absolute error (the sum of the
// pieces' signs of one, and the rounding of the sum), 0 for a constant.
struct SimpsonIntegral {
    double value = 0;
    bool met = true;
    double error = 0;
};

// Raised by IntegrateExpr where the formula has no value at a point inside
// the interval and the rule beside the point cannot pass it either (no
// value near it as well): the point, with the evaluation's own error.
class NoValueInside : public rt::RuntimeError {
public:
    NoValueInside(double at, const rt::RuntimeError& cause) : rt::RuntimeError(cause.code(), cause.what()), at_(at) {}
    double at() const { return at_; }

private:
    double at_;
};

// The integral of expr over the ascending interval between A and B, by
// Simpson's rule from successive trapezoid refinements (at most 10), taken
// stretch by stretch between the places where the formula jumps or changes
// its law (the Cuts of its first variable), so that loads made of pieces are
// exact wherever they lie, and in pieces graded towards A, B and 0 (when it
// lies between them) down to about 1E-13 of the interval, so that a feature
// near them is found at every scale (a limit typed for infinity). A stretch
// ends when two estimates differ by at
// most eps times the size of the integrand there (its integral, or that of
// |f| when larger), tested from the sixth refinement on (at 32 intervals),
// and when an estimate on another lattice agrees with it (whole periods of a
// periodic integrand can put every node on the same phase); that lattice
// also scans the stretch, its nodes no further apart than 1/4096 of the
// interval. A stretch short of eps is halved, and its halves again, until
// the errors together meet eps (1E-7 when eps is 0 or less; a transient, a
// kink or a jump that no cut marks is so closed in on), or the halving ends. A
// sum that its own error cannot tell from 0 is 0. A text that is a plain
// number is integrated as a constant. A value short of eps but near it is
// given with met false; one that is not near (a pole, a divergence, a
// singularity the halving could not resolve, a point with no value met
// while halving) is refused with IntegralRefusalMessage, naming the point
// the halving closed in on. Where the formula has no value at a point inside
// the interval (SEN(X)/X at 0), the point is no node: a short open rule
// beside it, on either side, takes its share (about 6E-14 of the interval),
// and the pieces are graded towards it; a point beside which it has no
// value either raises NoValueInside. Where the halving closed in on a point
// without settling, or settled only deep beside a point where f grows far
// past its size elsewhere (1/ABS(X-1)^0.8 at 1; the share nearer the point
// than the doubles beside it is in no sum), the integral is the driver
// form's (IntegrateFormula), which passes such a point by open rules and
// extrapolation, with its error; where that form refuses too, the refusal
// names the point. An interval wider than the largest double is taken in
// its halves about 0. The work is bounded by the formula's
// cost (the readings, and its compiled functions and operations): where the
// halving runs out of it while closing in on a pole, that pole is named;
// an integrand that asks more points than that otherwise (many periods over
// a very long interval) is refused, saying so. A formula that does not
// compile, or has no value at an end, raises its error.
// `place`, when given, is the absolute error a value needs for the digits
// its caller shows of it (half the unit of the last one): where the value
// met eps but its error is larger, it is computed further towards that, as
// far as the same bound of work allows.
rt::Outcome<SimpsonIntegral> IntegrateExpr(std::string_view expr, double A, double B, double eps,
                                           const std::function<double(double)>& place = {});

// Why an integral over [A, B] (either order) was refused: the formula
// grows without bound or changes too fast near `at`, a value of the
// variable `var` named to a millionth of the interval; at an end, that end
// is named; where no point is known (not finite), none is.
std::string IntegralRefusalMessage(double A, double B, double at, const std::string& var);

// The derivatives stay where the function is defined: where a difference
// at the given step would reach outside its domain (LN(X) at 0.3 with a step
// of 0.5), the step is halved until it fits, and at the very edge of the
// domain the differences are taken on the defined side. A function with no
// value at x, or near it on either side, raises its evaluation's fault.

// A derivative with the size of its possible error.
struct DerivativeEstimate {
    double value = 0;
    double err = 0;
};

// How much a derivative costs: `Full` counts the formula's own rounding
// (EvaluationRounding, a few times a start), for values shown to the digits
// that hold; `Curve` takes each value as good to a few units of its last
// place, or to the rounding its caller read nearby, for curves drawn to
// pixels, which need no rounding analysis at each point.
enum class DerivativeWork { Full, Curve };

// A derivative where it exists, or why not.
struct DerivativeAt {
    enum class Kind {
        Value,           // the derivative, in `estimate`
        NoValueAtPoint,  // f has no value at x
        SidesDiffer,     // the differences on the two sides of x do not agree (a kink, a jump, a pole)
        Unresolved,      // no step resolves it: f changes too fast, or its rounding hides its changes
    };
    Kind kind = Kind::Value;
    // The derivative (Value), or the best estimate the differences give
    // otherwise, which is no derivative (a curve may still draw it).
    DerivativeEstimate estimate;
    // SidesDiffer: the derivative on each side where the one-sided
    // differences reach one.
    std::optional<DerivativeEstimate> left, right;
    // The first step of the differences the value came from, where a
    // ladder gave it (else 0), and their side (0 central, +1 or -1
    // one-sided): a derivative at a point nearby may start a few times
    // longer.
    double step = 0;
    int side = 0;
    bool Exists() const { return kind == Kind::Value; }
};

// The first or second derivative of f at x where it exists, by
// the ladder of differences (Ladder in derivative.cpp). A formula that does not read its variable has
// derivative 0 exactly. Where f changes its law (the Cuts of its variable
// within the ladder's reach), no difference crosses the change: at the
// change itself the one-sided derivatives are taken and compared, and beside
// it the steps stay on x's own side of it (central ones up to the change,
// one-sided ones from the side away from it, the better kept). An estimate
// that the ladder does not trust is no derivative: the one-sided ones tell
// whether the sides disagree (at a jump or a pole f also changes between
// neighbouring doubles next to x as it does nowhere beside), or else no step
// resolves it. `cuts`, when given, are those of f's variable over an
// interval that holds x and the ladder's reach (a table shares them). For a
// curve, `rounding` is how far f's values about x may lie from the
// formula's exact ones where its caller read that (terms that cancel, as in
// T-SEN(T) or (T+1)^2-T^2, are rounded far more coarsely than the values'
// last places), at a few samples of a table.
//
// `nearby`, when given, shares the work of x's derivative with derivatives
// at points a few units of x's last place away: where `keep` is set, the
// analyses read about x (at offsets of some hundred units of its last place
// and more) are kept in it, and so are the start and the side its value
// came from; where not, they are taken from it at the same offsets about x:
// the analysis there bounds the rounding about a point so near as well (it
// differs only by its own jitter, where a function's change over a unit of
// the last place is itself rounded). A point beside is read for its
// estimate alone, made as x's was: the one tableau of x's start on x's side
// (its error that tableau's own), where that start reaches no change of
// law; else its own ladder, whose kind is not told where its central
// differences hold (a Value).
struct RoundingNearby {
    bool keep = true;
    std::vector<std::pair<double, double>> read;  // offset from the point, rounding there
    double start = 0;                             // the first step x's value came from (0: none)
    int side = 0;
};
DerivativeAt DerivativeWhereExists(CExpression& f, double x, int order, double h,
                                   DerivativeWork work = DerivativeWork::Full, const std::vector<Cut>* cuts = nullptr,
                                   double rounding = 0, RoundingNearby* nearby = nullptr);

// The first and second derivatives at x, as DerivativeWhereExists gives
// each (from the steps h1 and h2), reading each point once for both.
struct BothDerivatives {
    DerivativeAt first, second;
};
BothDerivatives DerivativesWhereExist(CExpression& f, double x, double h1, double h2,
                                      DerivativeWork work = DerivativeWork::Full,
                                      const std::vector<Cut>* cuts = nullptr, double rounding = 0);

// The interval DerivativeWhereExists reads about x: its longest step on
// either side.
double DerivativeReach(double x);

// Second derivative of expr at x by the five-point central formula.
double SecondDeriv5Pt(CExpression& expr, double h, double x);

}  // namespace num
