#include "text/resultformat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "numerics/mathutil.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"
#include "text/globals.h"

namespace text {

namespace {

const char kMinus[] = ";-";

// A coefficient as it is written: a text as given, a number in its general
// text form.
std::string Written(const rt::Variant& v) { return v.ToText(); }

}  // namespace

ResultLines::ResultLines(int upper) { Resize(upper); }

ResultLines::ResultLines(std::initializer_list<std::string> lines) : lines_(lines) {}

std::string& ResultLines::operator[](int i) {
    rt::ExpectIndex(i, 1, UBound(), "result line");
    return lines_[static_cast<size_t>(i - 1)];
}

const std::string& ResultLines::operator[](int i) const {
    rt::ExpectIndex(i, 1, UBound(), "result line");
    return lines_[static_cast<size_t>(i - 1)];
}

void ResultLines::Resize(int upper) {
    if (upper < 0) rt::Fault("result lines: negative count");
    lines_.resize(static_cast<size_t>(upper));
}

rt::Variant FormatNum(const rt::Variant& x) {
    if (num::IsNumber(x)) {
        const double v = x.ToNumber();
        // Rounded first, so that a small negative value that rounds to
        // zero shows as 0, not as a minus zero.
        const double mag = rt::RoundHalfEven(std::fabs(v), G().Decimals);
        if (mag == 0) return rt::Variant(0);
        if (v >= 0) return rt::Variant(mag);
        return rt::Variant(kMinus + rt::NumberText(mag));
    }
    const std::string text = x.ToText();
    if (!text.empty() && text[0] == '-') return rt::Variant(kMinus + text.substr(1));
    return x;
}

std::string FormatTerm(bool notFirst, bool showZero, const rt::Variant& coef, const rt::Variant& symbol) {
    const std::string sym = symbol.ToText();
    if (sym.empty()) return "";
    // A first term opens a line or follows an equals sign that brings its
    // own blank, so it has none before it. Between terms the minus is an
    // operator set apart; leading, it is the number's own sign, set next
    // to it as FormatNum writes it.
    const std::string zero = !showZero ? "" : notFirst ? " 0 " : "0";
    const std::string plus = notFirst ? " + " : "";
    const std::string minus = notFirst ? std::string(" ") + kMinus + " " : std::string(kMinus);
    if (coef.ToNumber() == 0) return zero;

    if (num::IsNumber(coef) && num::IsNumber(symbol)) {
        const double p = rt::Mul(coef.ToNumber(), symbol.ToNumber());
        if (p < 0) return minus + rt::NumberText(-p);
        if (p > 0) return plus + rt::NumberText(p);
        return zero;
    }

    rt::Variant c = coef;
    std::string s = sym;
    if (s[0] == '-') {
        c = rt::Variant(-coef.ToNumber());
        s.erase(0, 1);
    }
    const double cv = c.ToNumber();
    if (cv == -1) return minus + s;
    if (cv == 1) return plus + s;
    if (cv < 0) return minus + rt::NumberText(-cv) + " " + s;
    return plus + Written(c) + " " + s;
}

std::string FormatNumText(double x) { return FormatNum(rt::Variant(x)).ToText(); }

std::string MarkupMinus(std::string s) {
    if (!s.empty() && s[0] == '-') s.replace(0, 1, kMinus);
    return s;
}

std::string MarkupNumber(double x) { return MarkupMinus(rt::NumberText(x)); }

std::string MarkupRounded(double x, int decimals) { return MarkupMinus(rt::RoundedText(x, decimals)); }

double RoundedKeepingSmall(double x, int decimals, double noiseScale) {
    const double r = rt::RoundHalfEven(x, decimals);
    if (r != 0 || x == 0 || !std::isfinite(x) || std::fabs(x) <= std::fabs(noiseScale) * 1E-12) return r;
    return rt::RoundSignificant(x, std::max(decimals, 1));
}

std::string FormatNumKeepingSmall(double x, double noiseScale) {
    const double shown = RoundedKeepingSmall(x, G().Decimals, noiseScale);
    if (shown == 0) return "0";
    return shown < 0 ? kMinus + rt::NumberText(-shown) : rt::NumberText(shown);
}

double Rounded(double x) { return rt::RoundHalfEven(x, G().Decimals); }

std::string RoundedText(double x) { return rt::RoundedText(x, G().Decimals); }

namespace {

// Places beyond this one have a unit below the smallest normal double
// (10^-308), which a double holds to a few digits only: a value is rounded
// to them scaled up by 10^300, and written from its own decimal digits.
constexpr int kFinestNormalPlace = 307;

// x to `digits` significant digits (halves to even on its exact value) in the
// general text's form for a small number: 9.85967654376E-305.
std::string SignificantText(double x, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", std::clamp(digits, 1, 15) - 1, x);
    std::string s(text);
    const size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::snprintf(text, sizeof text, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return mantissa + text;
}

// The decimal place whose unit is at least twice the error: the last one an
// absolute error of at most `error` leaves sure (negative left of the units).
int HeldDecimals(double error) { return -static_cast<int>(std::ceil(std::log10(2 * error))); }

// x rounded to `decimals` places, unless that place lies at or below the
// value's 15th significant digit: that changes nothing the general text
// shows, which rounds there itself from the value (rounding there first
// could round twice: 0.46607482561826252 to 0.466074825618262).
double RoundToHeldPlace(double x, int decimals) {
    // A unit beyond the largest double: every value lies within its half.
    if (decimals < -std::numeric_limits<double>::max_exponent10) return 0;
    if (x != 0 && decimals >= 14 - static_cast<int>(std::floor(std::log10(std::fabs(x))))) return x;
    if (decimals > kFinestNormalPlace) return rt::RoundToPlace(x * 1E300, decimals - 300) / 1E300;
    return rt::RoundToPlace(x, decimals);
}

}  // namespace

double RoundToError(double x, double error) {
    if (!(error > 0) || !std::isfinite(error) || !std::isfinite(x)) return x;
    return RoundToHeldPlace(x, HeldDecimals(error));
}

std::string HeldText(double x, double error) {
    if (!(error > 0) || !std::isfinite(error)) return rt::NumberText(x);
    return HeldToPlace(x, HeldDecimals(error));
}

std::string HeldToPlace(double x, int decimals) {
    if (!std::isfinite(x)) return rt::NumberText(x);
    const double shown = RoundToHeldPlace(x, decimals);
    if (shown == 0) return rt::NumberText(shown);
    if (decimals > kFinestNormalPlace)
        return SignificantText(x, static_cast<int>(std::floor(std::log10(std::fabs(x)))) + decimals + 1);
    if (decimals >= 0) return rt::NumberText(shown);
    // The unit of the last digit that holds is 10^place. Where it lies left of
    // the units, those digits and a power of ten (6.21134E+10), not zeros that
    // would look exact; from 1E15 on the general text has a power of ten.
    const int place = -decimals;
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(shown))));
    if (exponent < place || exponent > 14) return rt::NumberText(shown);
    char text[64];
    std::snprintf(text, sizeof text, "%.*fE%+03d", exponent - place, shown / std::pow(10.0, exponent), exponent);
    return text;
}

std::string MarkupHeld(double x, double error) { return MarkupMinus(HeldText(x, error)); }

int HeldPlace(double error, int decimals) {
    if (std::isnan(error) || !std::isfinite(2 * error)) return kNoHeldPlace;
    if (error <= 0) return decimals;
    return std::min(HeldDecimals(error), decimals);
}

std::string MarkupHeld(double x, double error, int decimals) {
    return MarkupMinus(HeldToPlace(x, HeldPlace(error, decimals)));
}

}  // namespace text
