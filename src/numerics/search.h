#pragma once
// The numerics library's one root finder and one extremum search, private
// to it: where a predicate of a point turns true (a crossing, a release, an
// edge of a domain, a sign change of a formula, the end of a stretch of
// rounding noise), and where a score is least within a bracket (the dip of
// |f| where a root touches 0, the lowest pull of a hold, the largest value
// of a law near a pole).
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "numerics/mathutil.h"

namespace num::search_detail {

// Halvings Halve takes unless told: enough to split a bracket of any width
// met in a motion or a formula's interval to neighbouring doubles, short of
// the crowded doubles about 0.
inline constexpr int kHalvings = 80;

// Halvings to neighbouring doubles wherever they lie.
inline constexpr int kToNeighbours = std::numeric_limits<int>::max();

// The root finder's loop: it narrows a bracket whose lo the predicate does
// not hold at and whose hi it does (either may be the larger). probe(mid),
// given each point tried, returns nothing where the predicate does not hold
// there (lo becomes mid), else the point from which it holds: mid, or one
// before it that the probe met on its way (hi becomes that). next(lo, hi) is
// the point to try, the middle unless the search knows better; done(lo, hi)
// ends the search once the bracket is narrow enough. It ends too after
// `halvings` turns, or where the point to try is lo or hi itself (points
// counted from an origin are compared as origin + point, so placed to the
// doubles of the point, not of the count).
template <class Probe, class Next, class Done>
std::pair<double, double> Narrow(double lo, double hi, Probe probe, Next next, Done done, int halvings,
                                 double origin = 0.0) {
    for (int i = 0; i < halvings && !done(lo, hi); ++i) {
        const double mid = next(lo, hi);
        if (origin + mid == origin + lo || origin + mid == origin + hi) break;
        if (const std::optional<double> at = probe(mid))
            hi = *at;
        else
            lo = mid;
    }
    return {lo, hi};
}

// The middle of a bracket: the point Narrow tries when the search knows no
// better.
inline double Middle(double lo, double hi) { return lo + (hi - lo) / 2; }

// Halve, the plain search: halving until origin + lo and origin + hi are
// neighbouring doubles or after `halvings` turns; the bracket narrowed.
template <class Turned>
std::pair<double, double> Halve(double lo, double hi, Turned turned, int halvings = kHalvings, double origin = 0.0) {
    return Narrow(
        lo, hi, [&](double mid) { return turned(mid) ? std::optional<double>(mid) : std::nullopt; },
        [](double a, double b) { return Middle(a, b); }, [](double, double) { return false; }, halvings, origin);
}

// A point read by ByLine: whether the predicate holds there, and a signed
// measure of how far the turn lies, positive on lo's side and 0 or less on
// hi's (a margin, a distance to a switch; NaN where none is known).
struct Reading {
    bool turned;
    double measure;
};

// ByLine, the search for a predicate whose reads come with a measure: Narrow
// with each point tried where the line through the bracket's measures (mLo
// at lo, mHi at hi) meets 0, a side kept twice in a row having its measure
// halved so that both sides close in (Illinois), kept a few doubles inside
// the bracket; the middle where the measures do not fit (not finite, or
// not positive at lo and 0 or less at hi), within a few doubles of the end,
// and after two turns in a row that did not halve the bracket, so that no
// search takes more than about three turns a halving. A measure that
// is smooth along the bracket places the turn in a few reads, not one per
// halving; where the predicate turns once in the bracket, the bracket found
// is the one Halve finds. done and the other arguments are Narrow's.
template <class Read, class Done>
std::pair<double, double> ByLine(double lo, double hi, double mLo, double mHi, Read read, Done done, int halvings,
                                 double origin = 0.0) {
    int kept = 0;  // turns in a row that kept lo (> 0) or hi (< 0)
    const auto probe = [&](double mid) -> std::optional<double> {
        const Reading r = read(mid);
        if (r.turned) {
            mHi = r.measure;
            kept = std::max(kept, 0) + 1;
            if (kept >= 2) mLo /= 2;
            return mid;
        }
        mLo = r.measure;
        kept = std::min(kept, 0) - 1;
        if (kept <= -2) mHi /= 2;
        return std::nullopt;
    };
    double width = std::numeric_limits<double>::infinity();
    int slow = 0;
    const auto next = [&](double a, double b) {
        if (std::fabs(b - a) <= width / 2) {
            width = std::fabs(b - a);
            slow = 0;
        } else if (++slow >= 2) {
            width = std::fabs(b - a);
            slow = 0;
            return Middle(a, b);
        }
        if (!(std::isfinite(mLo) && std::isfinite(mHi) && mLo > 0 && mHi <= 0)) return Middle(a, b);
        const double dir = b > a ? 1.0 : -1.0;
        const double place = std::max(std::fabs(origin + a), std::fabs(origin + b));
        const double gap = 4 * (std::nextafter(place, std::numeric_limits<double>::infinity()) - place);
        if (std::fabs(b - a) <= 4 * gap) return Middle(a, b);
        const double s = a + (b - a) * (mLo / (mLo - mHi));
        return std::clamp(s * dir, a * dir + gap, b * dir - gap) * dir;
    };
    return Narrow(lo, hi, probe, next, done, halvings, origin);
}

// FirstTurn, given that `turned` does not hold at a, reads it at `samples`
// equal steps of [a, a + h], the last at a + h itself: the first at which it
// holds brackets the first turn, which Halve places. Nothing where it holds
// at none.
template <class Turned>
std::optional<std::pair<double, double>> FirstTurn(double a, double h, int samples, Turned turned,
                                                   int halvings = kHalvings) {
    double lo = a, hi = a;
    for (int k = 1; k <= samples; ++k) {
        lo = hi;
        hi = k == samples ? a + h : a + h * k / samples;
        if (turned(hi)) return Halve(lo, hi, turned, halvings);
    }
    return std::nullopt;
}

// NearestTurn, given that `turned` does not hold at x, reads it at x + d for
// d = first, 2 first, 4 first ... (first's sign the way to go) while the
// point lies short of `limit`: the first at which it holds, or the limit
// where it holds at none, brackets the turn nearest x on that side, which
// Halve places. Where the turn lies at any distance, the doubling finds its
// scale in a few reads.
template <class Turned>
std::pair<double, double> NearestTurn(double x, double first, double limit, Turned turned, int halvings = kHalvings) {
    double inner = x, outer = limit;
    for (double d = first; std::fabs(d) <= DBL_MAX; d *= 2) {
        const double t = x + d;
        if (!(first < 0 ? t > limit : t < limit)) break;
        if (turned(t)) {
            outer = t;
            break;
        }
        inner = t;
    }
    return Halve(inner, outer, turned, halvings);
}

// The extremum search's bracket: a <= b <= c, b the point of least score
// read so far (score fb), the least of the score lying between a and c.
struct Bracket {
    double a, b, c, fb;
    // The point at which the search ended where score(x) gave nothing.
    std::optional<double> endedAt = std::nullopt;
};

// The golden-section share of a bracket's larger side that the extremum
// search reads next: (3 - sqrt 5) / 2.
inline constexpr double kGolden = 0.3819660112501051;

// Least: the point of least score in a bracket, by golden-section search:
// each turn reads the score a golden share into the larger side of b and
// keeps the better point inside the side that holds it; for at most `turns`
// turns, or until the bracket is no wider than `width` nor than four units
// of b's last place (where the next point would land on a, b or c). A read
// that gives nothing ends the search at once at that point (endedAt): a
// point without value, or one the caller was looking for (a score of 0
// where none can be lower, the other sign of a function, a hold let go).
// The largest of a score is the least of its negative.
template <class Score>
Bracket Least(Bracket br, Score score, int turns, double width = 0) {
    double& a = br.a;
    double& b = br.b;
    double& c = br.c;
    for (int k = 0; k < turns && c - a > std::max(width, 4 * Ulp(b)); ++k) {
        const bool right = c - b > b - a;
        const double x = right ? b + kGolden * (c - b) : b - kGolden * (b - a);
        if (x <= a || x >= c || x == b) break;
        const std::optional<double> fx = score(x);
        if (!fx) {
            br.endedAt = x;
            break;
        }
        if (*fx < br.fb) {
            (x > b ? a : c) = b;
            b = x;
            br.fb = *fx;
        } else {
            (x > b ? c : a) = x;
        }
    }
    return br;
}

}  // namespace num::search_detail
