#include "motion/projectile/listed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "motion/positions.h"
#include "motion/projectile/model.h"
#include "motion/state.h"
#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/linalg.h"
#include "numerics/mathutil.h"
#include "numerics/sensitivity.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace parab {

namespace {

const std::string kCrLf = "\r\n";

double Number(const std::string& text) { return rt::TextToNumber(rt::Trim(text)); }

// A launch speed and angle to the digits that hold, each within its error.
// A speed below zero answers the equations, which hold v0 only through
// v0 cos θ0 and tan θ0: it is the launch at -v0 and θ0 ± 180°, said so.
// A speed that the rounding of the data moves by about its own size, so that
// no digit of it holds, is not determined by them: said so in place of a 0.
std::string Solution(double v0, double th, double v0Error, double thError) {
    if (text::RoundToError(v0, v0Error) == 0)
        return "Solución no determinada: el redondeo de los datos mueve v!0 más que su propio valor.";
    std::string s = "v!0 = " + text::MarkupHeld(v0, v0Error) + ", ;q!0 = " + text::MarkupHeld(th, thError) + "°";
    if (v0 < 0)
        s += kCrLf + "(v!0 < 0: es el lanzamiento con v!0 = " + text::MarkupHeld(-v0, v0Error) +
             ", ;q!0 = " + text::MarkupHeld(num::NormAngle(th + 180), thError) + "°)";
    return s;
}

// The lines of solutions (v0, θ0, v0, θ0, ...) of `solve` from `data`, each
// value to the digits that hold.
text::ResultLines SolutionLines(const num::Computation& solve, const std::vector<double>& data) {
    std::vector<double> v;
    const std::vector<double> e = num::RoundingErrors(solve, data, v, 2);
    text::ResultLines lines{"Solución del sistema:"};
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
        if (k > 0) lines.Add("o bien");
        lines.Add(Solution(v[k], v[k + 1], e[k], e[k + 1]));
    }
    return lines;
}

const char* const kProportionalEquations =
    "El sistema no tiene solución única: sus dos ecuaciones son proporcionales. Revisa los datos.";

// M (tan θ0, u) = r with M = {d0 d1; d2 d3}, r = {d4, d5}: (v0, θ0), or
// nothing with the reason in msg.
std::vector<double> TanAndSecLaunch(const std::vector<double>& d, int kind, std::string& msg) {
    num::Matrix a(2, 2);
    a(1, 1) = d[0];
    a(1, 2) = d[1];
    a(2, 1) = d[2];
    a(2, 2) = d[3];
    std::vector<double> b = {0, d[4], d[5]};
    std::vector<int> indx;
    double det = 0;
    num::LUDec(a, indx, det, msg);
    // The decomposition goes on past a zero pivot (it takes a tiny one), and
    // would answer a system whose equations are proportional with a launch
    // straight down.
    if (msg.empty() && d[0] * d[3] - d[1] * d[2] == 0) {
        msg = kProportionalEquations;
        return {};
    }
    if (msg.empty()) num::LUBack(a, b, indx, msg);
    if (!msg.empty()) return {};
    const double T = b[1], s = b[2];
    if (!(s > 0)) {
        msg = kNoSolution;
        return {};
    }
    // cos² θ0 = 1/(1 + tan² θ0), from tan θ0 itself: the way back from the
    // angle loses digits near ±90°.
    const double sec2 = 1 + T * T;
    return {kind == 1 ? std::sqrt(sec2 / s) : std::sqrt(sec2) / s, num::ArcTanDeg(T)};
}

// The launches of A tan θ0 + B/(v0² cos² θ0) = C, D tan θ0 + E/(v0 cos θ0)
// = F (two, or one where D = 0 leaves a linear equation in tan θ0 or the
// roots are one), or nothing. Speeds come from tan θ0 itself (1/cos θ0 =
// √(1 + tan² θ0)): the way back from the angle loses digits near ±90°.
std::vector<double> PairLaunches(const std::vector<double>& d) {
    const double A = d[0], B = d[1], C = d[2], D = d[3], E = d[4], F = d[5];
    std::vector<double> v;
    if (E == 0) {
        // The second equation is D tan θ0 = F alone, and the first then gives
        // w²: both signs of w answer, the second a launch backwards (said so
        // where it is shown). No single angle where D = 0, nor w where B = 0.
        if (D == 0 || B == 0) return v;
        const double T = F / D, square = (C - A * T) / B;
        if (!(square > 0)) return v;
        const double speed = std::sqrt(1 + T * T) / std::sqrt(square), angle = num::ArcTanDeg(T);
        return {speed, angle, -speed, angle};
    }
    // Each coefficient sized by its terms: a double root that their rounding
    // splits or makes complex is one launch.
    using std::fabs;
    for (const double T :
         num::QuadraticRootsOfData(B * D * D, A * E * E - 2 * B * D * F, B * F * F - C * E * E, fabs(B * D * D),
                                   fabs(A * E * E) + fabs(2 * B * D * F), fabs(B * F * F) + fabs(C * E * E))) {
        // w = 1/(v0 cos θ0) from the second equation, (F - D T)/E, or from the
        // first, ±√((C - A T)/B) with the sign of the second: the one whose
        // terms cancel less (F - D T loses the digits of a root near F/D).
        const double linear = F - D * T, square = C - A * T;
        // w = 0 asks an endless speed: that root is no launch.
        if (linear == 0) continue;
        double w = rt::Div(linear, E);
        if (B != 0 && square / B > 0 &&
            (std::fabs(C) + std::fabs(A * T)) / std::fabs(square) <
                2 * (std::fabs(F) + std::fabs(D * T)) / std::fabs(linear))
            w = std::copysign(std::sqrt(square / B), linear / E);
        v.push_back(rt::Div(std::sqrt(1 + T * T), w));
        v.push_back(num::ArcTanDeg(T));
    }
    return v;
}

// The launches of A tan θ0 + B/(v0² cos² θ0) = C with v0 cos θ0 = D (kind 1,
// one) or v0 sen θ0 = D (kind 2, two or one), or nothing.
std::vector<double> ComponentLaunches(const std::vector<double>& d, int kind) {
    const double A = d[0], B = d[1], C = d[2], D = d[3];
    if (kind == 1) {
        const double T = (C - B / (D * D)) / A;
        return {D * std::sqrt(1 + T * T), num::ArcTanDeg(T)};
    }
    std::vector<double> v;
    if (D == 0) {
        // v0 sen θ0 = 0: a horizontal launch, whose u = 1/(v0 cos θ0)² the
        // first equation gives (C/B); forwards, or backwards (said so).
        const double u = rt::Div(C, B);
        if (!(u > 0)) return v;
        const double speed = 1 / std::sqrt(u);
        return {speed, 0.0, -speed, 0.0};
    }
    for (const double T :
         num::QuadraticRootsOfData(B / (D * D), A, -C, std::fabs(B / (D * D)), std::fabs(A), std::fabs(C))) {
        // tan θ0 = 0 gives no launch: no speed has v0 sen θ0 = D there.
        if (T == 0) continue;
        v.push_back(rt::Div(D * std::sqrt(1 + T * T), T));
        v.push_back(num::ArcTanDeg(T));
    }
    return v;
}

}  // namespace

// ---------------------------------------------------------------- systems

StepResult TanAndSecSystem(const std::array<std::array<double, 3>, 3>& M, const std::array<double, 3>& r, int kind) {
    const std::vector<double> data = {M[1][1], M[1][2], M[2][1], M[2][2], r[1], r[2]};
    std::string msg;
    TanAndSecLaunch(data, kind, msg);
    if (!msg.empty()) return Refuse(msg);
    const num::Computation solve = [kind](const std::vector<double>& d) {
        std::string unused;  // a moved system without solution is left out
        return TanAndSecLaunch(d, kind, unused);
    };
    std::vector<double> v;
    const std::vector<double> e = num::RoundingErrors(solve, data, v);
    if (text::RoundToError(v[0], e[0]) == 0)
        return Refuse("Los datos no determinan la solución: su redondeo mueve v0 más que su propio valor.");
    StepResult o;
    o.lines = {"Solución del sistema:", "v!0 = " + text::MarkupHeld(v[0], e[0]),
               ";q!0 = " + text::MarkupHeld(v[1], e[1]) + "°"};
    return o;
}

StepResult TanSecPairWithV0Cos(double A, double B, double C, double D, double E, double F) {
    const std::vector<double> data = {A, B, C, D, E, F};
    if (PairLaunches(data).empty()) return Refuse(kNoSolution);
    StepResult o;
    o.lines = SolutionLines(PairLaunches, data);
    return o;
}

StepResult TanSecWithComponent(double A, double B, double C, double D, int kind) {
    if (kind != 1 && kind != 2) return {};
    // Code 29 needs A for the angle and D for the speed; code 30 has both
    // from its quadratic, or from the horizontal launch where D = 0.
    if (kind == 1 && (A == 0 || D == 0)) return Refuse("Datos no válidos.");
    if (kind == 2 && D == 0 && B == 0) return Refuse("Datos no válidos.");
    const std::vector<double> data = {A, B, C, D};
    if (ComponentLaunches(data, kind).empty()) return Refuse(kNoSolution);
    StepResult o;
    o.lines = SolutionLines([kind](const std::vector<double>& d) { return ComponentLaunches(d, kind); }, data);
    return o;
}

// ---------------------------------------------------------------- crossings

namespace {

// A launch's velocity from its data: (v0x, v0y) typed as such, or from v0
// and θ0, so that a move of θ0 by its rounding moves both as it should.
std::pair<double, double> Velocity(double p, double q, bool components) {
    if (components) return {p, q};
    return {p * num::CosDeg(q), p * num::SinDeg(q)};
}

// The crossings of the paths of bodies 1 and 2 and when each body passes
// there: x, then the times of bodies 1 and 2, for each crossing, from d =
// {t0, x0, y0, and v0, θ0 or v0x, v0y (`components`) of body 1, the same of
// body 2}. In the time τ since body 1's launch, body 2 passes the same x at
// p + r τ (r = U1/U2, p = (x01 - x02)/U2), and equal heights there give
//   g/2 (r² - 1) τ² + (W1 - r W2 + g p r) τ + (y01 - y02 - p W2 + g/2 p²) = 0,
// which holds no curvature 4.9/U² of a steep launch; with |U1| = |U2|
// (`linear`) the one crossing of the lines that remain. Nothing when they
// do not cross.
std::vector<double> Crossings(const std::vector<double>& d, std::array<bool, 2> components, bool linear) {
    const auto [U1, W1] = Velocity(d[3], d[4], components[0]);
    const auto [U2, W2] = Velocity(d[8], d[9], components[1]);
    const double r = rt::Div(U1, U2), p = rt::Div(d[1] - d[6], U2);
    const double qa = linear ? 0 : kHalfG * (r - 1) * (r + 1);
    // W1 - r W2 = (W1 U2 - U1 W2) / U2, which for two launches given by
    // their angles is v1 v2 sen(θ1 - θ2) / U2: exactly 0 at one angle.
    const bool angles = !components[0] && !components[1];
    const double cross = angles ? d[3] * d[8] * num::SinDeg(d[4] - d[9]) : W1 * U2 - U1 * W2;
    // The size each coefficient's rounding scales with: the sine of the
    // angles' difference carries the rounding of that difference in radians
    // (0 at parallel launches but for it).
    using std::fabs;
    const double crossSize =
        angles ? fabs(d[3] * d[8]) * (fabs((d[4] - d[9]) * num::kDegToRad) + 1) : fabs(W1 * U2) + fabs(U1 * W2);
    const double qb = rt::Div(cross, U2) + kG * p * r;
    const double qc = d[2] - d[7] - p * W2 + kHalfG * p * p;
    const double sizeA = kHalfG * (r * r + 1), sizeB = crossSize / fabs(U2) + fabs(kG * p * r),
                 sizeC = fabs(d[2]) + fabs(d[7]) + fabs(p * W2) + kHalfG * p * p;
    std::vector<double> v;
    for (const double tau : num::QuadraticRootsOfData(qa, qb, qc, sizeA, sizeB, sizeC)) {
        v.push_back(d[1] + U1 * tau);
        v.push_back(d[0] + tau);
        v.push_back(d[5] + p + r * tau);
    }
    return v;
}

}  // namespace

StepResult IntersectTrajectories() {
    const Launch L1 = LaunchNumbers(1), L2 = LaunchNumbers(2);
    const auto& m = Model();
    const bool both = m.kinds[1].complete && m.kinds[2].complete;
    // A body launched vertically has no trajectory coefficients of its own.
    if (both && (num::IsNear(L1.vx0, 0, kZeroTol) || num::IsNear(L2.vx0, 0, kZeroTol)))
        return Refuse("Maneja este caso con otra rutina.");
    if (!both) return Refuse("Me falta una de las ecuaciones de trayectoria.");
    const double a0[3] = {0, m.TrajCoefs0[1], m.TrajCoefs0[2]};
    const double a1[3] = {0, m.TrajCoefs1[1], m.TrajCoefs1[2]};
    const double a2[3] = {0, m.TrajCoefs2[1], m.TrajCoefs2[2]};
    // Each body's launch as typed: v0 and θ0, or the components.
    std::array<bool, 2> components{};
    std::vector<double> data;
    for (int b = 1; b <= 2; ++b) {
        const BodyLaunch& l = m.launch[b];
        components[b - 1] = motion::ComponentColumn(motion::TableColOfPoint(b, 0));
        const Launch L = b == 1 ? L1 : L2;
        data.insert(data.end(), {L.t0, L.x0, L.y0, components[b - 1] ? L.vx0 : l.v0.ToNumber(),
                                 components[b - 1] ? L.vy0 : l.theta0.ToNumber()});
    }
    // Horizontal speeds that differ only by their rounding (mirror launches
    // at one speed) are equal: their difference would put a crossing at 1E16.
    // A speed from v0 and θ0 carries the rounding of θ0 in radians, v0 sen θ0
    // times its size, besides its own.
    auto speedRounding = [&](int b) {
        const double U = std::fabs(b == 1 ? L1.vx0 : L2.vx0);
        const double slope = components[b - 1] ? 0
                                               : std::fabs(data[5 * (b - 1) + 3] * num::SinDeg(data[5 * (b - 1) + 4]) *
                                                           data[5 * (b - 1) + 4] * num::kDegToRad);
        return 4 * std::numeric_limits<double>::epsilon() * (U + slope);
    };
    const bool linear = std::fabs(std::fabs(L1.vx0) - std::fabs(L2.vx0)) <= speedRounding(1) + speedRounding(2);
    std::vector<double> v;
    const std::vector<double> e = num::RoundingErrors(
        [components, linear](const std::vector<double>& d) { return Crossings(d, components, linear); }, data, v, 3);
    if (v.empty()) return Refuse("Las trayectorias no se intersecan.");
    // Each crossing: where it is and when each body passes there, the times
    // to the digits that hold.
    auto when = [&](size_t k) {
        return "t = " + text::MarkupHeld(v[k + 1], e[k + 1]) + " y en t = " + text::MarkupHeld(v[k + 2], e[k + 2]);
    };
    StepResult o;
    if (v.size() == 3) {
        // One crossing: of the lines that remain, or where the paths touch.
        const double x = v[0], y = a0[1] + a1[1] * x + a2[1] * x * x;
        o.lines = {"Punto de intersección:", "(" + text::FormatNumText(x) + ", " + text::FormatNumText(y) + ")",
                   "Los móviles 1 y 2 pasan respectivamente por allí en ", when(0)};
        return o;
    }
    for (size_t k = 0; 3 * k < v.size(); ++k) {
        const double x = v[3 * k];
        const size_t b = k + 1;  // point 1 on body 1's path, point 2 on body 2's
        const double y = a0[b] + a1[b] * x + a2[b] * x * x;
        o.lines.Add("Punto de intersección " + std::to_string(k + 1) + ":");
        o.lines.Add("(" + text::FormatNumText(x) + ", " + text::FormatNumText(y) + ")");
        o.lines.Add("Los móviles 1 y 2 pasan respectivamente por allí en ");
        o.lines.Add(when(3 * k));
    }
    return o;
}

// ---------------------------------------------------------------- incline

StepResult RangeOnIncline(int body, const std::string& s1Text, const std::string& s2Text, double beta) {
    if (beta == 90) return Refuse("Resuelve el problema de otra manera.");
    rt::ExpectIndex(body, 1, 2, "body of the range on an incline");
    const BodyLaunch& l = Model().launch[body];
    const double t0 = l.t0.ToNumber(), x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber();
    const double vx = l.vx0.ToNumber(), v0 = l.v0.ToNumber(), th = l.theta0.ToNumber();
    const double s1 = Number(s1Text), s2 = Number(s2Text);
    const double tb = num::TanDeg(beta);
    const double a = rt::Div(kHalfG, std::pow(v0 * num::CosDeg(th), 2));
    // The path meets the line where a X² + (tan β - tan θ) X + s2 - s1 tan β
    // = 0, each coefficient sized by its terms: a line tangent to the path
    // is one point.
    const double tth = num::TanDeg(th);
    const std::vector<double> r = num::QuadraticRootsOfData(
        a, tb - tth, s2 - s1 * tb, a, std::fabs(tb) + std::fabs(tth), std::fabs(s2) + std::fabs(s1 * tb));
    if (r.empty()) return Refuse("La trayectoria del móvil " + std::to_string(body) + " no interseca la recta.");
    // The body is on its path from the launch on: a meeting before it is
    // none.
    std::vector<double> after;
    for (const double X : r)
        if (rt::Div(X, vx) >= 0) after.push_back(X);
    if (after.empty())
        return Refuse("La trayectoria del móvil " + std::to_string(body) +
                      " no interseca la recta después del lanzamiento.");
    StepResult o;
    for (size_t i = 0; i < after.size(); ++i) {
        const double X = after[i];
        const double x = x0 + X, y = (s2 + y0) + tb * (X - s1);
        const double t = t0 + rt::Div(X, vx);
        const double Rng = num::Hypot(x - s1 - x0, y - s2 - y0);
        const std::string k = std::to_string(i + 1);
        o.lines.Add("Solución " + k + ":" + kCrLf + "$r!c = (" + text::FormatNumText(x) + ", " +
                    text::FormatNumText(y) + "), t!c = " + text::FormatNumText(t) + kCrLf +
                    "Alcance sobre el plano inclinado: R!" + k + " = " + text::FormatNumText(Rng));
    }
    return o;
}

// ---------------------------------------------------------------- distance

Distance PathDistance(int body, double t1, double& t2) {
    Distance d;
    d.message = "No pude calcular la distancia recorrida.";
    if (t1 == t2) return d;
    if (t1 > t2) std::swap(t1, t2);
    rt::ExpectIndex(body, 1, 2, "body of the path distance");
    const auto& m = Model();
    const double A1 = m.TrajCoefs1[body], A2 = m.TrajCoefs2[body];
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), vx = l.vx0.ToNumber(), t0 = l.t0.ToNumber();
    const std::string expr = "r(1 + (" + rt::NumberText(A1) + "+2*" + rt::NumberText(A2) + "*X" + ")^2)";
    const double xa = (t1 - t0) * vx + x0, xb = (t2 - t0) * vx + x0;
    double S = 0;
    for (double eps : {1E-06, 1E-04, 1E-03}) {
        const rt::Outcome<num::SimpsonIntegral> s = num::IntegrateExpr(expr, xa, xb, eps);
        S = s.ok() ? s->value : 0;
        if (S != 0) break;
    }
    if (S == 0) return d;
    d.message.clear();
    d.S = S;
    d.lines = {"La distancia recorrida por el móvil " + std::to_string(body) + " entre" + kCrLf + "los tiempos " +
                   text::MarkupNumber(t1) + " y " + text::MarkupNumber(t2) + ", correspondientes a las posiciones" +
                   kCrLf + "x = " + text::FormatNumText(xa) + " y x = " + text::FormatNumText(xb) + " es:",
               text::FormatNumText(S)};
    return d;
}

// ---------------------------------------------------------------- collision

namespace {

// The times and angles of body 2's hits on body 1, (tc, θ2) after each
// other, from d = {x0, y0, v0, θ0 of body 1, T0, X0, Y0, V0 of body 2};
// `real` says whether the quadratic in tc has real roots.
// The quadratic a tc² + b tc + c = 0 of the hits, from d as in
// CollisionHits, and the size of the terms of each coefficient:
// {a, b, c, |a|, |b|, |c| of the terms}.
std::array<double, 6> CollisionQuadratic(const std::vector<double>& d) {
    const double x0 = d[0], y0 = d[1], v0 = d[2], th0 = d[3], T0 = d[4], X0 = d[5], Y0 = d[6], V = d[7];
    const double vx1 = v0 * num::CosDeg(th0), vy1 = v0 * num::SinDeg(th0);
    const double dx = x0 - X0, dy = y0 - Y0 + kHalfG * T0 * T0, w = vy1 - kG * T0;
    using std::fabs;
    // vx1² + w² - V², from the speeds themselves: equal speeds thrown at one
    // instant leave the linear equation, not the rounding of cos² + sen².
    return {(v0 - V) * (v0 + V) + kG * T0 * (kG * T0 - 2 * vy1),
            2 * dx * vx1 + 2 * dy * w + 2 * V * V * T0,
            dx * dx + dy * dy - V * V * T0 * T0,
            v0 * v0 + V * V + kG * fabs(T0) * (kG * fabs(T0) + 2 * fabs(vy1)),
            2 * (fabs(dx * vx1) + fabs(dy * w) + V * V * fabs(T0)),
            dx * dx + dy * dy + V * V * T0 * T0};
}

// Whether every instant is a hit: body 2 launched from where body 1 is at
// T0, as fast as body 1 is then, the quadratic vanishes within the rounding
// of its terms.
bool HitsAtEveryInstant(const std::vector<double>& d) {
    const auto q = CollisionQuadratic(d);
    auto vanishes = [](double x, double size) {
        return std::fabs(x) <= 8 * std::numeric_limits<double>::epsilon() * size;
    };
    return vanishes(q[0], q[3]) && vanishes(q[1], q[4]) && vanishes(q[2], q[5]);
}

std::vector<double> CollisionHits(const std::vector<double>& d, bool& real) {
    const double x0 = d[0], y0 = d[1], v0 = d[2], th0 = d[3], T0 = d[4], X0 = d[5], Y0 = d[6];
    const double vx1 = v0 * num::CosDeg(th0), vy1 = v0 * num::SinDeg(th0);
    const double dx = x0 - X0, dy = y0 - Y0 + kHalfG * T0 * T0, w = vy1 - kG * T0;
    const auto q = CollisionQuadratic(d);
    const double a = q[0], b = q[1], c = q[2];
    // Each coefficient sized by its terms (the speeds' by v0², V² and the
    // fall's): one that vanishes within their rounding leaves the equation it
    // becomes, and a double root stays one.
    using std::fabs;
    const std::vector<double> roots = num::QuadraticRealRoots(a, b, c);
    std::vector<double> v;
    real = !roots.empty();
    for (const double tc : roots) {
        // Body 2 can hit only after its own launch.
        if (!(tc > T0)) continue;
        // The direction of body 1 seen from body 2's launch point fallen
        // freely: cosine and sine are 1 in square at a root, but for the
        // rounding, which must not lose a hit straight along x.
        // A component within the rounding of the speed's run is none: a hit
        // straight back along x is at 180°, not -180°.
        const double run = 8 * std::numeric_limits<double>::epsilon() * (std::fabs(v0) + kG * std::fabs(T0)) * tc;
        double sx = dx + vx1 * tc, sy = dy + w * tc;
        if (std::fabs(sx) <= run + 8 * std::numeric_limits<double>::epsilon() * std::fabs(dx)) sx = 0;
        if (std::fabs(sy) <= run + 8 * std::numeric_limits<double>::epsilon() * std::fabs(dy)) sy = 0;
        v.push_back(tc);
        v.push_back(std::atan2(sy, sx) * num::kRadToDeg);
    }
    return v;
}

// Whether body 2, launched at V and Θ2 degrees from (X0, Y0) at T0, is
// where body 1 is at tc, with d as in CollisionHits: the check every hit
// passes before it is shown. The two positions agree to far more digits
// than the rounding of the data can spoil.
bool HitHolds(const std::vector<double>& d, double V, double th2, double tc) {
    const double x0 = d[0], y0 = d[1], v0 = d[2], th0 = d[3], T0 = d[4], X0 = d[5], Y0 = d[6];
    const double vx1 = v0 * num::CosDeg(th0), vy1 = v0 * num::SinDeg(th0);
    const double U = V * num::CosDeg(th2), W = V * num::SinDeg(th2), tau = tc - T0;
    auto agree = [](double a, double b, double size) {
        return std::isfinite(a) && std::isfinite(b) && std::fabs(a - b) <= 1e-9 * size;
    };
    using std::fabs;
    const double x1 = x0 + vx1 * tc, x2 = X0 + U * tau;
    const double y1 = y0 + vy1 * tc - kHalfG * tc * tc, y2 = Y0 + W * tau - kHalfG * tau * tau;
    // A component of a velocity carries the rounding of the speed's size
    // (cos 90° is not 0 in binary): the runs are sized by the speeds.
    const double runs = fabs(v0 * tc) + fabs(V * tau);
    return tc > T0 && agree(x1, x2, fabs(x0) + fabs(X0) + runs) &&
           agree(y1, y2, fabs(y0) + fabs(Y0) + runs + kHalfG * (tc * tc + tau * tau));
}

// The cosine and sine of a launch angle in degrees, each 0 where it lies
// within the rounding of the angle turned into radians (cos 90°, sen 180°
// are not 0 in binary): a vertical launch has no run, a horizontal one no
// rise.
std::array<double, 2> LaunchDirection(double th) {
    const double c = num::CosDeg(th), s = num::SinDeg(th);
    const double rounding = 8 * std::numeric_limits<double>::epsilon() * (std::fabs(th * num::kDegToRad) + 1);
    return {std::fabs(c) <= rounding ? 0.0 : c, std::fabs(s) <= rounding ? 0.0 : s};
}

// How the meeting of a launch at a given angle with body 1 comes out: one
// instant, none (the relative motion never passes through body 1), any, one
// before body 2's launch, or at its very instant.
enum class AngleHitForm { One, Never, Any, Before, AtLaunch };

// Body 2's speed and the collision time for its launch angle Θ2, {V, tc},
// from d = {x0, y0, v0, θ0 of body 1, T0, X0, Y0, Θ2 of body 2}. Gravity
// pulls both alike, so with W = V (tc - T0) the two coordinates of the
// meeting are linear in tc and W:
//   vx1 tc - cos Θ2 W = X0 - x0,
//   (vy1 - g T0) tc - sen Θ2 W = Y0 - y0 - g/2 T0²,
// whose determinant is v0 sen(θ0 - Θ2) - g T0 cos Θ2. Where it vanishes
// within the rounding of its terms, and of the angles in radians, there is
// no single meeting: nothing, and `form` says whether none or any.
std::vector<double> AngleHit(const std::vector<double>& d, AngleHitForm& form) {
    const double x0 = d[0], y0 = d[1], v0 = d[2], th0 = d[3], T0 = d[4], X0 = d[5], Y0 = d[6], th2 = d[7];
    const double vx1 = v0 * num::CosDeg(th0), w = v0 * num::SinDeg(th0) - kG * T0;
    const auto [c, s] = LaunchDirection(th2);
    const double dx = X0 - x0, dy = Y0 - y0 - kHalfG * T0 * T0;
    using std::fabs;
    auto vanishes = [](double x, double size) { return fabs(x) <= 8 * std::numeric_limits<double>::epsilon() * size; };
    const double r0 = fabs(th0 * num::kDegToRad) + 1, r2 = fabs(th2 * num::kDegToRad) + 1;
    const double det = v0 * num::SinDeg(th0 - th2) - kG * T0 * c;
    if (vanishes(det, fabs(v0) * (fabs((th0 - th2) * num::kDegToRad) + 1) + fabs(kG * T0) * r2)) {
        const double speeds = fabs(v0) * r0 + fabs(kG * T0);
        const bool any = vanishes(vx1 * dy - w * dx, speeds * (fabs(dx) + fabs(dy))) &&
                         vanishes(c * dy - s * dx, r2 * (fabs(dx) + fabs(dy)));
        form = any ? AngleHitForm::Any : AngleHitForm::Never;
        return {};
    }
    const double tc = rt::Div(c * dy - s * dx, det), W = rt::Div(vx1 * dy - w * dx, det);
    form = tc > T0 ? AngleHitForm::One : tc == T0 ? AngleHitForm::AtLaunch : AngleHitForm::Before;
    if (form != AngleHitForm::One) return {};
    return {rt::Div(W, tc - T0), tc};
}

}  // namespace

CollisionPlan PlanCollision(const std::string& tcText) {
    CollisionPlan p;
    const auto& m = Model();
    const int col = motion::TableColOfPoint(2, 0);
    if (motion::ComponentColumn(col)) {
        p.message = "El modo cs-md del móvil 2 debe ser \"md\".";
        return p;
    }
    if (!m.kinds[1].complete) {
        p.message = "No tengo las ecs. de mov. del móvil 1.";
        return p;
    }
    const BodyLaunch& l1 = m.launch[1];
    if (l1.t0.ToNumber() != 0) {
        p.message = "En esta rutina el tiempo inicial del primer móvil debe ser 0.";
        return p;
    }
    if (m.kinds[2].complete) {
        p.message = "Las ecs. de mov. del móvil 2 deben tener al menos un parámetro V0 o Theta0.";
        return p;
    }
    if (!m.kinds[2].v0 && !m.kinds[2].theta0 && !m.kinds[2].v0theta0) {
        p.message = "Debes plantear las ecs. de mov. del móvil 2.";
        return p;
    }
    const double x0 = l1.x0.ToNumber(), y0 = l1.y0.ToNumber(), v0 = l1.v0.ToNumber();
    const double th0 = l1.theta0.ToNumber();
    const double vx1 = v0 * num::CosDeg(th0), vy1 = v0 * num::SinDeg(th0);
    auto x1 = [&](double t) { return x0 + vx1 * t; };
    auto y1 = [&](double t) { return y0 + vy1 * t - kHalfG * t * t; };
    const BodyLaunch& l2 = m.launch[2];
    const double T0 = l2.t0.ToNumber(), X0 = l2.x0.ToNumber(), Y0 = l2.y0.ToNumber();
    const bool noV = l2.v0.IsEmptyText(), noTh = l2.theta0.IsEmptyText(), noTc = tcText.empty();
    const std::string head1 = "Móvil 2: T!0 = " + text::MarkupNumber(T0) + ", X!0 = " + text::MarkupNumber(X0);

    if (noV && noTh && !noTc) {
        const double tc = Number(tcText);
        if (!(tc > T0)) {
            p.message = "El tiempo del choque debe ser mayor que el tiempo inicial del móvil 2.";
            return p;
        }
        // Body 2 covers in tc - T0 what separates body 1 at tc from body 2's
        // launch point fallen freely: its launch velocity, {V, Θ2}.
        const auto launch = [](const std::vector<double>& d) -> std::vector<double> {
            const double x0 = d[0], y0 = d[1], v0 = d[2], th0 = d[3], T0 = d[4], X0 = d[5], Y0 = d[6], tc = d[7];
            const double tau = tc - T0;
            const double Dx = x0 + v0 * num::CosDeg(th0) * tc - X0,
                         Dy = y0 + v0 * num::SinDeg(th0) * tc - kHalfG * tc * tc - Y0 + kHalfG * tau * tau;
            return {num::Hypot(Dx, Dy) / tau, num::VectorAngleDeg(Dx / tau, Dy / tau)};
        };
        std::vector<double> found;
        const std::vector<double> e = num::RoundingErrors(launch, {x0, y0, v0, th0, T0, X0, Y0, tc}, found);
        const double V = found[0], th = found[1];
        // A speed 0 within the rounding of the data is no launch, and has no
        // direction: body 2 released from rest meets body 1 at tc.
        if (V <= e[0]) {
            p.message =
                "No existe solución: la rapidez sería 0. El móvil 2 no se lanza: soltado en reposo, el "
                "móvil 1 lo alcanza en tc = " +
                text::RoundedText(tc) + ", en x = " + text::RoundedText(x1(tc)) + ", y = " + text::RoundedText(y1(tc)) +
                ".";
            return p;
        }
        p.kase = 1;
        p.V0s = {V};
        p.thetas = {th};
        p.writeFirst = false;
        p.lines = {
            head1, "Y!0 = " + text::MarkupNumber(Y0) + ", t!c = " + text::MarkupNumber(tc),
            "Se halló:" + kCrLf + "V!0 = " + text::FormatNumText(V) + ", ;q!2 = " + text::FormatNumText(th),
            "Chocan en:" + kCrLf + "x!c = " + text::FormatNumText(x1(tc)) + ", y!c = " + text::FormatNumText(y1(tc))};
        return p;
    }
    if (noV && !noTh && noTc) {
        const double Th = l2.theta0.ToNumber();
        const std::vector<double> data = {x0, y0, v0, th0, T0, X0, Y0, Th};
        AngleHitForm form = AngleHitForm::One;
        const std::vector<double> first = AngleHit(data, form);
        // Body 2 can hit only after its own launch, and only forwards along
        // the angle given.
        if (form != AngleHitForm::One) {
            p.message = form == AngleHitForm::Never
                            ? "No existe solución: con ese ángulo ninguna rapidez lleva al móvil 2 hasta el móvil 1."
                        : form == AngleHitForm::Before
                            ? "No existe solución: con ese ángulo el choque sería antes del lanzamiento del móvil 2."
                        : form == AngleHitForm::AtLaunch
                            ? "No existe solución: con ese ángulo el choque sería en el instante mismo del lanzamiento "
                              "del móvil 2 (tc = T0)."
                            : "Solución no determinada: con ese ángulo el móvil 2 alcanza al móvil 1 en cualquier "
                              "instante, con la rapidez que corresponde a cada uno.";
            return p;
        }
        std::vector<double> v;
        const std::vector<double> e = num::RoundingErrors(
            [](const std::vector<double>& d) {
                AngleHitForm unused = AngleHitForm::One;  // a moved system without one meeting is left out
                return AngleHit(d, unused);
            },
            data, v);
        const double V = v[0], tc = v[1];
        // A speed 0 within the rounding of the data is no launch: body 2
        // released from rest falls onto body 1's path whatever the angle,
        // and a launch at rest is none to set up.
        if (std::fabs(V) <= e[0]) {
            p.message =
                "No existe solución: con ese ángulo la rapidez sería 0. El móvil 2 no se lanza: soltado en "
                "reposo, el móvil 1 lo alcanza en tc = " +
                text::RoundedText(tc) + ", en x = " + text::RoundedText(x1(tc)) + ", y = " + text::RoundedText(y1(tc)) +
                ".";
            return p;
        }
        if (V < 0) {
            p.message = "No existe solución: con ese ángulo el móvil 2 tendría que lanzarse en sentido contrario, a " +
                        text::FormatNumText(num::NormAngle(Th + 180)) + "°.";
            return p;
        }
        if (!HitHolds(data, V, Th, tc)) {
            p.message = kNoSolution;
            return p;
        }
        p.kase = 2;
        p.V0s = {V};
        p.thetas = {Th};
        p.writeFirst = false;
        p.lines = {
            head1, "Y!0 = " + text::MarkupNumber(Y0) + ", ;q!2 = " + l2.theta0.ToText() + "°",
            "Se halló:" + kCrLf + "V!0 = " + text::MarkupHeld(V, e[0]) + ", t!c = " + text::MarkupHeld(tc, e[1]),
            "Chocan en:" + kCrLf + "x!c = " + text::FormatNumText(x1(tc)) + ", y!c = " + text::FormatNumText(y1(tc))};
        return p;
    }
    if (!noV && noTh && noTc) {
        const double V = l2.v0.ToNumber();
        const std::vector<double> data = {x0, y0, v0, th0, T0, X0, Y0, V};
        if (HitsAtEveryInstant(data)) {
            p.message =
                "Solución no determinada: el móvil 2 parte de donde está el móvil 1 en T0, tan rápido como "
                "él; lanzado en su dirección, lo acompaña en todo instante.";
            return p;
        }
        bool real = false;
        CollisionHits(data, real);
        if (!real) {
            p.message = "No existe solución.";
            return p;
        }
        const std::vector<double> first = CollisionHits(data, real);
        const num::Computation hits = [&first](const std::vector<double>& d) {
            bool unused = false;  // a moved quadratic without real roots is left out
            std::vector<double> w = CollisionHits(d, unused);
            // An angle a move takes across ±180° is the same direction: taken
            // on the side of the first run's angles.
            for (size_t k = 1; k < w.size(); k += 2)
                for (size_t j = 1; j < first.size(); j += 2)
                    if (std::fabs(w[k] - first[j]) > 180 && std::fabs(std::fabs(w[k] - first[j]) - 360) < 1)
                        w[k] += w[k] < first[j] ? 360 : -360;
            return w;
        };
        std::vector<double> found;
        const std::vector<double> err = num::RoundingErrors(hits, data, found, 2);
        std::vector<double> tcs, ths;
        std::vector<std::string> tcShown, thShown;
        for (size_t k = 0; k + 1 < found.size(); k += 2) {
            // A time that the rounding of the data moves by its own size is
            // none: the root of a term that vanishes but for the rounding.
            if (!(err[k] < std::fabs(found[k]))) continue;
            if (!HitHolds(data, V, found[k + 1], found[k])) continue;
            tcs.push_back(found[k]);
            ths.push_back(found[k + 1]);
            tcShown.push_back(text::HeldText(found[k], err[k]));
            thShown.push_back(text::HeldText(found[k + 1], err[k + 1]));
        }
        if (tcs.empty()) {
            p.message = kNoSolution;
            return p;
        }
        p.kase = 3;
        const std::string head2 = "Y!0 = " + text::MarkupNumber(Y0) + ", V!0 = " + l2.v0.ToText();
        p.thetas = ths;
        p.V0s.assign(ths.size(), V);
        if (tcs.size() == 1) {
            p.writeFirst = true;
            p.lines = {head1, head2, "Se halló t!c = " + text::MarkupMinus(tcShown[0]),
                       "correspondiente a ;Q!2 = " + text::MarkupMinus(thShown[0])};
        } else {
            p.writeFirst = false;
            p.prompt = "Los móviles chocan cuando" + kCrLf + "tc = " + tcShown[0] + " o cuando tc = " + tcShown[1] +
                       "," + kCrLf + "que corresponden a THETA = " + thShown[0] + " y THETA = " + thShown[1] + kCrLf +
                       "Para plantear las ecuaciones con el primer ángulo oprime el " + kCrLf +
                       "botón \"Sí\". Para con el segundo oprime \"No\".";
            p.lines = {
                head1, head2,
                "Se hallaron t!c = " + text::MarkupMinus(tcShown[0]) + " y t!c = " + text::MarkupMinus(tcShown[1]),
                "correspondientes a ;Q!2 = " + text::MarkupMinus(thShown[0]) +
                    " y ;Q!2 = " + text::MarkupMinus(thShown[1])};
        }
        return p;
    }
    return p;
}

// ---------------------------------------------------------------- ground mover

namespace {

// The meetings of body 1, launched at θ0 from (x0, y0) at t0, with the mover
// at (u t, 0): (tc, v0) after each other, from d = {u, θ0, t0, x0, y0};
// nothing when there is none. A horizontal launch (y0 above 0) meets it
// once, at the fall's end. With T = tc - t0 and k = u t0 - x0 the run gives
// v0 cos θ0 T = u T + k and the height v0 sen θ0 T = g/2 T² - y0; the run
// times sen θ0 less the height times cos θ0 leaves
//   g/2 cos θ0 T² - u sen θ0 T - (y0 cos θ0 + k sen θ0) = 0,
// solved divided by cos θ0 (g/2 T² - u tan θ0 T - (y0 + k tan θ0) = 0)
// where that is not 0; a vertical launch loses the leading term, and the
// run alone fixes T. Where both start at one point at t0 (the constant term
// 0), the root T = 0 is that start, which every speed meets: no meeting of
// its own.
std::vector<double> MoverMeetings(const std::vector<double>& d) {
    const double u = d[0], th = d[1], t0 = d[2], x0 = d[3], y0 = d[4];
    if (th == 0) {
        const double T = std::sqrt(2 * y0 / kG), tc = T + t0;
        return {tc, (u * tc - x0) / T};
    }
    const auto [c, s] = LaunchDirection(th);
    const double k = u * t0 - x0;
    using std::fabs;
    const bool vertical = c == 0;
    const double tn = vertical || s == 0 ? 0 : num::TanDeg(th);
    const double a = vertical ? 0 : kHalfG, b = vertical ? -u * s : -u * tn, c0 = vertical ? -k * s : -y0 - k * tn;
    std::vector<double> v;
    for (const double T :
         num::QuadraticRootsOfData(a, b, c0, a, fabs(b), vertical ? fabs(c0) : fabs(y0) + fabs(k * tn))) {
        if (T == 0) continue;
        v.push_back(T + t0);
        // v0 from the height, (g/2 T² - y0) / (T sen θ0), or from the run,
        // (u T + k) / (T cos θ0): the one whose terms cancel less (the height
        // at a low launch loses what the run keeps); a vertical launch has
        // only the height, a horizontal one only the run.
        const double h = kHalfG * T * T, run = u * T;
        auto loss = [](double p, double q) {
            if (p + q == 0) return p == 0 ? 1.0 : std::numeric_limits<double>::infinity();
            return (fabs(p) + fabs(q)) / fabs(p + q);
        };
        const bool byRun = s == 0 || (c != 0 && loss(run, k) < loss(h, -y0));
        v.push_back(byRun ? rt::Div(run + k, c * T) : rt::Div(h - y0, s * T));
    }
    return v;
}

// Whether body 1, launched at θ0 with v0 from (x0, y0) at t0, is where the
// mover is at tc, with d as in MoverMeetings: the check every meeting passes
// before it is shown. The two positions agree to far more digits than the
// rounding of the data can spoil.
bool MeetHolds(const std::vector<double>& d, double tc, double v0) {
    const double u = d[0], th = d[1], t0 = d[2], x0 = d[3], y0 = d[4];
    const auto [c, s] = LaunchDirection(th);
    const double T = tc - t0, fall = kHalfG * T * T;
    using std::fabs;
    auto agree = [](double a, double b, double size) {
        return std::isfinite(a) && std::isfinite(b) && fabs(a - b) <= 1e-9 * size;
    };
    return agree(x0 + v0 * c * T, u * tc, fabs(x0) + fabs(v0 * T) + fabs(u * tc)) &&
           agree(y0 + v0 * s * T - fall, 0, fabs(y0) + fabs(v0 * T) + fall);
}

}  // namespace

MeetPlan PlanMeetMover(const std::string& uText, const std::string& tcText) {
    MeetPlan p;
    const BodyLaunch& l = Model().launch[1];
    const double t0 = l.t0.ToNumber(), x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber();
    p.t0 = t0;
    p.x0 = x0;
    p.y0 = y0;
    const bool hasV = !l.v0.IsEmptyText(), hasTh = !l.theta0.IsEmptyText();
    const bool hasU = !uText.empty(), hasTc = !tcText.empty();
    const std::string data = "Datos: x!0 = " + text::MarkupNumber(x0) + ", y!0 = " + text::MarkupNumber(y0) + kCrLf +
                             "t!0 = " + text::MarkupNumber(t0);
    if (!hasV && !hasTh && hasU && hasTc) {
        const double u = Number(uText), tc = Number(tcText);
        const double T = tc - t0;
        const double vy = rt::Div(kHalfG * T * T - y0, T), vx = rt::Div(u * tc - x0, T);
        const double th = num::VectorAngleDeg(vx, vy), v0 = num::Hypot(vx, vy);
        p.kase = 1;
        p.lines = {
            data + ", u = " + uText + ", t!c = " + tcText,
            "Se halló v!0 = " + text::FormatNumText(v0) + ", ;q!0 = " + text::FormatNumText(th),
            "El proyectil encuentra al móvil en el punto " + kCrLf + "x = " + text::FormatNumText(u * tc) + ", y = 0",
            ""};
        p.launches = {{v0, th}};
        return p;
    }
    if (!hasV && hasTh && hasU && !hasTc) {
        const double u = Number(uText), th = l.theta0.ToNumber();
        p.kase = 2;
        // One meeting: its instant and speed, to set up the equations with.
        const auto oneMeeting = [&](const std::vector<double>& v, const std::vector<double>& e) {
            p.lines = {data + ", u = " + uText, "Solución: Alcance en t!c = " + text::MarkupHeld(v[0], e[0]) + kCrLf +
                                                    "con v!0 = " + text::MarkupHeld(v[1], e[1])};
            p.launches = {{v[1], th}};
            p.ask = Ask::YesNo;
            p.prompt = "¿Deseas plantear las ecuaciones con la solución obtenida?";
            return p;
        };
        if (th == 0) {
            if (y0 == 0) {
                p.message = "Caso no aplicable.";
                return p;
            }
            if (y0 < 0) {
                p.message = kNoSolution;
                return p;
            }
            std::vector<double> v;
            const std::vector<double> e = num::RoundingErrors(MoverMeetings, {u, th, t0, x0, y0}, v);
            return oneMeeting(v, e);
        }
        std::vector<double> found;
        const std::vector<double> d = {u, th, t0, x0, y0};
        const std::vector<double> err = num::RoundingErrors(MoverMeetings, d, found, 2);
        // A flight time that the rounding of the data moves by its own size
        // is none (a root of a term that vanishes but for the rounding), and
        // a meeting is shown only where the body meets the mover.
        std::vector<double> v, e;
        for (size_t i = 0; i + 1 < found.size(); i += 2) {
            if (!(err[i] < std::fabs(found[i] - t0)) || !MeetHolds(d, found[i], found[i + 1])) continue;
            v.insert(v.end(), {found[i], found[i + 1]});
            e.insert(e.end(), {err[i], err[i + 1]});
        }
        // A vertical launch from where the mover rests keeps the run at every
        // instant: each flight time has its own speed.
        if (v.empty() && LaunchDirection(th)[0] == 0 && u == 0 && x0 == 0) {
            p.message =
                "Solución no determinada: el lanzamiento es vertical desde donde está el móvil en reposo; "
                "el proyectil lo encuentra en cualquier instante, con la v0 que corresponde a cada uno.";
            return p;
        }
        if (v.empty()) {
            p.message = kNoSolution;
            return p;
        }
        if (v.size() == 2) return oneMeeting(v, e);
        p.lines = {data + ", u = " + uText};
        std::vector<double> tcs;
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            tcs.push_back(v[i]);
            p.launches.push_back({v[i + 1], th});
            p.lines.Add("Solución " + std::to_string(i / 2 + 1) + ": Alcance en t!c = " + text::MarkupHeld(v[i], e[i]) +
                        kCrLf + "con v!0 = " + text::MarkupHeld(v[i + 1], e[i + 1]));
        }
        p.lines.Add("");
        p.ask = Ask::YesNoCancel;
        p.prompt = "Para plantear las ecuaciones con la primera solución oprime" + kCrLf +
                   "el botón \"Sí\". Para con la segunda oprime \"No\".";
        p.title = "Soluciones: tc = " + text::RoundedText(tcs[0]) + " y " + text::RoundedText(tcs[1]);
        return p;
    }
    if (hasV && !hasTh && !hasU && hasTc) {
        const double v0 = l.v0.ToNumber(), tc = Number(tcText), T = tc - t0;
        const double s = rt::Div(kHalfG * T * T - y0, v0 * T);
        if (std::fabs(s) > 1) {
            p.message = kNoSolution;
            return p;
        }
        const double th = num::ArcSinDeg(s);
        const double u = rt::Div(x0 + v0 * num::CosDeg(th) * T, tc);
        p.kase = 3;
        p.lines = {data + ", t!c = " + tcText,
                   "Solución: u = " + text::FormatNumText(u) + ", ;q!0 = " + text::FormatNumText(th),
                   "El choque es en x = " + text::FormatNumText(u * tc)};
        p.launches = {{v0, th}};
        p.ask = Ask::OKCancel;
        p.prompt = "Para plantear las ecuaciones de movimiento con el valor " + kCrLf +
                   "calculado del ángulo oprime el botón \"Aceptar\".";
        return p;
    }
    if (!hasV && hasTh && !hasU && hasTc) {
        const double th = l.theta0.ToNumber(), tc = Number(tcText), T = tc - t0;
        const double v0 = rt::Div(kHalfG * T * T - y0, T * num::SinDeg(th));
        const double u = rt::Div(x0 + v0 * num::CosDeg(th) * T, tc);
        p.kase = 4;
        p.lines = {data + ", ;q = " + l.theta0.ToText() + ", t!c = " + text::MarkupNumber(tc),
                   "Solución: v!0 = " + text::FormatNumText(v0) + ", u = " + text::FormatNumText(u),
                   "El choque es en x = " + text::FormatNumText(u * tc)};
        p.launches = {{v0, th}};
        p.ask = Ask::OKCancel;
        p.prompt = "Para plantear las ecuaciones de movimiento con el valor " + kCrLf +
                   "calculado de v0 oprime el botón \"Aceptar\".";
        return p;
    }
    if (hasV && !hasTh && hasU && !hasTc) {
        const double u = Number(uText), v0 = l.v0.ToNumber();
        const double k = u * t0 - x0, D = u * u - kG * y0 - v0 * v0, uk2 = 2 * u * k;
        p.kase = 5;
        p.u = u;
        p.v0 = v0;
        p.poly = rt::NumberText(std::pow(kG, 2) * 0.25) + "*X^4" + (D >= 0 ? "+" : "-") + rt::NumberText(std::fabs(D)) +
                 "*X^2" + (uk2 < 0 ? "-" : "+") + rt::NumberText(std::fabs(uk2)) + "*X" + "+" +
                 rt::NumberText(k * k + y0 * y0);
        return p;
    }
    return p;
}

std::string MoverQuarticPrompt() {
    return "Resulta una ecuación cuártica para el tiempo tc-t0" + kCrLf +
           "Se buscará una solución para el tiempo tc-t0" + kCrLf +
           "entre tc-t0 = 0 y el valor de tc-t0 que especifiques aquí.";
}

text::ResultLines MoverQuarticLines(const MeetPlan& p, const std::string& uText, const std::string& v0Text, double B,
                                    const std::vector<double>& roots, const std::vector<double>& fvals,
                                    const std::vector<double>& errors) {
    const double k = p.u * p.t0 - p.x0;
    if (fvals.size() != roots.size()) rt::Fault("a root of the collision polynomial without its value");
    std::string found;
    for (size_t i = 0; i < roots.size(); ++i) {
        const double T = roots[i], error = i < errors.size() ? errors[i] : 0;
        // The angle that meets both conditions: horizontal u T + k, vertical
        // 4.9 T^2 - y0, both over v0 T; it may move as far as it does
        // between the ends of the root's bound.
        auto angle = [&](double t) {
            const double vt = rt::Div(1.0, p.v0 * t);
            return num::VectorAngleDeg((p.u * t + k) * vt, (kHalfG * t * t - p.y0) * vt);
        };
        const double th = angle(T);
        double thError = 0;
        if (error > 0)
            for (const double end : {T - error, T + error})
                if (end != 0) thError = std::max(thError, std::fabs(angle(end) - th));
        found += "Se halló la raíz t!c = " + text::MarkupHeld(T + p.t0, error) + " en el intervalo [" +
                 text::MarkupNumber(p.t0) + ", " + text::MarkupNumber(p.t0 + B) + "]." + kCrLf +
                 "El polinomio en T vale " + text::MarkupNumber(fvals[i]) + " allí." + kCrLf +
                 "Corresponde a ;q!0 = " + text::MarkupHeld(th, thError) + kCrLf;
    }
    return {"Datos: u = " + uText + ", v!0 = " + v0Text,
            "El problema planteado da lugar a la siguiente ecuación para" + kCrLf +
                "T = t!c ;- t!0, donde t!c es el tiempo del encuentro entre el proyectil y el móvil:",
            p.poly + " = 0",
            found,
            "Verifica que el o los valores encontrados para tc sean mayores que t0.",
            "Se insertó el polinomio en la casilla de la calculadora por si deseas modificar el "
            "intervalo de búsqueda."};
}

}  // namespace parab
