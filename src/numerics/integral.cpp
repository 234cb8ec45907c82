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
#include "numerics/entry.h"
#include "numerics/equations.h"
#include "numerics/integral_internal.h"
#include "numerics/jumps.h"
#include "numerics/mathutil.h"
#include "numerics/ode.h"
#include "numerics/ode_internal.h"
#include "numerics/openrule.h"
#include "numerics/rounding.h"
#include "numerics/search.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {

using namespace integral_detail;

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
// The check of a suspect piece may take this many times the steps of the
// first pass: its tolerance is tighter, and a long periodic integrand needs
// them without being any less sound.
constexpr int kCheckStepsFactor = 4;
// The most points without value inside the interval that the pieces pass
// by open rules, beside 0.
constexpr size_t kMaxInnerPoints = 8;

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

// Samples no nearer than `nearest`: beside a run of doubles without value,
// those inside the run tell nothing the open pieces past it read.
Beside SampleBeside(CExpression& e, double g, double direction, double w, double nearest = 0) {
    Beside s{g, direction, TryValue(e, g), {}, {}};
    // Each sample at the double its point rounds to, and its true distance:
    // beside a point far from 0 (1 on a short interval) the deepest ones
    // round onto the point itself or onto the sample before, which tells
    // nothing of f beside it.
    for (int k = kGradedBits; k <= kOpenBits + kFirstStepBits; k += 2) {
        const double x = g + direction * std::ldexp(w, -k), d = std::fabs(x - g);
        if (d == 0 || d < nearest || (!s.samples.empty() && d >= s.samples.back().first)) break;
        const std::optional<double> v = TryValue(e, x);
        s.samples.push_back({d, v});
        const std::optional<double> r = v ? EvaluationRoundingOfValue(e, x) : std::nullopt;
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

// A point inside the interval that the pieces are graded towards: 0, and
// each point where f has no value that a rule or a step met.
struct Inner {
    double at;
    Near near;
    // How far its open pieces reach (OpenAbout).
    double open;
};

std::vector<Piece> GradedPieces(double A, double B, Near a, Near b, const std::vector<Inner>& inner) {
    // The open pieces span many units of the last place of their point,
    // so that the rule's nodes lie inside them.
    const double w = B - A;
    const double open = std::ldexp(std::max({w, std::fabs(A), std::fabs(B)}), -kOpenBits);
    // The first step from a point: far below the open piece, since the
    // error scale of a long piece is loose (EXP(-X) over 1E14 from 0).
    const double least = std::ldexp(open, -kFirstStepBits);
    std::vector<double> points{A, B};
    for (const Inner& p : inner) points.push_back(p.at);
    std::vector<double> at = points;
    for (int k = 1; k <= kGrades; ++k) {
        // A grade within the open piece's reach would leave a sliver.
        const double d = std::ldexp(w, -kGradedBits * k);
        if (d < 2 * open) break;
        if (a.graded) at.push_back(A + d);
        if (b.graded) at.push_back(B - d);
        for (const Inner& p : inner)
            if (p.near.graded && !(p.near.open && d < 2 * p.open)) {
                at.push_back(p.at - d);
                at.push_back(p.at + d);
            }
    }
    if (a.open) at.push_back(A + open);
    if (b.open) at.push_back(B - open);
    for (const Inner& p : inner)
        if (p.near.open) {
            at.push_back(p.at - p.open);
            at.push_back(p.at + p.open);
        }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    auto distance = [&](double x) {
        double d = std::numeric_limits<double>::infinity();
        for (double p : points) d = std::min(d, std::fabs(x - p));
        return d;
    };
    auto innerAt = [&](double x, auto want) {
        return std::any_of(inner.begin(), inner.end(), [&](const Inner& p) { return p.at == x && want(p.near); });
    };
    const auto followedNear = [](const Near& n) { return n.graded || n.open; };
    const auto openNear = [](const Near& n) { return n.open; };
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
                              innerAt(start, followedNear) || distance(start) > 0;
        const double step =
            std::min((hi - lo) / 10, followed ? std::max(distance(start), least) / 2 : std::ldexp(w, -kGradedBits) / 2);
        const bool open = (a.open && lo == A) || (b.open && hi == B) || innerAt(lo, openNear) || innerAt(hi, openNear);
        out.push_back({lo, hi, fromA ? lo : hi, fromA ? hi : lo, open, step});
    }
    return out;
}

// The open rule over a piece, f read as the driver reads it.
Estimate OpenRule(CExpression& e, double a, double b) {
    const OpenRuleSum r = OpenGaussRule(
        [&](double x) {
            double at = x;
            return e.ValueFast(&at, 1);
        },
        a, b);
    return {r.value, r.error};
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
    // A point where a step read f and found no value.
    std::optional<double> metWithoutValue;
    // Where the piece whose steps ran out starts.
    double ranOutFrom = std::numeric_limits<double>::quiet_NaN();
};

// The first point of [a, b] where f has no value or overflows, found at
// 1000 points and placed between the last of them with a value and the
// first without: where a piece the driver could not pass has its trouble.
double FaultIn(CExpression& e, double a, double b) {
    constexpr int kPoints = 1000;
    const auto fails = [&](double x) { return !TryValue(e, x); };
    for (int k = 0; k <= kPoints; ++k) {
        const double x = std::lerp(a, b, static_cast<double>(k) / kPoints);
        if (!fails(x)) continue;
        if (k == 0) return x;
        return search_detail::Halve(std::lerp(a, b, static_cast<double>(k - 1) / kPoints), x, fails).second;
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
            double faultAt = std::numeric_limits<double>::quiet_NaN();
            const AdaptiveSettings settings{.x1 = p.from,
                                            .x2 = p.to,
                                            .eps = eps,
                                            .h1 = h,
                                            .hmin = h * 1e-3,
                                            .var = var,
                                            .maxSteps = maxSteps,
                                            .faultAt = &faultAt};
            auto end = IntegrateAdaptive(law, {0.0, sign * pass.value}, settings, ranOut);
            if (!end.ok()) {
                if (*ranOut) {
                    pass.refusal = TooManyStepsMessage(A, B);
                    pass.ranOutFrom = p.from;
                    return pass;
                }
                // A point the steps could not pass: named where f has no
                // value, when the scan finds it.
                if (!std::isnan(faultAt) && !TryValue(law.expr, faultAt)) pass.metWithoutValue = faultAt;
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
    AdaptiveSettings settings{.x1 = t0, .x2 = t1, .eps = kIntegralEps, .var = var, .sizeShare = sizeShare};
    const auto end = IntegrateAdaptive(law, {0.0, 0.0}, settings, stepsRanOut);
    if (!end.ok()) return Result::Refusal(end.message());
    const double reach = end->reach[1], errorSum = end->errorSum[1];
    const double vouched = kSuspectShare * kIntegralPromise * reach;
    settings.eps = kIntegralEps / kCheckTighter;
    settings.maxSteps = std::max(kMaxSteps, kCheckStepsFactor * end->steps);
    const auto check = IntegrateAdaptive(law, {0.0, 0.0}, settings);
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
    if (overflows(from)) return std::nullopt;
    // The one root finder: the first of equal samples that overflows, then
    // halving to neighbouring doubles; the last point that does not.
    const auto turn = search_detail::FirstTurn(from, to - from, kPoints, overflows, search_detail::kToNeighbours);
    if (turn) return turn->first;
    return std::nullopt;
}

// Whether f turns (its differences change sign) at more than a third of
// the points of a grid of kTurnGrid cells over [A, B], as samples of a
// formula that varies faster than the grid do: 2 turns a period follow a
// periodic one, so this is past the periods the rules can take in their
// pieces. Each point lies inside its cell at the golden-ratio sequence's
// share of it: on an evenly spaced grid a fast periodic term can fall at
// nearly one phase from point to point and read as a slow one (90*SEN(3*X)
// over {0, 1E11}, whose grid steps are whole periods and 0.05 of one). A
// difference within the rounding of f (read at a few points of the grid) is
// no step: the noise of terms that cancel ((EXP(X)-1-X)/X^2 about 0) is no
// variation the rules follow. A grid sixteen times coarser first tells a
// formula that follows it (few turns there), whose turns on the fine one
// are as few, at a sixteenth of the reads; the fine grid is read no further
// than its count is decided. A point without value, or an overflow, tells
// nothing: false.
constexpr int kTurnGrid = 16384, kCoarseTurnGrid = kTurnGrid / 16;
double TurnGridPoint(double A, double B, int k, int cells) {
    constexpr double kGolden = 0.6180339887498949;
    const double share = k == 0 || k == cells ? 0 : k * kGolden - std::floor(k * kGolden);
    return std::lerp(A, B, (k + share) / cells);
}
bool TurnsAtAThird(CExpression& e, double A, double B, int cells, double noise) {
    int turns = 0;
    double before = 0, last = 0;
    for (int k = 0; k <= cells; ++k) {
        // The points left can turn once each at most.
        if (3 * (turns + cells - k + 1) <= cells) return false;
        const std::optional<double> v = TryValue(e, TurnGridPoint(A, B, k, cells));
        if (!v || !std::isfinite(*v)) return false;
        if (k > 0) {
            const double step = *v - last;
            if (std::fabs(step) > 2 * noise) {
                // A turn within the rounding of f there (the noise of terms
                // that cancel beside a point: LN(2+(X-1))-X over X^2 about 0)
                // is no turn of f.
                if (before != 0 && (step > 0) != (before > 0)) {
                    const std::optional<double> r = EvaluationRoundingOfValue(e, TurnGridPoint(A, B, k - 1, cells));
                    if (!r || (std::fabs(step) > *r && std::fabs(before) > *r)) ++turns;
                }
                before = step;
            }
        }
        last = *v;
    }
    return 3 * turns > cells;
}
bool TooManyTurns(CExpression& e, double A, double B) {
    constexpr int kNoiseReadings = 8;
    double noise = 0;
    for (int k = 0; k <= kNoiseReadings; ++k) {
        const std::optional<double> r =
            EvaluationRounding(e, TurnGridPoint(A, B, k * kCoarseTurnGrid / kNoiseReadings, kCoarseTurnGrid));
        if (!r) return false;
        noise = std::max(noise, *r);
    }
    return TurnsAtAThird(e, A, B, kCoarseTurnGrid, noise) && TurnsAtAThird(e, A, B, kTurnGrid, noise);
}

// The pieces as the Gauss-Kronrod route takes them: a piece that lies
// some way from the point it is graded towards (A, B or 0) is split from
// each such end in stretches growing fourfold, so that a rule reads f as
// near that end as the driver's first steps do. One rule over a piece
// thousands of times longer than its distance from the point reads f
// nowhere near its start, and misses what lies there (EXP(-X) from 24 to
// 1E5, the tail of a limit typed for infinity) with a small estimate.
constexpr double kGeometricGrowth = 4;
std::vector<Piece> GeometricStretches(const std::vector<Piece>& pieces, double A, double B,
                                      const std::vector<double>& inner) {
    std::vector<double> points{A, B};
    points.insert(points.end(), inner.begin(), inner.end());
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

// Whether f grows without bound about x: it has no value there, or one far
// above those it has `d` away on both sides (1/ABS(X-1+0.3)^0.8 at the
// double nearest 0.7, where X-1+0.3 is 5.6E-17 and f about 1E13).
bool GrowsAt(CExpression& e, double x, double d) {
    const std::optional<double> v = TryValue(e, x);
    if (!v) return true;
    const std::optional<double> below = TryValue(e, x - d), above = TryValue(e, x + d);
    constexpr double kAbove = 2;
    return below && above && std::fabs(*v) > kAbove * std::max(std::fabs(*below), std::fabs(*above));
}

// Where |f| is largest along [A, B] (read at kPeakSamples points, then by
// the one extremum search), when f has no value there: a point where f
// grows without bound that no rule read and no change of law marks
// (1/((X-1)^2)^0.4 at 1 on {0, 3}), whose sides may still have an integral.
// With `growsOver` > 0, also a point where f has a value at every double
// but GrowsAt that distance (the point is no double).
constexpr int kPeakSamples = 1000;
std::optional<double> PeakWithoutValue(CExpression& e, double A, double B, double growsOver = 0) {
    int best = -1;
    double largest = -1;
    auto at = [&](int k) { return std::lerp(A, B, static_cast<double>(k) / kPeakSamples); };
    for (int k = 1; k < kPeakSamples; ++k) {
        const std::optional<double> v = TryValue(e, at(k));
        if (!v) return at(k);
        if (std::fabs(*v) > largest) {
            largest = std::fabs(*v);
            best = k;
        }
    }
    if (best < 0) return std::nullopt;
    const auto score = [&](double x) -> std::optional<double> {
        const std::optional<double> v = TryValue(e, x);
        if (!v) return std::nullopt;
        return -std::fabs(*v);
    };
    constexpr int kTurns = 400;
    const search_detail::Bracket br =
        search_detail::Least({at(best - 1), at(best), at(best + 1), -largest}, score, kTurns);
    if (br.endedAt) return br.endedAt;
    // The search ends a few doubles from the point.
    constexpr int kBeside = 4;
    double x = br.b;
    for (int k = 0; k < kBeside; ++k) x = std::nextafter(x, -HUGE_VAL);
    for (int k = 0; k <= 2 * kBeside; ++k, x = std::nextafter(x, HUGE_VAL))
        if (!TryValue(e, x)) return x;
    if (growsOver > 0 && GrowsAt(e, br.b, growsOver)) return br.b;
    return std::nullopt;
}

// The doubles without value about x, as far as they run on each side
// (X+4.35-1-3 rounds to 0 at sixteen about -0.35): the last of them below
// and above x, found by steps doubling from a unit of x's last place and
// then halved to neighbouring doubles; x alone where f has a value there.
struct Run {
    double below, above;
};
Run RunWithoutValue(CExpression& e, double x, double A, double B) {
    if (TryValue(e, x)) return {x, x};
    const auto valued = [&](double y) { return TryValue(e, y).has_value(); };
    auto edge = [&](double end) {
        const double sign = end > x ? 1 : -1;
        double inside = x;
        for (double step = Ulp(x); std::isfinite(step); step *= 2) {
            const double y = x + sign * step;
            if (sign * (y - end) >= 0) return inside;
            if (valued(y)) return search_detail::Halve(inside, y, valued, search_detail::kToNeighbours).first;
            inside = y;
        }
        return inside;
    };
    return {edge(A), edge(B)};
}

// The middle of the doubles without value about x (X-1+2.5 rounds to 0 at
// three about -1.5), so that the open rules beside it read only its
// neighbours that have one; x itself where f has a value there.
double MiddleWithoutValue(CExpression& e, double x, double A, double B) {
    const Run run = RunWithoutValue(e, x, A, B);
    return run.below + (run.above - run.below) / 2;
}

// How far from a point the open pieces beside it reach: `open`, or where
// f has no value at a run of doubles about it, so many times the run's
// half width that the rule's nearest nodes (about 1/200 of the reach from
// the point) lie past it.
constexpr double kPastRun = 256;
double ReachAbout(CExpression& e, double x, double A, double B, double open) {
    const Run run = RunWithoutValue(e, x, A, B);
    double reach = std::max(x - run.below, run.above - x);
    // A run beside a point that has a value (X-0.35+4.35-1-3 reads 0 just
    // above 0): the farthest double without value met at steps doubling
    // from the point up to the open piece's reach, and that run's far edge.
    const auto valued = [&](double y) { return TryValue(e, y).has_value(); };
    for (const double sign : {-1.0, 1.0}) {
        double last = std::numeric_limits<double>::quiet_NaN();
        for (double step = std::max(Ulp(x), reach); step <= open; step *= 2) {
            const double y = x + sign * step;
            if (y <= A || y >= B) break;
            if (!valued(y)) last = y;
        }
        if (std::isnan(last)) continue;
        const double edge = RunWithoutValue(e, last, A, B).*(sign > 0 ? &Run::above : &Run::below);
        reach = std::max(reach, std::fabs(edge - x));
    }
    return std::max(open, kPastRun * reach);
}

// The driver's answer confirmed and tightened by the Gauss-Kronrod route,
// with the noise beside points without value counted. Where the driver
// refused, that route's answer, or the tails', when it holds to the
// promise (the integrand that cancels beside 0, hundreds of periods, an end
// where f grows without bound); a refusal where f overflows names that.
rt::Outcome<FormulaIntegral> Confirmed(CExpression& law, const rt::Outcome<FormulaIntegral>& driven,
                                       const std::vector<Piece>& pieces, const std::vector<Beside>& beside, double A,
                                       double B, const std::vector<double>& inner, const std::string& var,
                                       std::optional<double>& metWithoutValue) {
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
    // A refusal beside a point where the terms cancel and their noise is
    // past the promise says so: f there is bounded, its digits are lost.
    // Rules that followed that noise deep beside the point (f reads as
    // 1/(2X^2) there where COS(X) rounds to 1) take it for f's size: the
    // size that holds is the one read where f holds a digit.
    auto refused = [&](double magnitude) {
        if (!driven.ok() && noisiest > 0 &&
            (noise > kIntegralPromise * magnitude || noise > kIntegralPromise * HeldSize(law, A, B, beside)))
            return rt::Outcome<FormulaIntegral>::Refusal(CancellationMessage(A, B, noisyAt, var));
        return driven;
    };
    // Where the driver gave up, the rules answer only an integrand they can
    // follow with their pieces: one that turns at a third of the points of
    // a fine grid (a formula that varies faster than the grid, thousands of
    // periods) would only cost them their whole work.
    if (!driven.ok() && TooManyTurns(law, A, B)) return refused(std::numeric_limits<double>::infinity());
    // The pieces, cut where f jumps (a load made of bars) at the jump's
    // bound, so that no sliver of the load is lost: the rules read f only
    // inside each stretch, each side on its own law.
    // Where the driver gave up (a kink each period over hundreds of
    // periods: ABS(SEN(X))), the cuts are found part by part, each part's
    // scan as fine as the whole one's, so that switches that turn too often
    // for one scan are still cut, as many as the rules have pieces for.
    std::vector<std::pair<double, double>> stretches;
    const std::vector<Cut> jumps = driven.ok() ? Cuts(law, var, A, B) : CutsByParts(law, var, A, B);
    for (const Piece& piece : GeometricStretches(pieces, A, B, inner)) {
        const Piece& p = piece;
        double from = p.a;
        for (const Cut& c : jumps) {
            if (!(p.a < c.at && c.at < p.b)) continue;
            stretches.push_back({from, c.at});
            from = c.at;
        }
        stretches.push_back({from, p.b});
    }
    // The tails take again stretches the rules took.
    RuleMemo rules;
    std::optional<Kronroded> gk;
    bool overflowed = false;
    try {
        gk = AdaptiveKronrod(law, stretches, kKronrodEps, driven.ok() ? kKronrodCheckPieces : kKronrodPieces, &rules);
    } catch (const NoValueAtPoint& p) { metWithoutValue = p.at(); } catch (const rt::RuntimeError& error) {
        overflowed = error.code() == rt::ErrorCode::Overflow;
    }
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
                 std::any_of(inner.begin(), inner.end(),
                             [&](double p) { return std::fabs(gk->leastAt - p) <= 2 * gk->least; }));
    // The rounding of terms that cancel all along a short interval
    // ((R(1+X)-1)/X from 1E-9 to 1E-7) moves every reading alike, which no
    // step or rule sees: it stays in the bound.
    const double along = CancellingAlong(law, A, B, jumps, beside);
    std::optional<FormulaIntegral> sure;
    if (driven.ok()) {
        sure = FormulaIntegral{driven->value, driven->error + noise + along};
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
                sure = FormulaIntegral{gk->value, std::min(gk->error, apart + driven->error) + noise + along};
            else if (apart <= kSuspectShare * kIntegralPromise * std::fabs(driven->value))
                sure = FormulaIntegral{driven->value, std::max(driven->error, apart + gk->error) + noise + along};
        }
    } else if (gk && (gk->met || gk->metToNoise) && gk->magnitude > 0 &&
               (gk->least >= std::ldexp(B - A, -kDeepestBits) || (deepAtEnd && noise <= gk->error)) &&
               holds(gk->value, gk->error + noise)) {
        // Deep beside an end, rules that met their tolerance there without
        // noise have closed in on a singularity whose integral exists
        // (COS(X)/R(X) from 0 over thousands of periods). Rules short of it
        // only by f's own rounding (a kink each period of ABS(SEN(X/5))
        // over thousands of periods beside 20000) answer with those gaps in
        // their bound. Rules that read
        // f as 0 at every node have seen nothing of what stopped the driver
        // (a peak 1E-5 of the interval wide): no 0 that looks exact.
        sure = FormulaIntegral{gk->value, gk->error + noise + along};
    }
    // Rules that closed in deep on a point away from the ends and the inner
    // points, and did not settle there, found a point the driver's steps
    // passed over: where f has no value there (1/((X-2)^2)^0.4 at 2 between
    // two steps), the driver's error says nothing of the integral beside it,
    // which is taken again with that point passed by open rules.
    if (driven.ok() && gk && !gk->met && deep && !deepAtEnd) {
        constexpr double kAround = 4;
        const double lo = std::max(A, gk->leastAt - kAround * gk->least),
                     hi = std::min(B, gk->leastAt + kAround * gk->least);
        if (const std::optional<double> at = PeakWithoutValue(law, lo, hi)) {
            metWithoutValue = MiddleWithoutValue(law, *at, A, B);
            return rt::Outcome<FormulaIntegral>::Refusal(IntegralRefusalMessage(A, B, *metWithoutValue, var));
        }
        // Elsewhere (beside a point whose terms cancel, where f falls to 0
        // within about 1E-8 of it) the driver's value is as far from the
        // rules' at most: its steps may have missed what they closed in on,
        // or the rules followed f's noise there.
        if (sure) {
            const double apart = std::fabs(gk->value - sure->value);
            sure->error = std::max(sure->error, apart);
        }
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
            tails = ByTails(law, A, B, inner, beside, &rules);
        } catch (const rt::RuntimeError& error) { overflowed = error.code() == rt::ErrorCode::Overflow; }
    }
    if (sure) {
        // Where the terms cancel, the tails stop short of the noise and
        // extrapolate past it.
        if (tails && tails->error < sure->error && std::fabs(tails->value - sure->value) <= sure->error + tails->error)
            return FormulaIntegral{tails->value, tails->error};
        // The tails alone, where the noise leaves the rest nothing sure, and
        // within its bound: tails far from a sure value bounded within the
        // promise of the integral's size (a sum of 0 whose halves cancel,
        // X/10*EXP(-ABS(X/10)) over {-31622.8, 63245.6}) took a wrong limit.
        const bool sureOfSize = gk && sure->error <= kIntegralPromise * gk->magnitude;
        if (tails && holds(tails->value, tails->error) && !holds(sure->value, sure->error) &&
            (!sureOfSize || std::fabs(tails->value - sure->value) <= sure->error + tails->error))
            return FormulaIntegral{tails->value, tails->error};
        if (holds(sure->value, sure->error) || !gk || noise <= kIntegralPromise * gk->magnitude) return *sure;
        return rt::Outcome<FormulaIntegral>::Refusal(CancellationMessage(A, B, noisyAt, var));
    }
    // Where the Gauss-Kronrod route followed the noise deep beside a point,
    // it still vouches for the tails to its error and the noise; where that
    // noise is of terms that cancel, the tails hold to their own error, as
    // where the driver answered and its value only held to the noise (the
    // driver's giving up beside such a point is no more reason to refuse).
    if (tails && gk && tails->error < gk->error + noise &&
        std::fabs(tails->value - gk->value) <= gk->error + noise + tails->error &&
        (holds(tails->value, tails->error) || noisiest > 0))
        return FormulaIntegral{tails->value, tails->error};
    // Tails that read f as 0 throughout say nothing of what stopped the
    // driver either. Beside a point where terms cancel, tails whose sides
    // cancel too ((1-COS(X))/X on {-1E-3, 1E-3}) hold to the size of f
    // where it holds a digit, as a sum held to its terms' size does.
    // A size read beside the points far past the one read across the
    // interval is f growing without bound there (1/(1-X^2) on {-1, 1}).
    auto tailsHeldToSize = [&]() {
        constexpr double kBounded = 4;
        const double size = HeldSize(law, A, B, beside);
        return tails->error <= kIntegralPromise * size && size <= kBounded * HeldSize(law, A, B, {});
    };
    const bool tailsHold = tails && (holds(tails->value, tails->error) || (noisiest > 0 && tailsHeldToSize()));
    if (tailsHold && (tails->value != 0 || tails->error > 0)) return FormulaIntegral{tails->value, tails->error};
    if (overflowed) {
        if (const std::optional<double> at = OverflowFrom(law, A, B))
            return rt::Outcome<FormulaIntegral>::Refusal(OverflowMessage(A, B, *at, var));
    }
    return refused(gk ? gk->magnitude : std::numeric_limits<double>::infinity());
}

// What the integral moves by where each end lies as a double rather than as
// the number typed, up to half a unit of its last place away (9.8*X on
// {2, 2.001}): that half unit times f there. A reading there that is
// mostly rounding ((COS(X)-1+X^2/2)/X^4 at 1E-9) is no size of f, and its
// noise is counted beside the end already.
double TypedEndsRounding(CExpression& e, double t0, double t1) {
    constexpr double kHeldShare = 1e-3;
    double moved = 0;
    for (const double end : {t0, t1}) {
        const std::optional<double> v = TryValue(e, end);
        const std::optional<double> r = v ? EvaluationRoundingOfValue(e, end) : std::nullopt;
        // (f of 0 moves nothing, also at the largest double, whose unit is
        // past the doubles.)
        if (v && r && *v != 0 && *r <= kHeldShare * std::fabs(*v)) moved += Ulp(end) / 2 * std::fabs(*v);
    }
    return moved;
}

// How far beyond `from`, in the direction dir, the rounding of evaluating f
// reaches a jump of this size: where an argument is computed (X+1005 beside
// 1002.75), its rounding moves the point where the switch changes by as
// much, and evaluating f there shows the jump as its rounding. Searched
// doubling, then halving, up to `most`.
double RoundingReachesJump(CExpression& e, double from, double dir, double jump, double most) {
    const auto sees = [&](double d) {
        const std::optional<double> r = EvaluationRounding(e, from + dir * d);
        return r && *r < std::numeric_limits<double>::infinity() && *r >= jump / 4;
    };
    if (!(most > 0) || !sees(0)) return 0;
    double inside = 0, outside = Ulp(from);
    while (sees(outside)) {
        inside = outside;
        outside *= 2;
        if (outside >= most) return most;
    }
    constexpr int kHalvings = 8;
    for (int k = 0; k < kHalvings; ++k) {
        const double mid = inside + (outside - inside) / 2;
        (sees(mid) ? inside : outside) = mid;
    }
    return outside;
}

// The integral over [t0, t1] in pieces graded towards its ends and the
// inner points (0, where it lies inside, and points where f has no value
// that an earlier try met); such a point met now, where the result is
// refused, is written to metWithoutValue.
rt::Outcome<FormulaIntegral> Across(CExpression& law, const OdeLaw& integrand, double t0, double t1,
                                    const std::string& var, const std::vector<double>& inner,
                                    std::optional<double>& metWithoutValue) {
    using Result = rt::Outcome<FormulaIntegral>;
    // The open rule is kept for the points where f has no value: elsewhere
    // the driver reads f at the end, as a load made of bars needs.
    const double w = t1 - t0;
    const double open = std::ldexp(std::max({w, std::fabs(t0), std::fabs(t1)}), -kOpenBits);
    std::vector<Beside> beside{SampleBeside(law, t0, 1, w), SampleBeside(law, t1, -1, w)};
    std::vector<double> reach;
    for (const double p : inner) {
        reach.push_back(ReachAbout(law, p, t0, t1, open));
        const double nearest = reach.back() > open ? std::ldexp(reach.back(), -kFirstStepBits) : 0;
        beside.push_back(SampleBeside(law, p, 1, w, nearest));
        beside.push_back(SampleBeside(law, p, -1, w, nearest));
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
    // An inner point where f has a value but grows without bound about it
    // (the point is no double) is passed by open rules as one without value.
    std::vector<Inner> graded;
    for (size_t i = 0; i < inner.size(); ++i) {
        const Near above = NearPoint(beside[2 + 2 * i], w, scale), below = NearPoint(beside[3 + 2 * i], w, scale);
        const bool grows = above.open || GrowsAt(law, inner[i], open);
        graded.push_back({inner[i], {above.graded || below.graded, grows}, reach[i]});
    }
    const std::vector<Piece> pieces =
        GradedPieces(t0, t1, NearPoint(beside[0], w, scale), NearPoint(beside[1], w, scale), graded);
    const Result driven = [&]() -> Result {
        const bool open = std::any_of(pieces.begin(), pieces.end(), [](const Piece& p) { return p.open; });
        std::vector<int> steps;
        bool ranOut = false;
        const Pass first = RunPass(integrand, pieces, t0, t1, var, kIntegralEps, nullptr, &steps, &ranOut);
        // Steps that run out in a piece (hundreds of periods) are taken over
        // the whole interval, with the error scale of the whole problem, when
        // the driver can read f at its ends.
        if (ranOut) {
            // Steps that ran out closing in on a point passed by open rules,
            // where f grows without bound (1/(X-1)^3 beside 1), name it as a
            // pole is named.
            for (const Inner& p : graded)
                if (p.near.open && std::fabs(first.ranOutFrom - p.at) <= 2 * p.open)
                    return Result::Refusal(IntegralRefusalMessage(t0, t1, p.at, var));
            if (open) return Result::Refusal(TooManyStepsMessage(t0, t1));
            return WholeInterval(integrand, t0, t1, var);
        }
        if (first.refusal) {
            metWithoutValue = first.metWithoutValue;
            return Result::Refusal(*first.refusal);
        }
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
    const Result confirmed = Confirmed(law, driven, pieces, beside, t0, t1, inner, var, metWithoutValue);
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

}  // namespace

// What the integral moves by where f jumps at a point known only to some
// units of its last place: an argument computed with an offset
// (BAR(X+1005,1002.75,...), X-1+0.99999998) moves the change by its own
// rounding, which may reach past the few units of the variable that a cut
// is read beyond, the jump times the stretch where the change may lie. A BAR
// or STP changes where its argument rounded to 12 decimals meets the bound,
// a sliver from the bound as typed where the integral is cut: the rules
// and steps read that sliver on the typed side, but not where a piece ends
// within it or beside it (an end, 0 or an inner point there), whose readings
// may take it either way.
double JumpsRounding(CExpression& e, const std::string& var, double A, double B, const std::vector<double>& ends) {
    // A band wider than this share of the interval is no rounding.
    constexpr int kBandBits = 20;
    // Pieces ending this many slivers from a cut may read inside it.
    constexpr double kSliverReach = 1024;
    // (Halves first: the interval may span all the doubles.)
    const double most = std::ldexp(B / 2 - A / 2, 1 - kBandBits);
    double moved = 0;
    for (const Cut& c : Cuts(e, var, A, B)) {
        const double lo0 = std::max(A, c.below), hi0 = std::min(B, c.above);
        double lo = lo0, hi = hi0;
        const std::optional<double> below = TryValue(e, lo), above = TryValue(e, hi);
        if (!below || !above) continue;
        double jump = std::fabs(*above - *below);
        // Both read on one side, where evaluating f shows a larger jump as
        // its rounding: the change lies beyond one of them, where the
        // argument's rounding put it.
        const double seen = std::max(EvaluationRounding(e, lo).value_or(0), EvaluationRounding(e, hi).value_or(0));
        for (double d = Ulp(std::max(std::fabs(lo), std::fabs(hi))); jump < seen / 4 && d <= most; d *= 2) {
            const double lower = lo - d >= A ? TryValue(e, lo - d).value_or(*below) : *below;
            const double upper = hi + d <= B ? TryValue(e, hi + d).value_or(*above) : *above;
            if (std::fabs(lower - *below) >= seen / 4) {
                jump = std::fabs(lower - *below);
                lo -= d;
            } else if (std::fabs(upper - *above) >= seen / 4) {
                jump = std::fabs(upper - *above);
                hi += d;
            }
        }
        if (!(jump > 0) || !(jump < std::numeric_limits<double>::infinity())) continue;
        // A jump settles on both sides: where f moves as much again a
        // bracket further on, the point is one where f grows without bound.
        const double g = std::max(hi - lo, Ulp(std::max(std::fabs(lo), std::fabs(hi))));
        const std::optional<double> atLo = TryValue(e, lo), atHi = TryValue(e, hi);
        const std::optional<double> further = lo - g >= A ? TryValue(e, lo - g) : atLo;
        const std::optional<double> beyond = hi + g <= B ? TryValue(e, hi + g) : atHi;
        if (!atLo || !atHi || !further || !beyond || std::fabs(*further - *atLo) > jump / 4 ||
            std::fabs(*beyond - *atHi) > jump / 4)
            continue;
        const double from = lo - RoundingReachesJump(e, lo, -1, jump, std::min(most, lo - A));
        const double to = hi + RoundingReachesJump(e, hi, 1, jump, std::min(most, B - hi));
        const double sliver = hi0 - lo0;
        const bool pieceEnds = std::any_of(ends.begin(), ends.end(), [&](double p) {
            return lo0 - kSliverReach * sliver <= p && p <= hi0 + kSliverReach * sliver;
        });
        moved += jump * ((lo0 - from) + (to - hi0) + (pieceEnds ? sliver : 0.0));
    }
    return moved;
}

double OpenAbout(CExpression& e, double x, double A, double B, double open) { return ReachAbout(e, x, A, B, open); }

// Where f's terms cancel inside the interval, wherever that point lies
// ((COS(X+0.06665)-1+(X+0.06665)^2/2)/(X+0.06665)^4 about -0.06665): the
// rounding of f read at kCancelSamples points, past kCancelled of its size
// at the worst of them and growing towards it from the samples two cells
// away on both sides, where it is no 0 (a narrow load, 0 about it, is no
// such point); then a neighbour without value, or the point where the
// rounding is largest between the neighbours, by the one extremum search
// (a point without value ends it there), unless a known point (an end, 0)
// lies within a cell of that sample. Taken as 0 is, with grades, the noise
// beside it counted and tails that stop short of it. Nothing where no
// sample shows such rounding, or where f is rounding all along
// ((X+1)^2-X^2-2*X-1), which is no point of its own.
std::optional<double> CancellingPoint(CExpression& e, double A, double B, const std::vector<double>& known) {
    constexpr int kCancelSamples = 32;
    constexpr double kCancelled = 1e-12, kGrowing = 4;
    auto at = [&](int k) { return std::lerp(A, B, static_cast<double>(k) / kCancelSamples); };
    // The rounding of each sample as a share of the size of f: its largest
    // reading that holds a few digits (beside the point, f reads as
    // rounding that grows without bound; at a root of f its rounding is no
    // share of f's size, however large a share of its value there). A
    // rounding that cannot tell f's value (a divisor within its own
    // rounding of 0) is a point where f grows, for the peak search.
    constexpr double kHeldShare = 1e-3;
    std::vector<double> shares(kCancelSamples + 1, 0.0), roundings(kCancelSamples + 1, 0.0);
    std::vector<bool> valued(kCancelSamples + 1, false), untold(kCancelSamples + 1, false);
    double size = 0;
    for (int k = 0; k <= kCancelSamples; ++k) {
        const std::optional<double> v = TryValue(e, at(k));
        valued[k] = v.has_value();
        if (!v) continue;
        const std::optional<double> r = EvaluationRoundingOfValue(e, at(k));
        roundings[k] = r && std::isfinite(*r) ? *r : 0.0;
        untold[k] = !r || !std::isfinite(*r);
        if (r && *r <= kHeldShare * std::fabs(*v)) size = std::max(size, std::fabs(*v));
    }
    int worst = -1;
    for (int k = 0; k <= kCancelSamples; ++k) {
        shares[k] = size > 0 ? roundings[k] / size : 0.0;
        if (k > 0 && k < kCancelSamples && valued[k] && (worst < 0 || shares[k] > shares[worst])) worst = k;
    }
    const auto isKnown = [&](double lo, double hi) {
        return std::any_of(known.begin(), known.end(), [&](double q) { return lo <= q && q <= hi; });
    };
    if (worst < 0 || !(shares[worst] > kCancelled)) return std::nullopt;
    // A neighbour without value, or whose rounding cannot tell its value
    // (the sample a double beside a 0/0), is the point itself.
    for (const int k : {worst - 1, worst + 1})
        if ((!valued[k] || untold[k]) && !isKnown(at(k), at(k))) return at(k);
    const double sides =
        std::max(worst >= 2 ? shares[worst - 2] : 0.0, worst + 2 <= kCancelSamples ? shares[worst + 2] : 0.0);
    if (!(sides > 0 && shares[worst] > kGrowing * sides)) return std::nullopt;
    // A known point within a cell of the worst sample (an end, 0) is where
    // those terms cancel: it is taken as such already.
    if (isKnown(at(worst - 1), at(worst + 1))) return std::nullopt;
    // Located by the rounding itself, which grows smoothly towards the
    // point where its share of f's noisy readings does not.
    const auto score = [&](double x) -> std::optional<double> {
        const std::optional<double> r = EvaluationRounding(e, x);
        if (!r || !std::isfinite(*r)) return std::nullopt;
        return -*r;
    };
    const std::optional<double> r = score(at(worst));
    if (!r) return at(worst);
    constexpr int kTurns = 200;
    const search_detail::Bracket br =
        search_detail::Least({at(worst - 1), at(worst), at(worst + 1), *r}, score, kTurns);
    if (br.endedAt) return *br.endedAt;
    // The search ends a few doubles from the point: where f has no value
    // among them, that is the point.
    constexpr int kBeside = 8;
    double x = br.b;
    for (int k = 0; k < kBeside; ++k) x = std::nextafter(x, -HUGE_VAL);
    for (int k = 0; k <= 2 * kBeside; ++k, x = std::nextafter(x, HUGE_VAL))
        if (!TryValue(e, x)) return x;
    return br.b;
}

rt::Outcome<FormulaIntegral> IntegrateFormula(std::string_view f, double t0, double t1, double angleFactor) {
    EnterComputation();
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
    // A function constant by pieces that changes value more often than its
    // jumps are placed may hide, between any nodes the rules read, bands
    // they never see (ENT(1E5*X)-ENT(1E5*X-0.003)): no digit could be held.
    if (StepsCrowded(law, var, t0, t1))
        return Result::Refusal("No puedo integrar la fórmula entre " + rt::NumberText(t0) + " y " + rt::NumberText(t1) +
                               ": cambia de valor a saltos (ENT, FIX, MOD o \\) más de 10000 veces en ese "
                               "intervalo, y no puedo seguir cada salto. Toma un intervalo más corto.");
    // A point without value inside the interval that a rule or a step met,
    // or where the law changes (1/ABS(X-1)^0.8 at 1), is passed, as 0 is,
    // by open rules beside it, and the integral is taken again: where f has
    // values on both sides of it (a removable 0/0, or an integrable
    // singularity), rules that happened to read it (the middle of the
    // interval) or steps that could not close in on it are no reason to
    // refuse.
    std::vector<double> inner;
    if (t0 < 0 && 0 < t1) inner.push_back(0);
    const double open = std::ldexp(std::max({t1 - t0, std::fabs(t0), std::fabs(t1)}), -kOpenBits);
    std::vector<double> known{t0, t1};
    known.insert(known.end(), inner.begin(), inner.end());
    if (std::optional<double> p = CancellingPoint(law, t0, t1, known)) {
        *p = MiddleWithoutValue(law, *p, t0, t1);
        const double reach = ReachAbout(law, *p, t0, t1, open);
        const bool apart =
            *p - t0 > 4 * reach && t1 - *p > 4 * reach &&
            std::none_of(inner.begin(), inner.end(), [&](double q) { return std::fabs(*p - q) <= 4 * reach; });
        if (apart) inner.insert(std::upper_bound(inner.begin(), inner.end(), *p), *p);
    }
    // A try that passes the points found and still refuses says less of
    // why than the first one (a pole that no open rule passes).
    std::optional<Result> first;
    for (;;) {
        std::optional<double> met;
        const Result r = Across(law, integrand, t0, t1, var, inner, met);
        if (r.ok()) {
            std::vector<double> ends = inner;
            ends.push_back(t0);
            ends.push_back(t1);
            return FormulaIntegral{r->value,
                                   r->error + TypedEndsRounding(law, t0, t1) + JumpsRounding(law, var, t0, t1, ends)};
        }
        if (!first) first = r;
        // Steps that ran out (thousands of periods) name no point to pass.
        if (r.message() == TooManyStepsMessage(t0, t1)) return *first;
        // Where f grows without bound at a point that is no double (an
        // offset typed inside: X-1+0.3), it has a value at every double, and
        // the point where it grows is passed all the same.
        std::vector<double> found;
        if (met) found.push_back(*met);
        for (const Cut& c : Cuts(law, var, t0, t1))
            if (GrowsAt(law, c.at, open)) found.push_back(c.at);
        if (found.empty())
            if (const std::optional<double> peak = PeakWithoutValue(law, t0, t1, open)) found.push_back(*peak);
        bool added = false;
        for (double x : found) {
            x = MiddleWithoutValue(law, x, t0, t1);
            const bool known =
                std::any_of(inner.begin(), inner.end(), [&](double p) { return std::fabs(x - p) <= 4 * open; });
            const double reach = ReachAbout(law, x, t0, t1, open);
            const bool isolated =
                x - t0 > 4 * reach && t1 - x > 4 * reach && TryValue(law, x - reach) && TryValue(law, x + reach);
            if (known || !isolated || inner.size() >= kMaxInnerPoints) continue;
            inner.insert(std::upper_bound(inner.begin(), inner.end(), x), x);
            added = true;
        }
        if (!added) return *first;
    }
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

}  // namespace num
