#pragma once
// Text routines of the expression strip: the text of a polynomial from its
// coefficients, the bracket check that comes before an infix evaluation,
// and the text of its value.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/errors.h"
#include "runtime/outcome.h"

namespace num {
class CExpression;
}

namespace calc {

inline constexpr std::string_view kNotACoefficient = "Uno de los coeficientes no es un número.";
inline constexpr std::string_view kUnbalancedBrackets = "Los paréntesis no concuerdan.";

// The polynomial as an expression in x, highest power first: coefs[i] is the
// coefficient of x^(n - 1 - i) for n coefficients. Zero terms are left out,
// a coefficient 1 is not written (but a -1 of x is: "-1*x"), and there is no
// leading "+". No coefficient, or all zero, gives "". A coefficient that is
// not a finite number gives kNotACoefficient.
// Example: 2, 0, -3, 1 give "2*x^3-3*x+1".
std::string GetPolynomial(std::span<const double> coefs);

// The text with "[" and "{" turned into "(" and "]" and "}" into ")", or
// kUnbalancedBrackets when there are not as many closings as openings (only
// the counts are compared, not the nesting).
std::string CheckParentheses(std::string_view text);

inline constexpr std::string_view kNoDigitHolds =
    "Ninguna cifra es segura: el redondeo del cálculo alcanza un punto donde la expresión no tiene valor.";

// The text of the value of a compiled formula as the "=" box shows it: to
// the digits its evaluation holds (num::EvaluationError, the rounding along
// the formula and what its constants lack, by the one rule of
// text::HeldText), so that ACOS(0.5) reads 60 and COS(90) 0; a value that is
// not a number as Value gives it; kNoDigitHolds where that rounding reaches
// a point without value (TAN(90), 1/(0.1+0.2-0.3)).
rt::Outcome<std::string> ShownValue(num::CExpression& e);

// A call of a function written in a formula: its name as typed, the whole
// call "NAME(...)" and what stands between its parentheses.
struct FormulaCall {
    std::string name, text, inside;
};
// Every call in the formula, by where it starts, each with its parentheses
// balanced (a call left open is none).
std::vector<FormulaCall> FormulaCalls(std::string_view formula);

// Why the formula `text` (infix, with no variable) has no value, as the "="
// box says it, given the error its evaluation raised: the innermost function
// whose arguments have values but which has none there, by its name and
// those values ("R no tiene valor en -4: ..."); else a division by zero, or
// a value too large; else nothing (the box's general words stand).
std::optional<std::string> WhyNoValue(std::string_view text, const rt::RuntimeError& error);

// Where two terms of the formula `text` stand side by side with no operator
// between them (3(4+1), (1+2)(3+4), (2)3): the words that say so, with the
// formula as it reads with a product there; nothing where there is none.
std::optional<std::string> MissingOperator(std::string_view text);

// How far `value`, computed as e computes it, may lie from the value of the
// formula as written (num::EvaluationError, infinite where that rounding
// reaches a point without value); nothing where e does not give `value`
// (then the value is shown whole). ShownValue and the reverse-Polish
// evaluation both read it, so either notation shows the digits that hold.
std::optional<double> ValueError(num::CExpression& e, double value);

}  // namespace calc
