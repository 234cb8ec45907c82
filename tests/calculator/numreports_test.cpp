// Result lines of the numeric procedures computed alone, from argument lists
// whose answers are worked out by hand: matrices, equations, roots, tables,
// derivatives and integrals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "calculator/eqnprocs.h"
#include "calculator/functable.h"
#include "calculator/integprocs.h"
#include "calculator/matrixprocs.h"
#include "calculator/rootprocs.h"
#include "numerics/calculus.h"
#include "numerics/expression.h"
#include "numerics/ode.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "support/leading_number.h"
#include "text/globals.h"

namespace {

using rt::Variant;
using Args = std::vector<Variant>;
using Lines = std::vector<std::string>;
using calc::ProcReport;

Lines Of(const ProcReport& r) { return r.lines.Lines(); }

// Runs of a formula in radians, with the number of decimals the tests assume.
class Reports : public ::testing::Test {
protected:
    Reports() : decimals(text::G().Decimals) { text::G().Decimals = 3; }
    ~Reports() override { text::G().Decimals = decimals; }
    num::AngleUnitScope radians{num::kRadians};
    int decimals;
};

// The numbers after each "key" in a text, in order.
std::vector<double> NumbersAfter(const std::string& text, const std::string& key) {
    std::vector<double> out;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        std::string rest = text.substr(at + key.size());
        if (rest.starts_with(";-")) rest.replace(0, 2, "-");  // the markup minus
        out.push_back(testsupport::Val(rest));
    }
    return out;
}

// The unit of the last digit of a number's text (0.001 for "2.125", 1 for
// a whole number, whose digits all count) and how many significant digits
// it shows.
double LastDigitUnit(const std::string& text) {
    const size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return std::pow(10.0, (e == std::string::npos ? 0 : std::stoi(text.substr(e + 1))) - decimals);
}
int SignificantDigits(const std::string& text) {
    std::string digits;
    for (const char c : text.substr(0, text.find('E')))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
    return static_cast<int>(digits.size() - std::min(digits.size(), digits.find_first_not_of('0')));
}

// ---- Matrices

TEST_F(Reports, DeterminantShowsTheRoundedMatrixAndTheDeterminant) {
    EXPECT_EQ(Of(calc::DeterminantReport(Args{2, 0, 0, 3}, 2, 3)), (Lines{"| 2     0 |\r\n| 0     3 |", ";D = 6"}));
    EXPECT_EQ(Of(calc::DeterminantReport(Args{5}, 1, 3)), (Lines{"| 5 |", ";D = 5"}));
    // The cells are shown rounded; the determinant comes from the values.
    EXPECT_EQ(Of(calc::DeterminantReport(Args{1.0 / 3, 1, 0, 1}, 2, 3)),
              (Lines{"| 0.333     1 |\r\n| 0     1 |", ";D = 0.333333333333333"}));
}

TEST_F(Reports, SingularMatricesHaveDeterminantZeroAndOthersTheirSignedValue) {
    const std::vector<Args> singular = {
        {1, 2, 0, 0},                 // a row of zeros
        {0, 0, 0, 0},                 // all zero
        {1, 2, 2, 4},                 // dependent rows: a zero pivot
        {1, 2, 3, 4, 5, 6, 7, 8, 9},  // dependent to the last bits of rounding
        {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9},
        {1e-20, 2e-20, 2e-20, 4e-20},  // tiny entries, still dependent
    };
    for (const Args& m : singular) {
        const int n = static_cast<int>(std::lround(std::sqrt(m.size())));
        ProcReport r = calc::DeterminantReport(m, n, 3);
        EXPECT_TRUE(r.message.empty());
        ASSERT_EQ(r.lines.UBound(), 2);
        EXPECT_EQ(r.lines[2], ";D = 0") << m[0].ToText() << " ... of order " << n;
    }
    // A regular matrix of small entries keeps its small determinant.
    EXPECT_EQ(calc::DeterminantReport(Args{1e-5, 0, 0, 0, 1e-5, 0, 0, 0, 1e-5}, 3, 3).lines[2], ";D = 1E-15");
    EXPECT_EQ(calc::DeterminantReport(Args{2, 1, 1, 1, 3, 2, 1, 0, 0}, 3, 3).lines[2],
              ";D = ;-1");  // the markup minus, as in every result line
}

TEST_F(Reports, LinearSystemWritesEquationsAndSolutionWithOneBlankAfterEqualsAndMinusByItsNumber) {
    EXPECT_EQ(Of(calc::LinearSystemReport(Args{1, 1, 3, 1, -1, 1}, 2, 3)),
              (Lines{"x!1 + x!2 = 3\r\nx!1 ;- x!2 = 1", "x!1 = 2\r\nx!2 = 1"}));
    // A leading negative coefficient keeps its minus by it, as the solution
    // does; a zero constant shows 0; a vanished first term leaves no " + ".
    EXPECT_EQ(Of(calc::LinearSystemReport(Args{-1, 2, 3, 1, 1, 0}, 2, 3)),
              (Lines{";-x!1 + 2 x!2 = 3\r\nx!1 + x!2 = 0", "x!1 = ;-1\r\nx!2 = 1"}));
    EXPECT_EQ(Of(calc::LinearSystemReport(Args{0, -2, 4, 1, 1, 1}, 2, 3))[0], ";-2 x!2 = 4\r\nx!1 + x!2 = 1");
    EXPECT_EQ(calc::LinearSystemReport(Args{1, 2, 3, 2, 4, 6}, 2, 3).message,
              "El sistema es singular o está tan mal condicionado que no puedo resolverlo con fiabilidad.");
    EXPECT_TRUE(calc::LinearSystemReport(Args{0, 0, 1, 1, 1, 1}, 2, 3).stop);
    // Not singular, only too badly conditioned: its determinant is 1E-13, and
    // the rounding of 1 + 1E-13 as typed leaves the solution no sure digit.
    EXPECT_EQ(calc::LinearSystemReport(Args{1, 1, 2, 1, 1 + 1e-13, 3}, 2, 3).message,
              "El sistema es singular o está tan mal condicionado que no puedo resolverlo con fiabilidad.");
    // The same matrix with a solution that does not depend on that rounding
    // (x2 = 0) is solved.
    EXPECT_EQ(Of(calc::LinearSystemReport(Args{1, 1, 2, 1, 1 + 1e-13, 2}, 2, 3))[1], "x!1 = 2\r\nx!2 = 0");
}

TEST_F(Reports, LinearSystemOfSmallCoefficientsIsSolved) {
    // Determinant -2E-12: regular, only small.
    ProcReport r = calc::LinearSystemReport(Args{1e-6, 1e-6, 3e-6, 1e-6, -1e-6, 1e-6}, 2, 3);
    ASSERT_FALSE(r.stop) << r.message;
    EXPECT_EQ(r.lines[2], "x!1 = 2\r\nx!2 = 1");
    // The echoed equations show every coefficient that is not zero, however
    // small for the decimals; the matrix of a determinant too.
    EXPECT_EQ(r.lines[1], "1E-06 x!1 + 1E-06 x!2 = 3E-06\r\n1E-06 x!1 ;- 1E-06 x!2 = 1E-06");
    EXPECT_EQ(calc::LinearSystemReport(Args{0.022, 0.000247, 1, 1, 1, 2}, 2, 3).lines[1],
              "0.022 x!1 + 0.000247 x!2 = 1\r\nx!1 + x!2 = 2");
    EXPECT_EQ(calc::DeterminantReport(Args{2, -0.0004, 0, 3}, 2, 3).lines[1], "| 2     ;-0.0004 |\r\n| 0     3 |");
}

// The polynomial through the points 1 .. 12 (condition 1.2E+16): with whole
// numbers, held exactly, refinement finds every digit; with values of 0.1,
// which binary rounds as they are typed, no digit of the solution would be
// sure, and the system is refused. A cell list that does not fill the typed
// size is bad input.
TEST_F(Reports, LinearSystemTooBadlyConditionedIsRefusedAndCellsMustFillItsSize) {
    for (double value : {1.0, 0.1}) {
        Args cells;
        for (int i = 1; i <= 12; ++i) {
            double sum = 0;
            for (int j = 0; j < 12; ++j) {
                cells.emplace_back(std::pow(i, j));
                sum += value * std::pow(i, j);
            }
            cells.emplace_back(sum);
        }
        const ProcReport r = calc::LinearSystemReport(cells, 12, 3);
        if (value == 1.0) {
            ASSERT_FALSE(r.stop) << r.message;
            for (int i = 1; i <= 12; ++i)
                EXPECT_NE(r.lines[2].find("x!" + std::to_string(i) + " = 1" + (i < 12 ? "\r\n" : "")),
                          std::string::npos)
                    << i;
            continue;
        }
        EXPECT_TRUE(r.stop);
        EXPECT_EQ(r.message,
                  "El sistema es singular o está tan mal condicionado que no puedo resolverlo con fiabilidad.");
    }
    EXPECT_THROW(calc::LinearSystemReport(Args{1, 2, 3, 4}, 2, 3), rt::RuntimeError);
}

TEST_F(Reports, LinearSystemOfTwentyUnknownsNamesThemAll) {
    Args cells;
    for (int i = 1; i <= 20; ++i) {
        for (int j = 1; j <= 20; ++j) cells.emplace_back(i == j ? 2 : 0);
        cells.emplace_back(2 * i);
    }
    ProcReport r = calc::LinearSystemReport(cells, 20, 3);
    ASSERT_FALSE(r.stop);
    EXPECT_TRUE(r.lines[1].ends_with("\r\n2 x!20 = 40"));
    EXPECT_TRUE(r.lines[2].starts_with("x!1 = 1\r\nx!2 = 2\r\n"));
    EXPECT_TRUE(
        r.lines[2].ends_with("\r\nx!10 = 10\r\nx!11 = 11\r\nx!12 = 12\r\nx!13 = 13\r\nx!14 = 14\r\n"
                             "x!15 = 15\r\nx!16 = 16\r\nx!17 = 17\r\nx!18 = 18\r\nx!19 = 19\r\nx!20 = 20"));
}

// ---- Equations

TEST_F(Reports, QuadraticsOpenTheirLineWithoutABlankAndSignRootsWithTheMarkupMinus) {
    EXPECT_EQ(Of(calc::QuadraticReport(Args{1, -3, 2}, 3)),
              (Lines{"x¡2 ;- 3 x + 2 = 0", "x!1 = 2,  x!2 = 1", "Valor extremo en x = 1.5"}));
    EXPECT_EQ(Of(calc::QuadraticReport(Args{1, 2, 5}, 3)),
              (Lines{"x¡2 + 2 x + 5 = 0", "x!1!,!2 = ;-1 #mame 2 i", "Valor extremo en x = ;-1"}));
    EXPECT_EQ(Of(calc::QuadraticReport(Args{1, 0, -4}, 3)),
              (Lines{"x¡2 ;- 4 = 0", "x!1 = 2,  x!2 = ;-2", "Valor extremo en x = 0"}));
    // The equation echoes the coefficients as typed.
    EXPECT_EQ(Of(calc::QuadraticReport(Args{1, 0.0001, -4}, 3))[0], "x¡2 + 0.0001 x ;- 4 = 0");
    EXPECT_THROW(calc::QuadraticReport(Args{0, 2, 1}, 3), rt::RuntimeError);

    EXPECT_EQ(Of(calc::SquareQuadraticReport(Args{2, 1, -3, 0, -8}, 3)),
              (Lines{"2(x ;- 3)¡2 ;- 8 = 0  o bien\r\n2 x¡2 ;- 12 x + 10 = 0", "x!1 = 5,  x!2 = 1",
                     "Valor extremo en x = 3"}));
    EXPECT_THROW(calc::SquareQuadraticReport(Args{2, 0, -3, 1, -8}, 3), rt::RuntimeError);
}

TEST_F(Reports, CubicsOpenTheirLineWithoutABlankAndSignRootsWithTheMarkupMinus) {
    ProcReport three = calc::CubicReport(Args{1, -6, 11, -6}, 3);
    ASSERT_EQ(three.lines.UBound(), 4);
    EXPECT_EQ(three.lines[1], "x¡3 ;- 6 x¡2 + 11 x ;- 6 = 0");
    std::vector<double> roots = NumbersAfter(three.lines[2], " = ");
    ASSERT_EQ(roots.size(), 3u);
    std::sort(roots.begin(), roots.end());
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(roots[static_cast<size_t>(k)], k + 1, 1e-12);
    EXPECT_TRUE(three.lines[2].starts_with("x!1 = ") && three.lines[2].find("\r\nx!2 = ") != std::string::npos &&
                three.lines[2].find("\r\nx!3 = ") != std::string::npos);
    // The extremes solve 3x² - 12x + 11 = 0: 2 ± 1/√3.
    std::vector<double> ext = NumbersAfter(three.lines[3], "en x = ");
    ASSERT_EQ(ext.size(), 2u);
    EXPECT_NEAR(std::max(ext[0], ext[1]), 2 + 1 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(std::min(ext[0], ext[1]), 2 - 1 / std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(three.lines[3].starts_with("Valores extremos en x = ") &&
                three.lines[3].find("\r\ny en x = ") != std::string::npos);
    EXPECT_EQ(three.lines[4], "Punto de inflexión en x = 2");

    ProcReport complex = calc::CubicReport(Args{1, 0, 3, 4}, 3);
    EXPECT_NEAR(NumbersAfter(complex.lines[2], "x!1 = ").at(0), -1, 1e-12);
    const std::string pair = complex.lines[2].substr(complex.lines[2].find("\r\n") + 2);
    EXPECT_EQ(pair, "x!2!,!3 = 0.5 #mame " + rt::NumberText(std::sqrt(15.0) / 2) + " i");
    EXPECT_EQ(complex.lines[3], "No hay valores extremos finitos.");
    EXPECT_EQ(complex.lines[4], "Punto de inflexión en x = 0");

    ProcReport twice = calc::CubicReport(Args{1, 0, -3, 2}, 3);
    EXPECT_EQ(twice.lines[2], "x!1 = ;-2\r\nx!2 = x!3 = 1 (raíz doble)");
    // Multiple roots from decimal coefficients, said so and shown to the
    // digits that hold.
    EXPECT_EQ(calc::CubicReport(Args{1, -0.6, 0.12, -0.008}, 3).lines[2], "x!1 = x!2 = x!3 = 0.2 (raíz triple)");
    EXPECT_EQ(calc::CubicReport(Args{2, -3.6, 2.16, -0.432}, 3).lines[2], "x!1 = x!2 = x!3 = 0.6 (raíz triple)");
    EXPECT_EQ(calc::CubicReport(Args{1, -3.002, 3.004001, -1.002001}, 3).lines[2],
              "x!1 = 1\r\nx!2 = x!3 = 1.001 (raíz doble)");
    EXPECT_EQ(calc::CubicReport(Args{1, -3, 3.0000000001, -1.0000000001}, 3).lines[2],
              "x!1 = x!2 = x!3 = 1 (raíz triple)");
    // A pair close to a real root but told apart by the coefficients stays a
    // pair, to the digits that hold.
    EXPECT_EQ(calc::CubicReport(Args{1, -6, 12.000001, -8.000002}, 3).lines[2], "x!1 = 2\r\nx!2!,!3 = 2 #mame 0.001 i");
    EXPECT_EQ(calc::CubicReport(Args{1, -1002, 2001.000001, -1000.001}, 3).lines[2],
              "x!1 = 1000\r\nx!2!,!3 = 1 #mame 0.001 i");
    EXPECT_EQ(twice.lines[3], "Valores extremos en x = 1\r\ny en x = ;-1");
    EXPECT_THROW(calc::CubicReport(Args{0, 1, 2, 3}, 3), rt::RuntimeError);
}

// The quadratics echo the equation as typed, and the squared form its
// expansion as solved, whatever the decimals shown: a rounded echo would be
// another equation, which the roots below it contradict.
TEST_F(Reports, QuadraticEchoesAreThoseOfTheTypedCoefficients) {
    const struct {
        Args coefs;
        std::string echo;
    } cases[] = {
        {{1, -2, 0.9999}, "x¡2 ;- 2 x + 0.9999 = 0"},
        {{0.0004, 1, -1}, "0.0004 x¡2 + x ;- 1 = 0"},
        {{-2.00049, 0.5, 3.1416}, ";-2.00049 x¡2 + 0.5 x + 3.1416 = 0"},
        {{1, 1, 0.0001, 0, -4}, "1(x + 0.0001)¡2 ;- 4 = 0  o bien\r\nx¡2 + 0.0002 x ;- 3.99999999 = 0"},
        {{1.5, 2, -1.25, 0.0004, 3},
         "1.5(2 x ;- 1.25)¡2 + 0.0004 x + 3 = 0  o bien\r\n6 x¡2 ;- 7.4996 x + 5.34375 = 0"},
    };
    for (const auto& c : cases) {
        const ProcReport r =
            c.coefs.size() == 3 ? calc::QuadraticReport(c.coefs, 3) : calc::SquareQuadraticReport(c.coefs, 3);
        EXPECT_EQ(r.lines[1], c.echo);
    }
}

// The cubic echoes its coefficients as typed; a double root of the
// derivative (a triple root, x³ + 1) is an inflection with no extreme, and
// extremes near a triple root show only the digits their coefficients hold
// (references: the roots of 3a x² + 2b x + c to 40 digits).
TEST_F(Reports, CubicExtremesAndEchoAreThoseOfTheTypedCoefficients) {
    const struct {
        Args coefs;
        std::string echo, extremes;
    } cases[] = {
        {{1, 0, 0, 0}, "x¡3 = 0", "No hay valores extremos finitos."},
        {{1, 0, 0, 1}, "x¡3 + 1 = 0", "No hay valores extremos finitos."},
        {{1, -0.6, 0.12, -0.008}, "x¡3 ;- 0.6 x¡2 + 0.12 x ;- 0.008 = 0", "No hay valores extremos finitos."},
        {{2, -3.6, 2.16, -0.432}, "2 x¡3 ;- 3.6 x¡2 + 2.16 x ;- 0.432 = 0", "No hay valores extremos finitos."},
        {{1, -4.5, 6.75, -3.375}, "x¡3 ;- 4.5 x¡2 + 6.75 x ;- 3.375 = 0", "No hay valores extremos finitos."},
        // 1.70577350269189625..., 1.69422649730810374...
        {{1, -5.1, 8.6699, -4.91283},
         "x¡3 ;- 5.1 x¡2 + 8.6699 x ;- 4.91283 = 0",
         "Valores extremos en x = 1.70577350269\r\ny en x = 1.69422649731"},
        // 1.001 and 1.000333...
        {{1, -3.002, 3.004001, -1.002001},
         "x¡3 ;- 3.002 x¡2 + 3.004001 x ;- 1.002001 = 0",
         "Valores extremos en x = 1.001\r\ny en x = 1.0003333333"},
        {{1, -6, 12.000001, -8.000002},
         "x¡3 ;- 6 x¡2 + 12.000001 x ;- 8.000002 = 0",
         "No hay valores extremos finitos."},
        // Roots 1E-4 apart, one triple root to the digits that hold, between
        // two extremes the derivative parts: -9.5 ± 0.0001/√3.
        {{-1, -28.5, -270.74999999, -857.374999905},
         ";-x¡3 ;- 28.5 x¡2 ;- 270.74999999 x ;- 857.374999905 = 0",
         "Valores extremos en x = ;-9.50005774\r\ny en x = ;-9.49994226"},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::CubicReport(c.coefs, 3);
        EXPECT_EQ(r.lines[1], c.echo);
        EXPECT_EQ(r.lines[3], c.extremes) << c.echo;
    }
}

TEST_F(Reports, TrigonometricEquationsOpenWithoutABlankAndDropAZeroConstant) {
    EXPECT_EQ(Of(calc::TrigEquationReport(Args{1, 1, -1}, 3)),
              (Lines{"cos ;q + sen ;q ;- 1 = 0", ";q!1 = 0°,   ;q!2 = 90°"}));
    EXPECT_EQ(Of(calc::TrigEquationReport(Args{1, 0, 0}, 3)), (Lines{"cos ;q = 0", ";q!1 = ;-90°,   ;q!2 = 90°"}));
    // Echoed as typed: rounded to the decimals, 0.0004 would vanish from the
    // equation that the angles below solve.
    EXPECT_EQ(Of(calc::TrigEquationReport(Args{1, 1, -1.0004}, 3)).front(), "cos ;q + sen ;q ;- 1.0004 = 0");
    ProcReport none = calc::TrigEquationReport(Args{1, 0, 2}, 3);
    EXPECT_TRUE(none.stop);
    EXPECT_EQ(none.message, "No hay solución.");
}

// ---- Roots

TEST_F(Reports, RootsListEachRootWithTheFunctionThere) {
    ProcReport r = calc::RootsReport("X^2-2", Args{0, 2});
    ASSERT_FALSE(r.stop);
    EXPECT_TRUE(r.message.empty());
    EXPECT_EQ(r.lines[1], "1 raíz de la ecuación\r\nX^2-2 = 0\r\nen el intervalo [0, 2]:");
    ASSERT_TRUE(r.lines[2].starts_with("\r\nx1 = "));
    const double root = testsupport::Val(r.lines[2].substr(7));
    EXPECT_NEAR(root, std::sqrt(2.0), 1e-6);
    EXPECT_NE(r.lines[2].find("        f(x1) = "), std::string::npos);
    EXPECT_LT(std::fabs(NumbersAfter(r.lines[2], "f(x1) = ").at(0)), 1e-14);

    // The ends are written as typed; a slash is doubled.
    EXPECT_EQ(calc::RootsReport("X^2-2", Args{2, 0}).lines[1],
              "1 raíz de la ecuación\r\nX^2-2 = 0\r\nen el intervalo [2, 0]:");
    EXPECT_EQ(calc::RootsReport("1/X-2", Args{0.1, 1}).lines[1],
              "1 raíz de la ecuación\r\n1//X-2 = 0\r\nen el intervalo [0.1, 1]:");
}

TEST_F(Reports, RootsMessages) {
    ProcReport none = calc::RootsReport("X+1", Args{0, 1});
    EXPECT_TRUE(none.stop);
    EXPECT_EQ(none.message, "No encontré raíces en el intervalo dado.");
    EXPECT_EQ(calc::RootsReport("", Args{0, 1}).message, "No encontré raíces en el intervalo dado.");

    ProcReport many = calc::RootsReport("SEN(X)", Args{0, 200});
    ASSERT_FALSE(many.stop);
    EXPECT_EQ(many.message, "Se mostrarán 50 raíces. Para ver más raíces modifica el intervalo de búsqueda.");
    EXPECT_TRUE(many.lines[1].starts_with("50 raíces de la ecuación\r\nSEN(X) = 0\r\n"));
    for (int k = 1; k <= 50; ++k) {
        const std::string name = "x" + std::to_string(k) + " = ";
        ASSERT_NE(many.lines[2].find("\r\n" + name), std::string::npos) << k;
        EXPECT_NEAR(NumbersAfter(many.lines[2], "\r\n" + name).at(0), (k - 1) * M_PI, 1e-6);  // from 0
    }
    EXPECT_EQ(many.lines[2].find("x51"), std::string::npos);

    // A pole is no root, beside a root or alone.
    ProcReport pole = calc::RootsReport("TAN(X)", Args{1, 2});
    EXPECT_TRUE(pole.stop);
    EXPECT_EQ(pole.message, "No encontré raíces en el intervalo dado.");
    ProcReport beside = calc::RootsReport("TAN(X)", Args{0.5, 4});
    ASSERT_FALSE(beside.stop);
    EXPECT_TRUE(beside.lines[1].starts_with("1 raíz de la ecuación"));
    EXPECT_NEAR(testsupport::Val(beside.lines[2].substr(7)), M_PI, 1e-6);

    // A jump across 0 is listed, with the value there telling it apart.
    ProcReport jump = calc::RootsReport("ENT(X)-0.5", Args{0, 1.7});
    ASSERT_FALSE(jump.stop);
    EXPECT_NEAR(testsupport::Val(jump.lines[2].substr(7)), 1, 1e-6);
    EXPECT_EQ(std::fabs(NumbersAfter(jump.lines[2], "f(x1) = ").at(0)), 0.5);
}

// A root where f touches 0 without changing sign is counted once and said
// to be double, shown to the digits its rounding leaves sure.
TEST_F(Reports, RootsWhereFTouchesZeroAreSaidToBeDouble) {
    const struct {
        const char* f;
        double a, b;
        const char* head;
        const char* list;
    } cases[] = {
        {"X^3-3*X+2", -3, 3, "2 raíces de la ecuación\r\nX^3-3*X+2 = 0\r\nen el intervalo [-3, 3]:",
         "\r\nx1 = -2        f(x1) = 0\r\nx2 = 1        f(x2) = 0        (raíz doble)"},
        {"(X-1.7)^2", 0, 5, "1 raíz de la ecuación\r\n(X-1.7)^2 = 0\r\nen el intervalo [0, 5]:",
         "\r\nx1 = 1.7        f(x1) = 0        (raíz doble)"},
        {"(X-1)^4", 0, 3, "1 raíz de la ecuación\r\n(X-1)^4 = 0\r\nen el intervalo [0, 3]:",
         "\r\nx1 = 1        f(x1) = 0        (raíz de orden par)"},
        {"R(ABS(X-1.3))", 0, 3, "1 raíz de la ecuación\r\nR(ABS(X-1.3)) = 0\r\nen el intervalo [0, 3]:",
         "\r\nx1 = 1.3        f(x1) = 0        (f toca 0 sin cambiar de signo)"},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::RootsReport(c.f, Args{c.a, c.b});
        ASSERT_FALSE(r.stop) << c.f << ": " << r.message;
        EXPECT_EQ(r.lines[1], c.head) << c.f;
        EXPECT_EQ(r.lines[2], c.list) << c.f;
    }
    // Where the terms' rounding hides the last digits, fewer are shown: the
    // double root 0.5 is placed to about 3E-8.
    const ProcReport r = calc::RootsReport("4*X^3-12*X^2+9*X-2", Args{0, 3});
    ASSERT_FALSE(r.stop) << r.message;
    EXPECT_TRUE(r.lines[1].starts_with("2 raíces de la ecuación")) << r.lines[1];
    EXPECT_TRUE(r.lines[2].starts_with("\r\nx1 = 0.5        f(x1) = ")) << r.lines[2];
    EXPECT_TRUE(r.lines[2].ends_with("        (raíz doble)\r\nx2 = 2        f(x2) = 0")) << r.lines[2];
}

// ---- Tables

TEST_F(Reports, TableBySteps) {
    EXPECT_EQ(Of(calc::TabulateFunction(16, "X^2", Args{0, 1, 0.25}, 3)),
              (Lines{"Función: X^2\r\nf(0) = 0\r\nf(0.25) = 0.0625\r\nf(0.5) = 0.25\r\nf(0.75) = 0.5625\r\n"
                     "f(1) = 1\r\n"}));
    // An end point on the grid is reached although the quotient falls short
    // of 3 by rounding; an end point off the grid is not.
    EXPECT_EQ(Of(calc::TabulateFunction(16, "X", Args{0, 0.3, 0.1}, 3)),
              (Lines{"Función: X\r\nf(0) = 0\r\nf(0.1) = 0.1\r\nf(0.2) = 0.2\r\nf(0.3) = 0.3\r\n"}));
    EXPECT_EQ(Of(calc::TabulateFunction(16, "X", Args{0, 1, 0.3}, 3)),
              (Lines{"Función: X\r\nf(0) = 0\r\nf(0.3) = 0.3\r\nf(0.6) = 0.6\r\nf(0.9) = 0.9\r\n"}));
    EXPECT_EQ(calc::TableRowCount(0, 0.7, 0.1), 8);
    EXPECT_LE(calc::TableRowCount(1, 0, -0.1), 0);  // steps away from the end: no row
    EXPECT_EQ(calc::TableRowCount(0, 0.35, 0.1), 4);

    ProcReport hundred = calc::TabulateFunction(16, "X", Args{0, 99, 1}, 3);
    ASSERT_FALSE(hundred.stop);
    EXPECT_TRUE(hundred.lines[1].ends_with("f(98) = 98\r\nf(99) = 99\r\n"));
    const std::vector<std::pair<Args, std::string>> refused = {
        {{0, 100, 1}, "Cálculo máximo 100 valores."},
        {{0, 1, 0}, "El incremento no puede ser cero."},
        {{0, 1, -1}, "Error en los datos."},
        {{0, 1, 1e-320}, "Cálculo máximo 100 valores."},
    };
    for (const auto& [args, message] : refused) {
        ProcReport r = calc::TabulateFunction(16, "X", args, 3);
        EXPECT_TRUE(r.stop);
        EXPECT_EQ(r.message, message);
        EXPECT_EQ(r.lines.UBound(), 0);
    }
}

TEST_F(Reports, TablesAtPointsPairsAndTriples) {
    // Points rounded to the decimals, values unrounded; a value that cannot be
    // computed says so.
    EXPECT_EQ(Of(calc::TabulateFunction(13, "LN(X)", Args{1.23456, -1, 1}, 3)),
              (Lines{"Función: LN(X)\r\nf(1.235) = " + rt::NumberText(std::log(1.23456)) +
                     "\r\nf(-1) = no se puede calcular\r\nf(1) = 0\r\n"}));
    EXPECT_EQ(Of(calc::TabulateFunction(13, "1/X", Args{4}, 3)), (Lines{"Función: 1//X\r\nf(4) = 0.25\r\n"}));
    // The values go to X, Y and Z in that order even when X or Y is missing;
    // an incomplete last point is left out.
    EXPECT_EQ(Of(calc::TabulateFunction(14, "Y", Args{2, 3, 4}, 3)), (Lines{"Función: Y\r\nf(2, 3) = 3\r\n"}));
    EXPECT_EQ(Of(calc::TabulateFunction(15, "Z-X", Args{1, 2, 5, 0, 0, 7, 9}, 3)),
              (Lines{"Función: Z-X\r\nf(1, 2, 5) = 4\r\nf(0, 0, 7) = 7\r\n"}));
    // A formula that does not compile: no value can be computed.
    EXPECT_EQ(Of(calc::TabulateFunction(13, "2*", Args{1, 2}, 3)),
              (Lines{"Función: 2*\r\nf(1) = no se puede calcular\r\nf(2) = no se puede calcular\r\n"}));
}

// ---- Derivatives and integrals

TEST_F(Reports, FirstDerivatives) {
    ProcReport r = calc::FirstDerivativesReport("X^3", Args{1, 2});
    ASSERT_EQ(r.lines.UBound(), 1);
    const std::string& t = r.lines[1];
    ASSERT_TRUE(t.starts_with("Derivada(s) de la función \r\nf(x) = X^3\r\nf '(1) = ")) << t;
    EXPECT_NEAR(NumbersAfter(t, "f '(1) = ").at(0), 3, 1e-9);
    EXPECT_NEAR(NumbersAfter(t, "f '(2) = ").at(0), 12, 1e-9);
    EXPECT_NE(t.find("        ("), std::string::npos);
    EXPECT_TRUE(t.ends_with(")\r\n"));
    EXPECT_TRUE(calc::FirstDerivativesReport("1/X", Args{1}).lines[1].find("f(x) = 1//X\r\n") != std::string::npos);

    ProcReport bad = calc::FirstDerivativesReport("2*", Args{1});
    EXPECT_TRUE(bad.stop);
    EXPECT_TRUE(bad.message.ends_with("\r\nCorrige la expresión 2*")) << bad.message;
}

// The text between `from` and the next `to` after it in `text`.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) return "(no " + from + ")";
    const size_t begin = at + from.size();
    return text.substr(begin, text.find(to, begin) - begin);
}
double ValueOf(std::string text) {
    if (text.starts_with(";-")) text.replace(0, 2, "-");
    return testsupport::Val(text);
}

// A first derivative shows the digits that hold (its last one off by at most
// one) and an error bound that holds too; where differences cannot give a
// single digit (a pole at or a hair from x), it says so. References: the
// closed forms, to 16 digits.
// A long list is shared out among threads: each row is the one its point
// gives alone, in the order typed, whatever the formula meets there (a
// corner, a pole, a point without value, a fast sine).
TEST_F(Reports, ALongListOfDerivativesGivesEachPointsOwnRow) {
    for (const char* f : {"ABS(X-1)+MAX(X,0)*SEN(X)", "1/(X-2)+LN(X+3)", "SEN(100*X)*EXP(-X/4)+ENT(X)"}) {
        Args points;
        for (int k = 0; k < 300; ++k) points.push_back(Variant(-4 + 0.03 * k));
        const std::string all = calc::FirstDerivativesReport(f, points).lines[1];
        std::string alone = all.substr(0, all.find("f '("));
        for (const Variant& x : points) {
            const std::string one = calc::FirstDerivativesReport(f, Args{x}).lines[1];
            alone += one.substr(one.find("f '("));
        }
        EXPECT_EQ(all, alone) << f;
    }
}

TEST_F(Reports, FirstDerivativesShowTheDigitsThatHold) {
    const struct {
        const char* f;
        double x, exact;
    } cases[] = {
        {"1/(X-1)", 1.0001, -100000000.00002202},  // -1/(x-1)² of the double nearest 1.0001
        {"SEN(100*X)", 100, -95.21553682590148},
        {"SEN(X)", 10000, -0.9521553682590148},
        {"COS(X)", 1e8, -0.931639027109726},
        {"X^3", 10000, 300000000},
        {"TAN(X)", 1, 3.425518820814759},
        {"SEN(X)", 1.5707963267948966, 6.123233995736766e-17},
        // Bounds and values below the smallest normal double (2.2E-308),
        // whose digits a double holds only in part.
        {"EXP(X)", -700, 9.859676543759771e-305},
        {"EXP(X)", -708, 3.307553003638408e-308},
        {"EXP(X)", -710, 4.476286225675130e-309},
        {"EXP(X)", -720, 2.032230802424293e-313},
    };
    for (const auto& c : cases) {
        const std::string report = calc::FirstDerivativesReport(c.f, Args{c.x}).lines[1];
        const std::string line = report.substr(report.find("f '("));
        const std::string shown = Between(line, ") = ", "        ("), bound = Between(line, "        (", ")");
        const double v = ValueOf(shown), b = testsupport::Val(bound);
        // The bound is that of the value before it was rounded to its digits.
        EXPECT_LE(std::fabs(v - c.exact), b + LastDigitUnit(shown) / 2) << c.f << " at " << c.x << ": " << line;
        EXPECT_LE(std::fabs(v - c.exact), LastDigitUnit(shown)) << c.f << " at " << c.x << ": " << line;
        EXPECT_LE(b, 1e-6 * std::max(1.0, std::fabs(c.exact))) << c.f << " at " << c.x << ": " << line;
        // A bound shows two significant digits at most.
        std::string digits = bound.substr(0, bound.find('E'));
        std::erase_if(digits, [](char d) { return d < '0' || d > '9'; });
        digits.erase(0, digits.find_first_not_of('0'));
        if (bound.find('.') == std::string::npos) digits.erase(digits.find_last_not_of('0') + 1);
        EXPECT_LE(digits.size(), 2u) << c.f << " at " << c.x << ": " << line;
    }
    // 100 X at 1E14 rounds by more than the sine's period: no value of the
    // formula holds a digit there, nor does a slope read from them.
    // (Where no step resolves the slope, no bound is shown either.)
    // X at 9.3E15 is rounded by more than SEN(X) is large: the sine is lost in
    // every value, and its slope, 1 - COS(X) of the whole, with it.
    for (const auto& [f, x] : {std::pair{"TAN(X)", 1.5707963267949}, {"SEN(100*X)", 1e14}, {"X-SEN(X)", 9.3e15}})
        EXPECT_TRUE(Between(calc::FirstDerivativesReport(f, Args{x}).lines[1], "f '(", "\r\n")
                        .starts_with(rt::NumberText(x) + ") = sin cifras seguras"))
            << f << " at " << x;
    EXPECT_EQ(Between(calc::FirstDerivativesReport("3*SEN(X)", Args{1e300}).lines[1], "f '(", "\r\n"),
              "1E+300) = sin cifras seguras");
}

// A derivative that rounds to 0 shows 0 only where its units digit holds:
// values rounded far more coarsely than the slope (3*X+1E20, whose values
// are rounded by 16384), or a point a hair from a pole (PI/2 as typed, 15
// digits), hold no digit of it, whatever bound is true; a derivative that is
// 0 to far below any digit (even powers at 0, whose values there are 0
// exactly, or terms that cancel there) is 0, in both procedures.
TEST_F(Reports, ZeroShowsOnlyWhereItsUnitsDigitHolds) {
    const double halfPi = 3.14159265358979 / 2;
    const struct {
        int procedure;
        const char* f;
        double x;
        const char* shown;  // what each line shows after "= " (before any bound)
    } cases[] = {
        {17, "3*X+1E20", 0, "sin cifras seguras"},
        {17, "3*X+1E20", 1, "sin cifras seguras"},
        {17, "TAN(X)", halfPi, "sin cifras seguras"},
        {17, "X-SEN(X)", 1e14, "sin cifras seguras"},
        {17, "SEN(100*X)", 1e12, "sin cifras seguras"},
        {17, "X^4", 0, "0"},
        {17, "X^6", 0, "0"},
        {18, "TAN(X)", halfPi, "sin cifras seguras"},
        {18, "3*X+1E20", 0, "sin cifras seguras"},
        {18, "X^4", 0, "0"},
        {18, "X^8", 0, "0"},
        {18, "X^4*SEN(X)", 0, "0"},
        // Terms that cancel beside 0: the values there hold no digit at the
        // shortest steps, and show their flatness at longer ones.
        {17, "1-COS(X)", 0, "0"},
        {17, "X-SEN(X)", 0, "0"},
        {17, "LN(1+X^2)", 0, "0"},
        {18, "SENH(X)", 0, "0"},
        {18, "X-SEN(X)", 0, "0"},
        // Second differences that nearly vanish at every step a hair from a
        // zero of a fast sine see no digit of f''; about the exact zero of
        // an odd f they vanish to the last bit, and its 0 holds.
        {18, "3*SEN(1E5*X)", 3.14159265358979 / 4, "sin cifras seguras"},
        {18, "1E15*SEN(X)", 0, "0"},
    };
    for (const auto& c : cases) {
        const ProcReport r = c.procedure == 17 ? calc::FirstDerivativesReport(c.f, Args{c.x})
                                               : calc::SecondDerivativeReport(c.f, Args{c.x});
        ASSERT_GE(r.lines.UBound(), 1) << c.f;
        for (int k = 1; k <= r.lines.UBound(); ++k) {
            std::string shown = r.lines[k].substr(r.lines[k].rfind(" = ") + 3);
            shown = shown.substr(0, std::min(shown.find("        ("), shown.find("\r\n")));
            EXPECT_EQ(shown, c.shown) << c.procedure << " " << c.f << " at " << c.x << ": " << r.lines[k];
        }
    }
}

// Where no digit of a first derivative holds and a bound is shown, it is how
// far the derivative may lie from 0 (no value is shown for it to be that
// of); where a digit holds, the bound is how far from it. References: the
// closed forms at the doubles.
TEST_F(Reports, ABoundBesideNoDigitHoldsTheDerivative) {
    const struct {
        const char* f;
        double x, exact;
        bool digit;  // whether a digit holds
    } cases[] = {
        {"X+1E16", 2, 1, false},
        {"X-SEN(X)", 1e15, 1.5131937377869703, false},  // 1 - cos(1E15)
        {"X-SEN(X)", 5.5e14, 1.9169364228245154, false},
        // Steps of a few units of x's last place, each a hundredth of
        // X/100's: a digit holds where the rounding of where the points lie
        // is counted.
        {"SEN(X/100)", 7.1e15, -0.0090790735999652109, true},  // cos(7.1E13)/100
    };
    for (const auto& c : cases) {
        const std::string line = Between(calc::FirstDerivativesReport(c.f, Args{c.x}).lines[1], "f '(", "\r\n");
        const double bound = testsupport::Val(Between(line, "        (", ")"));
        if (c.digit) {
            const std::string value = Between(line, ") = ", "        (");
            EXPECT_LE(std::fabs(c.exact - testsupport::Val(value)), bound) << c.f << " at " << c.x << ": " << line;
            continue;
        }
        ASSERT_NE(line.find(") = sin cifras seguras        ("), std::string::npos)
            << c.f << " at " << c.x << ": " << line;
        EXPECT_LE(std::fabs(c.exact), bound) << c.f << " at " << c.x << ": " << line;
    }
}

// Where the function has no value at the point, or the differences on its
// two sides do not agree (a corner, a jump), the derivative does not exist,
// and each side's is given where it has one; in either angle unit.
TEST_F(Reports, DerivativesThatDoNotExistSaySo) {
    const std::string sides = "no existe: las diferencias a cada lado no se acercan a un mismo valor";
    const struct {
        const char* f;
        double x;
        bool degrees;
        std::string first;
    } cases[] = {
        {"ABS(X)", 0, false, sides + " (por la izquierda, -1; por la derecha, 1)"},
        {"ABS(X)", 0, true, sides + " (por la izquierda, -1; por la derecha, 1)"},
        {"ABS(X-90)", 90, true, sides + " (por la izquierda, -1; por la derecha, 1)"},
        {"1/(X-1)^2", 1, false, "no existe: la función no tiene valor en x = 1"},
        {"1/(X-1)", 1, false, "no existe: la función no tiene valor en x = 1"},
        {"1/X", 0, true, "no existe: la función no tiene valor en x = 0"},
        {"SGN(X)", 0, false, sides},
        {"SGN(X)", 0, true, sides},
        {"TAN(X)", 90, true, sides},
        {"ENT(X)", 1, false, sides + " (por la derecha, 0)"},
        // A jump no change of law marks, where ENT's argument is an integer
        // exactly.
        {"ENT(2*X)", 1.5, false, sides},
        {"ENT(X-1)", 3, false, sides},
        {"MAX(X,0)", 0, true, sides + " (por la izquierda, 0; por la derecha, 1)"},
        {"STP(1,X,1)", 1, false, sides + " (por la izquierda, 0; por la derecha, 1)"},
        {"ABS(SEN(X))", 180, true, sides + " (por la izquierda, -0.01745329252; por la derecha, 0.0174532925199)"},
    };
    for (const auto& c : cases) {
        num::AngleUnitScope unit(c.degrees ? num::kDefaultAngleFactor : num::kRadians);
        const std::string report = calc::FirstDerivativesReport(c.f, Args{c.x}).lines[1];
        EXPECT_EQ(Between(report.substr(report.find("f '(")), ") = ", "\r\n"), c.first) << c.f << " at " << c.x;
    }
    // The second derivative: at a corner of the slope, and where the slope
    // itself has none.
    EXPECT_EQ(calc::SecondDerivativeReport("IIF(X<1,X^2,2*X-1)", Args{1, 0.01}).lines[1],
              "Segunda derivada de la función \r\nf(x) = IIF(X<1,X^2,2*X-1)\r\n;e = 0.01:   f ''(1) = " + sides +
                  " (por la izquierda, 2; por la derecha, 0)");
    EXPECT_TRUE(calc::SecondDerivativeReport("ABS(X)", Args{0})
                    .lines[3]
                    .ends_with(sides + " (por la izquierda, -1; por la derecha, 1)"));
    // A corner the cut list marks where the function is smooth: both
    // derivatives exist (2 and 0 for the square, 0 and 0 for the cube).
    EXPECT_TRUE(calc::SecondDerivativeReport("ABS(X-10)^2", Args{10}).lines[3].ends_with("f ''(10) = 2"));
    EXPECT_TRUE(calc::SecondDerivativeReport("ABS(X-10)^3", Args{10}).lines[3].ends_with("f ''(10) = 0"));
}

// Each step's five-point value shows only the digits in which it agrees
// with the second derivative (closed forms, to 16 digits): few at a step
// too long for f or so short that rounding takes over, none where no digit
// is left.
TEST_F(Reports, SecondDerivativesShowTheDigitsThatHold) {
    const struct {
        const char* f;
        Args args;
        double exact;
    } cases[] = {
        {"SEN(X)", {1}, -0.8414709848078965},
        {"SEN(X)", {2, 0.5}, -0.9092974268256817},
        {"SEN(X)", {1, 1}, -0.8414709848078965},
        {"X^3", {10000}, 60000},
        {"X^3", {1e8}, 600000000},
        {"EXP(X)", {3}, 20.085536923187668},
        {"1/(X-1)", {1.03}, 74074.07407407388},  // 2/(x-1)³ of the double nearest 1.03
        // 2/(x-1)³ of the double nearest 1.0001; at 0.0001 a point is the pole.
        {"1/(X-1)", {1.0001}, 2000000000000.661},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::SecondDerivativeReport(c.f, c.args);
        for (int k = 1; k <= r.lines.UBound(); ++k) {
            const std::string shown = r.lines[k].substr(r.lines[k].rfind(" = ") + 3);
            if (shown == "sin cifras seguras" || shown == "no se puede calcular") continue;
            EXPECT_LE(std::fabs(ValueOf(shown) - c.exact), LastDigitUnit(shown)) << c.f << ": " << r.lines[k];
        }
    }
    EXPECT_EQ(calc::SecondDerivativeReport("1/(X-1)", Args{1.0001}).lines[4],
              ";e = 0.0001:   f ''(1.0001) = no se puede calcular");
}

TEST_F(Reports, SecondDerivatives) {
    ProcReport five = calc::SecondDerivativeReport("X^3 ", Args{2});
    ASSERT_EQ(five.lines.UBound(), 5);
    EXPECT_TRUE(five.lines[1].starts_with("Segunda derivada de la función \r\nf(x) = X^3 \r\n;e = 0.1:   f ''(2) = "));
    EXPECT_TRUE(five.lines[5].starts_with(";e = 1E-05:   f ''(2) = "));
    EXPECT_NEAR(NumbersAfter(five.lines[1], "f ''(2) = ").at(0), 12, 1e-9);
    EXPECT_NEAR(NumbersAfter(five.lines[3], "f ''(2) = ").at(0), 12, 1e-5);

    ProcReport one = calc::SecondDerivativeReport("X^3", Args{2, 0.5});
    ASSERT_EQ(one.lines.UBound(), 1);
    EXPECT_EQ(one.lines[1], "Segunda derivada de la función \r\nf(x) = X^3\r\n;e = 0.5:   f ''(2) = 12");

    EXPECT_EQ(calc::SecondDerivativeReport("X^3", Args{1, 2, 3}).lines.UBound(), 0);
    EXPECT_FALSE(calc::SecondDerivativeReport("X^3", Args{1, 2, 3}).stop);
    // The formula is checked before the arguments.
    ProcReport bad = calc::SecondDerivativeReport(" 2* ", Args{1, 2, 3});
    EXPECT_TRUE(bad.stop);
    EXPECT_TRUE(bad.message.ends_with("\r\nCorrige la expresión  2* ")) << bad.message;
    EXPECT_THROW(calc::SecondDerivativeReport("X^3", Args{1, 0}), rt::RuntimeError);
}

TEST_F(Reports, IntegralsByBothMethods) {
    ProcReport ode = calc::IntegralReport("X^2", Args{3, 0});
    ASSERT_EQ(ode.lines.UBound(), 3);
    EXPECT_EQ(ode.lines[1], "La integral de la función X^2");
    EXPECT_EQ(ode.lines[2], "entre x!1 = 0 y x!2 = 3 es:");
    EXPECT_EQ(ode.lines[3], "9");
    // The rounding of the many steps is not shown in the last digits.
    EXPECT_EQ(calc::IntegralReport("3*X", Args{0, 6}).lines[3], "54");
    // Every digit that holds and no other: not 1.00000001415, nor 1.2E-07
    // for 0, nor 333333000 for 333333333.33; a whole number is not padded
    // with zeros that do not hold.
    const struct {
        const char* f;
        double a, b, want;
        int digits;  // at least this many significant digits shown
    } held[] = {
        {"X^2", 0, 1, 1.0 / 3, 12},
        {"X^2", 0, 1000, 1e9 / 3, 12},
        {"X^2", -1000, 1000, 2e9 / 3, 12},
        {"EXP(X)", 0, 1, std::exp(1.0) - 1, 11},
        {"EXP(-X)*SEN(X)", 0, 1, 0.245837007000237430, 9},
        {"1/X", 1e-8, 1, std::log(1e8), 6},
        {"SEN(X)/X", 0, 3.14159265358979, 1.851937051982466, 9},
        {"3.7*X^2*BAR(X,12.3,45.7)", 0, 50, 3.7 * (45.7 * 45.7 * 45.7 - 12.3 * 12.3 * 12.3) / 3, 12},
        {"100/(1+X)", 0, 10, 100 * std::log(11.0), 14},
        // Tens and hundreds of periods: 1 - COS(L) + SEN(L), L/2 - SEN(2 L)/4.
        {"SEN(X)+COS(X)", 0, 84.00618755699107, 2.4135157333501001, 12},
        {"SEN(X)+COS(X)", 0, 316.48404392263575, 2.4135157333500992, 11},
        {"SEN(X)+COS(X)", 0, 4991.173912464248, 2.4135157333501014, 8},
        {"SEN(X)^2", 0, 3141.5926535897934, 1570.7963267948966, 12},
        {"SEN(X)^2", 0, 50.26548245743669, 25.132741228718345, 14},
        {"1+COS(X)", 0, 398.1654529159704, 398.89442154339179, 13},
        // Jumps that no cut marks, checked by the rules.
        {"ENT(X)", -10.0 / 3, 10, 113.0 / 3, 11},
        // A peak far narrower than the interval: the root of PI.
        {"EXP(-X^2)", -100, 100, 1.7724538509055161, 14},
        {"EXP(-X^2)", -464.1588833612779, 928.3177667225558, 1.7724538509055161, 14},
        {"EXP(-((X-3.0)/0.001)^2)", 0, 10, 0.001 * 1.7724538509055161, 7},
        {"EXP(-((X-3.0)/0.003)^2)", 0, 10, 0.0053173615527165484, 7},
        {"EXP(-((X-351.6)/0.3)^2)", 0, 1000, 0.53173615527165485, 7},
        // A tail towards a limit typed for infinity: 2/e.
        {"X*EXP(-ABS(X))", -1, 4641.588833612779, 0.73575888234288467, 13},
        {"1/(1+X)^2", 0, 31.622776601683793, 0.9693465699682845, 13},
        // Hundreds of periods growing in size, in stretches growing
        // fourfold: L SEN(L) + COS(L) - 1.
        {"X*COS(X)", 0, 5623.413251903491, -211.38011362548184, 7},
        // Towards an end where f grows without bound: 1/0.03.
        {"X^(-0.97)", 0, 1, 100.0 / 3, 13},
        // Terms that cancel beside 0, read into their noise.
        {"(EXP(X)-1-X)/X^2", 0, 0.1, 0.050847433366759903, 9},
        // One equation over the whole interval: a law that reads the state,
        // and steps that run out in a piece (a hundred periods).
        {"X^2 + Y", 0, 1, 2 * std::exp(1.0) - 5, 10},
        {"ABS(SEN(X))", 0, 100 * 3.14159265358979, 200, 1},
    };
    for (const auto& c : held) {
        const std::string shown = calc::IntegralReport(c.f, Args{c.a, c.b}).lines[3];
        EXPECT_LE(std::fabs(testsupport::Val(shown) - c.want), LastDigitUnit(shown) * (1 + 1e-9))
            << c.f << ": " << shown;
        EXPECT_GE(SignificantDigits(shown), c.digits) << c.f << ": " << shown;
    }
    const struct {
        const char* f;
        double a, b;
        const char* shown;
    } exact[] = {
        {"3*X^2-2*X+1", 0, 1000, "999001000"},
        {"X*EXP(-X)", 0, 1e6, "1"},
        {"SEN(X)", 0, 48 * 3.14159265358979, "0"},
        // -0.14012675282897785: the pieces beside 0 start from steps of
        // 2^-6 of their length.
        {"(SEN(X)-X)/X^3", 1.0 / 7, 1, "-0.140126752829"},
        // L + SEN(L) = 3967.7436760213983 over 631 periods: the rules'
        // gap is held to with a margin.
        {"1+COS(X)", 0, 3967.0147073939756, "3967.743676"},
        {"1+COS(X)", 0, 995.0680570980311, "995.797025725"},
        {"SEN(X)^2", 0, 314.1592653589793, "157.0796326795"},
        {"2+SEN(2*X)", 0, 1982.3449644151594, "3964.6899288"},
        // The root of PI off-centre, the integral's size read at samples
        // across the interval.
        {"EXP(-(X-5)^2)", -261.0157215682537, 261.0157215682537, "1.772453850905"},
        // Towards an end where f grows without bound: -PI LN 2 and the
        // root of PI, the noise of the stretches' rules counted.
        {"LN(SEN(X))", 0, 3.14159265358979, "-2.17759"},
        {"EXP(-X)/R(X)", 0, 1e8, "1.77245385091"},
        // 1/2 - 1/(2 (1 + 1E6)^2), its tail followed so far.
        {"1/(1+X)^3", 0, 1e6, "0.5"},
        // A load exact on the driver, its sum's rounding counted: 1E8*1000^2/2.
        {"1E8*(X-750)*BAR(X,750,1750)", 0, 10000, "50000000000000"},
        // A load's moment, 1E8*(4100^2 - 4000^2)/2: the rounding of the
        // steps' ends and a share of its size hold it to the tens.
        {"X*1E8*BAR(X,4000,4100)", 0, 10000, "4.050000000000E+13"},
    };
    for (const auto& c : exact) EXPECT_EQ(calc::IntegralReport(c.f, Args{c.a, c.b}).lines[3], c.shown) << c.f;

    EXPECT_EQ(Of(calc::IntegralReport("X^2", Args{3, 0, 1})),
              (Lines{"La integral de la función \r\nf(x) = X^2\r\nen el intervalo [0, 3]\r\nes 9"}));
    EXPECT_EQ(Of(calc::IntegralReport("X^2", Args{0, 3, 7})), Of(calc::IntegralReport("X^2", Args{0, 3, 1})));
    EXPECT_EQ(Of(calc::IntegralReport("X^2", Args{0, 3, 1, 0.001})), Of(calc::IntegralReport("X^2", Args{0, 3, 1})));
    EXPECT_TRUE(
        calc::IntegralReport(" 1/X ", Args{1, 2, 1})
            .lines[1]
            .starts_with("La integral de la función \r\nf(x) =  1//X \r\nen el intervalo [1, 2]\r\nes 0.69315"));
    EXPECT_TRUE(calc::IntegralReport("SEN(X)", Args{0, 3.14159265, 1}).lines[1].ends_with("]\r\nes 2"));

    ProcReport eps = calc::IntegralReport("X^2", Args{0, 3, 1, 0.01});
    EXPECT_TRUE(eps.stop);
    EXPECT_EQ(eps.message, "No tomes el argumento \"épsilon\" mayor que 0.001.");
    EXPECT_EQ(calc::IntegralReport("X^2", Args{0}).lines.UBound(), 0);

    ProcReport bad = calc::IntegralReport("2*", Args{0, 1});
    EXPECT_TRUE(bad.stop);
    EXPECT_TRUE(bad.message.ends_with("\r\nCorrige la expresión 2*"));
}

// Loads that start further along: the solver must step up to the rise.
TEST_F(Reports, AdaptiveIntegralsOfLoadsThatStartAtZero) {
    const struct {
        const char* f;
        double want;
    } cases[] = {
        {"10*BAR(X,2,4)", 20},   {"10*STP1(0,X,2)", 30}, {"10*STP(1,X,2)", 45},
        {"X*10*BAR(X,2,4)", 60}, {"5*STP(1,X,1)", 40},
    };
    for (const auto& c : cases) {
        ProcReport r = calc::IntegralReport(c.f, Args{0, 5});
        ASSERT_FALSE(r.stop) << c.f << ": " << r.message;
        EXPECT_EQ(r.lines[2], "entre x!1 = 0 y x!2 = 5 es:");
        EXPECT_NEAR(testsupport::Val(r.lines[3]), c.want, 1e-5 * c.want) << c.f;
    }
}

// Loads away from the start, at any scale, come out exact; a singularity
// the steps cannot resolve stops with the reason instead of a wrong value.
TEST_F(Reports, AdaptiveIntegralsAnywhereAndAtAnyScaleOrTheReasonWhyNot) {
    const struct {
        const char* f;
        double a, b, want;
    } cases[] = {
        {"5*BAR(x,4,5)", 0, 10, 5},
        {"10*BAR(x,7,7.5)", 0, 10, 5},
        {"X*200*BAR(x,1.5,2.5)", 0, 3, 400},
        {"1E-8*BAR(X,2,4)", 0, 5, 2e-8},
        {"1E8*BAR(X,2,4)", 5, 0, 2e8},
        {"10*STP1(0,X,9.75)", 0, 10, 2.5},
        {"1E-8*SEN(X)", 0, 3.14159265358979, 2e-8},
    };
    for (const auto& c : cases) {
        ProcReport r = calc::IntegralReport(c.f, Args{c.a, c.b});
        ASSERT_FALSE(r.stop) << c.f << ": " << r.message;
        EXPECT_NEAR(testsupport::Val(r.lines[3]), c.want, 1e-10 * c.want) << c.f;
    }
    // Cut at the bounds typed, a bar is exact to the last digit shown.
    EXPECT_EQ(calc::IntegralReport("10*BAR(x,7,7.5)", Args{0, 10}).lines[3], "5");
    EXPECT_EQ(calc::IntegralReport("X*200*BAR(x,1.5,2.5)", Args{0, 10}).lines[3], "400");
    // The trouble is named where it was found inside the interval, or the
    // end where it lies.
    const struct {
        const char* f;
        std::string message;
    } singular[] = {{"1/(X-1/3)^2", num::ImpreciseIntegralMessage(0, 1, 0.3333333, "X")},
                    {"1/X", num::IntegralRefusalMessage(0, 1, 0, "X")}};
    for (const auto& c : singular) {
        ProcReport r = calc::IntegralReport(c.f, Args{0, 1});
        EXPECT_TRUE(r.stop) << c.f;
        EXPECT_EQ(r.message, c.message) << c.f;
        EXPECT_EQ(r.lines.UBound(), 0);
    }
    // Towards an end where it grows without bound but its integral exists,
    // the stretches halving towards it are extrapolated, and so are they
    // from both sides of such a point inside the interval.
    EXPECT_EQ(calc::IntegralReport("X^(-0.9)", Args{0, 1}).lines[3], "10");
    EXPECT_EQ(calc::IntegralReport("ABS(X-1/3)^(-0.9)", Args{0, 1}).lines[3], "18.5622296063");
}

// Simpson's rule: refinement goes on past coarse sums that agree by chance,
// and a result short of the tolerance keeps its value and says so.
TEST_F(Reports, SimpsonIntegralsMeetTheirToleranceOrSaySo) {
    const double pi = 3.14159265358979;
    const struct {
        const char* f;
        double a, b, want;
    } met[] = {
        {"(23/25)*COSH(X)-COS(X)", -1, 1, 46.0 / 25 * std::sinh(1.0) - 2 * std::sin(1.0)},
        {"EXP(X)", 0, 1, std::exp(1.0) - 1},
        {"X^2", 0, 3, 9},
        {"SEN(X)", 0, pi, 2},
        {"X*10*BAR(X,2,4)", 0, 5, 60},
    };
    for (const auto& c : met) {
        const std::string line = calc::IntegralReport(c.f, Args{c.a, c.b, 1}).lines[1];
        const size_t at = line.rfind("\r\nes ");
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_NEAR(testsupport::Val(line.substr(at + 5)), c.want, 1e-5 * std::max(1.0, std::fabs(c.want))) << c.f;
    }
    // A peak too narrow for ten refinements, 256 periods whose peaks no
    // level sees between, transients that every coarse lattice steps over:
    // the scan finds them and the value has no note.
    const double peak = std::atan(std::pow(16.0, 2.5) * (1 - pi / 4)) + std::atan(std::pow(16.0, 2.5) * pi / 4);
    const struct {
        const char* f;
        double b, want;
        bool note;
    } found[] = {{"4^-5/((X-PI/4)^2+16^-5)", 1, peak, false},
                 {"COS(X)^2", 512 * pi, 256 * pi, false},
                 {"1+EXP(-X)*SEN(X)", 1000, 1000.5, false},
                 {"2-X^2*EXP(-X)", 2000, 3998, false},
                 // 100 and 300 jumps, each cut: every stretch is exact.
                 {"ENT(X)", 100, 4950, false},
                 {"ENT(X)", 300, 44850, false},
                 // A million periods: near, within the share allowed.
                 {"SEN(X)^2", 1e9, 499999999.77132237, true}};
    for (const auto& c : found) {
        const std::string line = calc::IntegralReport(c.f, Args{0, c.b, 1}).lines[1];
        EXPECT_EQ(line.ends_with(std::string("\r\n") + calc::kPrecisionNotReached), c.note) << line;
        EXPECT_NEAR(NumbersAfter(line, "\r\nes ").at(0), c.want, 1e-5 * c.want) << c.f;
    }
    // A pole: no value, the reason instead.
    const ProcReport pole = calc::IntegralReport("TAN(X)", Args{0, 2, 1});
    EXPECT_TRUE(pole.stop);
    EXPECT_EQ(pole.message, num::ImpreciseIntegralMessage(0, 2, 1.570796, "X"));
}

// Loads away from the start, steps, whole periods and small or large
// scales: Simpson's rule shows their exact values with no note, each to
// the digits it is computed further to.
TEST_F(Reports, SimpsonShowsLoadsAndWholePeriodsExactly) {
    const struct {
        const char* f;
        double a, b;
        const char* shown;
    } cases[] = {
        {"10*BAR(X,0.1,0.2)", 0, 10, "1"},
        {"10*BAR(X,7,7.5)", 0, 10, "5"},
        {"5*BAR(x,4,5)+2*BAR(x,8,9)", 0, 10, "7"},
        {"200*X*BAR(X,1.5,2.5)", 0, 3, "400"},
        {"10*STP1(0,X,9.75)", 0, 10, "2.5"},
        {"1E-8*BAR(X,2,4)", 0, 5, "2E-08"},
        {"3E-7*X*BAR(X,2,4)", 0, 5, "1.8E-06"},
        {"1E8*BAR(X,2,4)", 5, 0, "200000000"},
        {"COS(X)^2", 0, 32 * 3.14159265358979, "50.26548"},
        {"SEN(X)^2", 0, 502.654824574367, "251.32741"},
        {"COS(X*PI/180)^2", 0, 5760, "2880"},
        {"SEN(X)", 0, 2 * 3.14159265358979, "0"},
        // 3/8 of the interval: every lattice's check settles.
        {"SEN(3*X)^4", 0, 512 * 3.14159265358979, "603.19"},
        // Computed further to the digits the rounding of the sums leaves:
        // 1E8*1000^2/2 and 100*100^3/3.
        {"1E8*(X-750)*BAR(X,750,1750)", 0, 10000, "5.00000000000E+13"},
        {"100*X^2", 0, 100, "33333333.33333"},
        {"1000*X*EXP(-X/5)", 0, 5, "6606.02794"},  // 1000 (25 - 50/e)
        // Large values, computed further down to the finest tolerance
        // asked: e^31.4 - 1, (a^2 + 2 a + 2) e^-a at a = -1000/3.
        {"EXP(X)", 0, 31.4, "4.33357913687E+13"},
        {"X^2*EXP(-X)", -1000.0 / 3, 1000, "6.4265670123E+149"},
        // Many periods, to the digits that the work allowed, as each
        // token of the formula is charged, lets the value be computed to:
        // L/2 - SEN(2 L)/4 and L + SEN(L) - SEN(a).
        {"SEN(X)^2", 0, 1982.3449644151594, "991.172"},
        {"SEN(X)^2", 0, 1250.3538761287377, "625.17694"},
        {"1+COS(X)", 0, 3967.0147073939756, "3967.744"},
        {"1+COS(X)", 1.8849555921538759, 102.41592050702727, "100.53097"},
        // A load's rounded bounds are charged too: 250 - SEN(1000)/4.
        {"SEN(X)^2*BAR(X,0,500)", 0, 1000, "249.7933"},
    };
    for (const auto& c : cases) {
        const std::string line = calc::IntegralReport(c.f, Args{c.a, c.b, 1}).lines[1];
        EXPECT_TRUE(line.ends_with(std::string("]\r\nes ") + c.shown)) << c.f << ": " << line;
    }
}

// Simpson's rule shows no digit that does not hold, at every scale and over
// many periods, and steps around a point inside the interval where the
// function has no value.
TEST_F(Reports, SimpsonShowsOnlyDigitsThatHold) {
    const double pi = 3.14159265358979;
    struct Row {
        std::string f;
        double a, b, want;
        bool degrees = false;
    };
    std::vector<Row> rows = {
        {"SEN(X)/X", -1, 2, 2.5514960471698779},
        {"(EXP(X)-1)/X", -2, 7, 190.30088087771409},
        {"X/SEN(X)", -0.3, 1, 1.3612723078671321},
        {"(1-COS(X))/X^2", -10, 3, 2.6597621371105486},
        {"(EXP(X)-1-X)/X^2", -7.7 / 3, 7.7, 54.655473999139452},
        {"(1-COS(X))/X^2", -10000.0 / 3, 10000, 3.1411926658911902},
        // Thirty decades towards 0, each piece halved towards the end.
        {"1/X", 1e-30, 1, 30 * std::log(10.0)},
        {"SEN(X)/X", -5, 5, 3.0998624898893483},
        {"SEN(X)/X", -1e4, 1e4, 3.1417830907719238},
        {"X*SEN(X)", 0, 100 * pi, -100 * pi},
        {"X*SEN(X)", 0, 628.318530717959, -628.318530717959},
        {"SEN(X)^2", 0, 4500, 2250, true},
        {"SEN(X)^2", 0, 18000, 9000, true},
        {"SEN(X)^2", 0, 502.654824574367, 80 * pi - std::sin(2 * 502.654824574367) / 4},
    };
    for (const double c : {1.0, 1e3, 1e6}) {
        const std::string k = rt::NumberText(c);
        for (const double L : {0.1, 10.0, 1000.0})
            rows.push_back({k + "*EXP(-X/" + rt::NumberText(L) + ")", 0, 10 * L, c * L * (1 - std::exp(-10.0))});
        for (const double b : {1.0, 5.0, 12.3, 100.0})
            rows.push_back({k + "*SEN(2*X)", 0, b, c * (1 - std::cos(2 * b)) / 2});
        for (const double b : {2.0, 10.0, 100.0}) {
            rows.push_back({k + "*R(X)", 0, b, c * 2 / 3 * std::pow(b, 1.5)});
            rows.push_back({k + "/(1+X^2)", 0, b, c * std::atan(b)});
            rows.push_back({k + "*LN(1+X)", 0, b, c * ((1 + b) * std::log(1 + b) - b)});
        }
    }
    for (const Row& r : rows) {
        num::AngleUnitScope unit(r.degrees ? num::kDefaultAngleFactor : num::kRadians);
        const ProcReport p = calc::IntegralReport(r.f, Args{r.a, r.b, 1});
        ASSERT_FALSE(p.stop) << r.f << " on [" << r.a << ", " << r.b << "]: " << p.message;
        const std::string shown = p.lines[1].substr(p.lines[1].rfind("\r\nes ") + 5);
        EXPECT_LE(std::fabs(testsupport::Val(shown) - r.want), LastDigitUnit(shown) * (1 + 1e-9))
            << r.f << " on [" << r.a << ", " << r.b << "]: " << shown;
        EXPECT_TRUE(SignificantDigits(shown) >= 5 || testsupport::Val(shown) == r.want)
            << r.f << " on [" << r.a << ", " << r.b << "]: " << shown;
    }
}

// What Simpson's rule cannot answer it refuses, saying why: a formula that
// oscillates too fast for a very long interval (within a bound of work), a
// point with no value inside the interval and beside it, an end without
// value (with what to type instead, which the other route answers).
TEST_F(Reports, SimpsonRefusesWhatItCannotAnswerSayingWhy) {
    // Oscillations far too many for the work allowed, whose sums look like
    // 0 on every lattice: refused, not answered 0.
    const struct {
        const char* f;
        double b;
    } tooLong[] = {
        {"SEN(X)*EXP(COS(X))+COS(2*X)*LN(2+SEN(X))+ATAN(X)*SEN(3*X)+EXP(-X)*COS(5*X)+TAN(0.1*SEN(X))", 1e10},
        {"SEN(X)", 1e6},
        {"X*SEN(X)", 1e6},
        // A chirp whose sums settle nowhere near its value, 0.6275: no
        // value far from its tolerance stands in for it.
        {"SEN(X^2)", 333.3},
    };
    for (const auto& c : tooLong) {
        const ProcReport r = calc::IntegralReport(c.f, Args{0, c.b, 1});
        EXPECT_TRUE(r.stop) << c.f << ": " << (r.lines.UBound() > 0 ? r.lines[1] : "");
        EXPECT_EQ(r.message, "No alcancé la precisión pedida en la integración entre 0 y " + rt::NumberText(c.b) +
                                 ": la fórmula cambia demasiado rápido para un intervalo tan largo; haría falta leerla "
                                 "en muchos más puntos.\r\nToma un intervalo más corto.")
            << c.f;
    }
    // Poles among many periods: one of them is named.
    const ProcReport poles = calc::IntegralReport("X/SEN(X)", Args{-100, 100, 1});
    ASSERT_TRUE(poles.stop);
    const std::vector<double> named = NumbersAfter(poles.message, "cerca de X = ");
    ASSERT_EQ(named.size(), 1u) << poles.message;
    const double turns = named[0] / 3.14159265358979;
    EXPECT_NEAR(turns, std::round(turns), 1e-5) << poles.message;
    EXPECT_NE(std::round(turns), 0) << poles.message;
    // A stretch without value that the steps cannot pass is named at its
    // edge, where f grows without bound, not at a sample inside it.
    const struct {
        const char* f;
        double b, edge;
    } stretches[] = {{"LN(SEN(X))", 90, 3.14159265358979},
                     {"LN(COS(X))", 90, 1.5707963267949},
                     {"LN(SEN(X))", 180, 3.14159265358979}};
    for (const auto& c : stretches) {
        const ProcReport r = calc::IntegralReport(c.f, Args{0, c.b});
        ASSERT_TRUE(r.stop) << c.f;
        EXPECT_NEAR(NumbersAfter(r.message, "cerca de X = ").at(0), c.edge, 1e-4) << r.message;
    }
    const ProcReport hole = calc::IntegralReport("R(ABS(X)-0.5)", Args{-1, 1, 1});
    ASSERT_TRUE(hole.stop);
    EXPECT_TRUE(hole.message.starts_with("R no tiene valor en x = ")) << hole.message;
    const double at = NumbersAfter(hole.message, "x = ").at(0);
    EXPECT_LT(std::fabs(at), 0.5) << hole.message;
    EXPECT_TRUE(
        hole.message.ends_with(", dentro del intervalo, y tampoco junto a ese punto: la integral no puede "
                               "pasarlo. Toma un intervalo que no lo incluya."))
        << hole.message;
    const ProcReport end = calc::IntegralReport("LN(X)", Args{0, 1, 1});
    ASSERT_TRUE(end.stop);
    EXPECT_NE(end.message.find("Escribe {0, 1} (dos argumentos)"), std::string::npos) << end.message;
    EXPECT_EQ(calc::IntegralReport("LN(X)", Args{0, 1}).lines[3], "-1");
}

TEST_F(Reports, AnIntegrationThatGivesUpStopsWithItsMessageNamingTheIntervalAndWritesNothing) {
    ProcReport r = calc::IntegralReport("SEN(1000*X)", Args{0, 100});
    EXPECT_TRUE(r.stop);
    EXPECT_EQ(r.message,
              "No pude completar la integración entre 0 y 100 en 1000 pasos: la fórmula varía demasiado "
              "rápido.\r\nRevisa la fórmula o toma un intervalo más corto.");
    EXPECT_EQ(r.lines.UBound(), 0);
}

}  // namespace
