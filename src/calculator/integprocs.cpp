#include "calculator/integprocs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "calculator/exprtext.h"
#include "calculator/helddigits.h"
#include "numerics/calculus.h"
#include "numerics/integral.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace calc {

namespace {

// The Simpson result as shown: rounded to 5 decimals, or to 5 significant
// digits where 5 decimals would keep fewer of a small value (2E-08 is not
// shown as 0: scaling a function scales what is shown of its integral);
// to fewer where its error leaves fewer sure, as the adaptive route shows
// its value.
bool ShownToDecimals(double s) { return std::fabs(s) >= 0.1; }

// Half the unit of the last digit the result is shown to: the error its
// digits need.
double ShownPlace(double s) {
    if (ShownToDecimals(s)) return 0.5e-5;
    if (s == 0 || !std::isfinite(s)) return 0;
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(s))) - 4);
}

std::string ShownIntegral(double s, double error) {
    if (error > ShownPlace(s)) return HeldText(s, error);
    return rt::NumberText(ShownToDecimals(s) ? rt::RoundHalfEven(s, 5) : rt::RoundSignificant(s, 5));
}

// What has no value at x in the formula: the innermost call that fails
// there (LN at 0), by its name, or a division by zero, or the arithmetic's
// own words.
std::string WhatHasNoValue(const std::string& function, double x, const rt::RuntimeError& error) {
    std::string name, call;
    for (const FormulaCall& c : FormulaCalls(function)) {
        if (!call.empty() && c.text.size() >= call.size()) continue;
        num::CExpression part(c.text);
        if (part.ErrorCode() != 0) continue;
        if (!num::TryValue(part, x)) {
            call = c.text;
            name = c.name;
        }
    }
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!name.empty()) return name + " no tiene valor en x = " + rt::NumberText(x);
    if (error.code() == rt::ErrorCode::DivisionByZero)
        return "La función divide entre cero en x = " + rt::NumberText(x);
    return "La función no tiene valor en x = " + rt::NumberText(x) + " (" + error.what() + ")";
}

// The end of the interval where the function has no value (1/X at 0), with
// what fails there: Simpson's rule reads the function at the ends, so its
// integral is refused naming that end and the route that does not read it.
std::optional<std::string> EndWithoutValue(const std::string& function, double a, double b) {
    num::CExpression f(function);
    f.ThrowIfError();
    for (double end : {std::min(a, b), std::max(a, b)}) {
        try {
            f.ValueFast(&end, 1);
        } catch (const rt::RuntimeError& atEnd) {
            return WhatHasNoValue(function, end, atEnd) + ", un extremo del intervalo. Escribe {" + rt::NumberText(a) +
                   ", " + rt::NumberText(b) +
                   "} (dos argumentos): así la integral no lee la función en los extremos. O toma un intervalo que "
                   "no incluya ese punto.";
        }
    }
    return std::nullopt;
}

// Why the adaptive route could not run, when both ends have a value.
std::string NoValueMessage(double a, double b, const rt::RuntimeError& error) {
    return "No pude evaluar la función en algún punto entre " + rt::NumberText(std::min(a, b)) + " y " +
           rt::NumberText(std::max(a, b)) + " (" + error.what() + "). Revisa la fórmula o el intervalo.";
}

}  // namespace

ProcReport IntegralReport(std::string_view text, std::span<const rt::Variant> args) {
    const std::string function = rt::Trim(text);
    const size_t count = args.size();
    if (count < 2 || count > 4) return {};
    const double a = NumArg(args, 1), b = NumArg(args, 2);
    const std::string lower = rt::NumberText(std::min(a, b)), upper = rt::NumberText(std::max(a, b));
    ProcReport out;
    try {
        if (count == 2) {
            std::optional<rt::Outcome<num::FormulaIntegral>> solved;
            try {
                solved = num::IntegrateFormula(function, a, b, num::AngleFactor);
            } catch (const num::ExpressionError&) { throw; } catch (const rt::RuntimeError& e) {
                return ProcReport::Stop(NoValueMessage(a, b, e));
            }
            const rt::Outcome<num::FormulaIntegral>& v = *solved;
            if (!v.ok()) return ProcReport::Stop(v.message());
            out.lines = {"La integral de la función " + QuoteFunction(function),
                         "entre x!1 = " + lower + " y x!2 = " + upper + " es:", HeldText(v->value, v->error)};
            return out;
        }
        double eps = 0.000001;
        if (count == 4) {
            eps = NumArg(args, 4);
            if (eps > 0.001) return ProcReport::Stop(kEpsilonTooLarge);
        }
        if (const std::optional<std::string> end = EndWithoutValue(function, a, b)) return ProcReport::Stop(*end);
        std::optional<rt::Outcome<num::SimpsonIntegral>> solved;
        try {
            solved = num::IntegrateExpr(function, a, b, eps, ShownPlace);
        } catch (const num::NoValueInside& e) {
            return ProcReport::Stop(WhatHasNoValue(function, e.at(), e) +
                                    ", dentro del intervalo, y tampoco junto a ese punto: la integral no puede "
                                    "pasarlo. Toma un intervalo que no lo incluya.");
        }
        const rt::Outcome<num::SimpsonIntegral>& s = *solved;
        if (!s.ok()) return ProcReport::Stop(s.message());
        std::string result = std::string("La integral de la función ") + kCrLf + "f(x) = " + QuoteFunction(text) +
                             kCrLf + "en el intervalo [" + lower + ", " + upper + "]" + kCrLf + "es " +
                             ShownIntegral(s->value, s->error);
        if (!s->met) result += std::string(kCrLf) + kPrecisionNotReached;
        out.lines = {result};
        return out;
    } catch (const num::ExpressionError& e) { return ProcReport::Stop(CorrectExpression(e.what(), function)); }
}

}  // namespace calc
