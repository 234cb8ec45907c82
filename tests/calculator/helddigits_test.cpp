// Values shown to the digits that hold: the rounding helpers, and the
// integrals, roots, systems and fits the calculator shows with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "calculator/eqnprocs.h"
#include "calculator/helddigits.h"
#include "calculator/integprocs.h"
#include "calculator/lsq.h"
#include "calculator/matrixprocs.h"
#include "calculator/rootprocs.h"
#include "numerics/expression.h"
#include "numerics/linalg.h"
#include "runtime/numtext.h"
#include "support/leading_number.h"
#include "text/globals.h"

namespace {

using rt::Variant;
using Args = std::vector<Variant>;
using calc::ProcReport;

class HeldDigits : public ::testing::Test {
protected:
    HeldDigits() : decimals(text::G().Decimals) { text::G().Decimals = 3; }
    ~HeldDigits() override { text::G().Decimals = decimals; }
    num::AngleUnitScope radians{num::kRadians};
    int decimals;
};

// The text after `key` in `text`, up to the next blank or line break.
std::string After(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    if (at == std::string::npos) return "(no " + key + ")";
    const size_t from = at + key.size();
    return text.substr(from, text.find_first_of(" \r", from) - from);
}

}  // namespace

TEST_F(HeldDigits, RoundingAtAnySize) {
    struct {
        double value, error;
        std::string shown;
    } held[] = {
        {1.00000016608206, 5e-7, "1"},
        {-1.05e-26, 1e-9, "0"},
        {3.14159265358979, 3e-9, "3.14159265"},
        {500.000499934583, 1e-7, "500.0005"},
        {0.000100000000001823, 2e-15, "0.0001"},
        {100.000100001823, 2e-9, "100.0001"},
        // units that do not hold are not padded with zeros that look exact
        {1234567.891, 40, "1.2346E+06"},
        {62113417954.5, 5e4, "6.21134E+10"},
        {-6283.19, 40, "-6.3E+03"},
        {999.96, 10, "1.0E+03"},
        {1234.5, 0.4, "1234"},      // the units hold: no power of ten
        {1e9, 0, "1000000000"},     // an exact zero of f: every digit
        {0.1 + 0.2, 1e-30, "0.3"},  // below the 15 digits shown, nothing to round
        // held to the 15th digit, that digit is the general text's, rounded
        // once from the value (0.46607482561826252...)
        {14.7 / 31.54, 2e-16, "0.466074825618263"},
        {0.84147098480789650665, 3e-16, "0.841470984807897"},
        // places whose unit lies below the smallest normal double (1E-308),
        // for values on either side of it
        {9.8596765437597708e-305, 2.9e-318, "9.85967654376E-305"},
        {-6.6433977979979518e-307, 1.7e-320, "-6.643397797998E-307"},
        {4.4762862256751300e-309, 7e-322, "4.47628622568E-309"},
        {2.0322308024242932e-313, 1.6e-322, "2.0322308E-313"},
        {9.996e-310, 4e-313, "1E-309"},
    };
    for (const auto& c : held) EXPECT_EQ(calc::HeldText(c.value, c.error), c.shown) << c.value;
}

// Integrals of every size keep their digits: the 12 significant digits of
// the adaptive route no longer fail from 1E12 on.
TEST_F(HeldDigits, IntegralsOfEverySizeAreShown) {
    for (int p = -8; p <= 15; ++p) {
        const double b = std::sqrt(2 * std::pow(10.0, p));  // the integral of X over [0, b] is 10^p
        const ProcReport r = calc::IntegralReport("X", Args{0, b});
        ASSERT_FALSE(r.stop) << p << ": " << r.message;
        const double shown = testsupport::Val(r.lines[3]);
        EXPECT_NEAR(shown, std::pow(10.0, p), 1e-11 * std::pow(10.0, p)) << p << ": " << r.lines[3];
    }
    EXPECT_EQ(calc::IntegralReport("X", Args{0, 2e6}).lines[3], "2000000000000");
    EXPECT_EQ(calc::IntegralReport("3*X^2", Args{0, 1e5}).lines[3], "1E+15");
}

// A large integral whose units do not hold shows the digits that hold and
// a power of ten, never zeros that look exact (382500000000).
TEST_F(HeldDigits, LargeIntegralsShowTheirHeldDigitsWithAPowerOfTen) {
    const struct {
        const char* f;
        double a, b;
        const char* shown;
    } cases[] = {
        // 382495237692.95; its bound leaves five digits.
        {"1E10*R(ABS(SEN(X)))", 0, 50, "3.8250E+11"},
        // Units that hold are shown as they are.
        {"6.67E-11*5.97E24*1000/X^2", 6.37e6, 1e9, "62113417954.47"},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::IntegralReport(c.f, Args{c.a, c.b});
        ASSERT_FALSE(r.stop) << c.f << ": " << r.message;
        EXPECT_EQ(r.lines[3], c.shown) << c.f;
    }
}

// Where the function has no value at an end of the interval, the integral
// names that end instead of the bare failure.
TEST_F(HeldDigits, AnIntegralNamesTheEndWhereTheFunctionHasNoValue) {
    struct {
        const char* f;
        double a, b;
        std::string message;
    } cases[] = {
        {"1/X", 0, 1, "La función divide entre cero en x = 0"},
        {"1/(X-2)", 0, 2, "La función divide entre cero en x = 2"},
        {"LN(X)", 0, 1, "LN no tiene valor en x = 0"},
        {"2*R(LN(X+1))", -1, 1, "LN no tiene valor en x = -1"},
    };
    for (auto& c : cases) {
        c.message += ", un extremo del intervalo. Escribe {" + rt::NumberText(c.a) + ", " + rt::NumberText(c.b) +
                     "} (dos argumentos): así la integral no lee la función en los extremos. O toma un intervalo "
                     "que no incluya ese punto.";
        const ProcReport r = calc::IntegralReport(c.f, Args{c.a, c.b, 1});
        EXPECT_TRUE(r.stop) << c.f;
        EXPECT_EQ(r.message, c.message) << c.f;
    }
}

// Each root is shown to the digits its bracket holds, a root at either end
// is listed, and a point where f has no value is named.
TEST_F(HeldDigits, RootsShownToTheDigitsThatHold) {
    struct {
        const char* f;
        double a, b;
        std::vector<std::string> roots;
    } cases[] = {
        {"(X-1)^3", 0, 3, {"1"}},
        {"8*X^3-4*X", -1, 1, {"-0.707106781", "0", "0.707106781"}},
        {"X^2-4", 2, 5, {"2"}},
        {"X-1", 0, 1, {"1"}},
        {"SEN(X)", 0, 10, {"0", "3.14159265", "6.28318531", "9.42477796"}},
        {"(X-1E9)^3", 0, 2e9, {"1000000000"}},
        {"1E-12*(X-1E9)", 0, 2e9, {"1000000000"}},
        {"SEN(X/1E8)", 1e7, 1e9, {"314159265", "628318531", "942477796"}},
        {"r(1-x^2)-x^2", 0, 1, {"0.786151378"}},
        {"X-1E-9", 0, 1e-8, {"1E-09"}},
        // f is 0, or within its rounding, about these roots for 5E-8 and 1E-5.
        {"X-SEN(X)", -1, 2, {"0"}},
        {"X^3-3*X^2+3*X-1", 0, 3, {"1"}},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::RootsReport(c.f, Args{c.a, c.b});
        ASSERT_FALSE(r.stop) << c.f << ": " << r.message;
        for (size_t k = 0; k < c.roots.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            EXPECT_EQ(After(r.lines[2], "x" + n + " = "), c.roots[k]) << c.f << " root " << n;
        }
        EXPECT_EQ(After(r.lines[2], "x" + std::to_string(c.roots.size() + 1) + " = "),
                  "(no x" + std::to_string(c.roots.size() + 1) + " = )")
            << c.f;
    }
    const ProcReport pole = calc::RootsReport("1/X+1", Args{-2, 2});
    ASSERT_FALSE(pole.stop);
    EXPECT_EQ(After(pole.lines[2], "x1 = "), "-1");
    EXPECT_TRUE(pole.lines[2].ends_with("\r\nLa función no tiene valor en x = 0; la búsqueda saltó ese punto."));
}

// The cubic's roots come from the coefficients themselves: the root 0 of
// 8x³ - 4x is 0, not -3.5E-15.
TEST_F(HeldDigits, CubicRootsAreThoseOfTheirCoefficients) {
    const ProcReport r = calc::CubicReport(Args{8, 0, -4, 0}, 3);
    ASSERT_FALSE(r.stop);
    std::vector<double> roots;
    for (const char* key : {"x!1 = ", "x!2 = ", "x!3 = "}) {
        std::string root = After(r.lines[2], key);
        if (root.starts_with(";-")) root.replace(0, 2, "-");
        roots.push_back(testsupport::Val(root));
    }
    std::sort(roots.begin(), roots.end());
    EXPECT_EQ(roots[1], 0);
    EXPECT_NEAR(roots[0], -std::sqrt(0.5), 1e-14);
    EXPECT_NEAR(roots[2], std::sqrt(0.5), 1e-14);
}

namespace {
// The cells of a system of n equations (n coefficients and the right side
// per row).
Args SystemCells(int n, const std::function<double(int, int)>& a, const std::vector<double>& x) {
    Args cells;
    for (int i = 1; i <= n; ++i) {
        double b = 0;
        for (int j = 1; j <= n; ++j) {
            cells.emplace_back(a(i, j));
            b += a(i, j) * x[static_cast<size_t>(j)];
        }
        cells.emplace_back(b);
    }
    return cells;
}

// The unknowns as shown, by name.
std::vector<std::string> Unknowns(const ProcReport& r, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) out.push_back(After(r.lines[2] + "\r", "x!" + std::to_string(i) + " = "));
    return out;
}
}  // namespace

// A chain of ten springs, stiffnesses alternating r and 1 N/m, fixed at one
// end with 100 N at the other: node i moves by the sum of 100/k of the
// springs before it. Every ratio up to 1E8 is solved and shown to its
// exact decimals.
TEST_F(HeldDigits, SpringChainsShownToTheirExactDecimals) {
    for (double ratio : {1.0, 1e2, 1e4, 1e6, 1e8}) {
        const int n = 10;
        auto k = [ratio](int i) { return i % 2 ? ratio : 1.0; };
        Args cells;
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) {
                double v = 0;
                if (j == i) v = k(i) + (i < n ? k(i + 1) : 0);
                if (j == i + 1) v = -k(i + 1);
                if (j == i - 1) v = -k(i);
                cells.emplace_back(v);
            }
            cells.emplace_back(i == n ? 100.0 : 0.0);
        }
        const ProcReport r = calc::LinearSystemReport(cells, n, 3);
        ASSERT_FALSE(r.stop) << ratio << ": " << r.message;
        std::vector<std::string> want;
        for (int i = 1; i <= n; ++i) want.push_back(rt::NumberText(100.0 * (i / 2) + (100.0 / ratio) * ((i + 1) / 2)));
        EXPECT_EQ(Unknowns(r, n), want) << ratio;
    }
}

// Structured matrices of whole numbers, whose condition estimate is far
// above their true error: the interpolating polynomial through 4 to 10
// points, Pascal and Frank matrices. Their exact solution is all ones.
TEST_F(HeldDigits, StructuredSystemsSolvedToEveryDigit) {
    struct {
        const char* name;
        int n;
        std::function<double(int, int)> a;
    } cases[] = {
        {"interpolation 4", 4, [](int i, int j) { return std::pow(i, j - 1); }},
        {"interpolation 8", 8, [](int i, int j) { return std::pow(i, j - 1); }},
        {"interpolation 10", 10, [](int i, int j) { return std::pow(i, j - 1); }},
        {"Pascal 10", 10,
         [](int i, int j) { return std::round(std::tgamma(i + j - 1) / std::tgamma(i) / std::tgamma(j)); }},
        {"Frank 10", 10, [](int i, int j) { return j < i - 1 ? 0.0 : 10.0 + 1 - std::max(i, j); }},
    };
    for (const auto& c : cases) {
        const ProcReport r = calc::LinearSystemReport(SystemCells(c.n, c.a, std::vector<double>(c.n + 1, 1.0)), c.n, 3);
        ASSERT_FALSE(r.stop) << c.name << ": " << r.message;
        EXPECT_EQ(Unknowns(r, c.n), std::vector<std::string>(static_cast<size_t>(c.n), "1")) << c.name;
    }
}

// Values typed as decimals carry the rounding of their conversion: the
// interpolation of y = 0.1 at every point holds its six digits through 9
// points and is refused from 10, and Hilbert systems of typed fractions
// through 7; each unknown shown is within a unit of its last digit of the
// exact one.
TEST_F(HeldDigits, TypedDecimalsShowOnlyTheDigitsTheirRoundingLeaves) {
    for (int n = 4; n <= 14; ++n) {
        const ProcReport r = calc::LinearSystemReport(
            SystemCells(
                n, [](int i, int j) { return std::pow(i, j - 1); }, std::vector<double>(n + 1, 0.1)),
            n, 3);
        EXPECT_EQ(r.stop, n >= 10) << n << ": " << r.message;
        if (r.stop) {
            EXPECT_EQ(r.message, num::kSingularSystem) << n;
            continue;
        }
        for (const std::string& x : Unknowns(r, n)) {
            const size_t point = x.find('.');
            const double unit =
                point == std::string::npos ? 1 : std::pow(10.0, -static_cast<double>(x.size() - point - 1));
            EXPECT_LE(std::fabs(testsupport::Val(x) - 0.1), unit) << n << ": " << x;
        }
    }
    for (int n = 3; n <= 7; ++n) {
        const ProcReport r = calc::LinearSystemReport(
            SystemCells(
                n, [](int i, int j) { return 1.0 / (i + j - 1); }, std::vector<double>(n + 1, 1.0)),
            n, 3);
        ASSERT_FALSE(r.stop) << n << ": " << r.message;
        for (const std::string& x : Unknowns(r, n)) EXPECT_NEAR(testsupport::Val(x), 1, 1e-6) << n;
    }
}

// A line fitted to data by calendar year shows the coefficients the data
// give, not the rounding of sums in the thousands.
TEST_F(HeldDigits, FitsShowTheirCoefficientsToTheDigitsThatHold) {
    struct {
        double a, b;
        std::string shownA, shownB;
    } cases[] = {
        {0.5, 0.04, "0.5", "0.04"},
        {-1.25, 3000.5, "-1.25", "3000.5"},
        {0.002, 0.04, "0.002", "0.04"},
        {3, -6012.7, "3", "-6012.7"},
    };
    for (const auto& c : cases) {
        std::vector<double> x, y;
        for (int year = 2000; year <= 2010; ++year) {
            x.push_back(year);
            y.push_back(c.a * year + c.b);
        }
        const rt::Outcome<calc::PolyFit> fit = calc::FitPolynomialCoefs(1, x, y);
        ASSERT_TRUE(fit.ok());
        const std::string report = calc::FitReport(*fit, x, y, 3);
        EXPECT_EQ(After(report, "a = "), c.shownA) << c.a << " " << c.b;
        EXPECT_EQ(After(report, "b = "), c.shownB) << c.a << " " << c.b;
    }
}

// Fits of degrees 1 to 5, of exact data on 0 .. 7, of data by calendar year
// and of interpolations through bunched points: every coefficient shown lies within a unit of its last digit of the
// exact least-squares one (2.48, not 2.4799999999997).
TEST_F(HeldDigits, FitsOfEveryDegreeShowOnlyDigitsThatHold) {
    const struct {
        int degree;
        std::vector<double> x, y;
        std::vector<std::string> exact;  // from x^0 up, to 22 digits
    } cases[] = {
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, {0.74, 3.22, 5.7, 8.18, 10.66, 13.14, 15.62, 18.1}, {"0.74", "2.48"}},
        {1,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {2.25, 5.26, 6.13, 9.65, 13.26, 15.32, 18.47, 19.55, 22.91, 25.11, 28.36, 31.07},
         {"-5215.385594405594405594", "2.608741258741258741259"}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, {-2.92, -0.44, 2.04, 4.52, 7, 9.48, 11.96, 14.44}, {"-2.92", "2.48"}},
        {1,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-0.79, 0.5, 4.27, 5.46, 8.91, 10.43, 12.68, 16.92, 18.1, 20.61, 24.64, 26.92},
         {"-5078.006258741258741259", "2.538216783216783216783"}},
        {1, {0, 1, 2, 3, 4, 5, 6, 7}, {-1.26, 1.22, 3.7, 6.18, 8.66, 11.14, 13.62, 16.1}, {"-1.26", "2.48"}},
        {1,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-0.35, 2.19, 2.76, 4.38, 5.31, 5.19, 6.38, 7.06, 8.09, 9, 10.54, 12.22},
         {"-1972.017983682983682984", "0.9863286713286713286713"}},
        {2,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-2.98, 0.57, 9.08, 22.55, 40.98, 64.37, 92.72, 126.03},
         {"-2.98", "1.07", "2.48"}},
        {2,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-1.51, 0.61, 2.61, 2.62, 5.53, 4.46, 6.5, 7.04, 5.5, 6.91, 5.69, 5.51},
         {"-502612.1268806193806194", "500.6310664335664335664", "-0.1246628371628371628372"}},
        {2,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-2.95, -3.19, 1.53, 11.21, 25.85, 45.45, 70.01, 99.53},
         {"-2.95", "-2.72", "2.48"}},
        {2,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {3.59, 3.32, 4.9, 10.75, 19.98, 32.43, 46.11, 65.46, 86.68, 111, 136.6, 168.73},
         {"6206454.17235014985015", "-6204.389213286713286713", "1.550581918081918081918"}},
        {2,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-2.45, -0.93, 5.55, 16.99, 33.39, 54.75, 81.07, 112.35},
         {"-2.45", "-0.96", "2.48"}},
        {2,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {2.6, 3.72, 10.42, 21.93, 38.63, 60.76, 88.93, 121.73, 157.35, 199.52, 248.88, 300.57},
         {"10253792.51681318681319", "-10252.73926573426573427", "2.562922077922077922078"}},
        {3,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-0.56, 0.9, 18.36, 66.7, 160.8, 315.54, 545.8, 866.46},
         {"-0.56", "-1.58", "0.56", "2.48"}},
        {3,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-1.2, -0.92, 8.79, 41.05, 115.59, 244.03, 441.05, 723.69, 1104.3, 1601.6, 2227.33, 2999.68},
         {"-20090131160.61664668665", "30129493.57949494949495", "-15061.89542957042957043",
          "2.509840714840714840715"}},
        {3,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-1.23, 3.97, 30.05, 91.89, 204.37, 382.37, 640.77, 994.45},
         {"-1.23", "-0.28", "3.0", "2.48"}},
        {3,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {2.82, 3.47, 12.87, 37.94, 88.69, 173.19, 297.66, 471.06, 702.7, 1000.37, 1372.24, 1827.63},
         {"-11001995110.63484404484", "16502953.72783734783735", "-8251.457236097236097236",
          "1.375239575239575239575"}},
        {3,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {1.69, 5.54, 22.61, 67.78, 155.93, 301.94, 520.69, 827.06},
         {"1.69", "2.2", "-0.83", "2.48"}},
        {3,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {1.38, 5.77, 19.95, 56.07, 122.39, 227.38, 380.5, 593.83, 872.75, 1228.96, 1670.37, 2209.55},
         {"-12469968242.64784770785", "18706900.38209531209531", "-9354.424848484848484848",
          "1.559233359233359233359"}},
        {4,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-1.5, 3.69, 54.56, 251.79, 755.58, 1785.65, 3621.24, 6601.11},
         {"-1.5", "1.03", "-0.22", "1.9", "2.48"}},
        {4,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {1.49, 5.83, 47.11, 205.36, 608.7, 1429.65, 2889.33, 5258.08, 8850.16, 14031.57, 21209.56, 30841.89},
         {"31474500623449.16710859", "-62954934853.00388006669", "47220651.75118261946387", "-15741.70092325498575499",
          "1.967898091491841491841"}},
        {4,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {1.15, 4.36, 33.23, 165.22, 537.31, 1346, 2847.31, 5356.78},
         {"1.15", "1.32", "1.38", "-1.97", "2.48"}},
        {4,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {0.76, 3.83, 31.93, 152.09, 466.41, 1117.49, 2286.83, 4199.74, 7115.23, 11334.71, 17202.33, 25095.34},
         {"26419503418706.78532051", "-52841802006.46294337607", "39633447.75247887529138", "-13211.84795697358197358",
          "1.651568327505827505828"}},
        {4,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-2.68, -5.41, 12.92, 130.13, 483.56, 1270.07, 2746.04, 5227.37},
         {"-2.68", "-2.2", "-1.1", "-1.91", "2.48"}},
        {4,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-3.31, -1.7, 6.91, 51.74, 165.53, 399.23, 813.82, 1487.47, 2504.08, 3967.44, 5993.34, 8704.88},
         {"8619037638925.982762238", "-17240830820.66203671329", "12932688.95514423076923", "-4311.584659090909090909",
          "0.5390340909090909090909"}},
        {5,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {0.27, 6.94, 132.23, 833.4, 3208.75, 9295.22, 22365.99, 47228.08},
         {"0.27", "-0.96", "0.49", "2.75", "1.91", "2.48"}},
        {5,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {2.79, 1.7, 4.92, 78.38, 393.59, 1266.88, 3220.28, 7011.53, 13685.71, 24622.28, 41582.64, 66747.14},
         {"-12164445514095280.47326", "30415677454259.78170383", "-30420237051.72052910325", "15212396.28820881324558",
          "-3803.668003393665158371", "0.3804236425339366515837"}},
        {5,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-0.74, 1.27, 106.52, 781.39, 3155.38, 9318.71, 22619.92, 47963.47},
         {"-0.74", "-0.41", "-1.64", "-1.25", "2.83", "2.48"}},
        {5,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {2.6, 6.89, 45.06, 205.67, 648.58, 1593.12, 3316.29, 6157.13, 10503.78, 16801.4, 25545.13, 37274.5},
         {"681257221133660.2892359", "-1680054972015.076464435", "1656969627.978597242219", "-816943.5102891042780749",
          "201.3508937080076785959", "-0.01984662518853695324284"}},
        {5,
         {0, 1, 2, 3, 4, 5, 6, 7},
         {-2.92, 2.7, 119.32, 795.44, 3115.32, 9096.58, 21987.8, 46566.12},
         {"-2.92", "0.2", "-1.36", "2.61", "1.69", "2.48"}},
        {5,
         {2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011},
         {-1.1, -1.06, 2.36, 0.73, -28.83, -156.39, -500.1, -1258.36, -2718.52, -5279.29, -9469.16, -15961.35},
         {"4813971071367308.981532", "-12029697275689.60353685", "12024469399.972722645", "-6009622.024137486288222",
          "1501.752652200740436035", "-0.1501100113122171945701"}},
        {5,
         {-1.58, -0.36, 2.96, 2.49, -2.91, -1.63},
         {21.994321281312, -1.092645206016, -727.352532240384, -318.412439585091, 454.945829902209, 25.519250241537},
         {"-1.68", "-1.01", "1.54", "-0.78", "-1.66", "-2.59"}},
        {5,
         {1.94, 0.2, -0.89, -0.02, -0.17, -1.88},
         {37.867751955584, 2.4197312, 1.350170997066, 1.663855039488, 1.229608568538, -40.884625778688},
         {"1.73", "3.34", "1.54", "-4.9", "-0.95", "2.66"}},
        {5,
         {-2.5, 2.52, -1.15, -0.53, -0.87, 0.81},
         {457.3440625, -167.61546292736, 21.741821640625, 6.250196436015, 10.867183557085, -0.768505204955},
         {"4.48", "-3.08", "-2.83", "-3.36", "4.13", "-2.55"}},
        {2,
         {2010, 2011, 2012, 2013},
         {4809007.51, 4813793.21, 4818581.71, 4823371.48},
         {"-698017.7015", "694.6385", "1.0175"}},
        {4,
         {1990, 1991, 1992, 1993, 1994, 1995, 1996, 1997, 1998},
         {3926419511867.79, 3934314838658.92, 3942222066527.88, 3950141207430.96, 3958072273322.24, 3966015276172.58,
          3973970227951.17, 3981937140633.5, 3989916026206.78},
         {"35914271300.76505050505", "-72029108.72500064750065", "54170.10067501942501943", "-17.36796361046361046361",
          "0.2522698135198135198135"}},
        {3,
         {2010, 2011, 2012, 2013, 2014, 2015},
         {19495713603.5, 19524823035.78, 19553961428.89, 19583128797.2, 19612325156.11, 19641550519.64},
         {"-449587235.73", "669933.2433994708994709", "-331.2027777777777777778", "2.455092592592592592593"}},
    };
    for (const auto& c : cases) {
        const rt::Outcome<calc::PolyFit> fit = calc::FitPolynomialCoefs(c.degree, c.x, c.y);
        ASSERT_TRUE(fit.ok()) << c.degree;
        for (size_t k = 0; k < c.exact.size(); ++k) {
            const std::string shown = calc::HeldText(fit->coef[k + 1], fit->errors[k + 1]);
            // The unit of the last digit shown, or of the place the error
            // leaves (whole numbers rounded to tens, hundreds, ...).
            const size_t point = shown.find('.'), e = shown.find('E');
            const int exponent = e == std::string::npos ? 0 : std::atoi(shown.c_str() + e + 1);
            const size_t end = e == std::string::npos ? shown.size() : e;
            const int places = point == std::string::npos ? 0 : static_cast<int>(end - point - 1);
            const double unit = std::max(std::pow(10.0, exponent - places),
                                         std::pow(10.0, std::ceil(std::log10(2 * fit->errors[k + 1]))));
            EXPECT_LE(std::fabs(testsupport::Val(shown) - testsupport::Val(c.exact[k])), unit * (1 + 1e-9))
                << "degree " << c.degree << " from " << c.x[0] << ", x^" << k << ": " << shown << " for " << c.exact[k];
        }
    }
}
