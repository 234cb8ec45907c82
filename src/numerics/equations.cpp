#include "numerics/equations.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "numerics/entry.h"
#include "numerics/expression.h"
#include "numerics/jumps.h"
#include "numerics/mathutil.h"
#include "numerics/search.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {
bool SignsDiffer(double a, double b) { return (a < 0 && b > 0) || (a > 0 && b < 0); }

constexpr const char* kNoRoots = "No encontré raíces en el intervalo dado.";
// How closely a root is placed: a billionth of its size, or near 0 of the
// floor the search takes from the interval.
constexpr double kRootTolerance = 1e-9;
// The rounding of an end of the interval, relative to its size: a number
// typed or shown to 15 significant digits (PI as 3.14159265358979) lies
// within this of the value it stands for.
constexpr double kEndRounding = 1e-14;

// What the halving of one bracket gives: a root and how far it may lie from
// the sign change, nothing for a pole, or the point where f had no value.
struct Halving {
    std::optional<double> root;
    double error = 0;
    std::optional<double> noValueAt;
    // The stretch of noise the root, or its absence, stands for, where that
    // is wider than the tolerance (else lo == hi): any other sign change or
    // dip within it is settled by the same.
    double lo = 0, hi = 0;
    // Whether that stretch runs past both ends as far as it is followed (a
    // thousand times the interval's size): f cannot be told from 0 anywhere
    // about the interval (X-X, (X+1)^2-X^2-2*X-1).
    bool everywhere = false;
};

// How far above the rounding of f a stretch where f may touch 0 reaches:
// noise about a level near its rounding (LN(1+X)-X, where -X^2/2 is about
// it) dips below it here and there, each dip no place of its own.
constexpr double kTouchLevel = 4;

struct Band {
    double lo, hi;
    // How closely the halving placed the ends: the larger of the two gaps.
    double fuzz = 0;
    // f at each end where it is clear of the rounding there, else 0 (an end
    // of the search, or a point without value).
    double flo = 0, fhi = 0;
};
Band ZeroBand(CExpression& e, double x, double step, double lo, double hi, double level = 1);

// Where f crosses 0 inside a stretch of noise, as the values about it that
// hold their sign place it, and how far that place is unsure.
struct Placed {
    double at, unsure;
};
std::optional<Placed> PlaceCrossing(CExpression& e, double lo, double hi);

// A root placed by halving to within `width`, or met where f is 0 exactly
// (width 0), stands for any point of the stretch about it where f cannot be
// told from 0 (X-SEN(X) is 0 exactly for some 1E-8 about its root 0, and
// within its rounding for 5E-8), the one root of that stretch, however many
// times the noise in it changes sign. Where the stretch is wider than the
// search's tolerance (`floor` as for the halving) and lies inside the
// interval [A, B], a halved root is its middle and its error half its
// width; a 0 stays where it was met (f is 0 there), its error reaching the
// stretch's far end. Else x, within its width or the stretch.
//
// A stretch that runs past an end of the interval is followed beyond it
// (where f has values), and its middle, the root as far as f can tell, must
// lie inside the interval by more than that middle is unsure (how far it
// moves when the stretch is taken where |f| is within up to three times
// its rounding, and how closely the halving placed the ends): SENH(X)-X on
// 1E-8 .. 1E-4 is noise up to 1.3E-5 and has no root there, X-SEN(X) on
// 1E-8 .. 0.5 is 0 exactly at 1E-8 and has none either. Where the middle is
// that unsure, a 0 met at x stands (SENH(X)-X at the end 0); a sign change
// of the noise does not.
Halving WithinBand(CExpression& e, double x, double width, double floor, double A, double B, double level = 1) {
    const double tolerance = std::max(width, kRootTolerance * std::max(std::fabs(x), floor));
    // The stretch is sought from a step of the root's own size: the floor
    // of an interval as wide as -1E308 .. 1E308 would leave a stretch
    // about 2 (SGN(X-2), 0 for a unit in the last place or two about it)
    // placed only to 1E289. At 0 itself the floor sets it.
    const double step = (x != 0 ? std::max(width, kRootTolerance * std::fabs(x)) : tolerance) / 64;
    Band band = ZeroBand(e, x, step, A, B, level);
    // A sign change placed at a step of the noise (LN(1+X)-X, whose 1+X
    // rounds in steps) may leave f at x clear of its rounding, and within
    // it a width away: the stretch is the one about that side.
    for (double side : {x - width, x + width})
        if (band.hi == band.lo && width > 0 && side >= A && side <= B) band = ZeroBand(e, side, step, A, B, level);
    // f of one sign clear of its rounding on both sides of the stretch: no
    // sign change through it, whatever the noise inside does (LN(1+X)-X, whose
    // noise reaches past 0 where -X^2/2 is about its rounding). It is a
    // place where f may touch 0, the stretch where |f| is within a few times
    // its rounding, and a root only where that stretch is one.
    if (level == 1 && !SignsDiffer(band.flo, band.fhi) && band.flo != 0 && band.fhi != 0 && band.hi - band.lo > 0)
        return WithinBand(e, x, width, floor, A, B, kTouchLevel);
    if (band.hi - band.lo <= 2 * tolerance) return {x, std::max({width, x - band.lo, band.hi - x}), std::nullopt};
    const bool pastEnd = band.lo <= A || band.hi >= B;
    if (!pastEnd) {
        if (width == 0) return {x, std::max(x - band.lo, band.hi - x), std::nullopt, band.lo, band.hi};
        return {band.lo + (band.hi - band.lo) / 2, (band.hi - band.lo) / 2, std::nullopt, band.lo, band.hi};
    }
    // Beyond the ends, as far as a thousand times the interval's size. The
    // middle is taken at a few levels of |f| above its rounding (noise moves
    // each end where it crosses a level), their mean, and how far it is
    // unsure twice the most any of them lies from it.
    const double beyond = 1e3 * std::max({B - A, std::fabs(A), std::fabs(B), DBL_MIN});
    const Band wide = ZeroBand(e, x, step, A - beyond, B + beyond, level);
    double middles[4], fuzz = 0, middle = 0;
    const double levels[4] = {1, 1.5, 2, 3};
    for (int k = 0; k < 4; ++k) {
        const Band b = k == 0 ? wide : ZeroBand(e, x, step, A - beyond, B + beyond, levels[k] * level);
        middles[k] = b.lo + (b.hi - b.lo) / 2;
        middle += middles[k] / 4;
        fuzz = std::max(fuzz, b.fuzz);
    }
    double unsure = fuzz;
    for (double m : middles) unsure = std::max(unsure, 2 * std::fabs(m - middle) + fuzz);
    // Where f holds opposite signs beyond the two ends, the values about
    // the stretch that hold their sign place the crossing more closely than
    // the ragged ends of the noise do (EXP(X)-1-X-X^2/2 on -1E-8 .. 0.5 is
    // noise for 1.2E-5 about its root 0, whose middle those ends place only
    // to 5E-7).
    if (SignsDiffer(wide.flo, wide.fhi))
        if (const std::optional<Placed> p = PlaceCrossing(e, wide.lo, wide.hi); p && p->unsure < unsure) {
            middle = p->at;
            unsure = p->unsure;
        }
    // A root listed lies in the interval: its error reaches the ends of the
    // stretch, or of the interval where the stretch runs past them (X-X).
    const double lo = std::max(wide.lo, A), hi = std::min(wide.hi, B);
    if (wide.lo <= A - beyond && wide.hi >= B + beyond) {
        Halving all{std::nullopt, 0, std::nullopt, lo, hi};
        all.everywhere = true;
        return all;
    }
    if (middle >= A + unsure && middle <= B - unsure)
        return {middle, std::max(middle - lo, hi - middle), std::nullopt, lo, hi};
    if (width == 0 && middle >= A - unsure && middle <= B + unsure)
        return {x, std::max(x - lo, hi - x), std::nullopt, lo, hi};
    return {std::nullopt, 0, std::nullopt, lo, hi};
}

// Halves the bracket [a, b] (f of opposite signs fa and fb at its ends) until
// it is narrower than its tolerance: a billionth of the root's size, and
// near 0 of `floor`. The root is then interpolated between the ends, so it
// lies within the bracket's width of the sign change, or within the
// stretch about it where f cannot be told from 0 when that is wider.
Halving HalveBracket(CExpression& e, double a, double b, double fa, double fb, double floor, double A, double B) {
    // How much larger |f| may end at a side of a bracket than it began
    // there: a jump keeps about its size, a pole grows without bound.
    constexpr double kPoleGrowth = 2;
    constexpr int kHalvings = 80;
    // A bracket on one side of 0 spanning more orders of magnitude than
    // this (a step of 4E305 from 2) is split at its geometric middle.
    constexpr double kWide = 0x1p32;
    // The root finder's bracket runs from the end where f < 0 to the one
    // where f > 0; its width dx, signed, halves exactly each turn, and the
    // point tried lies that far from the negative end.
    double dx = fa < 0 ? b - a : a - b;
    double fneg = fa < 0 ? fa : fb, fpos = fa < 0 ? fb : fa;
    const double fneg0 = fneg, fpos0 = fpos;
    bool negMoved = false, posMoved = false;
    // Where f has no value, or is 0, at a point tried: the search ends there.
    std::optional<double> noValueAt, zeroAt;
    int tried = 0;
    double last = 0;  // the last point tried
    // Whether the bracket is being split at geometric middles (below),
    // where dx does not hold it: its ends are the search's own.
    bool geometric = false;
    // A bracket that lies on one side of 0 holds no root nearer 0 than its
    // nearer end: the interval's floor near 0 places none of its roots more
    // loosely than that end's size (X-5 on -1E308 .. 1E308, whose floor is
    // 1E305).
    auto floorOf = [&](double neg) {
        const double pos = neg + dx;
        const bool oneSide = neg != 0 && pos != 0 && (neg > 0) == (pos > 0);
        return oneSide ? std::min({floor, std::fabs(neg), std::fabs(pos)}) : floor;
    };
    // Whether the bracket from neg is as narrow as it needs to be, or as the
    // arithmetic can split it, after the last point tried.
    auto narrowEnough = [&](double neg) {
        if (tried == 0) return false;
        const bool narrow = std::fabs(dx) <= kRootTolerance * std::max(std::fabs(last), floorOf(neg));
        const bool stuck = neg + dx / 2 == neg || neg + dx / 2 == neg + dx;
        return narrow || stuck;
    };
    const auto probe = [&](double xm) -> std::optional<double> {
        ++tried;
        last = xm;
        const std::optional<double> fm = TryValue(e, xm);
        if (!fm) {
            noValueAt = xm;
            return xm;
        }
        // Only the bracket's width places the root: a small |f| says nothing
        // of where it is (f = (X-1)^3 is below 1E-10 for 4.6E-4 around it,
        // 1E-12*(X-1) on a whole step).
        if (*fm == 0) {
            zeroAt = xm;
            return xm;
        }
        if (*fm < 0) {
            fneg = *fm;
            negMoved = true;
            return std::nullopt;
        }
        fpos = *fm;
        posMoved = true;
        return xm;
    };
    // Where the bracket spans more than kWide times its nearer end, the
    // point tried is its geometric middle, and the bracket left is either
    // side of it: each turn halves the orders of magnitude it spans, so that
    // a root anywhere in it is reached within the halvings.
    // An end at 0 itself, where f is not 0, stands for the least normal
    // double there: the root lies off 0 (X-2 on -1E308 .. 1E308, with a
    // scan point on 0).
    const auto next = [&](double neg, double pos) {
        const double far = std::max(std::fabs(neg), std::fabs(pos));
        const double near = std::max(std::min(std::fabs(neg), std::fabs(pos)), DBL_MIN);
        if ((neg == 0 || pos == 0 || (neg > 0) == (pos > 0)) && far / near > kWide) {
            geometric = true;
            return std::copysign(std::sqrt(near) * std::sqrt(far), neg != 0 ? neg : pos);
        }
        if (geometric) dx = pos - neg;  // halving on from the bracket as it stands
        geometric = false;
        dx /= 2;
        return neg + dx;
    };
    const auto done = [&](double neg, double) { return noValueAt || zeroAt || (!geometric && narrowEnough(neg)); };
    const double neg = search_detail::Narrow(fa < 0 ? a : b, fa < 0 ? b : a, probe, next, done, kHalvings).first;
    if (noValueAt) return {std::nullopt, 0, *noValueAt};
    if (zeroAt) return WithinBand(e, *zeroAt, 0, floor, A, B);
    // Every halving taken short of the tolerance: no root placed. (The
    // search ends sooner where the point to try is an end of the bracket:
    // as narrow as it gets.)
    if (tried == kHalvings && !narrowEnough(neg)) return {};
    // A sign change where |f| grew at every end that moved while the
    // bracket shrank is a pole (TAN(X) at pi/2, 1/X at 0), not a root. An
    // end that never moved says nothing: it may be a scan point right beside
    // a pole (huge f) or beside a root (f near 0).
    const bool negGrew = std::fabs(fneg) > kPoleGrowth * std::fabs(fneg0);
    const bool posGrew = std::fabs(fpos) > kPoleGrowth * std::fabs(fpos0);
    const bool pole = (negMoved || posMoved) && (negGrew || !negMoved) && (posGrew || !posMoved);
    if (pole) return {};
    return WithinBand(e, neg + dx * (fneg / (fneg - fpos)), std::fabs(dx), floorOf(neg), A, B);
}

}  // namespace

namespace {

// The stretch about x, within lo .. hi, where f cannot be told from 0: its
// value is 0, or within `level` times the rounding of evaluating it. Its
// ends are the nearest points on either side where f is clear of that
// (found by doubling the distance from `step` on, then halving), or lo and
// hi; a root at x lies between them. [x, x] where f at x is clear of it.
Band ZeroBand(CExpression& e, double x, double step, double lo, double hi, double level) {
    auto blurred = [&](double t) {
        const std::optional<double> v = TryValue(e, t);
        if (!v) return false;
        if (*v == 0) return true;
        const std::optional<double> r = EvaluationRounding(e, t);
        return r && std::fabs(*v) <= level * *r;
    };
    Band out{x, x};
    if (!blurred(x)) return out;
    constexpr int kHalvings = 16;
    const double first = std::max({step, Ulp(x), DBL_MIN});
    for (double s : {-1.0, 1.0}) {
        const double limit = s < 0 ? lo : hi;
        const auto [inner, outer] = search_detail::NearestTurn(
            x, s * first, limit, [&](double t) { return !blurred(t); }, kHalvings);
        (s < 0 ? out.lo : out.hi) = outer;
        out.fuzz = std::max(out.fuzz, std::fabs(outer - inner));
        if (outer != limit) (s < 0 ? out.flo : out.fhi) = TryValue(e, outer).value_or(0.0);
    }
    return out;
}

// f about a crossing where it is noise over lo .. hi, read in pairs of
// points at m ± d about the stretch's middle m, d doubling from the
// stretch's width on: where f there is c (x - r)^n with n odd (found from
// how |f| grows with d), g = sign(f) |f|^(1/n) is a straight line through
// r, and the chord of g between the pair meets 0 within a term in d^2 of
// r, which the estimates at d and 2d cancel between them (4 r(d) - r(2d))
// / 3. The pairs are read while f has values there, holds its sign well
// clear of its rounding, and keeps one order n; the place is the estimate
// whose neighbours agree with it best, unsure by that disagreement and by
// what the rounding of f moves it. Nothing where fewer than three pairs
// hold (a jump, f of another shape, a domain's edge close by).
std::optional<Placed> PlaceCrossing(CExpression& e, double lo, double hi) {
    // |f| at a pair point at least this many times its rounding: its sign
    // holds, and the noise moves the estimate by little.
    constexpr double kClear = 64;
    constexpr int kDoublings = 40;
    if (!(hi > lo)) return std::nullopt;
    const double m = lo + (hi - lo) / 2;
    struct Read {
        double f = 0, rounding = 0;
        bool ok = false;
    };
    auto read = [&](double x) {
        Read r;
        const std::optional<double> v = TryValue(e, x);
        const std::optional<double> q = v ? EvaluationRounding(e, x) : std::nullopt;
        if (!v || !q || !std::isfinite(*q) || *v == 0) return r;
        r.f = *v;
        r.rounding = *q;
        r.ok = true;
        return r;
    };
    std::vector<double> estimates, noise;
    int order = 0;
    double d = hi - lo;
    Read left = read(m - d), right = read(m + d);
    for (int j = 0; j < kDoublings && std::isfinite(4 * d); ++j, d *= 2) {
        const Read left2 = read(m - 2 * d), right2 = read(m + 2 * d);
        if (!left.ok || !right.ok || !left2.ok || !right2.ok) break;
        if (!SignsDiffer(left.f, right.f) || SignsDiffer(left.f, left2.f) || SignsDiffer(right.f, right2.f)) break;
        const bool clear = std::fabs(left.f) > kClear * left.rounding && std::fabs(right.f) > kClear * right.rounding &&
                           std::fabs(left2.f) > kClear * left2.rounding &&
                           std::fabs(right2.f) > kClear * right2.rounding;
        if (clear) {
            const double grows = 0.5 * (std::log2(left2.f / left.f) + std::log2(right2.f / right.f));
            const double n = 2 * std::floor(grows / 2) + 1;
            if (std::fabs(grows - n) > 0.25 || (order != 0 && n != order)) break;
            order = static_cast<int>(n);
            const double gl = -std::pow(std::fabs(left.f), 1 / n), gr = std::pow(std::fabs(right.f), 1 / n);
            const double sign = left.f < 0 ? 1.0 : -1.0;  // g rising from the left
            estimates.push_back((m - d) + 2 * d * (sign * gl) / (sign * gl - sign * gr));
            noise.push_back(d * (left.rounding / std::fabs(left.f) + right.rounding / std::fabs(right.f)) / n);
        } else if (order != 0) {
            break;
        }
        left = left2;
        right = right2;
    }
    if (estimates.size() < 3) return std::nullopt;
    std::optional<Placed> best;
    const size_t k = estimates.size();
    std::vector<double> rich(k - 1), richNoise(k - 1);
    for (size_t j = 0; j + 1 < k; ++j) {
        rich[j] = (4 * estimates[j] - estimates[j + 1]) / 3;
        richNoise[j] = (4 * noise[j] + noise[j + 1]) / 3;
    }
    for (size_t j = 0; j + 1 < rich.size(); ++j) {
        const double unsure = 2 * std::fabs(rich[j] - rich[j + 1]) + 2 * std::max(richNoise[j], richNoise[j + 1]);
        if (!best || unsure < best->unsure) best = Placed{rich[j], unsure};
    }
    return best;
}

// How a root where f touches 0 without changing sign lies: how far from x0
// it may be (where |f| stays within twice `level`, what evaluating f cannot
// tell from 0), and the order read from how |f| grows beyond that (4 times
// as large at twice the distance: a double root).
struct Touching {
    RootKind kind = RootKind::Touches;
    double error = 0;
};

Touching TouchingShape(CExpression& e, double x0, double level, double lo, double hi) {
    Touching out;
    double h = std::max(Ulp(x0), DBL_MIN);
    const double room = std::min(x0 - lo, hi - x0);
    auto above = [&](double d) {
        const std::optional<double> l = TryValue(e, x0 - d), r = TryValue(e, x0 + d);
        return l && r && std::fabs(*l) > 2 * level && std::fabs(*r) > 2 * level;
    };
    while (h < room && !above(h)) h *= 2;
    out.error = std::min(h, room);
    // f of the other sign beyond the rounding on one side: it crosses 0
    // here (2*X^2-X at 0, where f is 0 exactly), and again close by.
    const std::optional<double> l = TryValue(e, x0 - out.error), r = TryValue(e, x0 + out.error);
    if (l && r && SignsDiffer(*l, *r)) {
        out.kind = RootKind::Crosses;
        return out;
    }
    // The order, from both sides, well beyond the rounding.
    const double h1 = 8 * h, h2 = 16 * h;
    if (h2 >= room) return out;
    double m = 0;
    for (double s : {-1.0, 1.0}) {
        const std::optional<double> f1 = TryValue(e, x0 + s * h1), f2 = TryValue(e, x0 + s * h2);
        if (!f1 || !f2 || *f1 == 0) return out;
        m += 0.5 * std::log2(std::fabs(*f2 / *f1));
    }
    const double even = 2 * std::round(m / 2);
    if (even >= 2 && std::fabs(m - even) <= 0.3) out.kind = even == 2 ? RootKind::Double : RootKind::EvenOrder;
    return out;
}

// What the search for the least |f| about a scan point gives: a point where
// f touches 0 (within its rounding), a point where f has the other sign
// (two roots close together), or nothing.
struct Dip {
    std::optional<double> root;
    Touching shape;
    std::optional<double> across;
    double fAcross = 0;
};

// Looks for the least |f| between lo and hi, where f keeps one sign at the
// three scan points lo < mid < hi and |f| is least at mid. A minimum that
// is 0 within the rounding of evaluating f there, or no more than half of
// what |f| grows by two units of x's last place away on either side (a root
// between two neighbouring doubles), is a root where f touches 0; above
// that it is none (X^2+1E-6).
Dip SeekDip(CExpression& e, double lo, double mid, double hi, double fmid) {
    Dip out;
    const bool positive = fmid > 0;
    double a = lo, b = mid, c = hi, fb = std::fabs(fmid);
    // A value of the other sign or 0 ends the search; no value gives up. A
    // value of the other sign within the rounding of evaluating f (X^2-4*X+4
    // near 2 is noise of 1E-15 of either sign) is no sign change: there f is
    // 0 as far as it can tell.
    enum class Seen { Same, Other, Zero, None };
    auto look = [&](double x, double& fx) {
        const std::optional<double> v = TryValue(e, x);
        if (!v) return Seen::None;
        fx = *v;
        if (*v == 0) return Seen::Zero;
        if ((*v > 0) == positive) return Seen::Same;
        const std::optional<double> r = EvaluationRounding(e, x);
        if (r && std::fabs(*v) <= *r) {
            fx = 0;
            return Seen::Zero;
        }
        return Seen::Other;
    };
    // Whether the search ends at x: f has no value there, or a value of the
    // other sign, which is kept as the far side of a crossing.
    auto ends = [&](Seen s, double x, double fx) {
        if (s == Seen::Other) {
            out.across = x;
            out.fAcross = fx;
        }
        return s == Seen::None || s == Seen::Other;
    };
    constexpr int kDipTurns = 200;
    bool zero = false;
    // Doubles crowd about 0, where halving never reaches a unit of the last
    // place: 0 itself is looked at (SEN(X)^2 touches 0 there).
    if (lo < 0 && 0 < hi && mid != 0) {
        double f0 = 0;
        const Seen s = look(0.0, f0);
        if (ends(s, 0.0, f0)) return out;
        if (std::fabs(f0) < fb) {
            (mid < 0 ? a : c) = mid;
            b = 0.0;
            fb = std::fabs(f0);
            zero = s == Seen::Zero;
        }
    }
    if (!zero) {
        // The extremum search for the least |f|, ended by a value of the
        // other sign, 0 or none.
        Seen seen = Seen::Same;
        double fx = 0;
        const search_detail::Bracket dip = search_detail::Least(
            {a, b, c, fb},
            [&](double x) {
                seen = look(x, fx);
                return seen == Seen::Same ? std::optional<double>(std::fabs(fx)) : std::nullopt;
            },
            kDipTurns);
        b = dip.b;
        fb = dip.fb;
        if (dip.endedAt && ends(seen, *dip.endedAt, fx)) return out;
        if (dip.endedAt) {
            b = *dip.endedAt;
            fb = 0;
        }
    }
    // The least |f| among the doubles next to the best point found.
    double x0 = b, f0 = fb;
    for (int k = 1; k <= 3 && f0 != 0; ++k) {
        for (double towards : {-DBL_MAX, DBL_MAX}) {
            double x = b;
            for (int j = 0; j < k; ++j) x = std::nextafter(x, towards);
            if (x <= lo || x >= hi) continue;
            double fx = 0;
            const Seen s = look(x, fx);
            if (ends(s, x, fx)) return out;
            if (std::fabs(fx) < f0) {
                x0 = x;
                f0 = std::fabs(fx);
            }
        }
    }
    const std::optional<double> rounding = EvaluationRounding(e, x0);
    if (!rounding || !std::isfinite(*rounding)) return out;
    // What |f| grows by two units of the last place away on either side,
    // the lesser. A root within half a unit of x0 where |f| grows as |x -
    // root| or faster leaves at x0 at most half of it; a jump beside x0
    // (ENT(X)-X-0.5 at 1) grows on one side only.
    double change = std::numeric_limits<double>::infinity();
    for (double towards : {-DBL_MAX, DBL_MAX}) {
        const std::optional<double> fn = TryValue(e, std::nextafter(std::nextafter(x0, towards), towards));
        change = fn ? std::min(change, std::fabs(*fn) - f0) : 0.0;
    }
    if (f0 > *rounding && f0 > change / 2) return out;
    out.root = x0;
    out.shape = TouchingShape(e, x0, std::max({*rounding, f0, change / 2}), lo, hi);
    return out;
}

}  // namespace

rt::Outcome<ExprRoots> FindExprRoots(std::string_view expr, double A, double B) {
    EnterComputation();
    using Found = rt::Outcome<ExprRoots>;
    constexpr int kSteps = 490, kMaxRoots = 50;
    CExpression e;
    try {
        e.SetExpression(expr);
    } catch (const rt::RuntimeError&) { return Found::Refusal("Ocurrió un error en el cálculo de las raíces."); }
    if (e.ErrorCode() != 0) return Found::Refusal(e.ErrorDescription());
    if (A > B) std::swap(A, B);
    const double floor = 1e-3 * std::max(std::fabs(A), std::fabs(B));
    ExprRoots out;
    // A root met twice (an end that is a root, and the sign change just
    // inside it), or within the stretch of another, is listed once.
    auto listRoot = [&](double x, double error, RootKind kind = RootKind::Crosses) {
        for (size_t k = 0; k < out.roots.size(); ++k)
            if (std::fabs(x - out.roots[k]) <= error + out.errors[k]) return;
        out.roots.push_back(x);
        out.errors.push_back(error);
        out.kinds.push_back(kind);
    };
    auto full = [&] { return static_cast<int>(out.roots.size()) >= kMaxRoots; };
    // The stretches of noise settled so far (SENH(X)-X on -1E-6 .. 1E-6
    // changes sign some hundred times within one).
    std::vector<Halving> settled;
    // Whether lo .. hi lies in one of them (`listed`: one that stands for a
    // root; a 0 met where the noise's sign changes stood for none may be one).
    auto within = [&](double lo, double hi, bool listed = false) {
        for (const Halving& h : settled)
            if (h.lo <= lo && hi <= h.hi && (h.root || !listed)) return true;
        return false;
    };
    auto settle = [&](const Halving& h) {
        if (h.lo < h.hi) settled.push_back(h);
    };
    auto halve = [&](double a, double b, double fa, double fb) {
        if (within(std::min(a, b), std::max(a, b))) return;
        const Halving h = HalveBracket(e, a, b, fa, fb, floor, A, B);
        settle(h);
        if (h.root && !full()) listRoot(*h.root, h.error);
        if (h.noValueAt) out.undefinedAt.push_back(*h.noValueAt);
    };
    // Where f touches 0 about mid (lo < mid < hi, |f| least at mid, one
    // sign at the three), or crosses it twice; then the rest of the step
    // on either side is looked at again, for another such root close by
    // ((X-1.68)^2*(X-1.7)^2 on a step of 0.02).
    constexpr int kSides = 8, kDepth = 3;
    auto dip = [&](auto& self, double lo, double mid, double hi, double flo, double fmid, double fhi,
                   int depth) -> void {
        if (full() || within(lo, hi)) return;
        const Dip d = SeekDip(e, lo, mid, hi, fmid);
        if (d.across && *d.across < mid) {
            halve(lo, *d.across, flo, d.fAcross);
            halve(*d.across, mid, d.fAcross, fmid);
        } else if (d.across) {
            halve(mid, *d.across, fmid, d.fAcross);
            halve(*d.across, hi, d.fAcross, fhi);
        }
        if (!d.root) return;
        // Where f touches 0 within a stretch of noise, the one root of that
        // stretch, or none where it lies past an end.
        const Halving h = WithinBand(e, *d.root, d.shape.error, floor, A, B, kTouchLevel);
        settle(h);
        if (!h.root) return;
        const double x = *h.root, err = std::max(h.error, d.shape.error + std::fabs(x - *d.root));
        // Samples of one side: the sign changes and the least |f| among them.
        auto side = [&](double a, double b) {
            if (depth >= kDepth || !(a < b)) return;
            double xs[kSides + 1];
            std::optional<double> fs[kSides + 1];
            for (int j = 0; j <= kSides; ++j) {
                xs[j] = std::lerp(a, b, static_cast<double>(j) / kSides);
                fs[j] = TryValue(e, xs[j]);
            }
            for (int j = 1; j <= kSides; ++j) {
                if (fs[j - 1] && fs[j] && SignsDiffer(*fs[j - 1], *fs[j])) halve(xs[j - 1], xs[j], *fs[j - 1], *fs[j]);
                if (j < kSides && fs[j - 1] && fs[j] && fs[j + 1] && *fs[j] != 0 && !SignsDiffer(*fs[j - 1], *fs[j]) &&
                    !SignsDiffer(*fs[j], *fs[j + 1]) && std::fabs(*fs[j]) < std::fabs(*fs[j - 1]) &&
                    std::fabs(*fs[j]) <= std::fabs(*fs[j + 1]))
                    self(self, xs[j - 1], xs[j], xs[j + 1], *fs[j - 1], *fs[j], *fs[j + 1], depth + 1);
            }
        };
        // A scan step further out too: the scan point beside a root where f
        // touches 0 may be the least of two such roots.
        const double reach = depth == 0 ? (B - A) / kSteps : 0;
        side(std::max(A, lo - reach), x - err);
        if (!full()) listRoot(x, err, d.shape.kind);
        side(x + err, std::min(B, hi + reach));
    };
    // A 0 met at x, between the points xl and xr (`between`): with f of one
    // sign at both it is one where f touches 0. A 0 where f crosses may lie
    // anywhere f cannot be told from 0; one in a stretch of such noise past
    // an end may be no root.
    auto zeroAt = [&](double x, double xl, double xr, bool between) {
        if (within(x, x, true)) return;
        RootKind kind = RootKind::Crosses;
        double error = 0, at = x;
        if (between) {
            const std::optional<double> fl = TryValue(e, xl), fr = TryValue(e, xr);
            if (fl && fr && *fl != 0 && *fr != 0 && !SignsDiffer(*fl, *fr)) {
                const Touching t = TouchingShape(e, x, EvaluationRounding(e, x).value_or(0.0), xl, xr);
                kind = t.kind;
                error = t.error;
            }
        }
        const Halving h = WithinBand(e, x, 0, floor, A, B);
        settle(h);
        if (!h.root) return;
        if (error == 0 || *h.root != x) at = *h.root;
        listRoot(at, std::max(error, h.error), kind);
    };
    // Between an end and the next scan point, where |f| is lower at the
    // end: the part next to the end is sampled, closer each time, until
    // |f| is least inside it or the end's own test takes over.
    auto nearEnd = [&](double end, double next, double fend, double fnext) {
        if (fend == 0 || fnext == 0 || SignsDiffer(fend, fnext) || !(std::fabs(fend) < std::fabs(fnext))) return;
        double far = next, ffar = fnext;
        for (int round = 0; round < 12 && !full(); ++round) {
            double xs[kSides + 1];
            std::optional<double> fs[kSides + 1];
            bool across = false;
            for (int j = 0; j <= kSides; ++j) {
                xs[j] = std::lerp(end, far, static_cast<double>(j) / kSides);
                fs[j] = j == 0 ? fend : j == kSides ? ffar : TryValue(e, xs[j]);
                if (!fs[j]) return;
                across = across || SignsDiffer(*fs[j], fend);
            }
            // A sample on a root where f is 0 (1-COS(X) at 0, 1E-6 from an end).
            for (int j = 1; j < kSides; ++j)
                if (*fs[j] == 0) {
                    zeroAt(xs[j], std::min(xs[j - 1], xs[j + 1]), std::max(xs[j - 1], xs[j + 1]), true);
                    return;
                }
            if (across) {
                // Two roots or more within this part of a step, in
                // increasing x.
                for (int k = 1; k <= kSides; ++k) {
                    const int j = end < far ? k : kSides + 1 - k, p = end < far ? j - 1 : j;
                    const int q = end < far ? j : j - 1;
                    if (SignsDiffer(*fs[p], *fs[q])) halve(xs[p], xs[q], *fs[p], *fs[q]);
                }
                return;
            }
            int least = 0;
            for (int j = 1; j <= kSides; ++j)
                if (std::fabs(*fs[j]) < std::fabs(*fs[least])) least = j;
            if (least == kSides) return;
            if (least > 0) {
                // The samples run from the end outwards: the triple in
                // increasing x.
                const int l = end < far ? least - 1 : least + 1, r = end < far ? least + 1 : least - 1;
                dip(dip, xs[l], xs[least], xs[r], *fs[l], *fs[least], *fs[r], 0);
                return;
            }
            far = xs[1];
            ffar = *fs[1];
        }
    };
    // The scan points are placed from both ends (std::lerp gives A and B
    // exactly), never by adding a step, which would carry the last point
    // past B where f may have no value. Where the formula may jump or
    // change its law (the cut list the integral cuts at), it is read just
    // below, at and just above that place as well: a sign change there is
    // bracketed as closely as the doubles allow however wide the steps are,
    // and a switch narrower than a step is not passed over
    // (BAR(X,2,3)-0.5 on -1E308 .. 1E308).
    // The equal steps come in order (std::lerp is monotonic in its share):
    // they are listed, with the cuts among them, only where there are cuts.
    const auto step = [&](int i) { return std::lerp(A, B, static_cast<double>(i) / kSteps); };
    std::vector<double> cuts, points;
    if (const auto first = e.Variable(1); first && A < B)
        for (const Cut& c : Cuts(e, first->Name, A, B))
            for (double x : {c.below, c.at, c.above})
                if (x > A && x < B) cuts.push_back(x);
    if (!cuts.empty()) {
        points.reserve(kSteps + 1 + cuts.size());
        for (int i = 0; i <= kSteps; ++i) points.push_back(step(i));
        points.insert(points.end(), cuts.begin(), cuts.end());
        std::sort(points.begin(), points.end());
    }
    const auto pointAt = [&](int i) { return points.empty() ? step(i) : points[static_cast<size_t>(i)]; };
    const int last = points.empty() ? kSteps : static_cast<int>(points.size()) - 1;
    std::optional<double> f0, f1;
    double x0 = A, x1 = A;
    // Whether f is exactly 0 at every scan point (X-X, 0*X): then every
    // point of the interval is a root, which no list of roots says.
    bool zeroEverywhere = A < B;
    int scanned = 0;
    for (int i = 0; i <= last && static_cast<int>(out.roots.size()) < kMaxRoots; ++i) {
        const double x2 = pointAt(i);
        if (i > 0 && x2 == x1) continue;  // A = B, or an interval narrower than its steps
        const std::optional<double> f2 = TryValue(e, x2);
        zeroEverywhere = zeroEverywhere && f2 && *f2 == 0;
        scanned = i;
        const bool haveBefore = i > 0 && x0 < x1;
        if (!f2) out.undefinedAt.push_back(x2);
        if (i > 0) {
            // Beside a point where f is exactly 0, or has no value, the sign
            // is read a tolerance away from it, so a root close by is not
            // hidden: (X-1)*(X-1.000001) with a scan point on 1, or
            // 1/(X-1000)+1 with one on the pole 1000 and the root 999 before.
            double xl = x1, xr = x2;
            std::optional<double> fl = f1, fr = f2;
            if (!f1 || *f1 == 0) {
                xl = x1 + kRootTolerance * std::max(std::fabs(x1), floor);
                fl = TryValue(e, xl);
            }
            if (!f2 || *f2 == 0) {
                xr = x2 - kRootTolerance * std::max(std::fabs(x2), floor);
                fr = TryValue(e, xr);
            }
            if (xl < xr && fl && fr && SignsDiffer(*fl, *fr)) halve(xl, xr, *fl, *fr);
        }
        // Where |f| is least at a scan point and f keeps its sign on both
        // sides, f may touch 0 between them without changing sign (a double
        // root, as X^2-2*X+1 at 1), or cross it twice within a step.
        if (haveBefore && f0 && f1 && f2 && *f0 != 0 && !SignsDiffer(*f0, *f1) && !SignsDiffer(*f1, *f2) && *f1 != 0 &&
            *f2 != 0 && std::fabs(*f1) < std::fabs(*f0) && std::fabs(*f1) <= std::fabs(*f2)) {
            dip(dip, x0, x1, x2, *f0, *f1, *f2, 0);
        }
        // Near an end, |f| may be least between the end and the next scan
        // point (SEN(2*X)^2 on -6.3, 11.4 touches 0 at -2 pi, 0.017 inside).
        if (i == 1 && f1 && f2) nearEnd(x1, x2, *f1, *f2);
        if (i == last && f1 && f2) nearEnd(x2, x1, *f2, *f1);
        // An edge of f's domain between two scan points is an end as well:
        // placed by the one root finder to neighbouring doubles, it is a root
        // where f is 0 or within its rounding of 0 there (R(X)*SEN(X) at 0),
        // and f is read between it and the next scan point as beside an end.
        if (i > 0 && f1.has_value() != f2.has_value() && !full()) {
            const double inside = f1 ? x1 : x2, finside = f1 ? *f1 : *f2;
            const double edge = search_detail::Halve(
                                    f1 ? x2 : x1, inside, [&](double x) { return TryValue(e, x).has_value(); },
                                    search_detail::kToNeighbours)
                                    .second;
            if (const std::optional<double> fe = TryValue(e, edge)) {
                // As at an end typed to full precision: f no larger than
                // moving the edge inwards by its rounding makes of it, and
                // no pole (|f| larger there than a rounding inside). That
                // rounding is the edge's own, not the interval's floor: an
                // edge at a tiny x is placed as closely as the doubles there
                // allow, and f clear of 0 at it (X*LN(X) at the least double
                // above 0, where LN(0) has no value) is no root. A root
                // there is placed as near 0 the interval's floor places any.
                const double own = kEndRounding * std::fabs(edge);
                const std::optional<double> fi = TryValue(e, edge < inside ? edge + own : edge - own);
                const bool withinRounding = fi && std::fabs(*fe) <= std::min(std::fabs(*fi - *fe), std::fabs(*fi));
                if (*fe == 0 || withinRounding) listRoot(edge, kEndRounding * std::max(std::fabs(edge), floor));
                if (edge != inside) nearEnd(edge, inside, *fe, finside);
            }
        }
        if (f2 && *f2 == 0 && !full()) {
            const double x3 = i < last ? pointAt(i + 1) : x2;
            zeroAt(x2, x1, x3, i > 0 && i < last);
        }
        // An end typed to full precision lies within its rounding of the
        // root it stands for (COS(X) at 1.5707963267948966, where f is
        // 6E-17): it is a root when f changes sign within that rounding
        // beyond it, or when f there is no larger than what moving the end
        // by its rounding on either side makes of it (a jump does not). As
        // for a bracket inside, a pole is not: there |f| is larger at the
        // end than a rounding inside it (TAN(X) at 90 degrees, 1/X at
        // 1E-100), where beside a root it is smaller.
        if ((i == 0 || i == last) && f2 && *f2 != 0 && static_cast<int>(out.roots.size()) < kMaxRoots) {
            const double moved = kEndRounding * std::fabs(x2);
            const double outward = i == 0 ? x2 - moved : x2 + moved, inward = i == 0 ? x2 + moved : x2 - moved;
            const std::optional<double> fo = TryValue(e, outward), fi = TryValue(e, inward);
            const bool crosses = fo && SignsDiffer(*fo, *f2);
            const bool withinRounding =
                fo && fi && std::fabs(*f2) <= std::min(std::fabs(*fo - *f2), std::fabs(*fi - *f2));
            const bool pole = !fi || std::fabs(*f2) > std::fabs(*fi);
            if ((crosses || withinRounding) && !pole) {
                const Halving h = WithinBand(e, x2, moved, floor, A, B);
                if (h.root) listRoot(*h.root, h.error);
            }
        }
        x0 = x1;
        f0 = f1;
        x1 = x2;
        f1 = f2;
    }
    // Where f is exactly 0 at every scan point (X-X, 0*X) every point of the
    // interval is a root; where it cannot be told from 0 as far beyond the
    // interval as it is followed ((X+1)^2-X^2-2*X-1), any point may be one:
    // no list of roots says either.
    const bool everywhere = std::any_of(settled.begin(), settled.end(), [](const Halving& h) { return h.everywhere; });
    if (everywhere && zeroEverywhere && scanned == last)
        return Found::Refusal("La función vale 0 en todo el intervalo [" + rt::NumberText(A) + ", " +
                              rt::NumberText(B) + "]: cada punto de él es raíz de la ecuación.");
    if (everywhere)
        return Found::Refusal("En todo el intervalo [" + rt::NumberText(A) + ", " + rt::NumberText(B) +
                              "] la función no se distingue de 0: su valor queda dentro del redondeo con que se "
                              "calcula, y cualquier punto de él puede ser raíz.");
    std::sort(out.undefinedAt.begin(), out.undefinedAt.end());
    // A root met from a neighbouring step as well is listed once, in order.
    {
        std::vector<size_t> order(out.roots.size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::stable_sort(order.begin(), order.end(), [&](size_t p, size_t q) { return out.roots[p] < out.roots[q]; });
        ExprRoots sorted;
        for (size_t k : order) {
            if (!sorted.roots.empty() &&
                std::fabs(out.roots[k] - sorted.roots.back()) <= out.errors[k] + sorted.errors.back())
                continue;
            if (static_cast<int>(sorted.roots.size()) >= kMaxRoots) break;
            sorted.roots.push_back(out.roots[k]);
            sorted.errors.push_back(out.errors[k]);
            sorted.kinds.push_back(out.kinds[k]);
        }
        out.roots = std::move(sorted.roots);
        out.errors = std::move(sorted.errors);
        out.kinds = std::move(sorted.kinds);
    }
    if (out.roots.empty()) {
        const std::string where = NoValueText(out.undefinedAt);
        return Found::Refusal(where.empty() ? std::string(kNoRoots) : std::string(kNoRoots) + " " + where);
    }
    out.values.reserve(out.roots.size());
    for (double r : out.roots) out.values.push_back(TryValue(e, r).value_or(0.0));
    return out;
}

std::string NoValueText(const std::vector<double>& points) {
    if (points.empty()) return {};
    const std::string first = "La función no tiene valor en x = " + rt::NumberText(points.front());
    if (points.size() == 1) return first + "; la búsqueda saltó ese punto.";
    return first + " ni en otros " + std::to_string(points.size() - 1) +
           " puntos de la búsqueda (el último, x = " + rt::NumberText(points.back()) + "); la búsqueda los saltó.";
}

}  // namespace num
