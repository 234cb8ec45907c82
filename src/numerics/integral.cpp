// The integral of a formula of one variable by the adaptive driver of the
// differential equations: x' = f(t) from 0, piece by piece; confirmed by
// Gauss-Kronrod rules over the same pieces, and extrapolated towards ends
// where f grows without bound or its terms cancel.
#include "numerics/integral.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/jumps.h"
#include "numerics/mathutil.h"
#include "numerics/ode.h"
#include "numerics/ode_internal.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {

// A wider share for the whole interval when its steps ran out: its promise
// is relative to the integral's size at the end, so the steps near a start
// where it is still tiny (X*SEN(1/X) from 0.001), or over hundreds of
// periods, need not be held to a millionth of that promise. It is only a
// second try: the size is taken from the largest value times the length,
// far above the integral of a peak on a long interval (EXP(-X) over 1E14),
// whose steps this share would let pass unchecked.
constexpr double kIntegralSizeShare = 1e-4;
// The tolerance of the integrals: taken well beyond the accuracy promised.
constexpr double kIntegralEps = 1e-7;
// The accuracy an integral promises, relative to its size: past it, by the
// error estimates of the steps taken, the routine says it did not reach it.
constexpr double kIntegralPromise = 1e-5;
// The share of the promise past which the error estimates call for a check,
// and how much tighter the check's tolerance is.
constexpr double kSuspectShare = 0.1, kCheckTighter = 30;
// When the first pass's estimates are small, the value shown is the check
// pass's, and its error is bounded by the larger of the sum of its own
// error estimates and this many times the gap between the two passes, plus
// the rounding of the sum: what the rounding of the steps' ends moved it
// and this share of the size the integral reached. Pieces of a polynomial,
// exact on the driver, show every digit but the noise of the many steps.
constexpr double kGapSafety = 4, kRoundingShare = 4e-15;
// How many times the last move of an open rule its error is taken to be
// where the moves do not shrink, and the largest share of one move in the
// next the open rule counts on (then what is left is 99 times the last).
constexpr double kOpenSafety = 32, kOpenShareCap = 0.99;
// The check of a suspect piece may take this many times the steps of the
// first pass: its tolerance is tighter, and a long periodic integrand needs
// them without being any less sound.
constexpr int kCheckStepsFactor = 4;
// The pieces beside the ends and 0: graded ones at 2^-12, 2^-24 and 2^-36
// of the interval from the point, which the driver takes from the point
// outwards, its steps growing from far below them, so that a feature near
// the point is found at every scale (a limit typed for infinity) and each
// piece's error scale is that of its own size; and where f has no value at
// the point, an open one 2^-44 (about 6E-14) of the interval long beside
// it.
constexpr int kOpenBits = 44, kGradedBits = 12, kGrades = 3, kFirstStepBits = 6;

// One piece of the interval, taken from `from` to `to`; `open` when it
// touches an end of the interval or 0, where f need not have a value.
struct Piece {
    double a, b, from, to;
    bool open;
    double firstStep;
};

// How the interval is taken near each of its points (A, B and 0): graded
// where f changes near the point faster than a smooth function of the
// interval's size would (a peak 1E-7 of the interval wide: a load that
// stands still there, or a line, needs no grades, and each piece costs the
// driver's scan), open where f has no value at the point.
struct Near {
    bool graded, open;
};

// f at a point and beside it, at 2^-12, 2^-14, ... of the interval away.
struct Beside {
    double g = 0, direction = 1;
    std::optional<double> at;
    std::vector<std::pair<double, std::optional<double>>> samples;  // distance, value
    std::vector<double> rounding;                                   // how far evaluating f may move each sample
};

Beside SampleBeside(CExpression& e, double g, double direction, double w) {
    Beside s{g, direction, TryValue(e, g), {}, {}};
    for (int k = kGradedBits; k <= kOpenBits + kFirstStepBits; k += 2) {
        const double d = std::ldexp(w, -k);
        s.samples.push_back({d, TryValue(e, g + direction * d)});
        const std::optional<double> r = EvaluationRounding(e, g + direction * d);
        s.rounding.push_back(r ? *r : 0.0);
    }
    return s;
}

// How much faster than a smooth function of the interval f may change
// beside a point before the interval is graded there.
constexpr double kSmooth = 16;

Near NearPoint(const Beside& s, double w, double scale) {
    Near near{false, !s.at.has_value()};
    std::optional<double> ref = s.at;
    for (auto it = s.samples.rbegin(); !ref && it != s.samples.rend(); ++it) ref = it->second;
    for (const auto& [d, v] : s.samples)
        if (!v || !ref || std::fabs(*v - *ref) > kSmooth * scale * d / w) near.graded = true;
    return near;
}

std::vector<Piece> GradedPieces(double A, double B, Near a, Near b, Near zero) {
    // The open pieces span many units of the last place of their point,
    // so that the rule's nodes lie inside them.
    const double w = B - A;
    const double open = std::ldexp(std::max({w, std::fabs(A), std::fabs(B)}), -kOpenBits);
    // The first step from a point: far below the open piece, since the
    // error scale of a long piece is loose (EXP(-X) over 1E14 from 0).
    const double least = std::ldexp(open, -kFirstStepBits);
    const bool zeroInside = A < 0 && 0 < B;
    std::vector<double> points{A, B};
    if (zeroInside) points.push_back(0);
    std::vector<double> at = points;
    for (int k = 1; k <= kGrades; ++k) {
        // A grade within the open piece's reach would leave a sliver.
        const double d = std::ldexp(w, -kGradedBits * k);
        if (d < 2 * open) break;
        if (a.graded) at.push_back(A + d);
        if (b.graded) at.push_back(B - d);
        if (zeroInside && zero.graded) {
            at.push_back(-d);
            at.push_back(d);
        }
    }
    if (a.open) at.push_back(A + open);
    if (b.open) at.push_back(B - open);
    if (zeroInside && zero.open) {
        at.push_back(-open);
        at.push_back(open);
    }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    auto distance = [&](double x) {
        double d = std::numeric_limits<double>::infinity();
        for (double p : points) d = std::min(d, std::fabs(x - p));
        return d;
    };
    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double lo = at[i], hi = at[i + 1];
        if (lo < A || hi > B) continue;
        const bool fromA = distance(lo) <= distance(hi);
        // The first step is of the scale of the start's distance from the
        // point it is graded towards.
        // From a point where f is smooth, the first grade's scale.
        const double start = fromA ? lo : hi;
        const bool followed = (start == A && (a.graded || a.open)) || (start == B && (b.graded || b.open)) ||
                              (start == 0 && zeroInside && (zero.graded || zero.open)) || distance(start) > 0;
        const double step =
            std::min((hi - lo) / 10, followed ? std::max(distance(start), least) / 2 : std::ldexp(w, -kGradedBits) / 2);
        const bool open = (a.open && lo == A) || (b.open && hi == B) || (zero.open && (lo == 0 || hi == 0));
        out.push_back({lo, hi, fromA ? lo : hi, fromA ? hi : lo, open, step});
    }
    return out;
}

// An open rule over a short piece: eight-point Gauss-Legendre on the whole,
// its halves and its quarters. f is never read at the piece's ends. Each
// halving moves the sum by a share of the move before it: small where f is
// smooth, near 1 beside a point where f grows without bound (X^-0.97: 0.98),
// where what is left is that many times the last move: the error is the
// last move times what the shares leave.
struct Estimate {
    double value, error;
};
Estimate OpenRule(CExpression& e, double a, double b) {
    static constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                                     0.9602898564975363};
    static constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                                       0.1012285362903763};
    auto gauss = [&](double lo, double hi) {
        const double mid = lo / 2 + hi / 2, half = hi / 2 - lo / 2;
        double sum = 0;
        for (size_t i = 0; i < kNodes.size(); ++i) {
            for (const double side : {-1.0, 1.0}) {
                double x = std::clamp(mid + side * half * kNodes[i], std::nextafter(lo, hi), std::nextafter(hi, lo));
                sum = rt::Add(sum, kWeights[i] * e.ValueFast(&x, 1));
            }
        }
        return rt::Checked(sum * half);
    };
    const double mid = a / 2 + b / 2, left = a / 2 + mid / 2, right = mid / 2 + b / 2;
    const double whole = gauss(a, b), halves = rt::Add(gauss(a, mid), gauss(mid, b));
    const double quarters =
        rt::Add(rt::Add(gauss(a, left), gauss(left, mid)), rt::Add(gauss(mid, right), gauss(right, b)));
    const double first = std::fabs(halves - whole), last = std::fabs(quarters - halves);
    // Moves that do not shrink are the rounding of nodes crowded beside an
    // end far from 0 (1/R(1E-06-X)), or a formula whose integral does not
    // exist there; either way many times the last move.
    const double share = first > 0 ? last / first : 1.0;
    if (share >= 1) return {quarters, kOpenSafety * last};
    const double counted = std::min(share, kOpenShareCap);
    return {quarters, last * std::max(1.0, counted / (1 - counted))};
}

// One pass over the pieces at the tolerance eps: the running integral is
// carried from piece to piece, so each piece's error scale holds the size
// reached before it.
struct Pass {
    double value = 0, errorSum = 0, rounding = 0, reach = 0, openError = 0;
    // Each piece's value and where its largest error arose.
    std::vector<double> values, errors, worstAts;
    // Where the largest error arose; nan when nowhere in particular.
    double worstAt = std::numeric_limits<double>::quiet_NaN(), worstError = 0;
    std::optional<std::string> refusal;
};

// The first point of [a, b] where f has no value or overflows, at 1000
// points: where a piece the driver could not pass has its trouble.
double FaultIn(CExpression& e, double a, double b) {
    constexpr int kPoints = 1000;
    for (int k = 0; k <= kPoints; ++k) {
        double x = std::lerp(a, b, static_cast<double>(k) / kPoints);
        if (!TryValue(e, x)) return x;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

Pass RunPass(const OdeLaw& law, const std::vector<Piece>& pieces, double A, double B, const std::string& var,
             double eps, const std::vector<int>* stepsBefore, std::vector<int>* steps, bool* ranOut) {
    Pass pass;
    const size_t count = pieces.size();
    pass.values.assign(count, 0.0);
    pass.errors.assign(count, 0.0);
    pass.worstAts.assign(count, 0.0);
    if (steps) steps->assign(count, 0);
    // The longest pieces first: the integral they reach is the error scale
    // of the short ones beside the points, where f may be near 0 and only
    // rounding noise (SEN(X)/X beside PI), which no step would pass.
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t l, size_t r) { return pieces[l].b - pieces[l].a > pieces[r].b - pieces[r].a; });
    for (const size_t i : order) {
        const Piece& p = pieces[i];
        double value = 0, error = 0, at = p.a + (p.b - p.a) / 2;
        if (p.open) {
            // A point without value here raises its error: the formula has
            // no value on a stretch of the interval, not just at its end.
            const Estimate est = OpenRule(law.expr, p.a, p.b);
            value = est.value;
            error = est.error;
            at = p.a == A ? A : p.b == B ? B : at;
            pass.openError += error;
        } else {
            const int maxSteps = stepsBefore ? std::max(kMaxSteps, kCheckStepsFactor * (*stepsBefore)[i]) : kMaxSteps;
            const double h = std::min(p.firstStep, std::fabs(p.to - p.from));
            const double sign = p.to > p.from ? 1 : -1;
            auto end = IntegrateAdaptive(law, {0.0, sign * pass.value}, p.from, p.to, eps, h, h * 1e-3, var, maxSteps,
                                         kSizeShare, ranOut);
            if (!end.ok()) {
                if (*ranOut) {
                    pass.refusal = TooManyStepsMessage(A, B);
                    return pass;
                }
                // A point the steps could not pass: named where f has no
                // value, when the scan finds it.
                pass.refusal = IntegralRefusalMessage(A, B, FaultIn(law.expr, p.a, p.b), var);
                return pass;
            }
            value = sign * end->y[1] - pass.value;
            error = end->errorSum[1];
            pass.rounding += end->rounding[1];
            at = end->worstAt;
            if (steps) (*steps)[i] = end->steps;
            pass.reach = std::max(pass.reach, end->reach[1]);
        }
        pass.value = rt::Add(pass.value, value);
        pass.reach = std::max(pass.reach, std::fabs(pass.value));
        pass.errorSum += error;
        pass.values[i] = value;
        pass.errors[i] = error;
        pass.worstAts[i] = at;
        if (error > pass.worstError) {
            pass.worstError = error;
            pass.worstAt = at;
        }
    }
    return pass;
}

// How far the check pass's value may lie from the integral when the first
// pass's estimates were small.
double GapBound(double first, double check, double checkErrors, double rounding, double reach) {
    return std::max(kGapSafety * std::fabs(check - first), checkErrors) + rounding + kRoundingShare * reach;
}

// The integral over the whole interval at once, with the error scale of
// the problem first and, when its steps run out, with the wider share; the
// second pass checks a suspect first one.
rt::Outcome<FormulaIntegral> WholeWithShare(const OdeLaw& law, double t0, double t1, const std::string& var,
                                            double sizeShare, bool* stepsRanOut) {
    using Result = rt::Outcome<FormulaIntegral>;
    const auto end =
        IntegrateAdaptive(law, {0.0, 0.0}, t0, t1, kIntegralEps, 0.1, 0.001, var, kMaxSteps, sizeShare, stepsRanOut);
    if (!end.ok()) return Result::Refusal(end.message());
    const double reach = end->reach[1], errorSum = end->errorSum[1];
    const double vouched = kSuspectShare * kIntegralPromise * reach;
    const auto check = IntegrateAdaptive(law, {0.0, 0.0}, t0, t1, kIntegralEps / kCheckTighter, 0.1, 0.001, var,
                                         std::max(kMaxSteps, kCheckStepsFactor * end->steps), sizeShare);
    if (errorSum <= vouched) {
        if (!check.ok()) return FormulaIntegral{end->y[1], vouched};
        return FormulaIntegral{check->y[1], GapBound(end->y[1], check->y[1], check->errorSum[1], check->rounding[1],
                                                     std::max(reach, check->reach[1]))};
    }
    if (check.ok()) {
        const double gap = std::fabs(check->y[1] - end->y[1]);
        if (gap <= kIntegralPromise * std::max(reach, check->reach[1]))
            return FormulaIntegral{check->y[1], kIntegralPromise * std::max(reach, check->reach[1])};
    } else if (errorSum <= kIntegralPromise * reach) {
        return FormulaIntegral{end->y[1], kIntegralPromise * reach};
    }
    return Result::Refusal(IntegralRefusalMessage(t0, t1, end->worstAt, var));
}

rt::Outcome<FormulaIntegral> WholeInterval(const OdeLaw& law, double t0, double t1, const std::string& var) {
    bool stepsRanOut = false;
    const auto first = WholeWithShare(law, t0, t1, var, kSizeShare, &stepsRanOut);
    if (first.ok() || !stepsRanOut) return first;
    const auto wider = WholeWithShare(law, t0, t1, var, kIntegralSizeShare, nullptr);
    return wider.ok() ? wider : first;
}

// A second route for a formula of one variable: 21-point Gauss-Kronrod
// rules, the piece with the largest error halved until the errors meet a
// tolerance far below the promise. Its nodes never touch a piece's ends.
// On smooth integrands it is exact to the rounding of the sum, where the
// driver's steps leave a few digits of noise (many periods, large values);
// it confirms the driver's value and tightens its bound.
constexpr std::array<double, 11> kKronrodNodes = {0.995657163025808080735527280689003,
                                                  0.973906528517171720077964012084452,
                                                  0.930157491355708226001207180059508,
                                                  0.865063366688984510732096688423493,
                                                  0.780817726586416897063717578345042,
                                                  0.679409568299024406234327365114874,
                                                  0.562757134668604683339000099272694,
                                                  0.433395394129247190799265943165784,
                                                  0.294392862701460198131126603103866,
                                                  0.148874338981631210884826001129720,
                                                  0.0};
constexpr std::array<double, 11> kKronrodWeights = {
    0.011694638867371874278064396062192, 0.032558162307964727478818972459390, 0.054755896574351996031381300244580,
    0.075039674810919952767043140916190, 0.093125454583697605535065465083366, 0.109387158802297641899210590325805,
    0.123491976262065851077208980544764, 0.134709217311473325928054001771707, 0.142775938577060080797094273138717,
    0.147739104901338491374841515972068, 0.149445554002916905664936468389821};
// The ten-point Gauss weights of the odd Kronrod nodes (1, 3, ..., 9).
constexpr std::array<double, 5> kGaussWeights = {
    0.066671344308688137593568809893332, 0.149451349150580593145776339657697, 0.219086362515982043995534934228163,
    0.269266719309996355091226921569469, 0.295524224714752870173892994651715};
// The tolerance of the Gauss-Kronrod route, relative to the integral of
// |f|, and the most pieces it halves into.
constexpr double kKronrodEps = 1e-13;
constexpr int kKronrodPieces = 2000;
// As many where it only checks an answer of the driver: a few hundred
// periods.
constexpr int kKronrodCheckPieces = 600;
constexpr double kUnit = std::numeric_limits<double>::epsilon();
// A piece narrower than this share of the interval is deep beside a point:
// a route that had to halve so far may have followed f's noise or a
// singularity it cannot resolve.
constexpr int kDeepestBits = 64;
// A piece narrower than this share of the interval shows the rules closing
// in on a point where f grows without bound (1/R(1-X) beside 1), where the
// tails are taken.
constexpr int kDeepBits = 30;
constexpr double kDeepSafety = 10;

// error: the whole bound; gap: its share that halving reduces (the gap
// between the rules), the rest being the rounding of the sum and of the
// nodes, which no halving takes away.
struct Rule {
    double a, b, value, error, magnitude, gap;
};

// The rule over [a, b] with the customary estimate of its error: the gap
// to the Gauss rule, scaled down where f is resolved, never below the
// rounding of the sum. A point without value raises its error.
Rule Kronrod(CExpression& e, double a, double b) {
    const double mid = a / 2 + b / 2, half = b / 2 - a / 2;
    std::array<double, 21> f{};
    for (size_t i = 0; i < kKronrodNodes.size(); ++i) {
        for (int side = 0; side < (i + 1 < kKronrodNodes.size() ? 2 : 1); ++side) {
            double x = mid + (side == 0 ? -1 : 1) * half * kKronrodNodes[i];
            x = std::clamp(x, std::nextafter(a, b), std::nextafter(b, a));
            f[2 * i + side] = rt::Checked(e.ValueFast(&x, 1));
        }
    }
    double kronrod = 0, gauss = 0, magnitude = 0;
    for (size_t i = 0; i < kKronrodNodes.size(); ++i) {
        const double pair = i + 1 < kKronrodNodes.size() ? f[2 * i] + f[2 * i + 1] : f[2 * i];
        kronrod += kKronrodWeights[i] * pair;
        magnitude +=
            kKronrodWeights[i] * (std::fabs(f[2 * i]) + (i + 1 < kKronrodNodes.size() ? std::fabs(f[2 * i + 1]) : 0));
        if (i % 2 == 1) gauss += kGaussWeights[i / 2] * pair;
    }
    const double mean = kronrod / 2;
    double spread = 0;
    for (size_t i = 0; i < kKronrodNodes.size(); ++i) {
        const double dev =
            std::fabs(f[2 * i] - mean) + (i + 1 < kKronrodNodes.size() ? std::fabs(f[2 * i + 1] - mean) : 0);
        spread += kKronrodWeights[i] * dev;
    }
    const double scale = std::fabs(half);
    kronrod *= half;
    gauss *= half;
    magnitude *= scale;
    spread *= scale;
    double gap = std::fabs(kronrod - gauss);
    if (spread > 0 && gap > 0) gap = spread * std::min(1.0, std::pow(200 * gap / spread, 1.5));
    double error = std::max(gap, 50 * kUnit * magnitude);
    // Each node is rounded to a double, up to half a unit of its last place
    // away: f moves by that much times its slope, which over the rule adds
    // up to the variation of its values, left to right (a peak 1E-6 wide
    // beside 0.3).
    std::array<double, 21> ordered{};
    for (size_t i = 0; i < kKronrodNodes.size(); ++i) {
        ordered[i] = f[2 * i];
        if (i + 1 < kKronrodNodes.size()) ordered[20 - i] = f[2 * i + 1];
    }
    double variation = 0;
    for (size_t i = 0; i + 1 < ordered.size(); ++i) variation += std::fabs(ordered[i + 1] - ordered[i]);
    const double far = std::max(std::fabs(a), std::fabs(b));
    error += (std::nextafter(far, HUGE_VAL) - far) / 2 * variation;
    return {a, b, rt::Checked(kronrod), rt::Checked(error), magnitude, gap};
}

// A stretch so short beside a point far from 0 that its nodes are rounded
// to a few doubles (1/R(1-X) beside 1): a rule there reads f at the wrong
// places, and its estimate does not see it.
constexpr int kNodeBits = 12;
bool Crowded(double a, double b) {
    const double unit = std::fabs(std::nextafter(std::max(std::fabs(a), std::fabs(b)), HUGE_VAL) -
                                  std::max(std::fabs(a), std::fabs(b)));
    return b - a < std::ldexp(unit, kNodeBits);
}

struct Kronroded {
    // least: the width of the narrowest piece.
    // leastAt: where that piece lies (its middle).
    double value = 0, error = 0, magnitude = 0, least = 0, leastAt = 0;
    // stuck: halted where the rules cannot be trusted (crowded nodes, or
    // no value).
    bool met = false, stuck = false;
};

// The stretches halved, the worst first, until their errors meet eps times
// the integral of |f|, or the pieces run out; the values are summed with
// their rounding kept.
Kronroded AdaptiveKronrod(CExpression& e, const std::vector<std::pair<double, double>>& stretches, double eps,
                          int most) {
    // Each stretch is taken as two halves checked against the rule over the
    // whole: a rule over many periods can read f at the same phase in both
    // its rules and show a small gap (2+SEN(2*X) over 80 periods), and what
    // the halves move it by shows it. A stretch too short to halve, or
    // whose halves meet no value, is taken whole.
    std::vector<Rule> rules;
    for (const auto& [a, b] : stretches) {
        if (!(a < b)) continue;
        const Rule whole = Kronrod(e, a, b);
        const double mid = a / 2 + b / 2;
        std::optional<Rule> lower, upper;
        if (a < mid && mid < b && !Crowded(a, b)) {
            try {
                lower = Kronrod(e, a, mid);
                upper = Kronrod(e, mid, b);
            } catch (const rt::RuntimeError&) { lower.reset(); }
        }
        if (!lower || !upper) {
            rules.push_back(whole);
            continue;
        }
        const double moved = std::fabs(whole.value - (lower->value + upper->value)) / 2;
        for (Rule* half : {&*lower, &*upper}) {
            half->error += std::max(0.0, moved - half->gap);
            half->gap = std::max(half->gap, moved);
            rules.push_back(*half);
        }
    }
    const double whole = stretches.empty() ? 0 : stretches.back().second - stretches.front().first;
    auto worse = [](const Rule& l, const Rule& r) { return l.gap < r.gap; };
    std::make_heap(rules.begin(), rules.end(), worse);
    Kronroded out;
    auto totals = [&] {
        double sum = 0, carry = 0, error = 0, magnitude = 0;
        for (const Rule& r : rules) {
            const double t = sum + r.value;
            carry += std::fabs(sum) >= std::fabs(r.value) ? (sum - t) + r.value : (r.value - t) + sum;
            sum = t;
            error += r.error;
            magnitude += r.magnitude;
        }
        out.value = sum + carry;
        out.error = error + 4 * kUnit * magnitude;
        out.magnitude = magnitude;
        out.least = std::numeric_limits<double>::infinity();
        for (const Rule& r : rules)
            if (r.b - r.a < out.least) {
                out.least = r.b - r.a;
                out.leastAt = r.a / 2 + r.b / 2;
            }
    };
    totals();
    // Halving stops once the gaps between the rules meet eps: the rounding
    // left (many units of the last place of nodes far from 0 times a steep
    // f: a load at 5000) is in the bound, and no halving takes it away.
    double gaps = 0, magnitude = out.magnitude;
    for (const Rule& r : rules) gaps += r.gap;
    bool stuck = false;
    while (static_cast<int>(rules.size()) < most) {
        if (gaps <= eps * magnitude) break;
        std::pop_heap(rules.begin(), rules.end(), worse);
        const Rule worst = rules.back();
        const double mid = worst.a / 2 + worst.b / 2;
        if (!(worst.a < mid && mid < worst.b) || Crowded(worst.a, worst.b)) {
            // Halved as far as it goes: within eps on its own, its gap stays
            // in the bound and the others go on (LN(ABS(X-0.5)) beside 0.5);
            // past it, the rules cannot be trusted there.
            Rule kept = worst;
            const bool within = 0 < worst.gap && worst.gap <= eps * magnitude;
            if (within) {
                gaps -= kept.gap;
                kept.gap = 0;
            }
            rules.back() = kept;
            std::push_heap(rules.begin(), rules.end(), worse);
            if (within) continue;
            stuck = worst.gap > 0;
            break;
        }
        // Halving deep beside a point can meet where f has no value (X^2
        // underflows to 0 under a division): the halving ends there.
        std::optional<Rule> lowerRule, upperRule;
        try {
            lowerRule = Kronrod(e, worst.a, mid);
            upperRule = Kronrod(e, mid, worst.b);
        } catch (const rt::RuntimeError&) {
            if (worst.b - worst.a > std::ldexp(whole, -kDeepestBits)) throw;
            stuck = true;
            break;
        }
        rules.pop_back();
        const Rule lower = *lowerRule, upper = *upperRule;
        gaps += lower.gap + upper.gap - worst.gap;
        magnitude += lower.magnitude + upper.magnitude - worst.magnitude;
        rules.push_back(lower);
        std::push_heap(rules.begin(), rules.end(), worse);
        rules.push_back(upper);
        std::push_heap(rules.begin(), rules.end(), worse);
    }
    totals();
    // Short of eps, or halted where the rules cannot be trusted, it is not
    // met.
    out.stuck = stuck;
    gaps = 0;
    for (const Rule& r : rules) gaps += r.gap;
    out.met = !stuck && gaps <= eps * out.magnitude + 4 * kUnit * out.magnitude;
    return out;
}

// Where f has no value at a point (0/0: (1-COS(X))/X^2 at 0), its terms
// cancel beside it, and the rounding of the terms is a growing share of f:
// below about 1E-8 such a formula is 0 or noise, which every rule follows.
// The noise is read from the samples beside the point: how far each lies
// from the parabola through the three farther ones. Where these gaps stop
// shrinking and grow towards the point, what they show times the stretch
// each sample stands for bounds what the noise moves the integral. A
// formula that is smooth there (SEN(X)/X) has gaps of its rounding alone,
// and one that is not (X*LN(X)) gaps that shrink towards the point.
// How many times the rounding of its values a gap of the cubic through
// four samples may reach (the cubic's weights grow their roundings).
constexpr double kGapRoundings = 64;

double NoiseBeside(const Beside& s, double nearest = 0) {
    const auto& v = s.samples;
    if (v.size() < 4) return 0;
    for (const auto& sample : v)
        if (!sample.second) return 0;
    // On a short interval beside a point where terms cancel, even the
    // farthest sample is mostly rounding ((1-COS(X))/X^2 on {0, 1E-4}:
    // below 1E-8 it is 0 or noise): every rule reading f there reads the
    // rounding, which bounds the noise.
    constexpr double kNoisy = 1e-6;
    if (s.rounding[0] > kNoisy * std::fabs(*v[0].second)) {
        double bound = 0;
        for (size_t k = 0; k < v.size() && 4 * v[k].first >= nearest; ++k) bound += 4 * s.rounding[k] * v[k].first;
        return bound;
    }
    // Only beside a point where f tends to a value: its farthest samples
    // settle (their steps shrink, to their rounding), where a formula that
    // grows without bound (X^(-0.9)) has steps that grow.
    const double largest = std::max({std::fabs(*v[0].second), std::fabs(*v[1].second), std::fabs(*v[2].second)});
    constexpr double kSettled = 1e-6;
    const double step = std::fabs(*v[1].second - *v[0].second);
    if (std::fabs(*v[2].second - *v[1].second) >
        step / 2 + kSettled * largest + s.rounding[0] + s.rounding[1] + s.rounding[2])
        return 0;
    // Beside a point where f has a value (an end beside 0: (1-COS(X))/X^2
    // from 1E-9), only where its farthest samples follow a trend: f that
    // is still 0 there (EXP(-X) over 1E9) has its feature near the point.
    if (s.at && step == 0) return 0;
    std::vector<double> gaps(v.size(), 0.0);
    for (size_t k = 3; k < v.size(); ++k) {
        const double x = v[k].first;
        double predicted = 0;
        for (size_t i = k - 3; i < k; ++i) {
            double weight = 1;
            for (size_t j = k - 3; j < k; ++j)
                if (j != i) weight *= (x - v[j].first) / (v[i].first - v[j].first);
            predicted += weight * *v[i].second;
        }
        // Only what the rounding of the four values can make is noise: a
        // larger gap is f's own shape between the samples (a kink, as
        // STP(1,X,3) has at 3), which the rules follow.
        double rounding = s.rounding[k];
        for (size_t i = k - 3; i < k; ++i) rounding = std::max(rounding, s.rounding[i]);
        // At least the rounding of f there: deeper in, f may read as smooth
        // zeros (1-COS(X) below 1E-8), which show no gap.
        gaps[k] = std::max(std::min(std::fabs(*v[k].second - predicted), kGapRoundings * rounding), s.rounding[k]);
    }
    // From where the gaps first grow towards the point (deeper, a formula
    // that is 0 there has gaps of 0 again).
    size_t least = 3;
    while (least + 1 < v.size() && gaps[least + 1] <= gaps[least]) ++least;
    // Each sample stands for the stretch from it to the next one towards
    // the point; the noise there is taken as the largest gap beside it.
    constexpr double kNoiseSafety = 4;
    double bound = 0;
    for (size_t k = least; k < v.size() && 4 * v[k].first >= nearest; ++k) {
        const double gap = std::max({gaps[k], gaps[k - 1], k + 1 < v.size() ? gaps[k + 1] : 0.0});
        bound += kNoiseSafety * gap * v[k].first;
    }
    return bound;
}

// Wynn's epsilon algorithm over the partial sums s: the estimate of their
// limit from the highest even column it reaches.
double EpsilonLimit(const std::vector<double>& s) {
    std::vector<double> before(s.size() + 1, 0.0), now = s;
    double best = s.back();
    for (size_t column = 1; now.size() > 1; ++column) {
        std::vector<double> next(now.size() - 1);
        for (size_t i = 0; i + 1 < now.size(); ++i) {
            const double step = now[i + 1] - now[i];
            if (step == 0 || !std::isfinite(step)) return best;
            next[i] = before[i + 1] + 1 / step;
            if (!std::isfinite(next[i])) return best;
        }
        if (column % 2 == 0) best = next.back();
        before = now;
        now = next;
    }
    return best;
}

// The integral from q towards the end p of the interval, where f may grow
// without bound (X^(-0.9) from 0): over stretches halving towards p, their
// partial sums extrapolated by the epsilon algorithm. The stretches must
// shrink in the end (a share of at most kTailShare each): what a tail whose
// stretches do not shrink leaves is not to be guessed (1/X from 0).
constexpr double kTailShare = 0.9999;
// A stretch whose rules settle to this share of its size counts, with its
// error (the noise of a formula whose terms cancel keeps its rules from
// settling further).
constexpr double kTailSettle = 1e-8;
// The largest share of a stretch's size that the rounding of f read there
// may take and the stretch still count, that rounding joining its error:
// beside 0 on a short interval where terms cancel ((1-COS(X))/X^2 on
// {0, 1E-4}) the share grows fourfold a halving, and the limit needs five
// stretches.
constexpr double kTailNoise = 1e-2;
constexpr int kTailTerms = 16, kTailHalvings = 200, kTailPatience = 16, kTailPieces = 64;
// `depth`: how near p the stretches that gave the limit came.
std::optional<Estimate> TowardsEnd(CExpression& e, double p, double q, double* depth) {
    const double span = q - p;
    const double rounding = Ulp(p);
    std::vector<double> sums, limits;
    double sum = 0, errors = 0, magnitude = 0, lastIncrement = 0;
    std::optional<Estimate> best;
    int shrinking = 0, stalled = 0, sinceBest = 0;
    for (int k = 0; k < kTailHalvings; ++k) {
        const double near = p + std::ldexp(span, -(k + 1)), far = p + std::ldexp(span, -k);
        // The stretches end where their nodes would be rounded.
        if (Crowded(std::min(near, far), std::max(near, far))) break;
        // Deep beside the end the formula may lose its value (X^2
        // underflows to 0 under a division): the tail ends there.
        Kronroded piece;
        try {
            piece = AdaptiveKronrod(e, {{std::min(near, far), std::max(near, far)}}, kKronrodEps, kTailPieces);
        } catch (const rt::RuntimeError&) {
            if (k == 0) throw;
            break;
        }
        // A stretch the rules could not settle (f grows without bound at
        // its far end, a point of the interval other than its ends and 0)
        // leaves no sound tail; beside p, where f's noise is, the best
        // limit so far stands.
        // The rounding of f read over the stretch, at its ends and middle:
        // where terms cancel (a short interval beside 0), it is the error
        // that stops the rules settling, counted as such while it is a
        // small share of the stretch.
        double noise = 0;
        for (const double x : {near, near / 2 + far / 2, far}) {
            const std::optional<double> r = EvaluationRounding(e, x);
            noise = std::max(noise, r ? *r : std::numeric_limits<double>::infinity());
        }
        noise *= std::fabs(far - near);
        const bool noisy =
            noise <= kTailNoise * piece.magnitude && piece.error <= kTailSettle * piece.magnitude + noise;
        if (piece.stuck || (piece.error > kTailSettle * piece.magnitude && !noisy)) {
            if (!best) return std::nullopt;
            break;
        }
        piece.error += noise;
        const double increment = span > 0 ? piece.value : -piece.value;
        // Stretches where f is 0 (it underflows far from the end) show
        // nothing of the tail.
        if (increment == 0 || (k > 0 && std::fabs(increment) > kTailShare * std::fabs(lastIncrement)))
            shrinking = 0;
        else
            ++shrinking;
        // Stretches that have stopped shrinking for long (1/X from 0), or
        // limits that have only moved away from the best one since (the
        // noise of a formula whose terms cancel), end the search.
        stalled = shrinking == 0 && increment != 0 ? stalled + 1 : 0;
        if (stalled > kTailPatience || (best && ++sinceBest > kTailPatience)) break;
        // The share of the last stretch in the one before it, and how far
        // its value may be off, relative: the part of the limit past the
        // sums is the last increment over 1 - share, and it moves by that
        // share's error over 1 - share (X^(-0.999): 1400 times).
        const double share = lastIncrement != 0 ? std::fabs(increment / lastIncrement) : 0;
        const double relative =
            increment != 0
                ? (piece.error + rounding / 2 * piece.magnitude / std::fabs(far - near)) / std::fabs(increment)
                : 0;
        lastIncrement = increment;
        sum += increment;
        // Each node is rounded to a double beside p, up to half a unit of
        // its last place away: f moves by about that over the stretch's
        // width times its size there (LN(X-1E6) beside 1E6).
        errors += piece.error + rounding / 2 * piece.magnitude / std::fabs(far - near);
        magnitude += piece.magnitude;
        sums.push_back(sum);
        if (sums.size() > kTailTerms) sums.erase(sums.begin());
        if (sums.size() < 3) continue;
        limits.push_back(EpsilonLimit(sums));
        if (limits.size() < 3) continue;
        const size_t n = limits.size();
        const double spread = std::fabs(limits[n - 1] - limits[n - 2]) + std::fabs(limits[n - 1] - limits[n - 3]);
        const double past = std::fabs(limits[n - 1] - sum);
        const double amplified = share < 1 ? past * std::max(relative, kUnit) * (2 / (1 - share) + 1) : 0;
        const double error = spread + errors + 64 * kUnit * magnitude + amplified;
        if (shrinking >= 3 && (!best || error < best->error)) {
            best = Estimate{limits[n - 1], error};
            *depth = std::fabs(near - p);
            sinceBest = 0;
        }
        if (best && best->error <= kKronrodEps * magnitude) break;
    }
    // A formula that is 0 on every stretch (it underflows towards the
    // end: EXP(-X) towards 1E6) leaves no tail.
    if (!best && sum == 0 && errors == 0) {
        *depth = 0;
        return Estimate{0, 0};
    }
    return best;
}

// The integral by the epsilon algorithm towards each end of the interval
// (and towards 0 from both sides, when 0 lies inside), each half from its
// middle: for ends where f grows without bound but its integral exists,
// and for points where its terms cancel, whose noise the tails stop short
// of; the noise beside such a point, as far in as the tails came, is
// counted.
std::optional<Estimate> ByTails(CExpression& e, double A, double B, const std::vector<Beside>& beside) {
    std::vector<double> at{A, B};
    if (A < 0 && 0 < B) at = {A, 0, B};
    Estimate total{0, 0};
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double mid = at[i] / 2 + at[i + 1] / 2;
        for (const double end : {at[i], at[i + 1]}) {
            double depth = 0;
            const std::optional<Estimate> part = TowardsEnd(e, end, mid, &depth);
            if (!part) return std::nullopt;
            const double direction = mid > end ? 1 : -1;
            for (const Beside& b : beside)
                if (b.g == end && b.direction == direction) total.error += NoiseBeside(b, depth);
            // From a lower end to mid, or from mid to an upper end.
            total.value += end < mid ? part->value : -part->value;
            total.error += part->error;
        }
    }
    return total;
}

// Where f first overflows when x runs from the end `from` towards `to`,
// to the last place its scan and a bisection can tell; nothing when it
// does not overflow at the 1000 points of the scan.
std::optional<double> OverflowFrom(CExpression& e, double from, double to) {
    auto overflows = [&](double x) {
        try {
            e.ValueFast(&x, 1);
            return false;
        } catch (const rt::RuntimeError& error) { return error.code() == rt::ErrorCode::Overflow; }
    };
    constexpr int kPoints = 1000;
    double good = from;
    if (overflows(from)) return std::nullopt;
    for (int k = 1; k <= kPoints; ++k) {
        const double x = std::lerp(from, to, static_cast<double>(k) / kPoints);
        if (!overflows(x)) {
            good = x;
            continue;
        }
        double bad = x;
        for (int i = 0; i < 200; ++i) {
            const double mid = good / 2 + bad / 2;
            if (mid == good || mid == bad) break;
            (overflows(mid) ? bad : good) = mid;
        }
        return good;
    }
    return std::nullopt;
}

// Whether f turns (its differences change sign) at more than a third of
// the points of a grid of kTurnGrid cells over [A, B], as samples of a
// formula that varies faster than the grid do: 2 turns a period follow a
// periodic one, so this is past the periods the rules can take in their
// pieces. A point without value, or an overflow, tells nothing: false.
constexpr int kTurnGrid = 16384;
bool TooManyTurns(CExpression& e, double A, double B) {
    int turns = 0;
    double before = 0, last = 0;
    for (int k = 0; k <= kTurnGrid; ++k) {
        const std::optional<double> v = TryValue(e, std::lerp(A, B, static_cast<double>(k) / kTurnGrid));
        if (!v || !std::isfinite(*v)) return false;
        if (k > 0) {
            const double step = *v - last;
            if (step != 0) {
                if (before != 0 && (step > 0) != (before > 0)) ++turns;
                before = step;
            }
        }
        last = *v;
    }
    return 3 * turns > kTurnGrid;
}

// The pieces as the Gauss-Kronrod route takes them: a piece that lies
// some way from the point it is graded towards (A, B or 0) is split from
// each such end in stretches growing fourfold, so that a rule reads f as
// near that end as the driver's first steps do. One rule over a piece
// thousands of times longer than its distance from the point reads f
// nowhere near its start, and misses what lies there (EXP(-X) from 24 to
// 1E5, the tail of a limit typed for infinity) with a small estimate.
constexpr double kGeometricGrowth = 4;
std::vector<Piece> GeometricStretches(const std::vector<Piece>& pieces, double A, double B) {
    std::vector<double> points{A, B};
    if (A < 0 && 0 < B) points.push_back(0);
    auto distance = [&](double x) {
        double d = std::numeric_limits<double>::infinity();
        for (double p : points) d = std::min(d, std::fabs(x - p));
        return d;
    };
    std::vector<Piece> out;
    for (const Piece& p : pieces) {
        if (p.open) {
            out.push_back(p);
            continue;
        }
        const double mid = p.a / 2 + p.b / 2;
        std::vector<double> at{p.a, p.b};
        for (double width = distance(p.a); width > 0 && p.a + width < mid; width *= kGeometricGrowth)
            at.push_back(p.a + width);
        for (double width = distance(p.b); width > 0 && p.b - width > mid; width *= kGeometricGrowth)
            at.push_back(p.b - width);
        std::sort(at.begin(), at.end());
        for (size_t i = 0; i + 1 < at.size(); ++i) out.push_back({at[i], at[i + 1], at[i], at[i + 1], false, 0});
    }
    return out;
}

// Why an integral was refused where the terms of f cancel beside `at` and
// the rounding takes their digits ((1-COS(X))/X^2 on {0, 1E-4}): f there is
// bounded, only its digits are lost.
std::string CancellationMessage(double A, double B, double at, const std::string& var) {
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(A, B)) + " y " +
           rt::NumberText(std::max(A, B)) + ": cerca de " + var + " = " + rt::NumberText(at) +
           " los términos de la fórmula se restan y el redondeo se lleva sus cifras.\r\nEscribe la fórmula de otro "
           "modo (con su desarrollo en serie, por ejemplo) o toma un intervalo más largo.";
}

// The cuts of [A, B] found over kCutParts equal parts, merged where they
// meet.
constexpr int kCutParts = 8;
std::vector<Cut> CutsByParts(const CExpression& law, const std::string& var, double A, double B) {
    std::vector<Cut> cuts;
    for (int k = 0; k < kCutParts; ++k) {
        const double from = k == 0 ? A : std::lerp(A, B, static_cast<double>(k) / kCutParts);
        const double to = k + 1 == kCutParts ? B : std::lerp(A, B, static_cast<double>(k + 1) / kCutParts);
        for (const Cut& c : Cuts(law, var, from, to))
            if (cuts.empty() || c.at > cuts.back().above) {
                cuts.push_back(c);
            } else {
                cuts.back().below = std::min(cuts.back().below, c.below);
                cuts.back().above = std::max(cuts.back().above, c.above);
            }
    }
    return cuts;
}

// The driver's answer confirmed and tightened by the Gauss-Kronrod route,
// with the noise beside points without value counted. Where the driver
// refused, that route's answer, or the tails', when it holds to the
// promise (the integrand that cancels beside 0, hundreds of periods, an end
// where f grows without bound); a refusal where f overflows names that.
rt::Outcome<FormulaIntegral> Confirmed(CExpression& law, const rt::Outcome<FormulaIntegral>& driven,
                                       const std::vector<Piece>& pieces, const std::vector<Beside>& beside, double A,
                                       double B, const std::string& var) {
    double noise = 0;
    // The point whose noise is the largest, where the terms cancel.
    double noisiest = 0, noisyAt = std::numeric_limits<double>::quiet_NaN();
    for (const Beside& b : beside) {
        const double n = NoiseBeside(b);
        noise += n;
        if (n > noisiest) {
            noisiest = n;
            noisyAt = b.g;
        }
    }
    // Where the driver gave up, the rules answer only an integrand they can
    // follow with their pieces: one that turns at a third of the points of
    // a fine grid (a formula that varies faster than the grid, thousands of
    // periods) would only cost them their whole work.
    if (!driven.ok() && TooManyTurns(law, A, B)) return driven;
    // The pieces, cut where f jumps (a load made of bars) at the jump's
    // bound, so that no sliver of the load is lost: the rules read f only
    // inside each stretch, each side on its own law.
    // Where the driver gave up (a kink each period over hundreds of
    // periods: ABS(SEN(X))), the cuts are found part by part, each part's
    // scan as fine as the whole one's, so that switches that turn too often
    // for one scan are still cut, as many as the rules have pieces for.
    std::vector<std::pair<double, double>> stretches;
    const std::vector<Cut> jumps = driven.ok() ? Cuts(law, var, A, B) : CutsByParts(law, var, A, B);
    for (const Piece& piece : GeometricStretches(pieces, A, B)) {
        const Piece& p = piece;
        double from = p.a;
        for (const Cut& c : jumps) {
            if (!(p.a < c.at && c.at < p.b)) continue;
            stretches.push_back({from, c.at});
            from = c.at;
        }
        stretches.push_back({from, p.b});
    }
    std::optional<Kronroded> gk;
    bool overflowed = false;
    try {
        gk = AdaptiveKronrod(law, stretches, kKronrodEps, driven.ok() ? kKronrodCheckPieces : kKronrodPieces);
    } catch (const rt::RuntimeError& error) { overflowed = error.code() == rt::ErrorCode::Overflow; }
    // A cut lies where the bound typed lies as a double, up to half a unit
    // of its last place from the number typed (BAR(X,1004,1004.1)): the
    // jump there moves the integral by that much times its size.
    if (gk) {
        for (const Cut& c : jumps) {
            const std::optional<double> below = TryValue(law, c.below), above = TryValue(law, c.above);
            if (below && above) gk->error += Ulp(c.at) / 2 * std::fabs(*above - *below);
        }
    }
    auto holds = [&](double value, double error) { return error <= kIntegralPromise * std::fabs(value); };
    // Rules that closed in deep on a point where f grows without bound
    // (LN(ABS(X-0.5)) beside 0.5) estimate their error less surely.
    const bool deep = gk && gk->least < std::ldexp(B - A, -kDeepBits);
    if (deep) gk->error *= kDeepSafety;
    // Deep beside an end or 0, where the tails close in: the narrowest
    // piece there, or the one beside it, as wide (the halves of a piece).
    const bool deepAtEnd =
        deep && (std::fabs(gk->leastAt - A) <= 2 * gk->least || std::fabs(gk->leastAt - B) <= 2 * gk->least ||
                 (A < 0 && 0 < B && std::fabs(gk->leastAt) <= 2 * gk->least));
    std::optional<FormulaIntegral> sure;
    if (driven.ok()) {
        sure = FormulaIntegral{driven->value, driven->error + noise};
        // Where the two agree, the integral lies within both bounds: the
        // rules' value, exact to the rounding on the polynomial stretches of
        // a load, is as far from it as the nearer of the two bounds lets it.
        const double apart = gk ? std::fabs(gk->value - driven->value) : 0;
        // Where they differ a little more than that, in the last digits,
        // one of the bounds fails (the steps of the driver sum more
        // rounding than they count on a steep load far from 0): the
        // driver's value is as far from the integral as either bound leaves
        // it. A larger gap is a feature the rules missed (a narrow peak):
        // the driver's value stands.
        if (gk && gk->met) {
            if (apart <= driven->error + gk->error + noise)
                sure = FormulaIntegral{gk->value, std::min(gk->error, apart + driven->error) + noise};
            else if (apart <= kSuspectShare * kIntegralPromise * std::fabs(driven->value))
                sure = FormulaIntegral{driven->value, std::max(driven->error, apart + gk->error) + noise};
        }
    } else if (gk && gk->met && gk->magnitude > 0 &&
               (gk->least >= std::ldexp(B - A, -kDeepestBits) || (deepAtEnd && noise <= gk->error)) &&
               holds(gk->value, gk->error + noise)) {
        // Deep beside an end, rules that met their tolerance there without
        // noise have closed in on a singularity whose integral exists
        // (COS(X)/R(X) from 0 over thousands of periods). Rules that read
        // f as 0 at every node have seen nothing of what stopped the driver
        // (a peak 1E-5 of the interval wide): no 0 that looks exact.
        sure = FormulaIntegral{gk->value, gk->error + noise};
    }
    // The tails are taken where the Gauss-Kronrod route did not confirm
    // the driver (an end where f grows without bound, far from 0: 1/R(1-X))
    // or where f's terms cancel.
    if (sure && noise == 0 && !deepAtEnd) return *sure;
    // Rules that ran out of pieces spread along the interval (thousands of
    // periods), not closing in on a point, leave nothing for the tails.
    const bool spread = gk && !gk->met && !gk->stuck && !deepAtEnd && noise == 0;
    std::optional<Estimate> tails;
    if (!overflowed && !(spread && !sure)) {
        try {
            tails = ByTails(law, A, B, beside);
        } catch (const rt::RuntimeError& error) { overflowed = error.code() == rt::ErrorCode::Overflow; }
    }
    if (sure) {
        // Where the terms cancel, the tails stop short of the noise and
        // extrapolate past it.
        if (tails && tails->error < sure->error && std::fabs(tails->value - sure->value) <= sure->error + tails->error)
            return FormulaIntegral{tails->value, tails->error};
        // The tails alone, where the noise leaves the rest nothing sure.
        if (tails && holds(tails->value, tails->error) && !holds(sure->value, sure->error))
            return FormulaIntegral{tails->value, tails->error};
        if (holds(sure->value, sure->error) || !gk || noise <= kIntegralPromise * gk->magnitude) return *sure;
        return rt::Outcome<FormulaIntegral>::Refusal(CancellationMessage(A, B, noisyAt, var));
    }
    // Where the Gauss-Kronrod route followed the noise deep beside a point,
    // it still vouches for the tails to its error and the noise.
    if (tails && gk && tails->error < gk->error + noise &&
        std::fabs(tails->value - gk->value) <= gk->error + noise + tails->error && holds(tails->value, tails->error))
        return FormulaIntegral{tails->value, tails->error};
    // Tails that read f as 0 throughout say nothing of what stopped the
    // driver either.
    if (tails && holds(tails->value, tails->error) && (tails->value != 0 || tails->error > 0))
        return FormulaIntegral{tails->value, tails->error};
    if (overflowed) {
        if (const std::optional<double> at = OverflowFrom(law, A, B))
            return rt::Outcome<FormulaIntegral>::Refusal(OverflowMessage(A, B, *at, var));
    }
    // A refusal beside a point where the terms cancel and their noise is
    // past the promise says so: f there is bounded, its digits are lost.
    if (!driven.ok() && noisiest > 0 && gk && noise > kIntegralPromise * gk->magnitude)
        return rt::Outcome<FormulaIntegral>::Refusal(CancellationMessage(A, B, noisyAt, var));
    return driven;
}

}  // namespace

rt::Outcome<FormulaIntegral> IntegrateFormula(std::string_view f, double t0, double t1, double angleFactor) {
    using Result = rt::Outcome<FormulaIntegral>;
    if (t0 > t1) std::swap(t0, t1);
    CExpression law;
    law.SetExpression(f);
    law.ThrowIfError();
    if (t0 == t1) return FormulaIntegral{0, 0};
    AngleUnitScope unit(angleFactor);
    const OdeLaw integrand{law, 1, angleFactor};
    const std::string var = law.VariablesCount() > 0 ? law.Variable(1)->Name : "X";
    // A law that reads the state (x' = 1 + x) is one equation from the
    // lower limit: it is not cut into pieces.
    if (law.VariablesCount() > 1) return WholeInterval(integrand, t0, t1, var);
    // The open rule is kept for the points where f has no value: elsewhere
    // the driver reads f at the end, as a load made of bars needs.
    const double w = t1 - t0;
    const bool zeroInside = t0 < 0 && 0 < t1;
    std::vector<Beside> beside{SampleBeside(law, t0, 1, w), SampleBeside(law, t1, -1, w)};
    if (zeroInside) {
        beside.push_back(SampleBeside(law, 0, 1, w));
        beside.push_back(SampleBeside(law, 0, -1, w));
    }
    // The size of f: its largest value along the interval and beside the
    // points.
    constexpr int kSizeSamples = 32;
    double scale = 0;
    for (int k = 0; k <= kSizeSamples; ++k)
        if (const auto v = TryValue(law, std::lerp(t0, t1, static_cast<double>(k) / kSizeSamples)))
            scale = std::max(scale, std::fabs(*v));
    for (const Beside& b : beside) {
        if (b.at) scale = std::max(scale, std::fabs(*b.at));
        for (const auto& sample : b.samples)
            if (sample.second) scale = std::max(scale, std::fabs(*sample.second));
    }
    Near zero{false, false};
    if (zeroInside) {
        const Near above = NearPoint(beside[2], w, scale), below = NearPoint(beside[3], w, scale);
        zero = {above.graded || below.graded, above.open};
    }
    const std::vector<Piece> pieces =
        GradedPieces(t0, t1, NearPoint(beside[0], w, scale), NearPoint(beside[1], w, scale), zero);
    const Result driven = [&]() -> Result {
        const bool open = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.open; });
        std::vector<int> steps;
        bool ranOut = false;
        const Pass first = RunPass(integrand, pieces, t0, t1, var, kIntegralEps, nullptr, &steps, &ranOut);
        // Steps that run out in a piece (hundreds of periods) are taken over
        // the whole interval, with the error scale of the whole problem, when
        // the driver can read f at its ends.
        if (ranOut) {
            if (open) return Result::Refusal(TooManyStepsMessage(t0, t1));
            return WholeInterval(integrand, t0, t1, var);
        }
        if (first.refusal) return Result::Refusal(*first.refusal);
        const double promised = kIntegralPromise * first.reach;
        // What is shown holds to the error the passes vouch for: where the
        // first pass's estimates are small and no piece is open, how far the
        // tighter check moved the value; else at least a tenth of the promise
        // (near a singularity, or where the estimates are large, two passes
        // can agree closer than either is right), and past it the promise.
        const double vouched = kSuspectShare * promised;
        // The open rule at an end is not taken again: past its share of the
        // promise, the formula grows too fast there (1/X from 0).
        if (first.openError > vouched) {
            double worst = 0, at = t0;
            for (size_t i = 0; i < pieces.size(); ++i)
                if (pieces[i].open && std::fabs(first.errors[i]) > worst) {
                    worst = first.errors[i];
                    at = first.worstAts[i];
                }
            return Result::Refusal(IntegralRefusalMessage(t0, t1, at, var));
        }
        // The error estimates of smooth integrands add up to far less than the
        // promise; the integral is taken again with a tighter tolerance, and the
        // gap between the two bounds the error. Past a tenth of the promise the
        // two must agree to the promise: near a singularity the estimates fall
        // short of the true error, and the two differ.
        const bool small = first.errorSum <= vouched;
        // An open piece whose error is within the rounding share of the bound
        // (f with a value beside the point: SEN(X)/X from 0) changes nothing;
        // one beside a point where f grows without bound keeps the floor.
        if (small && first.openError > kRoundingShare * first.reach) return FormulaIntegral{first.value, vouched};
        const Pass check =
            RunPass(integrand, pieces, t0, t1, var, kIntegralEps / kCheckTighter, &steps, nullptr, &ranOut);
        const double gap = std::fabs(check.value - first.value);
        if (small) {
            if (check.refusal) return FormulaIntegral{first.value, vouched};
            return FormulaIntegral{check.value, GapBound(first.value, check.value, check.errorSum, check.rounding,
                                                         std::max(first.reach, check.reach))};
        }
        if (!check.refusal && gap <= kIntegralPromise * std::max(first.reach, check.reach))
            return FormulaIntegral{check.value, first.errorSum <= promised
                                                    ? std::max(gap, vouched)
                                                    : kIntegralPromise * std::max(first.reach, check.reach)};
        if (check.refusal && first.errorSum <= promised) return FormulaIntegral{first.value, promised};
        // The trouble is named where the two passes differ most, or where the
        // largest error arose.
        double at = first.worstAt;
        if (!check.refusal) {
            double worst = 0;
            for (size_t i = 0; i < pieces.size(); ++i) {
                const double apart = std::fabs(check.values[i] - first.values[i]);
                if (apart > worst) {
                    worst = apart;
                    at = first.worstAts[i];
                }
            }
        }
        return Result::Refusal(IntegralRefusalMessage(t0, t1, at, var));
    }();
    const Result confirmed = Confirmed(law, driven, pieces, beside, t0, t1, var);
    // A 0 that every route read (a peak 1E-5 of the interval wide between
    // all their points) is shown only where a fine grid reads 0 too; where
    // it does not, the peak it finds is named, never a 0 that looks exact.
    if (confirmed.ok() && confirmed->value == 0 && confirmed->error == 0) {
        double largest = 0, at = std::numeric_limits<double>::quiet_NaN();
        for (int k = 1; k < kTurnGrid; ++k) {
            const double x = std::lerp(t0, t1, static_cast<double>(k) / kTurnGrid);
            const std::optional<double> v = TryValue(law, x);
            if (v && std::fabs(*v) > largest) {
                largest = std::fabs(*v);
                at = x;
            }
        }
        if (largest > 0) return Result::Refusal(IntegralRefusalMessage(t0, t1, at, var));
    }
    return confirmed;
}

std::string OverflowMessage(double A, double B, double at, const std::string& var) {
    const double lo = std::min(A, B), hi = std::max(A, B);
    // A round upper limit below the point: two significant digits, down.
    const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(at))) - 1);
    const double below = std::floor(at / unit) * unit;
    return "No pude calcular la integral entre " + rt::NumberText(lo) + " y " + rt::NumberText(hi) +
           ": la fórmula se desborda (un valor intermedio pasa del mayor número representable) por encima de " + var +
           " = " + rt::NumberText(rt::RoundSignificant(at, 5)) +
           ".\r\nSi la función es despreciable ahí, toma un límite superior como " + rt::NumberText(below) +
           ", o escribe la fórmula de modo que no se desborde (EXP(-" + var + ") en lugar de 1/EXP(" + var +
           "), por ejemplo).";
}

rt::Outcome<double> SolveODE1(std::string_view f, double t0, double t1, double angleFactor) {
    const rt::Outcome<FormulaIntegral> r = IntegrateFormula(f, t0, t1, angleFactor);
    if (!r.ok()) return rt::Outcome<double>::Refusal(r.message());
    return r->value;
}

}  // namespace num
