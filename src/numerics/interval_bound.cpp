#include "numerics/interval_bound.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

#include "numerics/expression_internal.h"

namespace num {

using namespace expr_internal;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 2 * 3.14159265358979323846;

// A value of the walk: a bound, or no value at any point of the interval.
struct Range {
    double lo = -kInf, hi = kInf;
    bool none = false;

    bool Point() const { return !none && lo == hi; }
    bool Holds(double x) const { return !none && lo <= x && x <= hi; }
};

constexpr Range kWhole{};
constexpr Range kNone{0, 0, true};

Range Of(double lo, double hi) {
    if (std::isnan(lo) || std::isnan(hi)) return kWhole;
    return {std::min(lo, hi), std::max(lo, hi), false};
}

Range Hull(const Range& a, const Range& b) {
    if (a.none) return b;
    if (b.none) return a;
    return {std::min(a.lo, b.lo), std::max(a.hi, b.hi), false};
}

// The hull of some numbers (NaN, from inf - inf, widens to the line).
Range Corners(std::initializer_list<double> xs) {
    double lo = kInf, hi = -kInf;
    for (const double x : xs) {
        if (std::isnan(x)) return kWhole;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    return {lo, hi, false};
}

// A product where a factor is 0 is 0: every value the formula takes is finite.
double Times(double x, double y) { return x == 0 || y == 0 ? 0.0 : x * y; }

Range Mul(const Range& a, const Range& b) {
    return Corners({Times(a.lo, b.lo), Times(a.lo, b.hi), Times(a.hi, b.lo), Times(a.hi, b.hi)});
}

Range Div(const Range& a, const Range& b) {
    if (b.lo == 0 && b.hi == 0) return kNone;
    if (b.lo <= 0 && b.hi >= 0) return kWhole;
    return Corners({a.lo / b.lo, a.lo / b.hi, a.hi / b.lo, a.hi / b.hi});
}

// x^c for a number c, over a; negative bases have no value under a
// fractional power, 0 none under a negative one.
Range PowConst(Range a, double c) {
    if (c == 0) return {1, 1, false};
    const bool integral = c == std::floor(c);
    if (!integral) {
        if (a.hi < 0) return kNone;
        a.lo = std::max(a.lo, 0.0);
    }
    const bool spansZero = a.lo <= 0 && a.hi >= 0;
    if (spansZero && c < 0) return a.lo == 0 && a.hi == 0 ? kNone : kWhole;
    // Squares and cubes as products, as the evaluator takes them.
    auto power = [c](double x) { return c == 2 ? x * x : c == 3 ? x * x * x : std::pow(x, c); };
    const double pl = power(a.lo), ph = power(a.hi);
    if (spansZero && integral && std::fmod(c, 2) == 0) return Corners({0.0, pl, ph});
    return Corners({pl, ph});
}

Range Pow(const Range& a, const Range& b) {
    if (b.Point()) return PowConst(a, b.lo);
    if (!(a.lo > 0)) return kWhole;
    return Corners({std::pow(a.lo, b.lo), std::pow(a.lo, b.hi), std::pow(a.hi, b.lo), std::pow(a.hi, b.hi)});
}

// sin (phase 0) or cos (phase a quarter turn) over a range in radians:
// the values at the ends, and 1 or -1 where a top or a bottom lies inside.
Range Wave(const Range& x, bool cosine) {
    if (!(x.hi - x.lo < kTwoPi) || std::fabs(x.lo) > 1e15 || std::fabs(x.hi) > 1e15) return {-1, 1, false};
    const double a = cosine ? std::cos(x.lo) : std::sin(x.lo), b = cosine ? std::cos(x.hi) : std::sin(x.hi);
    Range r{std::min(a, b), std::max(a, b), false};
    // Where the top and the bottom lie, each a whole turn apart; a hair of
    // room for the rounding of the turns.
    const double top = cosine ? 0.0 : kTwoPi / 4, bottom = top + kTwoPi / 2;
    const double slack = 1e-12 * (1 + std::fabs(x.hi));
    auto meets = [&](double at) {
        const double k = std::ceil((x.lo - slack - at) / kTwoPi);
        return at + k * kTwoPi <= x.hi + slack;
    };
    if (meets(top)) r.hi = 1;
    if (meets(bottom)) r.lo = -1;
    return r;
}

// A function that rises (or falls) all along its domain [dlo, dhi], read at
// the ends of the part of a inside it.
template <class F>
Range Monotone(const Range& a, double dlo, double dhi, F f) {
    const double lo = std::max(a.lo, dlo), hi = std::min(a.hi, dhi);
    if (lo > hi) return kNone;
    return Corners({f(lo), f(hi)});
}

// A function the walk does not follow: its value where every argument is a
// number, the whole line otherwise.
template <class F>
Range Exact(bool points, F f) {
    if (!points) return kWhole;
    double v = 0;
    if (!rt::IgnoreError("a bound of a part with no value at its only point is no value", [&] { v = f(); }))
        return kNone;
    return {v, v, false};
}

// Whether u >= c holds at every pair of points (1), at none (0), or may do
// either (-1); `reach` widens the doubt for comparisons that round.
int Decided(const Range& u, const Range& c, double reach) {
    if (u.lo > c.hi + reach) return 1;
    if (u.hi < c.lo - reach) return 0;
    if (reach == 0 && u.lo >= c.hi) return 1;
    return -1;
}

double Reach(const Range& a, const Range& b) {
    const double m = std::max({std::fabs(a.lo), std::fabs(a.hi), std::fabs(b.lo), std::fabs(b.hi)});
    return std::isfinite(m) ? 2 * RoundingReach(m) : kInf;
}

// a < b (a <= b) at every pair of points (1), at none (0), or either (-1).
int Less(const Range& a, const Range& b) { return a.hi < b.lo ? 1 : a.lo >= b.hi ? 0 : -1; }
int LessEqual(const Range& a, const Range& b) { return a.hi <= b.lo ? 1 : a.lo > b.hi ? 0 : -1; }

Range Truths(int decided) {
    if (decided < 0) return {-1, 0, false};
    return decided ? Range{-1, -1, false} : Range{0, 0, false};
}

Range Unary(int code, const Range& a, double af) {
    if (a.none) return kNone;
    switch (code) {
    case kNeg: return {-a.hi, -a.lo, false};
    case kAbs:
        if (a.lo >= 0) return a;
        if (a.hi <= 0) return {-a.hi, -a.lo, false};
        return {0, std::max(-a.lo, a.hi), false};
    case kSgn: return Of(a.lo > 0 ? 1 : a.lo == 0 ? 0 : -1, a.hi < 0 ? -1 : a.hi == 0 ? 0 : 1);
    case kExp: return Of(std::exp(a.lo), std::exp(a.hi));
    case kLn:
    case kLog10: {
        if (!(a.hi > 0)) return kNone;
        const double d = code == kLn ? 1 : std::log(10.0);
        return {a.lo > 0 ? std::log(a.lo) / d : -kInf, std::log(a.hi) / d, false};
    }
    case kSqrt: return Monotone(a, 0, kInf, [](double x) { return std::sqrt(x); });
    case kCbrt: return Monotone(a, 0, kInf, [](double x) { return std::pow(x, 1.0 / 3.0); });
    case kSen:
    case kCos: return Wave(Mul(a, {af, af, false}), code == kCos);
    case kSenh: return Of(std::sinh(a.lo), std::sinh(a.hi));
    case kCosh: {
        const double l = std::cosh(a.lo), h = std::cosh(a.hi);
        return a.lo <= 0 && a.hi >= 0 ? Range{1, std::max(l, h), false} : Of(l, h);
    }
    case kGar: return Mul(a, {kDegToRad, kDegToRad, false});
    case kRag: return Mul(a, {kRadToDeg, kRadToDeg, false});
    case kEnt: return Of(std::floor(a.lo), std::floor(a.hi));
    case kFix: return Of(std::trunc(a.lo), std::trunc(a.hi));
    case kAtan: return Monotone(a, -kInf, kInf, [](double x) { return ArcTanDeg(x); });
    case kAsen: return Monotone(a, -1, 1, [](double x) { return ArcSinDeg(x); });
    case kAcos: return Monotone(a, -1, 1, [](double x) { return ArcCosDeg(x); });
    default: return Exact(a.Point(), [&] { return Apply1(code, a.lo); });
    }
}

Range Binary(int code, const Range& a, const Range& b) {
    if (a.none || b.none) return kNone;
    switch (code) {
    case kAdd: return Of(a.lo + b.lo, a.hi + b.hi);
    case kSub: return Of(a.lo - b.hi, a.hi - b.lo);
    case kMul: return Mul(a, b);
    case kDiv:
    case kCoc: return Div(a, b);
    case kPow: return Pow(a, b);
    case kMin: return {std::min(a.lo, b.lo), std::min(a.hi, b.hi), false};
    case kMax: return {std::max(a.lo, b.lo), std::max(a.hi, b.hi), false};
    case kLt: return Truths(Less(a, b));
    case kGt: return Truths(Less(b, a));
    case kLe: return Truths(LessEqual(a, b));
    case kGe: return Truths(LessEqual(b, a));
    case kEq:
    case kNe: {
        const bool apart = a.hi < b.lo || b.hi < a.lo, same = a.Point() && b.Point() && a.lo == b.lo;
        const int equal = same ? 1 : apart ? 0 : -1;
        return Truths(equal < 0 ? -1 : code == kEq ? equal : 1 - equal);
    }
    default: return Exact(a.Point() && b.Point(), [&] { return Apply2(code, a.lo, b.lo); });
    }
}

Range Ternary(int code, const Range& a, const Range& b, const Range& c) {
    switch (code) {
    case kIif:
        if (a.none) return kNone;
        if (!a.Holds(0)) return b;
        if (a.Point()) return c;
        return Hull(b, c);
    case kStp1: {
        if (a.none || b.none || c.none) return kNone;
        const int on = Decided(b, c, 0);
        return on < 0 ? Range{0, 1, false} : Range{static_cast<double>(on), static_cast<double>(on), false};
    }
    case kStp: {
        if (a.none || b.none || c.none) return kNone;
        const int on = Decided(b, c, Reach(b, c));
        // Past the bound: (u - c)^n, with the rounding's sliver read as 0.
        const Range d = Binary(kSub, b, c);
        const Range power = Binary(kPow, {std::max(d.lo, 0.0), std::max(d.hi, 0.0), false}, a);
        if (on == 0) return {0, 0, false};
        if (on == 1) return power;
        return Hull(power, {0, 0, false});
    }
    case kBar: {
        if (a.none || b.none || c.none) return kNone;
        const int above = Decided(a, b, Reach(a, b)), below = Decided(c, a, Reach(a, c));
        if (above == 0 || below == 0) return {0, 0, false};
        if (above == 1 && below == 1) return {1, 1, false};
        return {0, 1, false};
    }
    default:
        if (a.none || b.none || c.none) return kNone;
        return Exact(a.Point() && b.Point() && c.Point(), [&] { return Apply3(code, a.lo, b.lo, c.lo); });
    }
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

int Arguments(int code) {
    if (code == kNeg || code == kNot) return 1;
    if (IsBinaryOperator(code)) return 2;
    if (IsFunction(code)) return kSymbols[code].nargs;
    return -1;
}

}  // namespace

ProgramBound::ProgramBound(const CExpression& e, std::string_view var, std::span<const double> values)
    : program_(e.Program()) {
    if (e.ErrorCode() != 0 || e.Expression().empty()) return;
    int slots = 0;
    for (const CExpression::Token& t : program_) slots = std::max(slots, t.code == kOperand ? t.var + 1 : 0);
    held_.assign(static_cast<size_t>(slots), 0.0);
    moving_.assign(static_cast<size_t>(slots), false);
    bool reads = false, held = true;
    for (int s = 0; s < slots; ++s) {
        const std::string& name = e.ProgramVariableName(s);
        const size_t k = static_cast<size_t>(s);
        if (SameName(name, var)) {
            moving_[k] = reads = true;
            continue;
        }
        // The value bound at the variable's place in the list, or its own.
        for (int p = 1; p <= e.VariablesCount(); ++p) {
            const std::shared_ptr<CVariable> v = e.Variable(p);
            if (!SameName(v->Name, name)) continue;
            if (static_cast<size_t>(p) <= values.size())
                held_[k] = values[static_cast<size_t>(p - 1)];
            else
                held = held && rt::IgnoreError("a variable with no number: the formula is not bounded",
                                               [&] { held_[k] = SlotValue(v->Value); });
        }
        held = held && std::isfinite(held_[k]);
    }
    usable_ = reads && held;
    // The values read by the evaluator's own fast entry: the held ones at
    // their places in the list, the moving one set at each point.
    vars_.assign(static_cast<size_t>(e.VariablesCount()), 0.0);
    for (int p = 1; p <= e.VariablesCount(); ++p) {
        const size_t k = static_cast<size_t>(p - 1);
        const std::shared_ptr<CVariable> v = e.Variable(p);
        if (SameName(v->Name, var))
            movingAt_ = k;
        else if (k < values.size())
            vars_[k] = values[k];
        else
            rt::IgnoreError("a variable with no number reads as 0; the bound refuses it",
                            [&] { vars_[k] = SlotValue(v->Value); });
    }
    if (!usable_) return;
    source_ = &e;
    Fold();
}

// The parts of the program that do not read the moving variable (numbers,
// held variables, the terms +0*T that bind a law's variables) made one
// number each, as the bound over any interval reads them.
void ProgramBound::Fold() {
    const double af = AngleFactor;
    struct Part {
        size_t from;
        bool moves;
        Range value;
    };
    std::vector<Part> parts;
    std::vector<CExpression::Token> out;
    auto number = [](double v) { return CExpression::Token{static_cast<int16_t>(kOperand), -1, v}; };
    for (const CExpression::Token& t : program_) {
        const int code = t.code;
        if (code == kOperand || code == kPi || code == kRads) {
            const bool moves = code == kOperand && t.var >= 0 && moving_[static_cast<size_t>(t.var)];
            double v = t.number;
            if (code == kOperand && t.var >= 0 && !moves) v = held_[static_cast<size_t>(t.var)];
            if (code != kOperand) v = code == kPi ? kPiValue : kDegToRad;
            parts.push_back({out.size(), moves, {v, v, false}});
            out.push_back(moves ? t : number(v));
            continue;
        }
        const int args = Arguments(code);
        if (args < 1 || static_cast<size_t>(args) > parts.size()) return;  // not a program the compiler makes
        const size_t first = parts.size() - static_cast<size_t>(args);
        bool moves = false;
        for (size_t k = first; k < parts.size(); ++k) moves = moves || parts[k].moves;
        Range value = kWhole;
        if (!moves) {
            Range args3[3];
            for (size_t k = 0; k < static_cast<size_t>(args); ++k) args3[k] = parts[first + k].value;
            value = args == 1   ? Unary(code, args3[0], af)
                    : args == 2 ? Binary(code, args3[0], args3[1])
                                : Ternary(code, args3[0], args3[1], args3[2]);
        }
        const size_t from = parts[first].from;
        parts.resize(first);
        if (!moves && value.Point()) {
            out.resize(from);
            out.push_back(number(value.lo));
        } else {
            out.push_back(t);
            moves = true;  // kept as a program, read at every bound
        }
        parts.push_back({from, moves, value});
    }
    program_ = std::move(out);
}

std::optional<Interval> ProgramBound::Over(double lo, double hi) const {
    if (!usable_) return std::nullopt;
    const double af = AngleFactor;
    std::array<Range, CExpression::kStackSize + 2> stack;
    size_t n = 0;
    for (const CExpression::Token& t : program_) {
        const int code = t.code;
        Range r;
        if (code == kOperand) {
            if (t.var < 0) {
                r = {t.number, t.number, false};
            } else {
                const size_t k = static_cast<size_t>(t.var);
                r = moving_[k] ? Range{lo, hi, false} : Range{held_[k], held_[k], false};
            }
        } else if (code == kPi || code == kRads) {
            const double v = code == kPi ? kPiValue : kDegToRad;
            r = {v, v, false};
        } else {
            const int args = Arguments(code);
            if (args < 1 || static_cast<size_t>(args) > n) return std::nullopt;
            n -= static_cast<size_t>(args);
            const Range* in = &stack[n];
            r = args == 1   ? Unary(code, in[0], af)
                : args == 2 ? Binary(code, in[0], in[1])
                            : Ternary(code, in[0], in[1], in[2]);
        }
        if (n >= stack.size()) return std::nullopt;
        stack[n++] = r;
    }
    if (n != 1 || stack[0].none) return std::nullopt;
    return Interval{stack[0].lo, stack[0].hi};
}

std::optional<double> ProgramBound::At(double x) const {
    if (!usable_) return std::nullopt;
    if (!expr_) expr_ = std::make_unique<CExpression>(*source_);
    vars_[movingAt_] = x;
    double v = 0;
    if (!rt::IgnoreError("a point where the formula has no value",
                         [&] { v = expr_->ValueFast(vars_.data(), static_cast<int>(vars_.size())); }))
        return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> ProgramBound::Point(double x) const {
    const std::optional<Interval> r = Over(x, x);
    if (r && r->lo == r->hi) return std::isfinite(r->lo) ? std::optional<double>(r->lo) : std::nullopt;
    return At(x);
}

}  // namespace num
