// The cubic equation over the table of cubics with exact answers kept with
// the tests (tests/corpus/data/calculator-cubic.tsv): every root, extreme
// and inflection shown must hold against the exact value to its last shown
// digit (with 4 units of the 16th significant digit for the binary form),
// and every exact root and extreme must be shown. A root shown once as
// multiple stands for every exact root within a unit of its last digit.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calculator/eqnprocs.h"
#include "runtime/numtext.h"

namespace {

using rt::Variant;

struct Shown {
    std::string text;
    double value = 0;
};

// The unit of the last digit a number's text shows (its mantissa's in E
// notation).
double LastDigitUnit(const std::string& text) {
    const size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    return std::pow(10.0, (e == std::string::npos ? 0 : std::stoi(text.substr(e + 1))) - decimals);
}

bool Holds(const Shown& s, double exact) {
    const double slack = exact == 0 ? 0 : 4 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 15);
    return std::fabs(s.value - exact) <= LastDigitUnit(s.text) * (1 + 1e-9) + slack;
}

// The number that starts `text`, the markup minus read as a minus.
Shown NumberAt(std::string text) {
    if (text.starts_with(";-")) text.replace(0, 2, "-");
    const size_t end = text.find_first_of(" \r");
    Shown s{text.substr(0, end)};
    s.value = rt::TextToNumber(s.text);
    return s;
}

// The values of "key" in the expectation: a list, or one number.
std::optional<std::vector<double>> Expected(const std::string& json, const std::string& key) {
    const size_t at = json.find("\"" + key + "\": ");
    if (at == std::string::npos) return std::nullopt;
    size_t from = at + key.size() + 4;
    std::vector<double> out;
    if (json[from] != '[') {
        out.push_back(std::stod(json.substr(from)));
        return out;
    }
    const std::string inside = json.substr(from + 1, json.find(']', from) - from - 1);
    std::stringstream items(inside);
    for (std::string item; std::getline(items, item, ',');)
        if (item.find_first_not_of(' ') != std::string::npos) out.push_back(std::stod(item));
    return out;
}

// Every number shown holds against an exact member, and every exact member
// is matched by a number shown; what fails, said.
std::string JudgeList(const std::vector<Shown>& shown, const std::vector<double>& exact) {
    std::string faults;
    for (const Shown& s : shown) {
        bool any = false;
        for (double x : exact) any = any || Holds(s, x);
        if (!any) faults += " shown " + s.text + " holds for none;";
    }
    for (double x : exact) {
        bool any = false;
        for (const Shown& s : shown) any = any || Holds(s, x);
        if (!any) faults += " exact " + rt::NumberText(x) + " not shown;";
    }
    return faults;
}

std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, from)) {
        out.push_back(text.substr(from, at - from));
        from = at + by.size();
    }
    out.push_back(text.substr(from));
    return out;
}

TEST(CubicCorpus, EveryRootExtremeAndInflectionShownHoldsAndNoneIsMissing) {
    std::ifstream in(TELUVAR_SOURCE_DIR "/tests/corpus/data/calculator-cubic.tsv");
    ASSERT_TRUE(in) << "calculator-cubic.tsv";
    std::string line;
    std::getline(in, line);  // the header
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::vector<std::string> col = Split(line, "\t");
        ASSERT_EQ(col.size(), 8u) << line;
        ++rows;
        const std::string& id = col[0];
        std::vector<Variant> args;
        for (int k = 2; k <= 5; ++k) args.emplace_back(rt::TextToNumber(col[static_cast<size_t>(k)]));
        const calc::ProcReport r = calc::CubicReport(args, 3);
        ASSERT_EQ(r.lines.UBound(), 4) << id;
        const std::string& json = col[6];

        // Roots: a real root after the last " = " of its line; the pair as
        // its real part and the size of its imaginary part.
        std::vector<Shown> real, pair;
        for (const std::string& l : Split(r.lines[2], "\r\n")) {
            const std::string value = l.substr(l.rfind(" = ") + 3);
            if (l.find("#mame") == std::string::npos) {
                real.push_back(NumberAt(value));
            } else {
                pair.push_back(NumberAt(value));
                pair.push_back(NumberAt(value.substr(value.find("#mame ") + 6)));
            }
        }
        EXPECT_EQ(JudgeList(real, Expected(json, "roots").value_or(std::vector<double>{})), "")
            << id << ": " << r.lines[2];
        const std::vector<double> complex = Expected(json, "complex").value_or(std::vector<double>{});
        EXPECT_EQ(pair.size(), complex.size()) << id << ": " << r.lines[2];
        for (size_t k = 0; k < std::min(pair.size(), complex.size()); ++k)
            EXPECT_TRUE(Holds(pair[k], complex[k])) << id << ": " << r.lines[2];

        std::vector<Shown> extremes;
        for (const std::string& l : Split(r.lines[3], "\r\n")) {
            if (l.find("en x = ") != std::string::npos) extremes.push_back(NumberAt(l.substr(l.find("en x = ") + 7)));
        }
        if (extremes.empty()) { EXPECT_EQ(r.lines[3], "No hay valores extremos finitos.") << id; }
        EXPECT_EQ(JudgeList(extremes, Expected(json, "extremes").value_or(std::vector<double>{})), "")
            << id << ": " << r.lines[3];

        const std::string inflection = r.lines[4];
        ASSERT_TRUE(inflection.starts_with("Punto de inflexión en x = ")) << id;
        EXPECT_TRUE(Holds(NumberAt(inflection.substr(inflection.find(" = ") + 3)), Expected(json, "inflection")->at(0)))
            << id << ": " << inflection;
    }
    EXPECT_GT(rows, 0);
}

}  // namespace
