/*
 * Works in degrees by converting to radians with fixed constants, and builds the inverse sine and
 * cosine from the arctangent of x / sqrt(1 - x²) through rt::Sqrt. It also folds angles and vector
 * directions into (-180, 180], checks text against a strict number syntax, and finds the unit in
 * the last place of a double. Difference uses that unit to turn near-equal operands into an exact
 * zero.
 */
#include "numerics/mathutil.h"

#include <cmath>
#include <limits>

#include "runtime/errors.h"
#include "runtime/minus.h"
#include "runtime/numtext.h"

namespace num {

double SinDeg(double deg) { return std::sin(deg * kDegToRad); }
double CosDeg(double deg) { return std::cos(deg * kDegToRad); }
double TanDeg(double deg) { return rt::Checked(std::tan(deg * kDegToRad)); }

double ArcSinDeg(double x) {
    // At ±1 the root below is zero, so the quarter turn is returned directly rather than dividing
    // by it.
    if (x == 1.0 || x == -1.0) return (x > 0 ? 1 : -1) * kHalfPi * kRadToDeg;
    double r = rt::Sqrt(1 - x * x);
    return std::atan(x / r) * kRadToDeg;
}

double ArcCosDeg(double x) {
    if (x == 1.0) return 0.0;
    if (x == -1.0) return 180.0;
    double r = rt::Sqrt(1 - x * x);
    // This is 90° minus the arcsine: x = 0.5 gives 90 − 30 = 60.
    return (kHalfPi - std::atan(x / r)) * kRadToDeg;
}

double ArcTanDeg(double x) { return std::atan(x) * kRadToDeg; }

double VectorAngleDeg(double x, double y) {
    // Only x is tested here, so a tiny y still gives ±90: (1e-7, 1e-8) returns 90. When y is
    // exactly 0, control falls through to the next test.
    if (std::fabs(x) < 1e-6) {
        if (y > 0) return 90.0;
        if (y < 0) return -90.0;
    }
    if (std::fabs(y) < 1e-6) {
        if (x > 0) return 0.0;
        if (x < 0) return 180.0;
        return 0.0;
    }
    // atan gives (-90, 90). For x < 0 the result is moved 180 toward the sign of y: (-1, 1) gives
    // -45 + 180 = 135.
    double a = std::atan(y / x) * kRadToDeg;
    if (x > 0) return a;
    return y > 0 ? a + 180.0 : a - 180.0;
}

double Hypot(double a, double b) { return rt::Checked(std::sqrt(a * a + b * b)); }
double Sinh(double x) { return rt::Checked((std::exp(x) - std::exp(-x)) * 0.5); }
double Cosh(double x) { return rt::Checked((std::exp(-x) + std::exp(x)) * 0.5); }

double NormAngle(double deg) {
    // Only one turn is added or removed: 270 gives -90, -300 gives 60, and 600 falls outside and
    // gives 0.
    if (deg >= -540 && deg <= -180) return deg + 360;
    if (deg > -180 && deg <= 180) return deg;
    if (deg > 180 && deg <= 540) return deg - 360;
    return 0.0;
}

bool IsNear(double a, double b, double tol) { return std::fabs(a - b) <= tol; }

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scientific notation, blanks around allowed: [sign] digits[.digits] E [sign] digits.
bool IsScientific(std::string_view s) {
    // Only an uppercase E is accepted: "1.5E-3" passes, while "1e3" and ".E2" (no mantissa digit)
    // fail.
    std::string t = rt::Trim(s);
    size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t digits = 0;
    bool point = false;
    while (i < n && (IsDigit(t[i]) || (t[i] == '.' && !point))) {
        if (t[i] == '.')
            point = true;
        else
            ++digits;
        ++i;
    }
    if (digits == 0 || i >= n || t[i] != 'E') return false;
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t ed = 0;
    while (i < n && IsDigit(t[i])) {
        ++i;
        ++ed;
    }
    return ed > 0 && i == n;
}
}  // namespace

bool IsNumber(std::string_view text) {
    // The minus sign U+2212 of the program's results is a minus.
    const std::string plain = rt::PlainMinus(text);
    const std::string_view s = plain;
    if (s.empty()) return false;
    if (s.find(',') != std::string_view::npos) return false;
    // Text holding an E goes to IsScientific, which trims blanks. Any other text with a blank
    // fails in the loop below.
    if (s.find('E') != std::string_view::npos) return IsScientific(s);
    if (s == "-" || s == "." || s == "+") return false;
    bool point = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (IsDigit(c)) continue;
        if ((c == '+' || c == '-') && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

bool IsNumber(const rt::Variant& v) {
    if (v.IsNumber()) return IsNumber(rt::NumberText(v.Number()));
    if (v.IsText()) return IsNumber(v.Text());
    return IsNumber(v.ToText());
}

double MaxOfDoubles(std::span<const double> arr) {
    // The check comes before arr[0] is read, so an empty span never reads an element.
    if (arr.empty()) rt::Raise(rt::ErrorCode::SubscriptOutOfRange);
    double m = arr[0];
    for (size_t i = 1; i < arr.size(); ++i)
        if (arr[i] > m) m = arr[i];
    return m;
}

double Ulp(double x) {
    const double m = std::fabs(x);
    // For 1.0 this is 2^-52.
    return std::nextafter(m, std::numeric_limits<double>::infinity()) - m;
}

double Difference(double a, double b) {
    const double d = a - b;
    // With 3*0.1 and 0.3 the gap is about 5.55e-17, one unit of 0.3, which is within the two-unit
    // limit of about 1.11e-16, so the result is 0.
    return std::fabs(d) <= 2 * Ulp(std::max(std::fabs(a), std::fabs(b))) ? 0.0 : d;
}

}  // namespace num
