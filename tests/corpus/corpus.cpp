/*
 * Reads tab-separated test tables and compact JSON expectations, pulls the numbers a run shows out
 * of its text, and judges each number against an exact value with a tolerance of one unit in its
 * last shown digit. LoadTable caches each parsed table for the life of the process, and each Row
 * finds its cells by column name through a pointer to its table's header. ParseExpect turns an
 * `expect` cell into Exact values per label; ShownUnder extracts the shown members for a label
 * using rules chosen by that label; Judge and Refused compare the two. The ratchet records, per
 * label and member, the finest decimal place each member held (RecordOf), writes and reads those
 * records as TSV, and KeepsRecord and RecordChanges report any later run that is coarser.
 */
#include "corpus/corpus.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>

namespace corpus {

namespace {

// Every data file is looked up under tests/corpus of the source tree, whose location comes from a
// compile-time macro.
std::string DataPath(const std::string& name) { return std::string(TELUVAR_SOURCE_DIR) + "/tests/corpus/" + name; }

// Splits on every tab, with no quoting, so n tabs give n+1 cells; adjacent tabs give an empty
// cell, as in "a\t\tb" -> {"a", "", "b"}, and a line with no tab is a single cell.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

// The first non-blank line becomes `header`, and every later non-blank line must have exactly as
// many cells or the read throws and quotes that line. A file with only a header yields no rows,
// and an empty file leaves `header` as it was.
std::vector<std::vector<std::string>> ReadTsv(const std::string& path, std::vector<std::string>& header) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<std::vector<std::string>> lines;
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // Strips the carriage return of CRLF files, so the last cell and the blank-line test
        // behave the same under either line ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (first) {
            header = std::move(cells);
            first = false;
            continue;
        }
        if (cells.size() != header.size())
            throw std::runtime_error(path + ": a line with " + std::to_string(cells.size()) + " cells for " +
                                     std::to_string(header.size()) + " columns: " + line);
        lines.push_back(std::move(cells));
    }
    return lines;
}

// ---- a small JSON reader: objects, arrays and numbers are all `expect` holds

struct Json {
    // A bracketed list keeps its elements in `items`; anything else keeps a single value in
    // `number`, where JSON null is stored as kNone.
    bool array = false;
    double number = 0;
    std::vector<Json> items;
};

// A recursive-descent reader over a string it only refers to, with `p_` as the cursor. It accepts
// one top-level object whose values are numbers, null or nested arrays of them. Keys end at the
// next quote because escapes are not handled, and a string value or a nested object fails in the
// number branch.
class JsonReader {
public:
    // Keeps a reference, so the string must outlive the reader; ParseExpect builds a temporary
    // reader over its own argument, which satisfies this.
    explicit JsonReader(const std::string& s) : s_(s) {}

    // A repeated key keeps its last value because of `out[key] =`. Text after the closing brace is
    // never examined.
    std::map<std::string, Json> Object() {
        std::map<std::string, Json> out;
        Expect('{');
        if (Peek() == '}') {
            ++p_;
            return out;
        }
        for (;;) {
            std::string key = String();
            Expect(':');
            out[key] = Value();
            if (Peek() == ',') {
                ++p_;
                continue;
            }
            Expect('}');
            return out;
        }
    }

private:
    // Skips whitespace and returns '\0' at the end of input, so an Expect at the end fails with a
    // message naming the character it wanted.
    char Peek() {
        while (p_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[p_]))) ++p_;
        return p_ < s_.size() ? s_[p_] : '\0';
    }
    void Expect(char c) {
        if (Peek() != c) throw std::runtime_error(std::string("expect: '") + c + "' wanted in " + s_);
        ++p_;
    }
    std::string String() {
        Expect('"');
        const size_t end = s_.find('"', p_);
        if (end == std::string::npos) throw std::runtime_error("expect: open string in " + s_);
        std::string out = s_.substr(p_, end - p_);
        p_ = end + 1;
        return out;
    }
    // An array recurses for each element, so lists of tuples such as [[1, 2], [3, 4]] arrive as
    // nested Json values.
    Json Value() {
        Json v;
        if (Peek() == '[') {
            ++p_;
            v.array = true;
            if (Peek() == ']') {
                ++p_;
                return v;
            }
            for (;;) {
                v.items.push_back(Value());
                if (Peek() == ',') {
                    ++p_;
                    continue;
                }
                Expect(']');
                return v;
            }
        }
        // Checks for the literal null before strtod, which would otherwise fail on 'n'. Null
        // becomes kNone, which the judging code treats as a member with no value.
        if (Peek() == 'n' && s_.compare(p_, 4, "null") == 0) {
            p_ += 4;
            v.number = kNone;
            return v;
        }
        const char* begin = s_.c_str() + p_;
        char* end = nullptr;
        // strtod consumes as much of a number as it can; when it consumes nothing, the cursor has
        // not moved and the value is rejected.
        v.number = std::strtod(begin, &end);
        if (end == begin) throw std::runtime_error("expect: a number wanted in " + s_);
        p_ += static_cast<size_t>(end - begin);
        return v;
    }

    const std::string& s_;
    size_t p_ = 0;
};

// ---- numbers as shown

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number that starts at `pos` ("-" or a digit), and where it ends.
std::optional<ShownNumber> NumberAt(const std::string& s, size_t pos, size_t* endOut = nullptr) {
    // Counts significant digits (leading zeros are skipped) and decimals, so the last shown digit
    // fixes `unit`. For example, "0.025" gives 2 significant digits and 3 decimals, so unit is
    // 0.001; "1.50E-3" gives 3 significant digits, 2 decimals and exponent -3, so unit is 1e-5.
    size_t p = pos;
    ShownNumber n;
    if (p < s.size() && s[p] == '-') ++p;
    bool leading = true;
    int intDigits = 0;
    while (p < s.size() && IsDigit(s[p])) {
        if (s[p] != '0' || !leading) {
            leading = false;
            ++n.significant;
        }
        ++intDigits;
        ++p;
    }
    // A lone "-", or a position with no digit, means no number starts here.
    if (intDigits == 0) return std::nullopt;
    // A point counts only when a digit follows, so "2." reads as "2" with unit 1, and a full stop
    // that ends a sentence is not taken into the number.
    if (p + 1 < s.size() && s[p] == '.' && IsDigit(s[p + 1])) {
        ++p;
        while (p < s.size() && IsDigit(s[p])) {
            if (s[p] != '0' || !leading) {
                leading = false;
                ++n.significant;
            }
            ++n.decimals;
            ++p;
        }
    }
    int exponent = 0;
    // The exponent is taken only when digits follow the optional sign; in "2e" or "2e+" the letter
    // stays outside the number and the exponent is 0.
    if (p + 1 < s.size() && (s[p] == 'E' || s[p] == 'e')) {
        size_t q = p + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
        if (q < s.size() && IsDigit(s[q])) {
            while (q < s.size() && IsDigit(s[q])) ++q;
            // atoi reads from the sign, or from just after a '+', so "E-3" gives -3.
            exponent = std::atoi(s.c_str() + p + 1 + (s[p + 1] == '+' ? 1 : 0));
            n.exponent = true;
            p = q;
        }
    }
    n.text = s.substr(pos, p - pos);
    n.value = std::strtod(n.text.c_str(), nullptr);
    // One step in the last shown digit, for example 10^(0-2) = 0.01 for "4.47".
    n.unit = std::pow(10.0, exponent - n.decimals);
    if (endOut) *endOut = p;
    return n;
}

// Where `label = ` stands as a word of its own (at the start, after a blank,
// a comma or a bracket).
size_t FindLabel(const std::string& s, const std::string& label, size_t from) {
    // Returns the position just after "label = ", which is where NumberAt should start. The start
    // of the text counts as a blank, so with label "R" the text "xR = 2" is rejected while ", R =
    // 5" matches.
    const std::string key = label + " = ";
    for (size_t at = s.find(key, from); at != std::string::npos; at = s.find(key, at + 1)) {
        const char before = at == 0 ? ' ' : s[at - 1];
        if (before == ' ' || before == ',' || before == '(' || before == '\n' || before == '\t') return at + key.size();
    }
    return std::string::npos;
}

// Splits on '\n' only; a carriage return would stay at the end of its line.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// A member with one form of a single number, not marked as standing for several roots.
ShownMember One(ShownNumber n) { return ShownMember{{{std::move(n)}}, false}; }

// The number right after the first `key` in s.
std::optional<ShownNumber> After(const std::string& s, const std::string& key) {
    const size_t at = s.find(key);
    if (at == std::string::npos) return std::nullopt;
    return NumberAt(s, at + key.size());
}

// "x1 = ...", "x2 = x3 = ... (raíz doble)", "x1 = x2 = x3 = ... (raíz triple)":
// a line that opens with a chain of roots' names.
std::vector<ShownMember> Roots(const std::string& text) {
    // For each line, counts the leading chain of "xN = " names and reads the number after the
    // chain. "x2 = x3 = 1.5" counts two names, so the member is marked multiple and may match each
    // exact root within its unit.
    std::vector<ShownMember> out;
    for (const std::string& line : Lines(text)) {
        size_t p = 0;
        int names = 0;
        for (;;) {
            // The chain ends at the first token that is not 'x' followed by digits; a line that
            // does not open with such a name counts zero and is skipped.
            if (p >= line.size() || line[p] != 'x' || p + 1 >= line.size() || !IsDigit(line[p + 1])) break;
            size_t q = p + 1;
            while (q < line.size() && IsDigit(line[q])) ++q;
            if (line.compare(q, 3, " = ") != 0) break;
            p = q + 3;
            ++names;
        }
        if (names == 0) continue;
        // A chain followed by words instead of a number adds no member.
        if (auto n = NumberAt(line, p)) {
            ShownMember m = One(*n);
            m.multiple = names > 1;
            out.push_back(std::move(m));
        }
    }
    return out;
}

// The lines that open with `key` ("f '(", "f ''("), one member each in the
// order shown: the number after the first " = ", or no form where words
// stand in its place.
std::vector<ShownMember> ValueLines(const std::string& text, const std::string& key) {
    // The key may appear anywhere in the line, and the value is read after the first ") = " that
    // follows it.
    std::vector<ShownMember> out;
    for (const std::string& line : Lines(text)) {
        const size_t at = line.find(key);
        if (at == std::string::npos) continue;
        const size_t eq = line.find(") = ", at);
        if (eq == std::string::npos) continue;
        const auto n = NumberAt(line, eq + 4);
        // When words follow, an empty member is still pushed, so positions stay aligned for
        // ordered judging and JudgeOrdered can treat it as a refusal.
        out.push_back(n ? One(*n) : ShownMember{});
    }
    return out;
}

bool HasNumber(const ShownMember& m) { return !m.forms.empty(); }

// Pairs written "<first>A<between>B" anywhere in the text; `alternative`
// marks a pair that restates the one before it (a launch with v0 < 0 and
// its equivalent).
std::vector<ShownMember> Pairs(const std::string& text, const std::string& first, const std::string& between,
                               const std::function<bool(size_t)>& alternative = {}) {
    // Each search restarts from the position after the previous label, so every occurrence of
    // "first = A<between>B" is visited once. An occurrence missing `between` or the second number
    // is skipped.
    std::vector<ShownMember> out;
    for (size_t at = FindLabel(text, first, 0); at != std::string::npos; at = FindLabel(text, first, at)) {
        size_t end = 0;
        const auto a = NumberAt(text, at, &end);
        if (!a || text.compare(end, between.size(), between) != 0) continue;
        const auto b = NumberAt(text, end + between.size(), &end);
        if (!b) continue;
        std::vector<ShownNumber> form{*a, *b};
        // `at` points past "first = ", so subtracting the label and the three characters of " = "
        // gives where the label begins. The callback inspects the text before that point; when it
        // returns true, the pair becomes another form of the previous member instead of a new
        // member.
        if (alternative && !out.empty() && alternative(at - first.size() - 3))
            out.back().forms.push_back(std::move(form));
        else
            out.push_back(ShownMember{{std::move(form)}, false});
    }
    return out;
}

// %.17g is enough digits to rebuild the same double, so messages and ExpectJson output keep the
// exact value; a missing value prints as null.
std::string Exactly(double v) {
    if (IsNone(v)) return "null";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// A scalar prints its first tuple, or "?" when it has none; a one-number tuple prints bare, so
// {{1}, {2, 3}} as a list prints "[1, [2, 3]]".
std::string ExactText(const Exact& e) {
    std::string s;
    auto tuple = [](const std::vector<double>& t) {
        if (t.size() == 1) return Exactly(t[0]);
        std::string r = "[";
        for (size_t i = 0; i < t.size(); ++i) r += (i ? ", " : "") + Exactly(t[i]);
        return r + "]";
    };
    if (!e.list) return e.members.empty() ? "?" : tuple(e.members[0]);
    s = "[";
    for (size_t i = 0; i < e.members.size(); ++i) s += (i ? ", " : "") + tuple(e.members[i]);
    return s + "]";
}

// Alternative forms are joined with " or " and tuples are bracketed, as in "(3, 4) or (5, 53.13)";
// an empty member prints as "(no number)".
std::string MemberText(const ShownMember& m) {
    if (m.forms.empty()) return "(no number)";
    std::string s;
    for (size_t f = 0; f < m.forms.size(); ++f) {
        if (f) s += " or ";
        if (m.forms[f].size() > 1) s += "(";
        for (size_t i = 0; i < m.forms[f].size(); ++i) s += (i ? ", " : "") + m.forms[f][i].text;
        if (m.forms[f].size() > 1) s += ")";
    }
    return m.multiple ? s + " (shown once for several)" : s;
}

// True when some form of the same length as `exact` has every number within its own unit. Forms of
// another length are skipped, and a member with no forms never holds.
bool MemberHolds(const ShownMember& m, const std::vector<double>& exact, const std::string& label, const Rules& rules) {
    for (const auto& form : m.forms) {
        if (form.size() != exact.size()) continue;
        bool all = true;
        for (size_t i = 0; i < form.size() && all; ++i) all = Holds(form[i], exact[i], UnitOf(form[i], label, rules));
        if (all) return true;
    }
    return false;
}

// The list rule: every member shown holds against an exact member, and
// every exact member is held by a member shown (so a multiple root shown once
// matches each exact root it lies within one unit of).
Verdict JudgeList(const std::string& label, const std::vector<ShownMember>& shown, const Exact& exact,
                  const Rules& rules) {
    // Two passes: every shown member must match some exact member, then every exact member must be
    // matched by some shown member. A member made of words therefore fails the first pass, and an
    // empty shown list passes only against an empty exact list.
    const std::string all = " (exact " + label + " " + ExactText(exact) + ")";
    for (const ShownMember& m : shown)
        if (std::none_of(exact.members.begin(), exact.members.end(),
                         [&](const std::vector<double>& e) { return MemberHolds(m, e, label, rules); }))
            return {false, label + ": " + MemberText(m) + " holds against no exact member" + all};
    for (const std::vector<double>& e : exact.members)
        if (std::none_of(shown.begin(), shown.end(),
                         [&](const ShownMember& m) { return MemberHolds(m, e, label, rules); }))
            return {false, label + ": exact member " + ExactText(Exact{false, {e}}) + " is not shown" + all};
    return {};
}

// A list by position: one member shown per exact member, each holding
// against its own; where no value exists (null) any number fails, and where
// one exists words in its place are a refusal of that member.
Verdict JudgeOrdered(const std::string& label, const std::vector<ShownMember>& shown, const Exact& exact,
                     const std::string& klass, const Rules& rules) {
    const std::string all = " (exact " + label + " " + ExactText(exact) + ")";
    // Positions must line up one for one, so any difference in count fails before values are
    // compared.
    if (shown.size() != exact.members.size())
        return {false, label + ": " + std::to_string(shown.size()) + " shown for " +
                           std::to_string(exact.members.size()) + all};
    for (size_t i = 0; i < shown.size(); ++i) {
        const std::vector<double>& e = exact.members[i];
        const std::string which = label + " #" + std::to_string(i + 1) + ": ";
        // A member of words is rejected only for the "answer" class when a value exists; under
        // other classes it passes at that position.
        if (!HasNumber(shown[i])) {
            if (klass == "answer" && !IsNone(e.at(0))) return {false, which + "refused" + all};
            continue;
        }
        // A number shown where the exact member is null fails. `at(0)` throws when an exact tuple
        // is empty.
        if (IsNone(e.at(0))) return {false, which + MemberText(shown[i]) + " where no value exists" + all};
        if (!MemberHolds(shown[i], e, label, rules)) return {false, which + MemberText(shown[i]) + all};
    }
    return {};
}

}  // namespace

// A missing value is NaN, which no comparison matches, so the judge checks for it before
// comparing.
bool IsNone(double exact) { return std::isnan(exact); }

// ---------------------------------------------------------------- tables

const std::string& Row::operator[](const std::string& column) const {
    // Linear search; when a column name repeats, the first match wins. The index is valid for
    // every row because ReadTsv rejects lines whose cell count differs from the header's.
    for (size_t i = 0; i < header_->size(); ++i)
        if ((*header_)[i] == column) return cells_[i];
    throw std::runtime_error(file_ + " has no column " + column);
}

bool Row::Has(const std::string& column) const {
    return std::find(header_->begin(), header_->end(), column) != header_->end();
}

// Joins the columns that lie strictly between "family" and "expect" as "name=cell", separated by
// two blanks. For a header id, family, a, b, expect this gives "a=1  b=2"; a header with no
// "family" column gives an empty string.
std::string Row::Input() const {
    std::string s;
    bool in = false;
    for (size_t i = 0; i < header_->size(); ++i) {
        const std::string& c = (*header_)[i];
        if (c == "expect") break;
        if (in) s += (s.empty() ? "" : "  ") + c + "=" + cells_[i];
        if (c == "family") in = true;
    }
    return s;
}

// Returns a copy with the named cells replaced; the copy shares the same header pointer, and an
// unknown column throws before any cell is changed.
Row Row::With(const std::map<std::string, std::string>& cells) const {
    Row out = *this;
    for (const auto& [column, text] : cells) {
        const auto at = std::find(header_->begin(), header_->end(), column);
        if (at == header_->end()) throw std::runtime_error(file_ + " has no column " + column);
        out.cells_[static_cast<size_t>(at - header_->begin())] = text;
    }
    return out;
}

// Each file is parsed once per process. References and the rows' header pointers stay valid
// because std::map nodes do not move when other entries are inserted.
const Table& LoadTable(const std::string& file) {
    static std::map<std::string, Table> tables;
    auto it = tables.find(file);
    if (it != tables.end()) return it->second;
    Table& t = tables[file];
    t.file = file;
    for (auto& cells : ReadTsv(DataPath("data/" + file), t.header))
        t.rows.emplace_back(&t.header, std::move(cells), file);
    return t;
}

// ---------------------------------------------------------------- exact values

std::map<std::string, Exact> ParseExpect(const std::string& json) {
    // A bare number becomes a scalar with one one-number member, "complex" becomes one two-number
    // member inside a list, and any other array becomes a list whose elements are scalars or
    // tuples.
    std::map<std::string, Exact> out;
    for (const auto& [label, v] : JsonReader(json).Object()) {
        Exact e;
        if (!v.array) {
            e.members.push_back({v.number});
        } else if (label == "complex") {
            // [re, |im|]: one pair, not a list.
            std::vector<double> pair;
            for (const Json& x : v.items) pair.push_back(x.number);
            e.list = true;
            e.members.push_back(pair);
        } else {
            e.list = true;
            for (const Json& m : v.items) {
                std::vector<double> tuple;
                if (m.array)
                    for (const Json& x : m.items) tuple.push_back(x.number);
                else
                    tuple.push_back(m.number);
                e.members.push_back(tuple);
            }
        }
        out[label] = e;
    }
    return out;
}

// Labels come out in map order. Lists print flat, as in [1, 2]; a scalar or a complex pair prints
// only its first member, so a complex value comes back as its [re, im] pair.
std::string ExpectJson(const std::map<std::string, Exact>& expect) {
    std::string s = "{";
    for (const auto& [label, e] : expect) {
        s += (s.size() > 1 ? ", \"" : "\"") + label + "\": ";
        // A list of one-number members is written flat, as the tables do.
        s += e.list && label != "complex" ? ExactText(e) : ExactText(Exact{false, e.members});
    }
    return s + "}";
}

// ---------------------------------------------------------------- the shown text

std::optional<std::vector<ShownMember>> ShownUnder(const std::string& text, const std::string& label) {
    // Each label has its own extraction rule. No result means nothing is shown under that label,
    // while an empty list (for example the extremes message with no value) means an empty answer
    // is shown, and callers treat the two differently.
    std::vector<ShownMember> out;
    if (label == "INT") {
        // "... es:" and the value on the next line, or "es <value>".
        std::optional<ShownNumber> n;
        // The "es:" form with the value on the next line is tried first; the inline "es " form is
        // tried only when the first yields nothing.
        size_t at = text.find("es:\n");
        if (at != std::string::npos) n = NumberAt(text, at + 4);
        at = text.find("\nes ");
        if (!n && at != std::string::npos) n = NumberAt(text, at + 4);
        if (!n) return std::nullopt;
        out.push_back(One(*n));
        return out;
    }
    if (label == "f'" || label == "f''") {
        // "f '(x) = value        (bound)", "e = h:   f ''(x) = value".
        out = ValueLines(text, label == "f'" ? "f '(" : "f ''(");
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "roots") {
        out = Roots(text);
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "complex") {
        // A candidate line starts with 'x' and has a comma before its " = ", as in "x1,2 = 3 ± 4".
        // The real part and the magnitude after " ± " form one two-number member.
        for (const std::string& line : Lines(text)) {
            const size_t eq = line.find(" = ");
            const size_t comma = line.find(',');
            if (line.empty() || line[0] != 'x' || comma == std::string::npos || eq == std::string::npos || comma > eq)
                continue;
            size_t end = 0;
            const auto re = NumberAt(line, eq + 3, &end);
            const std::string pm = " \u00B1 ";
            if (!re || line.compare(end, pm.size(), pm) != 0) continue;
            const auto im = NumberAt(line, end + pm.size());
            if (!im) continue;
            out.push_back(ShownMember{{{*re, *im}}, false});
        }
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "extremes") {
        // Each key contributes only its first match, so at most three members. When the
        // no-extremes message appears and no value does, the empty list is returned, which passes
        // only against an exact empty list.
        const bool none = text.find("No hay valores extremos") != std::string::npos;
        for (const std::string key : {"extremos en x = ", "extremo en x = ", "\ny en x = "})
            if (auto n = After(text, key)) out.push_back(One(*n));
        if (out.empty() && !none) return std::nullopt;
        return out;
    }
    if (label == "inflection") {
        if (auto n = After(text, "inflexi\u00F3n en x = ")) {
            out.push_back(One(*n));
            return out;
        }
        return std::nullopt;
    }
    if (label == "solutions") {
        const std::string restated = "lanzamiento con ";
        // A pair preceded by the restating phrase is added as another form of the previous
        // solution, so either way of writing the launch can match the same exact member.
        out = Pairs(text, "v0", ", q0 = ", [&](size_t at) {
            return at >= restated.size() && text.compare(at - restated.size(), restated.size(), restated) == 0;
        });
        // The systems of one form write v0 and q0 on lines of their own.
        if (out.empty()) out = Pairs(text, "v0", "\nq0 = ");
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "meetings") {
        // "Alcance en tc = ...\ncon v0 = ...": the instant and the speed.
        out = Pairs(text, "tc", "\ncon v0 = ");
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "hits") {
        // "Se hallaron tc = A y tc = B" over "correspondientes a Q2 = a y
        // Q2 = b": the k-th instant with the k-th angle.
        const auto tcs = ShownUnder(text, "tc"), angles = ShownUnder(text, "Q2");
        if (!tcs || !angles) return std::nullopt;
        // With unequal counts the one-number instants are returned; since their length never
        // equals a two-number exact hit, each of them fails JudgeList.
        if (tcs->size() != angles->size()) return tcs;  // unpaired: holds against no hit
        for (size_t k = 0; k < tcs->size(); ++k)
            out.push_back(ShownMember{{{(*tcs)[k].forms[0][0], (*angles)[k].forms[0][0]}}, false});
        return out;
    }
    if (label == "A-t") {
        // "A = ..., en el punto:\nt = ...": the acceleration found and its
        // instant.
        out = Pairs(text, "A", ", en el punto:\nt = ");
        if (out.empty()) return std::nullopt;
        return out;
    }
    if (label == "crossings") {
        out = Pairs(text, "t", " y en t = ");
        if (out.empty()) return std::nullopt;
        return out;
    }
    // A value with its name: x, v, a, R, xR, M0, ...; every time it is
    // named, for a list ("t = 2", "t = -2"; "a = 4 o bien a = 0.3"). A
    // scalar is judged at its first.
    for (size_t at = FindLabel(text, label, 0); at != std::string::npos; at = FindLabel(text, label, at))
        if (auto n = NumberAt(text, at)) out.push_back(One(*n));
    if (out.empty()) return std::nullopt;
    return out;
}

// ---------------------------------------------------------------- the judge

double UnitOf(const ShownNumber& shown, const std::string& label, const Rules& rules) {
    // When the rules say a label is rounded to n places, a plain number shown with fewer than 15
    // significant digits takes the finer of its own unit and 10^-n, so trimmed zeros count as
    // shown. With n = 3, "2.5" is judged as 2.500 with unit 0.001; a number with an exponent keeps
    // its own unit.
    const auto rounded = rules.roundedTo.find(label);
    if (rounded == rules.roundedTo.end() || shown.exponent || shown.significant >= 15) return shown.unit;
    return std::min(shown.unit, std::pow(10.0, -rounded->second));
}

bool Holds(const ShownNumber& shown, double exact, double unit) {
    // The slack is 4 units in the sixteenth significant digit of the exact value, to absorb double
    // rounding. For exact 123.4, floor(log10) is 2 and the slack is 4e-13; exact zero gets none.
    // Shown 1.41 (unit 0.01) against exact 1.41421 differs by 0.0042 and holds.
    const double slack = exact == 0 ? 0 : 4 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 15);
    return std::fabs(shown.value - exact) <= unit + slack;
}

namespace {

// The first label of the route shown with a number ("x = 1.5"), or nothing:
// a refusal.
std::optional<std::string> FirstShown(const Shown& shown, const Rules& rules) {
    // A shown box counts as a refusal. Otherwise the route's labels are tried in rules order, and
    // the first that shows a member with a number names the answer.
    if (shown.box) return std::nullopt;
    for (const std::string& label : rules.labels)
        if (auto m = ShownUnder(shown.text, label))
            if (const auto n = std::find_if(m->begin(), m->end(), HasNumber); n != m->end())
                return label + " = " + MemberText(*n);
    return std::nullopt;
}

}  // namespace

bool Refused(const Shown& shown, const Rules& rules) { return !FirstShown(shown, rules); }

Verdict Judge(const Shown& shown, const std::map<std::string, Exact>& expect, const std::string& klass,
              const Rules& rules) {
    // For the "refuse" class, any number under the route's labels is a failure whose message
    // quotes that number.
    const std::optional<std::string> firstShown = FirstShown(shown, rules);
    const bool refused = !firstShown;
    if (klass == "refuse") {
        if (refused) return {};
        return {false, "no answer exists, and it shows " + *firstShown};
    }
    if (klass != "answer" && klass != "answer-or-refuse") return {false, "unknown class " + klass};
    // True when any expected member has a value; a refusal then fails under "answer" but passes
    // under "answer-or-refuse".
    bool numbersExpected = false;
    for (const auto& [label, e] : expect)
        for (const auto& m : e.members) numbersExpected = numbersExpected || !IsNone(m.at(0));
    if (refused) {
        if (klass == "answer" && numbersExpected) return {false, "refused"};
        // An empty list shown as a message ("No encontré raíces ...") is the
        // answer itself.
        return {};
    }
    std::map<std::string, Exact> judged = expect;
    // Labels that must stay empty when not expected are judged against an empty list, so any
    // member shown under them fails JudgeList.
    for (const std::string& label : rules.emptyWhenAbsent)
        if (!judged.count(label)) judged[label] = Exact{true, {}};
    for (const auto& [label, exact] : judged) {
        const auto seen = ShownUnder(shown.text, label);
        if (!exact.list) {
            // An answer shows every value that exists under the route's
            // labels; every number shown under a label (each step's line of a
            // second derivative) holds.
            const bool none = IsNone(exact.members.at(0).at(0));
            if (!seen || std::none_of(seen->begin(), seen->end(), HasNumber)) {
                // A scalar that is not shown passes when no value exists or when its label is not
                // one of the route's labels; otherwise the missing value fails.
                if (none || std::find(rules.labels.begin(), rules.labels.end(), label) == rules.labels.end()) continue;
                return {false, label + " = " + ExactText(exact) + " is not shown"};
            }
            // Every numbered member under the label is checked, so a single wrong line among
            // several shown values fails the whole answer.
            for (const ShownMember& m : *seen) {
                if (!HasNumber(m)) continue;
                if (IsNone(exact.members.at(0).at(0)))
                    return {false, label + " = " + MemberText(m) + " where no value exists"};
                if (!MemberHolds(m, exact.members.at(0), label, rules))
                    return {false, label + " = " + MemberText(m) + " for " + ExactText(exact)};
            }
            continue;
        }
        const std::vector<ShownMember> members = seen ? *seen : std::vector<ShownMember>{};
        // Labels listed as ordered are compared by position; all other lists are compared as sets
        // in both directions.
        const Verdict v = rules.ordered.count(label) ? JudgeOrdered(label, members, exact, klass, rules)
                                                     : JudgeList(label, members, exact, rules);
        if (!v.pass) return v;
    }
    return {};
}

// ---------------------------------------------------------------- the ratchet

namespace {

// The decimal place of a unit: 0.001 gives 3 and 100 gives -2. lround absorbs the small error of
// log10 on powers of ten.
int PlaceOf(double unit) { return static_cast<int>(std::lround(-std::log10(unit))); }
double UnitAt(int place) { return std::pow(10.0, -place); }

// The places of a member's numbers where it holds against `exact`, the
// finest form first; nothing where no form holds.
std::optional<std::vector<int>> PlacesHeld(const ShownMember& m, const std::vector<double>& exact,
                                           const std::string& label, const Rules& rules) {
    // Among the forms of matching length where every number holds, keeps the one whose coarsest
    // place is finest. Places {1, 0} for (2.5, 1) lose to {2, 2} for (2.50, 1.00), because the
    // minimum 0 is below 2.
    std::optional<std::vector<int>> best;
    for (const auto& form : m.forms) {
        if (form.size() != exact.size()) continue;
        std::vector<int> places;
        for (size_t i = 0; i < form.size(); ++i) {
            const double unit = UnitOf(form[i], label, rules);
            if (!Holds(form[i], exact[i], unit)) break;
            places.push_back(PlaceOf(unit));
        }
        if (places.size() != form.size()) continue;
        if (!best || *std::min_element(places.begin(), places.end()) > *std::min_element(best->begin(), best->end()))
            best = places;
    }
    return best;
}

// Whether a member holds against `exact` at the places recorded.
bool HoldsAt(const ShownMember& m, const std::vector<double>& exact, const std::vector<int>& places) {
    // Judges against the recorded units rather than the shown digits, so "2.5" still holds at
    // place 3 against exact 2.5004, because the difference 0.0004 is within 0.001.
    for (const auto& form : m.forms) {
        if (form.size() != exact.size() || form.size() != places.size()) continue;
        bool all = true;
        for (size_t i = 0; i < form.size() && all; ++i) all = Holds(form[i], exact[i], UnitAt(places[i]));
        if (all) return true;
    }
    return false;
}

// Places of a tuple are joined with ':'; "-" marks a member that held nowhere. ParseRecord reads
// the same form back.
std::string PlaceList(const std::optional<std::vector<int>>& places) {
    if (!places) return "-";
    std::string s;
    for (size_t i = 0; i < places->size(); ++i) s += (i ? ":" : "") + std::to_string((*places)[i]);
    return s;
}

// The places a shown member holds at, for a message: its numbers' own.
std::string ShownPlaces(const ShownMember& m, const std::string& label, const Rules& rules) {
    // Only the first form is reported, each number at its own unit after UnitOf.
    if (m.forms.empty()) return "-";
    std::vector<int> places;
    for (const ShownNumber& n : m.forms[0]) places.push_back(PlaceOf(UnitOf(n, label, rules)));
    return PlaceList(places);
}

}  // namespace

Record RecordOf(const Shown& shown, const std::map<std::string, Exact>& expect, const Rules& rules,
                const Record* before) {
    Record r;
    // A refused run records only that fact, with no places.
    r.answered = !Refused(shown, rules);
    if (!r.answered) return r;
    for (const auto& [label, exact] : expect) {
        const auto seen = ShownUnder(shown.text, label);
        const std::vector<ShownMember> members = seen ? *seen : std::vector<ShownMember>{};
        // Creates the label's entry; it is erased again below when no member held at any place.
        auto& out = r.places[label];
        // A place recorded before that what is shown still holds at stays:
        // a value whose zeros are now trimmed held them all the same.
        const auto was = before ? before->places.find(label) : decltype(before->places.end()){};
        // Returns the place found now, unless an earlier record for member i is finer than the
        // coarsest place now and some candidate still holds at the recorded places; then the
        // earlier places stay. For example, a recorded 3 survives "2.5" shown for exact 2.5.
        auto keep = [&, &exact = exact](size_t i, std::optional<std::vector<int>> now,
                                        const std::vector<ShownMember>& candidates) {
            if (!before || was == before->places.end() || i >= was->second.size() || !was->second[i]) return now;
            const std::vector<int>& old = *was->second[i];
            if (now && *std::min_element(now->begin(), now->end()) >= *std::min_element(old.begin(), old.end()))
                return now;
            for (const ShownMember& m : candidates)
                if (HoldsAt(m, exact.members.at(exact.list ? i : 0), old)) return std::optional<std::vector<int>>(old);
            return now;
        };
        if (!exact.list) {
            // A scalar: the finest place held among its numbers.
            std::optional<std::vector<int>> best;
            // A null exact scalar records nothing; otherwise the first place of the best-holding
            // member wins.
            if (!IsNone(exact.members.at(0).at(0)))
                for (const ShownMember& m : members)
                    if (auto p = PlacesHeld(m, exact.members[0], label, rules); p && (!best || (*p)[0] > (*best)[0]))
                        best = p;
            out.push_back(keep(0, best, members));
        } else if (rules.ordered.count(label)) {
            for (size_t i = 0; i < exact.members.size(); ++i) {
                // A missing member, or one with no exact value, records "-" at its position.
                if (i >= members.size() || IsNone(exact.members[i].at(0))) {
                    out.push_back(std::nullopt);
                    continue;
                }
                out.push_back(keep(i, PlacesHeld(members[i], exact.members[i], label, rules), {members[i]}));
            }
        } else {
            for (size_t i = 0; i < exact.members.size(); ++i) {
                std::optional<std::vector<int>> best;
                // Each exact member takes the finest placement held by any shown member, which
                // lets a multiple root shown once count for each root it holds against.
                for (const ShownMember& m : members)
                    if (auto p = PlacesHeld(m, exact.members[i], label, rules);
                        p && (!best ||
                              *std::min_element(p->begin(), p->end()) > *std::min_element(best->begin(), best->end())))
                        best = p;
                out.push_back(keep(i, best, members));
            }
        }
        const bool any = std::any_of(out.begin(), out.end(), [](const auto& p) { return p.has_value(); });
        if (!any) r.places.erase(label);
    }
    return r;
}

// Labels are separated by blanks and members by ';', as in "x=3 roots=2;-;4:3".
std::string PlacesText(const Record& record) {
    std::string s;
    for (const auto& [label, members] : record.places) {
        s += (s.empty() ? "" : " ") + label + "=";
        for (size_t i = 0; i < members.size(); ++i) s += (i ? ";" : "") + PlaceList(members[i]);
    }
    return s;
}

Record ParseRecord(const std::string& state, const std::string& places) {
    Record r;
    // Only the two states written by WriteRecords are accepted; anything else throws.
    if (state != "answered" && state != "refused") throw std::runtime_error("ratchet: unknown state " + state);
    r.answered = state == "answered";
    std::istringstream in(places);
    for (std::string item; in >> item;) {
        // The last '=' separates label from places; an item with no label throws, and an item
        // ending in '=' gives a label with no members.
        const size_t eq = item.rfind('=');
        if (eq == std::string::npos || eq == 0) throw std::runtime_error("ratchet: malformed places " + places);
        auto& members = r.places[item.substr(0, eq)];
        std::stringstream list(item.substr(eq + 1));
        for (std::string member; std::getline(list, member, ';');) {
            if (member == "-") {
                members.push_back(std::nullopt);
                continue;
            }
            std::vector<int> tuple;
            std::stringstream parts(member);
            for (std::string part; std::getline(parts, part, ':');) {
                char* end = nullptr;
                // Places may be negative; an empty part or trailing characters make the whole
                // record fail.
                const long v = std::strtol(part.c_str(), &end, 10);
                if (part.empty() || *end != '\0') throw std::runtime_error("ratchet: malformed places " + places);
                tuple.push_back(static_cast<int>(v));
            }
            members.push_back(tuple);
        }
    }
    return r;
}

Verdict KeepsRecord(const Shown& shown, const std::map<std::string, Exact>& expect, const Rules& rules,
                    const Record& record) {
    // A refused record imposes nothing, and a refusal now fails any answered record.
    if (!record.answered) return {};
    if (Refused(shown, rules)) return {false, "answered when recorded, refused now"};
    for (const auto& [label, recorded] : record.places) {
        const auto exact = expect.find(label);
        if (exact == expect.end()) return {false, label + ": recorded, and no longer expected"};
        const auto seen = ShownUnder(shown.text, label);
        const std::vector<ShownMember> members = seen ? *seen : std::vector<ShownMember>{};
        const std::vector<std::vector<double>>& exacts = exact->second.members;
        // The record's member count must match the current expectation, 1 for a scalar, so a
        // changed expectation is reported instead of being compared member by member.
        if (recorded.size() != (exact->second.list ? exacts.size() : 1))
            return {false, label + ": the record has " + std::to_string(recorded.size()) + " members for " +
                               std::to_string(exacts.size())};
        for (size_t i = 0; i < recorded.size(); ++i) {
            if (!recorded[i]) continue;
            const std::string which = label + (exact->second.list ? " #" + std::to_string(i + 1) : std::string());
            const std::string now = " (recorded place " + PlaceList(recorded[i]) + ", now ";
            // Ordered labels compare the member at the same position, at the recorded places.
            if (rules.ordered.count(label)) {
                if (i >= members.size() || !HasNumber(members[i]))
                    return {false, which + ": held when recorded, not shown now" + now + "-)"};
                if (!HoldsAt(members[i], exacts[i], *recorded[i]))
                    return {false, which + " = " + MemberText(members[i]) + " is coarser than recorded" + now +
                                       ShownPlaces(members[i], label, rules) + ")"};
                continue;
            }
            // For other labels, any shown member holding at the recorded places keeps the record
            // for this exact member.
            if (std::any_of(members.begin(), members.end(), [&, &recorded = recorded](const ShownMember& m) {
                    return HoldsAt(m, exacts[i], *recorded[i]);
                }))
                continue;
            if (std::none_of(members.begin(), members.end(), HasNumber))
                return {false, which + ": held when recorded, not shown now" + now + "-)"};
            // The shown member nearest in kind: the one that holds at its own
            // places, else the first.
            const auto held = std::find_if(members.begin(), members.end(), [&, &label = label](const ShownMember& m) {
                return MemberHolds(m, exacts[i], label, rules);
            });
            const ShownMember& m =
                held != members.end() ? *held : *std::find_if(members.begin(), members.end(), HasNumber);
            return {false, which + " = " + MemberText(m) + " is coarser than recorded" + now +
                               ShownPlaces(m, label, rules) + ")"};
        }
    }
    return {};
}

std::vector<std::string> RecordChanges(const Record& before, const Record& now) {
    std::vector<std::string> out;
    // A switch to refused is reported alone; per-label places are compared only while answering.
    if (before.answered != now.answered) {
        out.push_back(before.answered ? "LOWERED answered -> refused" : "raised refused -> answered");
        if (!now.answered) return out;
    }
    std::set<std::string> labels;
    for (const auto& [label, m] : before.places) labels.insert(label);
    for (const auto& [label, m] : now.places) labels.insert(label);
    for (const std::string& label : labels) {
        const auto b = before.places.find(label), n = now.places.find(label);
        const auto& was = b != before.places.end() ? b->second : decltype(b->second){};
        const auto& is = n != now.places.end() ? n->second : decltype(n->second){};
        for (size_t i = 0; i < std::max(was.size(), is.size()); ++i) {
            const std::optional<std::vector<int>> w = i < was.size() ? was[i] : std::nullopt;
            const std::optional<std::vector<int>> v = i < is.size() ? is[i] : std::nullopt;
            if (w == v) continue;
            // A change is lowered when a place disappears, when a tuple gets shorter, or when any
            // component falls, even if others rise; everything else, including a newly held
            // member, is raised. For example, 3 -> 2 is lowered and - -> 2 is raised.
            bool down = w && !v;
            if (w && v)
                for (size_t k = 0; k < w->size(); ++k) down = down || k >= v->size() || (*v)[k] < (*w)[k];
            // A member number is added only when the label has more than one member on either
            // side.
            const std::string which = label + (std::max(was.size(), is.size()) > 1 ? " #" + std::to_string(i + 1) : "");
            out.push_back(std::string(down ? "LOWERED " : "raised ") + which + ": place " + PlaceList(w) + " -> " +
                          PlaceList(v));
        }
    }
    return out;
}

std::string RecordFile(const std::string& table) {
    // Strips from the last ".tsv", so "roots.tsv" maps to data/roots.ratchet.tsv; a name without
    // ".tsv" keeps its whole stem.
    const std::string stem = table.substr(0, table.rfind(".tsv"));
    return DataPath("data/" + stem + ".ratchet.tsv");
}

std::map<std::string, Record> LoadRecords(const std::string& table) {
    std::map<std::string, Record> out;
    // A table with no record file yet has no records, so every case starts unconstrained.
    if (!std::ifstream(RecordFile(table))) return out;
    std::vector<std::string> header;
    for (const auto& cells : ReadTsv(RecordFile(table), header)) {
        Row row(&header, cells, RecordFile(table));
        // Columns id, shown and places are read by name; when an id repeats, the later line wins.
        out[row["id"]] = ParseRecord(row["shown"], row["places"]);
    }
    return out;
}

void WriteRecords(const std::string& table, const std::vector<std::pair<std::string, Record>>& records) {
    // Binary mode keeps '\n' line ends on every platform; rows are written in the order given, and
    // the stream state is checked once after writing.
    std::ofstream out(RecordFile(table), std::ios::binary);
    out << "id\tshown\tplaces\n";
    for (const auto& [id, r] : records)
        out << id << '\t' << (r.answered ? "answered" : "refused") << '\t' << PlacesText(r) << '\n';
    if (!out) throw std::runtime_error("cannot write " + RecordFile(table));
}

// ---------------------------------------------------------------- known failures

std::map<std::string, std::string> KnownFailures() {
    std::vector<std::string> header;
    std::map<std::string, std::string> out;
    // Maps each listed case id to its reason; when an id repeats, the later line wins.
    for (const auto& cells : ReadTsv(DataPath("known_failures.tsv"), header)) {
        Row row(&header, cells, "known_failures.tsv");
        out[row["id"]] = row["reason"];
    }
    return out;
}

}  // namespace corpus
