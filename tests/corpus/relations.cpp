#include "corpus/relations.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "numerics/expression.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace corpus {

namespace {

// ---------------------------------------------------------------- reading a formula

const std::set<std::string>& Functions() {
    static const std::set<std::string> names = {
        "ABS", "GAR",  "RAG",  "ENT",  "FIX",  "SGN",   "R",    "R3",   "LN",   "LOG10", "EXP",  "SEN",  "COS",
        "TAN", "COT",  "CSC",  "SEC",  "ATAN", "ASEN",  "ACOS", "ACOT", "ACSC", "ASEC",  "SENH", "COSH", "MIN",
        "MAX", "SESE", "SECO", "COSE", "COCO", "ATAN2", "COC",  "HIPO", "CATE", "STP1",  "IIF",  "STP",  "BAR"};
    return names;
}

// The binary operators and their precedences.
int Precedence(const std::string& op) {
    static const std::map<std::string, int> p = {{"^", 20}, {"*", 17},  {"/", 17},  {"\\", 16}, {"MOD", 15}, {"+", 14},
                                                 {"-", 14}, {"=", 10},  {"<>", 10}, {"<=", 10}, {"<", 10},   {">=", 10},
                                                 {">", 10}, {"AND", 7}, {"OR", 6},  {"XOR", 6}};
    const auto it = p.find(op);
    return it == p.end() ? -1 : it->second;
}
constexpr int kNegPrecedence = 18;
constexpr int kNotPrecedence = 8;

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

class Reader {
public:
    explicit Reader(const std::string& s) {
        size_t p = 0;
        while (p < s.size()) {
            const char c = s[p];
            if (c == ' ') {
                ++p;
                continue;
            }
            if (std::isdigit(static_cast<unsigned char>(c)) ||
                (c == '.' && p + 1 < s.size() && std::isdigit(s[p + 1]))) {
                size_t q = p;
                while (q < s.size() && (std::isdigit(static_cast<unsigned char>(s[q])) || s[q] == '.')) ++q;
                if (q < s.size() && (s[q] == 'E' || s[q] == 'e')) {
                    size_t r = q + 1;
                    if (r < s.size() && (s[r] == '+' || s[r] == '-')) ++r;
                    if (r < s.size() && std::isdigit(static_cast<unsigned char>(s[r]))) {
                        while (r < s.size() && std::isdigit(static_cast<unsigned char>(s[r]))) ++r;
                        q = r;
                    }
                }
                tokens_.push_back({'n', s.substr(p, q - p)});
                p = q;
                continue;
            }
            if (std::isalpha(static_cast<unsigned char>(c))) {
                size_t q = p;
                while (q < s.size() && std::isalnum(static_cast<unsigned char>(s[q]))) ++q;
                tokens_.push_back({'a', s.substr(p, q - p)});
                p = q;
                continue;
            }
            for (const char* op : {"<>", "<=", ">=", "<", ">", "=", "+", "-", "*", "/", "\\", "^", "(", ")", ","}) {
                if (s.compare(p, std::char_traits<char>::length(op), op) == 0) {
                    tokens_.push_back({'o', op});
                    p += std::char_traits<char>::length(op);
                    goto next;
                }
            }
            ok_ = false;
            return;
        next:;
        }
    }

    std::optional<Formula> Whole() {
        if (!ok_) return std::nullopt;
        std::optional<Formula> f = Expression(0);
        if (!f || at_ != tokens_.size()) return std::nullopt;
        return f;
    }

private:
    struct Token {
        char kind;  // 'n' number, 'a' word, 'o' operator
        std::string text;
    };

    const Token* Peek() const { return at_ < tokens_.size() ? &tokens_[at_] : nullptr; }
    bool Take(const std::string& op) {
        if (Peek() && Peek()->kind == 'o' && Peek()->text == op) {
            ++at_;
            return true;
        }
        return false;
    }
    // The binary operator at the reading point, if any.
    std::string BinaryAhead() const {
        const Token* t = Peek();
        if (!t) return "";
        const std::string op = t->kind == 'a' ? Upper(t->text) : t->text;
        if ((t->kind == 'o' || t->kind == 'a') && Precedence(op) >= 0) return op;
        return "";
    }

    std::optional<Formula> Expression(int least) {
        std::optional<Formula> left = Unary();
        if (!left) return std::nullopt;
        for (;;) {
            const std::string op = BinaryAhead();
            if (op.empty() || Precedence(op) < least) return left;
            ++at_;
            // Left-associative: the right operand binds tighter.
            std::optional<Formula> right = Expression(Precedence(op) + 1);
            if (!right) return std::nullopt;
            left = Formula{Formula::kBinary, op, {std::move(*left), std::move(*right)}};
        }
    }

    std::optional<Formula> Unary() {
        if (Take("-")) {
            std::optional<Formula> f = Expression(kNegPrecedence + 1);
            if (!f) return std::nullopt;
            return Formula{Formula::kNeg, "-", {std::move(*f)}};
        }
        if (Peek() && Peek()->kind == 'a' && Upper(Peek()->text) == "NOT") {
            ++at_;
            std::optional<Formula> f = Expression(kNotPrecedence + 1);
            if (!f) return std::nullopt;
            return Formula{Formula::kNot, "NOT", {std::move(*f)}};
        }
        return Primary();
    }

    std::optional<Formula> Primary() {
        const Token* t = Peek();
        if (!t) return std::nullopt;
        if (t->kind == 'n') {
            ++at_;
            return Formula{Formula::kNumber, t->text, {}};
        }
        if (Take("(")) {
            std::optional<Formula> f = Expression(0);
            if (!f || !Take(")")) return std::nullopt;
            return f;
        }
        if (t->kind != 'a') return std::nullopt;
        const std::string name = Upper(t->text);
        ++at_;
        if (!Functions().count(name)) return Formula{Formula::kName, t->text, {}};
        if (!Take("(")) return std::nullopt;
        Formula call{Formula::kCall, name, {}};
        for (;;) {
            std::optional<Formula> arg = Expression(0);
            if (!arg) return std::nullopt;
            call.args.push_back(std::move(*arg));
            if (Take(",")) continue;
            if (Take(")")) return call;
            return std::nullopt;
        }
    }

    std::vector<Token> tokens_;
    size_t at_ = 0;
    bool ok_ = true;
};

int PrecedenceOf(const Formula& f) {
    switch (f.kind) {
    case Formula::kBinary: return Precedence(f.text);
    case Formula::kNeg: return kNegPrecedence;
    case Formula::kNot: return kNotPrecedence;
    default: return 100;
    }
}

// ---------------------------------------------------------------- building formulas

Formula Num(const std::string& text) { return Formula{Formula::kNumber, text, {}}; }
Formula Call(const std::string& name, std::vector<Formula> args) {
    return Formula{Formula::kCall, name, std::move(args)};
}
Formula Bin(const std::string& op, Formula a, Formula b) {
    return Formula{Formula::kBinary, op, {std::move(a), std::move(b)}};
}
Formula Neg(Formula a) { return Formula{Formula::kNeg, "-", {std::move(a)}}; }

bool IsComparison(const Formula& f) { return f.kind == Formula::kBinary && Precedence(f.text) == 10; }

// Rewrites every node `rule` takes, innermost first; nothing where it took
// none.
template <class Rule>
std::optional<Formula> RewriteAll(const Formula& f, Rule rule) {
    bool any = false;
    auto walk = [&](auto& self, const Formula& node) -> Formula {
        Formula out = node;
        for (Formula& a : out.args) a = self(self, a);
        if (std::optional<Formula> r = rule(out)) {
            any = true;
            return *r;
        }
        return out;
    };
    Formula out = walk(walk, f);
    if (!any) return std::nullopt;
    return out;
}

}  // namespace

std::optional<Formula> ParseFormula(const std::string& text) { return Reader(text).Whole(); }

std::string Print(const Formula& f, bool spaced) {
    switch (f.kind) {
    case Formula::kNumber:
    case Formula::kName: return f.text;
    case Formula::kCall: {
        std::string s = f.text + "(";
        for (size_t i = 0; i < f.args.size(); ++i) s += (i ? (spaced ? ", " : ",") : "") + Print(f.args[i], spaced);
        return s + ")";
    }
    case Formula::kNeg:
    case Formula::kNot: {
        const Formula& a = f.args[0];
        const bool wrap = a.kind == Formula::kBinary || a.kind == Formula::kNeg || a.kind == Formula::kNot;
        const std::string inner = Print(a, spaced);
        return (f.kind == Formula::kNeg ? "-" : "NOT ") + (wrap ? "(" + inner + ")" : inner);
    }
    case Formula::kBinary: {
        const int p = Precedence(f.text);
        // A minus is wrapped under a power, and after an arithmetic
        // operator; NOT always; a binary operand where it binds no tighter
        // (on the right, not even as tight: the operators read left to
        // right).
        auto operand = [&](const Formula& a, bool right) {
            const std::string s = Print(a, spaced);
            bool wrap = false;
            if (a.kind == Formula::kNot)
                wrap = true;
            else if (a.kind == Formula::kNeg)
                wrap = p > kNegPrecedence || (right && p >= 14);
            else if (a.kind == Formula::kBinary)
                wrap = PrecedenceOf(a) < p || (right && PrecedenceOf(a) == p);
            return wrap ? "(" + s + ")" : s;
        };
        const bool word = std::isalpha(static_cast<unsigned char>(f.text[0]));
        const std::string op = spaced || word ? " " + f.text + " " : f.text;
        return operand(f.args[0], false) + op + operand(f.args[1], true);
    }
    }
    return "";
}

Formula Substitute(const Formula& f, const std::string& name, const Formula& by) {
    if (f.kind == Formula::kName && Upper(f.text) == Upper(name)) return by;
    Formula out = f;
    for (Formula& a : out.args) a = Substitute(a, name, by);
    return out;
}

bool Reads(const Formula& f, const std::string& function) {
    if ((f.kind == Formula::kCall || f.kind == Formula::kName) && Upper(f.text) == function) return true;
    return std::any_of(f.args.begin(), f.args.end(), [&](const Formula& a) { return Reads(a, function); });
}

std::optional<Formula> FlipComparisons(const Formula& f) {
    static const std::map<std::string, std::string> opposite = {{"<", ">="}, {">=", "<"}, {">", "<="},
                                                                {"<=", ">"}, {"=", "<>"}, {"<>", "="}};
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "IIF" || !IsComparison(n.args[0])) return std::nullopt;
        Formula c = n.args[0];
        c.text = opposite.at(c.text);
        return Call("IIF", {c, n.args[2], n.args[1]});
    });
}

std::optional<Formula> IifAsStep(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "IIF" || !IsComparison(n.args[0])) return std::nullopt;
        const std::string& op = n.args[0].text;
        const Formula &u = n.args[0].args[0], &w = n.args[0].args[1], &a = n.args[1], &b = n.args[2];
        // STP1(0,p,q) is 1 where p >= q: the branch that holds there is added
        // to the other by the step.
        auto step = [](const Formula& from, const Formula& to, const Formula& p, const Formula& q) {
            return Bin("+", from, Bin("*", Bin("-", to, from), Call("STP1", {Num("0"), p, q})));
        };
        if (op == "<") return step(a, b, u, w);
        if (op == ">=") return step(b, a, u, w);
        if (op == ">") return step(a, b, w, u);
        if (op == "<=") return step(b, a, w, u);
        return std::nullopt;
    });
}

std::optional<Formula> StepAsIif(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "STP1") return std::nullopt;
        return Call("IIF", {Bin("<", n.args[1], n.args[2]), Num("0"), Num("1")});
    });
}

std::optional<Formula> MinMaxAsIif(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || (n.text != "MIN" && n.text != "MAX")) return std::nullopt;
        return Call("IIF", {Bin(n.text == "MIN" ? "<" : ">", n.args[0], n.args[1]), n.args[0], n.args[1]});
    });
}

std::optional<Formula> AbsAsIif(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "ABS") return std::nullopt;
        return Call("IIF", {Bin("<", n.args[0], Num("0")), Neg(n.args[0]), n.args[0]});
    });
}

std::optional<Formula> SgnAsIif(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "SGN") return std::nullopt;
        const Formula& u = n.args[0];
        return Call("IIF",
                    {Bin(">", u, Num("0")), Num("1"), Call("IIF", {Bin("<", u, Num("0")), Neg(Num("1")), Num("0")})});
    });
}

std::optional<Formula> OffsetInside(const Formula& f) {
    // A number k times a variable, beside a number c in a sum: c + s*k*v
    // is written (c + s*k) + s*k*(v - 1).
    auto variable = [](const Formula& n) {
        return n.kind == Formula::kName && Upper(n.text) != "PI" && Upper(n.text) != "RADS";
    };
    // k*v, or v alone (k = 1).
    auto product = [&](const Formula& n) {
        return variable(n) || (n.kind == Formula::kBinary && n.text == "*" && n.args[0].kind == Formula::kNumber &&
                               variable(n.args[1]) && ReadDecimal(n.args[0].text));
    };
    auto valueOf = [](const Formula& n) -> std::optional<Decimal> {
        if (n.kind == Formula::kNumber) return ReadDecimal(n.text);
        if (n.kind == Formula::kNeg && n.args[0].kind == Formula::kNumber)
            if (const auto d = ReadDecimal(n.args[0].text)) return Negate(*d);
        return std::nullopt;
    };
    auto number = [&](const Formula& n) { return valueOf(n).has_value(); };
    auto signedNumber = [](Decimal d) { return d.mantissa < 0 ? Neg(Num(Typed(Negate(d)))) : Num(Typed(d)); };
    return RewriteAll(f, [&](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kBinary || (n.text != "+" && n.text != "-")) return std::nullopt;
        const bool constantFirst = number(n.args[0]) && product(n.args[1]);
        if (!constantFirst && !(product(n.args[0]) && number(n.args[1]))) return std::nullopt;
        const Formula& term = constantFirst ? n.args[1] : n.args[0];
        const Decimal c = *valueOf(constantFirst ? n.args[0] : n.args[1]);
        const bool bare = variable(term);
        const Decimal k = bare ? Decimal{1, 0} : *ReadDecimal(term.args[0].text);
        const bool minus = n.text == "-";
        // The signs the sum gives the constant and the term.
        const Decimal sc = constantFirst || !minus ? c : Negate(c);
        const Decimal sk = !constantFirst || !minus ? k : Negate(k);
        const std::optional<Decimal> folded = Add(sc, sk);
        // v - 1 alone is already the offset moved inside.
        if (!folded || (bare && folded->mantissa == 0)) return std::nullopt;
        const Formula moved = Bin("-", bare ? term : term.args[1], Num("1"));
        const Formula shifted = bare ? moved : Bin("*", term.args[0], moved);
        if (constantFirst) return Bin(n.text, signedNumber(*folded), shifted);
        return folded->mantissa < 0 ? Bin("-", shifted, Num(Typed(Negate(*folded))))
                                    : Bin("+", shifted, Num(Typed(*folded)));
    });
}

std::optional<Formula> AbsAsMax(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "ABS") return std::nullopt;
        return Call("MAX", {n.args[0], Neg(n.args[0])});
    });
}

std::optional<Formula> AbsAsRamp(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "ABS") return std::nullopt;
        const Formula& u = n.args[0];
        return Bin("+", Neg(u), Bin("*", Bin("*", Num("2"), u), Call("STP1", {Num("0"), u, Num("0")})));
    });
}

std::optional<Formula> SgnAsSteps(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "SGN") return std::nullopt;
        const Formula& u = n.args[0];
        return Bin("-", Call("STP1", {Num("0"), u, Num("0")}), Call("STP1", {Num("0"), Neg(u), Num("0")}));
    });
}

std::optional<Formula> BarAsSteps(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "BAR") return std::nullopt;
        return Bin("*", Call("STP", {Num("0"), n.args[0], n.args[1]}),
                   Call("STP", {Num("0"), Neg(n.args[0]), Neg(n.args[2])}));
    });
}

namespace {

// A formula that is a sum of numbers times names (t, x, PI...): the
// coefficient of each name, upper case, and the constant ("" the key), each
// an exact decimal; nothing for any other shape (a product of two names, a
// call, a division).
using Affine = std::map<std::string, Decimal>;

std::optional<Decimal> Times(Decimal a, Decimal b) {
    __int128 m = static_cast<__int128>(a.mantissa) * b.mantissa;
    int e = a.exponent + b.exponent;
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++e;
    }
    if (m > 999999999999999999LL || m < -999999999999999999LL) return std::nullopt;
    return Decimal{static_cast<long long>(m), m == 0 ? 0 : e};
}

std::optional<Affine> AffineOf(const Formula& f) {
    auto scaled = [](const Affine& a, Decimal k) -> std::optional<Affine> {
        Affine out;
        for (const auto& [name, c] : a) {
            const auto p = Times(c, k);
            if (!p) return std::nullopt;
            out[name] = *p;
        }
        return out;
    };
    switch (f.kind) {
    case Formula::kNumber:
        if (const auto d = ReadDecimal(f.text)) return Affine{{"", *d}};
        return std::nullopt;
    case Formula::kName: return Affine{{Upper(f.text), Decimal{1, 0}}};
    case Formula::kNeg: {
        const auto a = AffineOf(f.args[0]);
        return a ? scaled(*a, Decimal{-1, 0}) : std::nullopt;
    }
    case Formula::kBinary: {
        const auto a = AffineOf(f.args[0]), b = AffineOf(f.args[1]);
        if (!a || !b) return std::nullopt;
        const auto constant = [](const Affine& x) {
            return std::all_of(x.begin(), x.end(), [](const auto& c) { return c.first.empty() || !c.second.mantissa; });
        };
        if (f.text == "*") {
            if (constant(*b)) return scaled(*a, b->count("") ? b->at("") : Decimal{});
            if (constant(*a)) return scaled(*b, a->count("") ? a->at("") : Decimal{});
            return std::nullopt;
        }
        if (f.text != "+" && f.text != "-") return std::nullopt;
        Affine out = *a;
        for (const auto& [name, c] : *b) {
            const auto sum = Add(out[name], f.text == "-" ? Negate(c) : c);
            if (!sum) return std::nullopt;
            out[name] = *sum;
        }
        return out;
    }
    default: return std::nullopt;
    }
}

// d - e, coefficient by coefficient.
std::optional<Affine> Minus(const Affine& d, const Affine& e) {
    Affine out = d;
    for (const auto& [name, c] : e) {
        const auto diff = Add(out[name], Negate(c));
        if (!diff) return std::nullopt;
        out[name] = *diff;
    }
    return out;
}

// The sign of k where d = k e for a number k, 0 where d is 0; nothing where
// d is no multiple of e.
std::optional<int> SignOfRatio(const Affine& d, const Affine& e) {
    std::set<std::string> names;
    for (const auto* a : {&d, &e})
        for (const auto& c : *a) names.insert(c.first);
    auto at = [](const Affine& a, const std::string& n) { return a.count(n) ? a.at(n) : Decimal{}; };
    const auto pivot =
        std::find_if(names.begin(), names.end(), [&](const std::string& n) { return at(e, n).mantissa != 0; });
    if (pivot == names.end()) return std::nullopt;
    const Decimal dp = at(d, *pivot), ep = at(e, *pivot);
    // d_n e_p = d_p e_n for every n, compared exactly.
    for (const std::string& n : names) {
        const auto l = Times(at(d, n), ep), r = Times(dp, at(e, n));
        if (!l || !r || l->mantissa != r->mantissa || l->exponent != r->exponent) return std::nullopt;
    }
    return (dp.mantissa > 0) == (ep.mantissa > 0) ? (dp.mantissa ? 1 : 0) : -1;
}

}  // namespace

std::optional<Formula> IifAsMinMax(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "IIF") return std::nullopt;
        const Formula& c = n.args[0];
        if (c.kind != Formula::kBinary || (c.text != "<" && c.text != "<=" && c.text != ">" && c.text != ">="))
            return std::nullopt;
        const auto u = AffineOf(c.args[0]), w = AffineOf(c.args[1]);
        const auto a = AffineOf(n.args[1]), b = AffineOf(n.args[2]);
        if (!u || !w || !a || !b) return std::nullopt;
        const auto d = Minus(*b, *a), e = Minus(*u, *w);
        const auto sign = d && e ? SignOfRatio(*d, *e) : std::nullopt;
        // B - A = k (u - w): the branches meet where the comparison turns,
        // and k's sign says which of them is the larger on each side.
        if (!sign || *sign == 0) return std::nullopt;
        const bool less = c.text[0] == '<';
        return Call((*sign > 0) == less ? "MAX" : "MIN", {n.args[1], n.args[2]});
    });
}

std::optional<Formula> BarAsDifference(const Formula& f) {
    return RewriteAll(f, [](const Formula& n) -> std::optional<Formula> {
        if (n.kind != Formula::kCall || n.text != "BAR") return std::nullopt;
        const auto lo = ReadDecimal(Print(n.args[1])), hi = ReadDecimal(Print(n.args[2]));
        if (!lo || !hi) return std::nullopt;
        // An empty band (lo above hi) is no difference of its edges' steps;
        // and a step reads u - lo, which beside the largest doubles
        // overflows where BAR only compares.
        const auto width = Add(*hi, Negate(*lo));
        if (!width || width->mantissa < 0) return std::nullopt;
        for (const Decimal& bound : {*lo, *hi})
            if (std::fabs(std::stod(Typed(bound))) > 1E300) return std::nullopt;
        const Formula& u = n.args[0];
        const Decimal minusHi = Negate(*hi);
        const Formula past =
            Bin("-", Num("1"),
                Call("STP", {Num("0"), Neg(u), minusHi.mantissa < 0 ? Neg(Num(Typed(*hi))) : Num(Typed(minusHi))}));
        return Bin("-", Call("STP", {Num("0"), u, n.args[1]}), past);
    });
}

std::optional<Formula> SquareOfAbs(const Formula& f) {
    auto square = [](const Formula& n) { return n.kind == Formula::kBinary && n.text == "^" && n.args[1].text == "2"; };
    std::optional<Formula> out = RewriteAll(f, [&](const Formula& n) -> std::optional<Formula> {
        if (!square(n) || n.args[0].kind != Formula::kCall || n.args[0].text != "ABS") return std::nullopt;
        return Bin("^", n.args[0].args[0], n.args[1]);
    });
    if (out) return out;
    return RewriteAll(f, [&](const Formula& n) -> std::optional<Formula> {
        if (!square(n)) return std::nullopt;
        return Bin("^", Call("ABS", {n.args[0]}), n.args[1]);
    });
}

// ---------------------------------------------------------------- numbers as typed

std::optional<Decimal> ReadDecimal(const std::string& typed) {
    size_t p = 0;
    bool negative = false;
    if (p < typed.size() && (typed[p] == '-' || typed[p] == '+')) negative = typed[p++] == '-';
    __int128 m = 0;
    int exponent = 0, digits = 0;
    bool point = false, any = false;
    for (; p < typed.size(); ++p) {
        const char c = typed[p];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        any = true;
        if (m == 0 && c == '0') {
            if (point) --exponent;
            continue;
        }
        if (++digits > 18) return std::nullopt;
        m = m * 10 + (c - '0');
        if (point) --exponent;
    }
    if (!any) return std::nullopt;
    if (p < typed.size() && (typed[p] == 'E' || typed[p] == 'e')) {
        size_t q = p + 1;
        const bool minus = q < typed.size() && typed[q] == '-';
        if (q < typed.size() && (typed[q] == '-' || typed[q] == '+')) ++q;
        if (q >= typed.size()) return std::nullopt;
        int e = 0;
        for (; q < typed.size() && std::isdigit(static_cast<unsigned char>(typed[q])); ++q)
            e = e * 10 + (typed[q] - '0');
        if (q != typed.size() || e > 400) return std::nullopt;
        exponent += minus ? -e : e;
        p = q;
    }
    if (p != typed.size()) return std::nullopt;
    if (m == 0) exponent = 0;
    return Decimal{static_cast<long long>(negative ? -m : m), exponent};
}

std::optional<Decimal> Add(Decimal a, Decimal b) {
    if (a.mantissa == 0) return b;
    if (b.mantissa == 0) return a;
    if (a.exponent < b.exponent) std::swap(a, b);
    const int shift = a.exponent - b.exponent;
    if (shift > 18) return std::nullopt;
    __int128 m = a.mantissa;
    for (int i = 0; i < shift; ++i) m *= 10;
    m += b.mantissa;
    int exponent = b.exponent;
    while (m != 0 && m % 10 == 0) {
        m /= 10;
        ++exponent;
    }
    if (m > 999999999999999999LL || m < -999999999999999999LL) return std::nullopt;
    return Decimal{static_cast<long long>(m), m == 0 ? 0 : exponent};
}

Decimal Negate(Decimal a) { return Decimal{-a.mantissa, a.exponent}; }
Decimal TimesTenTo(Decimal a, int k) { return Decimal{a.mantissa, a.mantissa == 0 ? 0 : a.exponent + k}; }

std::optional<Decimal> Half(Decimal a) {
    const __int128 m = static_cast<__int128>(a.mantissa) * 5;
    if (m > 999999999999999999LL || m < -999999999999999999LL) return std::nullopt;
    return Decimal{static_cast<long long>(m), a.exponent - 1};
}

std::string Typed(Decimal d) {
    long long m = d.mantissa;
    int e = d.exponent;
    if (m == 0) return "0";
    while (m % 10 == 0) {
        m /= 10;
        ++e;
    }
    const bool negative = m < 0;
    std::string digits = std::to_string(negative ? -m : m);
    std::string s;
    const int n = static_cast<int>(digits.size());
    if (e >= 0 && n + e <= 21) {
        s = digits + std::string(static_cast<size_t>(e), '0');
    } else if (e < 0 && -e <= 21) {
        if (n > -e)
            s = digits.substr(0, static_cast<size_t>(n + e)) + "." + digits.substr(static_cast<size_t>(n + e));
        else
            s = "0." + std::string(static_cast<size_t>(-e - n), '0') + digits;
    } else {
        s = digits + "E" + std::to_string(e);
    }
    return (negative ? "-" : "") + s;
}

// ---------------------------------------------------------------- relations

namespace {

// The columns of a table that hold formulas the relations rewrite.
std::vector<std::string> FormulaColumns(const std::string& file, const Row& row) {
    if (file == "kinematics-values.tsv") return {"law"};
    if (file == "kinematics-position.tsv")
        return row["law_kind"] == "x" ? std::vector<std::string>{"law"} : std::vector<std::string>{"law", "law2"};
    if (file == "calculator-integral.tsv" || file == "calculator-roots.tsv" || file == "calculator-derivative.tsv" ||
        file == "loads.tsv")
        return {"formula"};
    return {};
}

Derived Skip(std::string why) { return Derived{std::nullopt, std::move(why)}; }

Derived Made(const Row& row, const std::string& relation, const std::map<std::string, std::string>& cells,
             const std::map<std::string, Exact>& expect) {
    std::map<std::string, std::string> all = cells;
    all["expect"] = ExpectJson(expect);
    return Derived{Image{row["id"] + "~" + relation, row.With(all)}, ""};
}

// A rewrite of the formula cells, the answer unchanged.
Relation Respelled(const std::string& name, std::optional<Formula> (*rewrite)(const Formula&)) {
    return {name, [name, rewrite](const std::string& file, const Row& row) {
                std::map<std::string, std::string> cells;
                for (const std::string& column : FormulaColumns(file, row)) {
                    if (row[column].empty()) continue;
                    const std::optional<Formula> f = ParseFormula(row[column]);
                    if (!f) return Skip("the formula is not read");
                    if (const std::optional<Formula> r = rewrite(*f)) cells[column] = Print(*r);
                }
                if (cells.empty()) return Skip("nothing to rewrite");
                return Made(row, name, cells, ParseExpect(row["expect"]));
            }};
}

Derived Spaced(const std::string& file, const Row& row) {
    std::map<std::string, std::string> cells;
    for (const std::string& column : FormulaColumns(file, row)) {
        if (row[column].empty()) continue;
        const std::optional<Formula> f = ParseFormula(row[column]);
        if (!f) return Skip("the formula is not read");
        const std::string spaced = Print(*f, true);
        if (spaced != row[column]) cells[column] = spaced;
    }
    if (cells.empty()) return Skip("nothing to space");
    return Made(row, "spaces", cells, ParseExpect(row["expect"]));
}

// The exact values with each number f(label, value) (a member of no value
// stays so).
template <class F>
std::map<std::string, Exact> Carried(const std::string& json, F f) {
    std::map<std::string, Exact> out = ParseExpect(json);
    for (auto& [label, e] : out)
        for (auto& m : e.members)
            for (double& v : m)
                if (!IsNone(v)) v = f(label, v);
    return out;
}

std::optional<Formula> FormulaOf(const Row& row, const std::string& column) { return ParseFormula(row[column]); }

Formula Var(const std::string& name) { return Formula{Formula::kName, name, {}}; }

// x -> -x in a law a(t, x, v): -a(t, -x, -v) from -x0, -v0; x, v, a negate.
Derived MirrorLaw(const std::string&, const Row& row) {
    const auto law = FormulaOf(row, "law");
    const auto x0 = ReadDecimal(row["x0"]), v0 = ReadDecimal(row["v0"]);
    if (!law) return Skip("the formula is not read");
    if (!x0 || !v0) return Skip("a start not typed as a plain number");
    const Formula mirrored = Neg(Substitute(Substitute(*law, "x", Neg(Var("x"))), "v", Neg(Var("v"))));
    return Made(row, "mirror", {{"law", Print(mirrored)}, {"x0", Typed(Negate(*x0))}, {"v0", Typed(Negate(*v0))}},
                Carried(row["expect"], [](const std::string&, double v) { return -v; }));
}

// t -> t + 1: the law (both boxes of a plane law) read at t - 1, its start
// and the instant asked one later; nothing changes.
Derived ShiftLaw(const std::string& file, const Row& row) {
    const bool values = file == "kinematics-values.tsv";
    const auto t = ReadDecimal(row["t"]);
    const auto t0 = values ? ReadDecimal(row["t0"]) : std::optional<Decimal>(Decimal{});
    if (!t || !t0) return Skip("an instant not typed as a plain number");
    // An instant far beyond 1 loses the shift in its rounding.
    if (std::fabs(std::stod(row["t"])) > 1E6) return Skip("an instant so large that t + 1 rounds to t");
    const Decimal one{1, 0};
    const auto t1 = Add(*t, one), t01 = Add(*t0, one);
    if (!t1 || !t01) return Skip("the shifted instant has more digits than a number typed");
    std::map<std::string, std::string> cells = {{"t", Typed(*t1)}};
    if (values) cells["t0"] = Typed(*t01);
    for (const std::string& column : FormulaColumns(file, row)) {
        const auto law = FormulaOf(row, column);
        if (!law) return Skip("the formula is not read");
        cells[column] = Print(Substitute(*law, "t", Bin("-", Var("t"), Num("1"))));
    }
    return Made(row, "shift", cells, ParseExpect(row["expect"]));
}

// Lengths times 10: 10*a(t, x/10, v/10) from 10*x0, 10*v0; x, v, a times 10.
// BAR and STP round their arguments to 12 decimals, which a scaled argument
// does not keep.
Derived ScaleLaw(const std::string&, const Row& row) {
    const auto law = FormulaOf(row, "law");
    const auto x0 = ReadDecimal(row["x0"]), v0 = ReadDecimal(row["v0"]);
    if (!law) return Skip("the formula is not read");
    if (!x0 || !v0) return Skip("a start not typed as a plain number");
    if (Reads(*law, "BAR") || Reads(*law, "STP")) return Skip("BAR and STP round to 12 decimals, which scaling moves");
    const Formula scaled =
        Bin("*", Num("10"),
            Substitute(Substitute(*law, "x", Bin("/", Var("x"), Num("10"))), "v", Bin("/", Var("v"), Num("10"))));
    return Made(row, "scale",
                {{"law", Print(scaled)}, {"x0", Typed(TimesTenTo(*x0, 1))}, {"v0", Typed(TimesTenTo(*v0, 1))}},
                Carried(row["expect"], [](const std::string&, double v) { return v * 10; }));
}

// Times times 10: a(t/10, x, 10*v)/100 from 10*t0 with v0/10, asked at 10*t;
// x the same, v a tenth, a a hundredth. A law of velocity v(t, x) is a
// speed: v(t/10, x)/10.
Derived TimeScaleLaw(const std::string&, const Row& row) {
    const auto law = FormulaOf(row, "law");
    const auto t0 = ReadDecimal(row["t0"]), t = ReadDecimal(row["t"]), v0 = ReadDecimal(row["v0"]);
    if (!law) return Skip("the formula is not read");
    if (!t0 || !t || !v0) return Skip("a start or an instant not typed as a plain number");
    if (Reads(*law, "BAR") || Reads(*law, "STP")) return Skip("BAR and STP round to 12 decimals, which scaling moves");
    const bool speed = row.Has("law_kind") && row["law_kind"] == "v";
    const Formula scaled =
        Bin("/", Substitute(Substitute(*law, "t", Bin("/", Var("t"), Num("10"))), "v", Bin("*", Num("10"), Var("v"))),
            Num(speed ? "10" : "100"));
    return Made(row, "time-scale",
                {{"law", Print(scaled)},
                 {"t0", Typed(TimesTenTo(*t0, 1))},
                 {"t", Typed(TimesTenTo(*t, 1))},
                 {"v0", Typed(TimesTenTo(*v0, -1))}},
                Carried(row["expect"], [](const std::string& label, double v) {
                    return label == "v" ? v / 10 : label == "a" ? v / 100 : v;
                }));
}

// The words of a cell.
std::vector<std::string> WordsOf(const std::string& s) {
    std::vector<std::string> out;
    size_t p = 0;
    for (;;) {
        while (p < s.size() && s[p] == ' ') ++p;
        if (p >= s.size()) return out;
        const size_t q = s.find(' ', p);
        out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
        p = q == std::string::npos ? s.size() : q;
    }
}

std::string Joined(const std::vector<std::string>& words, const std::string& by) {
    std::string s;
    for (size_t i = 0; i < words.size(); ++i) s += (i ? by : "") + words[i];
    return s;
}

// Two launches (t0 x0 y0 v0 q0 each) whose trajectories cross: the bodies
// swapped, each crossing's two instants swapped with them.
Derived SwapBodies(const std::string&, const Row& row) {
    if (row["kind"] != "crossing") return Skip("not two bodies");
    const std::vector<std::string> d = WordsOf(row["data"]);
    if (d.size() != 10) return Skip("not ten data");
    std::vector<std::string> swapped(d.begin() + 5, d.end());
    swapped.insert(swapped.end(), d.begin(), d.begin() + 5);
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members) std::reverse(m.begin(), m.end());
    return Made(row, "swap", {{"data", Joined(swapped, " ")}}, exact);
}

// Both launches mirrored in x: from -x0 at 180 - q0; the crossings stay.
Derived MirrorLaunches(const std::string&, const Row& row) {
    if (row["kind"] != "crossing") return Skip("not two bodies");
    std::vector<std::string> d = WordsOf(row["data"]);
    if (d.size() != 10) return Skip("not ten data");
    for (size_t body = 0; body < 2; ++body) {
        const auto x0 = ReadDecimal(d[5 * body + 1]), q0 = ReadDecimal(d[5 * body + 4]);
        if (!x0 || !q0) return Skip("a datum not typed as a plain number");
        const auto q = Add(Decimal{180, 0}, Negate(*q0));
        if (!q) return Skip("the mirrored angle has more digits than a number typed");
        d[5 * body + 1] = Typed(Negate(*x0));
        d[5 * body + 4] = Typed(*q);
    }
    return Made(row, "mirror", {{"data", Joined(d, " ")}}, ParseExpect(row["expect"]));
}

// ---------------------------------------------------------------- two bodies and the ground mover

// The number of 12 significant digits or fewer that a value is, exactly as a
// double; nothing for a value that needs more (an angle found as an
// arccosine): such a value cannot be typed as a datum.
std::optional<Decimal> AsTyped(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    const auto d = ReadDecimal(text);
    if (!d || std::stod(Typed(*d)) != v) return std::nullopt;
    return d;
}

// An angle in degrees taken into (-180, 180], where the collisions give body
// 2's.
double Normalized(long double q) {
    while (q > 180) q -= 360;
    while (q <= -180) q += 360;
    return static_cast<double>(q);
}

// The direction of an angle q mirrored in x, 180 - q; nothing where that is
// within 1 of 0 and not 0, where the difference keeps fewer digits than the
// row's value.
std::optional<double> MirroredAngle(double q) {
    const double r = Normalized(180.0L - q);
    if (r != 0 && std::fabs(r) < 1) return std::nullopt;
    return r;
}

// The data of a row as exact decimals; nothing where one is typed otherwise.
std::optional<std::vector<Decimal>> DataOf(const std::vector<std::string>& words) {
    std::vector<Decimal> out;
    for (const std::string& w : words) {
        const auto d = ReadDecimal(w);
        if (!d) return std::nullopt;
        out.push_back(*d);
    }
    return out;
}

std::string Joined(const std::vector<Decimal>& data) {
    std::vector<std::string> words;
    for (const Decimal& d : data) words.push_back(Typed(d));
    return Joined(words, " ");
}

// The collisions (procedure 26) and the meetings with the ground mover
// (procedure 27), the kinds these relations know.
bool IsCollision(const Row& row) { return row["kind"].starts_with("collision"); }
bool IsMeeting(const Row& row) { return row["kind"] == "meet-mover"; }

// Procedure 26 mirrored in x: body 1 (x0 y0 v0 q0) from -x0 at 180 - q0,
// body 2 (T0 X0 Y0 and V, tc or Q2) from -X0, at 180 - Q2 where its angle is
// given; the instants and speeds stay, body 2's angles found are mirrored.
Derived MirrorCollision(const Row& row) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data || data->size() != 8) return Skip("a datum not typed as a plain number");
    std::vector<Decimal> d = *data;
    const bool angle = row["kind"] == "collision-at-angle";
    d[0] = Negate(d[0]);
    d[5] = Negate(d[5]);
    for (const size_t q : {size_t{3}, size_t{7}}) {
        if (q == 7 && !angle) continue;
        const auto m = Add(Decimal{180, 0}, Negate(d[q]));
        if (!m) return Skip("the mirrored angle has more digits than a number typed");
        d[q] = *m;
    }
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members) {
            const size_t at = label == "hits" ? 1 : label == "q2" ? 0 : m.size();
            if (at >= m.size()) continue;
            const auto q = MirroredAngle(m[at]);
            if (!q) return Skip("body 2's angle is within 1 degree of 180: 180 - it keeps fewer digits");
            m[at] = *q;
        }
    return Made(row, "mirror", {{"data", Joined(d)}}, exact);
}

// Procedure 27 mirrored in x: body 1 (t0 x0 y0 q0) from -x0 at 180 - q0, the
// mover at -u; the meetings keep their instants and speeds. A horizontal
// launch is taken apart by the procedure (its one meeting at the end of the
// fall), which the launch backwards is not.
Derived MirrorMeeting(const Row& row) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data || data->size() != 5) return Skip("a datum not typed as a plain number");
    std::vector<Decimal> d = *data;
    const auto q = Add(Decimal{180, 0}, Negate(d[3]));
    if (!q) return Skip("the mirrored angle has more digits than a number typed");
    if (d[3].mantissa == 0 || q->mantissa == 0) return Skip("a horizontal launch, which the procedure takes apart");
    d[1] = Negate(d[1]);
    d[3] = *q;
    d[4] = Negate(d[4]);
    return Made(row, "mirror", {{"data", Joined(d)}}, ParseExpect(row["expect"]));
}

// Lengths times 100 and times times 10: the fall g t^2/2 keeps its law, the
// speeds are ten times larger and the angles stay. `powers` gives each
// datum's power of ten; the answer's instants and speeds are ten times
// larger, its angles the same.
Derived ScaledMotion(const Row& row, const std::vector<int>& powers, const std::set<std::string>& tenfold,
                     const std::set<std::string>& tenfoldFirst) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data) return Skip("a datum not typed as a plain number");
    if (data->size() != powers.size()) return Skip("not the data of its kind");
    std::vector<Decimal> d = *data;
    for (size_t i = 0; i < d.size(); ++i) d[i] = TimesTenTo(d[i], powers[i]);
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members)
            for (size_t i = 0; i < m.size(); ++i)
                if ((tenfold.count(label) || (i == 0 && tenfoldFirst.count(label))) && !IsNone(m[i])) m[i] *= 10;
    return Made(row, "scale", {{"data", Joined(d)}}, exact);
}

// A launch from t0 x0 y0 at q0 (v0-from-point: t0 x0 y0 q0, the pair's code
// 15, 16 or 17 and its datum t, x or y, and the speed there; incline-range:
// t0 x0 y0 v0 q0, the line's point s1 s2 and its slope b): mirrored in x,
// from -x0 at 180 - q0, an x datum negated, the line through -s1 at -b.
Derived MirrorLaunch(const Row& row) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data) return Skip("a datum not typed as a plain number");
    std::vector<Decimal> d = *data;
    const bool point = row["kind"] == "v0-from-point";
    if (d.size() != (point ? 7u : 8u)) return Skip("not the data of its kind");
    const size_t angle = point ? 3 : 4;
    const auto q = Add(Decimal{180, 0}, Negate(d[angle]));
    if (!q) return Skip("the mirrored angle has more digits than a number typed");
    d[1] = Negate(d[1]);
    d[angle] = *q;
    if (point) {
        if (Typed(d[4]) == "16") d[5] = Negate(d[5]);
    } else {
        d[5] = Negate(d[5]);
        d[7] = Negate(d[7]);
    }
    return Made(row, "mirror", {{"data", Joined(d)}}, ParseExpect(row["expect"]));
}

Derived ScaleLaunches(const Row& row) {
    const std::string& kind = row["kind"];
    // The speed found from a point: its instant, or its x or y.
    if (kind == "v0-from-point") {
        const std::vector<std::string> w = WordsOf(row["data"]);
        if (w.size() != 7 || (w[4] != "15" && w[4] != "16" && w[4] != "17")) return Skip("not the data of its kind");
        return ScaledMotion(row, {1, 2, 2, 0, 0, w[4] == "15" ? 1 : 2, 1}, {"v0"}, {});
    }
    // The range on an incline: the instants it meets the line.
    if (kind == "incline-range") return ScaledMotion(row, {1, 2, 2, 1, 0, 2, 2, 0}, {"tc"}, {});
    // Crossings: t0 x0 y0 v0 q0 of each body; both instants of a crossing.
    if (kind == "crossing") return ScaledMotion(row, {1, 2, 2, 1, 0, 1, 2, 2, 1, 0}, {"crossings"}, {});
    // Meetings: t0 x0 y0 q0 u; each meeting's instant and speed.
    if (IsMeeting(row)) return ScaledMotion(row, {1, 2, 2, 0, 1}, {"meetings"}, {});
    if (!IsCollision(row)) return Skip("not a launch these relations know");
    // Collisions: x0 y0 v0 q0 of body 1, T0 X0 Y0 of body 2 and its speed,
    // the instant or its angle; each hit's instant, body 2's speed and the
    // instant found.
    const bool angle = kind == "collision-at-angle";
    return ScaledMotion(row, {2, 2, 1, 0, 1, 2, 2, angle ? 0 : 1}, {"V0", "tc"}, {"hits"});
}

// Procedure 26 with the bodies swapped, where the problem is the same both
// ways: body 2 launched at t = 0 (the procedure launches body 1 then), and
// its launch found typed exactly as body 1's. Given body 2's speed, only
// equal speeds leave one hit both ways (the quadratic in tc loses its
// leading term); given the instant or body 2's angle, the hit is one.
Derived SwapCollision(const Row& row) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data || data->size() != 8) return Skip("a datum not typed as a plain number");
    const std::vector<Decimal>& d = *data;
    if (d[4].mantissa != 0) return Skip("body 2 launched after t = 0, where the procedure launches body 1");
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    if (exact.empty()) return Skip("no hit: no launch of body 2 to give body 1");
    const std::string& kind = row["kind"];
    auto value = [&](const std::string& label) { return exact.at(label).members.at(0).at(0); };
    const double v0 = std::stod(Typed(d[2])), q0 = Normalized(std::stold(Typed(d[3])));
    // Body 1 becomes body 2 launched at t = 0 from where body 1 was; body 2
    // becomes body 1 with its launch found.
    auto swapped = [&](Decimal speed, Decimal angle, Decimal last) {
        return std::vector<Decimal>{d[5], d[6], speed, angle, Decimal{}, d[0], d[1], last};
    };
    if (kind == "collision") {
        if (d[2].mantissa != d[7].mantissa || d[2].exponent != d[7].exponent)
            return Skip("unequal speeds: the swapped quadratic in tc has a root the row does not give");
        const auto& hits = exact.at("hits").members;
        if (hits.size() != 1) return Skip("not one hit");
        const auto q = AsTyped(hits[0][1]);
        if (!q) return Skip("body 2's angle found has more digits than a number typed");
        exact["hits"].members = {{hits[0][0], q0}};
        return Made(row, "swap", {{"data", Joined(swapped(d[7], *q, d[2]))}}, exact);
    }
    if (kind == "collision-at-time") {
        const auto V = AsTyped(value("V0")), q = AsTyped(value("q2"));
        if (!V || !q) return Skip("body 2's launch found has more digits than a number typed");
        exact["V0"].members = {{v0}};
        exact["q2"].members = {{q0}};
        return Made(row, "swap", {{"data", Joined(swapped(*V, *q, d[7]))}}, exact);
    }
    if (kind == "collision-at-angle") {
        const auto V = AsTyped(value("V0"));
        if (!V) return Skip("body 2's speed found has more digits than a number typed");
        exact["V0"].members = {{v0}};
        return Made(row, "swap", {{"data", Joined(swapped(*V, d[7], d[3]))}}, exact);
    }
    return Skip("not two bodies");
}

// ---------------------------------------------------------------- the rectilinear procedures

// How a change of frame retypes a quantity: its sign, and ten to a power.
struct Change {
    int sign = 1;
    int power = 0;
};

Decimal Changed(Decimal d, Change c) { return TimesTenTo(c.sign < 0 ? Negate(d) : d, c.power); }
double Changed(double v, Change c) {
    const double p = std::pow(10.0, std::abs(c.power));
    return c.sign * (c.power >= 0 ? v * p : v / p);
}

// The three changes of frame of a motion on a line: x -> -x, lengths times
// 10, times times 10. A quantity is named by its kind: 't' an instant or a
// time, 'x' a position or length, 'v' a velocity, 'a' an acceleration, 'c'
// a pure number.
enum class Frame { Mirror, Scale, TimeScale };
const char* NameOf(Frame f) { return f == Frame::Mirror ? "mirror" : f == Frame::Scale ? "scale" : "time-scale"; }

Change ChangeOf(Frame f, char kind) {
    if (kind == 'c' || kind == 't') return f == Frame::TimeScale && kind == 't' ? Change{1, 1} : Change{};
    if (f == Frame::Mirror) return Change{-1, 0};
    if (f == Frame::Scale) return Change{1, 1};
    return Change{1, kind == 'x' ? 0 : kind == 'v' ? -1 : -2};
}

// The positional data retyped by the kinds of their quantities ("?" an
// unknown left so) and the answer's labels carried by theirs; `kindOf`
// gives the kind of a label's i-th number.
template <class KindOf>
Derived ChangedFrame(const Row& row, Frame frame, const std::string& kinds, KindOf kindOf) {
    std::vector<std::string> words = WordsOf(row["data"]);
    if (words.size() != kinds.size()) return Skip("not the data of its kind");
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "?") continue;
        const auto d = ReadDecimal(words[i]);
        if (!d) return Skip("a datum not typed as a plain number");
        words[i] = Typed(Changed(*d, ChangeOf(frame, kinds[i])));
    }
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members)
            for (size_t i = 0; i < m.size(); ++i)
                if (!IsNone(m[i])) m[i] = Changed(m[i], ChangeOf(frame, kindOf(label, i)));
    return Made(row, NameOf(frame), {{"data", Joined(words, " ")}}, exact);
}

// The kind of each datum of the rectilinear procedures, by the row's kind;
// nothing for a kind these relations do not know.
std::optional<std::string> KindsOfData(const Row& row) {
    const std::string& kind = row["kind"];
    // Relations 47 to 50: two laws A + B t + a t^2/2 and the number C, a
    // length, a velocity or a ratio.
    if (kind == "x-difference") return "xvaxvax";
    if (kind == "v-difference") return "xvaxvav";
    if (kind == "x-ratio" || kind == "v-ratio") return "xvaxvac";
    // Procedure 51: body 1's law, body 2's T0 X0 V0 (A), p and q.
    if (kind == "proportional") return "xvatxvacc";
    if (kind == "proportional-A") return "xvatxvcc";
    // Procedure 43: the base vb tb xb, then C xRef x or xRef x dt.
    if (kind == "subst-a-time-factor") return "vtxcxx";
    if (kind == "subst-a-interval") return "vtxxxt";
    return std::nullopt;
}

// The kind of the i-th number of an answer's label.
char KindOfAnswer(const std::string& label, size_t i) {
    if (label == "t" || label == "t1" || label == "T0" || label == "Dt") return 't';
    if (label == "X0" || label == "Dx") return 'x';
    if (label == "V0" || label == "vi" || label == "vf" || label == "Dv") return 'v';
    if (label == "A-t") return i == 0 ? 'a' : 't';
    return 'a';  // A, a
}

// A relation between two ends of an interval of one segment (data: A B a,
// the factor's kind and C, the increment's kind and D; kinds 1 t, 2 x, 3
// v): a factor is a ratio, an increment of t, x or v.
std::optional<std::string> KindsOfSubstRelation(const Row& row) {
    const std::vector<std::string> w = WordsOf(row["data"]);
    if (w.size() != 7 || w[5].size() != 1 || w[5][0] < '1' || w[5][0] > '3') return std::nullopt;
    return std::string("xva") + "cc" + "c" + "txv"[w[5][0] - '1'];
}

// The interval list's data by their names.
Derived IntervalFrame(const Row& row, Frame frame) {
    static const std::map<std::string, char> kinds = {{"a", 'a'},  {"vi", 'v'}, {"vf", 'v'}, {"xi", 'x'}, {"xf", 'x'},
                                                      {"dx", 'x'}, {"ti", 't'}, {"tf", 't'}, {"dt", 't'}};
    std::vector<std::string> items;
    const std::string& data = row["data"];
    for (size_t p = 0;;) {
        const size_t comma = data.find(',', p);
        const std::string item = data.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
        const size_t eq = item.find('=');
        if (eq == std::string::npos) return Skip("an item without a name");
        std::string name = item.substr(0, eq);
        std::erase(name, ' ');
        const auto kind = kinds.find(name);
        const auto d = ReadDecimal(rt::Trim(item.substr(eq + 1)));
        if (kind == kinds.end() || !d) return Skip("an item not typed as a name and a plain number");
        items.push_back(name + " = " + Typed(Changed(*d, ChangeOf(frame, kind->second))));
        if (comma == std::string::npos) break;
        p = comma + 1;
    }
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members)
            for (double& v : m)
                if (!IsNone(v)) v = Changed(v, ChangeOf(frame, KindOfAnswer(label, 0)));
    return Made(row, NameOf(frame), {{"data", Joined(items, ", ")}}, exact);
}

Derived LineFrame(const Row& row, Frame frame) {
    if (row["kind"] == "interval") return IntervalFrame(row, frame);
    const auto kinds = row["kind"] == "subst-relation" ? KindsOfSubstRelation(row) : KindsOfData(row);
    if (!kinds) return Skip("not a motion these relations know");
    return ChangedFrame(row, frame, *kinds, KindOfAnswer);
}

// Relations 47 to 50 with the bodies swapped: x - X = C as X - x = -C, x = C X
// as X = (1/C) x where 1/C is a number typed; the instants stay.
Derived SwapRelation(const Row& row) {
    const auto data = DataOf(WordsOf(row["data"]));
    if (!data || data->size() != 7) return Skip("a datum not typed as a plain number");
    std::vector<Decimal> d(data->begin() + 3, data->begin() + 6);
    d.insert(d.end(), data->begin(), data->begin() + 3);
    const Decimal C = (*data)[6];
    if (row["kind"].ends_with("difference")) {
        d.push_back(Negate(C));
    } else {
        // 1/C is a finite decimal where C's digits hold no factor but 2 and
        // 5: 1/(m 10^e) = 5^p 2^q / 10^(p+q+e) for m = 2^p 5^q.
        long long m = C.mantissa < 0 ? -C.mantissa : C.mantissa;
        int p = 0, q = 0;
        while (m != 0 && m % 2 == 0) m /= 2, ++p;
        while (m != 0 && m % 5 == 0) m /= 5, ++q;
        if (m != 1) return Skip("1/C is no number typed");
        long long r = 1;
        for (int i = 0; i < p; ++i) r *= 5;
        for (int i = 0; i < q; ++i) r *= 2;
        d.push_back(Decimal{C.mantissa < 0 ? -r : r, -(p + q) - C.exponent});
    }
    return Made(row, "swap", {{"data", Joined(d)}}, ParseExpect(row["expect"]));
}

// Launch systems 28 to 32 (A B C D E F, or A B C D for 29 and 30, typed with
// commas or blanks between them). Mirrored in x, tan q0 and v0 cos q0 change
// sign: the launch found has the angle negated, and, where v0 comes from a
// component (29, 30), the speed too. Scaled (lengths by 100, times by 10):
// 1/(v0 cos q0)^2 is a hundredth, 1/(v0 cos q0) and a component a tenth or
// ten times; v0 is ten times larger.
Derived LaunchSystem(const Row& row, Frame frame) {
    const int code = std::stoi(row["kind"].substr(std::string("launch-system-").size()));
    const std::string& typed = row["data"];
    const bool commas = typed.find(',') != std::string::npos;
    std::string spaced = typed;
    std::replace(spaced.begin(), spaced.end(), ',', ' ');
    const auto data = DataOf(WordsOf(spaced));
    if (!data || data->size() != (code == 29 || code == 30 ? 4u : 6u))
        return Skip("a datum not typed as a plain number");
    std::vector<Decimal> d = *data;
    bool speedNegated = false;
    if (frame == Frame::Mirror) {
        if (code == 31 || code == 32)
            return Skip("a launch backwards has v0 cos q0 below 0, which this system writes as another launch");
        d[0] = Negate(d[0]);
        if (code != 30) d[3] = Negate(d[3]);
        speedNegated = code == 29 || code == 30;
    } else {
        // The powers of ten of B and of E, or of B and of D.
        const std::map<int, std::pair<int, int>> powers = {
            {28, {2, 2}}, {29, {2, 1}}, {30, {2, 1}}, {31, {1, 1}}, {32, {2, 1}}};
        const auto [pb, pe] = powers.at(code);
        d[1] = TimesTenTo(d[1], pb);
        const size_t second = code == 29 || code == 30 ? 3 : 4;
        d[second] = TimesTenTo(d[second], pe);
    }
    std::vector<std::string> words;
    for (const Decimal& x : d) words.push_back(Typed(x));
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact)
        for (auto& m : e.members) {
            if (m.size() != 2) continue;
            if (frame == Frame::Mirror) {
                if (speedNegated) m[0] = -m[0];
                m[1] = -m[1] + 0.0;
            } else {
                m[0] *= 10;
            }
        }
    return Made(row, NameOf(frame), {{"data", Joined(words, commas ? ", " : " ")}}, exact);
}

// The relations of the motion tables, by the row's kind.
bool OnALine(const Row& row) {
    return row["kind"] == "interval" || row["kind"] == "subst-relation" || KindsOfData(row);
}

Derived MirrorMotion(const std::string&, const Row& row) {
    if (row["kind"] == "crossing") return MirrorLaunches("", row);
    if (IsCollision(row)) return MirrorCollision(row);
    if (IsMeeting(row)) return MirrorMeeting(row);
    if (row["kind"] == "v0-from-point" || row["kind"] == "incline-range") return MirrorLaunch(row);
    if (row["kind"].starts_with("launch-system-")) return LaunchSystem(row, Frame::Mirror);
    if (OnALine(row)) return LineFrame(row, Frame::Mirror);
    return Skip("not a motion these relations know");
}

Derived ScaleMotion(const std::string&, const Row& row) {
    if (OnALine(row)) return LineFrame(row, Frame::Scale);
    if (row["kind"].starts_with("launch-system-")) return LaunchSystem(row, Frame::Scale);
    return ScaleLaunches(row);
}

Derived TimeScaleMotion(const std::string&, const Row& row) {
    if (OnALine(row)) return LineFrame(row, Frame::TimeScale);
    return Skip("a launch, whose times scale with its lengths (scale)");
}

Derived SwapMotion(const std::string&, const Row& row) {
    if (IsCollision(row)) return SwapCollision(row);
    if (row["kind"] == "crossing") return SwapBodies("", row);
    if (row["kind"].starts_with("x-") || row["kind"].starts_with("v-")) return SwapRelation(row);
    return Skip("not two bodies");
}

// The points of procedure 17 asked in the other order; the derivatives
// follow them.
Derived ReversePoints(const std::string&, const Row& row) {
    if (row["procedure"] != "17") return Skip("one point");
    std::vector<std::string> points = WordsOf(row["points"]);
    if (points.size() < 2) return Skip("one point");
    std::reverse(points.begin(), points.end());
    std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    for (auto& [label, e] : exact) std::reverse(e.members.begin(), e.members.end());
    return Made(row, "order", {{"points", Joined(points, " ")}}, exact);
}

// The data of the interval list typed in the other order.
Derived ReverseItems(const std::string&, const Row& row) {
    if (row["kind"] != "interval") return Skip("not the interval list");
    std::vector<std::string> items;
    const std::string& data = row["data"];
    for (size_t p = 0;;) {
        const size_t comma = data.find(',', p);
        std::string item = data.substr(p, comma == std::string::npos ? std::string::npos : comma - p);
        while (!item.empty() && item.front() == ' ') item.erase(0, 1);
        items.push_back(item);
        if (comma == std::string::npos) break;
        p = comma + 1;
    }
    std::reverse(items.begin(), items.end());
    return Made(row, "order", {{"data", Joined(items, ", ")}}, ParseExpect(row["expect"]));
}

// f(-X) on {-b, -a}: an integral keeps its value, roots negate.
Derived MirrorX(const std::string& file, const Row& row) {
    const auto f = FormulaOf(row, "formula");
    const auto a = ReadDecimal(row["a"]), b = ReadDecimal(row["b"]);
    if (!f) return Skip("the formula is not read");
    if (!a || !b) return Skip("a limit typed as a formula");
    const bool roots = file == "calculator-roots.tsv";
    return Made(
        row, "mirror",
        {{"formula", Print(Substitute(*f, "X", Neg(Var("X"))))}, {"a", Typed(Negate(*b))}, {"b", Typed(Negate(*a))}},
        Carried(row["expect"], [&](const std::string&, double v) { return roots ? -v : v; }));
}

// Significant digits of a decimal.
int Digits(Decimal d) {
    long long m = d.mantissa < 0 ? -d.mantissa : d.mantissa;
    while (m != 0 && m % 10 == 0) m /= 10;
    return static_cast<int>(std::to_string(m).size());
}

// The formula's value at x (its variable set to x), or nothing where it has
// none.
std::optional<double> ValueAt(const std::string& formula, double x) {
    num::CExpression e(formula);
    if (e.ErrorCode() != 0) return std::nullopt;
    try {
        if (const auto var = e.Variable("X")) var->Value = x;
        const double v = e.Value().ToNumber();
        if (!std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const rt::RuntimeError&) { return std::nullopt; }
}

// f(X - c) on {a + c, b + c}: an integral keeps its value, roots move by c.
// A limit is read as the double nearest to it: where the shifted one lies
// elsewhere against the formula than the first (beside a pole, or by more
// than the answer's last digits where f is large), the image asks another
// question; so does an end typed within its last digit of a root, which
// the shift does not keep within the end's rounding.
Derived ShiftXBy(const std::string& file, const Row& row, const std::string& relation, std::optional<Decimal> c) {
    const auto f = FormulaOf(row, "formula");
    const auto a = ReadDecimal(row["a"]), b = ReadDecimal(row["b"]);
    if (!f) return Skip("the formula is not read");
    if (!a || !b) return Skip("a limit typed as a formula");
    // As many digits as the row types, and at least 15.
    const int digits = std::max({15, Digits(*a), Digits(*b)});
    if (!c || Digits(*c) > digits) return Skip("the shift has more digits than the row types");
    if (c->mantissa == 0) return Skip("the interval is already centred on 0");
    const auto a1 = Add(*a, *c), b1 = Add(*b, *c);
    if (!a1 || !b1 || Digits(*a1) > digits || Digits(*b1) > digits)
        return Skip("a shifted limit has more digits than the row types");
    // The point the image reads at its end, against the one the row reads:
    // the formula subtracts the shift as a double.
    const long double shift = std::stod(Typed(*c));
    const std::map<std::string, Exact> exact = ParseExpect(row["expect"]);
    double size = 0;
    for (const auto& [label, e] : exact)
        for (const auto& m : e.members)
            for (double v : m)
                if (!IsNone(v)) size = std::max(size, std::fabs(v));
    for (const auto& [end, moved] : {std::pair{*a, *a1}, std::pair{*b, *b1}}) {
        const double at = std::stod(Typed(end));
        const long double drift = std::fabs(static_cast<long double>(std::stod(Typed(moved))) - shift - at);
        if (drift == 0) continue;
        const std::optional<double> value = ValueAt(row["formula"], at);
        const double width = std::fabs(std::stod(Typed(*b)) - std::stod(Typed(*a)));
        if (!value || std::fabs(*value) * drift > 1E-13 * std::max(size, 1E-3 * width))
            return Skip("a shifted limit read as a double moves against the formula by more than the answer's digits");
        if (file == "calculator-roots.tsv")
            for (const auto& m : exact.at("roots").members)
                if (m[0] != at && std::fabs(m[0] - at) <= 1E-12 * std::fabs(at))
                    return Skip("an end typed within its last digits of a root");
    }
    const Formula by =
        c->mantissa > 0 ? Bin("-", Var("X"), Num(Typed(*c))) : Bin("+", Var("X"), Num(Typed(Negate(*c))));
    const bool roots = file == "calculator-roots.tsv";
    return Made(row, relation, {{"formula", Print(Substitute(*f, "X", by))}, {"a", Typed(*a1)}, {"b", Typed(*b1)}},
                Carried(row["expect"], [&](const std::string&, double v) {
                    return roots ? static_cast<double>(v + std::stold(Typed(*c))) : v;
                }));
}

Derived ShiftX(const std::string& file, const Row& row) { return ShiftXBy(file, row, "shift", Decimal{1, 0}); }

// The interval moved to be centred on 0, where the integrals grade their
// pieces: a point of the formula there before moves off it, and one off it
// onto it.
Derived CentreX(const std::string& file, const Row& row) {
    const auto a = ReadDecimal(row["a"]), b = ReadDecimal(row["b"]);
    if (!a || !b) return Skip("a limit typed as a formula");
    const auto sum = Add(*a, *b);
    const auto mid = sum ? Half(*sum) : std::nullopt;
    return ShiftXBy(file, row, "centre", mid ? std::optional<Decimal>(Negate(*mid)) : std::nullopt);
}

// f(X/10) on {10a, 10b}: an integral ten times larger, roots ten times.
Derived ScaleX(const std::string& file, const Row& row) {
    const auto f = FormulaOf(row, "formula");
    const auto a = ReadDecimal(row["a"]), b = ReadDecimal(row["b"]);
    if (!f) return Skip("the formula is not read");
    if (!a || !b) return Skip("a limit typed as a formula");
    if (Reads(*f, "BAR") || Reads(*f, "STP")) return Skip("BAR and STP round to 12 decimals, which scaling moves");
    // A limit ten times larger than the largest double cannot be typed.
    for (const auto& limit : {TimesTenTo(*a, 1), TimesTenTo(*b, 1)})
        if (!std::isfinite(std::strtod(Typed(limit).c_str(), nullptr)))
            return Skip("a limit ten times larger is beyond the doubles");
    return Made(row, "scale",
                {{"formula", Print(Substitute(*f, "X", Bin("/", Var("X"), Num("10"))))},
                 {"a", Typed(TimesTenTo(*a, 1))},
                 {"b", Typed(TimesTenTo(*b, 1))}},
                Carried(row["expect"], [](const std::string&, double v) { return v * 10; }));
}

}  // namespace

std::vector<Relation> RelationsOf(const std::string& file) {
    std::vector<Relation> out;
    if (file == "motion-solved.tsv") return {{"swap", SwapMotion}, {"mirror", MirrorMotion}, {"scale", ScaleMotion}};
    if (file == "motion-procedures.tsv")
        return {{"swap", SwapMotion},
                {"mirror", MirrorMotion},
                {"scale", ScaleMotion},
                {"time-scale", TimeScaleMotion},
                {"order", ReverseItems}};
    static const std::set<std::string> withFormulas = {"kinematics-values.tsv",     "kinematics-position.tsv",
                                                       "calculator-integral.tsv",   "calculator-roots.tsv",
                                                       "calculator-derivative.tsv", "loads.tsv"};
    if (!withFormulas.count(file)) return out;
    out = {{"spaces", Spaced},
           Respelled("flip", FlipComparisons),
           Respelled("iif-step", IifAsStep),
           Respelled("step-iif", StepAsIif),
           Respelled("minmax-iif", MinMaxAsIif),
           Respelled("abs-iif", AbsAsIif),
           Respelled("sgn-iif", SgnAsIif),
           Respelled("abs-max", AbsAsMax),
           Respelled("abs-ramp", AbsAsRamp),
           Respelled("sgn-steps", SgnAsSteps),
           Respelled("bar-steps", BarAsSteps),
           Respelled("bar-difference", BarAsDifference),
           Respelled("iif-minmax", IifAsMinMax),
           Respelled("square-abs", SquareOfAbs),
           Respelled("offset", OffsetInside)};
    if (file == "kinematics-values.tsv") {
        out.push_back({"mirror", MirrorLaw});
        out.push_back({"shift", ShiftLaw});
        out.push_back({"scale", ScaleLaw});
        out.push_back({"time-scale", TimeScaleLaw});
    } else if (file == "calculator-derivative.tsv") {
        out.push_back({"order", ReversePoints});
    } else if (file == "kinematics-position.tsv") {
        out.push_back({"shift", ShiftLaw});
    } else if (file == "calculator-integral.tsv" || file == "calculator-roots.tsv") {
        out.push_back({"mirror", MirrorX});
        out.push_back({"shift", ShiftX});
        if (file == "calculator-integral.tsv") out.push_back({"centre", CentreX});
        out.push_back({"scale", ScaleX});
    }
    return out;
}

Images ImagesOf(const std::string& file) {
    Images out;
    const std::vector<Relation> relations = RelationsOf(file);
    for (const Row& row : LoadTable(file).rows)
        for (const Relation& r : relations) {
            Derived d = r.derive(file, row);
            if (d.image)
                out.images.push_back(std::move(*d.image));
            else
                ++out.skipped[r.name + ": " + d.skip];
        }
    return out;
}

}  // namespace corpus
