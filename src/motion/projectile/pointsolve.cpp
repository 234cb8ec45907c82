/*
 * Fills points of a projectile body's table and solves one launch datum (v0, θ0, v0x or v0y) from
 * a pair of data at a point, using the body's equations x = Bx + vx t and y = Cy + By t - g t²/2.
 * PlanApplyPoint turns one datum, or a time and height difference between two points, into
 * PointFill rows for the table. The Solve…FromPoint routines each read the body's launch from the
 * ParabModel, refuse degenerate pairs, and derive candidates by the pair's code (12 to 20).
 * PassesThrough then drops any candidate whose launch misses the point after launch. The surviving
 * values get result lines and a Yes/No or Yes/No/Cancel prompt through AskReplant. V0xQuartic and
 * its prompt and lines frame the quartic of the x-and-speed pair, and V0Theta0Relation only writes
 * the relation a pair imposes on v0 and θ0.
 */
#include "motion/projectile/pointsolve.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "motion/positions.h"
#include "motion/projectile/model.h"
#include "motion/state.h"
#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "numerics/sensitivity.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace parab {

// Defined outside the anonymous namespace, so both texts have external linkage: the title asking
// for the upper end of the search interval, and the message when no root lies in it.
const char kSearchTitle[] = "Dar límite superior del intervalo de búsqueda";
const char kNoRootsInInterval[] = "No encontré raíces en el intervalo dado.";

namespace {

using text::FormatTerm;
// Line break used inside the texts of plain message boxes.
const std::string kCrLf = "\r\n";
const std::string kAlpha90 = "El ángulo alfa no puede ser 90° ni -90°.";
const std::string kNotAfterLaunch = "El móvil no alcanza esa altura después del lanzamiento.";

// Texts of a plain message box, which shows no markup: t - t0 ("t",
// "(t - 2)", "(t + 2)"), and a term c s added to a relation (" + 3 s",
// " - s", or "" when c rounds to 0).
std::string PlainShift(double t0) {
    // t0 = -2 gives "(t + 2)" and t0 = 2 gives "(t - 2)". A t0 that rounds to 0 gives bare "t".
    // The sign comes from the unrounded t0, and the magnitude from its rounded text.
    if (text::Rounded(t0) == 0) return "t";
    return std::string("(t ") + (t0 < 0 ? "+ " : "- ") + text::RoundedText(std::fabs(t0)) + ")";
}
// With s = "(t - 2)": c = 3 gives " + 3 (t - 2)", c = -1 gives " - (t - 2)", and a c that rounds
// to 0 gives "". The shown coefficient is the rounded one.
std::string PlainTerm(double c, const std::string& s) {
    const double r = text::Rounded(c);
    if (r == 0) return "";
    const std::string sign = r < 0 ? " - " : " + ";
    return sign + (std::fabs(r) == 1 ? "" : rt::NumberText(std::fabs(r)) + " ") + s;
}

// Only exact ±90 and ±270 count. At these angles the tangent used by the angle codes has no finite
// value.
bool IsRightAngle(double a) { return std::fabs(a) == 90 || std::fabs(a) == 270; }

// Yes/No for one value, Yes/No/Cancel for two.
void AskReplant(StepResult& o, const std::string& one, const std::string& two, const std::string& title1,
                const std::string& title2) {
    // A single value gets Yes/No. Anything else, in practice two values since every caller refuses
    // an empty list first, gets Yes/No/Cancel with the second prompt and title.
    if (o.values.size() == 1) {
        o.ask = Ask::YesNo;
        o.prompt = one;
        o.title = title1;
    } else {
        o.ask = Ask::YesNoCancel;
        o.prompt = two;
        o.title = title2;
    }
}

// The kinds of the two data of a pair of code 12 to 20, in order: 0 the
// time, 1 x, 2 y, 3 the speed, 4 the direction of the velocity.
constexpr int kFirstKind[] = {0, 0, 1, 0, 1, 2, 0, 1, 2};
// Both tables are indexed by code - 12. Code 16 gives kinds 1 and 3, an x and a speed. Code 20
// gives 2 and 4, a y and a direction.
constexpr int kSecondKind[] = {1, 2, 2, 3, 3, 3, 4, 4, 4};

// Whether the launch from (t0, x0, y0) with velocity (vx, vy) passes the
// pair (a, b) of code 12 to 20: at an instant not before the launch the
// first datum holds, and the second with it, to far more digits than the
// rounding of the data can spoil. The check every launch found from a
// point passes before it is shown. A vertical launch, on which x fixes no
// instant, passes an x datum on its line.
bool PassesThrough(double t0, double x0, double y0, double vx, double vy, int code, double a, double b) {
    // Codes outside 12..20 would index past the kind tables.
    rt::ExpectIndex(code, 12, 20, "code of a pair of data");
    using std::fabs;
    const int first = kFirstKind[code - 12], second = kSecondKind[code - 12];
    // Agreement is relative to the size of the terms that built each side. A NaN or infinite side,
    // as left by a division by zero, never agrees.
    auto agree = [](double lhs, double rhs, double size) {
        return std::isfinite(lhs) && std::isfinite(rhs) && fabs(lhs - rhs) <= 1e-9 * size;
    };
    // The sum of the absolute velocity components serves as the scale for deciding that vx has
    // vanished.
    const double speed = fabs(vx) + fabs(vy);
    std::vector<double> taus;  // instants after the launch
    if (first == 0) {
        taus = {a - t0};
    } else if (first == 1) {
        // With vx negligible, x stays at x0 for every instant. Such a launch passes an x datum
        // exactly when it equals x0, and the second datum is not tested.
        if (fabs(vx) <= 1e-12 * speed) return agree(a, x0, fabs(a) + fabs(x0));
        // An x datum fixes a single instant after the launch, (a - x0)/vx.
        taus = {(a - x0) / vx};
    } else {
        // A y datum may be met at up to two instants: the roots of -g/2 τ² + vy τ + (y0 - a) = 0.
        taus = num::QuadraticRootsOfData(-kHalfG, vy, y0 - a, kHalfG, fabs(vy), fabs(y0) + fabs(a));
    }
    for (const double tau : taus) {
        // The test is written negated so that a NaN τ is skipped too. The small tolerance admits
        // an instant a rounding step before the launch.
        if (!(tau >= -1e-9 * (fabs(t0) + fabs(tau)))) continue;
        const double vyAt = vy - kG * tau, fall = kHalfG * tau * tau;
        bool holds = false;
        switch (second) {
        case 1: holds = agree(x0 + vx * tau, b, fabs(x0) + fabs(vx * tau) + fabs(b)); break;
        case 2: holds = agree(y0 + vy * tau - fall, b, fabs(y0) + fabs(vy * tau) + fall + fabs(b)); break;
        case 3: holds = agree(num::Hypot(vx, vyAt), b, speed + kG * fabs(tau) + fabs(b)); break;
        // The direction is tested as a slope, vy(τ) against vx tan b. This avoids wrap-around of
        // angles, and b and b + 180 give the same slope.
        default: {
            const double tb = num::TanDeg(b);
            holds = agree(vyAt, vx * tb, fabs(vy) + kG * fabs(tau) + fabs(vx * tb));
        }
        }
        // One instant meeting both data is enough.
        if (holds) return true;
    }
    return false;
}

// Refusal used when every candidate found by a Solve routine fails PassesThrough.
const std::string kNotOnPath =
    "No hay solución: con ningún valor el móvil pasa por el punto dado después del "
    "lanzamiento.";

}  // namespace

// ---------------------------------------------------------------- a point

ApplyResult PlanApplyPoint(const ParabModel& m, const VelocityModes& components, int body, int point, int refPoint,
                           int code, const rt::Variant& d1, const rt::Variant& d2) {
    // Only the cases that produce rows fill o; an unknown code returns it empty.
    ApplyResult o;
    const int col = motion::TableColOfPoint(body, point);
    const int colRef = motion::TableColOfPoint(body, refPoint);
    // Bx, Cy and By are the coefficients of the body's equations in absolute time, as fillAt uses
    // them: x = Bx + vx t, y = Cy + By t - g t²/2.
    const Launch L = LaunchNumbers(m, body);
    const double vx = L.vx0, Bx = L.Bx(), Cy = L.Cy(), By = L.By();
    // Reports whether column c shows velocity as components (vx, vy) rather than as speed and
    // angle. The column is checked against 1..kMaxPoints before indexing.
    auto byComponents = [&](int c) {
        rt::ExpectIndex(c, 1, motion::kMaxPoints, "column of a point");
        return components[static_cast<size_t>(c)];
    };
    // Builds the row for column c at time t. It holds the position and either the velocity
    // components or the speed and direction, as the column is set.
    auto fillAt = [&](int c, double t) {
        PointFill f{c, t, Bx + vx * t, Cy + By * t - kHalfG * t * t, 0, 0};
        const double vy = By - kG * t;
        if (byComponents(c)) {
            f.p = vx;
            f.q = vy;
        } else {
            f.p = num::Hypot(vx, vy);
            f.q = num::VectorAngleDeg(vx, vy);
        }
        return f;
    };
    // The sizes of the terms of By and Cy, which bound their rounding.
    const double byRun = std::fabs(L.vy0) + kG * std::fabs(L.t0),
                 cyRun = std::fabs(L.y0) + std::fabs(L.vy0 * L.t0) + kHalfG * L.t0 * L.t0;
    // A time counts as after the launch if it is at or after t0, or within kZeroTol of it.
    const auto fromLaunch = [&](double t) { return t >= L.t0 || num::IsNear(t, L.t0, kZeroTol); };
    switch (code) {
    case 5: o.fills.push_back(fillAt(col, d1.ToNumber())); break;
    // An x datum gives t = (x - Bx)/vx through rt::Div.
    case 6: o.fills.push_back(fillAt(col, rt::Div(d1.ToNumber() - Bx, vx))); break;
    case 7: {
        const double y = d1.ToNumber();
        // The times the path is at height y, the one preferred first: a
        // vanished vertical speed leaves ±t, the apex one time.
        const std::vector<double> r =
            num::QuadraticRootsOfData(-kHalfG, By, Cy - y, kHalfG, byRun, cyRun + std::fabs(y));
        // The height is never reached, for instance when it is above the apex.
        if (r.empty()) {
            o.message = kNoSolution;
            return o;
        }
        // The equations hold from the launch on: a time before it is no
        // point of the path (a body thrown downward was at a lower height
        // only before it was thrown).
        const auto it = std::find_if(r.begin(), r.end(), fromLaunch);
        if (it == r.end()) {
            o.message = kNotAfterLaunch;
            return o;
        }
        o.fills.push_back(fillAt(col, *it));
        break;
    }
    case 9: {
        // A vertical velocity datum vy gives t = (By - vy)/g. With vy = 0 this is the apex time
        // By/g. The row always carries components here, whatever the column's setting.
        const double t = (By - d1.ToNumber()) / kG;
        PointFill f = fillAt(col, t);
        f.p = vx;
        f.q = By - kG * t;
        o.fills.push_back(f);
        break;
    }
    case 10: {
        const double v = d1.ToNumber();
        // A negative speed is refused before the quadratic, which would otherwise read it as its
        // square.
        if (v < 0) {
            o.message = "Magnitud negativa.";
            return o;
        }
        // (By - g t)² + vx² = v²: the least speed, at the apex, is one time.
        const auto r = num::QuadraticRootsOfData(kG * kG, -2 * kG * By, By * By + vx * vx - v * v, kG * kG,
                                                 2 * kG * byRun, byRun * byRun + vx * vx + v * v);
        if (r.empty()) {
            o.message = "No hay solución. Verifica los datos.";
            return o;
        }
        std::vector<double> ts;
        // Only times from the launch on are kept, so one or two rows remain.
        std::copy_if(r.begin(), r.end(), std::back_inserter(ts), fromLaunch);
        if (ts.empty()) {
            o.message = "El móvil no alcanza esa rapidez después del lanzamiento.";
            return o;
        }
        for (double t : ts) {
            PointFill f = fillAt(col, t);
            f.p = v;
            f.q = num::VectorAngleDeg(vx, By - kG * t);
            o.fills.push_back(f);
        }
        // With two times, choose is set and the prompt maps Yes to the first row and No to the
        // second.
        if (ts.size() == 1) break;
        const double t1 = ts[0], t2 = ts[1];
        o.choose = true;
        o.prompt = "Para pasar la primera solución a la tabla oprime el botón \"Sí\"." + kCrLf +
                   "Para pasar la solución alternativa oprime \"No\".";
        o.title = "En  t =  " + text::RoundedText(t1) + "  y  t = " + text::RoundedText(t2);
        break;
    }
    case 11: {
        const double th = d1.ToNumber();
        // A direction θ means vy = vx tan θ, so t = (By - vx tan θ)/g. The typed θ is kept as the
        // row's angle.
        const double t = (By - vx * num::TanDeg(th)) / kG;
        PointFill f = fillAt(col, t);
        f.p = num::Hypot(vx, By - kG * t);
        f.q = th;
        o.fills.push_back(f);
        break;
    }
    case 8: {
        // The related point was typed in a cell: one outside the table is bad input.
        rt::CheckIndex(colRef, 1, motion::kMaxPoints);
        const double dt = d1.ToNumber(), dy = d2.ToNumber();
        const double ratio = rt::Div(dy, dt);
        // With dt = tP - tK and dy the rise from K to P: dy = vyK dt - g dt²/2, so vyK = dy/dt + g
        // dt/2 and vyP = vyK - g dt. Example: dt = 2 and dy = 0 give vyK = g and vyP = -g, one
        // second on each side of the apex.
        const double vyK = ratio + kHalfG * dt, vyP = ratio - kHalfG * dt;
        // Each vertical speed fixes its time through vy = By - g t.
        const double tK = (By - vyK) / kG, tP = (By - vyP) / kG;
        const PointFill fK = fillAt(colRef, tK), fP = fillAt(col, tP);
        const Symbols s = BodySymbols(body);
        auto velocityLine = [&](int c, int idx, double vy) {
            if (byComponents(c))
                return s.vxs + "!" + std::to_string(idx) + " = " + text::FormatNumText(vx) + ",   " + s.vys + "!" +
                       std::to_string(idx) + " = " + text::FormatNumText(vy);
            return s.vs + "!" + std::to_string(idx) + " = " + text::FormatNumText(num::Hypot(vx, vy)) + ",   ;q!" +
                   std::to_string(idx) + " = " + text::FormatNumText(num::VectorAngleDeg(vx, vy)) + "°";
        };
        auto pointLine = [&](int idx, const PointFill& f) {
            return "t!" + std::to_string(idx) + " = " + text::FormatNumText(f.t) + ", " + s.xs + "!" +
                   std::to_string(idx) + " = " + text::FormatNumText(f.x) + kCrLf + s.ys + "!" + std::to_string(idx) +
                   " = " + text::FormatNumText(f.y);
        };
        // The five lines are filled at indexes 1 to 5.
        o.lines = text::ResultLines(5);
        o.lines[1] = "Sustituir en las ecuaciones del móvil " + std::to_string(body) + ": ;Dt = " + d1.ToText() +
                     " y ;D" + s.ys + " = " + d2.ToText() + ".";
        o.lines[2] = pointLine(refPoint, fK);
        o.lines[3] = velocityLine(colRef, refPoint, vyK);
        o.lines[4] = pointLine(point, fP);
        o.lines[5] = velocityLine(col, point, vyP);
        // The reference point's row goes first, then the point's own row.
        o.fills = {fK, fP};
        break;
    }
    default: break;
    }
    return o;
}

// ---------------------------------------------------------------- v0

StepResult SolveV0FromPoint(const ParabModel& m, int body, int point, int code, const rt::Variant& d1,
                            const rt::Variant& d2) {
    const Symbols s = BodySymbols(body);
    // The body's equations must be written in v0 for this solve.
    if (!m.kinds[body].v0) return Refuse("No tengo las ecuaciones en función de la velocidad inicial.");
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber(), t0 = l.t0.ToNumber();
    const double th = l.theta0.ToNumber();
    const double a = d1.ToNumber(), b = d2.ToNumber();
    const bool angle = code >= 18 && code <= 20;
    // Each of these refusals catches data that would make a denominator below zero or leave the
    // pair with no information.
    if (angle && b == th) return Refuse("Estás poniendo el ángulo igual al ángulo de lanzamiento.");
    if ((code == 12 || code == 13 || code == 18) && a == t0)
        return Refuse("Estás poniendo el tiempo igual al tiempo inicial.");
    if (code == 12 && b == x0) return Refuse("Estás poniendo x igual a la del punto inicial.");
    if ((code == 19 || code == 14) && a == x0)
        return Refuse("Estás poniendo la coordenada x igual a la del punto inicial.");
    if (angle && IsRightAngle(b)) return Refuse(kAlpha90);

    const double sn = num::SinDeg(th), c = num::CosDeg(th), tn = num::TanDeg(th);
    StepResult o;
    auto& v = o.values;
    std::string data;
    const std::string p = std::to_string(point);
    switch (code) {
    case 12: {
        const double T = a - t0, X = b - x0;
        // x = x0 + v0 cos θ0 T, solved for v0.
        v = {rt::Div(X, T * c)};
        data = "t!" + p + " = " + text::FormatNumText(a) + ",  " + s.xs + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 13: {
        const double T = a - t0, Y = b - y0;
        // y = y0 + v0 sin θ0 T - g T²/2, solved for v0.
        v = {rt::Div(Y + kHalfG * T * T, T * sn)};
        data = "t!" + p + " = " + text::FormatNumText(a) + ",  " + s.ys + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 14: {
        const double X = a - x0, Y = b - y0;
        // The trajectory equation Y = X tan θ0 - g X²/(2 v0² cos² θ0) gives v0² = B/A. For θ0 =
        // 45° and Y = 0: A = -X/2 and B = -g X²/2, so v0² = g X, the level range.
        const double A = (Y - X * tn) * c * c, B = -kHalfG * X * X;
        if (A == 0) return Refuse("Error en los datos.");
        // A negative v0² means the point is above the path for every speed at this angle.
        if (B / A < 0) return Refuse("No hay solución para v0.");
        v = {std::sqrt(B / A)};
        data =
            s.xs + "!" + p + " = " + text::FormatNumText(a) + ",  " + s.ys + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 15: {
        const double T = a - t0;
        const double gT = kG * T;
        // From v² = v0² - 2 g T v0 sin θ0 + g² T², read as a quadratic in v0. Only positive roots
        // are kept.
        const auto r =
            num::QuadraticRootsOfData(1, -2 * gT * sn, gT * gT - b * b, 1, 2 * std::fabs(gT), gT * gT + b * b);
        if (r.empty()) return Refuse(kNoSolution);
        for (const double w : r)
            if (w > 0) v.push_back(w);
        if (v.empty()) return Refuse(kNoSolution);
        data = "t!" + p + " = " + text::FormatNumText(a) + ",  " + s.vs + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 16: {
        const double X = a - x0;
        const double k = rt::Div(kG * X, c);
        // With T = X/(v0 cos θ0), the speed relation multiplied by v0² is a quadratic in u = v0²:
        // u² - (v² + 2 g X tan θ0) u + (g X/cos θ0)² = 0. Each u ≥ 0 gives v0 = √u.
        const auto r =
            num::QuadraticRootsOfData(1, -(b * b + kTwoG * X * tn), k * k, 1, b * b + std::fabs(kTwoG * X * tn), k * k);
        if (r.empty()) return Refuse(kNoSolution);
        for (const double u : r)
            if (u >= 0) v.push_back(std::sqrt(u));
        if (v.empty()) return Refuse(kNoSolution);
        data =
            s.xs + "!" + p + " = " + text::FormatNumText(a) + ",  " + s.vs + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 17: {
        // Energy: v0² = v² + 2 g (y - y0), independent of θ0.
        const double w = b * b + kTwoG * (a - y0);
        if (w < 0) return Refuse(kNoSolution);
        v = {std::sqrt(w)};
        data =
            s.ys + "!" + p + " = " + text::FormatNumText(a) + ",  " + s.vs + "!" + p + " = " + text::FormatNumText(b);
        break;
    }
    case 18: {
        // From tan α = (v0 sin θ0 - g T)/(v0 cos θ0).
        v = {rt::Div(kG * (a - t0), sn - c * num::TanDeg(b))};
        data = "t!" + p + " = " + text::FormatNumText(a) + ",  ;a = " + text::FormatNumText(b);
        break;
    }
    case 19: {
        // At T = X/(v0 cos θ0), tan α = tan θ0 - g X/(v0² cos² θ0). This gives v0² = g X/((sin θ0
        // - cos θ0 tan α) cos θ0).
        const double A = (sn - c * num::TanDeg(b)) * c, B = kG * (a - x0);
        const double q = rt::Div(B, A);
        if (q < 0) return Refuse(kNoSolution);
        v = {std::sqrt(q)};
        data = s.xs + "!" + p + " = " + text::FormatNumText(a) + ", ;a = " + text::FormatNumText(b);
        break;
    }
    case 20: {
        const double ta = num::TanDeg(b);
        // Setting v0 cos θ0 tan α equal to the vertical speed at height a, and squaring both,
        // gives v0² (tan² α cos² θ0 - sin² θ0) = -2 g (a - y0).
        const double A = ta * ta * c * c - sn * sn, B = -kTwoG * (a - y0);
        const double q = rt::Div(B, A);
        if (q < 0) return Refuse(kNoSolution);
        v = {std::sqrt(q)};
        data = s.ys + "!" + p + " = " + text::FormatNumText(a) + ", ;a = " + text::FormatNumText(b);
        break;
    }
    default: return o;
    }
    // Each candidate is checked as a launch with components v0 cos θ0 and v0 sin θ0. A negative v0
    // is checked as the launch it really is, the opposite way.
    std::erase_if(v, [&](double w) { return !PassesThrough(t0, x0, y0, w * c, w * sn, code, a, b); });
    if (v.empty()) return Refuse(kNotOnPath);
    // The lines show the first value, add the second only when there are two, and explain any
    // negative value.
    o.lines = {"Calcular la " + s.vs + "!0 del móvil " + std::to_string(body) + ", con los datos:", data + ".",
               s.vs + "!0 = " + text::FormatNumText(v[0])};
    if (v.size() == 2) o.lines.Add("o bien " + s.vs + "!0 = " + text::FormatNumText(v[1]));
    // A negative speed is a launch the other way: said in words.
    if (std::any_of(v.begin(), v.end(), [](double w) { return w < 0; }))
        o.lines.Add("Una rapidez negativa lanza al móvil en sentido contrario, a " +
                    text::FormatNumText(num::NormAngle(th + 180)) + "°.");
    const std::string head = "¿Deseas replantear las ecuaciones de movimiento " + kCrLf;
    AskReplant(o, head + "con este valor calculado de " + s.vs + "0?",
               head + "con alguno de los 2 valores calculados de " + s.vs +
                   "0?. Si escoges el primero oprime el botón \"Sí\". Para el segundo oprime \"No\".",
               s.vs + "0 = " + text::RoundedText(v[0]),
               s.vs + "0 = " + text::RoundedText(v[0]) + "  o  " + s.vs +
                   "0 = " + text::RoundedText(v.size() > 1 ? v[1] : v[0]));
    return o;
}

// ---------------------------------------------------------------- theta0

StepResult SolveTheta0FromPoint(const ParabModel& m, int body, int point, int code, const rt::Variant& d1,
                                const rt::Variant& d2) {
    const Symbols s = BodySymbols(body);
    if (!m.kinds[body].theta0) return Refuse("No tengo las ecuaciones en función del ángulo de lanzamiento.");
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber(), t0 = l.t0.ToNumber();
    const double v0 = l.v0.ToNumber();
    const double a = d1.ToNumber(), b = d2.ToNumber();
    if ((code == 12 || code == 13 || code == 18) && a == t0)
        return Refuse("Estás poniendo el tiempo igual al tiempo inicial.");
    if (code == 12 && b == x0) return Refuse("Estás poniendo x igual a la del punto inicial.");
    if ((code == 19 || code == 14) && a == x0)
        return Refuse("Estás poniendo la coordenada x igual a la del punto inicial.");
    // The speed at a height follows from energy alone, so this pair cannot determine θ0.
    if (code == 17) return Refuse("Juego de datos no válido, en vista de la relación vi^2 - v0^2 = -2g(yi - y0)");
    if (code >= 18 && code <= 20 && IsRightAngle(b)) return Refuse(kAlpha90);

    double th1 = 0, th2 = 0;
    // Two angles share one sine. 30 gives 30 and 150, -30 gives -30 and -150, and 0 gives 0 and
    // -180.
    auto fromSine = [&](double sv) {
        if (std::fabs(sv) > 1) return false;
        th1 = num::ArcSinDeg(sv);
        th2 = th1 > 0 ? 180 - th1 : -180 - th1;
        return true;
    };
    // A quadratic in tan θ0 with the sizes of the terms of each
    // coefficient: a double root is one angle.
    auto fromQuadratic = [&](double qa, double qb, double qc, double sa, double sb, double sc) {
        const std::vector<double> r = num::QuadraticRootsOfData(qa, qb, qc, sa, sb, sc);
        if (r.empty()) return false;
        th1 = num::ArcTanDeg(r.front());
        th2 = num::ArcTanDeg(r.back());
        return true;
    };
    // Case 18 stems from v0 cos θ0 tan α = v0 sin θ0 - g T. Case 19 stems from v0² cos² θ0 tan α =
    // v0² sin θ0 cos θ0 - g X, rewritten with double angles, which is why its angles are halved.
    auto fromTrig = [&](double ta, double tb, double tc, double factor) {
        const auto r = num::SolveTrigEquation(ta, tb, tc);
        if (!r) return false;
        th1 = (*r)[0] * factor;
        th2 = (*r)[1] * factor;
        return true;
    };
    bool ok = false;
    switch (code) {
    case 12: {
        // cos θ0 = X/(v0 T) gives a pair of opposite angles.
        const double cv = rt::Div(b - x0, v0 * (a - t0));
        if (std::fabs(cv) <= 1) {
            th1 = num::ArcCosDeg(cv);
            th2 = -th1;
            ok = true;
        }
        break;
    }
    case 13: {
        const double T = a - t0;
        // sin θ0 = (Y + g T²/2)/(v0 T).
        ok = fromSine(rt::Div(b - y0 + kHalfG * T * T, v0 * T));
        break;
    }
    case 14: {
        // Writing 1/cos² θ0 as 1 + tan² θ0 turns the trajectory equation into -k tan² θ0 + X tan
        // θ0 - (Y + k) = 0, with k = g X²/(2 v0²).
        const double X = a - x0, k = kHalfG * X * X / (v0 * v0);
        ok = fromQuadratic(-k, X, -(b - y0) - k, k, std::fabs(X), std::fabs(b) + std::fabs(y0) + k);
        break;
    }
    case 15: {
        const double T = a - t0;
        // From v² = v0² - 2 g T v0 sin θ0 + g² T², solved for sin θ0.
        ok = fromSine(rt::Div(v0 * v0 + std::pow(kG, 2) * T * T - b * b, kTwoG * T * v0));
        break;
    }
    case 16: {
        // The speed relation at x becomes k tan² θ0 - 2 g X tan θ0 + (v0² - v² + k) = 0, with k =
        // (g X/v0)².
        const double X = a - x0, k = std::pow(kG * X / v0, 2);
        ok = fromQuadratic(k, -kTwoG * X, (v0 * v0 - b * b) + k, k, std::fabs(kTwoG * X), v0 * v0 + b * b + k);
        break;
    }
    case 18: ok = fromTrig(v0 * num::TanDeg(b), -v0, kG * (a - t0), 1); break;
    case 19: {
        const double h = 0.5 * v0 * v0, ta = num::TanDeg(b);
        ok = fromTrig(h * ta, -h, kG * (a - x0) + h * ta, 0.5);
        break;
    }
    case 20: {
        // w = 1 - 2 g (a - y0)/v0² is the squared ratio of the speed at height a to v0. The
        // horizontal speed, v cos α = v0 cos θ0, then gives cos θ0 = |cos α| √w.
        const double w = 1 - kTwoG * (a - y0) / (v0 * v0);
        if (w >= 0) {
            const double ca = num::CosDeg(b);
            const double cv = std::sqrt(ca * ca * w);
            if (cv <= 1) {
                th1 = num::ArcCosDeg(cv);
                // th1 from ArcCos is never negative, so th2 is its supplement 180 - th1, or -180
                // when th1 is 0. PassesThrough then keeps the angles that fit.
                th2 = th1 > 0 ? 180 - th1 : -180 + std::fabs(th1);
                ok = true;
            }
        }
        break;
    }
    default: return {};
    }
    if (!ok) return Refuse(kNoSolution);
    std::vector<double> found;
    // th2 is skipped when equal to th1, so a double solution is offered once. Each angle must also
    // pass the point.
    for (const double th : {th1, th2})
        if ((found.empty() || th != found.front()) &&
            PassesThrough(t0, x0, y0, v0 * num::CosDeg(th), v0 * num::SinDeg(th), code, a, b))
            found.push_back(th);
    if (found.empty()) return Refuse(kNotOnPath);

    const std::string p = std::to_string(point);
    auto part = [&](int which, double val) -> std::string {
        // which: 0 time, 1 x, 2 y, 3 v, 4 alpha
        switch (which) {
        case 0: return "t!" + p + " = " + text::FormatNumText(val);
        case 1: return s.xs + "!" + p + " = " + text::FormatNumText(val);
        case 2: return s.ys + "!" + p + " = " + text::FormatNumText(val);
        case 3: return s.vs + "!" + p + " = " + text::FormatNumText(val);
        default: return text::FormatNumText(val);
        }
    };
    // Codes 12 to 14 use two spaces and 15 and 16 one. The angle codes add ";a = " because part
    // prints a bare number for kind 4.
    const std::string sep = code <= 14 ? ",  " : code <= 16 ? ", " : ", ;a = ";
    StepResult o;
    o.values = found;
    const std::string head = "Calcular el ángulo de lanzamiento del móvil " + std::to_string(body) + ", con los datos:";
    const std::string dataLine = part(kFirstKind[code - 12], a) + sep + part(kSecondKind[code - 12], b);
    if (found.size() == 1) {
        o.lines = {head, dataLine, ";q!0 = " + text::FormatNumText(found[0])};
        o.ask = Ask::YesNo;
        o.prompt = "¿Deseas replantear las ecuaciones de movimiento con este valor del ángulo?";
        o.title = "theta = " + text::RoundedText(found[0]) + "°";
        return o;
    }
    // found holds both angles here, so th1 and th2 are shown in the order found.
    o.lines = {head, dataLine, ";q!0!1 = " + text::FormatNumText(th1) + ", ;q!0!2 = " + text::FormatNumText(th2)};
    o.ask = Ask::YesNoCancel;
    o.prompt =
        "¿Deseas replantear las ecuaciones de movimiento con alguno de estos valores del "
        "ángulo?" +
        kCrLf +
        "Si deseas tomar el primer valor oprime el botón \"Sí\". Para el segundo valor "
        "oprime el botón \"No\".";
    o.title = "theta1 = " + text::RoundedText(th1) + "°,  theta2 = " + text::RoundedText(th2) + "°";
    return o;
}

// ---------------------------------------------------------------- v0x

StepResult SolveV0xFromPoint(const ParabModel& m, int body, int point, int code, const rt::Variant& d1,
                             const rt::Variant& d2) {
    const Symbols s = BodySymbols(body);
    if (!m.kinds[body].v0x) return Refuse("No tengo las ecuaciones en función de " + s.vs + "0x.");
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber(), t0 = l.t0.ToNumber();
    const double vy = l.vy0.ToNumber();
    const double a = d1.ToNumber(), b = d2.ToNumber();
    if ((code == 12 || code == 18) && a == t0) return Refuse("Estás poniendo el tiempo igual al tiempo inicial.");
    if ((code == 12 && b == x0) || ((code == 19 || code == 14) && a == x0))
        return Refuse("Estás poniendo la coordenada x igual a la del punto inicial.");
    const std::string p = std::to_string(point);
    StepResult o;
    auto& v = o.values;
    std::string data;
    switch (code) {
    case 12:
        // v0x = X/T, from x = x0 + v0x T.
        v = {rt::Div(b - x0, a - t0)};
        data = "En t!" + p + " = " + text::FormatNumText(a) + ",  " + s.xs + "!" + p + " = " + text::FormatNumText(b);
        break;
    case 13: {
        // y does not involve v0x, so the pair is refused with the y relation as a plain text. For
        // example, y0 = 5, v0y = 3 and t0 = 2 give "y = 5 + 3 (t - 2) - …(t - 2)^2".
        const std::string T = PlainShift(t0);
        return Refuse("Estos datos no son aplicables en vista de la relación" + kCrLf + s.ys + " = " +
                      text::RoundedText(y0) + PlainTerm(vy, T) + " - " + kHalfGText + " " + T + "^2");
    }
    case 14: {
        const double X = a - x0, Y = b - y0;
        // At the launch height the relation reduces to vy/v0x = g X/(2 v0x²), so v0x = g X/(2 vy).
        if (num::IsNear(b, y0, kZeroTol)) {
            v = {rt::Div(kHalfG * X * X, vy * X)};
        } else {
            // In 1/v0x: a double root is one value.
            const auto r = num::QuadraticRootsOfData(kHalfG * X * X, -vy * X, Y, kHalfG * X * X, std::fabs(vy * X),
                                                     std::fabs(b) + std::fabs(y0));
            if (r.empty()) return Refuse("No hay solución para v0x.");
            for (const double w : r) v.push_back(rt::Div(1, w));
        }
        data = "Para " + s.xs + "!" + p + " = " + text::FormatNumText(a) + ",  " + s.ys + "!" + p + " = " +
               text::FormatNumText(b);
        break;
    }
    case 15: {
        const double T = a - t0;
        // v² = v0x² + (vy - g T)², so v0x² = v² - (vy - g T)². Zero is refused as well as
        // negative.
        const double w = b * b - vy * vy + kTwoG * vy * T - std::pow(kG, 2) * T * T;
        if (w <= 0) return Refuse(kNoSolution);
        v = {std::sqrt(w)};
        data = "Para t!" + p + " = " + text::FormatNumText(a) + ", " + s.vs + " = " + text::FormatNumText(b);
        break;
    }
    case 17: {
        // Energy gives v0x² = v² - vy² + 2 g (a - y0).
        const double w = b * b - vy * vy + kTwoG * (a - y0);
        if (w <= 0) return Refuse(kNoSolution);
        v = {std::sqrt(w)};
        data = "Para " + s.ys + "!" + p + " = " + text::FormatNumText(a) + ", " + s.vs + "!" + p + " = " +
               text::FormatNumText(b);
        break;
    }
    case 18:
        // A zero angle holds only at the apex, whose time does not involve v0x, so the pair cannot
        // determine it.
        if (b == 0)
            return Refuse("El punto de máxima altura ocurre cuando t = " + text::RoundedText(t0 + vy / kG) + kCrLf +
                          "Luego, esta pareja de datos no es consistente si el ángulo es 0.");
        // tan α = (vy - g T)/v0x.
        v = {rt::Div(vy - kG * (a - t0), num::TanDeg(b))};
        data = "En t!" + p + " = " + text::FormatNumText(a) + ",  ;q = " + text::FormatNumText(b);
        break;
    case 19: {
        const double X = a - x0;
        // tan α v0x² - vy v0x + g X = 0: linear for α = 0, a double root
        // once.
        const double ta = num::TanDeg(b);
        // At T = X/v0x, tan α = (vy - g X/v0x)/v0x, which multiplied by v0x² is the quadratic in
        // the comment above.
        v = num::QuadraticRootsOfData(ta, -vy, kG * X, std::fabs(ta), std::fabs(vy), std::fabs(kG * X));
        if (v.empty()) return Refuse(kNoSolution);
        data = "Para " + s.xs + "!" + p + " = " + text::FormatNumText(a) + ", ;q = " + text::FormatNumText(b);
        break;
    }
    case 20: {
        if (b == 0)
            return Refuse("El punto de máxima altura está en " + s.ys + " = " +
                          text::RoundedText(y0 + vy * vy / kTwoG) + kCrLf +
                          "Esta rutina no es aplicable para alfa = 0.");
        // The vertical speed at height a is ±√w. Each sign gives v0x = vy(a)/tan α, and
        // PassesThrough picks those that fit.
        const double w = vy * vy - kTwoG * (a - y0);
        if (w < 0) return Refuse("No hay solución para " + s.vs + "0x.");
        const double ta = num::TanDeg(b);
        v = {rt::Div(std::sqrt(w), ta), rt::Div(-std::sqrt(w), ta)};
        data = "Para " + s.ys + "!" + p + " = " + text::FormatNumText(a) + ", ;q = " + text::FormatNumText(b);
        break;
    }
    default: return o;
    }
    // Each candidate is checked as a launch with components (v0x, vy).
    std::erase_if(v, [&](double u) { return !PassesThrough(t0, x0, y0, u, vy, code, a, b); });
    if (v.empty()) return Refuse(kNotOnPath);
    std::string values = s.vs + "!0!x = " + text::FormatNumText(v[0]);
    if (v.size() == 2) values += ",  o bien " + s.vs + "!0!x = " + text::FormatNumText(v[1]);
    o.lines = {"Calcular la " + s.vs + "!0!x del móvil " + std::to_string(body) + ", con los datos:", data + ".",
               values};
    const std::string head = "¿Deseas replantear las ecuaciones de movimiento " + kCrLf;
    AskReplant(o, head + "con este valor calculado de " + s.vs + "0x?",
               head + "con alguno de los dos valores calculados de " + s.vs + "0x?" + kCrLf +
                   "Para escoger el primero oprime el botón \"Sí\". Para el segundo oprime el "
                   "botón \"No\".",
               s.vs + "0x = " + text::RoundedText(v[0]),
               s.vs + "0x = " + text::RoundedText(v[0]) + ", " + s.vs +
                   "0x = " + text::RoundedText(v.size() > 1 ? v[1] : v[0]));
    return o;
}

Quartic V0xQuartic(double X, double v0y, double v, const std::string& vs) {
    // The x-and-speed pair gives v² = v0x² + (v0y - g X/v0x)². Multiplied by v0x², this is v0x⁴ +
    // (v0y² - v²) v0x² - 2 g X v0y v0x + g² X² = 0. The constant term is a square, so expr always
    // adds it with "+".
    const double c2 = v0y * v0y - v * v, c1 = -kTwoG * X * v0y, c0 = std::pow(kG * X, 2);
    const std::string s1 = c2 >= 0 ? "+" : "-", s2 = c1 >= 0 ? "+" : "-";
    Quartic q;
    q.expr = "X^4" + s1 + rt::NumberText(std::fabs(c2)) + "*X^2" + s2 + rt::NumberText(std::fabs(c1)) + "*X" + "+" +
             rt::NumberText(c0);
    q.markup = vs + "!0!x¡4" + FormatTerm(true, false, c2, vs + "!0!x¡2") + FormatTerm(true, false, c1, vs + "!0!x") +
               FormatTerm(true, false, c0, 1) + " = 0";
    return q;
}

// Prompt asking for the upper end of the range [0, B] searched for v0x.
std::string V0xQuarticPrompt(const std::string& vs) {
    return "Resulta una ecuación cuártica para v0x." + kCrLf + "Se buscará una solución para la velocidad " + vs +
           "0x" + kCrLf + "comprendida entre 0 y el valor que especifiques aquí.";
}

text::ResultLines V0xQuarticLines(int body, int point, const rt::Variant& x, const rt::Variant& v, const Quartic& q,
                                  const std::vector<double>& roots, const std::vector<double>& fvals,
                                  const std::vector<double>& errors) {
    const Symbols s = BodySymbols(body);
    const std::string p = std::to_string(point);
    // roots and fvals must correspond index by index. A root without an error entry is shown with
    // a bound of 0.
    if (fvals.size() != roots.size()) rt::Fault("a root of the quartic without its value");
    std::string rootsLine;
    for (size_t i = 0; i < roots.size(); ++i)
        rootsLine += s.vs + "!0!x = " + text::MarkupHeld(roots[i], i < errors.size() ? errors[i] : 0) + kCrLf +
                     "El polinomio en " + s.vs + "!0!x vale " + text::MarkupNumber(fvals[i]) + " allí." + kCrLf;
    return {"Datos: " + s.xs + "!" + p + " = " + x.ToText() + ", " + s.vs + "!" + p + " = " + v.ToText() + kCrLf +
                "El problema planteado da lugar a la siguiente ecuación para " + s.vs + "!0!x:",
            q.markup, "Se hallaron estas raíces:", rootsLine,
            "Se insertó el polinomio en la casilla de la calculadora por si deseas modificar el "
            "intervalo de búsqueda."};
}

// ---------------------------------------------------------------- v0y

namespace {

// The values of v0y that the pair (a, b) of kind `code` (13 to 20) gives,
// from d = {v0x, t0, x0, y0, a, b}; nothing when there is none.
std::vector<double> V0yValues(int code, const std::vector<double>& d) {
    // d must be in the order {v0x, t0, x0, y0, a, b}, which is the order the call in
    // SolveV0yFromPoint passes.
    const double vx = d[0], t0 = d[1], x0 = d[2], y0 = d[3], a = d[4], b = d[5];
    using std::fabs;
    switch (code) {
    case 13: {
        const double T = a - t0;
        // From y = y0 + v0y T - g T²/2.
        return {(b - y0 + kHalfG * T * T) / T};
    }
    case 14: {
        const double X = a - x0;
        // With T = X/vx, Y = v0y X/vx - g X²/(2 vx²), solved for v0y.
        return {((b - y0) * vx * vx + kHalfG * X * X) / (vx * X)};
    }
    case 15: {
        const double T = a - t0;
        const double gT2 = std::pow(kG * T, 2);
        // v² = vx² + (v0y - g T)², expanded as a quadratic in v0y.
        return num::QuadraticRootsOfData(1, -kTwoG * T, vx * vx - b * b + gT2, 1, fabs(kTwoG * T),
                                         vx * vx + b * b + gT2);
    }
    case 16: {
        const double X = a - x0;
        const double gX2 = std::pow(kG * X, 2), vx4 = std::pow(vx, 4), bvx2 = std::pow(b * vx, 2);
        // The speed relation at x with T = X/vx, multiplied by vx², as a quadratic in v0y.
        return num::QuadraticRootsOfData(vx * vx, -kTwoG * vx * X, gX2 + vx4 - bvx2, vx * vx, fabs(kTwoG * vx * X),
                                         gX2 + vx4 + bvx2);
    }
    case 17: {
        // Energy: v0y² = v² - vx² + 2 g (a - y0). Only the positive root is returned.
        const double w = b * b - vx * vx + kTwoG * (a - y0);
        if (w < 0) return {};
        return {std::sqrt(w)};
    }
    case 18: return {vx * num::TanDeg(b) + kG * (a - t0)};
    // tan α = (v0y - g X/vx)/vx at T = X/vx.
    case 19: return {vx * num::TanDeg(b) + kG * (a - x0) / vx};
    case 20: {
        const double ta = num::TanDeg(b);
        // The vertical speed at height a is vx tan α, and v0y² = (vx tan α)² + 2 g (a - y0).
        const double w = vx * vx * ta * ta + kTwoG * (a - y0);
        if (w < 0) return {};
        if (w == 0) return {0.0};  // one answer, not 0 twice
        return {std::sqrt(w), -std::sqrt(w)};
    }
    default: return {};
    }
}

}  // namespace

StepResult SolveV0yFromPoint(const ParabModel& m, int body, int point, int code, const rt::Variant& d1,
                             const rt::Variant& d2) {
    const Symbols s = BodySymbols(body);
    if (!m.kinds[body].v0y) return Refuse("No tengo las ecuaciones en función de " + s.vs + "0y.");
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber(), t0 = l.t0.ToNumber();
    const double vx = l.vx0.ToNumber();
    // vx divides in the x-based codes, so zero is refused for all codes.
    if (vx == 0) return Refuse("v0x no puede ser cero.");
    const double a = d1.ToNumber(), b = d2.ToNumber();
    if ((code == 13 || code == 18) && a == t0) return Refuse("Estás poniendo t igual al tiempo inicial.");
    if ((code == 19 || code == 14) && a == x0) return Refuse("Estás poniendo x igual a la del punto inicial.");
    const std::string p = std::to_string(point);
    StepResult o;
    std::string data;
    switch (code) {
    case 12: {
        // x does not involve v0y, so the pair is refused with the x relation as a plain text.
        return Refuse("Estos datos no son aplicables en vista de la relación" + kCrLf + s.xs + " = " +
                      text::RoundedText(x0) + PlainTerm(vx, PlainShift(t0)));
    }
    case 13:
    case 15:
        data = "En t!" + p + " = " + text::FormatNumText(a) + ",  " + (code == 13 ? s.ys : s.vs) + "!" + p + " = " +
               text::FormatNumText(b);
        break;
    case 14:
    case 16:
        data = s.xs + "!" + p + " = " + text::FormatNumText(a) + ",  " + (code == 14 ? s.ys : s.vs) + "!" + p + " = " +
               text::FormatNumText(b);
        break;
    case 17:
        data =
            s.ys + "!" + p + " = " + text::FormatNumText(a) + ",  " + s.vs + "!" + p + " = " + text::FormatNumText(b);
        break;
    case 18: data = "En t!" + p + " = " + text::FormatNumText(a) + ",  ;q!" + p + " = " + text::FormatNumText(b); break;
    case 19:
        data =
            "Para " + s.xs + "!" + p + " = " + text::FormatNumText(a) + ",  ;q!" + p + " = " + text::FormatNumText(b);
        break;
    case 20:
        data = s.ys + "!" + p + " = " + text::FormatNumText(a) + ",  ;q!" + p + " = " + text::FormatNumText(b);
        break;
    default: return o;
    }
    // The values, and how far rounding may have moved each, for the titles
    // that give them in full.
    std::vector<double> e;
    // The call fills o.values with the values V0yValues gives for these data. e holds a rounding
    // bound for each value, kept parallel to o.values.
    e = num::RoundingErrors([code](const std::vector<double>& d) { return V0yValues(code, d); }, {vx, t0, x0, y0, a, b},
                            o.values, 1);
    if (o.values.empty()) return Refuse(kNoSolution);
    // Walking backward keeps the unvisited indexes valid while values and their bounds are erased
    // together.
    for (size_t k = o.values.size(); k-- > 0;)
        if (!PassesThrough(t0, x0, y0, vx, o.values[k], code, a, b)) {
            o.values.erase(o.values.begin() + static_cast<std::ptrdiff_t>(k));
            e.erase(e.begin() + static_cast<std::ptrdiff_t>(k));
        }
    const auto& v = o.values;
    if (v.empty()) return Refuse(kNotOnPath);
    std::string values = s.vs + "!0!y = " + text::FormatNumText(v[0]);
    if (v.size() == 2) values += ",  o bien " + s.vs + "!0!y = " + text::FormatNumText(v[1]);
    // Beside v0y, the lines show the speed and angle that the first value gives with v0x.
    o.lines = {"Calcular la " + s.vs + "!0!y del móvil " + std::to_string(body) + ", con los datos:", data, values,
               s.vs + "!0 = " + text::FormatNumText(num::Hypot(vx, v[0])) +
                   " y ;q = " + text::FormatNumText(num::VectorAngleDeg(vx, v[0])) + "°"};
    const std::string head = "¿Deseas replantear las ecuaciones de movimiento " + kCrLf;
    // The titles show each value to the digits its rounding bound allows.
    const std::string first = text::HeldText(v[0], e[0]);
    AskReplant(o, head + "con este valor calculado de " + s.vs + "0y?",
               head + "con alguno de los dos valores calculados de " + s.vs + "0y?" + kCrLf +
                   "Para escoger el primero oprime el botón \"Sí\". Para el segundo oprime el "
                   "botón \"No\".",
               "v0y = " + first, "v0y = " + first + ", v0y = " + (v.size() > 1 ? text::HeldText(v[1], e[1]) : first));
    return o;
}

// ---------------------------------------------------------------- v0 and theta0

StepResult V0Theta0Relation(const ParabModel& m, int body, int, int code, const rt::Variant& d1,
                            const rt::Variant& d2) {
    const Symbols s = BodySymbols(body);
    if (!m.kinds[body].v0theta0)
        return Refuse("No tengo las ecuaciones en función de " + s.vs + "0 y el ángulo de lanzamiento.");
    const BodyLaunch& l = m.launch[body];
    const double x0 = l.x0.ToNumber(), y0 = l.y0.ToNumber(), t0 = l.t0.ToNumber();
    const double a = d1.ToNumber(), b = d2.ToNumber();
    if ((code == 12 || code == 13 || code == 18 || code == 15) && a == t0)
        return Refuse("Estás poniendo t igual al tiempo inicial.");
    if ((code == 12 && b == x0) || ((code == 14 || code == 19) && a == x0))
        return Refuse("Estás poniendo x igual a la del punto inicial.");
    // The x-and-speed and y-and-speed pairs are refused rather than written.
    if (code == 16 || code == 17)
        return Refuse("La ecuación a la que dan lugar estos datos es" + kCrLf + "complicada y de poca utilidad.");
    std::string E, D;
    // Markup for 1/(v0² cos² θ0), shared by cases 14 and 19.
    const std::string sq = "//(" + s.vs + "!0¡2 cos¡2 ;q!0)";
    switch (code) {
    case 12:
        // The x datum fixes the horizontal component alone: v0 cos θ0 = X/T.
        E = s.vs + "!0 cos ;q!0 = " + s.vs + "!0!x = " + text::MarkupNumber(rt::Div(b - x0, a - t0));
        D = "Datos: en t = " + text::FormatNumText(a) + ", " + s.xs + " = " + text::FormatNumText(b);
        break;
    case 13: {
        const double T = a - t0;
        // v0 sin θ0 = (Y + g T²/2)/T.
        E = s.vs + "!0 sen ;q!0 = " + s.vs + "!0!y = " + text::MarkupNumber(rt::Div(b - y0 + kHalfG * T * T, T));
        D = "Datos: en t = " + text::FormatNumText(a) + ", " + s.ys + " = " + text::FormatNumText(b);
        break;
    }
    case 14: {
        const double X = a - x0;
        // The trajectory equation X tan θ0 - g X²/(2 v0² cos² θ0) = Y.
        E = FormatTerm(false, false, X, "tan ;q!0") + FormatTerm(true, false, -kHalfG * X * X, sq) + " = " +
            FormatTerm(false, true, text::Rounded(b - y0), 1);
        D = "Datos: en " + s.xs + " = " + text::FormatNumText(a) + ", " + s.ys + " = " + text::FormatNumText(b);
        break;
    }
    case 15: {
        const double T = a - t0;
        // v0² - 2 g T v0 sin θ0 = v² - g² T², from the speed at time T.
        E = s.vs + "!0¡2" + FormatTerm(true, true, -kTwoG * T, s.vs + "!0 sen ;q!0 = ") +
            text::FormatNumText(b * b - std::pow(kG * T, 2));
        D = "Datos: t = " + text::FormatNumText(a) + ", " + s.vs + " = " + text::FormatNumText(b);
        break;
    }
    case 18:
        // tan θ0 - g T/(v0 cos θ0) = tan α.
        E = FormatTerm(false, false, 1, "tan ;q!0") +
            FormatTerm(true, false, -kG * (a - t0), "//(" + s.vs + "!0 cos ;q!0)") + " = " +
            FormatTerm(false, true, num::TanDeg(b), 1);
        D = "Datos: t = " + text::FormatNumText(a) + ", ;q = " + text::FormatNumText(b);
        break;
    case 19:
        // tan θ0 - g X/(v0² cos² θ0) = tan α.
        E = FormatTerm(false, false, 1, "tan ;q!0") + FormatTerm(true, false, -kG * (a - x0), sq) + " = " +
            FormatTerm(false, true, num::TanDeg(b), 1);
        D = "Datos: " + s.xs + " = " + text::FormatNumText(a) + ", ;q = " + text::FormatNumText(b);
        break;
    case 20:
        D = "Datos: " + s.ys + " = " + text::FormatNumText(a) + ", ;q = " + text::FormatNumText(b);
        // A zero angle is the apex, so v0 sin θ0 = √(2 g (a - y0)). A height below the launch is
        // refused.
        if (b == 0) {
            if (a < y0) return Refuse("No hay solución posible con estos datos.");
            E = s.vs + "!0 sen ;q!0 = " + FormatTerm(false, true, std::sqrt(kTwoG * (a - y0)), 1);
        } else {
            const double ta = num::TanDeg(b);
            // From vx tan α = vy at height a: (tan² α + 1) v0² cos² θ0 - v0² = -2 g (a - y0).
            E = FormatTerm(false, false, text::Rounded(ta * ta + 1), 1) + " (" + s.vs + "!0¡2 cos¡2 ;q!0)" + " ;- " +
                s.vs + "!0¡2 = " + text::FormatNumText(-kTwoG * (a - y0));
        }
        break;
    default: return {};
    }
    StepResult o;
    // Only the data line and the relation are returned, with no values and no question.
    o.lines = {D, E};
    return o;
}

}  // namespace parab
