// The quadratic, the cubic and the trigonometric equations.
#include "numerics/equations.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "numerics/mathutil.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {
constexpr double kTwoPi = 6.28318530717958;
inline double Z(double x) { return x + 0.0; }  // no negative zero

Roots SolveCubicForm(double a, double b, double c, double d);
}  // namespace

Roots SolveQuadratic(double a, double b, double c) {
    auto real = [](double x1, double x2) { return Roots{2, {Z(x1), Z(x2), 0.0}, 0.0, 0.0}; };
    auto pair = [](double re, double im) { return Roots{0, {}, re, im}; };
    if (b == 0.0) {
        double t = rt::Div(-c, a);
        if (t >= 0) {
            double r = std::sqrt(t);
            return real(r, -r);
        }
        return pair(0.0, std::sqrt(std::fabs(t)));
    }
    double d = rt::Sub(rt::Mul(b, b), rt::Mul(4 * a, c));
    double s = std::sqrt(std::fabs(d));
    if (d >= 0) {
        double q = -0.5 * (b + rt::Sgn(b) * s);
        return real(rt::Div(q, a), rt::Div(c, q));
    }
    return pair(Z(rt::Div(-b, 2 * a)), Z(rt::Div(s, 2 * a)));
}

std::vector<double> QuadraticRealRoots(double a, double b, double c) {
    if (a == 0) {
        if (b == 0) return {};
        return {Z(rt::Div(-c, b))};
    }
    if (c == 0) {
        if (b == 0) return {0.0};
        return {Z(rt::Div(-b, a)), 0.0};
    }
    if (b != 0 && rt::Sub(rt::Mul(b, b), rt::Mul(4 * a, c)) == 0) return {Z(rt::Div(-b, 2 * a))};
    const Roots r = SolveQuadratic(a, b, c);
    if (r.real != 2) return {};
    return {r.x[0], r.x[1]};
}

namespace {
// A real root of a x³ + b x² + c x + d from the trigonometric or Cardano form
// carries the rounding of those steps, a few units of the last place of the
// roots' size: a root 0 came out as -3.5E-15. Newton steps on the
// coefficients themselves, each kept only when it brings the polynomial
// closer to 0, take it to the root the coefficients give (0 exactly there).
double Polished(double x, double a, double b, double c, double d) {
    auto p = [&](double t) { return ((a * t + b) * t + c) * t + d; };
    double fx = p(x);
    for (int step = 0; step < 3 && fx != 0 && std::isfinite(fx); ++step) {
        const double slope = (3 * a * x + 2 * b) * x + c;
        if (slope == 0 || !std::isfinite(slope)) break;
        const double next = x - fx / slope, fnext = p(next);
        if (!std::isfinite(next) || !(std::fabs(fnext) < std::fabs(fx))) break;
        x = next;
        fx = fnext;
    }
    return x;
}
}  // namespace

Roots SolveCubic(double a, double b, double c, double d) {
    Roots r = SolveCubicForm(a, b, c, d);
    if (a == 0.0) return r;
    for (int i = 0; i < r.real; ++i) r.x[static_cast<size_t>(i)] = Z(Polished(r.x[static_cast<size_t>(i)], a, b, c, d));
    return r;
}

CubicRoots AnalyseCubic(double a, double b, double c, double d) {
    // How far the rounding of the coefficients (half a unit of the last
    // place of each typed decimal) and of evaluating p may move p at a
    // point, with a margin, relative to the size of its terms there.
    constexpr double kRounding = 4 * std::numeric_limits<double>::epsilon();
    using Complex = std::complex<double>;
    const double A = std::fabs(a), B = std::fabs(b), C = std::fabs(c), D = std::fabs(d);
    auto size = [&](double m) { return ((A * m + B) * m + C) * m + D; };
    auto p = [&](Complex z) { return ((a * z + b) * z + c) * z + d; };
    auto dp = [&](Complex z) { return (3.0 * a * z + 2.0 * b) * z + c; };
    // How far that rounding, δ, moves the roots about a point x: to the
    // nearest y where the growth of p from x, |p'| y + |p''/2| y² + |a| y³,
    // reaches δ, at most the least of δ/|p'|, √(δ/|p''/2|) and ∛(δ/|a|).
    // About a cluster of m roots this is (δ/|p⁽ᵐ⁾/m!|)^(1/m); at a simple
    // root, δ/|p'|. With the last place of the point itself.
    auto reach = [&](Complex x) {
        const double m = std::abs(x), delta = kRounding * size(m);
        double y = std::cbrt(delta / A);
        const double slope = std::abs(dp(x)), curvature = std::abs(3.0 * a * x + b);
        if (slope > 0) y = std::min(y, delta / slope);
        if (curvature > 0) y = std::min(y, std::sqrt(delta / curvature));
        return y + 2 * std::numeric_limits<double>::epsilon() * m;
    };
    // The roots from the trigonometric or Cardano form carry the rounding of
    // those steps (a pair beside a large root came out with im 0.00100000527
    // for 0.001, a pair at a double root 3E-9 apart for 6E-11): Newton steps
    // on the coefficients, each kept only while it brings p closer to 0 (a
    // few dozen where a cluster slows them), take each to the root they give.
    auto polished = [&](Complex w) {
        Complex fw = p(w);
        for (int step = 0; step < 100 && std::abs(fw) > 0; ++step) {
            const Complex slope = dp(w);
            if (std::abs(slope) == 0) break;
            const Complex next = w - fw / slope, fnext = p(next);
            if (!std::isfinite(next.real()) || !std::isfinite(next.imag()) || !(std::abs(fnext) < std::abs(fw))) break;
            w = next;
            fw = fnext;
        }
        return w;
    };
    const Roots r = SolveCubic(a, b, c, d);
    std::array<Complex, 3> z{r.x[0], r.x[1], r.x[2]};
    CubicRoots out;
    if (r.real != 3) {
        z[1] = polished({r.re, std::fabs(r.im)});
        z[2] = std::conj(z[1]);
    }
    z[0] = polished(z[0]);
    // How many roots are real: the form's count, unless the quadratic below
    // parts a pair into two.
    int real = r.real;
    if (real == 3) {
        z[1] = polished(z[1]);
        z[2] = polished(z[2]);
    }
    // The two roots beside the largest, also from the quadratic left once it
    // is divided out, from the constant term up (stable for the largest
    // root), polished: where the coefficients spread over many powers of ten
    // (-1, 1E6, 1, -4) the trigonometric and Cardano forms lose the small
    // roots to the large one's rounding. The two whose values are nearer 0
    // stand.
    size_t big = 0;
    for (size_t k = 1; k < 3; ++k)
        if (std::abs(z[k]) > std::abs(z[big])) big = k;
    if (z[big].imag() == 0 && z[big].real() != 0 && a != 0) {
        const double root = z[big].real();
        const double q0 = -d / root, q1 = (q0 - c) / root, q2 = (q1 - b) / root;
        const Roots w = SolveQuadratic(q2, q1, q0);
        const size_t i = big == 0 ? 1 : 0, j = big == 2 ? 1 : 2;
        auto worst = [&](Complex u, Complex v) { return std::max(std::abs(p(u)), std::abs(p(v))); };
        if (w.real == 2 && std::isfinite(w.x[0]) && std::isfinite(w.x[1])) {
            Complex w0 = polished(w.x[0]), w1 = polished(w.x[1]);
            // Each in the place of the root it stands for.
            if (std::abs(w1 - z[i]) + std::abs(w0 - z[j]) < std::abs(w0 - z[i]) + std::abs(w1 - z[j]))
                std::swap(w0, w1);
            if (worst(w0, w1) < worst(z[i], z[j])) {
                z[i] = w0;
                z[j] = w1;
                real = 3;
            }
        }
    }
    // Roots whose spread about their centre is within a small factor of
    // what the rounding can move them about it are one multiple root, real:
    // a pair 1E-5 from a real root at 1 is a triple root, 3.2E-5 from it a
    // pair (the rounding moves them about 2E-5 and 7E-6). Past that factor
    // the imaginary part of a pair is ten times its error, a digit that
    // holds.
    constexpr double kWithin = 2.25;
    // The roots of p', each within how far the rounding of p' about it (as
    // that of p above) can move it; two roots it can move together are one
    // double root of p', not two extremes.
    if (a != 0) {
        const Roots q = SolveQuadratic(3 * a, 2 * b, c);
        auto reachQ = [&](double x) {
            const double m = std::fabs(x), delta = kRounding * ((3 * A * m + 2 * B) * m + C);
            double y = std::sqrt(delta / (3 * A));
            const double slope = std::fabs(6 * a * x + 2 * b);
            if (slope > 0) y = std::min(y, delta / slope);
            return y + 2 * std::numeric_limits<double>::epsilon() * m;
        };
        if (q.real == 2) {
            const double e0 = reachQ(q.x[0]), e1 = reachQ(q.x[1]);
            if (std::fabs(q.x[0] - q.x[1]) > e0 + e1) {
                out.extremes = 2;
                out.extreme = {q.x[0], q.x[1]};
                out.extremeError = {e0, e1};
            }
        }
    }
    // The equation as it is: c and d exactly 0 leave x² (b x + a x³), the
    // root 0 twice, exactly, beside -b/a (a root no rounding of c or d
    // moves, which the polishing of a pair about 0 only halves towards).
    if (a != 0 && b != 0 && c == 0 && d == 0) {
        const double other = Z(rt::Div(-b, a));
        out.real = 2;
        out.x = {other, 0.0, 0.0};
        out.multiplicity = {1, 2, 0};
        out.error = {reach(other), 0.0, 0.0};
        return out;
    }
    const double t = rt::Div(-b, 3 * a);  // the mean of the three, where p'' is 0
    double spread3 = 0;
    for (const Complex& w : z) spread3 = std::max(spread3, std::abs(w - t));
    // The extremes stand as p' tells them above: a cluster of roots the
    // rounding of p cannot part may lie between two turns that p' places to
    // many digits (roots 1E-4 apart, turns parted by a millionth of them).
    auto triple = [&] {
        out.real = 1;
        out.x = {Z(t), 0.0, 0.0};
        out.multiplicity = {3, 0, 0};
        out.error = {std::max(std::cbrt(kRounding * size(std::fabs(t)) / A), spread3), 0.0, 0.0};
        return out;
    };
    if (spread3 <= kWithin * reach(t)) return triple();
    // Two real roots are one when the rounding can move them together (a
    // simple root beside a double one moves less than the double one); the
    // complex pair is, as a cluster, about its real part.
    auto pairs = [&](size_t i, size_t j) {
        if (i == 1 && real != 3) return z[1].imag() <= kWithin * reach(z[1].real());
        return std::abs(z[i] - z[j]) <= reach(z[i]) + reach(z[j]);
    };
    const bool c12 = pairs(1, 2), c01 = real == 3 && pairs(0, 1), c02 = real == 3 && pairs(0, 2);
    if (c01 || c02 || c12) {
        const size_t i = c12 ? 1 : 0, j = c12 || c02 ? 2 : 1;
        const double mean = 0.5 * (z[i] + z[j]).real(), half = 0.5 * std::abs(z[i] - z[j]);
        // The double root, at the pair's mean, within its reach or the
        // pair's half distance.
        const double x0 = mean, spread = std::max(reach(x0), half);
        // The other root: the sum of the three is -b/a.
        const double other = Z(Polished(rt::Div(-b, a) - 2 * x0, a, b, c, d));
        const double otherError = reach(other);
        out.real = 2;
        out.x = {other, Z(x0), 0.0};
        out.multiplicity = {1, 2, 0};
        out.error = {otherError, spread, 0.0};
        return out;
    }
    const std::array<double, 3> e{reach(z[0]), reach(z[1]), reach(z[2])};
    out.real = real == 3 ? 3 : 1;
    for (size_t k = 0; k < static_cast<size_t>(out.real); ++k) {
        out.x[k] = z[k].real();
        out.multiplicity[k] = 1;
        out.error[k] = e[k];
    }
    if (real != 3) {
        out.re = Z(z[1].real());
        out.im = std::fabs(z[1].imag());
        out.pairError = e[1];
    }
    return out;
}

namespace {
Roots SolveCubicForm(double a, double b, double c, double d) {
    if (a == 0.0) return SolveQuadratic(b, c, d);
    const double a1 = rt::Div(b, a), a2 = rt::Div(c, a), a3 = rt::Div(d, a);
    const double Q = rt::Checked((a1 * a1 - 3 * a2) / 9);
    const double R = rt::Checked((2 * a1 * a1 * a1 - 9 * a1 * a2 + 27 * a3) / 54);
    const double R2 = rt::Checked(R * R), Q3 = rt::Checked(Q * Q * Q);
    const double shift = a1 / 3;
    if (R2 < Q3) {
        // Three real roots. Rounding may carry the cosine a hair beyond 1.
        double cosTheta = std::clamp(R / std::pow(Q, 1.5), -1.0, 1.0);
        double theta = ArcCosDeg(cosTheta) * kDegToRad;
        double m = -2 * std::sqrt(Q);
        return Roots{3,
                     {Z(m * std::cos(theta / 3) - shift), Z(m * std::cos((theta + kTwoPi) / 3) - shift),
                      Z(m * std::cos((theta - kTwoPi) / 3) - shift)},
                     0.0,
                     0.0};
    }
    double sigma = R >= 0 ? 1.0 : -1.0;
    double A = -sigma * std::cbrt(std::fabs(R) + std::sqrt(R2 - Q3));
    double B = A == 0.0 ? 0.0 : Q / A;
    return Roots{1, {Z(A + B - shift), 0.0, 0.0}, Z(-(A + B) / 2 - shift), Z(std::sqrt(3.0) / 2 * (A - B))};
}
}  // namespace

std::optional<std::array<double, 2>> SolveTrigEquation(double a, double b, double c) {
    const double R = Hypot(a, b);
    const double phi = VectorAngleDeg(a, b);
    if (IsWithinPercent(std::fabs(c), R, 0.01)) {
        double alpha = c < 0 ? 0.0 : 180.0;
        return std::array<double, 2>{NormAngle(phi + alpha), NormAngle(phi - alpha)};
    }
    if (std::fabs(c) > R) return std::nullopt;
    double alpha = ArcCosDeg(-c / R);
    return std::array<double, 2>{NormAngle(phi - alpha), NormAngle(phi + alpha)};
}

bool IsWithinPercent(double a, double b, double pct) {
    double p = pct * 0.01;
    return (1 - p) * std::fabs(b) <= std::fabs(a) && std::fabs(a) <= (1 + p) * std::fabs(b);
}

}  // namespace num
