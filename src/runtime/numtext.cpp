/*
 * Converts doubles to their general text form and parses number texts in two grammars. NumberText
 * lets to_chars round once to 15 significant digits, then rebuilds the digits as plain decimal or
 * E notation. TryTextToNumber rewrites U+2212 as "-", trims blanks, checks the whole text with
 * ScanNumber and converts it with strtod. SingleNumberText applies a stricter field grammar that
 * also takes a decimal comma and rewrites the text into the program's form, which ReadSingleNumber
 * then passes through TextToNumber. The message helpers add a full stop and the decimal-comma hint
 * when needed.
 */
#include "runtime/numtext.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime/errors.h"
#include "runtime/minus.h"
#include "runtime/rounding.h"

namespace rt {

std::string NumberText(double x) {
    Checked(x);
    // -0.0 compares equal to 0.0, so both zeros give "0".
    if (x == 0.0) return "0";
    // d.dddddddddddddde±XX: 15 digits, rounded once from the exact value (as
    // printf's %.14e, without its locale and formatting machinery).
    char buf[64];
    // 14 digits after the point in scientific form means 15 significant digits. Example: 1234.5
    // gives "1.23450000000000e+03".
    const std::to_chars_result written = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    const std::string_view s(buf, static_cast<size_t>(written.ptr - buf));
    const size_t epos = s.find('e');
    int exp10 = 0;
    // from_chars does not accept a leading '+', so it is skipped; a '-' is kept for the parse.
    std::from_chars(s.data() + epos + (s[epos + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    const bool neg = s[0] == '-';
    std::string digits;
    digits.reserve(16);
    for (char c : s.substr(neg ? 1 : 0, epos - (neg ? 1 : 0)))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (exp10 < -4 || exp10 > 14) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char eb[16];
        // The exponent is padded to two digits: 1e-5 gives "1E-05", while 1e300 gives "E+300".
        std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        out += eb;
    } else if (exp10 < 0) {
        // Example: 0.00125 has digits "125" and exponent -3, giving "0." + "00" + "125" =
        // "0.00125".
        out = "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
    } else {
        size_t intLen = static_cast<size_t>(exp10) + 1;
        // Example: digits "12345" with exponent 3 give intLen 4 and "1234.5"; digits "15" with
        // exponent 14 are padded with thirteen zeros.
        if (digits.size() <= intLen) {
            out = digits + std::string(intLen - digits.size(), '0');
        } else {
            out = digits.substr(0, intLen) + "." + digits.substr(intLen);
        }
    }
    return neg ? "-" + out : out;
}

std::string RoundedText(double x, int decimals) { return NumberText(RoundHalfEven(x, decimals)); }

std::string PlainMinus(std::string_view s) {
    static constexpr std::string_view kMinus = "\xE2\x88\x92";
    std::string out;
    size_t from = 0;
    // Every U+2212 (three UTF-8 bytes) becomes a single '-', and the bytes between occurrences are
    // copied unchanged.
    for (size_t at = s.find(kMinus); at != std::string_view::npos; at = s.find(kMinus, from)) {
        out.append(s.substr(from, at - from)).push_back('-');
        from = at + kMinus.size();
    }
    out.append(s.substr(from));
    return out;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return std::string(s.substr(b, e - b));
}

namespace {
// Length of the lenient number at the start of s (0 when none).
size_t ScanNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass but a lone "."
    // gives 0.
    while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
        size_t ed = 0;
        while (j < n && std::isdigit(static_cast<unsigned char>(s[j]))) {
            ++j;
            ++ed;
        }
        // The exponent is consumed only when a digit follows. "1E" scans as length 1, which
        // TryTextToNumber then rejects because the whole text is not used.
        if (ed > 0) i = j;
    }
    return i;
}

double ParsePrefix(std::string_view s, size_t len) {
    std::string t(s.substr(0, len));
    for (char& c : t)
        if (c == 'D' || c == 'd') c = 'E';
    return std::strtod(t.c_str(), nullptr);
}
}  // namespace

std::optional<double> TryTextToNumber(std::string_view s) {
    std::string t = Trim(PlainMinus(s));
    if (t.empty()) return std::nullopt;
    size_t len = ScanNumber(t);
    // The scanned number must cover the whole trimmed text.
    if (len == 0 || len != t.size()) return std::nullopt;
    return ParsePrefix(t, len);
}

bool IsNumeric(std::string_view s) { return TryTextToNumber(s).has_value(); }

double TextToNumber(std::string_view s) {
    auto v = TryTextToNumber(s);
    if (!v) Raise(ErrorCode::TypeMismatch);
    return Checked(*v);
}

std::optional<std::string> SingleNumberText(std::string_view s) {
    const std::string t = Trim(PlainMinus(s));
    std::string out;
    size_t i = 0;
    const size_t n = t.size();
    auto digits = [&] {
        size_t count = 0;
        while (i < n && std::isdigit(static_cast<unsigned char>(t[i]))) out += t[i++], ++count;
        return count;
    };
    // out is rebuilt as the text is read: the comma becomes '.' and 'e' becomes 'E'. Example: "
    // -2,5e3 " gives "-2.5E3".
    if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
    size_t mantissa = digits();
    if (i < n && (t[i] == '.' || t[i] == ',')) {
        out += '.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        out += 'E';
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) out += t[i++];
        // Unlike the lenient grammar, an exponent letter without digits rejects the text ("1e"),
        // and 'D' is not accepted at all.
        if (digits() == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    return out;
}

std::optional<double> ReadSingleNumber(std::string_view s) {
    const auto t = SingleNumberText(s);
    if (!t) return std::nullopt;
    // Text from SingleNumberText always fits the lenient grammar, so only an overflowing value can
    // raise here.
    return TextToNumber(*t);
}

bool HasCommaBetweenDigits(std::string_view s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // A comma in the first or last place has no neighbour on one side and is never counted.
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == ',' && digit(s[i - 1]) && digit(s[i + 1])) return true;
    return false;
}

std::string WithDecimalCommaHint(std::string message, std::string_view typed) {
    if (!HasCommaBetweenDigits(typed)) return message;
    return AppendSentence(std::move(message), kDecimalCommaHint);
}

std::string AppendSentence(std::string message, std::string_view sentence) {
    // An empty message gets the sentence alone; any other message gets a full stop if it lacks
    // one, then a space.
    if (!message.empty()) {
        if (message.back() != '.') message += '.';
        message += ' ';
    }
    return message.append(sentence);
}

}  // namespace rt
