#include "kinematics/compute.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "kinematics/lawtext.h"
#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/mathutil.h"
#include "numerics/ode.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"
#include "text/resultformat.h"

namespace kinem {

namespace {

// The first step of the derivatives of a law x(t); smaller ones follow where
// the law varies faster.
constexpr double kRidderStep = 0.5;
// How many times longer than the steps that served a sample the next one's
// differences start.
constexpr double kNeighbourStart = 16;
// How many samples of a graph apart the rounding of a law of position is
// read.
constexpr int kRoundingSpacing = 16;
// The adaptive driver's first tolerance for the values at an instant.
constexpr double kOdeEps = 1e-4;
// The tolerance of the graphs' tables: a motion over many bounces or
// periods, or near the top of a pendulum's swing, keeps within a pixel of
// its curve. A table whose steps run out at it is taken at the looser one.
constexpr double kTableEps = 1e-8, kLooseTableEps = 1e-6;

// Ridders' error estimate is of the size of the noise it leaves; a margin
// over it keeps a derivative that is 0 in truth from showing its noise.
constexpr double kNoiseMargin = 16;
// The error of a derivative shown: its estimate with a margin, since the
// estimate is the size of the last correction and not a bound.
constexpr double kDerivativeMargin = 4;
constexpr double kDifferenceUlps = 16;

double LargestMagnitude(const std::vector<double>& table) {
    double m = 0;
    for (size_t k = 1; k < table.size(); ++k) m = std::max(m, std::fabs(table[k]));
    return m;
}

// Integrates the law of the given order (1 velocity law, 2 acceleration law)
// from the state y as `settings` asks, in radians.
rt::Outcome<std::vector<double>> Integrate(num::CExpression& law, int order, const std::vector<double>& y,
                                           const num::OdeSettings& settings, bool* stepsRanOut = nullptr,
                                           num::OdeRun* run = nullptr, num::OdeScan* scan = nullptr) {
    return num::ODEInt(num::OdeLaw{law, order, num::kRadians}, y, settings, stepsRanOut, run, scan);
}

// The values a law on a line shows at t (x and the rate: v of a velocity
// law; v and a of an acceleration law), each with its error, which sets the
// digits it shows (text::HeldPlace).
struct Shown {
    std::vector<double> values;
    std::vector<double> errors;
    // The rate where the law jumps at the state reached within its error (a
    // switch met at the instant asked): it has no value there, only one
    // just before and one just after.
    std::optional<num::RateSides> jump;
    // How far the doubles read for t0 and t lie from the instants typed
    // (ReadingError), and what that moves each value by.
    double misread = 0;
    std::vector<double> misreadErrors;
};

// The tolerances tried, loosest first, until two in a row agree on every
// value shown to a fifth of the last decimal's unit.
constexpr double kTolerances[] = {kOdeEps, 1e-6, 1e-8, 1e-10, 1e-12};
constexpr double kAgreement = 0.2;
// Each integration also takes steps at most 1/kShorter as long as the last
// one's longest (the first, a rough one, kShorter times a motion's), so that
// where the cap sets the steps two integrations still never share a step:
// the tighter one's errors there are 1.5^5, about 8, times smaller, and
// their difference measures the looser one's error.
constexpr double kShorter = 1.5;
// A tolerance r times tighter takes about r^(1/5) times the steps where it
// governs them. Fewer than kIndependent of what the tolerance and the cap
// foretell means that the switches, or a cap left as it was, fixed most of
// the steps of both integrations, whose errors are then shared and whose
// agreement tells nothing.
constexpr double kIndependent = 0.8;
// A tolerance that every step cut short by an unchanged cap meets with this
// much room (their error estimates over their scales, against it) takes the
// same steps as the last: that integration would repeat it.
constexpr double kSameSteps = 0.5;
// A tighter integration whose steps would run out, or ran out, is tried
// only ten times tighter than the last, with the same longest step (a
// motion's after a rough one).
constexpr double kFallbackRatio = 10;
// The margin on the steps foreseen, so that an integration that would run
// out of steps is seldom taken only to fail.
constexpr double kGrowthMargin = 1.25;
// The share of the problem's size to which an integration that located or
// held a switch is trusted: both integrations locate it alike, so their
// agreement does not measure that error.
constexpr double kHeldShare = 1e-9;
// The stops, and the switches crossed, from which the errors of two
// integrations, each slide between rests mixing steps the cap cut short
// with steps the tolerance chose, may wander and meet at t.
constexpr int kWanderingStops = 4;
// The roundings a step leaves in a value, in units of its last place.
constexpr double kRoundings = 8;
// How far, relative to its size, each component of the state a step
// before a shallow graze is moved either way to see what the roundings the
// state gathers on its way there do to the kick it gets: as far as the
// driver takes those roundings to reach (32 units of the last place),
// which every tolerance shares.
constexpr double kGrazeRounding = 32 * std::numeric_limits<double>::epsilon();
// The share of the path a first integration covered by which the scan of a
// law along x reaches beyond it on each side.
constexpr double kPathMargin = 0.1;
// A first integration that took this many times the steps its cap asks saw
// the law change fast along its path.
constexpr double kFastSteps = 4;

// The order of the steps' error: a tolerance r times tighter takes about
// r^(1/kStepOrder) times the steps.
constexpr double kStepOrder = 5;
double StepGrowth(double ratio) { return std::pow(ratio, 1 / kStepOrder); }

// Whether a value known within `error` shows the same digits rounded to the
// place whatever its error is: not where a rounding's boundary lies within
// the error. Two integrations that agree so are taken as the answer; where
// one lies there, a tighter one is taken while one fits.
bool RoundsAlike(double value, double error, int place) {
    return rt::RoundToPlace(value - error, place) == rt::RoundToPlace(value + error, place);
}

// The decimal digits of |x| and the power of ten of the first one: the
// shortest that read back as x (precision < 0), or that many after the first.
std::pair<std::string, int> DecimalDigits(double x, int precision) {
    char buf[64];
    const std::to_chars_result written =
        precision < 0 ? std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific)
                      : std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, precision);
    const std::string_view text(buf, static_cast<size_t>(written.ptr - buf));
    const size_t e = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    return {digits, exponent};
}

// How far the double read for an instant lies from the instant typed, taken
// as the shortest decimal that reads as that double (a student types no
// digit more than the number needs): 1.00000000000001E17 is read as
// 1E17 + 992, 0.1 as 0.1 + 5.6E-18, 1.0000000000000002E16 as itself.
// The double's own digits, 25 of them, give the difference to 8 digits.
double ReadingError(double t) {
    if (t == 0 || !std::isfinite(t)) return 0;
    constexpr int kExactDigits = 25;
    auto [exact, top] = DecimalDigits(t, kExactDigits - 1);
    auto [typed, typedTop] = DecimalDigits(t, -1);
    // Both written with the same first power of ten, to as many places.
    const int first = std::max(top, typedTop);
    exact.insert(0, static_cast<size_t>(first - top), '0');
    typed.insert(0, static_cast<size_t>(first - typedTop), '0');
    const size_t places = std::max(exact.size(), typed.size());
    exact.resize(places, '0');
    typed.resize(places, '0');
    if (exact < typed) std::swap(exact, typed);
    // Their difference, digit by digit from the last.
    std::string difference(places, '0');
    int borrow = 0;
    for (size_t i = places; i-- > 0;) {
        int d = (exact[i] - '0') - (typed[i] - '0') - borrow;
        borrow = d < 0 ? 1 : 0;
        difference[i] = static_cast<char>('0' + d + 10 * borrow);
    }
    const std::string number = "0." + difference + "e" + std::to_string(first + 1);
    double out = 0;
    std::from_chars(number.data(), number.data() + number.size(), out);
    return out;
}

// The state at t integrated to the digits shown: each tighter integration is
// compared with the one before, and a value on which the last two do not
// agree to the decimals asked is shown to the places on which they do (tens
// or more when not even its units hold). A tighter integration whose steps
// run out leaves the last two that agreed as far as they did; one that
// finds the motion cannot go on is the answer.
rt::Outcome<Shown> SettledValues(num::CExpression& law, int order, double t0, double t, const std::vector<double>& y0,
                                 int decimals) {
    const num::OdeLaw odeLaw{law, order, num::kRadians};
    auto values = [&](const std::vector<double>& y) {
        std::vector<double> v(y.begin() + 1, y.begin() + order + 1);
        v.push_back(num::RateOnSwitches(odeLaw, t, y));
        return v;
    };
    num::OdeRun before;
    num::OdeScan scan;  // one scan of the law for every tolerance
    // The motion from t0 to t at the tolerance eps, with at least `path`
    // steps.
    auto motion = [&](double eps, double path, bool rough = false) {
        return num::OdeSettings{.x1 = t0, .x2 = t, .eps = eps, .pathSteps = path, .rough = rough};
    };
    // A rough integration that does not reach t is taken again as a motion
    // is, whose refusal is the answer.
    double pathSteps = num::kPathSteps / kShorter;
    auto first = Integrate(law, order, y0, motion(kOdeEps, pathSteps, true), nullptr, &before, &scan);
    if (!first.ok()) {
        pathSteps = num::kPathSteps;
        before = num::OdeRun{};
        first = Integrate(law, order, y0, motion(kOdeEps, pathSteps), nullptr, &before, &scan);
    }
    if (!first.ok()) return rt::Outcome<Shown>::Refusal(first.message());
    // A law with features in x or v far narrower than the path the motion
    // covered: the integrations keep their steps short across them, so
    // that no stage passes over one, the first one again.
    // The law is read along x and v where its program may hold such a
    // feature, or where the first integration took far more steps than its
    // cap asked (the law changed fast along its path).
    const bool changesFast = before.steps > kFastSteps * pathSteps;
    const bool narrowInX = num::ScanPath(odeLaw, t0, y0, before.xLo - kPathMargin * (before.xHi - before.xLo),
                                         before.xHi + kPathMargin * (before.xHi - before.xLo), scan, changesFast);
    const bool narrowInV =
        order == 2 && num::ScanSpeeds(odeLaw, t0, y0, before.vLo - kPathMargin * (before.vHi - before.vLo),
                                      before.vHi + kPathMargin * (before.vHi - before.vLo), scan, changesFast);
    if (narrowInX || narrowInV) {
        before = num::OdeRun{};
        first =
            Integrate(law, order, y0, motion(kOdeEps, pathSteps, pathSteps < num::kPathSteps), nullptr, &before, &scan);
        if (!first.ok()) {
            pathSteps = num::kPathSteps;
            before = num::OdeRun{};
            first = Integrate(law, order, y0, motion(kOdeEps, pathSteps), nullptr, &before, &scan);
        }
        if (!first.ok()) return rt::Outcome<Shown>::Refusal(first.message());
    }
    Shown shown{values(*first), std::vector<double>(static_cast<size_t>(order) + 1, 0.0), std::nullopt, 0.0, {}};
    const double unit = std::pow(10.0, -decimals);
    std::vector<double> diff(shown.values.size(), 0.0);
    bool compared = false, switched = before.switched, shifted = false, jumped = false, fellBack = false;
    // Whether the last comparison, and the one before it, found values
    // within kAgreement of a unit, each between integrations that share no
    // error.
    bool withinLast = false, withinBefore = false;
    const size_t rate = static_cast<size_t>(order);
    // The state of values shown.
    auto stateOf = [&](const std::vector<double>& v) {
        std::vector<double> y(y0.size(), 0.0);
        for (int i = 1; i <= order; ++i) y[static_cast<size_t>(i)] = v[static_cast<size_t>(i - 1)];
        return y;
    };

    double eps = kOdeEps;
    for (size_t k = 1; k < std::size(kTolerances); ++k) {
        // An integration no other has checked is checked by one ten times
        // tighter whatever its steps are foreseen to be; whose steps run
        // out, it has no digit that holds.
        const bool unchecked = !compared;
        // Steps that the cap set, all meeting the tolerance with room to
        // spare, come out the same at it: once a motion's cap is reached,
        // it is kept for them, since steps shorter still would only add
        // their roundings.
        auto capSet = [&](double ratio) { return before.chosen == 0 && before.cutShare < kSameSteps * (eps / ratio); };
        double ratio = eps / kTolerances[k];
        double path = capSet(ratio) && pathSteps >= num::kPathSteps ? pathSteps : pathSteps * kShorter;
        bool fallback = false;
        auto fallBack = [&] {
            fallback = true;
            ratio = kFallbackRatio;
            path = std::max(pathSteps, num::kPathSteps);
        };
        if (before.steps * std::max(StepGrowth(ratio), path / pathSteps) * kGrowthMargin > num::kMaxMotionSteps)
            fallBack();
        if (before.steps * StepGrowth(ratio) > num::kMaxMotionSteps && !unchecked) break;
        // An integration at which the capped steps would come out the same
        // would repeat the last one: its values and steps are the last ones.
        const bool repeats = path == pathSteps && capSet(ratio);
        bool ranOut = false;
        num::OdeRun run = before;
        std::vector<double> now = shown.values;
        if (!repeats) {
            run = num::OdeRun{};
            auto next = Integrate(law, order, y0, motion(eps / ratio, path), &ranOut, &run, &scan);
            if (!next.ok() && ranOut && !fallback) {
                fallBack();
                next = Integrate(law, order, y0, motion(eps / ratio, path), &ranOut, &run, &scan);
            }
            if (!next.ok()) {
                if (ranOut && !unchecked) break;
                return rt::Outcome<Shown>::Refusal(next.message());
            }
            now = values(*next);
        }
        eps /= ratio;
        // Steps shorter everywhere share no error with the last ones (a
        // switch located alike is trusted only so far, below); under the
        // same cap, a tighter tolerance must have taken more.
        const bool independent = path > pathSteps || run.steps >= kIndependent * StepGrowth(ratio) * before.steps;
        bool agree = independent;
        pathSteps = path;
        // Integrations whose crossings of the switches differ by a way there
        // and back took different paths (a bounce more or less): how far
        // apart their ends lie tells nothing of either's error. One crossing
        // more may be one just before t that the other makes just after.
        const bool samePath = std::abs(run.crossings - before.crossings) < 2;
        for (size_t i = 0; i < now.size(); ++i)
            diff[i] = samePath ? std::fabs(now[i] - shown.values[i]) : std::numeric_limits<double>::infinity();
        // Two ends on either side of a switch the state meets at the instant
        // asked: their rates differ by the law's jump there, and agree on the
        // state. That rate has no value at t, and tells nothing of the error.
        jumped = !(diff[rate] <= kAgreement * unit) && samePath &&
                 num::LawJumpsBetween(odeLaw, t, stateOf(shown.values), stateOf(now));
        bool within = independent && samePath;
        for (size_t i = 0; i < now.size(); ++i) {
            if (i == rate && jumped) continue;
            if (!(diff[i] <= kAgreement * unit)) within = false;
            if (!(diff[i] <= kAgreement * unit) || !RoundsAlike(now[i], diff[i], decimals)) agree = false;
        }
        withinBefore = withinLast;
        withinLast = within;
        shown.values = now;
        compared = true;
        switched = switched || run.switched;
        before = run;
        // After paths that differed, a comparison ten times tighter is not
        // the last while another fits.
        shifted = shifted || !samePath;
        fellBack = fallback;
        if (agree || (fallback && !shifted)) break;
    }
    // The last comparison only ten times tighter (a tighter one would run
    // out of steps): it measures the looser integration's error only where
    // the tighter one's is far smaller, which over many switches, each
    // placed off by its own steps' error, the two need not be (their errors
    // wander, and may meet). An integration a little tighter still, whose
    // steps all differ, checks it, where its steps do not run out, and the
    // values hold no more than what that moves them by. Where the comparison
    // before it, of looser integrations, also found them within that
    // agreement, the errors of three integrations met: that is no wander
    // of two, and the check is spared.
    // Over many stops and starts the same holds of two integrations a
    // hundred times apart whose steps the cap cut short in part: those
    // steps' error shrinks only by 1.5^5 from one to the next, that of the
    // steps the tolerance chose a hundredfold, and each slide from rest
    // mixes the two (it starts on short chosen steps and goes on under the
    // cap). Where they met within that agreement, the check's longest step
    // is shorter as well, so that it shares neither error.
    const bool mixedSteps = std::min(before.holds, before.crossings) >= kWanderingStops && before.chosen < before.steps;
    if (compared && (fellBack || (mixedSteps && withinLast)) && !(withinLast && withinBefore)) {
        num::OdeRun run;
        const double checkPath = fellBack ? pathSteps : pathSteps * kShorter;
        const auto check = Integrate(law, order, y0, motion(eps / kShorter, checkPath), nullptr, &run, &scan);
        if (check.ok() && std::abs(run.crossings - before.crossings) < 2) {
            const std::vector<double> now = values(*check);
            for (size_t i = 0; i < now.size(); ++i)
                if (!(i == rate && jumped)) diff[i] = std::max(diff[i], std::fabs(now[i] - shown.values[i]));
        }
    }
    // A component that turned close to a switch: its kick rests on the
    // roundings of the state there, which the integrations share, so their
    // agreement does not measure it. The last integration is taken again
    // from the start of the step that met the turn, as it is and moved by
    // those roundings either way, and the values hold no more than what
    // that moves them by.
    if (compared && before.shallowTurn) {
        const double from = before.shallowFrom[0];
        std::vector<double> start = y0;
        for (int i = 1; i <= order; ++i) start[static_cast<size_t>(i)] = before.shallowFrom[static_cast<size_t>(i)];
        // The rest of the way keeps the longest step of the whole.
        const double restSteps = std::max(1.0, pathSteps * std::fabs((t - from) / (t - t0)));
        std::vector<double> base;
        for (const double side : {0.0, 1.0, -1.0}) {
            std::vector<double> moved = start;
            for (int i = 1; i <= order; ++i) {
                const size_t c = static_cast<size_t>(i);
                moved[c] += side * kGrazeRounding * std::fabs(start[c]);
            }
            const auto check =
                Integrate(law, order, moved, num::OdeSettings{.x1 = from, .x2 = t, .eps = eps, .pathSteps = restSteps});
            if (!check.ok()) {
                if (side == 0) break;
                continue;  // a check that cannot be taken adds nothing
            }
            const std::vector<double> now = values(*check);
            if (side == 0) {
                base = now;
                continue;
            }
            for (size_t i = 0; i < now.size(); ++i)
                if (!(i == rate && jumped)) diff[i] = std::max(diff[i], std::fabs(now[i] - base[i]));
        }
    }
    if (compared)
        for (size_t i = 0; i < diff.size(); ++i)
            if (diff[i] > kAgreement * unit && !(i == rate && jumped)) shown.errors[i] = diff[i];
    // Nor more digits than the rounding of the sum over the steps leaves (a
    // few units in the last place of the state a step), or than a located
    // switch holds, of the size of the state over the problem; the rate, of
    // its own size when larger (a stiff law's rate is many times the state).
    // Its last place has a unit at least that share: an error of half of it.
    double size = 0;
    for (size_t i = 1; i < y0.size(); ++i) size = std::max(size, std::fabs(y0[i]));
    for (int i = 0; i < order; ++i) size = std::max(size, std::fabs(shown.values[static_cast<size_t>(i)]));
    const double rounding = kRoundings * std::max(before.steps, 1) * std::numeric_limits<double>::epsilon();
    const double share = switched ? std::max(kHeldShare, rounding) : rounding;
    const double asked = shown.errors[rate];
    for (size_t i = 0; i < shown.values.size(); ++i) {
        const double own = std::max(size, std::fabs(shown.values[i]));
        shown.errors[i] = std::max(shown.errors[i], own * share / 2);
    }
    // Nor more than the instants typed hold: the motion ran between the
    // doubles read, and each component moves by its rate times how far they
    // lie from the instants typed: no further than half their last places,
    // which leaves the error as it is unless t is large beside the motion.
    shown.misreadErrors.assign(shown.values.size(), 0.0);
    constexpr double kUnseen = 1e-3;  // of the error: a move that changes no place
    const double farthest = (num::Ulp(t) + num::Ulp(t0)) / 2;
    for (size_t i = 0; i < rate; ++i) {
        const double speed = std::fabs(shown.values[i + 1]);
        if (!(speed * farthest > kUnseen * shown.errors[i])) continue;
        if (shown.misread == 0) shown.misread = ReadingError(t) + ReadingError(t0);
        shown.misreadErrors[i] = speed * shown.misread;
        shown.errors[i] += shown.misreadErrors[i];
    }
    // Where the ends lay on either side of a switch, a switch was located
    // on the way, or the law jumps within the state's error, it may lie at
    // t itself: the rate is read on each side, and where the law jumps
    // between them it has no value at t.
    // The state's error: after ends on either side, or where no switch was
    // located, what its digits hold; else the roundings of its last steps,
    // since integrations that all end on one side place the switch there
    // alike.
    std::vector<double> within(y0.size(), 0.0);
    for (int i = 1; i <= order; ++i) {
        const size_t c = static_cast<size_t>(i - 1);
        const double own = std::max(size, std::fabs(shown.values[c]));
        within[static_cast<size_t>(i)] = jumped || !switched
                                             ? std::max(diff[c], own * share)
                                             : kRoundings * std::numeric_limits<double>::epsilon() * own;
    }
    const std::vector<double> at = stateOf(shown.values);
    auto nearSwitch = [&] {
        constexpr double kReach = 4;  // as far as the sides are read
        std::vector<double> lo = at, hi = at;
        for (int i = 1; i <= order; ++i) {
            lo[static_cast<size_t>(i)] -= kReach * within[static_cast<size_t>(i)];
            hi[static_cast<size_t>(i)] += kReach * within[static_cast<size_t>(i)];
        }
        return num::LawJumpsBetween(odeLaw, t, lo, hi);
    };
    const bool beside = jumped || (!num::HeldAtRest(odeLaw, t, at) && (switched || nearSwitch()));
    if (beside) {
        // The motion's own rate just beside t, taken as the last
        // integration was, where a side could keep more than one.
        const num::MotionState motionState = [&](double s) -> std::optional<std::vector<double>> {
            auto end =
                Integrate(law, order, y0, num::OdeSettings{.x1 = t0, .x2 = t + s, .eps = eps, .pathSteps = pathSteps});
            if (!end.ok()) return std::nullopt;
            return std::move(*end);
        };
        // A side is read no further than a millionth of the motion.
        constexpr double kReach = 1e-6;
        shown.jump = num::RateBeside(odeLaw, t, at, within, kReach * std::fabs(t - t0), motionState);
        const double own =
            shown.jump ? std::max({size, std::fabs(shown.jump->before), std::fabs(shown.jump->after)}) : 0.0;
        // Sides apart by no more than the roundings the steps leave are one.
        if (shown.jump && shown.jump->jumps && std::fabs(shown.jump->after - shown.jump->before) <= 2 * own * share)
            shown.jump->jumps = false;
        if (shown.jump && shown.jump->jumps) {
            // Each side holds what its own law and the roundings leave,
            // however the integrations' ends read the law across t.
            shown.errors[rate] = std::max(shown.jump->error, own * share / 2);
        } else if (shown.jump && jumped) {
            // Ends on either side of a switch at t whose law takes the same
            // value on both sides (a flat join, a switch that leaves the
            // rate unchanged): that value is the rate.
            shown.values[rate] = (shown.jump->before + shown.jump->after) / 2;
            shown.errors[rate] = std::max(shown.jump->error, asked);
            shown.jump.reset();
        } else if (jumped) {
            shown.errors[rate] = std::numeric_limits<double>::infinity();  // no digit holds
        } else {
            shown.jump.reset();  // no switch at t: the rate is the law at the state
        }
    }
    // Away from switches the rate is the law at the state: it holds at
    // least what the law makes of the state's rounding (a constant law holds
    // every digit however large the state grew).
    if (!switched && !jumped && !shown.jump) {
        double moved = kRoundings * std::numeric_limits<double>::epsilon() * std::fabs(shown.values[rate]);
        std::vector<double> y(y0.size(), 0.0);
        for (int i = 1; i <= order; ++i) y[static_cast<size_t>(i)] = shown.values[static_cast<size_t>(i - 1)];
        for (int i = 1; i <= order; ++i) {
            const double step = std::max(size, std::fabs(y[static_cast<size_t>(i)])) * share;
            for (const double side : {1.0, -1.0}) {
                std::vector<double> probe = y;
                probe[static_cast<size_t>(i)] += side * step;
                // A rate with no value beside the state leaves the other bound.
                if (const std::optional<double> value = num::TryRateOnSwitches(odeLaw, t, probe))
                    moved = std::max(moved, std::fabs(*value - shown.values[rate]));
            }
        }
        shown.errors[rate] = std::min(shown.errors[rate], std::max(moved, asked));
    }
    return shown;
}

// The significant digits of a value shown to the given place: below 1 when
// not even its first digit holds.
int HeldDigits(double value, int place) {
    if (value == 0 || !std::isfinite(value)) return 1;
    return static_cast<int>(std::floor(std::log10(std::fabs(value)))) + place + 1;
}

// A derivative as shown: its value, its error and the decimals asked.
struct ShownDerivative {
    double value = 0;
    double error = 0;
    int decimals = 0;
    int Place() const { return text::HeldPlace(error, decimals); }
    // A 0 whose error reaches past the units holds no digit either.
    bool Holds() const { return Place() >= 0 || (value != 0 && HeldDigits(value, Place()) >= 1); }
    std::string Text() const { return text::MarkupHeld(value, error, decimals); }
};

ShownDerivative Held(const num::DerivativeEstimate& d, int decimals) {
    return {d.value, kDerivativeMargin * d.err, decimals};
}

// Runs f, a reading of a law x(t): whether the law had a value there. An
// overflow is no missing value: it goes on to the caller.
template <class F>
bool HasValue(F&& f) {
    try {
        f();
        return true;
    } catch (const rt::RuntimeError& e) {
        if (e.code() == rt::ErrorCode::Overflow) throw;
        return false;
    }
}

// A law x(t) whose formula outgrows any number at the instant may still stay
// bounded (5*SEN(2*t) at t = 1E308): the formula, not the motion, is what
// cannot be computed there.
std::string FormulaOverflows(double t) {
    return "La ley x(t) no se puede calcular en t = " + rt::NumberText(t) +
           ": un valor de su fórmula pasa del mayor número que puedo representar.\r\nPide los valores en otro "
           "instante.";
}

std::string NoValueAt(double t) {
    return "La ley x(t) no tiene valor en t = " + rt::NumberText(t) + ".\r\nPide los valores en otro instante.";
}

// `what` names the derivatives that have no digit that holds.
std::string NoDigitHolds(double t, const std::string& what, const std::string& law) {
    return "No pude calcular " + what + " en t = " + rt::NumberText(t) + " con una sola cifra segura: junto a ese " +
           "instante " + law + " cambia demasiado rápido, o sus valores son tan grandes que el redondeo borra " +
           "sus cambios.\r\nPide los valores en otro instante.";
}

std::string NoValueBeside(double t) {
    return "La ley x(t) no tiene valor junto a t = " + rt::NumberText(t) +
           ": no puedo calcular allí la velocidad ni la aceleración.\r\nPide los valores en otro instante.";
}

// A derivative of a law where it exists: its value, or each side's where
// the differences on the two sides of the instant do not agree.
struct Sided {
    bool exists = true;
    num::DerivativeEstimate value;
    std::optional<num::DerivativeEstimate> left, right;
};

// (A derivative that no step resolves exists: it is no number that holds.)
Sided SidedOf(const num::DerivativeAt& d) {
    if (d.Exists() || d.kind == num::DerivativeAt::Kind::Unresolved) return {true, d.estimate, d.estimate, d.estimate};
    return {false, d.estimate, d.left, d.right};
}

bool Unresolved(const num::DerivativeAt& d) { return d.kind == num::DerivativeAt::Kind::Unresolved; }

// The sentence that says a rate (`what`, "La velocidad") has no value at t,
// with each side's value where it has one: at a corner of a law of position,
// or where a law of the state switches at the instant asked.
std::string NoValueAt(const std::string& what, double t, const std::optional<std::string>& before,
                      const std::optional<std::string>& after) {
    std::string s = what + " no tiene valor en t = " + rt::NumberText(t);
    if (before && after) return s + ": vale " + *before + " justo antes y " + *after + " justo después.";
    if (before) return s + ": vale " + *before + " justo antes, y justo después no tiende a ningún valor.";
    if (after) return s + ": justo antes no tiende a ningún valor, y justo después vale " + *after + ".";
    return s + ": a ningún lado de ese instante tiende a un valor.";
}

// Where the velocity jumps at t (both its sides have values, and they
// differ), the acceleration has none because of that jump, whatever its own
// sides give: say so, with its sides where they differ too.
std::string AccelerationWhereVelocityJumps(double t, const std::optional<std::string>& before,
                                           const std::optional<std::string>& after) {
    std::string s =
        "La aceleración no tiene valor en t = " + rt::NumberText(t) + ": la velocidad cambia de golpe en ese instante";
    if (before && after && *before != *after)
        s += " (la aceleración vale " + *before + " justo antes y " + *after + " justo después)";
    return s + ".";
}

// The same for a derivative, each side given by `side` (its text, or
// nothing where no digit holds).
template <class SideText>
std::string NoDerivativeAt(const std::string& what, double t, const Sided& d, SideText&& side) {
    return NoValueAt(what, t, d.left ? side(*d.left) : std::nullopt, d.right ? side(*d.right) : std::nullopt);
}

// `where` is "en" for the instant itself, "junto a" for the instants its
// derivatives read beside it.
std::string NoValueInGraph(double t, const char* where) {
    return std::string("La ley x(t) no tiene valor ") + where + " t = " + rt::NumberText(t) +
           ", dentro del intervalo del gráfico.\r\nGrafica un intervalo que no incluya ese instante.";
}

}  // namespace

std::string LawEngineText(int law, std::string_view lawText) {
    const std::string text = rt::Trim(lawText);
    if (law == kLawV) return RenameVarsTX(text);
    if (law == kLawA) return RenameVarsTXV(text);
    return RenameVarsT(text);
}

std::string LawAloneText(int law, std::string_view lawText) {
    return RenameVarsOnly(rt::Trim(lawText), law == kLawV || law == kLawA, law == kLawA);
}

double BoxValue(std::string_view text) {
    const std::string s = rt::Trim(text);
    if (s.empty()) return 0;
    num::CExpression e;
    e.SetExpression(s);
    e.ThrowIfError();
    // A letter is no number: it is never read as 0.
    if (e.VariablesCount() > 0) throw rt::RuntimeError(rt::ErrorCode::TypeMismatch, kBoxIsANumber);
    return e.Value().ToNumber();
}

std::optional<std::string> PlaneLawsWithoutValue(int kind, double t, std::string_view law1, std::string_view law2) {
    num::AngleUnitScope radians(num::kRadians);
    const std::string_view texts[] = {law1, law2};
    const char* names[2][2] = {{"x(t)", "y(t)"}, {"r(t)", "theta(t)"}};
    for (int k = 0; k < 2; ++k) {
        num::CExpression e(RenameVarsT(rt::Trim(texts[k])));
        e.ThrowIfError();
        if (!HasValue([&] { e.Value({t}); }))
            return "La ley " + std::string(names[kind == kLawXY ? 0 : 1][k]) +
                   " no tiene valor en t = " + rt::NumberText(t) + ".\r\nPide los valores en otro instante.";
    }
    return std::nullopt;
}

rt::Outcome<text::ResultLines> CalcKinem1D(int law, std::string_view lawText, double t0, double x0, double v0, double t,
                                           int decimals, std::vector<int>* places) {
    num::AngleUnitScope radians(num::kRadians);
    const std::string text(lawText);
    text::ResultLines lines(3);
    if (law == kLawX) {
        const std::string engine = RenameVarsT(text);
        num::CExpression xLaw(engine);
        xLaw.ThrowIfError();
        double x = 0;
        num::DerivativeAt v, a;
        try {
            if (!HasValue([&] { x = xLaw.Value({t}).ToNumber(); }))
                return rt::Outcome<text::ResultLines>::Refusal(NoValueAt(t));
            if (!HasValue([&] {
                    const auto both = num::DerivativesWhereExist(xLaw, t, kRidderStep, kRidderStep);
                    v = both.first;
                    a = both.second;
                }))
                return rt::Outcome<text::ResultLines>::Refusal(NoValueBeside(t));
        } catch (const rt::RuntimeError& e) {
            if (e.code() != rt::ErrorCode::Overflow) throw;
            return rt::Outcome<text::ResultLines>::Refusal(FormulaOverflows(t));
        }
        Sided sv = SidedOf(v), sa = SidedOf(a);
        // Where the velocity has no value, neither has the acceleration:
        // each side keeps its own.
        if (!sv.exists) sa.exists = false;
        const ShownDerivative hv = Held(v.estimate, decimals), ha = Held(a.estimate, decimals);
        const bool vHolds = sv.exists ? !Unresolved(v) && hv.Holds() : true;
        const bool aHolds = sa.exists ? !Unresolved(a) && ha.Holds() : true;
        if (!vHolds || !aHolds) {
            const std::string what = !vHolds && !aHolds ? "la velocidad ni la aceleración"
                                     : !vHolds          ? "la velocidad"
                                                        : "la aceleración";
            return rt::Outcome<text::ResultLines>::Refusal(NoDigitHolds(t, what, "la ley x(t)"));
        }
        auto sideText = [&](const num::DerivativeEstimate& d) -> std::optional<std::string> {
            const ShownDerivative h = Held(d, decimals);
            if (!h.Holds()) return std::nullopt;
            return h.Text();
        };
        text::ResultLines out(3 + (sv.exists ? 0 : 1));
        out[1] = "En t = " + text::MarkupRounded(t, decimals) + ":";
        out[2] = "x = " + text::MarkupRounded(x, decimals) + (sv.exists ? ", v = " + hv.Text() : "");
        int next = 3;
        if (!sv.exists) out[next++] = NoDerivativeAt("La velocidad", t, sv, sideText);
        if (sa.exists)
            out[next] = "a = " + ha.Text();
        else if (!sv.exists && sv.left && sv.right && sideText(*sv.left) && sideText(*sv.right))
            out[next] = AccelerationWhereVelocityJumps(t, sa.left ? sideText(*sa.left) : std::nullopt,
                                                       sa.right ? sideText(*sa.right) : std::nullopt);
        else
            out[next] = NoDerivativeAt("La aceleración", t, sa, sideText);
        if (places) *places = {decimals, hv.Place(), ha.Place()};
        return out;
    }
    if (law == kLawV || law == kLawA) {
        const int order = law == kLawV ? 1 : 2;
        num::CExpression motionLaw(order == 1 ? RenameVarsTX(text) : RenameVarsTXV(text));
        const std::vector<double> start = order == 1 ? std::vector<double>{0, x0} : std::vector<double>{0, x0, v0};
        const auto shown = SettledValues(motionLaw, order, t0, t, start, decimals);
        if (!shown.ok()) return rt::Outcome<text::ResultLines>::Refusal(shown.message());
        std::vector<int> held;
        for (const double error : shown->errors) held.push_back(text::HeldPlace(error, decimals));
        for (size_t i = 0; i < shown->values.size(); ++i)
            if (!(shown->jump && i == static_cast<size_t>(order)) && held[i] < 0 &&
                HeldDigits(shown->values[i], held[i]) < 1) {
                // The instant typed lies too far from every double for its
                // reading to hold a digit of the value.
                if (2 * shown->misreadErrors[i] >= shown->errors[i])
                    return rt::Outcome<text::ResultLines>::Refusal(
                        "No pude calcular el movimiento hasta t = " + rt::NumberText(t) +
                        " con una sola cifra segura: tan lejos de 0, el instante más cercano que puedo representar "
                        "dista " +
                        rt::NumberText(shown->misread) +
                        " del pedido, y en ese lapso el movimiento cambia más que sus valores.\r\nCuenta el tiempo "
                        "desde un origen más cercano a ese instante.");
                // Integrations that disagree completely at t may be ones of a
                // motion that cannot pass t itself (a pole met at the instant
                // asked): taken a little further, the motion says where it
                // stops.
                constexpr double kFurther = 1e-3;
                const auto further = SettledValues(motionLaw, order, t0, t + kFurther * (t - t0), start, decimals);
                if (!further.ok()) return rt::Outcome<text::ResultLines>::Refusal(further.message());
                return rt::Outcome<text::ResultLines>::Refusal(
                    "No pude calcular el movimiento hasta t = " + rt::NumberText(t) +
                    " con una sola cifra segura: integrado con más precisión, cambia por completo.\r\n"
                    "Pide los valores en un instante más cercano a t = " +
                    rt::NumberText(t0) + ".");
            }
        auto value = [&](size_t i) { return text::MarkupHeld(shown->values[i], shown->errors[i], decimals); };
        if (places) *places = held;
        lines[1] = "En t = " + rt::NumberText(t) + ":";
        if (shown->jump) {
            // The rate where the law jumps at the instant: each side's value.
            const double error = shown->errors[static_cast<size_t>(order)];
            lines[2] = "x = " + value(0) + (order == 2 ? ", v = " + value(1) : "");
            lines[3] = NoValueAt(order == 2 ? "La aceleración" : "La velocidad", t,
                                 text::MarkupHeld(shown->jump->before, error, decimals),
                                 text::MarkupHeld(shown->jump->after, error, decimals));
            return lines;
        }
        lines[2] = "x = " + value(0) + ", v = " + value(1);
        if (order == 2) lines[3] = "a = " + value(2);
        return lines;
    }
    return rt::Outcome<text::ResultLines>::Refusal("");
}

rt::Outcome<text::ResultLines> CalcKinem2D(int kind, double t, std::string_view law1, std::string_view law2,
                                           int decimals) {
    num::AngleUnitScope radians(num::kRadians);
    num::CExpression e1, e2;
    e1.SetExpression(RenameVarsT(rt::Trim(law1)));
    e2.SetExpression(RenameVarsT(rt::Trim(law2)));
    e1.ThrowIfError();
    e2.ThrowIfError();
    const double p = e1.Value({t}).ToNumber();
    const double q = e2.Value({t}).ToNumber();
    const num::BothDerivatives first = num::DerivativesWhereExist(e1, t, kRidderStep, kRidderStep),
                               second = num::DerivativesWhereExist(e2, t, kRidderStep, kRidderStep);
    const num::DerivativeAt d[4] = {first.first, second.first, first.second, second.second};
    Sided sided[4] = {SidedOf(d[0]), SidedOf(d[1]), SidedOf(d[2]), SidedOf(d[3])};
    // Where a law's velocity has no value, neither has its acceleration.
    for (int i = 0; i < 2; ++i)
        if (!sided[i].exists) sided[i + 2].exists = false;
    if (std::any_of(std::begin(d), std::end(d), Unresolved))
        return rt::Outcome<text::ResultLines>::Refusal(
            NoDigitHolds(t, "las velocidades ni las aceleraciones",
                         kind == kLawXY ? "la ley x(t) o la y(t)" : "la ley r(t) o la theta(t)"));

    // The components, each with its error, from the derivatives dp, dq, ddp
    // and ddq (a value and its error each), in the order shown.
    using Estimate = num::DerivativeEstimate;
    const double m = kDerivativeMargin, eps = std::numeric_limits<double>::epsilon();
    auto components = [&](const Estimate& dp, const Estimate& dq, const Estimate& ddp, const Estimate& ddq) {
        std::array<std::pair<double, double>, 4> c;
        if (kind == kLawXY) {
            c = {{{dp.value, m * dp.err}, {dq.value, m * dq.err}, {ddp.value, m * ddp.err}, {ddq.value, m * ddq.err}}};
            return c;
        }
        // The components' errors from those of the derivatives they are made
        // of, and the rounding of their own sums.
        const double vt = rt::Mul(p, dq.value);
        const double ar = rt::Sub(ddp.value, rt::Mul(p, rt::Mul(dq.value, dq.value)));
        const double at = rt::Add(rt::Mul(p, ddq.value), rt::Mul(2, rt::Mul(dp.value, dq.value)));
        const double vtErr = std::fabs(p) * m * dq.err;
        const double arErr = m * ddp.err + 2 * std::fabs(p * dq.value) * m * dq.err +
                             4 * eps * (std::fabs(ddp.value) + std::fabs(p * dq.value * dq.value));
        const double atErr = std::fabs(p) * m * ddq.err +
                             2 * (std::fabs(dq.value) * m * dp.err + std::fabs(dp.value) * m * dq.err) +
                             4 * eps * (std::fabs(p * ddq.value) + 2 * std::fabs(dp.value * dq.value));
        c = {{{dp.value, m * dp.err}, {vt, vtErr}, {ar, arErr}, {at, atErr}}};
        return c;
    };
    // Which derivatives each component is made of (dp, dq, ddp, ddq).
    static constexpr bool kCartesianUses[4][4] = {{true, false, false, false},
                                                  {false, true, false, false},
                                                  {false, false, true, false},
                                                  {false, false, false, true}};
    static constexpr bool kPolarUses[4][4] = {{true, false, false, false},
                                              {false, true, false, false},
                                              {false, true, true, false},
                                              {true, true, false, true}};
    const auto& uses = kind == kLawXY ? kCartesianUses : kPolarUses;
    const auto mid = components(sided[0].value, sided[1].value, sided[2].value, sided[3].value);
    // Each side's components, where every derivative has a value there.
    std::optional<std::array<std::pair<double, double>, 4>> side[2];
    for (int k = 0; k < 2; ++k) {
        Estimate e[4];
        bool all = true;
        for (int i = 0; i < 4; ++i) {
            const auto& o = k == 0 ? sided[i].left : sided[i].right;
            if (o)
                e[i] = *o;
            else
                all = false;
        }
        if (all) side[k] = components(e[0], e[1], e[2], e[3]);
    }
    auto shownOf = [&](const std::pair<double, double>& c) -> ShownDerivative { return {c.first, c.second, decimals}; };
    static const char* const kCartesianNames[4] = {"v!x", "v!y", "a!x", "a!y"};
    static const char* const kPolarNames[4] = {"v!r", "v!t", "a!r", "a!t"};
    static const char* const kCartesianWords[4] = {"La velocidad v!x", "La velocidad v!y", "La aceleración a!x",
                                                   "La aceleración a!y"};
    static const char* const kPolarWords[4] = {"La velocidad v!r", "La velocidad v!t", "La aceleración a!r",
                                               "La aceleración a!t"};
    const auto& names = kind == kLawXY ? kCartesianNames : kPolarNames;
    const auto& words = kind == kLawXY ? kCartesianWords : kPolarWords;
    std::string shownText[4];
    std::vector<std::string> notes;
    for (int c = 0; c < 4; ++c) {
        bool exists = true;
        for (int i = 0; i < 4; ++i)
            if (uses[c][i] && !sided[i].exists) exists = false;
        if (exists) {
            const ShownDerivative sd = shownOf(mid[static_cast<size_t>(c)]);
            if (!sd.Holds())
                return rt::Outcome<text::ResultLines>::Refusal(
                    NoDigitHolds(t, "las velocidades ni las aceleraciones",
                                 kind == kLawXY ? "la ley x(t) o la y(t)" : "la ley r(t) o la theta(t)"));
            shownText[c] = std::string(names[c]) + " = " + sd.Text();
            continue;
        }
        Sided component{false, {}, std::nullopt, std::nullopt};
        for (int k = 0; k < 2; ++k)
            if (side[k]) {
                const auto& [value, err] = (*side[k])[static_cast<size_t>(c)];
                (k == 0 ? component.left : component.right) = Estimate{value, err / m};
            }
        auto sideText = [&](const Estimate& e) -> std::optional<std::string> {
            const ShownDerivative sd = shownOf({e.value, m * e.err});
            if (!sd.Holds()) return std::nullopt;
            return sd.Text();
        };
        notes.push_back(NoDerivativeAt(words[c], t, component, sideText));
    }
    // A pair of components of which one has no value shows the other alone,
    // and a pair with none is no line.
    std::vector<std::string> shown{"En t = " + text::MarkupRounded(t, decimals) + ":",
                                   (kind == kLawXY ? "x = " : "r = ") + text::MarkupRounded(p, decimals) +
                                       (kind == kLawXY ? ", y = " : ", ;q = ") + text::MarkupRounded(q, decimals)};
    for (int a : {0, 2}) {
        const std::string& first = shownText[a];
        const std::string& second = shownText[a + 1];
        if (!first.empty() && !second.empty())
            shown.push_back(first + ", " + second);
        else if (!first.empty() || !second.empty())
            shown.push_back(first.empty() ? second : first);
    }
    shown.insert(shown.end(), notes.begin(), notes.end());
    text::ResultLines lines(static_cast<int>(shown.size()));
    for (size_t k = 0; k < shown.size(); ++k) lines[static_cast<int>(k) + 1] = shown[k];
    return lines;
}

rt::Outcome<LineCurves> TabulateLaw1D(int kind, std::string_view lawText, double t0, double x0, double v0, double ti,
                                      double tf) {
    if (kind != kLawX && kind != kLawV && kind != kLawA) return rt::Outcome<LineCurves>::Refusal("");
    num::AngleUnitScope radians(num::kRadians);
    if (ti > tf) std::swap(ti, tf);
    const double h = rt::Div(tf - ti, kSteps);
    if (h == 0) rt::Raise(rt::ErrorCode::DivisionByZero);
    const std::string text = rt::Trim(lawText);
    constexpr int n = kSteps + 1;
    LineCurves c;
    c.ti = ti;
    c.tf = tf;
    c.T.assign(n + 1, 0);
    c.X.assign(n + 1, 0);
    c.V.assign(n + 1, 0);
    c.A.assign(n + 1, 0);

    if (kind == kLawX) {
        num::CExpression xLaw(RenameVarsT(text));
        xLaw.ThrowIfError();
        for (int k = 1; k <= n; ++k) {
            c.T[k] = ti + (k - 1) * h;
            if (!HasValue([&] { c.X[k] = xLaw.Value({c.T[k]}).ToNumber(); }))
                return rt::Outcome<LineCurves>::Refusal(NoValueInGraph(c.T[k], "en"));
        }
        double vErr = 0, aErr = 0;
        // A curve drawn to pixels needs no rounding analysis at each sample;
        // the changes of the law's form are found once for the whole table.
        std::vector<num::Cut> cuts;
        if (const auto var = xLaw.Variable(1)) {
            const double reach = num::DerivativeReach(std::max(std::fabs(ti), std::fabs(tf)));
            cuts = num::Cuts(xLaw, var->Name, ti - reach, tf + reach);
        }
        // Neighbouring samples see the law on about the same scale: each
        // starts its differences from a few times the steps that served
        // the one before.
        double steps[2] = {kRidderStep, kRidderStep};
        auto start = [&](int order) {
            return steps[order - 1] > 0 ? std::min(kRidderStep, kNeighbourStart * steps[order - 1]) : kRidderStep;
        };
        // The rounding of the law's values (terms that cancel) is read at
        // every kRoundingSpacing-th sample, there and a few samples to each
        // side, and each sample takes the larger of the two readings about
        // it.
        std::vector<double> rounding(static_cast<size_t>(n + 1), 0.0);
        {
            std::vector<double> anchors;
            for (int k = 1; k <= n; k += kRoundingSpacing) {
                double r = 0;
                for (double t : {c.T[k] - kRoundingSpacing * h, c.T[k], c.T[k] + kRoundingSpacing * h}) {
                    const std::optional<double> e = num::EvaluationRounding(xLaw, t);
                    if (e) r = std::max(r, *e);
                }
                anchors.push_back(r);
            }
            for (int k = 1; k <= n; ++k) {
                const size_t below = static_cast<size_t>((k - 1) / kRoundingSpacing);
                const size_t above = std::min(below + 1, anchors.size() - 1);
                rounding[static_cast<size_t>(k)] = std::max(anchors[below], anchors[above]);
            }
        }
        for (int k = 1; k <= n; ++k) {
            num::DerivativeEstimate v, a;
            const double r = rounding[static_cast<size_t>(k)];
            if (!HasValue([&] {
                    const auto [dv, da] = num::DerivativesWhereExist(xLaw, c.T[k], start(1), start(2),
                                                                     num::DerivativeWork::Curve, &cuts, r);
                    v = dv.estimate;
                    a = da.estimate;
                    steps[0] = dv.step;
                    steps[1] = da.step;
                }))
                return rt::Outcome<LineCurves>::Refusal(NoValueInGraph(c.T[k], "junto a"));
            c.V[k] = v.value;
            c.A[k] = a.value;
            vErr = std::max(vErr, v.err);
            aErr = std::max(aErr, a.err);
        }
        c.vNoise = kNoiseMargin * vErr;
        c.aNoise = kNoiseMargin * aErr;
        return c;
    }

    const int order = kind == kLawV ? 1 : 2;
    num::CExpression law(order == 1 ? RenameVarsTX(text) : RenameVarsTXV(text));
    // The initial conditions hold at t0; the tables start at ti.
    std::vector<double> start = order == 1 ? std::vector<double>{0, x0} : std::vector<double>{0, x0, v0};
    // The motion is carried from t0 to ti as a table of one step: a refusal
    // on the way tells the student which interval to graph instead.
    auto tabulate = [&](double from, double to, int steps) {
        bool ranOut = false;
        const num::OdeLaw odeLaw{law, order, num::kRadians};
        auto t = num::MotionTable(odeLaw, start, from, to, steps, kTableEps, &ranOut);
        if (!t.ok() && ranOut) t = num::MotionTable(odeLaw, start, from, to, steps, kLooseTableEps);
        return t;
    };
    if (ti != t0) {
        const auto toTi = tabulate(t0, ti, 1);
        if (!toTi.ok()) return rt::Outcome<LineCurves>::Refusal(toTi.message());
        const int last = toTi->points;
        for (int i = 1; i <= order; ++i) start[static_cast<size_t>(i)] = toTi->states(i, last);
    }
    const auto motion = tabulate(ti, tf, kSteps);
    if (!motion.ok()) return rt::Outcome<LineCurves>::Refusal(motion.message());
    const num::OdeTable& table = *motion;
    // A rate that grows far beyond all the others at the last sample may be
    // a pole met at tf itself, which the steps end on without passing: the
    // motion taken a hair further says whether it can pass tf.
    {
        const num::OdeLaw odeLaw{law, order, num::kRadians};
        auto rateAt = [&](int k) {
            std::vector<double> y(static_cast<size_t>(order) + 1, 0.0);
            for (int i = 1; i <= order; ++i) y[static_cast<size_t>(i)] = table.states(i, k);
            return num::TryRateOnSwitches(odeLaw, table.times[k], y);
        };
        double before = 0;
        for (int k = 1; k < n; ++k)
            if (const auto r = rateAt(k)) before = std::max(before, std::fabs(*r));
        constexpr double kOutgrows = 16, kHair = 1e-7;
        const auto last = rateAt(n);
        if (!last || std::fabs(*last) > kOutgrows * before) {
            const auto further = tabulate(ti, tf + kHair * std::max(std::fabs(tf), tf - ti), 1);
            if (!further.ok()) return rt::Outcome<LineCurves>::Refusal(further.message());
        }
    }
    for (int k = 1; k <= n; ++k) {
        c.T[k] = table.times[k];
        c.X[k] = table.states(1, k);
    }
    if (order == 2) {
        for (int k = 1; k <= n; ++k) {
            c.V[k] = table.states(2, k);
            c.A[k] = num::RateOnSwitches(num::OdeLaw{law, 2, num::kRadians}, c.T[k], {0, c.X[k], c.V[k]});
        }
        return c;
    }
    for (int k = 1; k <= n; ++k) c.V[k] = num::RateOnSwitches(num::OdeLaw{law, 1, num::kRadians}, c.T[k], {0, c.X[k]});
    // Differences of the second order everywhere, one-sided at the ends.
    c.A[1] = rt::Div(-3 * c.V[1] + 4 * c.V[2] - c.V[3], 2 * h);
    for (int k = 2; k < n; ++k) c.A[k] = rt::Div(c.V[k + 1] - c.V[k - 1], 2 * h);
    c.A[n] = rt::Div(3 * c.V[n] - 4 * c.V[n - 1] + c.V[n - 2], 2 * h);
    // Differences of values that each carry a few units in the last place.
    c.aNoise = rt::Div(kDifferenceUlps * std::numeric_limits<double>::epsilon() * LargestMagnitude(c.V), h);
    return c;
}

CurvePlan PlanCurve(const std::vector<double>& values, double ti, double tf, char letter, double noise) {
    rt::ExpectIndex(static_cast<long long>(values.size()) - 1, kSteps + 1, kSteps + 1, "curve samples");
    if (ti > tf) std::swap(ti, tf);
    CurvePlan p;
    const bool zero = std::all_of(values.begin() + 1, values.end(), [&](double v) { return std::fabs(v) <= noise; });
    auto value = [&](int k) { return zero ? 0.0 : values[k]; };
    p.vmin = p.vmax = value(1);
    for (int k = 2; k <= kSteps + 1; ++k) {
        p.vmin = std::min(p.vmin, value(k));
        p.vmax = std::max(p.vmax, value(k));
    }
    // A curve that does not vary (its samples within 1e-5 of each other) has
    // no range to scale: it is labelled with its value and drawn across the
    // middle of the square, where its zero line lies too when that value is 0.
    const bool constant = std::fabs(p.vmax - p.vmin) <= 1e-5;
    double low = p.vmin, range = p.vmax - p.vmin;
    if (constant) {
        p.vmin = p.vmax = p.vmin + (p.vmax - p.vmin) / 2;
        low = p.vmin - 0.5;
        range = 1;
    }
    const double ys = rt::Div(kSquareSide, range);
    const double xs = rt::Div(kSquareSide, tf - ti);
    p.points.reserve(kSteps + 1);
    for (int k = 1; k <= kSteps + 1; ++k)
        p.points.push_back({kSquareLeft + (k - 1), rt::Checked(kSquareBottom + (value(k) - low) * ys)});
    const double x0 = rt::Checked(kSquareLeft + (0 - ti) * xs);
    if (x0 >= kSquareLeft && x0 <= kSquareLeft + kSquareSide) p.tZeroX = x0;
    if (constant) {
        if (std::fabs(p.vmin) <= 1e-5) p.zeroY = kSquareBottom + kSquareSide / 2;
    } else {
        const double y0 = rt::Checked(kSquareBottom + (0 - low) * ys);
        if (y0 > kSquareBottom && y0 <= kSquareBottom + kSquareSide) p.zeroY = y0;
    }
    p.tiText = rt::RoundedText(ti, 2);
    p.tfText = rt::RoundedText(tf, 2);
    p.maxText = std::string(1, letter) + "max = " + rt::RoundedText(p.vmax, 2);
    p.minText = std::string(1, letter) + "min = " + rt::RoundedText(p.vmin, 2);
    return p;
}

PlanePath TabulatePlanePath(bool cartesian, std::string_view law1, std::string_view law2, double ti, double tf, int n,
                            double left, double bottom, double side) {
    num::AngleUnitScope radians(num::kRadians);
    PlanePath path;
    if (n < 1) return path;
    num::CExpression e1, e2;
    constexpr const char* kAtZero = "a law that does not compile leaves its coordinate at zero, as drawn";
    rt::IgnoreError(kAtZero, [&] { e1.SetExpression(PlanePathLawText(rt::Trim(law1))); });
    rt::IgnoreError(kAtZero, [&] { e2.SetExpression(PlanePathLawText(rt::Trim(law2))); });
    if (ti > tf) std::swap(ti, tf);
    const double h = (tf - ti) / n;
    path.x.assign(n + 2, 0);
    path.y.assign(n + 2, 0);
    // Value of a law at t, or nothing when it cannot be evaluated there.
    auto at = [](num::CExpression& e, double t) -> std::optional<double> {
        try {
            return e.Value({t}).ToNumber();
        } catch (const rt::RuntimeError&) { return std::nullopt; }
    };
    double r = 0, theta = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double t = ti + (k - 1) * h;
        if (cartesian) {
            if (auto v = at(e1, t)) path.x[k] = *v;
            if (auto v = at(e2, t)) path.y[k] = *v;
        } else {
            if (auto v = at(e1, t)) r = *v;
            if (auto v = at(e2, t)) theta = *v;
            rt::IgnoreError("a point whose coordinates overflow keeps the previous values", [&] {
                path.x[k] = rt::Mul(r, std::cos(theta));
                path.y[k] = rt::Mul(r, std::sin(theta));
            });
        }
    }
    path.xmin = path.xmax = path.x[1];
    path.ymin = path.ymax = path.y[1];
    for (int k = 2; k <= n + 1; ++k) {
        path.xmin = std::min(path.xmin, path.x[k]);
        path.xmax = std::max(path.xmax, path.x[k]);
        path.ymin = std::min(path.ymin, path.y[k]);
        path.ymax = std::max(path.ymax, path.y[k]);
    }
    double xlo = path.xmin, ylo = path.ymin;
    double m = std::max(path.xmax - path.xmin, path.ymax - path.ymin);
    if (!std::isfinite(m)) return path;  // ranges beyond a double: nothing to draw
    if (m == 0) {
        // One point: at the frame's centre, on a range of 1.
        xlo -= 0.5;
        ylo -= 0.5;
        m = 1;
    }
    const double s = side / m;
    path.points.reserve(static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n + 1; ++k)
        path.points.push_back({left + (path.x[k] - xlo) * s, bottom + (path.y[k] - ylo) * s});
    const double px0 = left - xlo / m * side;
    const double py0 = bottom - ylo / m * side;
    if (px0 >= left && px0 <= left + side) path.xZero = px0;
    if (py0 >= bottom && py0 <= bottom + side) path.yZero = py0;
    return path;
}

text::ResultLines PlanePathLines(const PlanePath& path) {
    return text::ResultLines{"x!m!í!n = " + rt::NumberText(path.xmin), "x!m!á!x = " + rt::NumberText(path.xmax),
                             "y!m!í!n = " + rt::NumberText(path.ymin), "y!m!á!x = " + rt::NumberText(path.ymax)};
}

}  // namespace kinem
