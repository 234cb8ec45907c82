// The derivatives of a formula of one variable: Ridders' extrapolation from
// a ladder of starts, the sides of a point where the law changes, and the
// five-point second derivative.
#include "numerics/calculus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "numerics/calculus_internal.h"
#include "numerics/derivative_memo.h"
#include "numerics/entry.h"
#include "numerics/expression_internal.h"
#include "numerics/jumps.h"
#include "numerics/mathutil.h"
#include "numerics/rounding.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {

using calculus_detail::CompileOrThrow;
using calculus_detail::ValueAt;
using derivative_detail::Read;
using derivative_detail::ReadRounding;
using derivative_detail::ValueMemo;

// Ridders' tableau from the first step h over differences taken with exact
// steps: each difference divides by the distance between the points it
// actually sampled, so that the rounding of x + h does not enter the
// quotient. A difference with no value (a point outside f's domain) ends the
// tableau with the columns already made; with none made, nothing is found.
// Each difference comes with the noise that the rounding of the values it
// is made of may leave in it: the formula's own rounding at each point
// (EvaluationRounding), which counts the terms that cancel (X-SEN(X) near 0
// is far smaller than the rounding of X and SEN(X)), and at least a few
// units of the last place of the values.
struct Difference {
    double value, noise;
};

constexpr double kValueUlps = 1;

// A curve's derivative takes each value as good to this many units of its
// last place.
constexpr double kCurveValueUlps = 4;

struct ExactDifferences {
    CExpression& f;
    double x;
    int order;
    int side;  // 0 central, +1 or -1 one-sided towards that side
    double fx;
    DerivativeWork work = DerivativeWork::Full;
    // The shortest step read: one side of a change of law whose bound is
    // rounded (BAR, STP) takes the other's law a sliver beyond it.
    double least = 0;

    // How far the value of f at t, |value| in size, may lie from the
    // formula's exact one (infinite where the formula cannot tell it).
    // Where set (`across` not negative), the rounding of f's values over
    // the points a tableau reads, taken once for them all: at x and at the
    // first step's points (`across`, `reach` away), and in between as far
    // from the one as the point lies towards the other.
    double atX = 0, across = -1, reach = 0;
    // For a curve, the rounding of f's values about x as its caller read it.
    double known = 0;
    ValueMemo* memo = nullptr;

    // A bound below the rounding Rounding gives anywhere about x.
    double LeastRounding() const {
        if (work == DerivativeWork::Curve) return known;
        return across >= 0 ? std::min(atX, across) : 0;
    }
    double Rounding(double t, double value) const {
        const double least = kValueUlps * std::numeric_limits<double>::epsilon() * std::fabs(value);
        if (work == DerivativeWork::Curve) return std::max(kCurveValueUlps * least, known);
        if (across >= 0) {
            const double share = reach > 0 ? std::min(1.0, std::fabs(t - x) / reach) : 1;
            return std::max(atX + (across - atX) * share, least);
        }
        const std::optional<double> r = ReadRounding(f, memo, t);
        return r ? std::max(*r, least) : std::numeric_limits<double>::infinity();
    }
    Difference Noisy(double value, double u, double h) const { return {value, order == 1 ? u / h : 4 * u / (h * h)}; }

    std::optional<Difference> operator()(double h) const {
        if (h < least) return std::nullopt;
        if (side == 0) {
            const double xp = x + h, xm = x - h;
            const auto fp = Read(f, memo, xp), fm = Read(f, memo, xm);
            if (!fp || !fm || !(xp > x) || !(xm < x)) return std::nullopt;
            double u = std::max(Rounding(xp, *fp), Rounding(xm, *fm));
            if (order == 1) return Noisy(rt::Div(rt::Sub(*fp, *fm), xp - xm), u, h);
            u = std::max(u, Rounding(x, fx));
            const double dp = rt::Div(rt::Sub(*fp, fx), xp - x), dm = rt::Div(rt::Sub(fx, *fm), x - xm);
            return Noisy(rt::Div(2 * rt::Sub(dp, dm), xp - xm), u, h);
        }
        // One-sided: x, x1 and (for the second derivative) x2 on the side
        // where f has values, x2 no further out than the point h checked.
        const double x1 = order == 1 ? x + side * h : x + side * h / 2, x2 = x + side * h;
        const auto f1 = Read(f, memo, x1);
        if (!f1 || x1 == x) return std::nullopt;
        const double u1 = std::max(Rounding(x1, *f1), Rounding(x, fx));
        if (order == 1) return Noisy(rt::Div(rt::Sub(*f1, fx), x1 - x), u1, h);
        const auto f2 = Read(f, memo, x2);
        if (!f2 || x2 == x1) return std::nullopt;
        const double d1 = rt::Div(rt::Sub(*f1, fx), x1 - x), d2 = rt::Div(rt::Sub(*f2, *f1), x2 - x1);
        return Noisy(rt::Div(2 * rt::Sub(d2, d1), x2 - x), std::max(u1, Rounding(x2, *f2)), h / 2);
    }
};

// The tableau's best estimate, and the rounding noise of the step it came
// from.
struct TableauEstimate {
    DerivativeEstimate d;
    double noise = 0;
    // For a second derivative from central differences: the first-order
    // difference over the start's first step, and the noise its values
    // leave in it.
    double slope = 0, slopeNoise = std::numeric_limits<double>::infinity();
};
// What the interpolated rounding may fall below the lesser of its ends by.
constexpr double kBelowRounding = 1e-9;
std::optional<TableauEstimate> RiddersTableau(const ExactDifferences& diff, double h) {
    constexpr double kCon = 1.4, kCon2 = kCon * kCon, kSafe = 2.0;
    constexpr int kTab = 10;
    // One-sided differences change with their step at first order: each
    // entry carries the rounding of where its points lie (up to a unit of
    // x's last place from the step the extrapolation takes them at) and of
    // its arithmetic, grown by the weights that combine them, which bounds
    // how near two estimates of a slope made of large differences can come
    // (the sides of ABS(X-10)^2 at 10, 0 from differences of about 0.1 at
    // points rounded to 10's last place). Central ones, whose differences
    // change with the step's square, leave it below their own noise.
    const double unit = diff.side != 0 ? std::numeric_limits<double>::epsilon() : 0.0;
    double a[kTab + 1][kTab + 1], carried[kTab + 1][kTab + 1];
    const auto first = diff(h);
    if (!first) return std::nullopt;
    a[1][1] = first->value;
    carried[1][1] = unit * std::fabs(a[1][1]);
    // Central differences err in even powers of the step, one-sided ones in
    // every power.
    const double ratio = diff.side == 0 ? kCon2 : kCon;
    TableauEstimate best{{a[1][1], std::numeric_limits<double>::infinity()}, first->noise};
    double hh = h;
    for (int i = 2; i <= kTab; ++i) {
        hh /= kCon;
        const auto d = diff(hh);
        if (!d) break;
        a[1][i] = d->value;
        // The difference moves with its step as it did from the longer one.
        const double drift = unit > 0 ? std::fabs(a[1][i] - a[1][i - 1]) / (hh * kCon - hh) * Ulp(diff.x) : 0.0;
        carried[1][i] = unit * std::fabs(a[1][i]) + drift;
        double fac = ratio;
        for (int j = 2; j <= i; ++j) {
            a[j][i] = rt::Checked((a[j - 1][i] * fac - a[j - 1][i - 1]) / (fac - 1));
            carried[j][i] = (carried[j - 1][i] * fac + carried[j - 1][i - 1]) / (fac - 1) + unit * std::fabs(a[j][i]);
            fac *= ratio;
            // Two estimates that agree by chance of rounding say nothing
            // below the noise of the smallest step's values, nor below the
            // rounding the tableau carries.
            const double errt = std::max(std::fabs(a[j][i] - a[j - 1][i]), std::fabs(a[j][i] - a[j - 1][i - 1])) +
                                d->noise + carried[j][i];
            if (errt < best.d.err) best = {{a[j][i], errt}, d->noise + carried[j][i]};
        }
        if (std::fabs(a[i][i] - a[i - 1][i - 1]) > kSafe * best.d.err) break;
        // Every later column's error is at least its noise, which grows as
        // the step shrinks: once the least of it is past the best error, no
        // later column can better it.
        const double next = hh / kCon, least = diff.LeastRounding() * (1 - kBelowRounding);
        if ((diff.order == 1 ? least / next : 4 * least / (next * next)) > best.d.err) break;
    }
    if (!std::isfinite(best.d.err)) return std::nullopt;
    return best;
}

// The first steps of the ladder are h / 4^k; the tableau shrinks each about
// 20 times (1.4^9), and its last step keeps this many units of x's last
// place, so that the points sampled stay apart.
constexpr double kStepUlps = 8;
constexpr double kTableauShrink = 21;
constexpr double kLadderRatio = 4;
constexpr int kMaxRungs = 60;
// The longest first step, in units of x's size (or of 1 below it).
constexpr double kLongestStep = 16;
// The ladder ends once kWorseRungs smaller starts in a row have not bettered
// the best, their errors mostly the rounding of f's values: past the best
// step the rounding only grows. (Far from the scale on which f varies, the
// errors are those of the steps, and the ladder goes on.)
constexpr int kWorseRungs = 3;

// An estimate whose error is a large share of its value may come from steps
// longer than the scale on which f varies, whose differences can agree by
// chance (far from a pole, where f is small). It is trusted only when its
// error is mostly the rounding of f's values (a derivative that is 0 in
// truth) and the next start agrees with it: steps too long for f give
// estimates that change with every start.
constexpr double kHeldShare = 0.25;
bool Holds(const TableauEstimate& e) { return e.d.err <= kHeldShare * std::fabs(e.d.value); }
bool Noisy(const TableauEstimate& e) { return 2 * e.noise >= e.d.err; }
bool Agree(const TableauEstimate& a, const TableauEstimate& b) {
    return std::fabs(a.d.value - b.d.value) <= a.d.err + b.d.err;
}

// The shortest steps an estimate is held to: some units of x's last place,
// each twice the one before (near 0, long enough for their squares to be
// doubles).
constexpr double kShortSteps[] = {8, 16, 32};
constexpr double kLeastUnit = 1e-100;

// An estimate from steps longer than the scale on which f varies can agree
// with itself on the smooth trend alone: X-SEN(X) far from 0, whose values
// are rounded far more coarsely than its sine, looks like 1 at steps of many
// periods. The differences at the shortest steps (some units of x's last
// place) see f as it is: where one of them lies further from the estimate
// than its own noise and than its own step may take it (what it moved from
// the step half as long, scaled by how its error falls with the step), the
// estimate's error is at least that distance, and the start is no longer
// taken for rounding alone.
void HoldToShortSteps(const ExactDifferences& diff, double unit, TableauEstimate& est) {
    std::optional<Difference> shorter;
    for (double ulps : kShortSteps) {
        std::optional<Difference> d;
        try {
            d = diff(ulps * unit);
        } catch (const rt::RuntimeError&) { d.reset(); }  // an overflow at that step tells nothing of the estimate
        if (!d || !std::isfinite(d->value) || !std::isfinite(d->noise)) {
            shorter.reset();
            continue;
        }
        const double own = shorter ? (diff.side == 0 ? 4.0 / 3 : 2.0) * std::fabs(d->value - shorter->value) : 0;
        const double apart = std::fabs(d->value - est.d.value);
        // The rounding taken between x and the first step's points stands
        // for the points here; where it alone hides the distance, the
        // rounding read at these points decides (at a jump of ENT(X-1), the
        // rounding read at x itself is the jump, at its neighbours none).
        double noise = d->noise;
        if (apart > own + est.d.err && apart <= noise + own + est.d.err && diff.across >= 0) {
            ExactDifferences own_ = diff;
            own_.across = -1;
            if (const std::optional<Difference> read = own_(ulps * unit)) noise = read->noise;
        }
        if (apart > noise + own + est.d.err) est.d.err = apart;
        shorter = d;
    }
}

}  // namespace

namespace {

// How far apart, in their errors, two trusted estimates of a ladder lie
// when they cannot both be the derivative.
constexpr double kApart = 4;

// A short list kept in place, longer ones on the heap: a ladder reads a
// handful of starts, and is run thousands of times a table.
template <typename T, std::size_t N>
class ShortList {
public:
    std::size_t size() const { return n_; }
    T& operator[](std::size_t i) { return i < N ? fixed_[i] : more_[i - N]; }
    const T& operator[](std::size_t i) const { return i < N ? fixed_[i] : more_[i - N]; }
    T& back() { return (*this)[n_ - 1]; }
    void push_back(T v) {
        if (n_ < N) {
            fixed_[n_] = std::move(v);
        } else {
            more_.push_back(std::move(v));
        }
        ++n_;
    }

private:
    std::array<T, N> fixed_{};
    std::vector<T> more_;
    std::size_t n_ = 0;
};
constexpr std::size_t kShortLadder = 16;

// A one-sided ladder's run: kSettleRun distances in a row between
// consecutive starts that stand kOutOfRounding times out of their rounding
// and keep their sign. It settles where they shrink on the mean by no more
// than kSettleRatio each (the error of a power 1/4 of the step), and its
// rest is then taken kTailMargin times; it grows where they grow.
constexpr std::size_t kSettleRun = 3;
constexpr double kOutOfRounding = 2, kSettleRatio = 0.8, kTailMargin = 2;

// How a ladder of starts is run: on both sides of x or on one (side), its
// steps no longer than `cap` (to stay clear of a change of f's law), with
// the rounding of f's values counted as `work` says.
struct LadderPlan {
    int side = 0;
    double cap = std::numeric_limits<double>::infinity();
    DerivativeWork work = DerivativeWork::Full;
    double least = 0;
    double known = 0;  // a curve's rounding about x
    ValueMemo* memo = nullptr;
    // Only the start h, for its estimate alone (a point beside one whose
    // value came from that start).
    bool single = false;
    // One side of a change of f's law at x: the slope carried through the
    // formula at x is that of the law x itself takes, which may be the
    // other side's.
    bool atChange = false;
};

// The ladder's estimate, and whether it is trusted.
struct LadderResult {
    DerivativeEstimate d;
    bool trusted = false;
    double step = 0;  // the first step of the start it came from
    int side = 0;     // the side of its differences (0 central)
    // Its error bounds the rest of the series its starts settle along.
    bool settles = false;
    // The one-sided starts' estimates grow to the shortest steps as no
    // series that has a limit does (ABS(X)^1.5's second derivative at 0).
    bool grows = false;
};

// Two one-sided derivatives agree when their distance is within their
// errors with the margin every caller gives them (each error carries the
// rounding its tableau's differences and sums hold, so a join whose sides
// are both 0 agrees).
constexpr double kSidesMargin = 4;
bool SidesAgree(const LadderResult& l, const LadderResult& r) {
    return std::fabs(l.d.value - r.d.value) <= kSidesMargin * (l.d.err + r.d.err);
}

// The ladder: the first (order 1) or second (order 2) derivative of f at x
// by Ridders' extrapolation of differences, with its error estimate. The tableau is
// started from h, h/4, h/16, ... so that a function that varies on a scale
// much shorter than h (a fast oscillation, a pole nearby) is differentiated
// on its own scale; the steps stay some units of x's last place apart, and
// the differences divide by the distance between the points actually
// sampled. Each start's error is at least its distance to the nearer of the
// neighbouring starts' estimates and the noise that the rounding of f's
// values leaves in its differences (as the formula computes them, terms
// that cancel included: EvaluationRounding, read once a start at x and at
// its first step's points, and taken in between as far from the one as a
// point lies towards the other), and at least its distance to
// the differences at the shortest steps where those see f otherwise (a
// sine far from 0 whose period is a few units of x's last place); the
// ladder moves to longer steps only where f's values hold digits, and ends
// at two starts in a row without error that agree; of the
// estimates that hold to a quarter of their value, or that are rounding
// noise about 0 confirmed by a neighbour (for a second derivative from
// central differences, where the first-order differences of its start and
// the next two also settle as a smooth f's do, unless its differences are 0
// to the last bit), the one with the smallest error is
// given, but of two such that lie apart beyond their errors, the one from
// the shorter steps (else the smallest error of all). Where f has no value on one side
// of x, the differences are one-sided; a start whose points meet no value is
// passed over. A function with no value at x, or near it on both sides at
// every step, gives none (the caller raises the evaluation's fault).
std::optional<LadderResult> Ladder(CExpression& f, double x, int order, double h, const LadderPlan& plan) {
    const auto fx = order == 1 && plan.side == 0 ? Read(f, plan.memo, x) : std::optional<double>(ValueAt(f, x));
    const double spacing = Ulp(x);
    const double smallest = kStepUlps * kTableauShrink * spacing;
    const double unit = std::max(spacing, kLeastUnit);
    // The estimates of successive starts. Each one's error is at least its
    // distance to the nearer of its neighbours: the tableau's own estimate
    // can be far too small where the steps are near the scale of f.
    ShortList<TableauEstimate, kShortLadder> rungs;
    ShortList<double, kShortLadder> starts;
    auto checked = [&](size_t k) {
        TableauEstimate e = rungs[k];
        double nearest = std::numeric_limits<double>::infinity();
        if (k > 0) nearest = std::fabs(e.d.value - rungs[k - 1].d.value);
        if (k + 1 < rungs.size()) nearest = std::min(nearest, std::fabs(e.d.value - rungs[k + 1].d.value));
        if (std::isfinite(nearest)) e.d.err = std::max(e.d.err, nearest);
        return e;
    };
    // Second differences about a point where f is nearly odd (a zero of a
    // sine a hair from x) nearly vanish at every step, however long for f:
    // starts agree on about 0 there without seeing f. The first-order
    // differences of a start and the next two tell whether f is smooth on
    // its steps: their changes shrink (by about 16 each time for a smooth
    // f), or stay within their noise. (Values odd about x to the last bit,
    // whose second differences are all 0, are an odd f: its 0 holds.)
    auto slopesSettle = [&](size_t k) {
        if (order != 2 || plan.side != 0 || rungs[k].d.value == 0) return true;
        if (k + 2 >= rungs.size()) return false;
        const TableauEstimate &a = rungs[k], &b = rungs[k + 1], &c = rungs[k + 2];
        const double first = std::fabs(a.slope - b.slope), second = std::fabs(b.slope - c.slope);
        return second <= first / kLadderRatio + b.slopeNoise + c.slopeNoise;
    };
    auto trusted = [&](size_t k, const TableauEstimate& e) {
        if (Holds(e)) return true;
        const bool agrees =
            (k > 0 && Agree(rungs[k - 1], rungs[k])) || (k + 1 < rungs.size() && Agree(rungs[k], rungs[k + 1]));
        return Noisy(rungs[k]) && agrees && slopesSettle(k);
    };
    // A term that the rounding of a sum hides at x leaves no trace in the
    // values there, but the differences of longer steps may see it (X beside
    // 1E10 at 0), or average it away (a fast sine beside 5*X^2 far from 0):
    // each start is held to the slope carried through the formula, which
    // counts it, and where they lie apart its error takes that distance too.
    std::optional<double> carried;
    if (order == 1 && plan.work == DerivativeWork::Full && fx && !plan.single && !plan.atChange)
        if (const auto hidden = SlopeLostInRounding(f, x); hidden && hidden->lost > 0) carried = hidden->slope;
    // One-sided differences at a corner of a power that is no integer
    // (ABS(X)^2.5 at 0) err as a power of the step that the tableau does not
    // remove: the starts' estimates settle as a geometric series, each one's
    // distance to the one before shrinking by about the same ratio. The rest
    // of that series bounds how far a start's estimate lies from the limit,
    // and its error takes it, also past the starts where the distances sink
    // into the rounding. A start with such a bound has settled: its error
    // covers the way still to go. (Where the tableau removes the error, the
    // distances sink into the rounding at once, and their bound is a small
    // share of them.) Where the distances grow instead (the second
    // derivative of ABS(X)^1.5 at 0), the series has no limit: its starts
    // bound nothing, and a ladder that grows to its shortest steps says so.
    auto tails = [&]() {
        ShortList<double, kShortLadder> tail;  // negative where none is seen
        auto distance = [&](size_t i) { return rungs[i].d.value - rungs[i - 1].d.value; };
        // The rest still to go at the start before, and the ratio of the
        // series it was read from.
        double rest = -1, series = 0;
        bool diverges = false;
        for (size_t k = 0; k < rungs.size(); ++k) {
            const double projected = rest >= 0 ? rest * series : -1;
            bool settled = false;
            if (plan.side != 0 && k >= kSettleRun) {
                const size_t from = k + 1 - kSettleRun;
                bool clean = true;
                for (size_t i = from; i <= k && clean; ++i)
                    clean = starts[i - 1] == kLadderRatio * starts[i] && distance(i) * distance(k) > 0 &&
                            std::fabs(distance(i)) > kOutOfRounding * (rungs[i].noise + rungs[i - 1].noise);
                // The run's ratio, the mean of its steps' (the rounding
                // moves each a little).
                const double q = clean ? std::pow(std::fabs(distance(k) / distance(from)), 1.0 / (kSettleRun - 1)) : 0;
                if (clean && q <= kSettleRatio) {
                    // (A distance the rounding shortened leaves no less to
                    // go than the series' ratio does.)
                    const double own = kTailMargin * std::fabs(distance(k)) * q / (1 - q);
                    if (own >= projected) {
                        rest = own;
                        series = q;
                    } else {
                        rest = projected;
                    }
                    settled = true;
                    diverges = false;
                } else if (clean && q > 1) {
                    diverges = true;
                } else if (!clean && diverges) {
                    // Past a run that grows, the series has no limit until
                    // a distance that stands out of the rounding is
                    // followed by one that falls as a converging one's does.
                    const bool outOfRounding =
                        std::fabs(distance(k - 1)) > kOutOfRounding * (rungs[k - 1].noise + rungs[k - 2].noise);
                    diverges = !outOfRounding || std::fabs(distance(k)) > std::fabs(distance(k - 1)) / kLadderRatio;
                }
            }
            // Past its clean run, a series slower than the step's first
            // power leaves the rounding as large as what it still moves:
            // its rest stands for every later start.
            if (!settled && rest >= 0 && series * kLadderRatio < 1) rest = projected;
            tail.push_back(diverges ? std::numeric_limits<double>::infinity() : rest);
        }
        return tail;
    };
    // A trusted estimate is preferred to any other, then a settled one,
    // then the smaller error; but of two trusted ones that lie apart beyond
    // both their errors, the one from the shorter steps (the rungs run from
    // long to short): steps longer than the scale on which f varies
    // (3*SEN(1E5*X)) can agree with themselves on what is no derivative,
    // while shorter ones see f itself.
    auto pick = [&]() {
        std::optional<LadderResult> best;
        const auto tail = tails();
        auto rank = [](const LadderResult& r) { return r.trusted ? 2 : r.settles ? 1 : 0; };
        for (size_t k = 0; k < rungs.size(); ++k) {
            TableauEstimate e = checked(k);
            if (carried && std::fabs(e.d.value - *carried) > e.d.err) e.d.err += std::fabs(e.d.value - *carried);
            if (tail[k] >= 0) e.d.err += tail[k];
            const bool settles = tail[k] >= 0 && std::isfinite(tail[k]);
            const bool t = std::isfinite(e.d.err) && trusted(k, e);
            const bool apart =
                t && best && best->trusted && std::fabs(e.d.value - best->d.value) > kApart * (e.d.err + best->d.err);
            const LadderResult here{e.d, t, starts[k], plan.side, settles};
            if (!best || rank(here) > rank(*best) || apart || (rank(here) == rank(*best) && e.d.err < best->d.err))
                best = here;
        }
        if (best) best->grows = std::isinf(tail[rungs.size() - 1]);
        return best;
    };
    auto readStart = [&](double step) -> std::optional<TableauEstimate> {
        int side = plan.side;
        if (side != 0) {
            if (!Read(f, plan.memo, x + side * step)) return std::nullopt;
        } else {
            const bool right = Read(f, plan.memo, x + step).has_value(),
                       left = Read(f, plan.memo, x - step).has_value();
            if (!right || !left) {
                if (!fx || right == left) return std::nullopt;
                side = right ? 1 : -1;
            }
        }
        ExactDifferences diff{f, x, order, side, fx.value_or(0), plan.work, plan.least};
        // A tableau reads f between x and its first step's points: the
        // rounding there, at x and at those points (the larger), stands for
        // all of them, so that the analysis runs a few times a start and not
        // at every point.
        diff.known = plan.known;
        diff.memo = plan.memo;
        if (plan.work == DerivativeWork::Full) {
            const double atX = fx ? diff.Rounding(x, *fx) : 0;
            double u = atX;
            for (int s : {-1, 1}) {
                if (side != 0 && s != side) continue;
                const double t = x + s * step;
                if (const auto v = Read(f, plan.memo, t)) u = std::max(u, diff.Rounding(t, *v));
            }
            diff.atX = atX;
            diff.across = u;
            diff.reach = step;
        }
        auto est = RiddersTableau(diff, step);
        if (est && order == 2 && side == 0) {
            const auto fp = Read(f, plan.memo, x + step), fm = Read(f, plan.memo, x - step);
            if (fp && fm) {
                const double width = (x + step) - (x - step);
                est->slope = (*fp - *fm) / width;
                est->slopeNoise = (diff.Rounding(x + step, *fp) + diff.Rounding(x - step, *fm)) / width;
            }
        }
        // (Where f has no value at x there is no derivative to hold to:
        // the differences about a pole only grow. Steps held short of a
        // change of f's law keep clear of the sliver about it.)
        if (est && fx && !std::isfinite(plan.cap) && plan.least == 0 && plan.work == DerivativeWork::Full &&
            !plan.single)
            HoldToShortSteps(diff, unit, *est);
        return est;
    };
    // The starts the ladder climbed through are the first it descends
    // through again: each is read once.
    ShortList<std::pair<double, std::optional<TableauEstimate>>, kShortLadder> read;
    auto startAt = [&](double step) {
        for (std::size_t k = 0; k < read.size(); ++k)
            if (read[k].first == step) return read[k].second;
        read.push_back({step, readStart(step)});
        return read.back().second;
    };
    if (plan.single) {
        const auto est = startAt(h);
        if (!est) return std::nullopt;
        rungs.push_back(*est);
        starts.push_back(h);
        return pick();
    }
    // Where the first start's error is all rounding, f is smooth on a longer
    // scale than h (t^2 late in time): the ladder starts from longer steps,
    // while they stay so and within reach of x's size.
    double hh = std::min(std::max(h, smallest), plan.cap);
    const double longest = std::min(kLongestStep * std::max(1.0, std::fabs(x)), plan.cap);
    // Values that hold no digit (SEN(100*X) far from 0, its product rounded
    // by more than the sine's period) are no smooth function on any scale.
    auto valuesHold = [&](double step) {
        if (plan.work == DerivativeWork::Curve) return true;
        for (double t : {x - step, x + step}) {
            const auto v = Read(f, plan.memo, t);
            const auto r = v ? ReadRounding(f, plan.memo, t) : std::nullopt;
            if (v && !(r && *r <= kHeldShare * std::fabs(*v))) return false;
        }
        return true;
    };
    // (An estimate without error, differences of values that are all 0,
    // cannot be bettered.)
    for (auto est = startAt(hh);
         est && est->d.err > 0 && Noisy(*est) && valuesHold(hh) && hh * kLadderRatio <= longest;) {
        est = startAt(hh * kLadderRatio);
        if (est) hh *= kLadderRatio;
    }
    int worse = 0;
    double bestErr = std::numeric_limits<double>::infinity();
    for (int k = 0; k < kMaxRungs && hh >= std::max(smallest, plan.least); ++k, hh /= kLadderRatio) {
        const auto est = startAt(hh);
        if (!est) continue;
        rungs.push_back(*est);
        starts.push_back(hh);
        // Two starts in a row without error that agree (differences of
        // values that are all 0) cannot be bettered.
        if (rungs.size() >= 2 && est->d.err == 0 && rungs[rungs.size() - 2].d.err == 0 &&
            rungs[rungs.size() - 2].d.value == est->d.value)
            break;
        // Past the best step the rounding only grows: a few starts in a row
        // whose errors are mostly rounding and no better end the ladder, once
        // an estimate is trusted.
        if (est->d.err < bestErr) {
            bestErr = est->d.err;
            worse = 0;
        } else if (!Noisy(*est)) {
            worse = 0;
        } else if (++worse >= kWorseRungs) {
            const auto best = pick();
            if (best && best->trusted) break;
        }
    }
    return pick();
}

// Whether f breaks at x on the given side as no smooth function does: the
// change from f(x) to a point just beside it does not shrink with the
// distance (a jump) or grows (a pole), far beyond the rounding of the
// values, between the next double but one and a point sixteen times as far;
// a point with no value there counts too, and so does a value at x that
// holds no digit (a pole the rounding of x missed). Beside a change of law
// whose bound is rounded, the distances start past its sliver (`offset`).
bool BreaksNextTo(CExpression& f, double x, double fx, int side, DerivativeWork work, ValueMemo* memo,
                  double offset = 0) {
    constexpr double kFar = 16;
    const double near = offset + std::max(Ulp(x), kLeastUnit);
    ExactDifferences rounding{f, x, 1, side, fx, work};
    rounding.memo = memo;
    double noise = rounding.Rounding(x, fx);
    // (A value without digit smaller than the one beside lies at a root,
    // where the rounding of its terms outweighs it: ABS(X-1+0.3)^2 at 0.7.)
    if (!(noise < std::fabs(fx)) && fx != 0) {
        const auto v = Read(f, memo, x + side * near);
        if (!v || !(std::fabs(*v) > std::fabs(fx))) return true;
    }
    // The rounding the analysis allows for may reach across a jump at x
    // (ENT(2*X) at 1.5, where 2*X is 3 exactly, and so is it beside it): the
    // value's own distance to the formula as written bounds it there.
    auto held = [&](double t, double v, double allowed) {
        if (work != DerivativeWork::Full) return allowed;
        const std::optional<double> exact = EvaluationError(f, t);
        if (!exact) return allowed;
        return std::min(allowed, std::max(*exact, kValueUlps * std::numeric_limits<double>::epsilon() * std::fabs(v)));
    };
    noise = held(x, fx, noise);
    double change[2] = {0, 0};
    int k = 0;
    for (double distance : {near, kFar * near}) {
        const double t = x + side * distance;
        const auto v = Read(f, memo, t);
        if (!v) return true;
        change[k++] = std::fabs(*v - fx);
        noise = std::max(noise, held(t, *v, rounding.Rounding(t, *v)));
    }
    // A smooth f changes about 1 / kFar as much at the nearer point.
    constexpr double kShrinks = 0.25, kBeyondNoise = 64;
    return change[0] > kBeyondNoise * noise && change[0] > kShrinks * change[1];
}

// Whether f changes by a large share of its size between t and a
// neighbouring double (a smooth f, by a few units of its last place times
// the ratio of the scales of t and of f's changes): its values then hold no
// slope on any step the ladder takes, the shortest of which are some
// hundred units of t's last place.
bool Coarse(CExpression& f, double t, ValueMemo* memo) {
    constexpr double kShare = 0.01;
    const auto ft = Read(f, memo, t);
    if (!ft) return false;
    const double unit = std::max(Ulp(t), kLeastUnit);
    for (int side : {-1, 1}) {
        const auto v = Read(f, memo, t + side * unit);
        if (v && std::fabs(*v - *ft) > kShare * std::max(std::fabs(*v), std::fabs(*ft))) return true;
    }
    return false;
}

// Whether the slopes from x to points a few units of its last place away on
// each side differ by far more than their rounding and than the estimate's
// error: a corner at x.
bool CornerBeside(CExpression& f, double x, double fx, const DerivativeEstimate& d, DerivativeWork work,
                  ValueMemo* memo) {
    constexpr double kUnits = 64, kBeyond = 16;
    const double step = kUnits * std::max(Ulp(x), kLeastUnit);
    ExactDifferences rounding{f, x, 1, 0, fx, work};
    rounding.memo = memo;
    const auto fp = Read(f, memo, x + step), fm = Read(f, memo, x - step);
    if (!fp || !fm) return false;
    const double right = (*fp - fx) / step, left = (fx - *fm) / step;
    // The rounding at x alone may already cover the slopes' difference: the
    // points beside need no analysis then.
    const double atX = rounding.Rounding(x, fx);
    if (!(std::fabs(right - left) > kBeyond * (atX / step + d.err))) return false;
    const double noise = atX + std::max(rounding.Rounding(x + step, *fp), rounding.Rounding(x - step, *fm));
    return std::fabs(right - left) > kBeyond * (noise / step + d.err);
}

}  // namespace

double DerivativeReach(double x) { return kLongestStep * std::max(1.0, std::fabs(x)); }

namespace {
DerivativeAt Made(DerivativeAt::Kind kind, DerivativeEstimate d = {}) {
    DerivativeAt out;
    out.kind = kind;
    out.estimate = d;
    return out;
}
DerivativeAt Stepped(DerivativeAt d, const LadderResult& from) {
    d.step = from.step;
    d.side = from.side;
    return d;
}
}  // namespace

namespace {

DerivativeAt WhereExists(CExpression& f, double x, int order, double h, DerivativeWork work,
                         const std::vector<Cut>* cuts, double rounding, ValueMemo* memo,
                         const RoundingNearby* beside = nullptr) {
    // A point beside another is read for its estimate alone.
    const bool estimateOnly = beside != nullptr;
    using Kind = DerivativeAt::Kind;
    f.ThrowIfError();
    if (!(h > 0)) rt::Raise(rt::ErrorCode::DivisionByZero);
    std::optional<double> fx;
    try {
        fx = ValueAt(f, x);
    } catch (const rt::RuntimeError& e) {
        // A value too large for a number is no point without value.
        if (e.code() == rt::ErrorCode::Overflow) throw;
        return Made(Kind::NoValueAtPoint);
    }
    const auto var = f.Variable(1);
    // A formula that does not read its variable is a constant, however its
    // value is rounded.
    if (!var || !ReadsVariable(f, var->Name)) return Made(Kind::Value, {0, 0});
    const double reach = DerivativeReach(x);
    std::vector<Cut> own;
    if (!cuts) {
        own = CutsAbout(f, var->Name, x - reach, x + reach, x, x);
        cuts = &own;
    }
    // How far x lies from the nearest change of law on each side, and
    // whether it lies on one (between the last point of one law and the
    // first of the other).
    double room[2] = {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    bool onCut = false;
    double sliver[2] = {0, 0};
    for (const Cut& c : *cuts) {
        if (c.below < x && x < c.above) {
            onCut = true;
            sliver[0] = x - c.below;
            sliver[1] = c.above - x;
        } else if (c.above <= x) {
            room[0] = std::min(room[0], x - c.above);
        } else if (x <= c.below) {
            room[1] = std::min(room[1], c.below - x);
        }
    }
    auto sideLadder = [&](int side, double cap) {
        LadderPlan plan{side, cap, work, sliver[side > 0 ? 1 : 0], rounding, memo};
        plan.atChange = onCut;
        return Ladder(f, x, order, h, plan);
    };
    // Beside a point whose value came from one start, the estimate is that
    // start's, on the same side, where it reaches no change of law here.
    if (beside && beside->start > 0 && !onCut) {
        const int side = beside->side;
        const double cap = side == 0 ? std::min(room[0], room[1]) : room[side > 0 ? 1 : 0];
        if (beside->start <= cap) {
            LadderPlan plan{side, cap, work, 0, rounding, memo};
            plan.single = true;
            if (const auto est = Ladder(f, x, order, beside->start, plan))
                return Stepped(Made(Kind::Value, est->d), *est);
        }
    }
    auto better = [](const std::optional<LadderResult>& a, const std::optional<LadderResult>& b) {
        if (!a) return b;
        if (!b) return a;
        if (a->trusted != b->trusted) return a->trusted ? a : b;
        return a->d.err <= b->d.err ? a : b;
    };
    // Each side's derivative, compared: where they agree and one of them
    // holds, the better is the derivative, within their distance.
    auto compareSides = [&](const std::optional<LadderResult>& l, const std::optional<LadderResult>& r, bool breaksLeft,
                            bool breaksRight, const std::optional<LadderResult>& central) -> DerivativeAt {
        // At a change of law, sides that do not agree are two derivatives.
        const bool atChange = onCut;
        const bool lt = l && l->trusted, rt_ = r && r->trusted;
        // Sides that both settle, their errors bounding the rest of their
        // series, agree as trusted ones do (the sides of ABS(X)^2.5 at 0,
        // both bound for 0 and never within a share of it).
        const bool settle = l && r && l->settles && r->settles;
        // A side whose estimates grow without limit has no derivative.
        const bool grows = (l && l->grows) || (r && r->grows);
        if (l && r && (lt || rt_ || settle) && !grows && !breaksLeft && !breaksRight) {
            const double apart = std::fabs(l->d.value - r->d.value);
            if (SidesAgree(*l, *r)) {
                DerivativeEstimate d = l->d.err <= r->d.err ? l->d : r->d;
                d.err = std::max(d.err, apart);
                // Where no change of law parts them, one-sided differences
                // read the same values as central ones, less accurately:
                // central differences that do not hold leave the sides'
                // agreement no surer than themselves: their steps pass the
                // same rounding, and a one-sided tableau can settle on it.
                if (!atChange && central && central->side == 0 && !central->trusted)
                    d.err = std::max({d.err, central->d.err, std::fabs(d.value - central->d.value)});
                return Made(Kind::Value, d);
            }
        }
        DerivativeAt out = Made(Kind::SidesDiffer, central ? central->d : DerivativeEstimate{});
        // A side where f breaks, or whose estimates grow, has no derivative
        // of its own.
        if (lt && !breaksLeft && !l->grows) out.left = l->d;
        if (rt_ && !breaksRight && !r->grows) out.right = r->d;
        if ((lt && rt_) || breaksLeft || breaksRight || atChange) return out;
        // Nothing says the sides differ: the best estimate, with its error.
        if (central) return Stepped(Made(Kind::Value, central->d), *central);
        out.kind = Kind::Unresolved;
        out.left.reset();
        out.right.reset();
        return out;
    };
    if (onCut) {
        const auto l = sideLadder(-1, room[0]), r = sideLadder(1, room[1]);
        return compareSides(l, r, BreaksNextTo(f, x, *fx, -1, work, memo, sliver[0]),
                            BreaksNextTo(f, x, *fx, 1, work, memo, sliver[1]), better(l, r));
    }
    std::optional<LadderResult> central =
        Ladder(f, x, order, h, LadderPlan{0, std::min(room[0], room[1]), work, 0, rounding, memo});
    const bool capped = !(central && central->trusted && central->step * kLadderRatio <= std::min(room[0], room[1]));
    if ((std::isfinite(room[0]) || std::isfinite(room[1])) && capped) {
        // Beside a change of law that held the steps short, the
        // differences also from x's own side, the one away from it.
        const int away = room[1] > room[0] ? 1 : -1;
        central = better(central, sideLadder(away, room[away > 0 ? 1 : 0]));
    }
    // Where only the estimate is read, trusted central differences give it:
    // the checks below tell only whether it is the derivative.
    if (estimateOnly && central && central->trusted) return Stepped(Made(Kind::Value, central->d), *central);
    // Where f changes by a large share of its size between neighbouring
    // doubles at x and about it (values rounded coarser than f's changes,
    // SEN(X) at 1E300), no step resolves its derivative, however well the
    // differences seem to agree.
    // So it is where f's values hold no digit at x and about it
    // (COS(X)^2+SEN(X)^2 at 1E300 in degrees): a value without digit at x
    // alone, larger than those about it, is a pole the rounding of x missed
    // (TAN(X) at 90 in degrees).
    bool poleAtX = false;
    {
        constexpr double kAside = 1 << 20;
        const double unit = std::max(Ulp(x), kLeastUnit);
        auto noDigit = [&](double t) {
            if (work == DerivativeWork::Curve) return false;
            const auto v = Read(f, memo, t);
            ExactDifferences rounding{f, x, 1, 0, 0, work};
            rounding.memo = memo;
            return v && *v != 0 && !(rounding.Rounding(t, *v) < std::fabs(*v));
        };
        bool coarse = Coarse(f, x, memo), blind = noDigit(x);
        for (int side : {-1, 1}) {
            const double t = x + side * kAside * unit;
            coarse = coarse && Coarse(f, t, memo);
            blind = blind && noDigit(t);
        }
        if (coarse || blind) return Made(Kind::Unresolved, central ? central->d : DerivativeEstimate{});
        // (A value without digit that is smaller than those about it lies
        // at a root, where the rounding of its terms outweighs it.)
        poleAtX = noDigit(x);
        for (int side : {-1, 1}) {
            const auto v = Read(f, memo, x + side * kAside * unit);
            if (v && !(std::fabs(*fx) > std::fabs(*v))) poleAtX = false;
        }
    }
    if (poleAtX) return Made(Kind::SidesDiffer, central ? central->d : DerivativeEstimate{});
    // An estimate trusted as rounding noise about 0 (its error no small
    // share of it) may be steps that straddle a jump no change of law marks
    // (ENT(2*X) at 1.5): a side where f breaks says so.
    // (At the edge of f's domain the derivative is the one side's.)
    const auto besideHas = [&](int side) { return Read(f, memo, x + side * std::max(Ulp(x), kLeastUnit)).has_value(); };
    if (central && central->trusted && central->d.err > kHeldShare * std::fabs(central->d.value) && besideHas(-1) &&
        besideHas(1)) {
        const bool breaksLeft = BreaksNextTo(f, x, *fx, -1, work, memo),
                   breaksRight = BreaksNextTo(f, x, *fx, 1, work, memo);
        if (breaksLeft || breaksRight)
            return compareSides(sideLadder(-1, room[0]), sideLadder(1, room[1]), breaksLeft, breaksRight, central);
    }
    if (central && central->trusted) {
        // A corner that no change of law marks (ENT(X)*X, R(X^2) at 0) gives
        // central differences that agree with themselves: the slopes just
        // beside x on each side tell it, and the one-sided ladders confirm.
        if (order != 1 || !CornerBeside(f, x, *fx, central->d, work, memo))
            return Stepped(Made(Kind::Value, central->d), *central);
        const auto l = sideLadder(-1, room[0]), r = sideLadder(1, room[1]);
        const bool grows = (l && l->grows) || (r && r->grows);
        if (!grows && (!(l && r && l->trusted && r->trusted) || SidesAgree(*l, *r)))
            return Stepped(Made(Kind::Value, central->d), *central);
        DerivativeAt out = Made(Kind::SidesDiffer, central->d);
        if (l && l->trusted && !l->grows) out.left = l->d;
        if (r && r->trusted && !r->grows) out.right = r->d;
        return out;
    }
    // No estimate holds: the sides tell whether f breaks at x, or else no
    // step resolves its derivative.
    const bool breaksLeft = BreaksNextTo(f, x, *fx, -1, work, memo),
               breaksRight = BreaksNextTo(f, x, *fx, 1, work, memo);
    const auto l = sideLadder(-1, room[0]), r = sideLadder(1, room[1]);
    if (!central && !l && !r) {
        // No step found values about x: the evaluation's own fault.
        ValueAt(f, x + h);
        ValueAt(f, x - h);
        rt::Raise(rt::ErrorCode::InvalidCall);
    }
    return compareSides(l, r, breaksLeft, breaksRight, central);
}

}  // namespace

DerivativeAt DerivativeWhereExists(CExpression& f, double x, int order, double h, DerivativeWork work,
                                   const std::vector<Cut>* cuts, double rounding, RoundingNearby* nearby) {
    EnterComputation();
    // One point's readings, shared by its ladders and checks.
    thread_local ValueMemo memo;
    memo.Forget();
    memo.Share(nearby, x);
    if (nearby && !nearby->keep) return WhereExists(f, x, order, h, work, cuts, rounding, &memo, nearby);
    const DerivativeAt at = WhereExists(f, x, order, h, work, cuts, rounding, &memo);
    if (nearby) {
        nearby->start = at.step;
        nearby->side = at.side;
    }
    return at;
}

BothDerivatives DerivativesWhereExist(CExpression& f, double x, double h1, double h2, DerivativeWork work,
                                      const std::vector<Cut>* cuts, double rounding) {
    EnterComputation();
    thread_local ValueMemo memo;
    memo.Forget();
    BothDerivatives both;
    both.first = WhereExists(f, x, 1, h1, work, cuts, rounding, &memo);
    both.second = WhereExists(f, x, 2, h2, work, cuts, rounding, &memo);
    return both;
}

}  // namespace num
