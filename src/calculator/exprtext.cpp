#include "calculator/exprtext.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "numerics/equations.h"
#include "numerics/expression.h"
#include "runtime/numtext.h"
#include "text/resultformat.h"

namespace calc {

std::string GetPolynomial(std::span<const double> coefs) {
    const int n = static_cast<int>(coefs.size());
    std::string out;
    for (int i = 0; i < n; ++i) {
        const double c = coefs[i];
        if (!std::isfinite(c)) return std::string(kNotACoefficient);
        if (c == 0) continue;
        const int p = n - 1 - i;
        const std::string sign = c < 0 ? "-" : "+";
        const double a = std::fabs(c);
        const std::string mag = rt::NumberText(a);
        if (p > 1) {
            out += a == 1 ? sign + "x^" + std::to_string(p) : sign + mag + "*x^" + std::to_string(p);
        } else if (p == 1) {
            out += c == 1 ? sign + "x" : sign + mag + "*x";
        } else {
            out += sign + mag;
        }
    }
    if (!out.empty() && out.front() == '+') out.erase(0, 1);
    return out;
}

namespace {

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The value of a piece of the formula, or the error that stopped it.
struct Piece {
    std::optional<double> value;
    std::optional<rt::ErrorCode> error;
};
Piece PieceValue(const std::string& piece) {
    num::CExpression e;
    e.RaiseErrors = false;
    try {
        e.SetExpression(piece);
        if (e.ErrorCode() != 0) return {};
        double x = 0;
        return {e.ValueFast(&x, 1), std::nullopt};
    } catch (const rt::RuntimeError& error) { return {std::nullopt, error.code()}; }
}

// The arguments of a call, split at the commas outside brackets.
std::vector<std::string> Arguments(std::string_view inside) {
    std::vector<std::string> out(1);
    int depth = 0;
    for (char c : inside) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

}  // namespace

std::vector<FormulaCall> FormulaCalls(std::string_view formula) {
    std::vector<FormulaCall> out;
    for (size_t i = 0; i < formula.size(); ++i) {
        if (!IsNameStart(formula[i]) || (i > 0 && IsNameChar(formula[i - 1]))) continue;
        size_t open = i;
        while (open < formula.size() && IsNameChar(formula[open])) ++open;
        if (open >= formula.size() || formula[open] != '(') continue;
        int depth = 0;
        size_t close = open;
        for (; close < formula.size(); ++close) {
            if (formula[close] == '(') ++depth;
            if (formula[close] == ')' && --depth == 0) break;
        }
        if (close >= formula.size()) continue;
        out.push_back({std::string(formula.substr(i, open - i)), std::string(formula.substr(i, close + 1 - i)),
                       std::string(formula.substr(open + 1, close - open - 1))});
    }
    return out;
}

std::optional<std::string> WhyNoValue(std::string_view text, const rt::RuntimeError& error) {
    const std::string formula = CheckParentheses(text);
    // The innermost call that has no value while its arguments have: the
    // one the evaluation stopped at.
    std::optional<std::string> named;
    size_t namedLength = 0;
    for (const FormulaCall& c : FormulaCalls(formula)) {
        const std::string& call = c.text;
        if (named && call.size() >= namedLength) continue;
        const Piece whole = PieceValue(call);
        if (whole.value || !whole.error) continue;
        std::string values;
        bool all = true;
        const std::vector<std::string> args = Arguments(c.inside);
        for (const std::string& arg : args) {
            const std::optional<double> v = PieceValue(arg).value;
            if (!v) {
                all = false;
                break;
            }
            values += (values.empty() ? "" : ", ") + rt::NumberText(*v);
        }
        if (!all) continue;
        std::string name = c.name;
        for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        if (args.size() > 1) values = "(" + values + ")";
        if (*whole.error == rt::ErrorCode::Overflow)
            named = name + " en " + values + " pasa del mayor número representable.";
        else if (*whole.error == rt::ErrorCode::DivisionByZero)
            named = name + " no tiene valor en " + values + ": divide entre cero.";
        else
            named = name + " no tiene valor en " + values + ": " +
                    (args.size() > 1 ? "esos argumentos quedan" : "el argumento queda") + " fuera de su dominio.";
        namedLength = call.size();
    }
    if (named) return named;
    if (error.code() == rt::ErrorCode::DivisionByZero) return "La expresión divide entre cero.";
    if (error.code() == rt::ErrorCode::Overflow)
        return "El resultado, o un valor intermedio, pasa del mayor número representable.";
    return std::nullopt;
}

std::optional<std::string> MissingOperator(std::string_view text) {
    // A term ends in a digit, a point or ")" and the next one starts with a
    // digit, a point or "(", with only blanks between them (a digit after a
    // name is part of the name: X2).
    const std::string formula(text);
    for (size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        const bool number = std::isdigit(static_cast<unsigned char>(c)) || c == '.';
        if (!number && c != ')') continue;
        // A digit inside a name, or an exponent's sign after E, ends no term.
        if (number) {
            size_t start = i;
            while (start > 0 && (IsNameChar(formula[start - 1]) || formula[start - 1] == '.')) --start;
            if (start < formula.size() && IsNameStart(formula[start])) continue;
        }
        size_t next = i + 1;
        while (next < formula.size() && formula[next] == ' ') ++next;
        if (next >= formula.size()) break;
        const char n = formula[next];
        const bool nextNumber = std::isdigit(static_cast<unsigned char>(n)) || n == '.';
        // Digits and points side by side are one number; E after a number is
        // its exponent.
        if (number && next == i + 1 && (nextNumber || n == 'E' || n == 'e')) continue;
        // (A name after a term is read as an operator, MOD or AND.)
        if (n != '(' && !nextNumber) continue;
        if (number && nextNumber && next == i + 1) continue;
        const std::string fixed = formula.substr(0, i + 1) + "*" + formula.substr(next);
        return "Falta un operador delante de «" + formula.substr(next) + "»: para multiplicar, escribe " + fixed + ".";
    }
    return std::nullopt;
}

std::string CheckParentheses(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    int opened = 0, closed = 0;
    for (char ch : text) {
        switch (ch) {
        case '(':
            ++opened;
            out += ch;
            break;
        case '[':
        case '{':
            ++opened;
            out += '(';
            break;
        case ')':
            ++closed;
            out += ch;
            break;
        case ']':
        case '}':
            ++closed;
            out += ')';
            break;
        default: out += ch; break;
        }
    }
    if (opened != closed) return std::string(kUnbalancedBrackets);
    return out;
}

std::optional<double> ValueError(num::CExpression& e, double value) {
    // The estimate reads the formula at the value Value computed (a
    // variable of no value counts as 0); anything else keeps the value whole.
    const std::optional<double> at0 = num::TryValue(e, 0.0);
    if (!at0 || *at0 != value) return std::nullopt;
    return num::EvaluationError(e, 0.0);
}

rt::Outcome<std::string> ShownValue(num::CExpression& e) {
    const rt::Variant v = e.Value();
    if (!v.IsNumber()) return v.ToText();
    const std::optional<double> error = ValueError(e, v.Number());
    if (!error) return v.ToText();
    if (!std::isfinite(*error)) return rt::Outcome<std::string>::Refusal(std::string(kNoDigitHolds));
    return text::HeldText(v.Number(), *error);
}

}  // namespace calc
