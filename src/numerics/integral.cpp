// The integral of a formula of one variable by the adaptive driver of the
// differential equations: x' = f(t) from 0.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "numerics/ode.h"
#include "numerics/ode_internal.h"

namespace num {

namespace {

// A wider share for an integral whose steps ran out at the first: its
// promise is relative to its size at the end, so the steps near a start where
// it is still tiny (X*SEN(1/X) from 0.001), or over hundreds of periods, need
// not be held to a millionth of that promise. It is only a second try: the
// size is taken from the largest value times the length, far above the
// integral of a peak on a long interval (EXP(-X) over 1E14), whose steps
// this share would let pass unchecked.
constexpr double kIntegralSizeShare = 1e-4;
// The tolerance of the integrals: their values are shown in full, so they
// are taken well beyond the accuracy promised.
constexpr double kIntegralEps = 1e-7;
// The accuracy an integral promises, relative to its size: past it, by the
// error estimates of the steps taken, the routine says it did not reach it.
constexpr double kIntegralPromise = 1e-5;
// The share of the promise past which the error estimates call for a check,
// and how much tighter the check's tolerance is.
constexpr double kSuspectShare = 0.1, kCheckTighter = 30;
// The check of a suspect integral may take this many times the steps of the
// first pass: its tolerance is tighter, and a long periodic integrand needs
// them without being any less sound.
constexpr int kCheckStepsFactor = 4;

// The adaptive integral with the given share of the problem's size in its
// error scale, checked by a second pass where its own estimates are large.
rt::Outcome<double> IntegralWithShare(const OdeLaw& integrand, double t0, double t1, const std::string& var,
                                      double sizeShare, bool* stepsRanOut = nullptr) {
    const auto end = IntegrateAdaptive(integrand, {0.0, 0.0}, t0, t1, kIntegralEps, 0.1, 0.001, var, kMaxSteps,
                                       sizeShare, stepsRanOut);
    if (!end.ok()) return rt::Outcome<double>::Refusal(end.message());
    // The error estimates of smooth integrands add up to far less than the
    // promise; past a tenth of it the integral is taken again with a tighter
    // tolerance, and the two must agree to the promise. Near a singularity
    // the estimates fall short of the true error, and the two differ. The
    // check may take more steps than the first pass: a tighter tolerance
    // needs them on a long periodic integrand.
    const double reach = end->reach[1], errorSum = end->errorSum[1];
    if (errorSum <= kSuspectShare * kIntegralPromise * reach) return end->y[1];
    const auto check = IntegrateAdaptive(integrand, {0.0, 0.0}, t0, t1, kIntegralEps / kCheckTighter, 0.1, 0.001, var,
                                         std::max(kMaxSteps, kCheckStepsFactor * end->steps), sizeShare);
    if (check.ok() ? std::fabs(check->y[1] - end->y[1]) <= kIntegralPromise * std::max(reach, check->reach[1])
                   : errorSum <= kIntegralPromise * reach)
        return check.ok() ? check->y[1] : end->y[1];
    // The trouble is named where the largest error arose, unless that was at
    // an end of the interval, where the formula may well be finite.
    const double at = end->worstAtEnd ? std::numeric_limits<double>::quiet_NaN() : ShownPoint(end->worstAt, t1 - t0);
    return rt::Outcome<double>::Refusal(ImpreciseIntegralMessage(t0, t1, at, var));
}

}  // namespace

rt::Outcome<double> SolveODE1(std::string_view f, double t0, double t1, double angleFactor) {
    if (t0 > t1) std::swap(t0, t1);
    CExpression law;
    law.SetExpression(f);
    law.ThrowIfError();
    const OdeLaw integrand{law, 1, angleFactor};
    const std::string var = law.VariablesCount() > 0 ? law.Variable(1)->Name : "X";
    bool stepsRanOut = false;
    const rt::Outcome<double> first = IntegralWithShare(integrand, t0, t1, var, kSizeShare, &stepsRanOut);
    if (first.ok() || !stepsRanOut) return first;
    const rt::Outcome<double> wider = IntegralWithShare(integrand, t0, t1, var, kIntegralSizeShare);
    return wider.ok() ? wider : first;
}

}  // namespace num
