// The integral of a formula towards an end where f grows without bound or
// its terms cancel: stretches halving towards it, extrapolated.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "numerics/expression.h"
#include "numerics/integral_internal.h"
#include "numerics/mathutil.h"
#include "numerics/rounding.h"
#include "runtime/errors.h"
#include "runtime/rounding.h"

namespace num::integral_detail {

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

double NoiseBeside(const Beside& s, double nearest) {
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

// The largest |f| read where the reading holds a few digits, at points
// across the interval and at the samples beside its ends and 0, times the
// interval's length. Beside a point where terms cancel f's readings are
// rounding that grows without bound ((COS(X)-1+X^2/2)/X^4 reads 5E17 at
// 1E-9), which no rule should take for the size of f.
double HeldSize(CExpression& e, double A, double B, const std::vector<Beside>& beside) {
    constexpr int kSamples = 32;
    // A reading holds where its rounding leaves it a few digits.
    constexpr double kHeldShare = 1e-3;
    double largest = 0;
    auto take = [&](double v, double rounding) {
        if (rounding <= kHeldShare * std::fabs(v)) largest = std::max(largest, std::fabs(v));
    };
    for (int k = 0; k <= kSamples; ++k) {
        const double x = std::lerp(A, B, static_cast<double>(k) / kSamples);
        const std::optional<double> v = TryValue(e, x), r = v ? EvaluationRoundingOfValue(e, x) : std::nullopt;
        if (v && r) take(*v, *r);
    }
    for (const Beside& b : beside)
        for (size_t k = 0; k < b.samples.size(); ++k)
            if (b.samples[k].second) take(*b.samples[k].second, b.rounding[k]);
    return largest * (B - A);
}

// The rounding of f read in the middle of cells across the interval (a
// reading at an end may be a jump's, BAR(X^2,...) at its band's edge), and
// in the middle of each stretch between cuts that no cell's middle falls in
// (a bar narrower than a cell), each times its cell or stretch, where it is
// past a share of f that ordinary rounding never reaches: terms that cancel
// ((R(1+X)-1)/X about 1E-8 holds eight digits, an offset moved inside a load
// (X-1+0.99725 beside 0.00275)), whose rounding is alike at neighbouring
// points and moves the integral as a whole. A point at a cut reads the jump
// there, not noise.
double CancellingAlong(CExpression& e, double A, double B, const std::vector<Cut>& cuts,
                       const std::vector<Beside>& beside) {
    constexpr int kCells = 32;
    constexpr double kCancelled = 1e-12;
    const double cell = (B - A) / kCells;
    // Each reading's point and the length it stands for.
    std::vector<std::pair<double, double>> readings;
    for (int k = 0; k < kCells; ++k) readings.push_back({std::lerp(A, B, (k + 0.5) / kCells), cell});
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double lo = cuts[i].above, hi = cuts[i + 1].below;
        if (!(lo < hi) || lo < A || hi > B) continue;
        const double first = std::ceil((lo - A) / cell - 0.5), last = std::floor((hi - A) / cell - 0.5);
        if (first > last) readings.push_back({lo + (hi - lo) / 2, hi - lo});
        // Beside each end too, where a load falls to 0 and its rounding is
        // the largest share of it ((-0.9905-(X-1)) beside 0.0095): that
        // rounding, alike along the load, stands for its half.
        constexpr double kBesideEnd = 0.125;
        const double besideEnd = kBesideEnd * (hi - lo);
        readings.push_back({lo + besideEnd, (hi - lo) / 2});
        readings.push_back({hi - besideEnd, (hi - lo) / 2});
    }
    auto cancelled = [&](double x) -> std::optional<double> {
        const std::optional<double> v = TryValue(e, x), r = v ? EvaluationRoundingOfValue(e, x) : std::nullopt;
        if (v && r && *r > kCancelled * std::fabs(*v)) return *r;
        return std::nullopt;
    };
    // Read only where the samples beside the points, or the readings of
    // the stretches between cuts, show such rounding: an ordinary formula
    // is spared the analyses.
    bool cancels = false;
    for (const Beside& b : beside)
        for (size_t k = 0; k < b.samples.size(); ++k)
            if (b.samples[k].second && b.rounding[k] > kCancelled * std::fabs(*b.samples[k].second)) cancels = true;
    for (size_t k = 0; !cancels && k < readings.size(); ++k) cancels = cancelled(readings[k].first).has_value();
    if (!cancels) return 0;
    double along = 0;
    for (const auto& [x, length] : readings) {
        const bool atCut = std::any_of(cuts.begin(), cuts.end(), [x = x](const Cut& c) {
            return c.below - 4 * Ulp(c.below) <= x && x <= c.above + 4 * Ulp(c.above);
        });
        if (atCut) continue;
        if (const std::optional<double> r = cancelled(x)) along += *r * length;
    }
    return along;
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

// Richardson's extrapolation of sums over stretches halving towards a point
// where f tends to a value: the part past each sum is a series in the
// stretch's length, whose terms the table removes one by one. Each entry
// carries a bound of the errors of the sums it is made of. The estimate is
// the entry of the last row whose two last corrections (along the row and
// from the row before) and carried errors are least.
Estimate Richardson(const std::vector<Estimate>& sums) {
    constexpr size_t kOrders = 8;
    const size_t n = sums.size();
    std::vector<std::vector<Estimate>> table(n);
    for (size_t k = 0; k < n; ++k) {
        table[k].push_back(sums[k]);
        for (size_t j = 1; j <= std::min(k, kOrders); ++j) {
            const double factor = std::ldexp(1.0, static_cast<int>(j)) - 1;
            const Estimate& here = table[k][j - 1];
            const Estimate& before = table[k - 1][j - 1];
            table[k].push_back(
                {here.value + (here.value - before.value) / factor, here.error + (here.error + before.error) / factor});
        }
    }
    const std::vector<Estimate>& last = table[n - 1];
    Estimate best{last[0].value, std::numeric_limits<double>::infinity()};
    for (size_t j = 1; j < last.size(); ++j) {
        const double corrections =
            std::fabs(last[j].value - last[j - 1].value) + std::fabs(last[j].value - table[n - 2][j - 1].value);
        const double error = corrections + last[j].error;
        if (error < best.error) best = {last[j].value, error};
    }
    return best;
}

// The units of the last place the extrapolated limit may lose to the
// rounding of the sums it is made of; and how many stretches in a row must
// shrink before a limit is trusted (the extrapolation needs three terms).
constexpr double kLimitRoundings = 64;
constexpr int kShrinkingTerms = 3;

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
// stretches; a tail that starts a quarter of the interval from its point
// (0 inside the interval halves the reach) gets three before the share
// passes a percent ((SEN(X+5E-6)-(X+5E-6))/(X+5E-6)^3 on {-5E-6, 5E-6}).
constexpr double kTailNoise = 4e-2;
// The rules' own gaps on a stretch of noise reach a few times that noise
// (their weights grow it); the stretch counts with them in its error.
constexpr double kTailNoiseGaps = 4;
constexpr int kTailTerms = 16, kTailHalvings = 200, kTailPatience = 16, kTailPieces = 64;
// `depth`: how near p the stretches that gave the limit came.
std::optional<Estimate> TowardsEnd(CExpression& e, double p, double q, double* depth, RuleMemo* memo) {
    const double span = q - p;
    const double rounding = Ulp(p);
    std::vector<double> sums, limits;
    // The sums with their errors, and whether f's terms cancel towards p
    // (its rounding past the share a settled stretch shows).
    std::vector<Estimate> series;
    bool cancels = false;
    double sum = 0, errors = 0, magnitude = 0, lastIncrement = 0;
    std::optional<Estimate> best;
    int shrinking = 0, stalled = 0, sinceBest = 0;
    double lastNear = 0;  // the rounding of f at the last stretch's near end
    for (int k = 0; k < kTailHalvings; ++k) {
        // Each limit's error counts the errors and the roundings of the sums
        // so far, which only grow: once they reach the best one's, no later
        // limit can take its place (the rest of a tail that settled short of
        // the tolerance).
        if (best && errors + kLimitRoundings * kUnit * magnitude >= best->error) break;
        const double near = p + std::ldexp(span, -(k + 1)), far = p + std::ldexp(span, -k);
        // The stretches end where their nodes would be rounded.
        if (Crowded(std::min(near, far), std::max(near, far))) break;
        // Deep beside the end the formula may lose its value (X^2
        // underflows to 0 under a division): the tail ends there.
        Kronroded piece;
        try {
            piece = AdaptiveKronrod(e, {{std::min(near, far), std::max(near, far)}}, kKronrodEps, kTailPieces, memo);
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
        // (The far end is the last stretch's near one, read already.)
        const auto roundingAt = [&](double x) {
            const std::optional<double> r = EvaluationRounding(e, x);
            return r ? *r : std::numeric_limits<double>::infinity();
        };
        const double atNear = roundingAt(near), atFar = k > 0 ? lastNear : roundingAt(far);
        lastNear = atNear;
        double noise = 0;
        for (const double r : {atNear, roundingAt(near / 2 + far / 2), atFar}) noise = std::max(noise, r);
        noise *= std::fabs(far - near);
        const bool noisy = noise <= kTailNoise * piece.magnitude &&
                           piece.error <= kTailSettle * piece.magnitude + kTailNoiseGaps * noise;
        if (noise > kTailSettle * piece.magnitude) cancels = true;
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
        // Where the terms cancel, the noise nearer p soon takes the digits
        // the epsilon algorithm needs: Richardson's table reaches its limit
        // from the farther stretches.
        series.push_back({sum, errors});
        if (cancels && shrinking >= kShrinkingTerms - 1 && series.size() >= 3) {
            const Estimate r = Richardson(series);
            const double error = r.error + kLimitRoundings * kUnit * magnitude;
            if (!best || error < best->error) {
                best = Estimate{r.value, error};
                *depth = std::fabs(near - p);
                sinceBest = 0;
            }
        }
        sums.push_back(sum);
        if (sums.size() > kTailTerms) sums.erase(sums.begin());
        if (sums.size() < 3) continue;
        limits.push_back(EpsilonLimit(sums));
        if (limits.size() < 3) continue;
        const size_t n = limits.size();
        const double spread = std::fabs(limits[n - 1] - limits[n - 2]) + std::fabs(limits[n - 1] - limits[n - 3]);
        const double past = std::fabs(limits[n - 1] - sum);
        const double amplified = share < 1 ? past * std::max(relative, kUnit) * (2 / (1 - share) + 1) : 0;
        const double error = spread + errors + kLimitRoundings * kUnit * magnitude + amplified;
        if (shrinking >= kShrinkingTerms && (!best || error < best->error)) {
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
// (and towards each inner point from both sides), each part from its
// middle: for ends where f grows without bound but its integral exists,
// and for points where its terms cancel, whose noise the tails stop short
// of; the noise beside such a point, as far in as the tails came, is
// counted.
std::optional<Estimate> ByTails(CExpression& e, double A, double B, const std::vector<double>& inner,
                                const std::vector<Beside>& beside, RuleMemo* memo) {
    std::vector<double> at{A};
    at.insert(at.end(), inner.begin(), inner.end());
    at.push_back(B);
    Estimate total{0, 0};
    for (size_t i = 0; i + 1 < at.size(); ++i) {
        const double mid = at[i] / 2 + at[i + 1] / 2;
        for (const double end : {at[i], at[i + 1]}) {
            double depth = 0;
            const std::optional<Estimate> part = TowardsEnd(e, end, mid, &depth, memo);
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

}  // namespace num::integral_detail
