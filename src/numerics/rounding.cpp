#include "numerics/rounding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "numerics/expression.h"
#include "numerics/expression_internal.h"
#include "numerics/mathutil.h"
#include "runtime/errors.h"

namespace num {

namespace {

// What a constant of the program lacks of the value it stands for: the
// digits it was written with leave it that far from the true value (PI
// 3.2E-15 from pi), read in the wider long double, with a bound of that
// type's own rounding.
double OwnDigitsError(double constant, long double exact) {
    return static_cast<double>(std::fabs(constant - exact) + 4 * std::numeric_limits<long double>::epsilon() * exact);
}

struct ConstantErrors {
    double pi, degToRad, radToDeg, halfPi;
};
const ConstantErrors& Constants() {
    constexpr long double pi = std::numbers::pi_v<long double>;
    static const ConstantErrors k{OwnDigitsError(expr_internal::kPiValue, pi), OwnDigitsError(kDegToRad, pi / 180),
                                  OwnDigitsError(kRadToDeg, 180 / pi), OwnDigitsError(kHalfPi, pi / 2)};
    return k;
}

// What the constants inside a function of the formula language add to the
// error of its value v at argument a: the inverse functions answer in
// degrees through kRadToDeg, and ASEN at ±1 and ACOS through kHalfPi as
// well; GAR and RAG are products with a constant.
double FunctionConstantsError(int c, double a, double v) {
    using namespace expr_internal;
    const ConstantErrors& k = Constants();
    const double radToDeg = k.radToDeg / kRadToDeg;  // relative
    const bool unit = std::fabs(a) == 1;             // 1/a is ±1 just where a is
    switch (c) {
    case kGar: return std::fabs(a) * k.degToRad;
    case kRag: return std::fabs(a) * k.radToDeg;
    case kAtan:
    case kAtan2: return std::fabs(v) * radToDeg;
    case kAcot: return std::fabs(90 - v) * radToDeg;
    case kAsen:
    case kAcsc: return std::fabs(v) * radToDeg + (unit ? k.halfPi * kRadToDeg : 0.0);
    case kAcos:
    case kAsec: return unit ? 0.0 : std::fabs(v) * radToDeg + k.halfPi * kRadToDeg;
    default: return 0.0;
    }
}

// What the language's own routines lose beyond the library function they
// call (ownRounding counts that one): the product that turns an inverse
// function's radians into degrees, and the sums inside that cancel: 1 - x²
// under ASEN and ACOS near ±1, exp(a) - exp(-a) in SENH near 0, a² - b² in
// CATE, and the exponent 1/3 of R3, itself rounded.
double RoutineRounding(int c, double a, double b, double v) {
    using namespace expr_internal;
    constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    switch (c) {
    case kAtan:
    case kAcot:
    case kAtan2: return kUnit * std::fabs(v);
    case kAsen:
    case kAcos:
    case kAcsc:
    case kAsec: {
        const double x = c == kAcsc || c == kAsec ? 1 / a : a;
        if (std::fabs(x) >= 1) return 0.0;
        const double square = x * x, rest = 1 - square, root = std::sqrt(rest);
        // θ = atan(x / r), r = √(1 - x²): dθ = x dr = x d(r²) / (2 r).
        const double inRest = 0.5 * (Ulp(square) + Ulp(rest));
        return kUnit * std::fabs(v) + kRadToDeg * std::fabs(x) * inRest / (2 * root);
    }
    case kSenh: return 1.5 * Ulp(std::exp(std::fabs(a)));
    case kCate: {
        const double inSquares = 0.5 * (Ulp(a * a) + Ulp(b * b) + Ulp(std::fabs(a * a - b * b)));
        return v == 0 ? std::sqrt(inSquares) : std::min(std::sqrt(inSquares), inSquares / (2 * std::fabs(v)));
    }
    case kCbrt: return a > 0 ? static_cast<double>(std::fabs(v * std::log(a)) * std::fabs(1.0L / 3 - 1.0 / 3)) : 0.0;
    case kLog10: return kUnit * std::fabs(v);
    default: return 0.0;
    }
}

// How far a literal of the formula lies from the decimal typed: none for
// one of up to 15 significant digits that the double holds exactly (2.5,
// 344.5, 0.75), else what the double lacks of it (the typed decimal is the
// shortest text of the double then), read in the wider long double; half a
// unit of the last place of a literal typed with more digits.
double LiteralError(double k) {
    constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    if (k == std::trunc(k)) return 0.0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, k);
    int digits = 0;
    bool leading = true;
    for (const char* c = text; c < written.ptr && *c != 'e'; ++c) {
        if (*c < '0' || *c > '9' || (leading && *c == '0')) continue;
        leading = false;
        ++digits;
    }
    if (digits > 15) return kUnit * std::fabs(k);
    const long double typed = std::strtold(std::string(text, written.ptr).c_str(), nullptr);
    const long double wide = std::numeric_limits<long double>::epsilon() * std::fabs(typed);
    return static_cast<double>(std::fabs(static_cast<long double>(k) - typed) + wide);
}

// The variable of e of that name, without regard to case, as
// CExpression::Variable finds it, without copying the names.
const CVariable* NamedVariable(const CExpression& e, const std::string& name) {
    using expr_internal::Upper;
    for (int p = 1; p <= e.VariablesCount(); ++p) {
        const CVariable* v = e.Variable(p).get();
        if (v->Name.size() == name.size() &&
            std::equal(name.begin(), name.end(), v->Name.begin(), [](char a, char b) { return Upper(a) == Upper(b); }))
            return v;
    }
    return nullptr;
}

// The roundings e makes alike in more than one place, up to kShared of
// them: a decimal typed more than once (every place reads the same double,
// -0.1 the negated 0.1), and an operation on the same operands written more
// than once (X+0.1 in SEN(X+0.1)-(X+0.1): the same result each time). Per
// token of the program, the rounding it shares or -1; a literal's with the
// size of its rounding (that of LiteralError with `exact`), an operation's
// own rounding being found as it runs. Read again only for another program.
constexpr int kShared = 4;
struct SharedRoundings {
    std::vector<CExpression::Token> program;
    bool exact = false;
    int count = 0;
    std::vector<int> slot;
    double literal[kShared];  // a shared decimal's rounding (of its size; -0.1 moves the other way)
};
const SharedRoundings& FindSharedRoundings(const CExpression& e, bool exact) {
    using namespace expr_internal;
    constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    thread_local SharedRoundings found[2];
    SharedRoundings& f = found[exact ? 1 : 0];
    const std::vector<CExpression::Token>& program = e.Program();
    auto same = [](const CExpression::Token& a, const CExpression::Token& b) {
        return a.code == b.code && a.var == b.var && a.number == b.number;
    };
    if (f.slot.size() == program.size() && f.exact == exact &&
        std::equal(program.begin(), program.end(), f.program.begin(), same))
        return f;
    f.program = program;
    f.exact = exact;
    f.count = 0;
    f.slot.assign(program.size(), -1);
    const size_t n = program.size();
    // Where each token's operation starts in the program, and a hash of
    // the operation with its operands, so that most unlike ones differ.
    thread_local std::vector<size_t> start, open;
    thread_local std::vector<uint64_t> hash;
    start.assign(n, 0);
    hash.assign(n, 0);
    open.clear();
    for (size_t i = 0; i < n; ++i) {
        const CExpression::Token& t = program[i];
        const int c = t.code;
        size_t from = i;
        uint64_t h = (static_cast<uint64_t>(static_cast<uint16_t>(c)) << 16 | static_cast<uint16_t>(t.var)) ^
                     std::hash<double>{}(t.number) * 0x9E3779B97F4A7C15ull;
        if (c != kOperand && c != kPi && c != kRads) {
            const int args = c == kNeg || c == kNot ? 1 : kSymbols[c].nargs > 0 ? kSymbols[c].nargs : 2;
            for (int k = 0; k < args && !open.empty(); ++k) {
                const size_t operand = open.back();
                open.pop_back();
                h = (h ^ hash[operand]) * 0x100000001B3ull + static_cast<uint64_t>(k);
                from = start[operand];
            }
        }
        start[i] = from;
        hash[i] = h;
        open.push_back(i);
    }
    auto literalAt = [&](size_t i) {
        const CExpression::Token& t = program[i];
        return t.code == kOperand && t.var < 0 && t.number != std::trunc(t.number);
    };
    auto rounds = [&](size_t i) {
        const int c = program[i].code;
        return c == kAdd || c == kSub || c == kMul || c == kDiv;
    };
    auto alike = [&](size_t i, size_t j) {
        if (literalAt(i)) return literalAt(j) && std::fabs(program[i].number) == std::fabs(program[j].number);
        const size_t len = i - start[i];
        if (hash[i] != hash[j] || j - start[j] != len) return false;
        for (size_t k = 0; k <= len; ++k) {
            const CExpression::Token &a = program[start[i] + k], &b = program[start[j] + k];
            if (a.code != b.code || a.var != b.var || a.number != b.number) return false;
        }
        return true;
    };
    // The literals first, then the operations.
    for (const bool literals : {true, false})
        for (size_t i = 0; i < n && f.count < kShared; ++i) {
            if (f.slot[i] >= 0 || (literals ? !literalAt(i) : !rounds(i))) continue;
            bool again = false;
            for (size_t j = i + 1; j < n; ++j)
                if (f.slot[j] < 0 && alike(i, j)) {
                    f.slot[j] = f.count;
                    again = true;
                }
            if (!again) continue;
            f.slot[i] = f.count;
            const double k = std::fabs(program[i].number);
            f.literal[f.count++] = literals ? (exact ? LiteralError(k) : kUnit * k) : 0.0;
        }
    return f;
}

// The rate of a smooth operation c along its i-th argument at `arg` (value
// v), with the most it departs from that rate within `radius` of the
// argument: nothing where it has no written rate, is constant by pieces or
// picks an argument, or where its rate changes by half itself or more in
// that span (a corner, a pole, a point where the rate is 0), so that a
// move of the argument by up to `radius` moves c by the rate times it,
// within the departure times the move.
struct StraightRate {
    double rate, departs;
};
std::optional<double> WrittenRate(int c, int i, const double* arg, double v);
std::optional<StraightRate> SmoothRate(int c, int i, const double* arg, double v, double radius) {
    using namespace expr_internal;
    auto apply = [&](const double* at) {
        const int n = c == kNeg || c == kNot ? 1 : kSymbols[c].nargs > 0 ? kSymbols[c].nargs : 2;
        return n == 1 ? Apply1(c, at[0]) : n == 2 ? Apply2(c, at[0], at[1]) : Apply3(c, at[0], at[1], at[2]);
    };
    auto rateAt = [&](const double* at, double value) -> std::optional<double> {
        if (c == kTan) return AngleFactor * (1 + value * value);
        if (c == kPow && i != 0) return std::nullopt;
        switch (c) {
        case kNeg:
        case kAbs:
        case kSen:
        case kCos:
        case kExp:
        case kLn:
        case kSqrt:
        case kPow: return WrittenRate(c, i, at, value);
        default: return std::nullopt;
        }
    };
    const std::optional<double> rate = rateAt(arg, v);
    if (!rate || !std::isfinite(*rate)) return std::nullopt;
    const double step = std::max(radius, Ulp(arg[i]));
    double departs = 0;
    try {
        for (const double side : {-step, step}) {
            double at[3] = {arg[0], arg[1], arg[2]};
            at[i] += side;
            const std::optional<double> there = rateAt(at, apply(at));
            if (!there || !(std::fabs(*there - *rate) < 0.5 * std::fabs(*rate))) return std::nullopt;
            departs = std::max(departs, std::fabs(*there - *rate));
        }
    } catch (const rt::RuntimeError&) { return std::nullopt; }  // a side lies outside c's domain
    return StraightRate{*rate, departs};
}

// Runs e's compiled program over terms of type T on the stack st: leaf(t)
// is the term of an operand or of PI or RADS, op(c, in, n) that of
// operation c from its n operands in[0 .. n-1]. The one term left, or
// nothing where the program leaves another count or a step fails.
template <class T, class Leaf, class Op>
std::optional<T> RunOverTerms(const CExpression& e, std::vector<T>& st, Leaf leaf, Op op) {
    using namespace expr_internal;
    st.clear();
    st.reserve(e.Program().size());
    try {
        for (const CExpression::Token& t : e.Program()) {
            const int c = t.code;
            if (c == kOperand || c == kPi || c == kRads) {
                st.push_back(leaf(t));
                continue;
            }
            const int n = c == kNeg || c == kNot ? 1 : kSymbols[c].nargs > 0 ? kSymbols[c].nargs : 2;
            if (st.size() < static_cast<size_t>(n)) return std::nullopt;
            T in[3]{};
            for (int i = n - 1; i >= 0; --i) {
                in[i] = st.back();
                st.pop_back();
            }
            st.push_back(op(c, in, n));
        }
    } catch (const rt::RuntimeError&) { return std::nullopt; }
    if (st.size() != 1) return std::nullopt;
    return st.back();
}

// The rounding of evaluating e at x, carried through the formula; with
// `exact`, the distance to the value of the formula as written: each
// literal's own error, what the constants lack of their true values, the
// exact rounding of each sum, product and quotient (an error-free
// transformation), and a function whose argument's rounding reaches a pole
// of it (a change of sign through a value that grows without bound, as TAN
// at 90 degrees) makes it infinite.
// With `valueKnown`, f is known to have a value at x (its caller has just
// read it): x is bound to the formula's first variable as reading it would,
// without reading it again.
// kLits: room for the shares of the roundings made alike (none where the
// formula makes none, whose terms are then a value and a bound alone).
template <int kLits>
std::optional<double> CarriedRounding(CExpression& e, bool exact, const SharedRoundings& shared) {
    using namespace expr_internal;
    static constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const int nLit = kLits > 0 ? shared.count : 0;
    size_t token = 0;  // the program's token that the next leaf or operation runs
    struct Term {
        double v, r;
        std::array<double, kLits> lit;
    };
    auto term = [](double v, double r) {
        Term t{};
        t.v = v;
        t.r = r;
        return t;
    };
    auto litSize = [&](const Term& t) {
        double sum = 0;
        for (int j = 0; j < nLit; ++j) sum += std::fabs(t.lit[j]);
        return sum;
    };
    // The shares become a bound by their size where an operation is not
    // straight across them.
    auto asBound = [&](Term& t) {
        t.r += litSize(t);
        for (int j = 0; j < nLit; ++j) t.lit[j] = 0;
    };
    // How far g moves when its argument a (of rounding r) moves: read from
    // g itself, a step of at least one unit of a's last place, scaled back.
    auto spread = [&](auto g, double a, double r, double v, bool poles = false) {
        if (r == 0) return 0.0;
        if (!(r <= DBL_MAX)) return kInf;
        const double step = std::max(r, Ulp(a));
        double moved = 0;
        bool any = false;
        std::optional<double> side[2];
        for (int k = 0; k < 2; ++k) {
            // With `exact`, scaled by the step as taken: a ± step is rounded.
            const double at = a + (k == 0 ? -step : step), taken = exact ? std::fabs(at - a) : step;
            try {
                side[k] = g(at);
                moved = std::max(moved, std::fabs(*side[k] - v) * (r / taken));
                any = true;
            } catch (const rt::RuntimeError&) { continue; }  // that side lies outside g's domain
        }
        if (!any) return kInf;
        // Where the rounding of a hides the value of a g that has poles (it
        // moves g by as much as its size), g is near a zero, about straight
        // there (TAN at 180 degrees), or near a pole, where 1/g is the
        // straighter (TAN at 90 degrees): a value it cannot tell.
        if (exact && poles && moved >= std::fabs(v) && side[0] && side[1] && v != 0 && *side[0] != 0 && *side[1] != 0) {
            auto bend = [](double l, double m, double h) { return std::fabs(l + h - 2 * m) / std::fabs(h - l); };
            if (bend(1 / *side[0], 1 / v, 1 / *side[1]) < bend(*side[0], v, *side[1])) return kInf;
        }
        return moved;
    };
    // Operations that round their result once, and library functions (a
    // unit of the last place at most, taken twice).
    auto ownRounding = [](int c) {
        switch (c) {
        case kNeg:
        case kNot:
        case kAbs:
        case kEnt:
        case kFix:
        case kSgn:
        case kMin:
        case kMax:
        case kStp1:
        case kIif:
        case kBar: return 0.0;
        case kAdd:
        case kSub:
        case kMul:
        case kDiv:
        case kIntDiv:
        case kMod:
        case kCoc: return kUnit;
        default: return IsBinaryOperator(c) && c >= kEq ? 0.0 : 2 * kUnit;
        }
    };
    const bool degrees = AngleFactor != 1.0;
    // The stack of terms, kept between calls (the analysis runs many times
    // a derivative), and the value of each variable the program reads, looked
    // up once.
    thread_local std::vector<Term> st;
    constexpr int kKnownSlots = 8;
    double slotValue[kKnownSlots];
    bool slotRead[kKnownSlots] = {};
    auto variableValue = [&](int slot) {
        if (slot < kKnownSlots && slotRead[slot]) return slotValue[slot];
        const CVariable* var = NamedVariable(e, e.ProgramVariableName(slot));
        const double v = var && var->Value.IsNumber() ? var->Value.Number() : 0.0;
        if (slot < kKnownSlots) {
            slotValue[slot] = v;
            slotRead[slot] = true;
        }
        return v;
    };
    const auto leaf = [&](const CExpression::Token& t) -> Term {
        ++token;
        if (t.code == kPi || t.code == kRads) {
            const double own = !exact ? 0.0 : t.code == kPi ? Constants().pi : Constants().degToRad;
            return term(t.code == kPi ? kPiValue : kDegToRad, own);
        }
        if (t.var >= 0) return term(variableValue(t.var), 0.0);
        const double k = t.number;
        if constexpr (kLits > 0) {
            if (const int j = shared.slot[token - 1]; j >= 0) {
                Term held = term(k, 0.0);
                held.lit[static_cast<size_t>(j)] = k > 0 ? shared.literal[j] : -shared.literal[j];
                return held;
            }
        }
        return term(k, exact ? LiteralError(k) : k == std::trunc(k) ? 0.0 : kUnit * std::fabs(k));
    };
    const auto op = [&](int c, Term* in, int n) {
        const int mine = kLits > 0 ? shared.slot[token] : -1;  // the rounding this operation shares, if any
        ++token;
        // Degrees are turned into radians by a product, rounded too, with
        // a factor that is itself short of pi/180 (in degrees).
        if (degrees && ReadsAngleFactor(c)) {
            for (int i = 0; i < n; ++i) {
                const double a = in[i].v;
                in[i].r += exact ? (std::fabs(std::fma(AngleFactor, a, -AngleFactor * a)) +
                                    Constants().degToRad * std::fabs(a)) /
                                       AngleFactor
                                 : kUnit * std::fabs(a);
            }
        }
        // The shares go through sums, products and quotients as they are
        // (with a bound on what is not straight in the last two), and
        // through a smooth function by its rate; elsewhere they are bounds.
        Term out{};
        double notStraight = 0, ownPart = 0;
        if (kLits > 0 && nLit > 0) {
            const double la = litSize(in[0]), lb = n > 1 ? litSize(in[1]) : 0.0;
            const double a = in[0].v, b = n > 1 ? in[1].v : 0.0;
            if (c == kAdd || c == kSub) {
                for (int j = 0; j < nLit; ++j)
                    out.lit[j] = c == kAdd ? in[0].lit[j] + in[1].lit[j] : in[0].lit[j] - in[1].lit[j];
            } else if (c == kMul) {
                for (int j = 0; j < nLit; ++j) out.lit[j] = b * in[0].lit[j] + a * in[1].lit[j];
                notStraight = la * lb + in[0].r * lb + la * in[1].r;
            } else if (c == kDiv && std::fabs(b) > in[1].r + lb) {
                // a'/b' - a/b = (da - q db) / b + (da - q db) (b - b') / (b b').
                const double q = a / b, db = in[1].r + lb;
                for (int j = 0; j < nLit; ++j) out.lit[j] = (in[0].lit[j] - q * in[1].lit[j]) / b;
                notStraight = (la + in[0].r + std::fabs(q) * db) * db / (std::fabs(b) * (std::fabs(b) - db));
            } else {
                const double arg[3] = {a, b, n > 2 ? in[2].v : 0.0};
                const double value = n == 1 ? Apply1(c, arg[0]) : n == 2 ? Apply2(c, a, b) : Apply3(c, a, b, arg[2]);
                for (int i = 0; i < n; ++i) {
                    const double size = litSize(in[i]);
                    if (size == 0) continue;
                    const std::optional<StraightRate> straight =
                        c == kDiv ? std::nullopt : SmoothRate(c, i, arg, value, in[i].r + size);
                    if (!straight) {
                        asBound(in[i]);
                        continue;
                    }
                    for (int j = 0; j < nLit; ++j) out.lit[j] += straight->rate * in[i].lit[j];
                    notStraight += straight->departs * size;
                }
            }
        }
        if (n == 1) {
            out.v = Apply1(c, in[0].v);
            const bool poles = c == kTan || c == kCot || c == kSec || c == kCsc;
            out.r = spread([&](double a) { return Apply1(c, a); }, in[0].v, in[0].r, out.v, poles);
        } else if (n == 2) {
            const double a = in[0].v, b = in[1].v, ra = in[0].r, rb = in[1].r;
            // (The four operations as Apply2 takes them, without its call.)
            out.v = c == kAdd ? Fin(a + b) : c == kSub ? Fin(a - b) : c == kMul ? Fin(a * b) : Apply2(c, a, b);
            // With `exact`, each operation's own rounding as it is: what
            // the sum, product or quotient lost, found exactly.
            if (c == kAdd || c == kSub) {
                out.r = ra + rb;
                if (exact) {
                    const double q = c == kAdd ? b : -b, z = out.v - a;
                    ownPart = std::fabs((a - (out.v - z)) + (q - z));
                }
            } else if (c == kMul) {
                out.r = std::fabs(a) * rb + std::fabs(b) * ra + ra * rb;
                if (exact) ownPart = std::fabs(std::fma(a, b, -out.v));
            } else if (c == kDiv) {
                out.r = std::fabs(b) > rb ? (ra + std::fabs(out.v) * rb) / (std::fabs(b) - rb) : kInf;
                if (exact) ownPart = std::fabs(std::fma(-out.v, b, a) / b);
            } else {
                // Quotients of sines and cosines have poles in their
                // second argument, a power of negative exponent in its base.
                const bool quotient = c >= kSese && c <= kCoco;
                out.r = spread([&](double p) { return Apply2(c, p, b); }, a, ra, out.v, c == kPow && b < 0) +
                        spread([&](double q) { return Apply2(c, a, q); }, b, rb, out.v, quotient);
            }
        } else {
            const double a = in[0].v, b = in[1].v, d = in[2].v;
            out.v = Apply3(c, a, b, d);
            out.r = spread([&](double p) { return Apply3(c, p, b, d); }, a, in[0].r, out.v) +
                    spread([&](double q) { return Apply3(c, a, q, d); }, b, in[1].r, out.v) +
                    spread([&](double s) { return Apply3(c, a, b, s); }, d, in[2].r, out.v);
        }
        const bool found = exact && (c == kAdd || c == kSub || c == kMul || c == kDiv);
        if (!found) {
            const double own = ownRounding(c);
            ownPart = own * std::fabs(out.v);
            // Below the smallest normal double a result is rounded to a
            // fixed unit, whatever its size.
            if (own > 0 && out.v != 0 && std::fabs(out.v) < DBL_MIN)
                ownPart += own / kUnit * std::numeric_limits<double>::denorm_min() / 2;
        }
        // The same operation on the same operands elsewhere rounds alike.
        if constexpr (kLits > 0) {
            if (mine >= 0)
                out.lit[static_cast<size_t>(mine)] += ownPart;
            else
                out.r += ownPart;
        } else {
            out.r += ownPart;
        }
        out.r += notStraight;
        if (exact) {
            out.r += FunctionConstantsError(c, in[0].v, out.v) + RoutineRounding(c, in[0].v, in[1].v, out.v);
        } else if (c != kCbrt && IsFunction(c)) {
            // The sums that cancel inside a routine (SENH near 0) are
            // rounding of its evaluation that differs from point to
            // point; R3's rounded exponent moves neighbours alike.
            out.r += RoutineRounding(c, in[0].v, in[1].v, out.v);
        }
        if (!(out.r <= DBL_MAX)) out.r = kInf;  // an infinite or undefined bound
        if (!(litSize(out) <= DBL_MAX)) asBound(out);
        return out;
    };
    const std::optional<Term> left = RunOverTerms(e, st, leaf, op);
    if (!left) return std::nullopt;
    const double r = left->r + litSize(*left);
    return r <= DBL_MAX ? r : kInf;
}

std::optional<double> CarriedRounding(CExpression& e, double x, bool exact, bool valueKnown = false) {
    if (valueKnown) {
        if (const std::shared_ptr<CVariable> first = e.Variable(1)) first->Value = x;
    } else if (!TryValue(e, x)) {
        return std::nullopt;
    }
    // A decimal typed more than once rounds alike wherever it is typed: its
    // rounding moves each term by a share with a sign (`lit`), so that in
    // SEN(X+0.1)-(X+0.1) the two moves of X+0.1 cancel as the values do,
    // while the other roundings (`r`) are bounds by their size.
    const SharedRoundings& shared = FindSharedRoundings(e, exact);
    return shared.count > 0 ? CarriedRounding<kShared>(e, exact, shared) : CarriedRounding<0>(e, exact, shared);
}

// The rate of operation c at its arguments `arg` (value v) along its i-th
// argument where it is written out: the functions that are constant by
// pieces (whose differences across a jump are no rate), those that pick one
// argument, products, quotients, whole powers, EXP, LN and R, and the sine
// and cosine, whose arguments' neighbouring doubles may lie a good part of a
// period apart. Nothing for the others, read by a difference.
std::optional<double> WrittenRate(int c, int i, const double* arg, double v) {
    using namespace expr_internal;
    const double a = arg[0], b = arg[1];
    switch (c) {
    case kNeg: return -1.0;
    case kNot:
    case kEnt:
    case kFix:
    case kSgn:
    case kIntDiv:
    case kStp1:
    case kBar: return 0.0;
    case kAbs: return a > 0 ? 1.0 : a < 0 ? -1.0 : 0.0;
    case kMin: return (i == 0) == (a < b) ? 1.0 : 0.0;
    case kMax: return (i == 0) == (a > b) ? 1.0 : 0.0;
    case kIif: return i == 0 ? 0.0 : (i == 1) == (a != 0) ? 1.0 : 0.0;
    case kStp:
        if (i == 0 || v == 0) return 0.0;
        return (i == 1 ? a : -a) * v / (b - arg[2]);
    case kSen: return AngleFactor * Apply1(kCos, a);
    case kCos: return -AngleFactor * Apply1(kSen, a);
    case kExp: return v;
    case kLn: return 1 / a;
    case kSqrt:
        if (v > 0) return 0.5 / v;
        return std::nullopt;
    case kMul: return arg[1 - i];
    case kDiv: return i == 0 ? 1 / b : -v / b;
    case kPow:
        if (i == 0 && b == std::trunc(b) && std::fabs(b) <= 64) return b == 0 ? 0.0 : b * Apply2(kPow, a, b - 1);
        return std::nullopt;
    default: return (c >= kEq && c <= kGt) || (c >= kAnd && c <= kXor) ? std::optional<double>(0.0) : std::nullopt;
    }
}

// Whether a sum of e at x (which has a value there, bound to its first
// variable) may hide a term: an operand no larger than the rounding the sum
// carries, counting each operation's own and what sums and products carry
// (not what functions carry, which LostSlope reads with their rates). Most
// formulas hide none anywhere: this pass reads only values.
bool MayHide(const CExpression& e) {
    using namespace expr_internal;
    constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    struct Term {
        double v, r;
    };
    Term st[CExpression::kStackSize + 2];
    size_t top = 0;
    for (const CExpression::Token& t : e.Program()) {
        const int c = t.code;
        if (c == kOperand) {
            if (top >= std::size(st)) return true;
            double v = t.number;
            if (t.var >= 0) {
                const CVariable* var = NamedVariable(e, e.ProgramVariableName(t.var));
                v = var && var->Value.IsNumber() ? var->Value.Number() : 0.0;
            }
            st[top++] = {v, 0.0};
            continue;
        }
        if (c == kPi || c == kRads) {
            if (top >= std::size(st)) return true;
            st[top++] = {c == kPi ? kPiValue : kDegToRad, 0.0};
            continue;
        }
        const int n = c == kNeg || c == kNot ? 1 : kSymbols[c].nargs > 0 ? kSymbols[c].nargs : 2;
        if (top < static_cast<size_t>(n)) return true;
        top -= static_cast<size_t>(n);
        const Term* in = st + top;
        Term out{};
        out.v = n == 1   ? Apply1(c, in[0].v)
                : n == 2 ? Apply2(c, in[0].v, in[1].v)
                         : Apply3(c, in[0].v, in[1].v, in[2].v);
        if (c == kAdd || c == kSub) {
            out.r = in[0].r + in[1].r + kUnit * std::fabs(out.v);
            if (out.r > 0 && (std::fabs(in[0].v) <= out.r || std::fabs(in[1].v) <= out.r)) return true;
        } else if (c == kMul) {
            out.r = std::fabs(in[0].v) * in[1].r + std::fabs(in[1].v) * in[0].r + kUnit * std::fabs(out.v);
        } else {
            out.r = 2 * kUnit * std::fabs(out.v);
        }
        st[top++] = out;
    }
    return false;
}

// How fast the terms of e that the rounding of a sum at x hides entirely
// may change: a term no larger than the rounding the sum carries (its own
// and its operands') leaves no trace in the values that the differences of
// a derivative can tell from that rounding (1E-3*SEN(3*X) beside 5*X^2 at
// -5755060). Each term carries its slope, with its sign (the variables
// other than the first are held), and, as the analysis above does in full,
// its rounding; the size of the slope of what lies hidden below a sum is
// carried like a rounding through what follows.
std::optional<HiddenInRounding> LostSlope(CExpression& e, double x) {
    using namespace expr_internal;
    constexpr double kUnit = std::numeric_limits<double>::epsilon() / 2;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (const std::shared_ptr<CVariable> first = e.Variable(1)) first->Value = x;
    try {
        if (!MayHide(e)) return HiddenInRounding{};
    } catch (const rt::RuntimeError&) { return std::nullopt; }
    struct Term {
        double v, r, slope, lost;
    };
    // a times b, where a 0 takes nothing from an infinite b.
    auto times = [](double a, double b) { return a == 0 || b == 0 ? 0.0 : a * b; };
    // How fast g changes at a, with its sign: the difference over a short
    // step on each side (one side where g has no value on the other), each
    // point taken where it lies.
    auto rate = [&](auto g, double a, double v) {
        const double step = std::max(1e-6 * std::max(std::fabs(a), 1.0), 4 * Ulp(a));
        std::optional<double> side[2];
        const double at[2] = {a - step, a + step};
        for (int k = 0; k < 2; ++k) {
            try {
                side[k] = g(at[k]);
            } catch (const rt::RuntimeError&) { continue; }  // that side lies outside g's domain
        }
        if (side[0] && side[1]) return (*side[1] - *side[0]) / (at[1] - at[0]);
        if (side[0]) return (v - *side[0]) / (a - at[0]);
        if (side[1]) return (*side[1] - v) / (at[1] - a);
        return kInf;
    };
    auto moves = [](const Term& t) { return t.slope != 0 || t.lost > 0 || t.r > 0; };
    const std::shared_ptr<CVariable> first = e.Variable(1);
    std::vector<Term> st;
    const auto leaf = [&](const CExpression::Token& t) -> Term {
        if (t.code == kPi || t.code == kRads) return {t.code == kPi ? kPiValue : kDegToRad, 0.0, 0.0, 0.0};
        if (t.var >= 0) {
            const CVariable* var = NamedVariable(e, e.ProgramVariableName(t.var));
            const double v = var && var->Value.IsNumber() ? var->Value.Number() : 0.0;
            return {v, 0.0, var && var == first.get() ? 1.0 : 0.0, 0.0};
        }
        const double k = t.number;
        return {k, k == std::trunc(k) ? 0.0 : kUnit * std::fabs(k), 0.0, 0.0};
    };
    const auto op = [&](int c, Term* in, int n) {
        double arg[3] = {in[0].v, in[1].v, in[2].v};
        Term out{};
        out.v = n == 1 ? Apply1(c, arg[0]) : n == 2 ? Apply2(c, arg[0], arg[1]) : Apply3(c, arg[0], arg[1], arg[2]);
        if (n == 2 && (c == kAdd || c == kSub)) {
            const Term &a = in[0], &b = in[1];
            out.r = a.r + b.r + kUnit * std::fabs(out.v);
            out.slope = c == kAdd ? a.slope + b.slope : a.slope - b.slope;
            auto hidden = [&](const Term& t) { return out.r > 0 && std::fabs(t.v) <= out.r; };
            out.lost = (hidden(a) ? std::fabs(a.slope) : a.lost) + (hidden(b) ? std::fabs(b.slope) : b.lost);
        } else {
            for (int i = 0; i < n; ++i) {
                if (!moves(in[i])) continue;
                const std::optional<double> written = WrittenRate(c, i, arg, out.v);
                const double r = written ? *written
                                         : rate(
                                               [&](double p) {
                                                   double moved[3] = {arg[0], arg[1], arg[2]};
                                                   moved[i] = p;
                                                   return n == 1   ? Apply1(c, p)
                                                          : n == 2 ? Apply2(c, moved[0], moved[1])
                                                                   : Apply3(c, moved[0], moved[1], moved[2]);
                                               },
                                               in[i].v, out.v);
                out.r += times(std::fabs(r), in[i].r);
                out.slope += times(r, in[i].slope);
                out.lost += times(std::fabs(r), in[i].lost);
            }
            out.r += 2 * kUnit * std::fabs(out.v);
        }
        if (!(out.r <= DBL_MAX)) out.r = kInf;
        if (!(std::fabs(out.slope) <= DBL_MAX)) out.slope = kInf;
        if (!(out.lost <= DBL_MAX)) out.lost = kInf;
        return out;
    };
    const std::optional<Term> left = RunOverTerms(e, st, leaf, op);
    if (!left) return std::nullopt;
    return HiddenInRounding{left->lost, left->slope};
}

std::atomic<long long> evaluationRoundingRuns{0};

}  // namespace

long long EvaluationRoundingRuns() { return evaluationRoundingRuns.load(std::memory_order_relaxed); }

std::optional<double> EvaluationRounding(CExpression& e, double x) {
    evaluationRoundingRuns.fetch_add(1, std::memory_order_relaxed);
    return CarriedRounding(e, x, false);
}

std::optional<double> EvaluationRoundingOfValue(CExpression& e, double x) {
    evaluationRoundingRuns.fetch_add(1, std::memory_order_relaxed);
    return CarriedRounding(e, x, false, true);
}

std::optional<double> EvaluationError(CExpression& e, double x) { return CarriedRounding(e, x, true); }

std::optional<HiddenInRounding> SlopeLostInRounding(CExpression& e, double x) { return LostSlope(e, x); }

}  // namespace num
