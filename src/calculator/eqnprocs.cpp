#include "calculator/eqnprocs.h"

#include <cmath>

#include "calculator/helddigits.h"
#include "numerics/equations.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace calc {

namespace {

using text::FormatTerm;

// A number of a result line, with the markup minus as in its equation.
std::string Num(const rt::Variant& v) {
    std::string s = v.ToText();
    if (s.starts_with('-')) s.replace(0, 1, ";-");
    return s;
}
std::string Num(double v) { return Num(rt::Variant(v)); }

// A sum of terms (coefficient, symbol): the first that does not vanish
// opens it, its minus by its number; "0" when every term vanishes.
std::string Sum(std::initializer_list<std::pair<double, rt::Variant>> terms) {
    std::string s;
    for (const auto& [coef, symbol] : terms) s += FormatTerm(!s.empty(), false, coef, symbol);
    return s.empty() ? "0" : s;
}

// The roots line and the extreme line of a quadratic a x² + b x + c whose
// roots are r.
void QuadraticLines(const num::Roots& r, double a, double b, ProcReport& out) {
    if (r.real == 2)
        out.lines[2] = "x!1 = " + Num(r.x[0]) + ",  x!2 = " + Num(r.x[1]);
    else
        out.lines[2] = "x!1!,!2 = " + Num(r.re) + " #mame " + Num(std::fabs(r.im)) + " i";
    out.lines[3] = "Valor extremo en x = " + Num(rt::Div(-b, rt::Mul(2, a)));
}

}  // namespace

ProcReport QuadraticReport(std::span<const rt::Variant> args, int /*decimals: the echo is as typed*/) {
    const double A = NumArg(args, 1), B = NumArg(args, 2), C = NumArg(args, 3);
    const num::Roots r = num::SolveQuadratic(A, B, C);
    ProcReport out;
    out.lines = text::ResultLines(3);
    // The equation as typed: rounded coefficients could echo another one
    // (0.0001 x dropped) that the roots below contradict.
    out.lines[1] = Sum({{A, "x¡2"}, {B, "x"}, {C, 1}}) + " = 0";
    QuadraticLines(r, A, B, out);
    return out;
}

ProcReport SquareQuadraticReport(std::span<const rt::Variant> args, int /*decimals: the echo is as typed*/) {
    const double A = NumArg(args, 1), B = NumArg(args, 2), C = NumArg(args, 3);
    const double D = NumArg(args, 4), E = NumArg(args, 5);
    const double a = rt::Mul(A, rt::Mul(B, B));
    const double b = rt::Add(rt::Mul(rt::Mul(rt::Mul(2, A), B), C), D);
    const double c = rt::Add(rt::Mul(A, rt::Mul(C, C)), E);
    const num::Roots r = num::SolveQuadratic(a, b, c);
    ProcReport out;
    out.lines = text::ResultLines(3);
    // The equation as typed, and expanded into the coefficients the roots
    // are solved from, neither rounded.
    out.lines[1] = Num(A) + "(" + Sum({{B, "x"}, {C, 1}}) + ")¡2" + FormatTerm(true, false, D, "x") +
                   FormatTerm(true, false, E, 1) + " = 0" + "  o bien" + kCrLf + Sum({{a, "x¡2"}, {b, "x"}, {c, 1}}) +
                   " = 0";
    QuadraticLines(r, a, b, out);
    return out;
}

ProcReport CubicReport(std::span<const rt::Variant> args, int /*decimals: the echo is as typed*/) {
    const double A = NumArg(args, 1), B = NumArg(args, 2), C = NumArg(args, 3), D = NumArg(args, 4);
    ProcReport out;
    out.lines = text::ResultLines(4);
    // The equation as typed: rounded coefficients could echo another one
    // (12.000001 as 12) that the roots below contradict.
    out.lines[1] = Sum({{A, "x¡3"}, {B, "x¡2"}, {C, "x"}, {D, 1}}) + " = 0";
    out.lines[3] = "No hay valores extremos finitos.";
    // A of 0 is refused by the derivative's quadratic.
    if (A == 0)
        num::SolveQuadratic(rt::Mul(3, A), rt::Mul(2, B), C);
    else {
        // Each root to the digits that hold; roots the coefficients cannot
        // tell apart are one multiple root, said so.
        const num::CubicRoots r = num::AnalyseCubic(A, B, C, D);
        auto held = [&](int k) {
            return Num(RoundToError(r.x[static_cast<size_t>(k)], r.error[static_cast<size_t>(k)]));
        };
        if (r.real == 1 && r.multiplicity[0] == 3)
            out.lines[2] = "x!1 = x!2 = x!3 = " + held(0) + " (raíz triple)";
        else if (r.real == 2)
            out.lines[2] = "x!1 = " + held(0) + kCrLf + "x!2 = x!3 = " + held(1) + " (raíz doble)";
        else if (r.real == 3)
            out.lines[2] = "x!1 = " + held(0) + kCrLf + "x!2 = " + held(1) + kCrLf + "x!3 = " + held(2);
        else
            out.lines[2] = "x!1 = " + held(0) + kCrLf + "x!2!,!3 = " + Num(RoundToError(r.re, r.pairError)) +
                           " #mame " + Num(RoundToError(r.im, r.pairError)) + " i";
        // The extremes to the digits that hold; a double root of the
        // derivative is an inflection, no extreme.
        if (r.extremes == 2)
            out.lines[3] = "Valores extremos en x = " + Num(RoundToError(r.extreme[0], r.extremeError[0])) + kCrLf +
                           "y en x = " + Num(RoundToError(r.extreme[1], r.extremeError[1]));
    }
    out.lines[4] = "Punto de inflexión en x = " + Num(rt::Div(-B, rt::Mul(3, A)));
    return out;
}

ProcReport TrigEquationReport(std::span<const rt::Variant> args, int /*decimals: the echo is as typed*/) {
    const double A = NumArg(args, 1), B = NumArg(args, 2), C = NumArg(args, 3);
    const auto r = num::SolveTrigEquation(A, B, C);
    ProcReport out;
    out.lines = text::ResultLines(2);
    // The equation as typed, as the polynomials echo theirs.
    out.lines[1] = Sum({{A, "cos ;q"}, {B, "sen ;q"}, {C, 1}}) + " = 0";
    if (!r) return ProcReport::Stop("No hay solución.");
    out.lines[2] =
        ";q!1 = " + text::FormatNum((*r)[0]).ToText() + "°,   ;q!2 = " + text::FormatNum((*r)[1]).ToText() + "°";
    return out;
}

}  // namespace calc
