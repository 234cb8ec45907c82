#include "motion/mrua/listed.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "motion/compute.h"
#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "numerics/sensitivity.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "text/resultformat.h"

namespace mrua {

namespace {

using rt::Div;

enum Q { kA, kTi, kTf, kDt, kXi, kXf, kDx, kVi, kVf, kDv };
const char* const kLabels[10] = {
    "a = ", "t!i = ", "t!f = ", ";Dt = ", "x!i = ", "x!f = ", ";Dx = ", "v!i = ", "v!f = ", ";Dv = "};
const char* const kPlusMinus = "±";
// An interval of no time and no displacement: the velocity does not change
// in it, but nothing fixes it.
const char* const kSameVelocities = "v!i = v!f, indeterminadas (;Dt = 0).";

// The answer of one interval case: its result line, with or without the
// data line.
struct CaseResult {
    std::string line;
    bool keepData = true;
};
CaseResult Line(std::string s, bool keepData = true) { return {std::move(s), keepData}; }

// The time from the velocity v0 to v1 at the acceleration a, shown with its
// significant digits however short it is (an electron crosses in 7.86E-08 s);
// only the rounding noise of v1 - v0 shows as 0.
std::string TimeBetween(double v0, double v1, double a) {
    return text::FormatNumKeepingSmall(Div(v1 - v0, a), Div(std::fabs(v0) + std::fabs(v1), std::fabs(a)));
}

// Uniform motion (a = 0) over a displacement dx at the velocity v: the other
// velocity (named by `otherLabel`) is v and the time is dx / v. At rest
// (v = 0) no time reaches a nonzero dx, and a zero dx leaves it undetermined.
CaseResult UniformOverDistance(double v, double dx, const char* otherLabel) {
    if (v == 0) {
        if (dx != 0) return Line("No hay solución: con a = 0 y velocidad 0 el móvil no se desplaza.");
        return Line(std::string(otherLabel) + "0, ;Dt indeterminado (a = 0 y velocidad 0).");
    }
    return Line(otherLabel + text::FormatNumText(v) + ", ;Dt = " + text::FormatNumKeepingSmall(Div(dx, v)));
}

// Uniform motion (a = 0) between two given velocities: they must be equal,
// and then the data fix no interval. `open` names the two quantities left
// undetermined ("x!f y ;Dt"); at rest the one that the velocity 0 fixes is
// given by `atRest` ("x!f = 3"), and `time` names the time left open.
CaseResult UniformBetween(double vi, double vf, const std::string& open, const std::string& atRest, const char* time) {
    if (vi != vf) return Line("No hay solución: con a = 0 la velocidad no cambia, y v!i #dife v!f.");
    if (vi == 0) return Line(atRest + ", " + time + " indeterminado (a = 0 y velocidad 0).");
    return Line(open + " indeterminados (con a = 0 la velocidad no cambia en ningún intervalo).");
}

// Uniform motion (a = 0) asked for the time of a change of velocity dv.
CaseResult UniformTimeOfChange(double dv, const char* time) {
    if (dv != 0) return Line("No hay solución: con a = 0 la velocidad no cambia, y ;Dv #dife 0.");
    return Line(std::string(time) + " indeterminado (con a = 0 la velocidad no cambia en ningún intervalo).");
}

// An interval of no time (dt = 0) over the displacement dx: none is covered
// in it; a zero dx leaves what `noDistance` says.
CaseResult NoTime(double dx, std::string noDistance) {
    if (dx != 0)
        return Line("No hay solución: con ;Dt = 0 no hay tiempo para recorrer ;Dx = " + text::FormatNumText(dx) + ".");
    return Line(std::move(noDistance));
}

// An interval of no time between two given velocities: the velocity cannot
// change in it, and nothing fixes the acceleration. `prefix` goes in front of
// the answer (";Dx = 0, " where the displacement is asked).
CaseResult NoTimeBetween(double vi, double vf, const std::string& prefix) {
    if (vi != vf) return Line("No hay solución: con ;Dt = 0 la velocidad no cambia, y v!i #dife v!f.");
    return Line(prefix + "a indeterminada (;Dt = 0).");
}

// Back where it started (no displacement) with the two velocities given: the
// final one is the first one (no time passed) or its opposite (out and back,
// any acceleration with the matching time).
CaseResult NoDisplacement(double vi, double vf) {
    if (vi == -vf) return Line("a y ;Dt indeterminados (a*;Dt = " + text::FormatNumText(vf - vi) + ").");
    if (vi == vf) return Line(";Dt = 0, a indeterminada (;Dx = 0 y v!f = v!i).");
    return Line("No hay solución: con ;Dx = 0 la velocidad final es la inicial o su opuesta (v!f = ±v!i).");
}

// Opposite velocities give a mean velocity of 0: no displacement is covered.
// `displacement` names the one given (";Dx" or "x!f").
CaseResult OppositeVelocities(const std::string& displacement) {
    return Line("No hay solución: con v!f = ;-v!i la velocidad media es 0, y " + displacement + " #dife " +
                (displacement == ";Dx" ? "0." : "x!i."));
}

// The velocity at one end of an interval dt over dx, initial or final: the
// mean velocity dx/dt gives the other end's, and the two the acceleration.
CaseResult OneEndSpeed(double dt, double dx, double v, bool initial) {
    const std::string other = initial ? "v!f = " : "v!i = ";
    if (dt == 0) return NoTime(dx, other + text::FormatNumText(v) + ", a indeterminada (;Dt = 0).");
    const double a = rt::Div(2 * (initial ? dx - v * dt : v * dt - dx), dt * dt);
    return Line("a = " + text::FormatNumText(a) + ", " + other + text::FormatNumText(rt::Div(2 * dx, dt) - v));
}

// The initial velocity vi against the acceleration a stops the body after
// -vi²/(2a) and takes it back: a displacement dx beyond that one is never
// reached. (vi is given here, so the refusal names the turn, not vi.)
CaseResult TurnsBack(double vi, double a, double dx) {
    return Line("No hay solución: con v!i = " + text::FormatNumText(vi) + " y a = " + text::FormatNumText(a) +
                " el móvil se detiene tras ;Dx = " + text::FormatNumText(-vi * vi / (2 * a)) +
                " y regresa; nunca alcanza ;Dx = " + text::FormatNumText(dx) + ".");
}

}  // namespace

StepResult IntervalEqns(const motion::IntervalData& in) {
    // By the quantities' places in Q: the combinations below are sets of them.
    std::array<rt::Variant, 10> v = {in.a, in.ti, in.tf, in.dt, in.xi, in.xf, in.dx, in.vi, in.vf, in.dv};
    unsigned givenMask = 0;
    for (int i = 0; i < 10; ++i) {
        if (v[i].IsEmptyText()) continue;
        givenMask |= 1u << i;
        if (v[i].IsNumeric()) v[i] = rt::Variant(v[i].ToNumber());
    }
    auto n = [&](int i) { return v[i].ToNumber(); };
    auto sq = [](double x) { return rt::Checked(x * x); };
    // A result with its significant digits where the decimals would show 0
    // of a value that is not zero; `terms` is the size of what was added to
    // get it, so rounding noise of a true zero still shows 0.
    auto K = [](double x, double terms) { return text::FormatNumKeepingSmall(x, terms); };
    using std::fabs;

    struct Row {
        std::vector<int> order;
        std::function<CaseResult()> run;
    };
    const std::vector<Row> rows = {
        {{kTi, kTf, kVi, kVf},
         [&] {
             if (n(kTi) == n(kTf)) return NoTimeBetween(n(kVi), n(kVf), ";Dx = 0, ");
             const double dt = n(kTf) - n(kTi);
             const double a = Div(n(kVf) - n(kVi), dt);
             const double dx = 0.5 * (n(kVi) + n(kVf)) * dt;
             return Line("a = " + K(a, Div(fabs(n(kVf)) + fabs(n(kVi)), fabs(dt))) +
                         ", ;Dx = " + K(dx, 0.5 * (fabs(n(kVi)) + fabs(n(kVf))) * fabs(dt)));
         }},
        {{kTi, kTf, kDv},
         [&] {
             if (n(kTi) == n(kTf)) {
                 if (n(kDv) != 0) return Line("No hay solución: con ;Dt = 0 la velocidad no cambia, y ;Dv #dife 0.");
                 return Line("a indeterminada (;Dt = 0).");
             }
             return Line("a = " + K(Div(n(kDv), n(kTf) - n(kTi)), 0));
         }},
        {{kA, kVi, kVf},
         [&] {
             if (n(kA) == 0) return UniformBetween(n(kVi), n(kVf), ";Dt y ;Dx", ";Dx = 0", ";Dt");
             const double dt = Div(n(kVf) - n(kVi), n(kA));
             const double dx = n(kVi) * dt + 0.5 * n(kA) * dt * dt;
             return Line(";Dt = " + TimeBetween(n(kVi), n(kVf), n(kA)) +
                         ", ;Dx = " + K(dx, fabs(n(kVi) * dt) + fabs(0.5 * n(kA) * dt * dt)));
         }},
        {{kDt, kVi, kVf},
         [&] {
             if (n(kDt) == 0) return NoTimeBetween(n(kVi), n(kVf), ";Dx = 0, ");
             const double a = Div(n(kVf) - n(kVi), n(kDt));
             const double dx = 0.5 * (n(kVi) + n(kVf)) * n(kDt);
             return Line("a = " + K(a, Div(fabs(n(kVf)) + fabs(n(kVi)), fabs(n(kDt)))) +
                         ", ;Dx = " + K(dx, 0.5 * (fabs(n(kVi)) + fabs(n(kVf))) * fabs(n(kDt))));
         }},
        {{kDx, kVi, kVf},
         [&] {
             if (n(kDx) == 0) return NoDisplacement(n(kVi), n(kVf));
             if (n(kVi) + n(kVf) == 0) return OppositeVelocities(";Dx");
             const double a = Div(sq(n(kVf)) - sq(n(kVi)), 2 * n(kDx));
             const double dt = Div(2 * n(kDx), n(kVi) + n(kVf));
             return Line("a = " + K(a, Div(sq(n(kVf)) + sq(n(kVi)), fabs(2 * n(kDx)))) + ", ;Dt = " + K(dt, 0));
         }},
        {{kXi, kXf, kVi, kVf},
         [&] {
             if (n(kXi) == n(kXf)) return NoDisplacement(n(kVi), n(kVf));
             if (n(kVi) == -n(kVf)) return OppositeVelocities("x!f");
             const double a = Div(sq(n(kVf)) - sq(n(kVi)), 2 * (n(kXf) - n(kXi)));
             // From the mean velocity: it holds for a = 0 (vi = vf) as well.
             const double dt = Div(2 * (n(kXf) - n(kXi)), n(kVi) + n(kVf));
             return Line("a = " + K(a, Div(sq(n(kVf)) + sq(n(kVi)), fabs(2 * (n(kXf) - n(kXi))))) +
                         ", ;Dt = " + K(dt, Div(2 * (fabs(n(kXf)) + fabs(n(kXi))), fabs(n(kVi) + n(kVf)))));
         }},
        {{kA, kXi, kXf, kVf},
         [&] {
             if (n(kA) == 0) return UniformOverDistance(n(kVf), n(kXf) - n(kXi), "v!i = ");
             // xi = xf: back where it started, with vi = vf (no time) or
             // vi = -vf (out and back).
             const double w = sq(n(kVf)) - 2 * n(kA) * (n(kXf) - n(kXi));
             if (w < 0) return Line("No hay solución para vi");
             const double vi = std::sqrt(w);
             return Line("v!i = " + std::string(kPlusMinus) + text::FormatNumText(vi) +
                         ", ;Dt = " + TimeBetween(vi, n(kVf), n(kA)) + ", " + TimeBetween(-vi, n(kVf), n(kA)));
         }},
        {{kA, kDx, kVf},
         [&] {
             if (n(kA) == 0) return UniformOverDistance(n(kVf), n(kDx), "v!i = ");
             const double w = sq(n(kVf)) - 2 * n(kA) * n(kDx);
             if (w < 0) return Line("No hay solución para vi.");
             const double vi = std::sqrt(w);
             return Line("v!i = " + std::string(kPlusMinus) + text::FormatNumText(vi) +
                         ", ;Dt = " + TimeBetween(vi, n(kVf), n(kA)) + ", " + TimeBetween(-vi, n(kVf), n(kA)));
         }},
        {{kTi, kTf, kXi, kXf},
         [&] {
             const double dt = n(kTf) - n(kTi);
             if (dt == 0) return NoTime(n(kXf) - n(kXi), kSameVelocities);
             // The mean velocity alone: the acceleration and how the velocity
             // is shared between both ends stay open.
             return Line("a, v!i y v!f indeterminadas (v!i + v!f = " +
                         K(Div(2 * (n(kXf) - n(kXi)), dt), Div(2 * (fabs(n(kXf)) + fabs(n(kXi))), fabs(dt))) + ").");
         }},
        {{kXi, kXf, kDt, kVi},
         [&] {
             const double dt = n(kDt);
             if (dt == 0)
                 return NoTime(n(kXf) - n(kXi),
                               "v!f = " + text::FormatNumText(n(kVi)) + ", a indeterminada (;Dt = 0).");
             const double a = Div(2 * ((n(kXf) - n(kXi)) - n(kVi) * dt), dt * dt);
             return Line("a = " + text::FormatNumText(a) + ", v!f = " + text::FormatNumText(n(kVi) + a * dt));
         }},
        {{kA, kXi, kXf, kVi},
         [&] {
             if (n(kA) == 0) return UniformOverDistance(n(kVi), n(kXf) - n(kXi), "v!f = ");
             const double w = sq(n(kVi)) + 2 * n(kA) * (n(kXf) - n(kXi));
             if (w < 0) return Line("No hay solución para vf.");
             const double vf = std::sqrt(w);
             return Line("v!f = " + std::string(kPlusMinus) + text::FormatNumText(vf) +
                         ", ;Dt = " + TimeBetween(n(kVi), vf, n(kA)) + ", " + TimeBetween(n(kVi), -vf, n(kA)));
         }},
        {{kA, kDx, kVi},
         [&] {
             if (n(kA) == 0) return UniformOverDistance(n(kVi), n(kDx), "v!f = ");
             const double w = sq(n(kVi)) + 2 * n(kA) * n(kDx);
             if (w < 0) return TurnsBack(n(kVi), n(kA), n(kDx));
             const double vf = std::sqrt(w);
             return Line("v!f = " + std::string(kPlusMinus) + text::FormatNumText(vf) +
                         ",  ;Dt = " + TimeBetween(n(kVi), vf, n(kA)) + ", " + TimeBetween(n(kVi), -vf, n(kA)));
         }},
        {{kA, kVi, kVf, kXi},
         [&] {
             if (n(kA) == 0)
                 return UniformBetween(n(kVi), n(kVf), "x!f y ;Dt", "x!f = " + text::FormatNumText(n(kXi)), ";Dt");
             const double xf = n(kXi) + Div(sq(n(kVf)) - sq(n(kVi)), 2 * n(kA));
             return Line("x!f = " + text::FormatNumText(xf) +
                         ", ;Dt = " + text::FormatNumText(Div(n(kVf) - n(kVi), n(kA))));
         }},
        {{kA, kVi, kVf, kXf},
         [&] {
             if (n(kA) == 0)
                 return UniformBetween(n(kVi), n(kVf), "x!i y ;Dt", "x!i = " + text::FormatNumText(n(kXf)), ";Dt");
             const double xi = n(kXf) - Div(sq(n(kVf)) - sq(n(kVi)), 2 * n(kA));
             return Line("x!i = " + text::FormatNumText(xi) +
                         ", ;Dt = " + text::FormatNumText(Div(n(kVf) - n(kVi), n(kA))));
         }},
        {{kA, kVi, kTi, kTf},
         [&] {
             const double dt = n(kTf) - n(kTi);
             const double vf = n(kVi) + n(kA) * dt;
             // From the mean velocity, so that a = 0 (uniform motion) is answered too.
             return Line("v!f = " + K(vf, fabs(n(kVi)) + fabs(n(kA) * dt)) +
                         ", ;Dx = " + K(0.5 * (n(kVi) + vf) * dt, 0.5 * (fabs(n(kVi)) + fabs(vf)) * fabs(dt)));
         }},
        {{kA, kVf, kTi, kTf},
         [&] {
             const double dt = n(kTf) - n(kTi);
             const double vi = n(kVf) - n(kA) * dt;
             return Line("v!i = " + K(vi, fabs(n(kVf)) + fabs(n(kA) * dt)) +
                         ", ;Dx = " + K(0.5 * (vi + n(kVf)) * dt, 0.5 * (fabs(vi) + fabs(n(kVf))) * fabs(dt)));
         }},
        {{kA, kVi, kVf, kTi},
         [&] {
             if (n(kA) == 0) return UniformBetween(n(kVi), n(kVf), "t!f y ;Dx", ";Dx = 0", "t!f");
             const double tf = n(kTi) + Div(n(kVf) - n(kVi), n(kA));
             return Line("t!f = " + text::FormatNumText(tf) +
                         ", ;Dx = " + text::FormatNumText(Div(sq(n(kVf)) - sq(n(kVi)), 2 * n(kA))));
         }},
        {{kA, kVi, kVf, kTf},
         [&] {
             if (n(kA) == 0) return UniformBetween(n(kVi), n(kVf), "t!i y ;Dx", ";Dx = 0", "t!i");
             const double ti = n(kTf) - Div(n(kVf) - n(kVi), n(kA));
             return Line("t!i = " + text::FormatNumText(ti) +
                         ", ;Dx = " + text::FormatNumText(Div(sq(n(kVf)) - sq(n(kVi)), 2 * n(kA))));
         }},
        {{kA, kTi, kTf}, [&] { return Line(";Dv = " + K(n(kA) * (n(kTf) - n(kTi)), 0)); }},
        {{kA, kTi, kDv},
         [&] {
             if (n(kA) == 0) return UniformTimeOfChange(n(kDv), "t!f");
             return Line("t!f = " + text::FormatNumText(n(kTi) + Div(n(kDv), n(kA))));
         }},
        {{kA, kTf, kDv},
         [&] {
             if (n(kA) == 0) return UniformTimeOfChange(n(kDv), "t!i");
             return Line("t!i = " + text::FormatNumText(n(kTf) - Div(n(kDv), n(kA))));
         }},
        {{kA, kVi, kDt},
         [&] {
             const double dt = n(kDt);
             const double dx = n(kVi) * dt + 0.5 * n(kA) * dt * dt;
             return Line("v!f = " + K(n(kVi) + n(kA) * dt, fabs(n(kVi)) + fabs(n(kA) * dt)) + ", " +
                         ";Dx = " + K(dx, fabs(n(kVi) * dt) + fabs(0.5 * n(kA) * dt * dt)));
         }},
        {{kA, kVf, kDt},
         [&] {
             const double vi = n(kVf) - n(kA) * n(kDt);
             return Line("v!i = " + K(vi, fabs(n(kVf)) + fabs(n(kA) * n(kDt))) +
                         ", ;Dx = " + K(0.5 * (vi + n(kVf)) * n(kDt), 0.5 * (fabs(vi) + fabs(n(kVf))) * fabs(n(kDt))));
         }},
        {{kA, kDt, kDx},
         [&] {
             if (n(kDt) == 0) return NoTime(n(kDx), kSameVelocities);
             const double m = Div(n(kDx), n(kDt)), h = 0.5 * n(kA) * n(kDt);
             return Line("v!i = " + text::FormatNumText(m - h) + ", v!f = " + text::FormatNumText(m + h));
         }},
        {{kA, kXi, kXf, kDt},
         [&] {
             if (n(kDt) == 0) return NoTime(n(kXf) - n(kXi), kSameVelocities);
             const double m = Div(n(kXf) - n(kXi), n(kDt)), h = 0.5 * n(kA) * n(kDt);
             return Line("v!i = " + text::FormatNumText(m - h) + ", v!f = " + text::FormatNumText(m + h));
         }},
        {{kA, kTi, kTf, kDx},
         [&] {
             const double dt = n(kTf) - n(kTi);
             if (dt == 0) return NoTime(n(kDx), kSameVelocities);
             const double m = Div(n(kDx), dt), h = 0.5 * n(kA) * dt;
             return Line("v!i = " + text::FormatNumText(m - h) + ", v!f = " + text::FormatNumText(m + h));
         }},
        {{kVi, kDt, kDx}, [&] { return OneEndSpeed(n(kDt), n(kDx), n(kVi), true); }},
        {{kVf, kDt, kDx}, [&] { return OneEndSpeed(n(kDt), n(kDx), n(kVf), false); }},
        {{kVi, kTi, kTf, kDx}, [&] { return OneEndSpeed(n(kTf) - n(kTi), n(kDx), n(kVi), true); }},
        {{kVf, kTi, kTf, kDx}, [&] { return OneEndSpeed(n(kTf) - n(kTi), n(kDx), n(kVf), false); }},
    };

    StepResult out;
    std::string data, result = "Datos de más, de menos, o inconsistentes";
    for (const Row& row : rows) {
        unsigned mask = 0;
        for (int i : row.order) mask |= 1u << i;
        if (mask != givenMask) continue;
        const CaseResult r = row.run();
        if (r.keepData) {
            for (int i : row.order) {
                if (!data.empty()) data += ", ";
                data += kLabels[i] + v[i].ToText();
            }
        }
        result = r.line;
        break;
    }
    out.lines = text::ResultLines{"Sust. en las ecs. de intervalo:", "Datos: " + data, result};
    return out;
}

// ---------------------------------------------------------------- 53..57

namespace {

std::string FT(bool notFirst, bool showZero, double c, const rt::Variant& s) {
    return text::FormatTerm(notFirst, showZero, rt::Variant(c), s);
}

std::string Rhs(double c) { return " = " + Bare(FT(false, true, c, 1)); }

}  // namespace

StepResult VaSystem(motion::RectProcedure code, const std::string& text) {
    using enum motion::RectProcedure;
    StepResult out;
    if (code < SystemVA || code > Quadratic) return out;
    const auto items = motion::SplitItems(text);
    for (const auto& it : items)
        if (!rt::IsNumeric(it)) return StepResult::Refuse("Hay algún coeficiente no numérico.");
    const size_t need = code == Quadratic ? 3 : (code <= SystemV2A ? 6 : 7);
    if (items.size() != need) return StepResult::Refuse("Número de coeficientes incorrecto.");
    std::vector<double> c;
    for (const auto& it : items) c.push_back(rt::TextToNumber(it));

    text::ResultLines& L = out.lines;
    L.Add(code == Quadratic ? "Resolver la ecuación cuadrática:" : "Resolver el sistema:");
    switch (code) {
    case SystemVA:
        L.Add(Bare(FT(false, false, c[0], "v!0")) + FT(true, false, c[1], "a") + Rhs(c[2]));
        L.Add(Bare(FT(false, false, c[3], "v!0")) + FT(true, false, c[4], "a") + Rhs(c[5]));
        break;
    case SystemV2A:
        L.Add(Bare(FT(false, false, c[0], "v!0¡2")) + FT(true, false, c[1], "a") + Rhs(c[2]));
        L.Add(Bare(FT(false, false, c[3], "v!0")) + FT(true, false, c[4], "a") + Rhs(c[5]));
        break;
    case SystemV2A2A:
        L.Add(Bare(FT(false, false, c[0], "v!0¡2")) + FT(true, false, c[1], "a¡2") + FT(true, false, c[2], "a") +
              Rhs(c[3]));
        L.Add(Bare(FT(false, false, c[4], "v!0")) + FT(true, false, c[5], "a") + Rhs(c[6]));
        break;
    case SystemV2A2AV2A:
        L.Add(Bare(FT(false, false, c[0], "v!0¡2")) + FT(true, false, c[1], "a¡2") + FT(true, false, c[2], "a") +
              Rhs(c[3]));
        L.Add(Bare(FT(false, false, c[4], "v!0¡2")) + FT(true, false, c[5], "a") + Rhs(c[6]));
        break;
    default:
        L.Add(Bare(FT(false, false, c[0], "x¡2")) + FT(true, false, c[1], "x") + FT(true, false, c[2], 1) + " = 0");
        break;
    }
    auto pair = [](double v0, double a) {
        return "v!0 = " + text::FormatNumText(v0) + ", a = " + text::FormatNumText(a);
    };
    using std::fabs;
    // The two real roots of a quadratic made of the coefficients, in
    // SolveQuadratic's order, with sizes as QuadraticRootsOfData takes them:
    // a double root that their rounding splits or makes complex is the root
    // twice; none when the roots are complex.
    auto twoRoots = [](double a, double b, double c, double sa, double sb,
                       double sc) -> std::optional<std::array<double, 2>> {
        const std::vector<double> r = num::QuadraticRootsOfData(a, b, c, sa, sb, sc);
        if (r.size() == 1) return std::array<double, 2>{r[0], r[0]};
        if (r.size() != 2) return std::nullopt;
        return std::array<double, 2>{r[0], r[1]};
    };

    if (code == SystemVA) {
        const double det = rt::Checked(c[0] * c[4] - c[1] * c[3]);
        if (det == 0) return StepResult::Refuse("El coeficiente del sistema es cero.");
        const double v0 = rt::Div(c[2] * c[4] - c[1] * c[5], det);
        const double a = rt::Div(c[0] * c[5] - c[2] * c[3], det);
        L.Add("v!0 = " + text::FormatNumText(v0) + ", a = " + text::FormatNumText(a));
        out.values = {v0, a};
    } else if (code == SystemV2A || code == SystemV2A2A) {
        double A, B, C, sA, sB, sC;
        if (code == SystemV2A) {
            A = c[0] * c[4];
            B = -c[1] * c[3];
            C = c[1] * c[5] - c[2] * c[4];
            sA = fabs(A), sB = fabs(B), sC = fabs(c[1] * c[5]) + fabs(c[2] * c[4]);
        } else {
            A = c[0] * c[5] * c[5] + c[1] * c[4] * c[4];
            B = -2 * c[1] * c[4] * c[6] - c[2] * c[4] * c[5];
            C = c[1] * c[6] * c[6] + c[2] * c[5] * c[6] - c[3] * c[5] * c[5];
            sA = fabs(c[0] * c[5] * c[5]) + fabs(c[1] * c[4] * c[4]);
            sB = fabs(2 * c[1] * c[4] * c[6]) + fabs(c[2] * c[4] * c[5]);
            sC = fabs(c[1] * c[6] * c[6]) + fabs(c[2] * c[5] * c[6]) + fabs(c[3] * c[5] * c[5]);
        }
        // A leading coefficient within the rounding of its terms is 0.
        if (fabs(A) <= 4 * std::numeric_limits<double>::epsilon() * sA) A = 0;
        auto aOf = [&](double v0) {
            return code == SystemV2A ? rt::Div(c[5] - c[3] * v0, c[4]) : rt::Div(c[6] - c[4] * v0, c[5]);
        };
        if (A == 0) {
            double v0, a;
            if (code == SystemV2A2A) {
                v0 = rt::Div(-C, B);
                a = aOf(v0);
            } else if (c[0] == 0 && c[1] != 0) {
                a = rt::Div(c[2], c[1]);
                v0 = rt::Div(c[5] - c[4] * a, c[3]);
            } else if (c[0] != 0 && c[4] == 0) {
                v0 = rt::Div(c[5], c[3]);
                a = rt::Div(c[2] - c[0] * v0 * v0, c[1]);
            } else {
                return StepResult{};  // nothing to write
            }
            L.Add(pair(v0, a));
            out.values = {v0, a};
        } else {
            const auto r = twoRoots(A, B, C, sA, sB, sC);
            if (!r) return StepResult::Refuse("No hay solución.");
            const double v1 = (*r)[0], v2 = (*r)[1];
            L.Add(pair(v1, aOf(v1)));
            L.Add("o bien   " + pair(v2, aOf(v2)));
            out.values = {v1, aOf(v1), v2, aOf(v2)};
        }
    } else if (code == SystemV2A2AV2A) {
        const double A = c[1] * c[4], B = c[2] * c[4] - c[0] * c[5], C = c[0] * c[6] - c[3] * c[4];
        if (A == 0) return StepResult{};
        const auto r =
            twoRoots(A, B, C, fabs(A), fabs(c[2] * c[4]) + fabs(c[0] * c[5]), fabs(c[0] * c[6]) + fabs(c[3] * c[4]));
        if (!r) return StepResult::Refuse("No hay solución.");
        int kept = 0;
        for (int k = 0; k < 2; ++k) {
            const double a = (*r)[k];
            const double v2 = rt::Div(c[6] - c[5] * a, c[4]);
            if (!(v2 > 0)) continue;
            const double v0 = std::sqrt(v2);
            L.Add("v!0 = #mame " + text::FormatNumText(v0) + ", a = " + text::FormatNumText(a));
            out.values.push_back(v0);
            out.values.push_back(a);
            ++kept;
        }
        if (!kept) return StepResult::Refuse("No hay solución.");
    } else {
        const auto r = num::SolveQuadratic(c[0], c[1], c[2]);  // a = 0 raises
        const auto real = twoRoots(c[0], c[1], c[2], fabs(c[0]), fabs(c[1]), fabs(c[2]));
        if (real) {
            L.Add("x!1 = " + text::FormatNumText((*real)[0]) + ", x!2 = " + text::FormatNumText((*real)[1]));
            out.values = {(*real)[0], (*real)[1]};
        } else {
            L.Add("x!1,!2 = " + text::FormatNumText(r.re) + " #mame " + text::FormatNumText(r.im) + " i");
            out.values = {r.re, r.im};
        }
    }
    return out;
}

// ---------------------------------------------------------------- 47..50

namespace {

std::string Condition(char q, double C, bool isDifference) {
    const std::string lo(1, q), up(1, static_cast<char>(q - 'a' + 'A'));
    return isDifference ? lo + " ;- " + up + " = " + text::MarkupNumber(C) : lo + " = " + text::MarkupNumber(C) + up;
}

std::string Heading(const std::string& cond, int segment) {
    return "La condición " + cond + " se cumple en el tramo " + std::to_string(segment) + " del móvil 1 en:";
}

}  // namespace

namespace {

// The instants at which x - K X - D vanishes on one segment of body 1, with
// d = {A, B, a of the segment, A, B, a of body 2, C} (K = 1 and D = C for a
// difference, K = C and D = 0 for a ratio): one where the accelerations
// cancel, the two real roots of the quadratic otherwise, none when there are
// none.
std::vector<double> XTimes(const std::vector<double>& d, bool isDifference) {
    const double K = isDifference ? 1 : d[6], D = isDifference ? d[6] : 0;
    const double c0 = rt::Checked(num::Difference(d[0] - D, K * d[3]));
    const double c1 = rt::Checked(num::Difference(d[1], K * d[4]));
    const double c2 = rt::Checked(num::Difference(d[2], K * d[5]) / 2);
    using std::fabs;
    // A leading coefficient, or a discriminant, within the rounding of the
    // data is 0: the linear equation, or a tangency's one instant.
    const std::vector<double> few =
        num::QuadraticRootsOfData(c2, c1, c0, (fabs(d[2]) + fabs(K * d[5])) / 2, fabs(d[1]) + fabs(K * d[4]),
                                  fabs(d[0]) + fabs(D) + fabs(K * d[3]));
    if (few.size() < 2) return few;
    const double disc = rt::Checked(c1 * c1 - 4 * c0 * c2);
    // The root of the larger size first, then the other from the product of
    // the roots, so that neither is the small difference of large terms;
    // listed as (-c1 + sqrt(disc)) / (2 c2), then (-c1 - sqrt(disc)) / (2 c2).
    const double q = -0.5 * (c1 < 0 ? c1 - std::sqrt(disc) : c1 + std::sqrt(disc));
    const double large = rt::Div(q, c2), small = q == 0 ? 0.0 : rt::Div(c0, q);
    if (c1 < 0) return {large, small};
    return {small, large};
}

// The instant at which v - K V - D vanishes on one segment of body 1, with
// d = {B, a of the segment, B, a of body 2, C}; none when the relation never
// changes.
std::vector<double> VTime(const std::vector<double>& d, bool isDifference) {
    const double K = isDifference ? 1 : d[4], D = isDifference ? d[4] : 0;
    const double den = rt::Checked(num::Difference(K * d[3], d[1]));
    if (den == 0) return {};
    return {rt::Div(num::Difference(d[0] - D, K * d[2]), den)};
}

}  // namespace

StepResult XRelation(const std::vector<SegmentLaw>& body1, const SegmentLaw& body2, double C, bool isDifference) {
    const std::string cond = Condition('x', C, isDifference);
    StepResult out;
    for (const SegmentLaw& s : body1) {
        std::vector<double> t;
        const std::vector<double> e =
            num::RoundingErrors([isDifference](const std::vector<double>& d) { return XTimes(d, isDifference); },
                                {s.A, s.B, s.a, body2.A, body2.B, body2.a, C}, t);
        // Each instant put back: x and K X + D agree there.
        const double K = isDifference ? 1 : C, D = isDifference ? C : 0;
        std::vector<size_t> kept;
        for (size_t k = 0; k < t.size(); ++k) {
            const double tk = t[k];
            auto size = [tk](const SegmentLaw& l) {
                return std::fabs(l.A) + std::fabs(l.B * tk) + std::fabs(l.a / 2 * tk * tk);
            };
            if (Holds(s.X(tk), K * body2.X(tk) + D, size(s) + std::fabs(K) * size(body2) + std::fabs(D)))
                kept.push_back(k);
        }
        if (kept.empty()) continue;
        out.lines.Add(Heading(cond, s.segment));
        for (const size_t k : kept) {
            out.lines.Add("t = " + text::MarkupHeld(t[k], e[k]));
            out.values.push_back(t[k]);
        }
    }
    if (out.lines.UBound() == 0) return StepResult::Refuse("No hay puntos que cumplan la condición dada.");
    return out;
}

StepResult VRelation(const std::vector<SegmentLaw>& body1, const SegmentLaw& body2, double C, bool isDifference,
                     std::vector<TimeInSegment>& times) {
    const std::string cond = Condition('v', C, isDifference);
    StepResult out;
    times.clear();
    for (const SegmentLaw& s : body1) {
        std::vector<double> t;
        const std::vector<double> e =
            num::RoundingErrors([isDifference](const std::vector<double>& d) { return VTime(d, isDifference); },
                                {s.B, s.a, body2.B, body2.a, C}, t);
        // Velocities whose relation never changes give no instant of their own.
        if (t.empty()) continue;
        times.push_back({s.segment, t[0]});
        out.lines.Add(Heading(cond, s.segment));
        out.lines.Add("t = " + text::MarkupHeld(t[0], e[0]));
        out.values.push_back(t[0]);
    }
    if (times.empty()) return StepResult::Refuse("No hay solución.");
    return out;
}

// ---------------------------------------------------------------- 51

namespace {

// The datum of body 2 that PQConditions finds.
enum class Missing { T0, X0, V0, A };

// Whether, for the data given, the velocity condition v = q V leaves the
// instant open: with A given, the accelerations it compares cancel (a1 =
// q A); with A the datum to find, body 1's velocity at T0 is q V0, so that
// A = a1 / q makes it hold at every instant. Decided once, on the data as
// typed (a difference within their rounding is none), so that the data moved
// by their rounding are solved as the same equations.
bool VelocityLeavesInstant(Missing missing, const std::vector<double>& d) {
    const double B1 = d[1], a1 = d[2], T0 = d[3], V0 = d[5], A = d[6], q = d[8];
    if (missing == Missing::A) return q != 0 && num::Difference(q * V0, B1 + a1 * T0) == 0;
    return num::Difference(a1, q * A) == 0;
}

// What PQConditions shows, from d = {A, B, a of body 1, T0, X0, V0, A of
// body 2, p, q} with the missing datum 0: per solution, the missing datum
// and the instant, then, but for X0, body 1's x and v there, and body 2's X
// and V (for V0 only when there are two solutions or the instant comes from
// the position condition); for A, last, a1 - q A, which the instant divides
// by (1 where the position condition gives the instant). `level` is
// VelocityLeavesInstant of the data typed. Every solution is put back into
// both conditions before it is kept. Nothing, with the reason in `refusal`,
// when no solution is to be had.
std::vector<double> PQValues(Missing missing, const std::vector<double>& d, bool level, std::string& refusal) {
    const double A1 = d[0], B1 = d[1], a1 = d[2], T0 = d[3], X0 = d[4], V0 = d[5], A = d[6], p = d[7], q = d[8];
    auto x1 = [&](double t) { return rt::Checked(A1 + B1 * t + a1 / 2 * t * t); };
    auto v1 = [&](double t) { return rt::Checked(B1 + a1 * t); };
    auto X2 = [](double x0, double v0, double acc, double tau) {
        return rt::Checked(x0 + v0 * tau + acc / 2 * tau * tau);
    };
    auto V2 = [](double v0, double acc, double tau) { return rt::Checked(v0 + acc * tau); };
    using std::fabs;
    // Both conditions at t with body 2's data (t0, x0, v0, acc).
    auto answers = [&](double t, double t0, double x0, double v0, double acc) {
        const double tau = t - t0;
        const double xSize = fabs(A1) + fabs(B1 * t) + fabs(a1 / 2 * t * t) +
                             fabs(p) * (fabs(x0) + fabs(v0 * tau) + fabs(acc / 2 * tau * tau));
        const double vSize = fabs(B1) + fabs(a1 * t) + fabs(q) * (fabs(v0) + fabs(acc * tau));
        return Holds(x1(t), p * X2(x0, v0, acc, tau), xSize) && Holds(v1(t), q * V2(v0, acc, tau), vSize);
    };
    // The instants tau = t - t0 at which x = p X with all of body 2's data
    // known, each once; `always` when it holds at every instant. Each
    // coefficient is the difference of the two sides' terms, 0 within the
    // rounding of those terms (body 1's velocity and position at t0 are
    // sums that may cancel): an equation that loses its leading term is
    // solved as the one it becomes, and a double root is one.
    auto positionTaus = [&](double t0, double x0, double v0, double acc, bool& always) {
        const double c2 = (a1 - p * acc) / 2, c1 = v1(t0) - p * v0, c0 = x1(t0) - p * x0;
        const double s2 = (fabs(a1) + fabs(p * acc)) / 2, s1 = fabs(B1) + fabs(a1 * t0) + fabs(p * v0),
                     s0 = fabs(A1) + fabs(B1 * t0) + fabs(a1 / 2 * t0 * t0) + fabs(p * x0);
        auto vanishes = [](double c, double size) {
            return fabs(c) <= 4 * std::numeric_limits<double>::epsilon() * size;
        };
        always = vanishes(c2, s2) && vanishes(c1, s1) && vanishes(c0, s0);
        return num::QuadraticRootsOfData(c2, c1, c0, s2, s1, s0);
    };

    // Roots of a c2 y^2 + c1 y + c0 = 0 in the missing datum, linear when c2
    // is near zero.
    auto roots = [](double a, double b, double c, std::vector<double>& out) -> bool {
        if (!num::IsNear(a, 0, 1e-8)) {
            out = num::QuadraticRealRoots(a, b, c);  // a double root once
            return !out.empty();
        }
        // Neither one value nor a solution at all when b vanishes too.
        if (num::IsNear(b, 0, 1e-8)) return false;
        out = {rt::Div(-c, b)};
        return true;
    };
    auto refuse = [&](std::string why) {
        refusal = std::move(why);
        return std::vector<double>{};
    };
    const std::string never = ": la condición v = q*V no se cumple en ningún instante.";
    auto open = [](const char* datum) {
        return std::string(datum) + " indeterminado: la condición v = q*V se cumple en todo instante, y cada " +
               "instante da su " + datum + ".";
    };
    // The one value of the datum that the velocity condition fixes, and no
    // instant at which the position condition then holds, or every one.
    auto noInstant = [](const char* datum, double value, bool always) {
        const std::string v = std::string(datum) + " = " + text::FormatNumText(value);
        if (always) return "Las condiciones se cumplen en todo instante si " + v + ".";
        return "No existe solución para " + std::string(datum) + ": con " + v +
               ", el que pide v = q*V, la condición x = p*X no se cumple en ningún instante.";
    };

    std::vector<double> ys, shown;
    bool always = false;
    switch (missing) {
    case Missing::V0: {
        if (level) {
            // v = q V in every instant or in none: V0 from it, t from x = p X.
            if (q == 0) return refuse(B1 == 0 ? open("V0") : "No existe solución para V0" + never);
            const double v0 = rt::Div(v1(T0), q);
            const std::vector<double> taus = positionTaus(T0, X0, v0, A, always);
            if (always || taus.empty()) return refuse(noInstant("V0", v0, always));
            for (const double tau : taus) {
                const double t = T0 + tau;
                if (answers(t, T0, X0, v0, A))
                    shown.insert(shown.end(), {v0, t, x1(t), v1(t), X2(X0, v0, A, tau), V2(v0, A, tau)});
            }
            break;
        }
        const double al = q / (a1 - q * A), be = -(B1 + q * A * T0) / (a1 - q * A);
        const double c0 = A1 - p * X0 - (p * A / 2) * T0 * T0, c1 = B1 + p * A * T0, c2 = (a1 - p * A) / 2;
        const double qa = c2 * al * al - p * al;
        const double qb = c1 * al + 2 * c2 * al * be - p * be + p * T0;
        const double qc = c0 + c1 * be + c2 * be * be;
        if (!roots(qa, qb, qc, ys)) return refuse("No existe solución para V0.");
        for (const double v0 : ys) {
            const double t = al * v0 + be;
            if (!answers(t, T0, X0, v0, A)) continue;
            shown.insert(shown.end(), {v0, t, x1(t), v1(t)});
            if (ys.size() == 2) shown.insert(shown.end(), {X2(X0, v0, A, t - T0), V2(v0, A, t - T0)});
        }
        break;
    }
    case Missing::X0: {
        if (level)
            return refuse(num::Difference(B1, q * (V0 - A * T0)) == 0 ? open("X0")
                                                                      : "No existe solución para X0" + never);
        const double t = rt::Div(q * V0 - q * A * T0 - B1, a1 - q * A);
        const double x0 = rt::Div(x1(t), p) - V0 * (t - T0) - (A / 2) * (t - T0) * (t - T0);
        if (answers(t, T0, x0, V0, A)) shown = {x0, t};
        break;
    }
    case Missing::A: {
        // With tau = t - T0 = K / u and u = a1 - q A, the position condition
        // times u^2 is the quadratic
        //   E u^2 + K (F + p K / (2 q)) u + (a1 K^2 / 2) (q - p) / q = 0,
        // whose root u = 0 (with p = q, a1 = 0 or K = 0) leaves the velocity
        // condition without an instant: no solution, though the other root
        // may be one. Solved in u, the instant is no difference of close
        // values. With q = 0 the velocity condition fixes t, and the
        // quadratic in A is linear.
        const double K = q * V0 - B1 - a1 * T0;
        const double E = x1(T0) - p * X0, F = v1(T0) - p * V0;
        auto add = [&](double acc, double t, double u) {
            if (answers(t, T0, X0, V0, acc))
                shown.insert(shown.end(), {acc, t, x1(t), v1(t), X2(X0, V0, acc, t - T0), V2(V0, acc, t - T0), u});
        };
        if (level) {
            // K = 0: v = q V holds at T0 whatever A is, and at every instant
            // with A = a1 / q, whose instants x = p X gives.
            if (num::Difference(x1(T0), p * X0) == 0)
                return refuse("A indeterminada: en t = T0 se cumplen las dos condiciones con cualquier A.");
            const double acc = a1 / q;
            const std::vector<double> taus = positionTaus(T0, X0, V0, acc, always);
            if (always || taus.empty()) return refuse(noInstant("A", acc, always));
            for (const double tau : taus) add(acc, T0 + tau, 1);
            break;
        }
        if (q == 0) {
            if (!roots(0, -p * K * K / 2, E * a1 * a1 + F * K * a1 + a1 * K * K / 2, ys))
                return refuse("No existe solución para A.");
            if (a1 == 0) return refuse("Condición inaceptable.");
            add(ys[0], T0 + rt::Div(K, a1), a1);
            break;
        }
        using std::fabs;
        const std::vector<double> us = num::QuadraticRootsOfData(
            E, K * (F + p * K / (2 * q)), a1 * K * K / 2 * ((q - p) / q), fabs(x1(T0)) + fabs(p * X0),
            fabs(K) * (fabs(v1(T0)) + fabs(p * V0) + fabs(p * K / (2 * q))),
            fabs(a1 * K * K / 2) * (fabs(q) + fabs(p)) / fabs(q));
        if (us.empty()) return refuse("No existe solución para A.");
        if (std::none_of(us.begin(), us.end(), [](double u) { return u != 0; }))
            return refuse("Condición inaceptable.");
        for (const double u : us)
            if (u != 0) add((a1 - u) / q, T0 + rt::Div(K, u), u);
        break;
    }
    case Missing::T0: {
        if (level) {
            if (q * A != 0) {
                // v = q V fixes T0 alone; x = p X the instants.
                const double t0 = rt::Div(q * V0 - B1, q * A);
                const std::vector<double> taus = positionTaus(t0, X0, V0, A, always);
                if (always || taus.empty()) return refuse(noInstant("T0", t0, always));
                for (const double tau : taus)
                    if (answers(t0 + tau, t0, X0, V0, A)) shown.insert(shown.end(), {t0, t0 + tau});
                break;
            }
            // Both velocities constant (or v = 0 asked of a uniform body 1):
            // v = q V holds always or never, and T0 only shifts body 2.
            if (num::Difference(B1, q * V0) != 0) return refuse("No existe solución para T0" + never);
            return refuse(open("T0"));
        }
        // t = g + d T0 and tau = t - T0 = g + e T0.
        const double g = (q * V0 - B1) / (a1 - q * A), dl = -q * A / (a1 - q * A), e = dl - 1;
        const double qa = a1 / 2 * dl * dl - p * A / 2 * e * e;
        const double qb = B1 * dl + a1 * g * dl - p * V0 * e - p * A * g * e;
        const double qc = A1 + B1 * g + a1 / 2 * g * g - p * X0 - p * V0 * g - p * A / 2 * g * g;
        if (!roots(qa, qb, qc, ys)) return refuse("No existe solución para T0.");
        for (const double t0 : ys)
            if (answers(g + dl * t0, t0, X0, V0, A)) shown.insert(shown.end(), {t0, g + dl * t0});
        break;
    }
    }
    if (shown.empty()) {
        const char* datum = missing == Missing::V0   ? "V0"
                            : missing == Missing::X0 ? "X0"
                            : missing == Missing::A  ? "A"
                                                     : "T0";
        return refuse("No existe solución para " + std::string(datum) +
                      ": ningún valor hallado cumple a la vez x = p*X y v = q*V.");
    }
    return shown;
}

}  // namespace

StepResult PQConditions(const SegmentLaw& b1, const Body2Data& d, double p, double q) {
    const bool mT = d.T0.IsEmptyText(), mX = d.X0.IsEmptyText(), mV = d.V0.IsEmptyText(), mA = d.A.IsEmptyText();
    if (mT + mX + mV + mA != 1) return StepResult::Refuse("Datos incorrectos.");
    const Missing missing = mV ? Missing::V0 : mX ? Missing::X0 : mA ? Missing::A : Missing::T0;
    const std::vector<double> data = {b1.A,
                                      b1.B,
                                      b1.a,
                                      mT ? 0 : d.T0.ToNumber(),
                                      mX ? 0 : d.X0.ToNumber(),
                                      mV ? 0 : d.V0.ToNumber(),
                                      mA ? 0 : d.A.ToNumber(),
                                      p,
                                      q};
    const bool level = VelocityLeavesInstant(missing, data);
    std::string refusal;
    const std::vector<double> first = PQValues(missing, data, level, refusal);
    if (first.empty()) return StepResult::Refuse(refusal);
    const size_t per = missing == Missing::A ? 7 : missing == Missing::V0 ? (first.size() == 4 ? 4 : 6) : 2;
    std::vector<double> v;
    const std::vector<double> e = num::RoundingErrors(
        [&](const std::vector<double>& moved) {
            std::string ignored;
            return PQValues(missing, moved, level, ignored);
        },
        data, v, per);
    auto held = [&](size_t i) { return text::MarkupHeld(v[i], e[i]); };

    const std::string head =
        "Las condiciones x = " + text::MarkupNumber(p) + "*X  y  v = " + text::MarkupNumber(q) + "*V se cumplen";
    auto pointLine = [&](size_t i) { return "t = " + held(i) + ", x = " + held(i + 1) + ", v = " + held(i + 2); };
    StepResult out;
    switch (missing) {
    case Missing::V0: {
        out.lines.Add(head + " si");
        const size_t per = v.size() == 4 ? 4 : 6;
        for (size_t i = 0; i < v.size(); i += per) {
            out.lines.Add(i == 0 ? "V!0 = " + held(i) + ", en el punto:" : " o si V0 = " + held(i) + ", en el punto:");
            out.lines.Add(pointLine(i + 1));
            if (per == 6) out.lines.Add("X = " + held(i + 4) + ", V = " + held(i + 5));
            out.values.push_back(v[i]);
            out.values.push_back(v[i + 1]);
        }
        break;
    }
    case Missing::X0:
        out.lines.Add(head);
        out.lines.Add("en t = " + held(1) + " si X!0 = " + held(0));
        out.values = v;
        break;
    case Missing::A: {
        // A root of the quadratic at which a1 - q A is 0 within its rounding
        // leaves the velocity condition without an instant, as one at which it
        // is 0 exactly: its instant would be the noise of that division. It is
        // no solution; the other root may be one.
        std::vector<size_t> kept;
        for (size_t i = 0; i + 6 < v.size(); i += 7)
            if (text::RoundToError(v[i + 6], e[i + 6]) != 0) kept.push_back(i);
        if (kept.empty()) return StepResult::Refuse("Condición inaceptable.");
        out.lines.Add(head + " si");
        for (const size_t i : kept) {
            out.lines.Add(i == kept.front() ? "A = " + held(i) + ", en el punto:"
                                            : " o si A = " + held(i) + ", en el punto:");
            out.lines.Add(pointLine(i + 1));
            out.lines.Add("X = " + held(i + 4) + ", V = " + held(i + 5));
            out.values.push_back(v[i]);
            out.values.push_back(v[i + 1]);
        }
        break;
    }
    case Missing::T0:
        out.lines.Add(head + " en");
        for (size_t i = 0; i < v.size(); i += 2) {
            out.lines.Add((i == 0 ? "t = " : "o bien en t = ") + held(i + 1) + "  si T!0 = " + held(i));
            out.values.push_back(v[i]);
            out.values.push_back(v[i + 1]);
        }
        break;
    }
    return out;
}

}  // namespace mrua
