/*
 * Classifies a typed vector text into one of the notation's formats and splits it into the parts
 * that the parsers read. It also builds the message with which a refused text is shown.
 * IdentifyVectorFormat normalises the minus sign and drops a trailing ":". It then refuses mixed
 * or repeated separators and picks the format from the separator (",", ";" or "<") or from a
 * leading "h", "v" or "u". Comma texts are told apart from the quadrant formats by their first and
 * last characters. VectorNumberText rejects any comma, so a decimal comma never reads as one
 * number. RefusalText adds the decimal-comma and lower-case hints to a parser's message.
 */
#include "vectors/notation.h"

#include <algorithm>

#include "runtime/minus.h"
#include "runtime/numtext.h"
#include "vectors/text.h"

namespace vec {

// IdentifyVectorFormat returns before naming a format of None, so the empty string is reached only
// by direct callers.
std::string_view FormatName(VectorFormat f) {
    switch (f) {
    case VectorFormat::QuadrantComponent: return "cAe,C";
    case VectorFormat::QuadrantMagnitude: return "cAe,M";
    case VectorFormat::Components: return "Fx,Fy";
    case VectorFormat::MagnitudeDirection: return "M<D";
    case VectorFormat::AlongX: return "hCx";
    case VectorFormat::AlongY: return "vCy";
    case VectorFormat::Unit: return "uD";
    case VectorFormat::None: break;
    }
    return "";
}

namespace {
// The first two pieces of s split at sep, each trimmed.
std::pair<std::string, std::string> FirstTwoPieces(std::string_view s, char sep) {
    // With no separator, the first piece is the whole text and the second is empty. A third piece
    // is dropped, but IdentifyVectorFormat has already refused a second separator by then. For
    // example, "3, 4" gives {"3", "4"}.
    std::size_t a = s.find(sep);
    std::string_view first = s.substr(0, a);
    std::string_view rest = a == std::string_view::npos ? std::string_view() : s.substr(a + 1);
    std::size_t b = rest.find(sep);
    return {rt::Trim(first), rt::Trim(rest.substr(0, b))};
}

// Exact, case-sensitive match: "P30x,10" has no quadrant letter and falls to "Fx,Fy".
bool IsQuadrantLetter(std::string_view c) { return c == "p" || c == "s" || c == "t" || c == "c"; }
}  // namespace

// The comma test runs after the minus is made plain. It means "2,5" is never one number, which
// keeps the comma free to separate parts.
std::optional<std::string> VectorNumberText(std::string_view part) {
    const std::string t = rt::PlainMinus(part);
    if (t.find(',') != std::string::npos) return std::nullopt;
    return rt::SingleNumberText(t);
}

std::optional<double> ReadVectorNumber(std::string_view part) {
    const auto t = VectorNumberText(part);
    if (!t) return std::nullopt;
    return rt::TextToNumber(*t);
}

// Only bytes 'A' to 'Z' change; every other byte, including those of multibyte UTF-8 letters, is
// kept.
std::string AsciiLower(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// twoNumbers holds only for exactly one comma with a number on each side, such as "2,5", which is
// already a valid "Fx,Fy" text. "2,5,1" has two commas and so may still get the decimal-comma
// hint. lowerCaseHint needs the text to contain an upper-case letter as well as a readable
// lower-case form.
std::string RefusalText(std::string message, std::string_view text, bool lowerCaseReads) {
    const std::size_t comma = text.find(',');
    const bool twoNumbers = comma != std::string_view::npos && text.find(',', comma + 1) == std::string_view::npos &&
                            VectorNumberText(text.substr(0, comma)) && VectorNumberText(text.substr(comma + 1));
    const bool lowerCaseHint = lowerCaseReads && AsciiLower(text) != text;
    // Read in lower case the text is a vector ("P30X,10", "V-100"): what the
    // upper-case reading says of a symbol ("P30X") is about a text the
    // student did not mean, and the notation allows no such symbol there.
    if (lowerCaseHint && (message == msg::kSymbolTooLong || message == msg::kSymbolTooLongDigits)) message.clear();
    // The order matters: the symbol message is cleared first, then the decimal-comma hint is
    // added, and the lower-case hint always comes last.
    if (!twoNumbers) message = rt::WithDecimalCommaHint(std::move(message), text);
    if (lowerCaseHint) message = rt::AppendSentence(std::move(message), kLowerCaseHint);
    return message;
}

// Returns false when there is no blank inside the trimmed part, or when the part already reads as
// a number. "1 000" joins to "1000" and gives true. "a b" joins to "ab", which is no number, and
// gives false.
bool IsNumberWithBlank(std::string_view part) {
    const std::string t = rt::Trim(part);
    if (t.find_first_of(" \t") == std::string::npos || VectorNumberText(t)) return false;
    std::string joined;
    for (char c : t)
        if (c != ' ' && c != '\t') joined += c;
    return VectorNumberText(joined).has_value();
}

// text views into plain, so plain must stay alive for as long as any part is cut from text.
VectorFormatInfo IdentifyVectorFormat(std::string_view typed) {
    const std::string plain = rt::PlainMinus(typed);
    std::string_view text = plain;
    VectorFormatInfo r;
    bool comma = text.find(',') != std::string_view::npos;
    bool semicolon = text.find(';') != std::string_view::npos;
    bool less = text.find('<') != std::string_view::npos;
    // The colon is removed before the separators are counted, so "3,4:" is read like "3,4" with
    // noColon false.
    if (!text.empty() && text.back() == ':') {
        text.remove_suffix(1);
        r.noColon = false;
    }
    // Any two different separators in one text, such as "3,4<5", are refused before any part is
    // read.
    if ((comma && semicolon) || (comma && less) || (semicolon && less)) {
        r.errMsg = msg::kBadFormat;
        return r;
    }
    // Every separated format has two parts: a third one is a typing slip
    // (two vectors run together, as in 3,41,2), never something to ignore.
    const char sep = comma ? ',' : semicolon ? ';' : '<';
    // With no separator at all, sep falls to '<', whose count is then zero, so this test passes.
    if (std::count(text.begin(), text.end(), sep) > 1) {
        r.errMsg = msg::kBadFormat;
        return r;
    }
    if (comma) {
        auto [p1, p2] = FirstTwoPieces(text, ',');
        r.part1 = p1;
        r.part2 = p2;
        r.part3 = std::string(text::FirstChar(p1));
        r.part4 = std::string(text::LastChar(p1));
        // At least three characters are needed: the quadrant letter, an angle, and the axis
        // letter. For example, "s34.5y" gives part3 "s" and part4 "y". "px" is too short and
        // becomes "Fx,Fy".
        if (text::CharCount(p1) >= 3 && IsQuadrantLetter(r.part3) && (r.part4 == "x" || r.part4 == "y")) {
            std::string_view last = text::LastChar(p2);
            // The size is written right before its letter: "9 h" is no size.
            const std::string_view size = text::BeforeLast(p2);
            // "9h" gives a size "9", which is a number, so the format is cAe,C. "9 h" gives a size
            // "9 ", which differs from its trimmed form, so the format is cAe,M. "12" ends in "2",
            // so it is also a magnitude.
            bool component = (last == "h" || last == "v") && size == rt::Trim(size) && VectorNumberText(size);
            r.format = component ? VectorFormat::QuadrantComponent : VectorFormat::QuadrantMagnitude;
        } else {
            r.format = VectorFormat::Components;
        }
    } else if (semicolon || less) {
        auto [p1, p2] = FirstTwoPieces(text, semicolon ? ';' : '<');
        r.part1 = p1;
        r.part2 = p2;
        r.format = VectorFormat::MagnitudeDirection;
    } else if (!text.empty()) {
        // The test is on the first character, untrimmed and case-sensitive: " h5" and "H5" both
        // end as None.
        switch (text.front()) {
        case 'h': r.format = VectorFormat::AlongX; break;
        case 'v': r.format = VectorFormat::AlongY; break;
        case 'u': r.format = VectorFormat::Unit; break;
        default: break;
        }
        if (r.format != VectorFormat::None) r.part2 = std::string(text.substr(1));
    }
    // Empty text, or text such as "abc" with no separator and no leading h, v or u, gets this
    // refusal.
    if (r.format == VectorFormat::None) {
        r.errMsg = msg::kNewFormat;
        return r;
    }
    r.formatName = std::string(FormatName(r.format));
    return r;
}

}  // namespace vec
