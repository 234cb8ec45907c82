// The second route of the integral of a formula: adaptive 21-point
// Gauss-Kronrod rules.
#include <algorithm>
#include <array>
#include <bit>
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

// Where f is resolved on a rule, its error falls far below the gap between
// the Gauss and Kronrod sums: the gap is scaled down as (kGapScale gap /
// spread)^kGapPower of f's spread about its mean, the customary estimate.
constexpr double kGapScale = 200, kGapPower = 1.5;
// The units of the last place the rule's weighted sum of 21 values, and the
// sum of the pieces, may lose to rounding: a bound below these is noise.
constexpr double kRuleRoundings = 50, kSumRoundings = 4;

// The rule over [a, b] with the customary estimate of its error: the gap
// to the Gauss rule, scaled down where f is resolved, never below the
// rounding of the sum. A point without value raises NoValueAtPoint.
Rule Kronrod(CExpression& e, double a, double b) {
    const double mid = a / 2 + b / 2, half = b / 2 - a / 2;
    std::array<double, 21> f{};
    // Nodes stay strictly inside [a, b]; a piece whose ends are
    // neighbouring doubles has no double inside, and each node is read at
    // the far end from where it rounded.
    const double lo = std::nextafter(a, b), hi = std::nextafter(b, a);
    for (size_t i = 0; i < kKronrodNodes.size(); ++i) {
        for (int side = 0; side < (i + 1 < kKronrodNodes.size() ? 2 : 1); ++side) {
            double x = mid + (side == 0 ? -1 : 1) * half * kKronrodNodes[i];
            x = x < lo ? lo : hi < x ? hi : x;
            try {
                f[2 * i + side] = rt::Checked(e.ValueFast(&x, 1));
            } catch (const rt::RuntimeError& error) {
                if (error.code() == rt::ErrorCode::Overflow) throw;
                throw NoValueAtPoint(x, error);
            }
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
    if (spread > 0 && gap > 0) gap = spread * std::min(1.0, std::pow(kGapScale * gap / spread, kGapPower));
    double error = std::max(gap, kRuleRoundings * kUnit * magnitude);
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

const Rule* RuleMemo::Find(double a, double b) const {
    const auto found = rules_.find({std::bit_cast<uint64_t>(a), std::bit_cast<uint64_t>(b)});
    return found == rules_.end() ? nullptr : &found->second;
}

void RuleMemo::Keep(const Rule& rule) {
    rules_.emplace(std::pair{std::bit_cast<uint64_t>(rule.a), std::bit_cast<uint64_t>(rule.b)}, rule);
}

// How many times the rounding of f over a rule its gap may reach where it
// is only that noise: the Kronrod and Gauss weights each sum to the rule's
// width.
constexpr double kNoiseGaps = 4;

// A stretch so short beside a point far from 0 that its nodes are rounded
// to a few doubles (1/R(1-X) beside 1): a rule there reads f at the wrong
// places, and its estimate does not see it.
constexpr int kNodeBits = 12;
bool Crowded(double a, double b) {
    const double unit = std::fabs(std::nextafter(std::max(std::fabs(a), std::fabs(b)), HUGE_VAL) -
                                  std::max(std::fabs(a), std::fabs(b)));
    return b - a < std::ldexp(unit, kNodeBits);
}

// The stretches halved, the worst first, until their errors meet eps times
// the integral of |f|, or the pieces run out; the values are summed with
// their rounding kept.
Kronroded AdaptiveKronrod(CExpression& e, const std::vector<std::pair<double, double>>& stretches, double eps, int most,
                          RuleMemo* memo) {
    const auto rule = [&](double a, double b) {
        if (memo) {
            if (const Rule* kept = memo->Find(a, b)) return *kept;
        }
        const Rule read = Kronrod(e, a, b);
        if (memo) memo->Keep(read);
        return read;
    };
    // Each stretch is taken as two halves checked against the rule over the
    // whole: a rule over many periods can read f at the same phase in both
    // its rules and show a small gap (2+SEN(2*X) over 80 periods), and what
    // the halves move it by shows it. A stretch too short to halve, or
    // whose halves meet no value, is taken whole.
    std::vector<Rule> rules;
    for (const auto& [a, b] : stretches) {
        if (!(a < b)) continue;
        const Rule whole = rule(a, b);
        const double mid = a / 2 + b / 2;
        std::optional<Rule> lower, upper;
        if (a < mid && mid < b && !Crowded(a, b)) {
            try {
                lower = rule(a, mid);
                upper = rule(mid, b);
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
        out.error = error + kSumRoundings * kUnit * magnitude;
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
            lowerRule = rule(worst.a, mid);
            upperRule = rule(mid, worst.b);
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
    out.met = !stuck && gaps <= eps * out.magnitude + kSumRoundings * kUnit * out.magnitude;
    // Gaps within the rounding of f read across the rules are no feature
    // that halving resolves (an argument computed with its rounding,
    // SEN(X/5) beside 20000, reads f to 1E-12 of it); they stay in the
    // bound. Read only where eps is not met otherwise, and at most at
    // kNoiseReadings rules spread over them, each standing for its share.
    if (!out.met && !stuck) {
        constexpr size_t kNoiseReadings = 64;
        const size_t stride = std::max<size_t>(1, rules.size() / kNoiseReadings);
        double noise = 0;
        for (size_t i = 0; i < rules.size(); i += stride) {
            const Rule& r = rules[i];
            const std::optional<double> rounding = EvaluationRounding(e, r.a / 2 + r.b / 2);
            noise += rounding ? *rounding * (r.b - r.a) * static_cast<double>(stride)
                              : std::numeric_limits<double>::infinity();
        }
        out.metToNoise = gaps <= eps * out.magnitude + kSumRoundings * kUnit * out.magnitude + kNoiseGaps * noise;
    }
    return out;
}

}  // namespace num::integral_detail
