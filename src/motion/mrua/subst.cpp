/*
 * Solves the equations of one body's segment in uniformly accelerated motion, x(t) = A + B t +
 * (a/2) t² and v(t) = B + a t, for whatever the user typed, and builds the Spanish result lines
 * and the numbers behind them. SubstPoint finds a point from one of t, x or v. SubstIncrements
 * finds an interval's two ends from two increments. SubstRelation finds two points from a factor
 * between them and one increment. The three Param routines treat the base velocity, the
 * acceleration or both as unknowns: each calls Derive, which picks a case from kCases, reads only
 * that case's inputs and measures times and positions from the base point. A refusal comes back as
 * a StepResult carrying a message; an input combination that fits no case gives an empty
 * StepResult.
 */
#include "motion/mrua/subst.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "motion/state.h"
#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "numerics/sensitivity.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "text/resultformat.h"

namespace mrua {

using rt::Div;

// Collects the segment's position, velocity and acceleration symbols, which the routines below
// splice into their output lines.
Symbols SymbolsOf(int body, int segment) {
    return {motion::PositionSymbol(body, segment), motion::VelocitySymbol(body, segment),
            motion::AccelSymbol(body, segment)};
}

namespace {
std::string Str(int n) { return std::to_string(n); }
// Every square in the parameter cases goes through here, so each product passes through
// rt::Checked.
double Sq(double v) { return rt::Checked(v * v); }
// The distinct real roots of c3 u^3 + c2 u^2 + c1 u + c0 = 0 as the
// calculator's analysis of the cubic tells them apart: a double root, which
// rounding may split into two close roots or a pair with a tiny imaginary
// part, is one root, listed once after the simple one. A cubic whose leading
// coefficient vanishes is solved as the quadratic (or linear equation) it is,
// and one whose constant term vanishes has the root 0 itself beside those of
// the quadratic left: no root near 0 made of the rounding of a term that is
// not there. `sizes` holds, for c2, c1 and c0, the sum of the sizes of the
// terms that made each (none: the coefficient's own size): the quadratic
// left where c3 vanishes is solved as the data mean it, a leading term or
// discriminant within their rounding 0.
std::vector<double> RealCubicRoots(double c3, double c2, double c1, double c0, std::array<double, 3> sizes = {}) {
    // With no cubic term the equation is c2 u² + c1 u + c0. Sizes the caller left all zero fall
    // back to each coefficient's own magnitude.
    if (c3 == 0) {
        if (sizes == std::array<double, 3>{}) sizes = {std::fabs(c2), std::fabs(c1), std::fabs(c0)};
        return num::QuadraticRootsOfData(c2, c1, c0, sizes[0], sizes[1], sizes[2]);
    }
    const num::CubicRoots r = num::AnalyseCubic(c3, c2, c1, c0);
    // Only the first r.real entries of the analysis are real roots, and they keep the analysis's
    // order.
    std::vector<double> us(r.x.begin(), r.x.begin() + r.real);
    if (c0 == 0) {
        // The roots are 0 and those of the quadratic left, exactly; each takes
        // the place of the cubic's root nearest to it, so they come in the
        // cubic's order, and a cubic's root near 0 that is none is dropped.
        std::vector<double> exact = num::QuadraticRealRoots(c3, c2, c1);
        // 0 is added only when the quadratic does not already give it, so a root at 0 is never
        // added a second time.
        if (std::find(exact.begin(), exact.end(), 0.0) == exact.end()) exact.push_back(0.0);
        std::vector<std::pair<size_t, double>> placed;
        // Each exact root is tied to the index of the closest analysed root. Two exact roots may
        // share an index. With no analysed roots every index is 0, so the exact roots keep the
        // quadratic's order.
        for (const double x : exact) {
            size_t nearest = 0;
            for (size_t k = 1; k < us.size(); ++k)
                if (std::fabs(us[k] - x) < std::fabs(us[nearest] - x)) nearest = k;
            placed.push_back({us.empty() ? 0 : nearest, x});
        }
        // A stable sort keeps exact roots that share an index in the quadratic's order. Example:
        // analysed roots -2, 1e-17, 3 and exact roots -2, 3, 0 get indices 0, 2, 1, so the result
        // is -2, 0, 3.
        std::stable_sort(placed.begin(), placed.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
        us.clear();
        for (const auto& p : placed) us.push_back(p.second);
        return us;
    }
    // A double root is a simple root of the derivative: Newton steps on it
    // take the cluster's centre to the last digits, which a value passed on
    // to the table shows.
    for (int k = 0; k < r.real; ++k) {
        if (r.multiplicity[k] != 2) continue;
        // slope is the cubic's derivative 3c3u² + 2c2u + c1 in Horner form; curvature below is the
        // derivative of slope, so each step is Newton's method on slope.
        auto slope = [&](double u) { return (3 * c3 * u + 2 * c2) * u + c1; };
        double u = us[k];
        // At most 8 steps are taken. Iteration stops at a zero of the slope or of the curvature,
        // which would make the step divide by 0. It also stops before any step that does not make
        // |slope| smaller.
        for (int step = 0; step < 8; ++step) {
            const double curvature = 6 * c3 * u + 2 * c2;
            if (curvature == 0 || slope(u) == 0) break;
            const double next = u - slope(u) / curvature;
            if (!(std::fabs(slope(next)) < std::fabs(slope(u)))) break;
            u = next;
        }
        // The refined value replaces the analysed one only while it stays within that root's error
        // bound r.error[k]; otherwise the analysis's value stands.
        if (std::fabs(u - us[k]) <= r.error[k]) us[k] = u;
    }
    return us;
}

}  // namespace

// ---------------------------------------------------------------- one point

PointSubst SubstPoint(const SegmentLaw& law, const Symbols& s, int body, int segment, int point, const rt::Variant& t,
                      const rt::Variant& x, const rt::Variant& v) {
    // Inputs are taken in the order t, then x, then v; once one is filled the later ones are not
    // read. r.count tells how many rows of r.t, r.x and r.v are filled. A refusal sets r.message
    // and returns with no lines.
    PointSubst r;
    const std::string p = Str(point);
    // Labels such as "t!3 = " for the point's time, position and velocity, shared by the data line
    // and the result line.
    const std::string tL = "t!" + p + " = ", xL = s.X + "!" + p + " = ", vL = s.V + "!" + p + " = ";
    std::string line1 = "Sust. en las ecs. del móvil " + Str(body) + ", tramo " + Str(segment) + ":   ";
    const double A = law.A, B = law.B, a = law.a;
    std::string line2;
    // A given time gives position and velocity straight from the law, as one row.
    if (!t.IsEmptyText()) {
        r.given = 't';
        r.count = 1;
        r.t[0] = t.ToNumber();
        r.x[0] = law.X(r.t[0]);
        r.v[0] = law.V(r.t[0]);
        line1 += tL + Held(t);
        line2 = "Se halló: " + xL + text::FormatNumText(r.x[0]) + ", " + vL + text::FormatNumText(r.v[0]);
    } else if (!x.IsEmptyText()) {
        r.given = 'x';
        const double xv = x.ToNumber();
        line1 += xL + Held(x);
        // Uniform motion: x = A + B t is linear in t, so there is at most one instant.
        if (a == 0) {
            // A body at rest elsewhere never reaches xv.
            if (B == 0 && xv != A) {
                r.message = "El móvil no alcanza esta posición.";
                return r;
            }
            if (B == 0) {  // at rest right there: no single instant to find
                r.message = "El móvil está en reposo en esta posición: la ocupa en todo instante.";
                return r;
            }
            r.count = 1;
            // t = (xv - A)/B; for example, A = 2, B = 3 and xv = 11 give t = 3.
            r.t[0] = Div(xv - A, B);
            r.x[0] = xv;
            r.v[0] = B;
            line2 = "Se halló: " + tL + text::FormatNumText(r.t[0]) + ", " + vL + text::FormatNumText(r.v[0]);
        } else {
            // The position where the body turns is reached once, at the
            // double root, whatever the rounding of the data does to it.
            const std::vector<double> ts = num::QuadraticRootsOfData(a / 2, B, A - xv, std::fabs(a / 2), std::fabs(B),
                                                                     std::fabs(A) + std::fabs(xv));
            // With a ≠ 0 no real instant means xv lies beyond the turning point.
            if (ts.empty()) {
                r.message = "El móvil no alcanza esta posición.";
                return r;
            }
            // A single root is the turning point, where v is 0 up to rounding. The result has one
            // row and returns here with its own lines.
            if (ts.size() == 1) {
                r.count = 1;
                r.t[0] = ts[0];
                r.x[0] = xv;
                r.v[0] = law.V(ts[0]);
                line2 = "Se halló: " + tL + text::FormatNumText(r.t[0]) + ", " + vL + text::FormatNumText(r.v[0]);
                r.lines = text::ResultLines{line1, line2};
                return r;
            }
            r.count = 2;
            for (int k = 0; k < 2; ++k) {
                r.t[k] = ts[k];
                r.x[k] = xv;
                r.v[k] = law.V(r.t[k]);
            }
            // chosen is the second row only when the first instant is negative and the second is
            // not. For example, instants -1 and 3 give chosen = 1; in every other case it is 0.
            r.chosen = (r.t[0] < 0 && r.t[1] >= 0) ? 1 : 0;
            line2 = "Se halló: " + tL + text::FormatNumText(r.t[0]) + ", " + vL + text::FormatNumText(r.v[0]) + kCrLf +
                    "o bien " + tL + text::FormatNumText(r.t[1]) + ", " + vL + text::FormatNumText(r.v[1]);
        }
    } else if (!v.IsEmptyText()) {
        r.given = 'v';
        const double vv = v.ToNumber();
        line1 += vL + Held(v);
        // v = B + a t cannot be solved for t when a = 0.
        if (a == 0) {
            r.message = "Dato no aplicable al movimiento uniforme.";
            return r;
        }
        r.count = 1;
        // t = (vv - B)/a; for example, B = 4, a = -2 and vv = 0 give t = 2.
        r.t[0] = Div(vv - B, a);
        r.x[0] = law.X(r.t[0]);
        r.v[0] = vv;
        line2 = "Se halló: " + tL + text::FormatNumText(r.t[0]) + ", " + xL + text::FormatNumText(r.x[0]);
    } else {
        // With no datum, r is returned as constructed: no lines and no message are set here.
        return r;
    }
    r.lines = text::ResultLines{line1, line2};
    return r;
}

// ---------------------------------------------------------------- increments

StepResult SubstIncrements(const SegmentLaw& law, const Symbols& s, int body, int segment, int p1, int p2,
                           const rt::Variant& dt, const rt::Variant& dx, const rt::Variant& dv) {
    // For constant a, the interval's mean velocity dx/dt is the mean of the end velocities, and v2
    // - v1 = a dt. These two facts give v1 and v2. Times then follow from t = (v - B)/a, which
    // needs a ≠ 0, and positions from the law.
    const double a = law.a;
    if (a == 0) return StepResult::Refuse("Esta rutina no se aplica cuando la aceleración es cero.");
    const bool hT = !dt.IsEmptyText(), hX = !dx.IsEmptyText(), hV = !dv.IsEmptyText();
    double v1, v2;
    std::string line2;
    const std::string span = "  en  " + Str(p1) + ";-" + Str(p2);
    if (hT && hX && !hV) {
        const double DT = dt.ToNumber(), DX = dx.ToNumber();
        // dt within 1e-8 of 0 is refused, because dx/dt divides by it.
        if (num::IsNear(DT, 0, 1e-8)) return StepResult::Refuse("Estás poniendo dt = 0.");
        // Example: DX = 10, DT = 2, a = 2 give mean 5, v1 = 3 and v2 = 7, and 7 - 3 = a DT.
        v1 = Div(DX, DT) - (a / 2) * DT;
        v2 = Div(DX, DT) + (a / 2) * DT;
        line2 = ";Dt = " + Held(dt) + ", " + ";D" + s.X + " = " + Held(dx) + span;
    } else if (hX && hV && !hT) {
        const double DV = dv.ToNumber(), DX = dx.ToNumber();
        if (num::IsNear(DV, 0, 1e-8)) return StepResult::Refuse("Estás poniendo dv = 0.");
        // dv fixes dt = dv/a. The end velocities then follow as above, with v2 taken as v1 + dv
        // exactly.
        const double DT = Div(DV, a);
        v1 = Div(DX, DT) - (a / 2) * DT;
        v2 = v1 + DV;
        line2 = ";D" + s.X + " = " + Held(dx) + ", " + ";D" + s.V + " = " + Held(dv) + span;
    } else {
        // Any other combination (dt with dv, all three, one, or none) yields an empty StepResult.
        return StepResult{};
    }
    StepResult out;
    // Each end's instant comes from its velocity, and its position from the law at that instant.
    const double t1 = Div(v1 - law.B, a), t2 = Div(v2 - law.B, a);
    const double x1 = law.X(t1), x2 = law.X(t2);
    // The six values are, in order, t, x and v of p1, then t, x and v of p2.
    out.values = {t1, x1, v1, t2, x2, v2};
    auto pointLine = [&](int p, double t, double x, double v) {
        const std::string n = Str(p);
        return "t!" + n + " = " + text::FormatNumText(t) + ", " + s.X + "!" + n + " = " + text::FormatNumText(x) +
               ", " + s.V + "!" + n + " = " + text::FormatNumText(v);
    };
    out.lines =
        text::ResultLines{"Sust. en las ecs. del móvil " + Str(body) + ", tramo " + Str(segment) + " los datos:", line2,
                          pointLine(p1, t1, x1, v1), pointLine(p2, t2, x2, v2)};
    return out;
}

// ---------------------------------------------------------------- factor and increment

StepResult SubstRelation(const SegmentLaw& law, const Symbols& s, int factorKind, const rt::Variant& Cv,
                         int incrementKind, const rt::Variant& Dv, int pI, int pF, bool initialKnown) {
    // factorKind 1, 2 or 3 means tf = C ti, xf = C xi or vf = C vi. incrementKind 1, 2 or 3 means
    // D is dt, dx or dv. Candidate rows {ti, xi, vi, tf, xf, vf} are collected in sols and
    // re-checked by holds; each survivor becomes two lines and six values.
    const double C = Cv.ToNumber();
    if (C == 0) return StepResult::Refuse("El factor \"C\" no puede ser 0.");
    // The initial point must be entirely unknown.
    if (initialKnown) return StepResult::Refuse("El punto inicial del intervalo debe ser completamente desconocido.");
    const double D = Dv.ToNumber();
    const double A = law.A, B = law.B, a = law.a;
    const std::string I = Str(pI), Fp = Str(pF);
    const std::string tLF = "t!" + Fp + " = ", xLF = s.X + "!" + Fp + " = ", vLF = s.V + "!" + Fp + " = ";
    const std::string Ct = Held(Cv), Dt = Held(Dv);
    std::vector<std::array<double, 6>> sols;
    std::string line2;
    const char* kUniform = "Datos no aplicables al movimiento uniforme.";

    // A row built from two instants through the law.
    auto fromTi = [&](double ti, double tf) {
        return std::array<double, 6>{ti, law.X(ti), law.V(ti), tf, law.X(tf), law.V(tf)};
    };
    // The rows with xf = C xi once the duration dt is known.
    auto xRows = [&](double dt) -> std::string {
        // Uniform: xi + B dt = C xi gives xi = B dt/(C - 1). For example, B = 2, dt = 3 and C = 4
        // give xi = 2 and xf = 8. C = 1 returns kUniform, which becomes a refusal.
        if (a == 0) {
            if (C == 1) return kUniform;
            const double xi = Div(B * dt, C - 1), ti = Div(xi - A, B);
            sols.push_back({ti, xi, B, ti + dt, C * xi, B});
        } else if (C == 1) {
            // With C = 1 and a ≠ 0, equal positions at ti and ti + dt put the turning point
            // midway, so vi = -a dt/2 and vf = a dt/2.
            const double vi = -(a / 2) * dt, ti = Div(vi - B, a);
            const double vf = (a / 2) * dt, tf = Div(vf - B, a);
            sols.push_back({ti, law.X(ti), vi, tf, law.X(tf), vf});
        } else {
            // x(ti + dt) = C x(ti), as the data mean it: each coefficient
            // sized by the terms that made it (1 - C carries C's size).
            const double c1 = 1 + std::fabs(C), h = std::fabs(a / 2);
            // Expanding x(ti + dt) - C x(ti) = 0 gives this quadratic in ti.
            const std::vector<double> tis = num::QuadraticRootsOfData(
                (a / 2) * (1 - C), B * (1 - C) + a * dt, A * (1 - C) + B * dt + (a / 2) * dt * dt, h * c1,
                std::fabs(B) * c1 + std::fabs(a * dt), std::fabs(A) * c1 + std::fabs(B * dt) + h * dt * dt);
            for (const double ti : tis) sols.push_back(fromTi(ti, ti + dt));
        }
        // An empty string means no refusal; the rows are already in sols.
        return "";
    };
    // The rows with vf = C vi: checks first.
    auto vChecks = [&]() -> std::string {
        // A returned message is turned into a refusal after the branch.
        if (a == 0)
            return C == 1 ? "La velocidad es constante, igual a la inicial."
                          : "La velocidad no puede cambiar en el movimiento uniforme.";
        if (C == 1) return "El factor \"C\" no puede ser igual a 1. Correspondería a dt = 0 ó dx = 0.";
        return "";
    };

    std::string msg;
    if (factorKind == 1 && (incrementKind == 2 || incrementKind == 3)) {
        // C = 1 would make the two instants one.
        if (C == 1) return StepResult::Refuse("No podemos tener tf = ti. Correspondería a dx = 0 y dv = 0.");
        if (incrementKind == 2) {
            line2 = "Datos: ;D" + s.X + " = " + Dt + ", " + tLF + Ct + "t!" + I + ".";
            if (a == 0) {
                // Uniform: x(C ti) - x(ti) = B (C - 1) ti = D. For example, B = 2, C = 3 and D = 8
                // give ti = 2 and tf = 6, whose positions differ by 8.
                const double ti = Div(D, B * (C - 1));
                sols.push_back({ti, A + B * ti, B, C * ti, A + B * C * ti, B});
            } else {
                // x(C ti) - x(ti) = D; with C = -1 the square terms cancel
                // and the equation is linear.
                const double h = std::fabs(a / 2), c1 = 1 + std::fabs(C);
                // Expanding x(C ti) - x(ti) = D gives (a/2)(C² - 1) ti² + B (C - 1) ti - D = 0.
                const std::vector<double> tis = num::QuadraticRootsOfData(
                    (a / 2) * (C * C - 1), B * (C - 1), -D, h * (C * C + 1), std::fabs(B) * c1, std::fabs(D));
                for (size_t k = 0; k < tis.size(); ++k) {
                    auto sol = fromTi(tis[k], C * tis[k]);
                    // The first row's final position is replaced by xi + D, so its increment shows
                    // exactly as typed. Later rows keep law.X(tf).
                    if (k == 0) sol[4] = sol[1] + D;
                    sols.push_back(sol);
                }
            }
        } else {
            if (a == 0) return StepResult::Refuse(kUniform);
            line2 = "Datos: ;D" + s.V + " = " + Dt + ", " + tLF + Ct + "t!" + I + ".";
            // v(C ti) - v(ti) = a (C - 1) ti = D. The row's final velocity is then set to vi + D.
            const double ti = Div(D, a * (C - 1));
            auto sol = fromTi(ti, C * ti);
            sol[5] = sol[2] + D;
            sols.push_back(sol);
        }
    } else if (factorKind == 2 && incrementKind == 1) {
        line2 = "Datos: ;Dt = " + Dt + ", " + xLF + Ct + s.X + "!" + I + ".";
        // The increment is the duration itself.
        msg = xRows(D);
    } else if (factorKind == 2 && incrementKind == 3) {
        if (a == 0) return StepResult::Refuse(kUniform);
        line2 = "Datos: ;D" + s.V + " = " + Dt + ", " + xLF + Ct + s.X + "!" + I + ".";
        // dv fixes the duration dt = dv/a.
        msg = xRows(Div(D, a));
    } else if (factorKind == 3 && (incrementKind == 1 || incrementKind == 2)) {
        msg = vChecks();
        if (msg.empty() && incrementKind == 1) {
            line2 = "Datos: ;Dt = " + Dt + ", " + vLF + Ct + s.V + "!" + I + ".";
            // vf - vi = a D with vf = C vi gives vi = a D/(C - 1). For example, a = 2, D = 3 and C
            // = 4 give vi = 2, vf = 8 and a difference of 6 = a D.
            const double vi = Div(a * D, C - 1), ti = Div(vi - B, a);
            const double tf = ti + D;
            sols.push_back({ti, law.X(ti), vi, tf, law.X(tf), C * vi});
        } else if (msg.empty()) {
            line2 = "Datos: ;D" + s.X + " = " + Dt + ", " + vLF + Ct + s.V + "!" + I + ".";
            // vf² - vi² = 2 a D with vf = C vi gives vi² = 2 a D/(C² - 1). For example, a = 2, D =
            // 3 and C = 2 give w = 4, vi = ±2 and vf = ±4.
            const double w = Div(2 * a * D, C * C - 1);
            // w = 0 would make vi = vf = 0, one instant; a negative w has no real velocity.
            if (w <= 0) return StepResult::Refuse("No hay solución.");
            for (double vi : {std::sqrt(w), -std::sqrt(w)}) {
                const double ti = Div(vi - B, a), vf = C * vi, tf = Div(vf - B, a);
                sols.push_back({ti, law.X(ti), vi, tf, law.X(tf), vf});
            }
        }
    } else {
        // A factor and an increment of the same quantity, or kinds outside 1 to 3, give an empty
        // StepResult.
        return StepResult{};
    }
    // A message from xRows or vChecks refuses before any row is checked.
    if (!msg.empty()) return StepResult::Refuse(msg);
    // Each pair of points put back into the relation: an interval of two
    // instants (tf = ti is none), the factor between them and the increment
    // across them as typed.
    const auto holds = [&](const std::array<double, 6>& q) {
        // Positions and velocities are recomputed from the law at the row's instants rather than
        // read from the row, so a row edited above is still checked against the law.
        const double ti = q[0], tf = q[3];
        // The rounding scale of a position: the sum of the sizes of its three terms at t.
        const auto size = [&](double t) { return std::fabs(A) + std::fabs(B * t) + std::fabs(a / 2) * t * t; };
        const double xi = law.X(ti), xf = law.X(tf), vi = law.V(ti), vf = law.V(tf);
        const double xs = size(ti) + size(tf), vs = std::fabs(B) + std::fabs(a * ti) + std::fabs(a * tf);
        // A row whose two instants coincide is no interval and is dropped.
        if (tf == ti) return false;
        const bool factorHolds = factorKind == 1   ? Holds(tf, C * ti, std::fabs(tf) + std::fabs(C * ti))
                                 : factorKind == 2 ? Holds(xf, C * xi, xs * (1 + std::fabs(C)))
                                                   : Holds(vf, C * vi, vs * (1 + std::fabs(C)));
        const bool incrementHolds = incrementKind == 1   ? Holds(tf - ti, D, std::fabs(ti) + std::fabs(tf))
                                    : incrementKind == 2 ? Holds(xf - xi, D, xs)
                                                         : Holds(vf - vi, D, vs);
        return factorHolds && incrementHolds;
    };
    // Rows that fail their relation, which rounding in the solvers may produce, are removed; if
    // none is left the call refuses.
    std::erase_if(sols, [&](const std::array<double, 6>& q) { return !holds(q); });
    if (sols.empty()) return StepResult::Refuse("No hay solución.");

    StepResult out;
    auto pointLine = [&](int p, double t, double x, double v) {
        const std::string n = Str(p);
        return "t!" + n + " = " + text::FormatNumText(t) + ", " + s.X + "!" + n + " = " + text::FormatNumText(x) +
               ", " + s.V + "!" + n + " = " + text::FormatNumText(v);
    };
    out.lines.Add("Sustituir en las ecs. sin parámetros");
    out.lines.Add(line2);
    for (size_t k = 0; k < sols.size(); ++k) {
        const auto& q = sols[k];
        // Each shown value passes through rt::Checked first.
        for (double v : q) rt::Checked(v);
        if (k > 0) out.lines.Add("--------------");
        out.lines.Add(pointLine(pI, q[0], q[1], q[2]));
        out.lines.Add(pointLine(pF, q[3], q[4], q[5]));
        // values holds six numbers per surviving row, rows in order.
        out.values.insert(out.values.end(), q.begin(), q.end());
    }
    return out;
}

// ---------------------------------------------------------------- with parameters

namespace {

bool Has(const rt::Variant& v) { return !v.IsEmptyText(); }

// The inputs of a case, as derived quantities.
struct Derived {
    // Case number 1 to 15, one more than its row in kCases, or 0 when no row matches.
    int kase = 0;
    double C = 0;
    // Raw inputs of the point and of the reference point; the ones the case does not use stay 0.
    double t = 0, x = 0, v = 0, tRef = 0, xRef = 0, vRef = 0;
    // T and X are the point's time and position measured from the base point (Tref and Xref
    // likewise); Dt, Dx and Dv are the interval's increments.
    double T = 0, Tref = 0, X = 0, Xref = 0, Dt = 0, Dx = 0, Dv = 0;
    // The "Datos" line text, listing the case's inputs.
    std::string datos;
    // Text forms of the base point number (p0) and the reference point number (r).
    std::string p0, r;
};

using M = motion::ParamSubstArgs;
// Each row lists the inputs one case needs; a null entry ends a two-input case. Rows are tried in
// order and the first whose inputs are all filled wins, so t, x and v typed together make case 1.
const rt::Variant M::*const kCases[15][3] = {
    {&M::t, &M::x, nullptr},        {&M::t, &M::v, nullptr},        {&M::x, &M::v, nullptr},
    {&M::tRef, &M::t, &M::dx},      {&M::tRef, &M::t, &M::dv},      {&M::xRef, &M::x, &M::dt},
    {&M::xRef, &M::x, &M::dv},      {&M::vRef, &M::v, &M::dt},      {&M::vRef, &M::v, &M::dx},
    {&M::tRef, &M::t, &M::xFactor}, {&M::tRef, &M::t, &M::vFactor}, {&M::xRef, &M::x, &M::tFactor},
    {&M::xRef, &M::x, &M::vFactor}, {&M::vRef, &M::v, &M::tFactor}, {&M::vRef, &M::v, &M::xFactor},
};

// Picks the case, writes its data line, reads only that case's inputs as numbers, and measures
// them from the base point (tb, xb).
Derived Derive(const M& g, const Symbols& s, double tb, double xb, int p0) {
    Derived d;
    d.p0 = Str(p0);
    d.r = Str(g.refPoint);
    for (int k = 0; k < 15; ++k) {
        bool all = true;
        for (auto m : kCases[k])
            if (m && !Has(g.*m)) all = false;
        if (!all) continue;
        d.kase = k + 1;
        break;
    }
    if (!d.kase) return d;
    // C comes from the first filled factor in the order t, x, v, whatever the case; it is 0 when
    // none is filled.
    d.C = Has(g.tFactor)   ? g.tFactor.ToNumber()
          : Has(g.xFactor) ? g.xFactor.ToNumber()
          : Has(g.vFactor) ? g.vFactor.ToNumber()
                           : 0;
    const std::string Ct = Has(g.tFactor) ? Held(g.tFactor) : Has(g.xFactor) ? Held(g.xFactor) : Held(g.vFactor);
    const std::string p = Str(g.point), r = d.r;
    // The last return covers vFactor, the only member left among the inputs kCases names.
    auto text = [&](const rt::Variant M::*m) -> std::string {
        if (m == &M::t) return "t!" + p + " = " + Held(g.t);
        if (m == &M::x) return s.X + "!" + p + " = " + Held(g.x);
        if (m == &M::v) return s.V + "!" + p + " = " + Held(g.v);
        if (m == &M::tRef) return "t!" + r + " = " + Held(g.tRef);
        if (m == &M::xRef) return s.X + "!" + r + " = " + Held(g.xRef);
        if (m == &M::vRef) return s.V + "!" + r + " = " + Held(g.vRef);
        if (m == &M::dt) return ";Dt = " + Held(g.dt);
        if (m == &M::dx) return ";D" + s.X + " = " + Held(g.dx);
        if (m == &M::dv) return ";D" + s.V + " = " + Held(g.dv);
        if (m == &M::tFactor) return "t!" + p + " = " + Ct + " t!" + r;
        if (m == &M::xFactor) return s.X + "!" + p + " = " + Ct + " " + s.X + "!" + r;
        return s.V + "!" + p + " = " + Ct + " " + s.V + "!" + r;
    };
    // The data line lists the case's inputs in kCases order, separated by commas.
    for (auto m : kCases[d.kase - 1]) {
        if (!m) continue;
        if (!d.datos.empty()) d.datos += ", ";
        d.datos += text(m);
    }
    const auto& need = kCases[d.kase - 1];
    auto used = [&](const rt::Variant M::*m) {
        for (auto n : need)
            if (n == m) return true;
        return false;
    };
    // Only the inputs of the case are read as numbers.
    if (used(&M::t)) d.t = g.t.ToNumber();
    if (used(&M::x)) d.x = g.x.ToNumber();
    if (used(&M::v)) d.v = g.v.ToNumber();
    if (used(&M::tRef)) d.tRef = g.tRef.ToNumber();
    if (used(&M::xRef)) d.xRef = g.xRef.ToNumber();
    if (used(&M::vRef)) d.vRef = g.vRef.ToNumber();
    // For example, t = 5 with tb = 2 gives T = 3; unused inputs give T = -tb and X = -xb, which no
    // case reads.
    d.T = d.t - tb;
    d.Tref = d.tRef - tb;
    d.X = d.x - xb;
    d.Xref = d.xRef - xb;
    // When both times are inputs, Dt is t - tRef; otherwise it is the typed dt, or 0.
    d.Dt = used(&M::t) && used(&M::tRef) ? d.T - d.Tref : (used(&M::dt) ? g.dt.ToNumber() : 0);
    // Dx is likewise x - xRef when both positions are inputs, so it equals X - Xref there.
    d.Dx = used(&M::x) && used(&M::xRef) ? d.x - d.xRef : (used(&M::dx) ? g.dx.ToNumber() : 0);
    d.Dv = used(&M::dv) ? g.dv.ToNumber() : 0;
    return d;
}

}  // namespace

// Runs the same first-match scan as Derive without reading any value, returning 1 to 15, or 0 when
// no case fits.
int ParamCase(const motion::ParamSubstArgs& g) {
    for (int k = 0; k < 15; ++k) {
        bool all = true;
        for (auto m : kCases[k])
            if (m && !Has(g.*m)) all = false;
        if (all) return k + 1;
    }
    return 0;
}

// Solves for the base velocity vb with a known, using x = xb + vb T + a T²/2 and v = vb + a T.
// vals receives one or two values of vb, and they are shown on one line.
StepResult ParamVSubst(const M& g, const Symbols& s, const BaseData& b) {
    const Derived d = Derive(g, s, b.tb, b.xb, b.p0);
    if (!d.kase) return StepResult{};
    const double a = b.a, C = d.C, T = d.T, Tref = d.Tref, X = d.X, Xref = d.Xref;
    const std::string M0 = "No aplicable para movimiento uniforme.";
    const std::string M1 = "No puedes tomar C = 1 en este procedimiento.";
    const std::string noV = "No hay solución para la velocidad.";
    const std::string known = "No aplicable dado que se conoce la aceleración.";
    std::vector<double> vals;
    // vb² = W, W made of terms of size `size`: both signs of the root, the
    // positive first, or the one 0 where W is 0 within its rounding.
    auto squareRoots = [&](double W, double size) { vals = num::QuadraticRootsOfData(1, 0, -W, 1, 0, size); };
    switch (d.kase) {
    case 1:
        if (T == 0) return StepResult::Refuse("Estás sustituyendo el tiempo del punto base.");
        // Example: X = 10, a = 2 and T = 2 give vb = (10 - 4)/2 = 3.
        vals = {Div(X - a * T * T / 2, T)};
        break;
    case 2:
        if (a == 0) return StepResult::Refuse(M0);
        vals = {d.v - a * T};
        break;
    case 3: {
        if (a == 0) return StepResult::Refuse(M0);
        // v² = vb² + 2 a X, so vb = ±√(v² - 2 a X).
        squareRoots(Sq(d.v) - 2 * a * X, Sq(d.v) + std::fabs(2 * a * X));
        if (vals.empty()) return StepResult::Refuse(noV);
        break;
    }
    case 4: {
        if (d.Dt == 0) return StepResult::Refuse("Los tiempos inicial y final son iguales");
        // vp is the velocity at point t: the interval's mean velocity Dx/Dt equals that end
        // velocity minus a Dt/2. For example, Dx = 12, Dt = 2 and a = 2 give vp = 8.
        const double vp = Div(d.Dx, d.Dt) + a * d.Dt / 2;
        vals = {vp - a * T};
        break;
    }
    case 5:
    case 8:
    // The data of these cases fix only the acceleration, which is already known.
    case 9: return StepResult::Refuse(known);
    case 6: {
        if (d.Dt == 0) return StepResult::Refuse("El intervalo considerado tiene duración cero.");
        // As in case 4, vp is the velocity at the point whose position is x.
        const double vp = Div(d.Dx, d.Dt) + a * d.Dt / 2;
        if (a == 0) {
            vals = {vp};
        } else {
            const double vs = std::fabs(Div(d.Dx, d.Dt)) + std::fabs(a * d.Dt / 2);
            // vb² = vp² - 2 a X, with vs² as the rounding scale of vp².
            squareRoots(Sq(vp) - 2 * a * X, vs * vs + std::fabs(2 * a * X));
            if (vals.empty()) return StepResult::Refuse("No hay solución para " + s.V + d.p0);
        }
        break;
    }
    case 7: {
        if (a == 0) return StepResult::Refuse(M0);
        // v - vref = Dv and v² - vref² = 2 a Dx give v + vref = 2 a Dx/Dv, so v = Dv/2 + a Dx/Dv.
        // For example, Dv = 2, a = 1 and Dx = 4 give v = 3 and vref = 1.
        const double vp = d.Dv / 2 + Div(a * d.Dx, d.Dv);
        const double vs = std::fabs(d.Dv / 2) + std::fabs(Div(a * d.Dx, d.Dv));
        squareRoots(Sq(vp) - 2 * a * X, vs * vs + std::fabs(2 * a * X));
        if (vals.empty()) return StepResult::Refuse(noV);
        break;
    }
    case 10:
        // Writing x = C xref with vb gives vb (T - C Tref) = (a/2)(C Tref² - T²) + (C - 1) xb.
        // When vb's coefficient vanishes, the answer only states the condition and asks nothing.
        if (!num::IsNear(T, C * Tref, 1e-8)) {
            vals = {Div((a / 2) * (C * Tref * Tref - T * T) + (C - 1) * b.xb, T - C * Tref)};
        } else {
            const std::string S10(10, ' ');
            StepResult o;
            o.ask = false;
            o.lines =
                text::ResultLines{"Existe solución si se cumple que",
                                  S10 + s.X + "!" + d.p0 + " = 0.5 a C (t!" + d.r + ";-t!" + d.p0 + ")¡2",
                                  "es decir, dados el factor C y la aceleración a, si",
                                  S10 + s.X + d.p0 + " = " + text::MarkupRounded(0.5 * a * C * Tref * Tref, 5) +
                                      "  o bien  t!i = " + text::FormatNumText(rt::Sqrt(Div(2 * b.xb, C * a)) + b.tb),
                                  "en cuyo caso " + s.V + "!" + d.p0 + " es arbitraria."};
            return o;
        }
        break;
    case 11:
        if (C == 1) return StepResult::Refuse(M1);
        if (a == 0) return StepResult::Refuse(M0);
        // From vb + a T = C (vb + a Tref).
        vals = {Div(a * (C * Tref - T), 1 - C)};
        break;
    case 12: {
        if (C == 1) return StepResult::Refuse(M1);
        // t = C tref makes T = C u + D, with u = Tref and D = (C - 1) tb. The reference point
        // gives vb = (Xref - a u²/2)/u, and putting both into X yields a cubic in u; only its
        // first root is used.
        const double D = (C - 1) * b.tb;
        auto vbOf = [&](double u) { return Div(Xref - a * u * u / 2, u); };
        if (a != 0 && b.tb != 0) {
            const auto us =
                RealCubicRoots((a / 2) * C * (C - 1), a * D * (C - 0.5), a * D * D / 2 + C * Xref - X, D * Xref);
            if (us.empty()) return StepResult::Refuse("No existe solución para  " + s.V + d.p0 + ".");
            vals = {vbOf(us.front())};
        } else if (a != 0) {
            // With tb = 0, D = 0 and X - C Xref = (a/2) C (C - 1) u², so both signs of u are used.
            const double u2 = Div(X - C * Xref, (a / 2) * C * (C - 1));
            if (u2 < 0) return StepResult::Refuse("No existe solución para  " + s.V + d.p0 + ".");
            vals = {vbOf(std::sqrt(u2)), vbOf(-std::sqrt(u2))};
        } else if (b.tb != 0) {
            // Uniform: X = C Xref + D Xref/u gives u directly.
            vals = {vbOf(Div(-D * Xref, C * Xref - X))};
        } else {
            return StepResult::Refuse("Caso especial no aplicable al movimiento uniforme.");
        }
        break;
    }
    case 13: {
        if (a == 0) return StepResult::Refuse(M0);
        if (C * C == 1) return StepResult::Refuse("El factor C no puede ser +1 ni -1 en este caso.");
        // v = C vref squared, with v² = vb² + 2 a X and vref² = vb² + 2 a Xref, gives vb² (1 - C²)
        // = 2 a (C² Xref - X).
        const double W = Div(2 * a * (C * C * Xref - X), 1 - C * C);
        squareRoots(W, std::fabs(Div(2 * a * (C * C * std::fabs(Xref) + std::fabs(X)), 1 - C * C)));
        if (vals.empty()) return StepResult::Refuse(noV);
        break;
    }
    case 14: {
        if (a == 0) return StepResult::Refuse(M0);
        if (C == 1) return StepResult::Refuse(M1);
        // v - vref = a (t - tref) = a (C - 1) tref fixes tref, and vb follows from the reference
        // point's velocity.
        const double tr = Div(d.v - d.vRef, a * (C - 1));
        vals = {d.vRef - a * (tr - b.tb)};
        break;
    }
    default: {
        if (a == 0) return StepResult::Refuse(M0);
        if (C == 1) return StepResult::Refuse(M1);
        // Case 15: v² - vref² = 2 a (xr - xref) with xr = C xref fixes xref, here named xr; vb²
        // then follows from vref.
        const double xr = Div(Sq(d.v) - Sq(d.vRef), 2 * a * (C - 1));
        squareRoots(Sq(d.vRef) - 2 * a * (xr - b.xb),
                    Sq(d.vRef) + std::fabs(2 * a) * (std::fabs(xr) + std::fabs(b.xb)));
        if (vals.empty()) return StepResult::Refuse(noV);
        break;
    }
    }
    StepResult o;
    // Each value passes through rt::Checked before it is stored.
    for (double v : vals) o.values.push_back(rt::Checked(v));
    const std::string Vp = s.V + "!" + d.p0;
    o.lines.Add("Sust. en ecs. con parámetro " + Vp + " del móvil " + Str(g.body) + ", tramo " + Str(g.segment));
    o.lines.Add("Datos: " + d.datos);
    if (vals.size() == 1)
        o.lines.Add("Se halló: " + Vp + " = " + text::FormatNumText(vals[0]));
    else
        o.lines.Add("Se hallaron: " + Vp + " = " + text::FormatNumText(vals[0]) + "  y  " + Vp + " = " +
                    text::FormatNumText(vals[1]));
    return o;
}

// Solves for the acceleration a with the base velocity vb known, using the same cases. Where the
// data leave a free, the refusal instead states the condition under which any acceleration fits.
StepResult ParamASubst(const M& g, const Symbols& s, const BaseData& b) {
    const Derived d = Derive(g, s, b.tb, b.xb, b.p0);
    if (!d.kase) return StepResult{};
    const double vb = b.vb, C = d.C, T = d.T, Tref = d.Tref, X = d.X, Xref = d.Xref;
    const std::string M1 = "No puedes tomar C = 1 en este procedimiento.";
    const std::string noA = "No hay solución para la aceleración.";
    const std::string lead = std::string("Existe solución solamente si") + kCrLf;
    const std::string tail = std::string(kCrLf) + "en cuyo caso la aceleración es arbitraria.";
    std::vector<double> vals;
    switch (d.kase) {
    case 1:
        if (T == 0) return StepResult::Refuse("Estás sustituyendo el tiempo del punto base.");
        // Example: X = 10, vb = 3 and T = 2 give a = 4/2 = 2.
        vals = {Div(X - vb * T, T * T / 2)};
        break;
    case 2:
        if (T == 0) return StepResult::Refuse("Estás sustituyendo el tiempo del punto base.");
        vals = {Div(d.v - vb, T)};
        break;
    case 3:
        if (d.x == b.xb) return StepResult::Refuse("Estás sustituyendo la posición del punto base.");
        // v² = vb² + 2 a X, so X = 0 (x at the base point) is refused.
        vals = {Div(Sq(d.v) - Sq(vb), 2 * X)};
        break;
    case 4:
        if (d.t == d.tRef) return StepResult::Refuse("Estás igualando los tiempos inicial y final.");
        // Instants as far before the base point as the other after it: the
        // acceleration moves both alike and the displacement is vb (T - Tref)
        // whatever it is.
        if (T == -Tref)
            return StepResult::Refuse(d.Dx == vb * (T - Tref) ? "Los datos no determinan la aceleración."
                                                              : "No existe solución.");
        // From Dx = vb (T - Tref) + a (T² - Tref²)/2.
        vals = {Div(2 * (d.Dx - vb * (T - Tref)), T * T - Tref * Tref)};
        break;
    case 5:
        if (d.t == d.tRef) return StepResult::Refuse("Estás igualando los tiempos inicial y final.");
        vals = {Div(d.Dv, d.t - d.tRef)};
        break;
    case 6: {
        const double Dt = d.Dt;
        // With u = Tref unknown, eliminating a between Xref = vb u + a u²/2 and X = vb (u + Dt) +
        // a (u + Dt)²/2 gives q2 u² + q1 u + q0 = 0, where q2 uses Dx = X - Xref.
        const double q2 = d.Dx + vb * Dt, q1 = vb * Dt * Dt - 2 * Xref * Dt, q0 = -Xref * Dt * Dt;
        const std::string none =
            std::string("No existe valor de aceleración") + kCrLf + "que cumpla las condiciones dadas.";
        // Two positions at one instant: none, or the same one, which fixes
        // no acceleration.
        if (Dt == 0) return StepResult::Refuse(d.Dx == 0 ? "Los datos no determinan la aceleración." : none);
        // u = 0 (with Xref = 0) puts the reference point at the base point's
        // time: the other point, Dt later, gives a.
        auto aOf = [&](double u) { return u == 0 ? Div(2 * (X - vb * Dt), Dt * Dt) : Div(2 * (Xref - vb * u), u * u); };
        // A vanishing q2 leaves the linear q1 u + q0 = 0, which has no root when q1 is 0 as well.
        if (num::IsNear(q2, 0, 1e-8)) {
            if (q1 == 0) return StepResult::Refuse(none);
            vals = {aOf(-q0 / q1)};
        } else if (num::IsNear(q0, 0, 1e-8)) {
            // A vanishing q0 has u = 0 as one root; only the other one, -q1/q2, is used.
            vals = {aOf(Div(-q1, q2))};
        } else {
            using std::fabs;
            const std::vector<double> us = num::QuadraticRootsOfData(
                q2, q1, q0, fabs(d.Dx) + fabs(vb * Dt), fabs(vb * Dt * Dt) + fabs(2 * Xref * Dt), fabs(Xref * Dt * Dt));
            if (us.empty()) return StepResult::Refuse(noA);
            for (const double u : us) vals.push_back(aOf(u));
        }
        break;
    }
    case 7: {
        const double Dv2 = Sq(d.Dv);
        // Putting v = Dv/2 + a Dx/Dv into v² = vb² + 2 a X and multiplying by 4 Dv² gives q2 a² +
        // q1 a + q0 = 0, with q1 = -4 Dv² (X + Xref) because Dx = X - Xref.
        const double q2 = 4 * Sq(d.Dx), q1 = -4 * Dv2 * (X + Xref), q0 = Dv2 * (Dv2 - 4 * Sq(vb));
        if (num::IsNear(q2, 0, 1e-8)) {
            if (q1 == 0) return StepResult::Refuse(noA);
            vals = {Div(-q0, q1)};
        } else if (num::IsNear(q0, 0, 1e-8)) {
            // A vanishing q0 drops the root a = 0 and keeps -q1/q2.
            vals = {Div(-q1, q2)};
        } else {
            const std::vector<double> as = num::QuadraticRootsOfData(
                q2, q1, q0, q2, 4 * Dv2 * (std::fabs(X) + std::fabs(Xref)), Dv2 * (Dv2 + 4 * Sq(vb)));
            if (as.empty()) return StepResult::Refuse(noA);
            vals = as;
        }
        break;
    }
    case 8:
        if (d.Dt == 0) return StepResult::Refuse("Estás poniendo igual a cero la duración \"dt\" del intervalo.");
        vals = {Div(d.v - d.vRef, d.Dt)};
        break;
    case 9:
        if (d.Dx == 0) return StepResult::Refuse("Estás poniendo el desplazamiento \"dx\" igual a cero.");
        vals = {Div(Sq(d.v) - Sq(d.vRef), 2 * d.Dx)};
        break;
    case 10:
        // a's coefficient (T² - C Tref²)/2 vanishes. Any a then fits exactly when vb (C Tref - T)
        // + xb (C - 1) = 0, which is the ratio xb/vb shown.
        if (num::IsNear(C * Tref * Tref - T * T, 0, 1e-8))
            return StepResult::Refuse(lead + "x" + d.p0 + "/v" + d.p0 + " = " +
                                      rt::RoundedText(Div(C * Tref - T, 1 - C), 8) + tail);
        vals = {Div(vb * (C * Tref - T) + b.xb * (C - 1), (T * T - C * Tref * Tref) / 2)};
        break;
    case 11:
        if (T - C * Tref == 0) return StepResult::Refuse("No existe solución. Datos inconsistentes.");
        // From vb + a T = C (vb + a Tref).
        vals = {Div(vb * (C - 1), T - C * Tref)};
        break;
    case 12: {
        if (C == 1) return StepResult::Refuse(M1);
        const double D = (C - 1) * b.tb;
        // These are the coefficients of the cubic in u = Tref whose roots the loop below turns
        // into accelerations; the sizes passed along are their terms' magnitudes.
        const double c3 = vb * C * (1 - C), c2 = (1 - 2 * C) * D * vb + C * C * Xref - X,
                     c1 = 2 * C * D * Xref - D * D * vb, c0 = D * D * Xref;
        if (c3 == 0 && c2 == 0 && c1 == 0 && c0 == 0) {
            // Every time of the reference point fits: with vb = 0 and both
            // points at xb the body stays there (a = 0), but where both are
            // the base point itself (tb = 0) any acceleration does.
            if (D == 0) return StepResult::Refuse("Los datos no determinan la aceleración.");
            vals = {0};
            break;
        }
        using std::fabs;
        const std::vector<double> us = RealCubicRoots(c3, c2, c1, c0,
                                                      {fabs((1 - 2 * C) * D * vb) + fabs(C * C * Xref) + fabs(X),
                                                       fabs(2 * C * D * Xref) + fabs(D * D * vb), fabs(D * D * Xref)});
        if (us.empty()) return StepResult::Refuse("No existe solución para la aceleración.");
        // Each acceleration put back: point 1 at its position u after the
        // base, point 2 at its own at C times point 1's time.
        bool any = false;
        for (double u : us) {
            // a = 2 (Xref - vb u)/u² needs u ≠ 0.
            if (u == 0) continue;
            any = true;
            // w = C u + D is sized by its terms: it may be 0 but for them.
            const double acc = Div(2 * (Xref - vb * u), u * u), w = C * u + D, wSize = fabs(C * u) + fabs(D);
            if (Holds(vb * u + acc / 2 * u * u, Xref, fabs(vb * u) + fabs(acc / 2 * u * u) + fabs(Xref)) &&
                Holds(vb * w + acc / 2 * w * w, X, fabs(vb) * wSize + fabs(acc / 2) * wSize * wSize + fabs(X)))
                vals.push_back(acc);
        }
        // Every root was 0: no acceleration can be formed, and the result is empty.
        if (!any) return StepResult{};
        if (vals.empty()) return StepResult::Refuse("No existe solución para la aceleración.");
        break;
    }
    case 13:
        if (num::IsNear(C * C * Xref - X, 0, 1e-8)) return StepResult::Refuse("No hay solución para " + s.A);
        // From vb² (1 - C²) = 2 a (C² Xref - X).
        vals = {Div(Sq(vb) * (1 - C * C), 2 * (C * C * Xref - X))};
        break;
    case 14:
        if (C == 1) return StepResult::Refuse(M1);
        // With tb = 0, v - vb - C (vref - vb) = a (C - 1) tb no longer holds a, so only the
        // condition on vb is shown.
        if (b.tb == 0)
            return StepResult::Refuse(lead + "v" + d.p0 + " = " + rt::RoundedText(Div(d.v - C * d.vRef, 1 - C), 8) +
                                      tail);
        vals = {Div((d.v - vb) - C * (d.vRef - vb), b.tb * (C - 1))};
        break;
    default: {
        if (C == 1) return StepResult::Refuse(M1);
        // With xb = 0, v² - C vref² = vb² (1 - C) holds no a, leaving the condition vb² = Q.
        if (b.xb == 0) {
            const double Q = Div(Sq(d.v) - C * Sq(d.vRef), 1 - C);
            if (Q < 0) return StepResult::Refuse("No existe solución.");
            return StepResult::Refuse(lead + "v" + d.p0 + " = (+-)" + rt::RoundedText(std::sqrt(Q), 5) + tail);
        }
        vals = {Div(Sq(d.v) - C * Sq(d.vRef) + Sq(vb) * (C - 1), 2 * b.xb * (C - 1))};
        break;
    }
    }
    StepResult o;
    for (double v : vals) o.values.push_back(rt::Checked(v));
    // The result asks only when there are fewer than three values.
    o.ask = vals.size() < 3;
    o.lines.Add("Sust. en ecs. con parámetro " + s.A + " del móvil " + Str(g.body) + ", tramo " + Str(g.segment));
    o.lines.Add("Datos: " + d.datos);
    std::string found = "Se halló: ";
    for (size_t k = 0; k < vals.size(); ++k)
        found += (k ? " o bien " : "") + s.A + " = " + text::FormatNumText(vals[k]);
    o.lines.Add(found);
    return o;
}

// With vb and a both unknown, one point's data give one equation. Cases 5, 8 and 9 fix a alone and
// show it with its rounding error. Cases 6 and 7 show a relation of second degree in both
// unknowns. The rest show cW vb + cA a = r, or cW vb² + cA a = r in Square form.
StepResult ParamVASubst(const M& g, const Symbols& s, const BaseData& b) {
    const Derived d = Derive(g, s, b.tb, b.xb, b.p0);
    if (!d.kase) return StepResult{};
    const double C = d.C, T = d.T, Tref = d.Tref, X = d.X, Xref = d.Xref;
    const std::string MB = "Estás sustituyendo datos del punto base.";
    const std::string M1 = "No puedes tomar C = 1 en esta subrutina.";
    const std::string Vp = s.V + "!" + d.p0;
    // Linear and Square pick the left side's vb or vb²; Accel shows a alone; S6 and S7 print their
    // own equations.
    enum Form { Linear, Square, Accel, S6, S7 } form = Linear;
    // Coefficients of vb (or vb²) and a, and the right side; a is set only in Accel form.
    double cW = 0, cA = 0, r = 0, a = 0;
    // The acceleration that cases 5, 8 and 9 fix, from their data, for its
    // error.
    num::Computation accel;
    std::vector<double> accelData;
    switch (d.kase) {
    case 1:
        if (d.t == b.tb) return StepResult::Refuse(MB);
        // From vb T + a T²/2 = X.
        cW = T, cA = T * T / 2, r = X;
        break;
    case 2:
        if (d.t == b.tb) return StepResult::Refuse(MB);
        cW = 1, cA = T, r = d.v;
        break;
    case 3:
        if (d.x == b.xb) return StepResult::Refuse(MB);
        // From vb² + 2 X a = v².
        form = Square, cW = 1, cA = 2 * X, r = Sq(d.v);
        break;
    // From vb (T - Tref) + a (T - Tref)(T + Tref)/2 = Dx.
    case 4: cW = T - Tref, cA = (T - Tref) * (T + Tref) / 2, r = d.Dx; break;
    case 5:
        if (d.t == d.tRef) return StepResult::Refuse("Estás poniendo iguales los tiempos inicial y final.");
        // accel recomputes a from accelData, whose order matches the lambda's x[0], x[1] and x[2],
        // so RoundingErrors can size a's error.
        form = Accel, a = Div(d.Dv, d.t - d.tRef);
        accel = [](const std::vector<double>& x) { return std::vector<double>{Div(x[0], x[1] - x[2])}; };
        accelData = {d.Dv, d.t, d.tRef};
        break;
    case 6:
        if (d.Dt == 0) return StepResult::Refuse("Estás poniendo dt = 0.");
        form = S6;
        break;
    case 7: form = S7; break;
    case 8:
        if (d.Dt == 0) return StepResult::Refuse("Estás poniendo iguales los tiempos inicial y final.");
        form = Accel, a = Div(d.v - d.vRef, d.Dt);
        accel = [](const std::vector<double>& x) { return std::vector<double>{Div(x[0] - x[1], x[2])}; };
        accelData = {d.v, d.vRef, d.Dt};
        break;
    case 9:
        if (d.Dx == 0) return StepResult::Refuse("Estás poniendo el desplazamiento igual a cero.");
        form = Accel, a = Div(Sq(d.v) - Sq(d.vRef), 2 * d.Dx);
        accel = [](const std::vector<double>& x) { return std::vector<double>{Div(Sq(x[0]) - Sq(x[1]), 2 * x[2])}; };
        accelData = {d.v, d.vRef, d.Dx};
        break;
    // The relation x = C xref written with both unknowns.
    case 10: cW = T - C * Tref, cA = (T * T - C * Tref * Tref) / 2, r = (C - 1) * b.xb; break;
    case 11:
        if (C == 1) return StepResult::Refuse(M1);
        // From vb + a T = C (vb + a Tref).
        cW = C - 1, cA = C * Tref - T, r = 0;
        break;
    case 12: {
        if (C == 1) return StepResult::Refuse(M1);
        if (b.tb != 0) return StepResult::Refuse("Sólo manejo este caso cuando t0 = 0.");
        // With tb = 0, T = C Tref, and the two positions give vb u = P with u = Tref. Putting u =
        // P/vb back gives (Xref - P) vb² - (P²/2) a = 0.
        const double P = Div(X - C * C * Xref, C * (1 - C));
        form = Square, cW = Xref - P, cA = -P * P / 2, r = 0;
        break;
    }
    case 13:
        if (C == 1) return StepResult::Refuse(M1);
        // From vb² (C² - 1) + 2 a (C² Xref - X) = 0.
        form = Square, cW = C * C - 1, cA = 2 * (C * C * Xref - X), r = 0;
        break;
    case 14:
        if (C == 1) return StepResult::Refuse(M1);
        // From v - C vref = vb (1 - C) + a (C - 1) tb.
        cW = 1 - C, cA = (C - 1) * b.tb, r = d.v - C * d.vRef;
        break;
    default:
        if (C == 1) return StepResult::Refuse(M1);
        // From v² - C vref² = vb² (1 - C) + 2 a (C - 1) xb.
        form = Square, cW = 1 - C, cA = 2 * (C - 1) * b.xb, r = Sq(d.v) - C * Sq(d.vRef);
        break;
    }
    StepResult o;
    // The result asks only when a value of a was found.
    o.ask = form == Accel;
    o.lines.Add("Sust. en ecs. con parámetros " + Vp + " y " + s.A + " del móvil " + Str(g.body) + ", tramo " +
                Str(g.segment));
    o.lines.Add("Datos: " + d.datos);
    // Each coefficient is checked and rounded before it is formatted.
    auto Rv = [](double v) { return rt::Variant(text::Rounded(rt::Checked(v))); };
    auto FT = [](bool n, bool z, const rt::Variant& c, const rt::Variant& sym) {
        return text::FormatTerm(n, z, c, sym);
    };
    if (form == Accel) {
        o.values = {rt::Checked(a)};
        std::vector<double> found;
        // e[0] is the rounding error of a, which MarkupHeld shows alongside it.
        const std::vector<double> e = num::RoundingErrors(accel, accelData, found);
        o.lines.Add(s.A + " = " + text::MarkupHeld(a, e[0]));
    } else if (form == S6) {
        const double Dt = d.Dt, Dx = d.Dx;
        // S6 prints its own equation in vb² and a with coefficients -Dt²/4 and Dx + 2 Xref, and
        // (Dx/Dt)² on the right.
        o.lines.Add(Vp + "¡2" + FT(true, false, Rv(-Dt * Dt / 4), s.A + "¡2") +
                    FT(true, false, Rv(Dx + 2 * Xref), s.A) + " = " + Bare(FT(false, true, Rv(Sq(Div(Dx, Dt))), 1)));
    } else if (form == S7) {
        const double Dv2 = Sq(d.Dv), Dx = d.Dx;
        // The case 7 relation of ParamASubst, rearranged with vb² as an unknown: 4Dv² vb² - 4Dx²
        // a² + 4Dv² (X + Xref) a = Dv⁴.
        o.lines.Add(Bare(FT(false, false, Rv(4 * Dv2), Vp + "¡2")) + FT(true, false, Rv(-4 * Dx * Dx), s.A + "¡2") +
                    FT(true, false, Rv(4 * Dv2 * (X + Xref)), s.A) + " = " + Bare(FT(false, true, Rv(Dv2 * Dv2), 1)));
    } else {
        // If cW = 0, vb drops out of the equation. Otherwise, if cA = 0, a drops out; in Square
        // form r/cW < 0 would need a negative vb², so the note says there is no solution. For
        // example, cW = 1 and r = -4 give that note.
        if (cW == 0)
            o.note = "La velocidad " + s.V + d.p0 + " es arbitraria.";
        else if (cA == 0)
            o.note = (form == Linear || Div(r, cW) >= 0) ? "La aceleración " + s.A + " es arbitraria."
                                                         : "No existe solución.";
        // In Square form the unknown shown is vb squared.
        const std::string sym = form == Square ? Vp + "¡2" : Vp;
        o.lines.Add(Bare(FT(false, false, Rv(cW), sym)) + FT(true, false, Rv(cA), s.A) + " = " +
                    Bare(FT(false, true, Rv(r), 1)));
    }
    return o;
}

}  // namespace mrua
