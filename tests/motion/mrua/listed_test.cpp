// The listed procedures on typed values: interval equations, systems in the
// base velocity and the acceleration, relations between two bodies and the
// proportional conditions.
#include "motion/mrua/listed.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>

#include "mrua_fixture.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace {

using mrua::StepResult;
using mruatest::Lines;
using mruatest::MruaTest;
using V = std::vector<std::string>;

// The interval values given as (quantity, text) pairs.
enum { a, ti, tf, dt, xi, xf, dx, vi, vf, dv };
motion::IntervalData Interval(std::initializer_list<std::pair<int, const char*>> given) {
    using D = motion::IntervalData;
    static constexpr rt::Variant D::*kFields[] = {&D::a,  &D::ti, &D::tf, &D::dt, &D::xi,
                                                  &D::xf, &D::dx, &D::vi, &D::vf, &D::dv};
    D d;
    for (auto [i, text] : given) d.*kFields[i] = std::string(text);
    return d;
}

// Interval data and the answer line the list gives for them: answered, with
// its data line.
struct IntervalCase {
    motion::IntervalData in;
    std::string result;
};
void ExpectAnswers(std::span<const IntervalCase> cases) {
    for (const auto& c : cases) {
        const StepResult o = mrua::IntervalEqns(c.in);
        ASSERT_FALSE(o.Refused()) << o.message;
        ASSERT_EQ(o.lines.UBound(), 3);
        EXPECT_EQ(Lines(o.lines)[2], c.result);
        EXPECT_NE(Lines(o.lines)[1], "Datos: ") << c.result;
    }
}

TEST_F(MruaTest, IntervalEquationsSolveTheirCombinations) {
    struct Case {
        motion::IntervalData in;
        const char* datos;
        const char* result;
    } cases[] = {
        {Interval({{a, "3"}, {xi, "12"}, {xf, "23"}, {dt, "6"}}), "Datos: a = 3, x!i = 12, x!f = 23, ;Dt = 6",
         "v!i = ;-7.167, v!f = 10.833"},
        {Interval({{ti, "0"}, {tf, "4"}, {vi, "2"}, {vf, "10"}}), "Datos: t!i = 0, t!f = 4, v!i = 2, v!f = 10",
         "a = 2, ;Dx = 24"},
        {Interval({{a, "2"}, {xi, "0"}, {xf, "24"}, {vf, "10"}}), "Datos: a = 2, x!i = 0, x!f = 24, v!f = 10",
         "v!i = ±2, ;Dt = 4, 6"},
        {Interval({{a, "2"}, {dx, "24"}, {vf, "1"}}), "Datos: a = 2, ;Dx = 24, v!f = 1", "No hay solución para vi."},
        {Interval({{a, "-2"}, {ti, "1"}, {tf, "2"}}), "Datos: a = -2, t!i = 1, t!f = 2", ";Dv = ;-2"},
        {Interval({{a, "2"}, {dx, "12"}, {vi, "0"}}), "Datos: a = 2, ;Dx = 12, v!i = 0",
         "v!f = ±6.928,  ;Dt = 3.464, ;-3.464"},
        {Interval({{xi, "1"}, {xf, "2"}}), "Datos: ", "Datos de más, de menos, o inconsistentes"},
        {Interval({{a, "1"}, {vi, "1"}, {vf, "2"}, {dt, "1"}}), "Datos: ", "Datos de más, de menos, o inconsistentes"},
        // A displacement too small for the decimals keeps its digits; the
        // rounding noise of a velocity that is 0 in truth does not show.
        {Interval({{ti, "0"}, {tf, "1E-6"}, {vi, "0"}, {vf, "1E-3"}}),
         "Datos: t!i = 0, t!f = 1E-06, v!i = 0, v!f = 0.001", "a = 1000, ;Dx = 5E-10"},
        {Interval({{a, "-0.1"}, {vi, "0.3"}, {dt, "3"}}), "Datos: a = -0.1, v!i = 0.3, ;Dt = 3", "v!f = 0, ;Dx = 0.45"},
        // An electron's crossing time is not shown as 0 at 3 decimals.
        {Interval({{a, "1.76E+14"}, {vi, "0"}, {vf, "1.383E+07"}}),
         "Datos: a = 176000000000000, v!i = 0, v!f = 13830000", ";Dt = 7.86E-08, ;Dx = 0.543"},
        {Interval({{a, "-1.76E+14"}, {dx, "0.5"}, {vi, "1.383E+07"}}),
         "Datos: a = -176000000000000, ;Dx = 0.5, v!i = 13830000", "v!f = ±3907543.986,  ;Dt = 5.64E-08, 1.01E-07"},
    };
    for (const auto& c : cases) {
        const StepResult o = mrua::IntervalEqns(c.in);
        ASSERT_FALSE(o.Refused()) << o.message;
        EXPECT_EQ(Lines(o.lines), (V{"Sust. en las ecs. de intervalo:", c.datos, c.result}));
    }
}

TEST_F(MruaTest, IntervalEquationsSayWhatStaysOpen) {
    // Out and back to the start: nothing fixes the acceleration nor the time,
    // but their product; said with the data, as for a displacement given as
    // such.
    for (const auto& in :
         {Interval({{xi, "2"}, {xf, "2"}, {vi, "6"}, {vf, "-6"}}), Interval({{dx, "0"}, {vi, "6"}, {vf, "-6"}})}) {
        const StepResult o = mrua::IntervalEqns(in);
        ASSERT_FALSE(o.Refused()) << o.message;
        EXPECT_EQ(o.lines[3], "a y ;Dt indeterminados (a*;Dt = ;-12).");
    }
    // Positions at two instants: none fits no time; otherwise only the mean
    // velocity is fixed.
    EXPECT_EQ(Lines(mrua::IntervalEqns(Interval({{ti, "2"}, {tf, "2"}, {xi, "1"}, {xf, "4"}})).lines),
              (V{"Sust. en las ecs. de intervalo:", "Datos: t!i = 2, t!f = 2, x!i = 1, x!f = 4",
                 "No hay solución: con ;Dt = 0 no hay tiempo para recorrer ;Dx = 3."}));
    EXPECT_EQ(mrua::IntervalEqns(Interval({{ti, "0"}, {tf, "4"}, {xi, "1"}, {xf, "5"}})).lines[3],
              "a, v!i y v!f indeterminadas (v!i + v!f = 2).");
    // A value that is not a number fails.
    EXPECT_THROW(mrua::IntervalEqns(Interval({{a, "x"}, {vi, "1"}, {vf, "2"}})), rt::RuntimeError);
}

// Uniform motion (a = 0, or vi = vf) has plain answers where the general
// formulas divide by a; a body at rest leaves the time undetermined or never
// covers a distance, and two velocities given for it must be one, which then
// fixes no interval. A tiny acceleration keeps its displacement. An interval
// of no time covers no distance. The data line stays with every answer.
TEST_F(MruaTest, IntervalEquationsAnswerUniformMotion) {
    const std::string same = " indeterminados (con a = 0 la velocidad no cambia en ningún intervalo).";
    const std::string differ = "No hay solución: con a = 0 la velocidad no cambia, y v!i #dife v!f.";
    const IntervalCase cases[] = {
        {Interval({{a, "0"}, {xi, "0"}, {xf, "10"}, {vf, "2"}}), "v!i = 2, ;Dt = 5"},
        {Interval({{a, "0"}, {xi, "4"}, {xf, "4"}, {vf, "2"}}), "v!i = 2, ;Dt = 0"},
        {Interval({{a, "0"}, {xi, "4"}, {xf, "4"}, {vf, "0"}}), "v!i = 0, ;Dt indeterminado (a = 0 y velocidad 0)."},
        // Back where it started with a != 0: at once, or out and back.
        {Interval({{a, "2"}, {xi, "4"}, {xf, "4"}, {vf, "6"}}), "v!i = ±6, ;Dt = 0, 6"},
        {Interval({{a, "0"}, {vi, "2"}, {vf, "2"}}), ";Dt y ;Dx" + same},
        {Interval({{a, "0"}, {vi, "0"}, {vf, "0"}}), ";Dx = 0, ;Dt indeterminado (a = 0 y velocidad 0)."},
        {Interval({{a, "0"}, {vi, "1"}, {vf, "2"}}), differ},
        {Interval({{a, "0"}, {vi, "2"}, {vf, "2"}, {xi, "0"}}), "x!f y ;Dt" + same},
        {Interval({{a, "0"}, {vi, "0"}, {vf, "0"}, {xi, "-3"}}), "x!f = ;-3, ;Dt indeterminado (a = 0 y velocidad 0)."},
        {Interval({{a, "0"}, {vi, "1"}, {vf, "2"}, {xi, "0"}}), differ},
        {Interval({{a, "0"}, {vi, "2"}, {vf, "2"}, {xf, "0"}}), "x!i y ;Dt" + same},
        {Interval({{a, "0"}, {vi, "0"}, {vf, "0"}, {xf, "5"}}), "x!i = 5, ;Dt indeterminado (a = 0 y velocidad 0)."},
        {Interval({{a, "0"}, {vi, "2"}, {vf, "2"}, {ti, "1"}}), "t!f y ;Dx" + same},
        {Interval({{a, "0"}, {vi, "0"}, {vf, "0"}, {ti, "1"}}), ";Dx = 0, t!f indeterminado (a = 0 y velocidad 0)."},
        {Interval({{a, "0"}, {vi, "2"}, {vf, "2"}, {tf, "1"}}), "t!i y ;Dx" + same},
        {Interval({{a, "0"}, {vi, "3"}, {vf, "2"}, {tf, "1"}}), differ},
        {Interval({{a, "0"}, {ti, "1"}, {dv, "0"}}),
         "t!f indeterminado (con a = 0 la velocidad no cambia en ningún intervalo)."},
        {Interval({{a, "0"}, {tf, "1"}, {dv, "0"}}),
         "t!i indeterminado (con a = 0 la velocidad no cambia en ningún intervalo)."},
        {Interval({{a, "0"}, {tf, "1"}, {dv, "2"}}),
         "No hay solución: con a = 0 la velocidad no cambia, y ;Dv #dife 0."},
        {Interval({{xi, "0"}, {xf, "4"}, {dt, "0"}, {vi, "3"}}),
         "No hay solución: con ;Dt = 0 no hay tiempo para recorrer ;Dx = 4."},
        {Interval({{xi, "4"}, {xf, "4"}, {dt, "0"}, {vi, "3"}}), "v!f = 3, a indeterminada (;Dt = 0)."},
        {Interval({{vi, "3"}, {dt, "0"}, {dx, "-4"}}),
         "No hay solución: con ;Dt = 0 no hay tiempo para recorrer ;Dx = ;-4."},
        {Interval({{vi, "3"}, {dt, "0"}, {dx, "0"}}), "v!f = 3, a indeterminada (;Dt = 0)."},
        {Interval({{a, "1"}, {dt, "0"}, {dx, "0"}}), "v!i = v!f, indeterminadas (;Dt = 0)."},
        {Interval({{a, "1"}, {xi, "0"}, {xf, "2"}, {dt, "0"}}),
         "No hay solución: con ;Dt = 0 no hay tiempo para recorrer ;Dx = 2."},
        {Interval({{a, "1"}, {ti, "2"}, {tf, "2"}, {dx, "0"}}), "v!i = v!f, indeterminadas (;Dt = 0)."},
        {Interval({{a, "0"}, {vi, "2"}, {ti, "0"}, {tf, "4"}}), "v!f = 2, ;Dx = 8"},
        {Interval({{a, "0"}, {vf, "2"}, {ti, "0"}, {tf, "4"}}), "v!i = 2, ;Dx = 8"},
        {Interval({{a, "1E-20"}, {vi, "2"}, {ti, "0"}, {tf, "4"}}), "v!f = 2, ;Dx = 8"},
        {Interval({{xi, "0"}, {xf, "10"}, {vi, "2"}, {vf, "2"}}), "a = 0, ;Dt = 5"},
        {Interval({{a, "0"}, {xi, "0"}, {xf, "10"}, {vi, "2"}}), "v!f = 2, ;Dt = 5"},
        {Interval({{a, "0"}, {dx, "10"}, {vf, "2"}}), "v!i = 2, ;Dt = 5"},
        {Interval({{a, "0"}, {dx, "-10"}, {vi, "2"}}), "v!f = 2, ;Dt = ;-5"},
        {Interval({{a, "0"}, {dx, "0"}, {vf, "0"}}), "v!i = 0, ;Dt indeterminado (a = 0 y velocidad 0)."},
        {Interval({{a, "0"}, {xi, "1"}, {xf, "3"}, {vi, "0"}}),
         "No hay solución: con a = 0 y velocidad 0 el móvil no se desplaza."},
    };
    ExpectAnswers(cases);
}

// No interval and no displacement: the answer says what fits, what stays
// open, or that nothing fits; a throw caught at another speed is answered.
TEST_F(MruaTest, IntervalEquationsSayWhatFitsAnIntervalOfNoTimeOrNoDisplacement) {
    const std::string noTime = "No hay solución: con ;Dt = 0 la velocidad no cambia, y v!i #dife v!f.";
    const std::string noTurn =
        "No hay solución: con ;Dx = 0 la velocidad final es la inicial o su opuesta (v!f = ±v!i).";
    const IntervalCase cases[] = {
        {Interval({{xi, "0"}, {xf, "0"}, {vi, "6"}, {vf, "3"}}), noTurn},
        {Interval({{xi, "0"}, {xf, "0"}, {vi, "6"}, {vf, "6"}}), ";Dt = 0, a indeterminada (;Dx = 0 y v!f = v!i)."},
        {Interval({{xi, "0"}, {xf, "5"}, {vi, "6"}, {vf, "-6"}}),
         "No hay solución: con v!f = ;-v!i la velocidad media es 0, y x!f #dife x!i."},
        {Interval({{dx, "10"}, {vi, "6"}, {vf, "-6"}}),
         "No hay solución: con v!f = ;-v!i la velocidad media es 0, y ;Dx #dife 0."},
        {Interval({{dx, "0"}, {vi, "6"}, {vf, "-6"}}), "a y ;Dt indeterminados (a*;Dt = ;-12)."},
        {Interval({{dx, "0"}, {vi, "6"}, {vf, "3"}}), noTurn},
        {Interval({{dx, "0"}, {vi, "6"}, {vf, "6"}}), ";Dt = 0, a indeterminada (;Dx = 0 y v!f = v!i)."},
        {Interval({{dt, "0"}, {vi, "6"}, {vf, "3"}}), noTime},
        {Interval({{dt, "0"}, {vi, "6"}, {vf, "6"}}), ";Dx = 0, a indeterminada (;Dt = 0)."},
        {Interval({{ti, "2"}, {tf, "2"}, {vi, "1"}, {vf, "4"}}), noTime},
        {Interval({{ti, "2"}, {tf, "2"}, {vi, "4"}, {vf, "4"}}), ";Dx = 0, a indeterminada (;Dt = 0)."},
        {Interval({{ti, "2"}, {tf, "2"}, {dv, "1"}}),
         "No hay solución: con ;Dt = 0 la velocidad no cambia, y ;Dv #dife 0."},
        {Interval({{ti, "2"}, {tf, "2"}, {dv, "0"}}), "a indeterminada (;Dt = 0)."},
        // Thrown up at 6 and caught falling at 3, 1.35 above.
        {Interval({{xi, "0"}, {xf, "1.35"}, {vi, "6"}, {vf, "-3"}}), "a = ;-10, ;Dt = 0.9"},
    };
    ExpectAnswers(cases);
}

// The judge of the interval answers, from x = x0 + v0 t + a t^2/2,
// v = v0 + a t and v^2 = v0^2 + 2 a dx alone. A motion is (a, vi, dt); for a
// known dt every quantity is linear in (a, vi).
namespace judge {

struct Known {
    std::optional<double> a, vi, vf, dt, dx, dv;
};

// -1 when no (a, vi) fits at the interval dt, 0 when one does, 1 or 2 for a
// family of that dimension.
int Fit(const Known& k, double D) {
    struct Eq {
        double c0, c1, g;
    };
    std::vector<Eq> eqs;
    if (k.a) eqs.push_back({1, 0, *k.a});
    if (k.vi) eqs.push_back({0, 1, *k.vi});
    if (k.vf) eqs.push_back({D, 1, *k.vf});
    if (k.dx) eqs.push_back({D * D / 2, D, *k.dx});
    if (k.dv) eqs.push_back({D, 0, *k.dv});
    auto holds = [](const Eq& e, double a, double v) {
        return std::fabs(e.c0 * a + e.c1 * v - e.g) <=
               1e-6 * (1 + std::fabs(e.g) + std::fabs(e.c0 * a) + std::fabs(e.c1 * v));
    };
    for (size_t i = 0; i < eqs.size(); ++i)
        for (size_t j = i + 1; j < eqs.size(); ++j) {
            const double det = eqs[i].c0 * eqs[j].c1 - eqs[i].c1 * eqs[j].c0;
            if (std::fabs(det) < 1e-12) continue;
            const double a = (eqs[i].g * eqs[j].c1 - eqs[i].c1 * eqs[j].g) / det;
            const double v = (eqs[i].c0 * eqs[j].g - eqs[i].g * eqs[j].c0) / det;
            for (const Eq& e : eqs)
                if (!holds(e, a, v)) return -1;
            return 0;
        }
    const Eq* p = nullptr;
    for (const Eq& e : eqs)
        if (!p || e.c0 * e.c0 + e.c1 * e.c1 > p->c0 * p->c0 + p->c1 * p->c1) p = &e;
    if (!p || p->c0 * p->c0 + p->c1 * p->c1 == 0) {
        for (const Eq& e : eqs)
            if (!holds(e, 0, 0)) return -1;
        return 2;
    }
    const double n2 = p->c0 * p->c0 + p->c1 * p->c1, a = p->g * p->c0 / n2, v = p->g * p->c1 / n2;
    for (const Eq& e : eqs)
        if (!holds(e, a, v)) return -1;
    return 1;
}

// Whether some motion fits, and whether more than one does. Without dt
// every time a fitting motion can have is tried: those the closed forms give
// from the known values, 0, and two arbitrary ones (which fit only when the
// time is free).
struct Verdict {
    bool exists = false, many = false;
};
Verdict Judge(const Known& k) {
    if (k.dt) {
        const int f = Fit(k, *k.dt);
        return {f >= 0, f >= 1};
    }
    std::vector<double> ts = {0};
    auto roots = [&](double q2, double q1, double q0) {  // q2 t^2 + q1 t + q0 = 0
        if (q2 == 0) {
            if (q1 != 0) ts.push_back(-q0 / q1);
            return;
        }
        const double d = q1 * q1 - 4 * q2 * q0;
        if (d < 0) return;
        ts.push_back((-q1 + std::sqrt(d)) / (2 * q2));
        ts.push_back((-q1 - std::sqrt(d)) / (2 * q2));
    };
    if (k.a && k.vi && k.vf) roots(0, *k.a, *k.vi - *k.vf);
    if (k.a && k.dv) roots(0, *k.a, -*k.dv);
    if (k.vi && k.vf && k.dx) roots(0, (*k.vi + *k.vf) / 2, -*k.dx);
    if (k.a && k.vi && k.dx) roots(*k.a / 2, *k.vi, -*k.dx);
    if (k.a && k.vf && k.dx) roots(-*k.a / 2, *k.vf, -*k.dx);
    Verdict out;
    std::vector<double> fitting;
    for (double t : ts) {
        const int f = Fit(k, t);
        if (f < 0) continue;
        out.exists = true;
        if (f >= 1) out.many = true;
        bool seen = false;
        for (double u : fitting) seen = seen || std::fabs(u - t) < 1e-9 * (1 + std::fabs(t));
        if (!seen) fitting.push_back(t);
    }
    for (double t : {0.7371, -1.913}) {
        if (Fit(k, t) < 0) continue;
        out.exists = out.many = true;
    }
    if (fitting.size() > 1) out.many = true;
    return out;
}

const char* const kNames[] = {"a", "t!i", "t!f", ";Dt", "x!i", "x!f", ";Dx", "v!i", "v!f", ";Dv"};

// The reduced quantities of labelled values (by their place in kNames).
Known Reduce(const std::map<int, double>& q) {
    auto get = [&](int i) { return q.count(i) ? std::optional<double>(q.at(i)) : std::nullopt; };
    Known k{get(a), get(vi), get(vf), get(dt), get(dx), get(dv)};
    if (q.count(ti) && q.count(tf)) k.dt = q.at(tf) - q.at(ti);
    if (q.count(xi) && q.count(xf)) k.dx = q.at(xf) - q.at(xi);
    return k;
}

// The values of an answer line, one map per motion it states (two where a
// velocity is given as ± with its two times).
std::vector<std::map<int, double>> ParseAnswer(std::string line) {
    for (size_t p; (p = line.find(";-")) != std::string::npos;) line.replace(p, 2, "-");
    std::vector<std::map<int, double>> out(1);
    int last = -1, plusMinus = -1;
    std::vector<std::string> tokens;
    for (size_t from = 0;;) {
        const size_t p = line.find(',', from);
        std::string t = line.substr(from, p == std::string::npos ? std::string::npos : p - from);
        t.erase(0, t.find_first_not_of(' '));
        tokens.push_back(t);
        if (p == std::string::npos) break;
        from = p + 1;
    }
    for (const std::string& t : tokens) {
        const size_t eq = t.find(" = ");
        std::string value = t;
        if (eq != std::string::npos) {
            const std::string name = t.substr(0, eq);
            last = -1;
            for (int i = 0; i < 10; ++i)
                if (name == kNames[i]) last = i;
            EXPECT_GE(last, 0) << line;
            if (last < 0) return {};
            value = t.substr(eq + 3);
        } else if (last >= 0 && out.size() == 1) {
            out.push_back(out[0]);
            if (plusMinus >= 0) out[1][plusMinus] = -out[1][plusMinus];
            out[1][last] = std::strtod(value.c_str(), nullptr);
            continue;
        }
        if (value.rfind("±", 0) == 0) {
            plusMinus = last;
            value = value.substr(std::string("±").size());
        }
        char* end = nullptr;
        const double x = std::strtod(value.c_str(), &end);
        EXPECT_TRUE(end && *end == 0) << line;
        out[0][last] = x;
    }
    return out;
}

// A line that leaves something undetermined: each quantity it names before
// "indetermin…" takes more than one value among the fitting motions, and each
// value it states there is the one they all have.
bool UndeterminedIsTrue(const std::map<int, double>& given, std::string line) {
    line = line.substr(0, line.find("indetermin"));
    for (size_t p; (p = line.find(";-")) != std::string::npos;) line.replace(p, 2, "-");
    for (size_t p; (p = line.find(" y ")) != std::string::npos;) line.replace(p, 3, ",");
    auto index = [](std::string name) {
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        for (int i = 0; i < 10; ++i)
            if (name == kNames[i]) return i;
        return -1;
    };
    auto existsWith = [&](int q, double value) {
        std::map<int, double> all = given;
        all[q] = value;
        return Judge(Reduce(all)).exists;
    };
    auto isFree = [&](int q) { return q >= 0 && !given.count(q) && existsWith(q, 0.37) && existsWith(q, -1.91); };
    bool ok = true;
    for (size_t from = 0; from < line.size();) {
        size_t p = line.find(',', from);
        if (p == std::string::npos) p = line.size();
        const std::string token = line.substr(from, p - from);
        from = p + 1;
        if (token.find_first_not_of(' ') == std::string::npos) continue;
        const size_t eq = token.find(" = ");
        if (eq == std::string::npos) {
            ok = ok && isFree(index(token));
            continue;
        }
        const int q = index(token.substr(0, eq));
        const std::string rhs = token.substr(eq + 3);
        char* end = nullptr;
        const double value = std::strtod(rhs.c_str(), &end);
        if (end && *end == 0 && end != rhs.c_str()) {
            ok = ok && q >= 0 && existsWith(q, value) && !existsWith(q, value + 0.5);
        } else {
            ok = ok && isFree(q) && isFree(index(rhs));
        }
    }
    return ok;
}

}  // namespace judge

// Every row of the interval list over values that hit its special cases
// (a = 0, dt = 0, dx = 0, xi = xf, vi = ±vf, ti = tf): each answer fits the
// data, "No hay solución" only where no motion does, an undetermined value
// only where several motions fit, and the one box left only where it holds.
TEST_F(MruaTest, IntervalEquationsSayNothingUntrueOverEveryRow) {
    text::G().Decimals = 9;
    const std::vector<std::vector<int>> rows = {
        {ti, tf, vi, vf}, {ti, tf, dv},    {a, vi, vf},      {dt, vi, vf},    {dx, vi, vf},    {xi, xf, vi, vf},
        {a, xi, xf, vf},  {a, dx, vf},     {xi, xf, dt, vi}, {a, xi, xf, vi}, {a, dx, vi},     {a, vi, vf, xi},
        {a, vi, vf, xf},  {a, vi, ti, tf}, {a, vf, ti, tf},  {a, vi, vf, ti}, {a, vi, vf, tf}, {a, ti, tf},
        {a, ti, dv},      {a, tf, dv},     {a, vi, dt},      {a, vf, dt},     {a, dt, dx},     {a, xi, xf, dt},
        {a, ti, tf, dx},  {vi, dt, dx},
    };
    const char* const values[] = {"-6", "-3", "0", "3", "6"};
    using D = motion::IntervalData;
    static constexpr rt::Variant D::*kFields[] = {&D::a,  &D::ti, &D::tf, &D::dt, &D::xi,
                                                  &D::xf, &D::dx, &D::vi, &D::vf, &D::dv};
    int wrong = 0;
    for (const auto& row : rows) {
        const size_t n = row.size();
        for (size_t code = 0; code < std::pow(5, n); ++code) {
            D in;
            std::map<int, double> given;
            std::string shown;
            for (size_t k = 0, c = code; k < n; ++k, c /= 5) {
                in.*kFields[row[k]] = std::string(values[c % 5]);
                given[row[k]] = std::atof(values[c % 5]);
                shown += std::string(judge::kNames[row[k]]) + " = " + values[c % 5] + "  ";
            }
            const judge::Verdict truth = judge::Judge(judge::Reduce(given));
            const StepResult o = mrua::IntervalEqns(in);
            bool ok;
            std::string said = o.message;
            if (o.Refused()) {
                ok = said == "Si xi = xf entonces vi = -vf. Datos insuficientes." && given[xi] == given[xf] &&
                     given[vi] == -given[vf] && truth.exists && truth.many;
            } else {
                said = Lines(o.lines)[2];
                if (said.find("No hay solución") != std::string::npos) {
                    ok = !truth.exists;
                } else if (said.find("indetermin") != std::string::npos) {
                    ok = truth.exists && truth.many && judge::UndeterminedIsTrue(given, said);
                } else {
                    const auto answers = judge::ParseAnswer(said);
                    ok = !answers.empty();
                    for (const auto& answer : answers) {
                        std::map<int, double> all = given;
                        all.insert(answer.begin(), answer.end());
                        const judge::Known k = judge::Reduce(all);
                        ok = ok && k.dt && judge::Fit(k, *k.dt) >= 0;
                    }
                }
            }
            if (!ok && ++wrong <= 20) ADD_FAILURE() << shown << "-> " << said;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MruaTest, SystemsInTheBaseVelocityAndAccelerationWithoutStrayBlanksAroundTerms) {
    using enum motion::RectProcedure;
    StepResult o = mrua::VaSystem(SystemVA, "1,1,3,1,-1,1");
    EXPECT_EQ(Lines(o.lines), (V{"Resolver el sistema:", "v!0 + a = 3", "v!0 ;- a = 1", "v!0 = 2, a = 1"}));
    EXPECT_EQ(mrua::VaSystem(SystemVA, "1,2,3,2,4,5").message, "El coeficiente del sistema es cero.");
    EXPECT_EQ(mrua::VaSystem(SystemV2A, "1,2,3,4,5").message, "Número de coeficientes incorrecto.");
    EXPECT_EQ(mrua::VaSystem(SystemV2A, "1,x,2,3,4,5").message, "Hay algún coeficiente no numérico.");
    EXPECT_EQ(mrua::VaSystem(SystemV2A, "").message, "Número de coeficientes incorrecto.");

    // SystemV2A with c0 = 0: a from the first equation, one solution.
    o = mrua::VaSystem(SystemV2A, "0,2,4,1,1,5");
    EXPECT_EQ(o.lines[4], "v!0 = 3, a = 2");
    // ... and with c1 = 0 too: nothing to write, nothing said.
    o = mrua::VaSystem(SystemV2A, "0,0,4,1,1,5");
    EXPECT_FALSE(o.Refused());
    EXPECT_EQ(o.lines.UBound(), 0);

    // SystemV2A with two roots: v0^2 + a = 5, v0 + a = 3 gives v0 = 2 or -1.
    o = mrua::VaSystem(SystemV2A, "1,1,5,1,1,3");
    ASSERT_EQ(o.lines.UBound(), 5);
    EXPECT_EQ(o.lines[4], "v!0 = 2, a = 1");
    EXPECT_EQ(o.lines[5], "o bien   v!0 = ;-1, a = 4");

    // SystemV2A2AV2A: a = 2 makes v0^2 negative and is dropped; a = -2 gives v0^2 = 3.
    o = mrua::VaSystem(SystemV2A2AV2A, "0,1,0,4,1,1,1");
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_EQ(o.lines[4], "v!0 = #mame 1.732, a = ;-2");

    o = mrua::VaSystem(Quadratic, "1,0,1");
    EXPECT_EQ(Lines(o.lines), (V{"Resolver la ecuación cuadrática:", "x¡2 + 1 = 0", "x!1,!2 = 0 #mame 1 i"}));
    EXPECT_EQ(mrua::VaSystem(Quadratic, "1,-3,2").lines[3], "x!1 = 2, x!2 = 1");
    // Without the square term the quadratic formula divides by zero: it fails.
    EXPECT_THROW(mrua::VaSystem(Quadratic, "0,1,2"), rt::RuntimeError);
    EXPECT_EQ(mrua::VaSystem(LinkSegments, "1,2,3").lines.UBound(), 0);
}

mrua::SegmentLaw Law(int segment, double A, double B, double a) { return {segment, A, B, a}; }

// A double root that the rounding of typed coefficients splits, or turns
// into a complex pair (1.4² - 4·0.49 is -2.2E-16 in binary), is the root
// twice, as the exact double root is written.
TEST_F(MruaTest, AQuadraticsDoubleRootIsNotSplitByTheRoundingOfItsCoefficients) {
    using enum motion::RectProcedure;
    const struct {
        const char* typed;
        const char* line;
    } cases[] = {
        {"1,1.4,0.49", "x!1 = ;-0.7, x!2 = ;-0.7"},
        {"1,-0.2,0.01", "x!1 = 0.1, x!2 = 0.1"},
        {"4,-2.8,0.49", "x!1 = 0.35, x!2 = 0.35"},
        {"1,-2.2,1.21", "x!1 = 1.1, x!2 = 1.1"},
        {"1,-3,2", "x!1 = 2, x!2 = 1"},
    };
    for (const auto& c : cases) {
        const StepResult o = mrua::VaSystem(Quadratic, c.typed);
        ASSERT_EQ(o.lines.UBound(), 3) << c.typed;
        EXPECT_EQ(o.lines[3], c.line);
    }
    // The same in the system whose second equation is linear: one solution,
    // written twice (v0 = 0.7, a = -0.7 from v0² - 1.4 v0 + 0.49 = 0).
    const StepResult o = mrua::VaSystem(SystemV2A, "1,1.4,-0.49,1,1,0");
    ASSERT_EQ(o.lines.UBound(), 5) << o.message;
    EXPECT_EQ(o.lines[4], o.lines[5].substr(std::string("o bien   ").size()));
}

TEST_F(MruaTest, PositionRelationsBetweenTheBodiesWriteTheMarkupMinus) {
    // x = t^2 against X = 4: x - X = 0 at t = 2 and t = -2.
    StepResult o = mrua::XRelation({Law(1, 0, 0, 2)}, Law(1, 4, 0, 0), 0, true);
    EXPECT_EQ(Lines(o.lines),
              (V{"La condición x ;- X = 0 se cumple en el tramo 1 del móvil 1 en:", "t = 2", "t = ;-2"}));
    // Equal accelerations: one time per segment; segments 2 and 3 are named.
    o = mrua::XRelation({Law(2, 0, 1, 0), Law(3, 0, 2, 0)}, Law(1, 2, 0, 0), 1, false);
    EXPECT_EQ(Lines(o.lines), (V{"La condición x = 1X se cumple en el tramo 2 del móvil 1 en:", "t = 2",
                                 "La condición x = 1X se cumple en el tramo 3 del móvil 1 en:", "t = 1"}));
    EXPECT_EQ(mrua::XRelation({Law(1, 0, 1, 0)}, Law(1, 2, 1, 0), 0, true).message,
              "No hay puntos que cumplan la condición dada.");
}

TEST_F(MruaTest, AVelocityRelationThatNeverChangesInOneSegmentKeepsTheOthers) {
    // Segment 1: v = t against V = 1 meets at t = 1; segment 2 runs parallel.
    std::vector<mrua::TimeInSegment> times;
    StepResult o = mrua::VRelation({Law(1, 0, 0, 1), Law(2, 0, 3, 0)}, Law(1, 0, 1, 0), 0, true, times);
    ASSERT_FALSE(o.Refused());
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(times[0].segment, 1);
    EXPECT_DOUBLE_EQ(times[0].t, 1);
    EXPECT_EQ(Lines(o.lines), (V{"La condición v ;- V = 0 se cumple en el tramo 1 del móvil 1 en:", "t = 1"}));
    EXPECT_EQ(mrua::VRelation({Law(1, 0, 0, 0)}, Law(1, 0, 1, 0), 0, true, times).message, "No hay solución.");
    // v = 2 V with v = 2 + t, V = 1: t = 0.
    o = mrua::VRelation({Law(1, 0, 2, 1)}, Law(1, 0, 1, 0), 2, false, times);
    EXPECT_EQ(o.lines[2], "t = 0");
}

// Body 1 moves as x = t^2; body 2 as X = 1 + t from T0 = 0. At t = 1,
// x = 0.5 X and v = 2 V.
TEST_F(MruaTest, ProportionalConditionsFindTheMissingDatumOfBody2WithTheMarkupMinus) {
    const auto b1 = Law(1, 0, 0, 2);
    const std::string none;
    StepResult o = mrua::PQConditions(b1, {"0", none, "1", "0"}, 0.5, 2);
    EXPECT_EQ(Lines(o.lines), (V{"Las condiciones x = 0.5*X  y  v = 2*V se cumplen", "en t = 1 si X!0 = 1"}));

    o = mrua::PQConditions(b1, {"0", "1", none, "0"}, 0.5, 2);
    ASSERT_EQ(o.lines.UBound(), 7);
    EXPECT_EQ(o.lines[2], "V!0 = 1, en el punto:");
    EXPECT_EQ(o.lines[3], "t = 1, x = 1, v = 2");
    EXPECT_EQ(o.lines[4], "X = 2, V = 1");
    EXPECT_EQ(o.lines[5], " o si V0 = ;-1, en el punto:");

    // The acceleration: A = 0, or A = 2.5 at t = -2/3.
    o = mrua::PQConditions(b1, {"0", "1", "1", none}, 0.5, 2);
    ASSERT_EQ(o.values.size(), 4u);
    for (size_t k = 0; k < 4; k += 2) {
        const double A = o.values[k], t = o.values[k + 1];
        EXPECT_NEAR(t * t, 0.5 * (1 + t + A / 2 * t * t), 1e-12) << A;
        EXPECT_NEAR(2 * t, 2 * (1 + A * t), 1e-12) << A;
    }

    o = mrua::PQConditions(b1, {none, "1", "1", "0"}, 0.5, 2);
    EXPECT_EQ(Lines(o.lines), (V{"Las condiciones x = 0.5*X  y  v = 2*V se cumplen en", "t = 1  si T!0 = 0"}));

    // Both coefficients of the equation in T0 vanish while the rest does not:
    // no start time fits (rather than a start time of 0 that does not).
    EXPECT_EQ(mrua::PQConditions(b1, {none, "1", "0", "0"}, 0.5, 2).message, "No existe solución para T0.");
    EXPECT_EQ(mrua::PQConditions(b1, {"0", "1", "1", "0"}, 0.5, 2).message, "Datos incorrectos.");
    // Equal accelerations with q = 1: v = V fixes V0 = 0 alone, and x = 0.5 X
    // the instants t = ±1.
    o = mrua::PQConditions(b1, {"0", "1", none, "2"}, 0.5, 1);
    EXPECT_EQ(o.values, (std::vector<double>{0, 1, 0, -1})) << o.message;
    EXPECT_THROW(mrua::PQConditions(b1, {"0", none, "1", "0"}, 0, 2), rt::RuntimeError);
    // One root of the equation in A is a1/q, where the velocity condition has
    // no instant: that root alone is refused (A = 1.2061281337047354 at t =
    // 13.796296296296296 holds, by the quadratic in 40 digits).
    o = mrua::PQConditions(Law(1, 5, 4, 0.4), {"0.5", "50", "3", none}, 0.5, 0.5);
    ASSERT_EQ(o.lines.UBound(), 4) << o.message;
    EXPECT_EQ(o.lines[2], "A = 1.2061281337047, en el punto:");
    EXPECT_EQ(o.lines[3].rfind("t = 13.796296296296, ", 0), 0u) << o.lines[3];
}

// With a1 = q A (or, with A to find, v1(T0) = q V0) the velocity condition
// holds at every instant or at none: it fixes the datum alone, and x = p X
// the instants; where it leaves the datum open, or nothing holds, the
// refusal says which condition fails.
TEST_F(MruaTest, ProportionalConditionsWhoseVelocityConditionLeavesTheInstantOpen) {
    const std::string none;
    const struct {
        mrua::SegmentLaw b1;
        mrua::Body2Data d;
        double p, q;
        std::vector<double> values;  // (datum, t) pairs
        std::string message;
    } cases[] = {
        // Both uniform: V0 = 10, t = 1.
        {Law(1, 0, 10, 0), {"0", "10", none, "0"}, 0.5, 1, {10, 1}, ""},
        {Law(1, 0, 10, 0), {"0", "10", "10", none}, 0.5, 1, {0, 1}, ""},
        // a1 = q A = 2: T0 = (q V0 - B1) / (q A) = 1, t = -2 ± √3.
        {Law(1, 0, 4, 2), {none, "1", "3", "1"}, 0.5, 2, {1, -2 - std::sqrt(3.0), 1, -2 + std::sqrt(3.0)}, ""},
        // 3 * 0.1 is not 0.3 in binary: the same equations.
        {Law(1, 0, 2, 0.3),
         {"0", "1", none, "0.1"},
         0.5,
         3,
         {2.0 / 3, -13.626871005940366, 2.0 / 3, 0.29353767260703345},
         ""},
        {Law(1, 0, 10, 0),
         {none, "10", "5", "0"},
         0.5,
         1,
         {},
         "No existe solución para T0: la condición v = q*V no se cumple en ningún instante."},
        {Law(1, 0, 10, 0),
         {"0", none, "10", "0"},
         0.5,
         1,
         {},
         "X0 indeterminado: la condición v = q*V se cumple en todo instante, y cada instante da su X0."},
        {Law(1, 0, 2, 1),
         {"0", "-6", none, "1"},
         1,
         1,
         {},
         "No existe solución para V0: con V0 = 2, el que pide v = q*V, la condición x = p*X no se cumple en ningún "
         "instante."},
    };
    for (const auto& c : cases) {
        const StepResult o = mrua::PQConditions(c.b1, c.d, c.p, c.q);
        EXPECT_EQ(o.message, c.message);
        ASSERT_EQ(o.values.size(), c.values.size()) << c.message;
        for (size_t k = 0; k < c.values.size(); ++k)
            EXPECT_NEAR(o.values[k], c.values[k], 1e-12 * (1 + std::fabs(c.values[k]))) << k;
    }
}

// Data more than enough are checked against each other: consistent ones
// answer what was not given, others say which disagree; an interval of no
// time over a displacement is refused as such from two data on.
// (a, Δx, vi) with vi given: a displacement past the turn is refused by the
// turn, not by a missing vi.
TEST_F(MruaTest, IntervalEquationsNameTheTurnThatADisplacementLiesBeyond) {
    const StepResult o = mrua::IntervalEqns(Interval({{vi, "25"}, {a, "-5"}, {dx, "100"}}));
    ASSERT_EQ(o.lines.UBound(), 3);
    EXPECT_EQ(Lines(o.lines)[2],
              "No hay solución: con v!i = 25 y a = ;-5 el móvil se detiene tras ;Dx = 62.5 y regresa; nunca alcanza "
              ";Dx = 100.");
}

// Laws built in floating point from round answers: body 2 moves as
// X = 0.9 + v2 t + a2 t^2 / 2 and body 1 is set to meet the condition at
// time t. Every instant shown is the closed form's, to the digits that hold:
// the round answer, not its rounding noise, and a double root once per root.
TEST_F(MruaTest, RelationsBuiltFromRoundAnswersShowTheRoundInstants) {
    struct Case {
        char quantity;  // 'x' or 'v'
        bool difference;
        double a1, a2, v1, v2, t, C;
        V instants;
    } cases[] = {
        // Equal accelerations: one instant.
        {'x', true, -1.75, -1.75, 1, 0.7, 3.8, 0, {"t = 3.8"}},
        // x - X = 0 with c2 = 1/8, c1 = 4: the roots add up to -32.
        {'x', true, -1.75, -2, 1, -3, 0.3, 0, {"t = 0.3", "t = ;-32.3"}},
        // x = 0.4 X with c2 = -0.525, c1 = 2.1: a double root at 2, one
        // instant (the paths touch there).
        {'x', false, -1.75, -1.75, 2.5, 1, 2, 0.4, {"t = 2"}},
        {'x', false, -1.75, 3.5, 12, 1, 1.5, 1.5, {"t = 1.5"}},
        // c2 = 0.05, c1 = 11: a small root beside a large one, -220.3.
        {'x', false, 0.3, 0.5, 12, 2.5, 0.3, 0.4, {"t = 0.3", "t = ;-220.3"}},
        {'v', true, -1.75, -2, 1, 1, 0.6, -2.2, {"t = 0.6"}},
        {'v', false, -1.75, -1.75, 1, -3, 0.6, 1.5, {"t = 0.6"}},
    };
    for (const Case& c : cases) {
        const double X = 0.9 + c.v2 * c.t + c.a2 / 2 * c.t * c.t, Vt = c.v2 + c.a2 * c.t;
        const mrua::SegmentLaw body2 = Law(1, 0.9, c.v2, c.a2);
        StepResult o;
        if (c.quantity == 'x') {
            const double target = c.difference ? X + c.C : c.C * X;
            o = mrua::XRelation({Law(1, target - c.v1 * c.t - c.a1 / 2 * c.t * c.t, c.v1, c.a1)}, body2, c.C,
                                c.difference);
        } else {
            const double target = c.difference ? Vt + c.C : c.C * Vt;
            std::vector<mrua::TimeInSegment> times;
            o = mrua::VRelation({Law(1, 0, target - c.a1 * c.t, c.a1)}, body2, c.C, c.difference, times);
        }
        ASSERT_GE(o.lines.UBound(), 2) << c.quantity << " " << c.t;
        EXPECT_EQ(V(o.lines.Lines().begin() + 1, o.lines.Lines().end()), c.instants) << c.quantity << " " << c.t;
    }
}

// Body 1 set in floating point to meet x = p X and v = q V at time t with
// body 2 from T0, X0 = 1.25, V0 and A; one of body 2's data is then left
// out. The lines show the closed form's values to the digits that hold.
TEST_F(MruaTest, ProportionalConditionsBuiltFromRoundAnswersShowTheRoundValues) {
    const std::string none;
    struct Case {
        int missing;  // 0 T0, 1 X0, 2 V0, 3 A
        double T0, V0, A, a1, t, p, q;
        V lines;
    } cases[] = {
        {1,
         0,
         1,
         -1.75,
         -2,
         3.8,
         0.5,
         2,
         {"Las condiciones x = 0.5*X  y  v = 2*V se cumplen", "en t = 3.8 si X!0 = 1.25"}},
        // V0 = 1 at t = 2, and V0 = 8 at t = -2.
        {2,
         0,
         1,
         -1.75,
         -1.75,
         2,
         0.5,
         0.5,
         {"Las condiciones x = 0.5*X  y  v = 0.5*V se cumplen si",
          "V!0 = 8, en el punto:", "t = ;-2, x = ;-9.125, v = 5.75", "X = ;-18.25, V = 11.5",
          " o si V0 = 1, en el punto:", "t = 2, x = ;-0.125, v = ;-1.25", "X = ;-0.25, V = ;-2.5"}},
        // V0 = 0.7 and V0 = -0.7: the quadratic's middle coefficient is 0
        // but for the rounding, which may swap the order of its roots.
        {2,
         -0.5,
         0.7,
         -1.75,
         -1.75,
         0.3,
         0.5,
         2,
         {"Las condiciones x = 0.5*X  y  v = 2*V se cumplen si",
          "V!0 = ;-0.7, en el punto:", "t = ;-1.3, x = 0.625, v = 1.4", "X = 1.25, V = 0.7",
          " o si V0 = 0.7, en el punto:", "t = 0.3, x = 0.625, v = ;-1.4", "X = 1.25, V = ;-0.7"}},
        // A = 1.2 at t = 2; the other root, A = 1.1637261079605125 at t =
        // -22.671428571428573 (the quadratic in 40 digits), where a1 - q A is small.
        {3,
         0,
         12,
         1.2,
         -1.75,
         2,
         0.5,
         -1.5,
         {"Las condiciones x = 0.5*X  y  v = ;-1.5*V se cumplen si",
          "A = 1.2, en el punto:", "t = 2, x = 13.825, v = ;-21.6", "X = 27.65, V = 14.4",
          " o si A = 1.16372610796051, en el punto:", "t = ;-22.671428571429, x = 14.13339285714, v = 21.575",
          "X = 28.26678571429, V = ;-14.383333333333"}},
        // The other root of the quadratic in A is q A = a1 but for the
        // rounding: no instant meets the velocity condition there, and that
        // root alone is no solution.
        {3,
         0,
         1,
         -1.75,
         1.2,
         2,
         -1.5,
         -1.5,
         {"Las condiciones x = ;-1.5*X  y  v = ;-1.5*V se cumplen si",
          "A = ;-1.75, en el punto:", "t = 2, x = 0.375, v = 3.75", "X = ;-0.25, V = ;-2.5"}},
        {0,
         0,
         0.7,
         -1.75,
         -1.75,
         2,
         2,
         -1.5,
         {"Las condiciones x = 2*X  y  v = ;-1.5*V se cumplen en", "t = 6.8  si T!0 = 8",
          "o bien en t = 2  si T!0 = 0"}},
        {0,
         0,
         1,
         -1.75,
         -1.75,
         0.6,
         0.5,
         0.5,
         {"Las condiciones x = 0.5*X  y  v = 0.5*V se cumplen en", "t = 0.571428571429  si T!0 = 0.028571428571",
          "o bien en t = 0.6  si T!0 = 0"}},
    };
    for (const Case& c : cases) {
        const double X0 = 1.25, tau = c.t - c.T0;
        const double X = X0 + c.V0 * tau + c.A / 2 * tau * tau, Vt = c.V0 + c.A * tau;
        const double B1 = c.q * Vt - c.a1 * c.t;
        const auto b1 = Law(1, c.p * X - B1 * c.t - c.a1 / 2 * c.t * c.t, B1, c.a1);
        mrua::Body2Data d{rt::NumberText(c.T0), rt::NumberText(X0), rt::NumberText(c.V0), rt::NumberText(c.A)};
        rt::Variant* const left[] = {&d.T0, &d.X0, &d.V0, &d.A};
        *left[c.missing] = none;
        const StepResult o = mrua::PQConditions(b1, d, c.p, c.q);
        if (c.lines.empty())
            EXPECT_EQ(o.message, "Condición inaceptable.") << c.missing << " " << c.A;
        else
            EXPECT_EQ(Lines(o.lines), c.lines) << c.missing << " " << c.A;
    }
}

}  // namespace
