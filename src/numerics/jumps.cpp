#include "numerics/jumps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "numerics/expression_internal.h"
#include "numerics/interval_bound.h"
#include "numerics/mathutil.h"
#include "numerics/search.h"

namespace num {

using namespace expr_internal;

namespace {

// What the walk over the program knows of a value: a number that does not
// move, s * var + t, or anything else.
struct Shape {
    enum Kind { Constant, Affine, Other } kind = Other;
    double s = 0;  // slope (Affine)
    double t = 0;  // the number (Constant) or the intercept (Affine)
};

Shape ConstantShape(double v) { return std::isfinite(v) ? Shape{Shape::Constant, 0, v} : Shape{}; }
Shape AffineShape(double s, double t) {
    if (!std::isfinite(s) || !std::isfinite(t)) return {};
    return s == 0 ? ConstantShape(t) : Shape{Shape::Affine, s, t};
}

// A constant sub-formula computed as the evaluator would, or nothing where
// it has no value (1/0): it then marks no jump nor peak.
template <class F>
std::optional<double> FoldedValue(F f) {
    double v = 0;
    if (!rt::IgnoreError("a number with no value marks no jump nor peak; evaluating the formula reports it",
                         [&] { v = f(); }))
        return std::nullopt;
    return v;
}

template <class F>
Shape Fold(F f) {
    const std::optional<double> v = FoldedValue(f);
    return v ? ConstantShape(*v) : Shape{};
}

// Where `side` changes between lo and hi (whose sides differ), to
// neighbouring doubles (or 200 halvings, which reach them from any bracket
// not spanning 0): the last double on lo's side and the first beyond it.
constexpr int kBisections = 200;

template <class S>
std::pair<double, double> Bisect(S side, double lo, double hi) {
    const auto sideLo = side(lo);
    return search_detail::Halve(
        lo, hi, [&](double x) { return side(x) != sideLo; }, kBisections);
}

// The first double in (lo, hi] at which `on` holds, given that it fails at lo
// and holds at hi.
template <class P>
double FirstWhere(P on, double lo, double hi) {
    return Bisect(on, lo, hi).second;
}

// The first u whose 12-decimal rounding reaches the rounded bound (the rise
// of BAR and STP).
double RoundedRise(double bound) {
    const double r = Round12(bound), below = r - RoundingReach(r);
    auto on = [r](double u) { return Round12(u) >= r; };
    if (on(below) || !on(r)) return r;
    return FirstWhere(on, below, r);
}

// The first u whose 12-decimal rounding passes the rounded bound (the fall
// at BAR's upper edge).
double RoundedFall(double bound) {
    const double r = Round12(bound), above = r + RoundingReach(r);
    auto past = [r](double u) { return Round12(u) > r; };
    if (past(r) || !past(above)) return r;
    return FirstWhere(past, r, above);
}

// The first u for which `u op c` has the value it keeps above c.
double ComparisonThreshold(int op, double c) {
    const bool strictAbove = op == kLe || op == kGt;  // changes just after c
    return strictAbove ? std::nextafter(c, std::numeric_limits<double>::infinity()) : c;
}

// The comparison with its operands exchanged: c < u is u > c.
int Mirrored(int op) {
    switch (op) {
    case kLt: return kGt;
    case kLe: return kGe;
    case kGt: return kLt;
    case kGe: return kLe;
    default: return op;
    }
}

// The functions constant by pieces: ENT and FIX change value where their
// argument crosses an integer, MOD and \ where either operand, rounded to
// an integer (halves to even), does.
bool IsStep(int code) { return code == kEnt || code == kFix || code == kMod || code == kIntDiv; }

// The most jumps of one such function that are placed in an interval: past
// that it changes value faster than the integrators can take in stretches.
constexpr double kMostSteps = 10000;

class Walk {
public:
    // Steps are placed within [lo, hi] (none where the range is not finite).
    explicit Walk(std::vector<Jump>& jumps, double lo = std::numeric_limits<double>::quiet_NaN(),
                  double hi = std::numeric_limits<double>::quiet_NaN())
        : jumps_(jumps), lo_(lo), hi_(hi) {}

    // Where the affine u reaches the bound and where it reaches the value w
    // at which the law changes.
    void At(const Shape& u, double bound, double w, double reach = 0) {
        auto x = [&u](double v) { return u.s == 1 && u.t == 0 ? v : (v - u.t) / u.s; };
        Jump j{x(bound), x(w), reach};
        // A step whose argument falls takes its value below w from the first
        // double past where the argument reaches it.
        if (reach > 0 && u.s < 0) j.at = std::nextafter(j.at, std::numeric_limits<double>::infinity());
        if (std::isfinite(j.bound) && std::isfinite(j.at)) jumps_.push_back(j);
    }
    void At(const Shape& u, double w) { At(u, w, w); }

    // Whether a function constant by pieces had more jumps in the interval
    // than are placed.
    bool Crowded() const { return crowded_; }

    Shape Unary(int code, const Shape& a) {
        if (a.kind == Shape::Constant) return Fold([&] { return Apply1(code, a.t); });
        if (a.kind != Shape::Affine) return {};
        if (code == kNeg) return AffineShape(-a.s, -a.t);
        if (code == kAbs || code == kSgn) At(a, 0);
        if (code == kEnt || code == kFix) Integers(code, a);
        return {};
    }

    Shape Binary(int code, const Shape& a, const Shape& b) {
        using K = Shape::Kind;
        if (a.kind == K::Constant && b.kind == K::Constant) return Fold([&] { return Apply2(code, a.t, b.t); });
        const bool ac = a.kind == K::Constant, bc = b.kind == K::Constant;
        const bool aa = a.kind == K::Affine, ba = b.kind == K::Affine;
        if (!(aa || ba) || !(aa || ac) || !(ba || bc)) return {};
        switch (code) {
        case kAdd: return AffineShape(a.s + b.s, a.t + b.t);
        case kSub: return AffineShape(a.s - b.s, a.t - b.t);
        case kMul:
            if (ac) return AffineShape(a.t * b.s, a.t * b.t);
            if (bc) return AffineShape(a.s * b.t, a.t * b.t);
            return {};
        case kDiv:
            if (bc && b.t != 0) return AffineShape(a.s / b.t, a.t / b.t);
            return {};
        case kEq:
        case kNe:
        case kLt:
        case kLe:
        case kGt:
        case kGe:
            if (aa && bc) At(a, b.t, ComparisonThreshold(code, b.t));
            if (ac && ba) At(b, a.t, ComparisonThreshold(Mirrored(code), a.t));
            return {};
        case kMin:
        case kMax:
            if (aa && bc) At(a, b.t);
            if (ac && ba) At(b, a.t);
            return {};
        case kMod:
        case kIntDiv:
            if (aa) Halves(code, a, b, true);
            if (ba) Halves(code, b, a, false);
            return {};
        default: return {};
        }
    }

    Shape Ternary(int code, const Shape& a, const Shape& b, const Shape& c) {
        using K = Shape::Kind;
        if (a.kind == K::Constant && b.kind == K::Constant && c.kind == K::Constant)
            return Fold([&] { return Apply3(code, a.t, b.t, c.t); });
        switch (code) {
        case kBar:
            if (a.kind == K::Affine) {
                if (b.kind == K::Constant) At(a, b.t, RoundedRise(b.t));
                if (c.kind == K::Constant) At(a, c.t, RoundedFall(c.t));
            }
            break;
        case kStp:
            if (b.kind == K::Affine && c.kind == K::Constant) At(b, c.t, RoundedRise(c.t));
            break;
        case kStp1:
            if (b.kind == K::Affine && c.kind == K::Constant) At(b, c.t);
            break;
        default: break;
        }
        return {};
    }

private:
    // The range of the affine u over the interval, or nothing where it has
    // none to place.
    std::optional<std::pair<double, double>> Range(const Shape& u) const {
        if (!(lo_ <= hi_) || !std::isfinite(lo_) || !std::isfinite(hi_)) return std::nullopt;
        const double p = u.s * lo_ + u.t, q = u.s * hi_ + u.t;
        if (!std::isfinite(p) || !std::isfinite(q)) return std::nullopt;
        return std::pair{std::min(p, q), std::max(p, q)};
    }

    // How far, along the variable, the rounding of computing the affine u
    // about the value v may move where it reaches v: a few units in the last
    // place of the largest of its terms there, over its slope.
    double Reach(const Shape& u, double v) const {
        constexpr double kUnits = 16;
        const double terms =
            std::max({std::fabs(v), std::fabs(u.t), std::fabs(u.s) * std::max(std::fabs(lo_), std::fabs(hi_))});
        return kUnits * Ulp(terms) / std::fabs(u.s);
    }

    // Too many to place: marked, none placed.
    bool TooMany(double first, double last) {
        if (last - first + 1 <= kMostSteps) return false;
        crowded_ = true;
        return true;
    }

    // ENT(u) and FIX(u) at each integer n that u reaches: ENT takes n's
    // value from n on, FIX the same above 0 and below 0 up to n (trunc
    // gives n there), and FIX does not change at 0.
    void Integers(int code, const Shape& u) {
        const auto range = Range(u);
        if (!range) return;
        const double first = std::ceil(range->first), last = std::floor(range->second);
        if (TooMany(first, last)) return;
        for (double n = first; n <= last; ++n) {
            if (code == kFix && n == 0) continue;
            const double w = code == kFix && n < 0 ? std::nextafter(n, std::numeric_limits<double>::infinity()) : n;
            At(u, n, w, Reach(u, n));
        }
    }

    // MOD and \ where the operand u (affine) rounds to another integer, at
    // each half k + 1/2 it reaches (which rounds to the even one of k and
    // k + 1), kept where the value changes there with the other operand
    // (a number, or affine) as it is at that point. Where one side only has
    // a value (a divisor that rounds to 0 on the other), the point is kept.
    void Halves(int code, const Shape& u, const Shape& other, bool uFirst) {
        auto range = Range(u);
        if (!range) return;
        double first = std::ceil(range->first - 0.5), last = std::floor(range->second - 0.5);
        // A divisor beyond the dividend leaves the dividend: no change there.
        if (!uFirst && other.kind == Shape::Constant) {
            const double reach = std::fabs(std::nearbyint(other.t)) + 1;
            first = std::max(first, -reach - 1);
            last = std::min(last, reach);
        }
        if (first > last || TooMany(first, last)) return;
        for (double k = first; k <= last; ++k) {
            const double h = k + 0.5;
            const double xh = (h - u.t) / u.s;
            const double o = other.kind == Shape::Constant ? other.t : other.s * xh + other.t;
            const std::optional<double> before =
                FoldedValue([&] { return uFirst ? Apply2(code, k, o) : Apply2(code, o, k); });
            const std::optional<double> after =
                FoldedValue([&] { return uFirst ? Apply2(code, k + 1, o) : Apply2(code, o, k + 1); });
            if (before.has_value() == after.has_value() && (!before || *before == *after)) continue;
            const double w = std::fmod(k, 2) == 0 ? std::nextafter(h, std::numeric_limits<double>::infinity()) : h;
            At(u, h, w, Reach(u, h));
        }
    }

    std::vector<Jump>& jumps_;
    double lo_, hi_;
    bool crowded_ = false;
};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

}  // namespace

namespace {

// The jumps placed exactly, and whether a function constant by pieces
// changed value too often in [a, b] for its jumps to be placed.
std::vector<Jump> PlacedJumps(const CExpression& e, std::string_view var, double a, double b, bool& crowded) {
    std::vector<Jump> jumps;
    crowded = false;
    if (e.ErrorCode() != 0 || e.Expression().empty()) return jumps;
    Walk walk(jumps, std::min(a, b), std::max(a, b));
    struct Mark {
        const Walk& walk;
        bool& crowded;
        ~Mark() { crowded = walk.Crowded(); }
    } mark{walk, crowded};
    std::vector<Shape> stack;
    auto pop = [&stack] {
        const Shape top = stack.back();
        stack.pop_back();
        return top;
    };
    for (const CExpression::Token& t : e.Program()) {
        const int code = t.code;
        if (code == kOperand) {
            if (t.var < 0)
                stack.push_back(ConstantShape(t.number));
            else
                stack.push_back(SameName(e.ProgramVariableName(t.var), var) ? AffineShape(1, 0) : Shape{});
            continue;
        }
        if (code == kPi || code == kRads) {
            stack.push_back(ConstantShape(code == kPi ? kPiValue : kDegToRad));
            continue;
        }
        const int n = code == kNeg || code == kNot ? 1
                      : IsBinaryOperator(code)     ? 2
                      : IsFunction(code)           ? kSymbols[code].nargs
                                                   : -1;
        if (n < 1 || static_cast<int>(stack.size()) < n) return {};  // not a program the compiler makes
        if (n == 1) {
            const Shape x = pop();
            stack.push_back(walk.Unary(code, x));
        } else if (n == 2) {
            const Shape y = pop(), x = pop();
            stack.push_back(walk.Binary(code, x, y));
        } else {
            const Shape z = pop(), y = pop(), x = pop();
            stack.push_back(walk.Ternary(code, x, y, z));
        }
    }
    const double lo = std::min(a, b), hi = std::max(a, b);
    // A jump at an end is kept: the end's stretch must be read on its side.
    std::erase_if(jumps,
                  [&](const Jump& j) { return !(lo <= j.at && j.at <= hi) && !(lo <= j.bound && j.bound <= hi); });
    std::sort(jumps.begin(), jumps.end(), [](const Jump& x, const Jump& y) { return x.at < y.at; });
    jumps.erase(std::unique(jumps.begin(), jumps.end(), [](const Jump& x, const Jump& y) { return x.at == y.at; }),
                jumps.end());
    return jumps;
}

}  // namespace

std::vector<Jump> Jumps(const CExpression& e, std::string_view var, double a, double b) {
    bool crowded = false;
    return PlacedJumps(e, var, a, b, crowded);
}

bool StepsCrowded(const CExpression& e, std::string_view var, double a, double b) {
    bool crowded = false;
    PlacedJumps(e, var, a, b, crowded);
    return crowded;
}

namespace {

// The grid on which the scan reads the side of each switch.
constexpr int kScanCells = 1000;
// A switch that changes side at more points than this along the scan turns
// faster than the scan can follow: its points are left to the integrators'
// error control rather than cut into more stretches than they can take.
constexpr size_t kMostCrossings = 250;

double Nudge(double x) { return 16 * Ulp(x); }

// The cut where the side of `sw` changes in the cell k of the grid (whose
// sides differ). The value changes where the side does, to neighbouring
// doubles; a switch that rounds its bounds (BAR, STP) is cut where its
// argument meets the bound as typed, as the affine jumps are, the sliver of
// rounding between the two read on neither side. That bound is sought from
// the change towards the side where the argument has not yet met it, over
// a few cells (a grid point may lie in the sliver).
Cut CellCut(const Switch& sw, std::vector<double>& vars, int position, const std::vector<double>& grid, size_t k) {
    auto at = [&](double x) {
        vars[static_cast<size_t>(position)] = x;
        return vars.data();
    };
    auto side = [&](double x) { return sw.Side(at(x)); };
    auto exact = [&](double x) { return sw.ExactSide(at(x)); };
    const auto [below, above] = Bisect(side, grid[k], grid[k + 1]);
    double cut = above, lowest = below, highest = above;
    if (sw.Rounds()) {
        const int before = side(below), after = side(above), exactBelow = exact(below), exactAbove = exact(above);
        constexpr size_t kReach = 4;
        if (exactBelow == before && exactAbove == before) {
            // Met beyond the change.
            for (size_t j = k + 1; j < grid.size() && j <= k + kReach; ++j)
                if (exact(grid[j]) != before) {
                    highest = cut = Bisect(exact, above, grid[j]).second;
                    break;
                }
        } else if (exactBelow == after && exactAbove == after) {
            // Met before it.
            for (size_t j = k + 1; j-- > 0 && j + kReach >= k + 1;)
                if (exact(grid[j]) != after) {
                    const auto [last, first] = Bisect(exact, grid[j], below);
                    lowest = last;
                    cut = first;
                    break;
                }
        }
    }
    return {cut, lowest - Nudge(lowest), highest + Nudge(highest)};
}

int Position(const CExpression& e, std::string_view var) {
    for (int i = 1; i <= e.VariablesCount(); ++i)
        if (SameName(e.Variable(i)->Name, var)) return i - 1;
    return -1;
}

// Cuts a few units in the last place apart are one: sorted, and each
// joined to the one before where it begins within that one's reach.
std::vector<Cut> Merged(std::vector<Cut> cuts) {
    std::sort(cuts.begin(), cuts.end(), [](const Cut& x, const Cut& y) { return x.at < y.at; });
    std::vector<Cut> merged;
    for (const Cut& c : cuts) {
        if (!merged.empty() && c.at <= merged.back().above) {
            merged.back().below = std::min(merged.back().below, c.below);
            merged.back().above = std::max(merged.back().above, c.above);
        } else {
            merged.push_back(c);
        }
    }
    return merged;
}

// The span of points [from, to] whose cuts a caller reads: for each point
// the cut nearest below it (the largest `above` at or below it), the one
// nearest above it (the least `below` at or above it), and those it lies on.
struct Window {
    double from, to;
};

// Whether cuts left out below `bound` (none reaching past it) could change
// what any point of the window reads of the merged cuts: not where a cut
// lies wholly between them and the window, below the window and beginning
// beyond `bound` (they sort before it and stay apart), and no cut before it
// reaches further up (those left out then merge only among themselves, below
// it).
bool LeftOutBelowHidden(const std::vector<Cut>& merged, double from, double bound) {
    std::optional<size_t> nearest;
    for (size_t i = 0; i < merged.size(); ++i)
        if (merged[i].above <= from && (!nearest || merged[i].above > merged[*nearest].above)) nearest = i;
    if (!nearest || !(merged[*nearest].below > bound)) return false;
    for (size_t i = 0; i < *nearest; ++i)
        if (merged[i].above > merged[*nearest].above) return false;
    return true;
}

// The same above the window: cuts left out all begin beyond `bound`.
bool LeftOutAboveHidden(const std::vector<Cut>& merged, double to, double bound) {
    std::optional<size_t> nearest;
    for (size_t i = 0; i < merged.size(); ++i)
        if (merged[i].below >= to && (!nearest || merged[i].below < merged[*nearest].below)) nearest = i;
    if (!nearest || !(merged[*nearest].above < bound)) return false;
    for (size_t i = *nearest + 1; i < merged.size(); ++i)
        if (merged[i].below < merged[*nearest].below) return false;
    return true;
}

// The cuts of a switch that changes side in the given cells of the grid
// (ascending) that a window's points read once merged with `others`: those
// of the cells about the window, and further cells on a side until the
// cuts found hide the rest from the window. A cell's cut lies within the
// cell, and for a switch that rounds its bounds within the few cells beyond
// it that CellCut searches.
std::vector<Cut> WindowCellCuts(const Switch& sw, std::vector<double>& vars, int position,
                                const std::vector<double>& grid, const std::vector<size_t>& cells,
                                const std::vector<Cut>& others, const Window& window) {
    const size_t n = cells.size(), last = grid.size() - 1;
    const size_t before = sw.Rounds() ? 3 : 0, after = sw.Rounds() ? 4 : 1;
    const auto low = [&](size_t i) { return grid[cells[i] - std::min(cells[i], before)]; };
    const auto high = [&](size_t i) { return grid[std::min(last, cells[i] + after)]; };
    // The most a cut's ends lie beyond its cells.
    const double slack = Nudge(std::max(std::fabs(grid.front()), std::fabs(grid.back())));
    size_t first = 0;
    while (first < n && high(first) < window.from) ++first;
    size_t end = first;
    while (end < n && low(end) <= window.to) ++end;
    std::vector<std::optional<Cut>> made(n);
    for (;;) {
        std::vector<Cut> cuts = others;
        for (size_t i = first; i < end; ++i) {
            if (!made[i]) made[i] = CellCut(sw, vars, position, grid, cells[i]);
            cuts.push_back(*made[i]);
        }
        const std::vector<Cut> merged = Merged(cuts);
        const bool below = first == 0 || LeftOutBelowHidden(merged, window.from, high(first - 1) + slack);
        const bool above = end == n || LeftOutAboveHidden(merged, window.to, low(end) - slack);
        if (below && above) {
            cuts.erase(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(others.size()));
            return cuts;
        }
        if (!below) --first;
        if (!above) ++end;
    }
}

std::vector<Cut> ScannedCuts(const CExpression& e, std::string_view var, double a, double b,
                             const std::optional<Window>& window) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    std::vector<Cut> cuts;
    for (const Jump& j : Jumps(e, var, lo, hi)) {
        const double at = std::clamp(j.bound, lo, hi),
                     nudge = std::max(Nudge(std::max(std::fabs(at), std::fabs(j.at))), j.reach);
        cuts.push_back({at, std::min(at, j.at) - nudge, std::max(at, j.at) + nudge});
    }
    // The switches along the variable alone that are not affine in it, each
    // on a grid that holds the points found before it: the kink of an inner
    // ABS is where an outer MAX may come back to its bound.
    const int position = Position(e, var);
    if (position >= 0 && lo < hi) {
        std::vector<Switch> switches = Switches(e, var, true);
        std::erase_if(switches, [&](const Switch& s) { return !s.Reads(position) || s.ReadsOtherThan(position); });
        if (!switches.empty()) {
            std::vector<double> grid;
            grid.reserve(kScanCells + 1 + cuts.size());
            for (int k = 0; k < kScanCells; ++k) grid.push_back(lo + k * ((hi - lo) / kScanCells));
            grid.push_back(hi);
            for (const Cut& c : cuts) grid.push_back(c.at);
            std::vector<double> vars(static_cast<size_t>(e.VariablesCount()), 0.0);
            for (const Switch& sw : switches) {
                // (A grid still strictly ascending, as the cells build it, is
                // as sorting would leave it.)
                if (std::adjacent_find(grid.begin(), grid.end(), [](double x, double y) { return !(x < y); }) !=
                    grid.end()) {
                    std::sort(grid.begin(), grid.end());
                    grid.erase(std::unique(grid.begin(), grid.end()), grid.end());
                }
                std::vector<int> side(grid.size());
                for (size_t k = 0; k < grid.size(); ++k) {
                    vars[static_cast<size_t>(position)] = grid[k];
                    side[k] = sw.Side(vars.data());
                }
                // For a window, the last switch (whose points no grid takes
                // up) is located only where the window's points read it.
                if (window && &sw == &switches.back() && !sw.Steps()) {
                    std::vector<size_t> cells;
                    for (size_t k = 0; k + 1 < grid.size() && cells.size() <= kMostCrossings; ++k)
                        if (side[k] != side[k + 1]) cells.push_back(k);
                    if (cells.size() > kMostCrossings) continue;
                    for (const Cut& c : WindowCellCuts(sw, vars, position, grid, cells, cuts, *window))
                        cuts.push_back(c);
                    continue;
                }
                std::vector<Cut> found;
                for (size_t k = 0; k + 1 < grid.size() && found.size() <= kMostCrossings; ++k) {
                    if (side[k] == side[k + 1]) continue;
                    if (!sw.Steps()) {
                        found.push_back(CellCut(sw, vars, position, grid, k));
                        continue;
                    }
                    // A value that changes more than once in the cell (ENT(X^2)
                    // past a few integers a cell) is cut at each change met
                    // from its left end on.
                    const auto value = [&](double x) {
                        vars[static_cast<size_t>(position)] = x;
                        return sw.Side(vars.data());
                    };
                    for (double from = grid[k]; found.size() <= kMostCrossings && value(from) != side[k + 1];) {
                        const auto [below, above] = Bisect(value, from, grid[k + 1]);
                        found.push_back({above, below - Nudge(below), above + Nudge(above)});
                        from = above;
                    }
                }
                if (found.size() > kMostCrossings) continue;
                for (const Cut& c : found) {
                    cuts.push_back(c);
                    grid.push_back(c.at);
                }
            }
        }
    }
    return Merged(std::move(cuts));
}

}  // namespace

std::vector<Cut> Cuts(const CExpression& e, std::string_view var, double a, double b) {
    return ScannedCuts(e, var, a, b, std::nullopt);
}

std::vector<Cut> CutsAbout(const CExpression& e, std::string_view var, double a, double b, double from, double to) {
    return ScannedCuts(e, var, a, b, Window{std::min(from, to), std::max(from, to)});
}

double Switch::Run(const std::vector<Op>& ops, const double* vars) {
    // The ops are a stretch of a compiled program, whose depth the compiler
    // holds within kStackSize: a stack that overflows or runs dry here is a
    // fault of the program, never of the formula, and no caller may let it
    // pass as a missing value.
    static_assert(CExpression::kStackSize + 2 <= 64, "a switch's stack holds any compiled program's");
    // One function of a variable or a number (ABS(SEN(X)) at every cell of
    // a scan) is read without the stack.
    if (ops.size() == 2 && ops[0].code == kOperand) {
        const int c = ops[1].code;
        if (c == kNeg || c == kNot ||
            (c != kOperand && c != kPi && c != kRads && !IsBinaryOperator(c) && kSymbols[c].nargs == 1))
            return Apply1(c, ops[0].position >= 0 ? vars[ops[0].position] : ops[0].number);
    }
    double stack[64];
    int top = 0;
    for (const Op& op : ops) {
        if (top >= 64) rt::Fault("switch argument: evaluation stack overflow");
        if (op.code == kOperand) {
            stack[top++] = op.position >= 0 ? vars[op.position] : op.number;
            continue;
        }
        if (op.code == kPi || op.code == kRads) {
            stack[top++] = op.code == kPi ? kPiValue : kDegToRad;
            continue;
        }
        const int n = op.code == kNeg || op.code == kNot ? 1 : IsBinaryOperator(op.code) ? 2 : kSymbols[op.code].nargs;
        if (top < n || top >= 64) rt::Fault("switch argument: evaluation stack out of step");
        if (n == 1) {
            stack[top - 1] = Apply1(op.code, stack[top - 1]);
        } else if (n == 2) {
            stack[top - 2] = Apply2(op.code, stack[top - 2], stack[top - 1]);
            --top;
        } else {
            stack[top - 3] = Apply3(op.code, stack[top - 3], stack[top - 2], stack[top - 1]);
            top -= 2;
        }
    }
    return top == 1 ? stack[0] : 0.0;
}

std::optional<double> Switch::TryRun(const std::vector<Op>& ops, const double* vars) {
    double v = 0;
    if (!rt::IgnoreError("an argument or bound with no value has a side of its own; evaluating the formula reports it",
                         [&] { v = Run(ops, vars); }))
        return std::nullopt;
    return v;
}

bool Switch::Jumps() const { return code_ != kAbs && code_ != kMin && code_ != kMax; }

bool Switch::Steps() const { return IsStep(code_); }

bool Switch::Rounds() const { return code_ == kBar || code_ == kStp; }

bool Switch::Differs(const double* vars) const {
    if (!Rounds()) return false;
    // Far from a bound that is a number (read once), the two agree.
    if (numberBound_) {
        if (std::isnan(boundValue_)) {
            const std::optional<double> w = TryRun(bound_, vars);
            if (!w) return false;
            boundValue_ = *w;
        }
        const std::optional<double> u = TryRun(argument_, vars);
        if (!u) return false;
        if (std::isfinite(*u) && std::isfinite(boundValue_) &&
            std::fabs(*u - boundValue_) > 2 * RoundingReach(std::max(std::fabs(*u), std::fabs(boundValue_))))
            return false;
    }
    return SideOf(vars, true) != SideOf(vars, false);
}

double Switch::BeyondSliver(const double* vars, int position) const {
    const bool itself = argument_.size() == 1 && argument_[0].code == kOperand && argument_[0].position == position;
    if (!itself || std::isnan(change_)) return std::numeric_limits<double>::quiet_NaN();
    // The rounded comparison reads the lower side below change_: the typed
    // side, which differs, lies beyond it.
    return vars[position] < change_ ? change_ : std::nextafter(change_, -std::numeric_limits<double>::infinity());
}

bool Switch::AtChange(double u, double w) const {
    if (!numberBound_ || !std::isfinite(u) || !std::isfinite(w) ||
        std::fabs(u - w) > 2 * RoundingReach(std::max(std::fabs(u), std::fabs(w))))
        return false;
    if (std::isnan(change_)) change_ = code_ == kBar && edge_ == 1 ? RoundedFall(w) : RoundedRise(w);
    return true;
}

int Switch::SideOf(const double* vars, bool rounded) const {
    // A side of its own where the argument cannot be computed.
    constexpr int kNoValue = 9;
    double u = 0, w = 0;
    // An argument and a bound that are each one variable or number (SGN(v),
    // x < 0), which every step's stages read, are read without running them.
    const auto read = [&](const Op& op) { return op.position >= 0 ? vars[op.position] : op.number; };
    if (plain_.kind != Plain::Kind::None) {
        u = read(argument_[0]);
        w = bound_.empty() ? 0.0 : read(bound_[0]);
    } else {
        const std::optional<double> argument = TryRun(argument_, vars);
        const std::optional<double> bound = bound_.empty() ? std::optional<double>(0.0) : TryRun(bound_, vars);
        if (!argument || !bound) return IsStep(code_) ? std::numeric_limits<int>::min() : kNoValue;
        u = *argument;
        w = *bound;
    }
    if (IsStep(code_)) {
        // The value itself, which is a whole number: any change of it is
        // one of the side (beyond 2^30 every double is one anyway).
        constexpr int kStepNoValue = std::numeric_limits<int>::min();
        double v = 0;
        if (!rt::IgnoreError("a step with no value has a side of its own; evaluating the formula reports it",
                             [&] { v = bound_.empty() ? Apply1(code_, u) : Apply2(code_, u, w); }))
            return kStepNoValue;
        constexpr double kWhole = 1 << 30;
        return static_cast<int>(std::fabs(v) < kWhole ? v : std::fmod(v, kWhole));
    }
    switch (code_) {
    case kAbs:
    case kSgn: return (u > 0) - (u < 0);
    case kMin: return u < w;
    case kMax: return u > w;
    case kBar:
        if (!rounded) return edge_ == 0 ? u >= w : u > w;
        if (AtChange(u, w)) return u >= change_;
        return edge_ == 0 ? RoundedAtLeast(u, w) : !RoundedAtLeast(w, u);
    case kStp:
        if (!rounded) return u >= w;
        if (AtChange(u, w)) return u >= change_;
        return RoundedAtLeast(u, w);
    case kStp1: return u >= w;
    // The comparisons as the evaluator takes them, without its dispatch:
    // the stages of every step read them.
    case kLt: return u < w;
    case kLe: return u <= w;
    case kGt: return u > w;
    case kGe: return u >= w;
    default: return Apply2(code_, u, w) != 0;
    }
}

std::vector<Switch> Switches(const CExpression& e, std::string_view var, bool withSteps) {
    std::vector<Switch> out;
    if (e.ErrorCode() != 0 || e.Expression().empty()) return out;
    const std::vector<CExpression::Token>& program = e.Program();
    // A program with no function or comparison that switches has none: the
    // drivers and every point of a table ask, so that answer costs one pass.
    const auto switches = [withSteps](int code) {
        if (withSteps && IsStep(code)) return true;
        switch (code) {
        case kAbs:
        case kSgn:
        case kLt:
        case kLe:
        case kGt:
        case kGe:
        case kMin:
        case kMax:
        case kBar:
        case kStp:
        case kStp1: return true;
        default: return false;
        }
    };
    if (std::none_of(program.begin(), program.end(), [&](const CExpression::Token& t) { return switches(t.code); }))
        return out;
    // The last answer on this thread, for the same program, variables and
    // variable: a graph's table asks at every one of its points.
    struct Memo {
        std::vector<CExpression::Token> program;
        std::vector<std::string> names;
        std::string var;
        bool withSteps = false;
        std::vector<Switch> switches;
    };
    thread_local Memo memo;
    // The variables' names in the list, an empty one, then those of the
    // program's slots: what places each operand and tells var's.
    int slots = 0;
    for (const CExpression::Token& t : program) slots = std::max(slots, t.var + 1);
    const size_t count = static_cast<size_t>(e.VariablesCount()) + 1 + static_cast<size_t>(slots);
    const auto name = [&](size_t k) -> std::string {
        const size_t listed = static_cast<size_t>(e.VariablesCount());
        if (k < listed) return e.Variable(static_cast<int>(k) + 1)->Name;
        if (k == listed) return {};
        return e.ProgramVariableName(static_cast<int>(k - listed - 1));
    };
    const auto sameToken = [](const CExpression::Token& a, const CExpression::Token& b) {
        return a.code == b.code && a.var == b.var &&
               std::bit_cast<std::uint64_t>(a.number) == std::bit_cast<std::uint64_t>(b.number);
    };
    bool same = memo.var == var && memo.withSteps == withSteps && memo.names.size() == count &&
                std::equal(program.begin(), program.end(), memo.program.begin(), memo.program.end(), sameToken);
    for (size_t k = 0; same && k < count; ++k) same = memo.names[k] == name(k);
    if (same) return memo.switches;
    std::vector<std::string> names;
    names.reserve(count);
    for (size_t k = 0; k < count; ++k) names.push_back(name(k));
    out = [&]() -> std::vector<Switch> {
        std::vector<Switch> out;
        std::vector<Jump> ignored;
        Walk walk(ignored);
        struct Entry {
            Shape shape;
            size_t begin;
            unsigned mask;
        };
        std::vector<Entry> stack;
        stack.reserve(program.size());
        std::vector<Switch::Op> ops;  // the program with each variable at its position
        ops.reserve(program.size());
        // Each program variable's position in the list, and whether it is var,
        // found once per slot (-2: not yet).
        std::vector<int> slotPosition;
        std::vector<bool> slotIsVar;
        for (size_t i = 0; i < program.size(); ++i) {
            const CExpression::Token& t = program[i];
            const int code = t.code;
            if (code == kOperand) {
                int position = -1;
                bool isVar = false;
                if (t.var >= 0) {
                    const size_t slot = static_cast<size_t>(t.var);
                    if (slot >= slotPosition.size()) {
                        slotPosition.resize(slot + 1, -2);
                        slotIsVar.resize(slot + 1, false);
                    }
                    if (slotPosition[slot] == -2) {
                        const std::string& name = e.ProgramVariableName(t.var);
                        slotPosition[slot] = Position(e, name);
                        slotIsVar[slot] = SameName(name, var);
                    }
                    position = slotPosition[slot];
                    isVar = position >= 0 && slotIsVar[slot];
                }
                if (t.var >= 0 && position < 0) return {};  // a variable the list does not hold
                ops.push_back({code, position, t.number});
                const Shape shape = t.var < 0 ? ConstantShape(t.number) : isVar ? AffineShape(1, 0) : Shape{};
                stack.push_back({shape, i, position >= 0 && position < 32 ? 1u << position : 0u});
                continue;
            }
            ops.push_back({code, -1, 0});
            if (code == kPi || code == kRads) {
                stack.push_back({ConstantShape(code == kPi ? kPiValue : kDegToRad), i, 0});
                continue;
            }
            const int n = code == kNeg || code == kNot ? 1
                          : IsBinaryOperator(code)     ? 2
                          : IsFunction(code)           ? kSymbols[code].nargs
                                                       : -1;
            if (n < 1 || n > 3 || static_cast<int>(stack.size()) < n) return {};
            Entry args[3];
            for (int k = n - 1; k >= 0; --k) {
                args[k] = stack.back();
                stack.pop_back();
            }
            auto slice = [&](int k) {
                const size_t end = k + 1 < n ? args[k + 1].begin : i;
                return std::vector<Switch::Op>(ops.begin() + static_cast<std::ptrdiff_t>(args[k].begin),
                                               ops.begin() + static_cast<std::ptrdiff_t>(end));
            };
            auto constant = [&](int k) { return args[k].shape.kind == Shape::Constant || args[k].mask == 0; };
            auto affine = [&](int k) { return args[k].shape.kind == Shape::Affine; };
            // A switch of u against w that the walk does not place exactly.
            auto add = [&](int u, int w, int edge) {
                const bool exact = affine(u) && (w < 0 || args[w].shape.kind == Shape::Constant);
                const bool comparison = code != kBar && code != kStp && code != kStp1;
                const bool exactMirror = comparison && w >= 0 && affine(w) && args[u].shape.kind == Shape::Constant;
                if (exact || exactMirror || (constant(u) && (w < 0 || constant(w)))) return;
                Switch sw;
                sw.code_ = code;
                sw.edge_ = edge;
                sw.argument_ = slice(u);
                if (w >= 0) sw.bound_ = slice(w);
                sw.mask_ = args[u].mask | (w >= 0 ? args[w].mask : 0u);
                const auto plain = [](const std::vector<Switch::Op>& o) {
                    return o.size() == 1 && o[0].code == kOperand;
                };
                if (plain(sw.argument_) && (sw.bound_.empty() || plain(sw.bound_))) {
                    using P = Switch::Plain::Kind;
                    switch (code) {
                    case kAbs:
                    case kSgn: sw.plain_.kind = P::Sign; break;
                    case kLt:
                    case kMin: sw.plain_.kind = P::Less; break;
                    case kLe: sw.plain_.kind = P::LessEq; break;
                    case kGt:
                    case kMax: sw.plain_.kind = P::Greater; break;
                    case kBar: sw.plain_.kind = edge == 0 ? P::GreaterEq : P::Greater; break;
                    default: sw.plain_.kind = P::GreaterEq; break;  // kGe, and STP and STP1 at their bound
                    }
                    const auto keep = [&](const std::vector<Switch::Op>& o, int k) {
                        if (o.empty()) return;
                        sw.plain_.at[k] = o[0].position;
                        sw.plain_.number[k] = o[0].position >= 0 ? 0.0 : o[0].number;
                    };
                    keep(sw.argument_, 0);
                    keep(sw.bound_, 1);
                }
                // The rounded comparison with a bound that is a number changes
                // at one argument.
                sw.numberBound_ = (code == kBar || code == kStp) && w >= 0 && args[w].mask == 0;
                out.push_back(std::move(sw));
            };
            // A function constant by pieces that the walk does not place:
            // an operand that reads the variable is neither a number nor
            // affine in it.
            if (withSteps && IsStep(code)) {
                bool placed = true, reads = false;
                for (int k = 0; k < n; ++k) {
                    placed = placed && (affine(k) || args[k].shape.kind == Shape::Constant);
                    reads = reads || args[k].mask != 0;
                }
                if (reads && !placed) {
                    Switch sw;
                    sw.code_ = code;
                    sw.argument_ = slice(0);
                    if (n == 2) sw.bound_ = slice(1);
                    sw.mask_ = args[0].mask | (n == 2 ? args[1].mask : 0u);
                    out.push_back(std::move(sw));
                }
            }
            switch (code) {
            case kAbs:
            case kSgn: add(0, -1, 0); break;
            case kLt:
            case kLe:
            case kGt:
            case kGe:
            case kMin:
            case kMax: add(0, 1, 0); break;
            case kBar:
                add(0, 1, 0);
                add(0, 2, 1);
                break;
            case kStp:
            case kStp1: add(1, 2, 0); break;
            default: break;
            }
            Shape shape;
            if (n == 1) shape = walk.Unary(code, args[0].shape);
            if (n == 2) shape = walk.Binary(code, args[0].shape, args[1].shape);
            if (n == 3) shape = walk.Ternary(code, args[0].shape, args[1].shape, args[2].shape);
            unsigned mask = 0;
            for (int k = 0; k < n; ++k) mask |= args[k].mask;
            stack.push_back({shape, args[0].begin, mask});
        }
        return out;
    }();
    memo = Memo{program, std::move(names), std::string(var), withSteps, out};
    return out;
}

namespace {

// The search for narrow features reads the formula at the kPeakGrid + 1
// points of a grid over [a, b]; a feature narrower than a kNarrow-th of its
// cells is one the grid, or any sampling about as dense, may pass between
// its points. In each cell the bound of the formula (interval arithmetic) is
// set against the values at the cell's ends: where the bound keeps within
// them, widened by kStandOut of the formula's size on the grid, the formula
// keeps within them all along the cell and has no feature there; elsewhere
// the cell is halved, the part whose bound reaches furthest beyond them
// first, until a point is read beyond them (a witness) or the bounds close
// in. A part whose bound reaches beyond them by less than the formula's size
// on the grid, by no more than kDecay of what its whole did, and by no more
// than half of that and the margin, shrinks with its width: that is the arithmetic's own overestimate (X-X,
// SEN(X)^2+COS(X)^2, SEN(X)/X), while a feature the part holds keeps its
// height; it is left. The halvings are capped too
// (kCellHalvings a cell, kHalvings in all); a grid point beyond both its
// neighbours is a witness as well.
constexpr size_t kPeakGrid = 32;
// The first kHalvingLevels halvings of [a, b] try whether the bound over a
// half is its ends' values to within kRoundings: then the half is left.
constexpr int kHalvingLevels = 3;
constexpr double kRoundings = 1e-12;
constexpr double kStandOut = 1e-3;
constexpr int kCellHalvings = 48, kHalvings = 512;
constexpr double kDecay = 0.75;
// A part bounded by the whole line (about a pole, a point where the formula
// divides by 0, a function the arithmetic does not follow) is halved
// kUnbounded times at most while its bound stays so: no hump the
// measurement would take lies there.
constexpr int kUnbounded = 4;
// Each witness is measured: its feature's top, and where the formula has
// fallen back from it, on each side, to half its height above the line
// through the values at the ends of the witness's stretch. The feature is a
// peak when it is narrow and stands alone: kFlank widths from its centre the
// formula is back within half its height of that line, or beyond it beside
// a neighbouring feature that is measured as one too (a crest of a wave
// falls far below the line on both sides, and an edge stays away from it
// on one, with no narrow feature there). A formula with more witnesses
// than kMostWitnesses changes at the grid's scale all along (a fast wave):
// its features are its sampling's to follow, not peaks.
constexpr double kNarrow = 3, kFlank = 6;
constexpr int kMostWitnesses = 24, kTopRefinements = 40, kHalvingsToCross = 200;
constexpr double kFewDoubles = 16, kRoughly = 1.0 / 16;
constexpr int kFlankReads = 12;
constexpr double kReach = 4 * kFlank;
constexpr int kGroup = 4;
constexpr int kInside = 4;
constexpr double kHigher = 1e-3;

struct Witness {
    double at, lo, hi;  // the point read beyond its surroundings, and its stretch
    // A neighbour's: its group, the side it was read on from the feature
    // before it, and how many features lie between it and the first.
    int group = -1, side = 0, depth = 0;
    // The line its flanks are read against: its group's first witness's
    // stretch (a wave's next crest stands over it).
    double lineLo = NAN, lineHi = NAN;
};

struct Measured {
    double at = 0, width = 0, height = 0;
    double top = 0;   // the highest point read (the lowest, for a dip)
    double sign = 1;  // 1 for a hump, -1 for a dip
    // The nearest points read along each flank still beyond half the height
    // on either side of the line (a neighbouring feature; NaN: none), and
    // whether that neighbour lies on the other side (a dip beside a hump).
    double beside[2] = {NAN, NAN};
    bool opposite[2] = {false, false};
};

// The feature about `top` measured against the line through the values at
// lo and hi.
std::optional<Measured> MeasureBetween(const ProgramBound& f, double lo, double hi, double top, double resolution,
                                       int refinements) {
    const std::optional<double> flo = f.At(lo), fhi = f.At(hi), ftop = f.At(top);
    if (!flo || !fhi || !ftop) return std::nullopt;
    auto line = [&](double x) { return *flo + (*fhi - *flo) * ((x - lo) / (hi - lo)); };
    const double s = *ftop > line(top) ? 1 : -1;
    double height = s * (*ftop - line(top));
    if (!(height > 0)) return std::nullopt;
    // Above (s = 1) or below the line by more than half the height.
    auto inside = [&](double x) {
        const std::optional<double> v = f.At(x);
        return v && s * (*v - line(x)) > height / 2;
    };
    // The last point out of the feature from `out` towards `in` (its top),
    // the nearest to the top: the distance from the top is halved while the
    // point there, or the one halfway back to the top, is out (a dip before
    // a neighbouring feature lies between them).
    auto cross = [&](double out, double in) {
        for (int k = 0; k < kHalvingsToCross; ++k) {
            const double half = in + (out - in) / 2, quarter = in + (half - in) / 2;
            if (half == out || quarter == in || quarter == half) break;
            if (!inside(half)) {
                out = half;
            } else if (!inside(quarter)) {
                out = quarter;
            } else {
                in = half;
                break;
            }
        }
        for (int k = 0; k < kHalvingsToCross && std::fabs(in - out) > resolution; ++k) {
            const double mid = out + (in - out) / 2;
            if (mid == out || mid == in) break;
            (inside(mid) ? in : out) = mid;
        }
        return out + (in - out) / 2;
    };
    Measured m;
    for (int r = 1;; ++r) {
        const double left = cross(lo, top), right = cross(hi, top);
        m = {left + (right - left) / 2, (right - left) / 2, height, top};
        if (r >= refinements) break;
        // The middle of the stretch above the level is the top of a feature
        // alike on both sides; one higher by more than kHigher of the height
        // (a witness far down a tail) is measured again.
        const std::optional<double> v = f.At(m.at);
        if (!v || !(s * (*v - line(m.at)) > height * (1 + kHigher))) break;
        top = m.at;
        height = s * (*v - line(m.at));
    }
    if (!(m.width > 0)) return std::nullopt;
    m.sign = s;
    // The rough measure is taken again between nearer points.
    if (resolution > 0) return m;
    // One feature: above half its height all between its crossings (two
    // crossed as one are not, nor crests of a wave).
    for (int k = -kInside + 1; k < kInside; ++k)
        if (!inside(m.at + m.width * k / kInside)) return std::nullopt;
    return m;
}

// The witness's feature, measured again between points as far from its
// centre on both sides (so that the tails of a hump lift the line alike),
// when narrow, alone, and standing out from that line by more than the
// margin a witness does. A hump is bounded over its stretch: one beside a
// pole, or beside a point where the formula divides 0 by 0, is the
// roundings' noise about that point, as is one a few doubles wide.
std::optional<Measured> Measure(const ProgramBound& f, const Witness& w, double a, double b, double cell,
                                double margin) {
    // Most witnesses are crests of waves or of wide humps, still above half
    // their height (over the line) a third of a cell away on both sides;
    // the others are measured roughly first.
    {
        const std::optional<double> flo = f.At(w.lo), fhi = f.At(w.hi), fat = f.At(w.at);
        if (!flo || !fhi || !fat) return std::nullopt;
        auto over = [&](double x) { return *flo + (*fhi - *flo) * ((x - w.lo) / (w.hi - w.lo)); };
        const double height = *fat - over(w.at);
        auto wide = [&](double x) {
            const std::optional<double> v = f.At(x);
            return v && (*v - over(x)) / height > 0.5;
        };
        if (wide(w.at - cell / kNarrow) && wide(w.at + cell / kNarrow)) return std::nullopt;
    }
    std::optional<Measured> m = MeasureBetween(f, w.lo, w.hi, w.at, kRoughly * cell, kTopRefinements);
    if (!m || !(m->width * kNarrow < cell) || !(m->height > margin)) return std::nullopt;
    // Within kReach widths: a wider feature it sits on curves the line
    // through points further away.
    const double reach = std::min({m->at - w.lo, w.hi - m->at, kReach * m->width});
    m = reach > m->width ? MeasureBetween(f, m->at - reach, m->at + reach, m->top, 0, kTopRefinements)
                         : MeasureBetween(f, w.lo, w.hi, m->top, 0, kTopRefinements);
    if (!m || !(m->width * kNarrow < cell) || !(m->height > margin) || !(m->width > kFewDoubles * Ulp(m->at)))
        return std::nullopt;
    // Alone, or beside neighbouring features: a point read beyond half the
    // height, on either side of the line, along the flanks from 2/3 of
    // kFlank to kFlank widths on each side is a neighbour's, measured in
    // turn (a hump beside a dip, the other lobe of a dipole). Beyond it on
    // the other side of the line on both flanks, it is a crest of a wave
    // faster than the grid, which passes by its level there over and over.
    const double lineLo = std::isnan(w.lineLo) ? w.lo : w.lineLo, lineHi = std::isnan(w.lineHi) ? w.hi : w.lineHi;
    const std::optional<double> flo = f.At(lineLo), fhi = f.At(lineHi);
    if (!flo || !fhi) return std::nullopt;
    for (int k = -kFlankReads; k <= kFlankReads; ++k) {
        if (3 * std::abs(k) < 2 * kFlankReads) continue;
        const double x = std::clamp(m->at + kFlank * m->width * k / kFlankReads, a, b);
        const double line = *flo + (*fhi - *flo) * ((x - lineLo) / (lineHi - lineLo));
        const std::optional<double> v = f.At(x);
        if (!v) return std::nullopt;
        const double off = m->sign * (*v - line);
        double& beside = m->beside[k > 0];
        if (std::fabs(off) > m->height / 2 && !(std::fabs(beside - m->at) <= std::fabs(x - m->at))) {
            beside = x;
            m->opposite[k > 0] = off < 0;
        }
    }
    // A feature between two of the other sign is a crest of a wave.
    if (!std::isnan(m->beside[0]) && !std::isnan(m->beside[1]) && m->opposite[0] && m->opposite[1]) return std::nullopt;
    // Further out, to twice kFlank widths, a neighbour stands out by a
    // quarter of the height (a narrow feature has left less there).
    for (const int side : {-1, 1}) {
        for (int k = kFlankReads + 1; k <= 2 * kFlankReads && std::isnan(m->beside[side > 0]); k += 2) {
            const double x = std::clamp(m->at + side * kFlank * m->width * k / kFlankReads, a, b);
            const double line = *flo + (*fhi - *flo) * ((x - lineLo) / (lineHi - lineLo));
            const std::optional<double> v = f.At(x);
            if (v && m->sign * (*v - line) > m->height / 4) m->beside[side > 0] = x;
        }
    }
    const std::optional<Interval> stretch = f.Over(m->at - kFlank * m->width, m->at + kFlank * m->width);
    if (!stretch || !std::isfinite(stretch->lo) || !std::isfinite(stretch->hi)) return std::nullopt;
    return m;
}

std::vector<Peak> SearchPeaks(const ProgramBound& f, double a, double b) {
    const double cell = (b - a) / kPeakGrid;
    std::array<double, kPeakGrid + 1> x{};
    std::array<std::optional<double>, kPeakGrid + 1> v{};
    std::array<bool, kPeakGrid + 1> read{};
    auto readAt = [&](size_t i, bool few) {
        if (read[i]) return;
        x[i] = i == kPeakGrid ? b : std::lerp(a, b, static_cast<double>(i) / kPeakGrid);
        v[i] = few ? f.Point(x[i]) : f.At(x[i]);
        read[i] = true;
    };
    // Halves of [a, b] over which the bound is the values at their ends
    // (a formula that rises or falls all along them, without a feature)
    // are left unread; the others are read on the grid.
    std::array<bool, kPeakGrid> left{};
    struct Half {
        size_t lo, hi;
        int level;
    };
    std::vector<Half> halves{{0, kPeakGrid, 0}};
    struct Split {
        size_t lo, mid, hi;
    };
    std::vector<Split> splits;
    while (!halves.empty()) {
        const Half h = halves.back();
        halves.pop_back();
        readAt(h.lo, true);
        readAt(h.hi, true);
        if (v[h.lo] && v[h.hi]) {
            const auto [lo, hi] = std::minmax(*v[h.lo], *v[h.hi]);
            const double room = kRoundings * std::max(std::fabs(lo), std::fabs(hi));
            const std::optional<Interval> r = f.Over(x[h.lo], x[h.hi]);
            if (r && r->lo >= lo - room && r->hi <= hi + room) {
                for (size_t i = h.lo; i < h.hi; ++i) left[i] = true;
                continue;
            }
        }
        if (h.level + 1 < kHalvingLevels) {
            const size_t mid = (h.lo + h.hi) / 2;
            // Its middle, read, is set against its ends as a grid point is
            // against its neighbours: a top there may leave both halves
            // within their ends.
            splits.push_back({h.lo, mid, h.hi});
            halves.push_back({h.lo, mid, h.level + 1});
            halves.push_back({mid, h.hi, h.level + 1});
        } else {
            for (size_t i = h.lo + 1; i < h.hi; ++i) readAt(i, false);
        }
    }
    double size = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (read[i] && v[i]) size = std::max(size, std::fabs(*v[i]));
    const double margin = kStandOut * size;
    std::vector<Witness> witnesses;
    for (Split& sp : splits) {
        readAt(sp.mid, true);
        if (!v[sp.lo] || !v[sp.mid] || !v[sp.hi]) continue;
        const auto [lo, hi] = std::minmax(*v[sp.lo], *v[sp.hi]);
        if (*v[sp.mid] > hi + margin || *v[sp.mid] < lo - margin) witnesses.push_back({x[sp.mid], x[sp.lo], x[sp.hi]});
    }
    for (size_t i = 1; i + 1 < x.size(); ++i) {
        if (left[i - 1] && left[i]) continue;
        if (!v[i - 1] || !v[i] || !v[i + 1]) continue;
        const auto [lo, hi] = std::minmax(*v[i - 1], *v[i + 1]);
        if (*v[i] > hi + margin || *v[i] < lo - margin) {
            witnesses.push_back({x[i], x[i - 1], x[i + 1]});
            // The cells on both sides hold that feature: not searched again.
            left[i - 1] = left[i] = true;
        }
    }
    // The parts of cells still searched, the one reaching furthest beyond
    // its cell's ends first.
    struct Part {
        double beyond, lo, hi;
        size_t cell;
        int unbounded;  // halvings in a row over which the bound was the whole line
        bool operator<(const Part& o) const { return beyond < o.beyond; }
    };
    std::vector<Part> parts;
    std::array<Interval, kPeakGrid> ends{};
    bool whole = false;  // the last bound was the whole line
    auto reachBeyond = [&](size_t i, double lo, double hi) {
        const std::optional<Interval> r = f.Over(lo, hi);
        whole = r && std::isinf(r->lo) && std::isinf(r->hi);
        if (!r) return 0.0;
        return std::max(r->hi - ends[i].hi, ends[i].lo - r->lo);
    };
    for (size_t i = 0; i + 1 < x.size(); ++i) {
        if (left[i] || !v[i] || !v[i + 1]) continue;
        ends[i] = {std::min(*v[i], *v[i + 1]) - margin, std::max(*v[i], *v[i + 1]) + margin};
        const double beyond = reachBeyond(i, x[i], x[i + 1]);
        if (beyond > 0) parts.push_back({beyond, x[i], x[i + 1], i, whole ? 1 : 0});
    }
    std::make_heap(parts.begin(), parts.end());
    std::array<int, kPeakGrid> halvings{};
    std::array<bool, kPeakGrid> seen{};
    for (int total = 0; !parts.empty() && total < kHalvings; ++total) {
        std::pop_heap(parts.begin(), parts.end());
        const Part p = parts.back();
        parts.pop_back();
        if (seen[p.cell] || halvings[p.cell]++ >= kCellHalvings) continue;
        const double mid = p.lo + (p.hi - p.lo) / 2;
        if (!(p.lo < mid && mid < p.hi)) continue;
        const std::optional<double> fm = f.At(mid);
        if (fm && (*fm > ends[p.cell].hi || *fm < ends[p.cell].lo)) {
            witnesses.push_back({mid, x[p.cell], x[p.cell + 1]});
            seen[p.cell] = true;
            continue;
        }
        for (const auto& [lo, hi] : {std::pair{p.lo, mid}, std::pair{mid, p.hi}}) {
            const double beyond = reachBeyond(p.cell, lo, hi);
            const int unbounded = whole ? p.unbounded + 1 : 0;
            // An overestimate in proportion to the width halves with it; a
            // feature's height beside one stays.
            const bool stays = beyond - p.beyond / 2 > margin;
            const bool holds =
                beyond > 0 && (beyond > size || beyond > kDecay * p.beyond || stays) && unbounded <= kUnbounded;
            if (holds) {
                parts.push_back({beyond, lo, hi, p.cell, unbounded});
                std::push_heap(parts.begin(), parts.end());
            }
        }
    }
    if (witnesses.size() > static_cast<size_t>(kMostWitnesses)) return {};
    // A feature met by two witnesses is kept as the higher one measured it.
    // A point on a flank read beyond half the height on the feature's side
    // is a witness of a neighbouring feature, measured between the lowest
    // point read on the way to it and the end of the witness's stretch
    // beyond it (or as far beyond it): a group of narrow features is found
    // one by one. A group is followed outwards from its first feature; one
    // still going after kGroup features on a side (or past twice
    // kMostWitnesses witnesses) is a wave whose crests stand over the line,
    // and none of its features is kept. A feature with a neighbour on a side
    // is kept when that neighbour is measured as a feature too.
    struct Found {
        Measured m;
        int group = -1;
    };
    std::vector<Found> found;
    std::vector<bool> wave;
    for (size_t i = 0; i < witnesses.size(); ++i) {
        const Witness w = witnesses[i];
        const std::optional<Measured> m = Measure(f, w, a, b, cell, margin);
        if (!m) continue;
        int group = w.group;
        if (group < 0 && (!std::isnan(m->beside[0]) || !std::isnan(m->beside[1]))) {
            group = static_cast<int>(wave.size());
            wave.push_back(false);
        }
        auto same = [&](const Found& o) { return std::fabs(o.m.at - m->at) < std::min(o.m.width, m->width); };
        auto it = std::find_if(found.begin(), found.end(), same);
        if (it == found.end()) {
            found.push_back({});
            it = found.end() - 1;
        } else if (!(m->height > it->m.height)) {
            continue;
        }
        it->m = *m;
        it->group = group;
        for (const int side : {0, 1}) {
            const double x = m->beside[side];
            if (std::isnan(x) || (w.side != 0 && (w.side > 0) != (side > 0))) continue;
            if (w.depth >= kGroup || witnesses.size() >= 2 * static_cast<size_t>(kMostWitnesses)) {
                wave[static_cast<size_t>(group)] = true;
                continue;
            }
            // The point between where the formula is nearest the line: the
            // valley before a neighbour on the feature's side, the crossing
            // before one on the other.
            const double lineLo = std::isnan(w.lineLo) ? w.lo : w.lineLo,
                         lineHi = std::isnan(w.lineHi) ? w.hi : w.lineHi;
            const std::optional<double> flo = f.At(lineLo), fhi = f.At(lineHi);
            double low = x, lowest = INFINITY;
            for (int k = 1; k < kFlankReads && flo && fhi; ++k) {
                const double y = m->at + (x - m->at) * k / kFlankReads;
                const std::optional<double> v = f.At(y);
                if (!v) continue;
                const double off = m->sign * (*v - (*flo + (*fhi - *flo) * ((y - lineLo) / (lineHi - lineLo))));
                const double near = m->opposite[side] ? std::fabs(off) : off;
                if (near < lowest) {
                    lowest = near;
                    low = y;
                }
            }
            const double far = std::clamp(x > m->at ? std::max(w.hi, 2 * x - low) : std::min(w.lo, 2 * x - low), a, b);
            if (low != x && far != x)
                witnesses.push_back(
                    {x, std::min(low, far), std::max(low, far), group, side ? 1 : -1, w.depth + 1, lineLo, lineHi});
        }
    }
    std::vector<Peak> peaks;
    // A group read as a wave's: as far from a feature as its neighbour on
    // one side, on the other, the formula stands as high again where no
    // feature was found (a crest the group did not reach).
    for (const Found& o : found) {
        if (o.group < 0) continue;
        for (const double x : o.m.beside) {
            for (const Found& n : found) {
                if (std::isnan(x) || &n == &o || !(std::fabs(n.m.at - x) <= kFlank * n.m.width) ||
                    !(n.m.width < 2 * o.m.width) || !(o.m.width < 2 * n.m.width))
                    continue;
                const double mirror = 2 * o.m.at - n.m.at;
                auto covers = [&](const Found& p) { return std::fabs(p.m.at - mirror) <= p.m.width; };
                if (std::any_of(found.begin(), found.end(), covers)) continue;
                const std::optional<double> top = f.At(o.m.top), there = f.At(mirror);
                if (top && there && std::fabs(*there - *top) < o.m.height / 2)
                    wave[static_cast<size_t>(o.group)] = true;
            }
        }
    }
    auto kept = [&](const Found& o) { return o.group < 0 || !wave[static_cast<size_t>(o.group)]; };
    for (const Found& o : found) {
        bool keep = kept(o);
        for (const double x : o.m.beside) {
            auto there = [&](const Found& n) {
                return &n != &o && kept(n) && std::fabs(n.m.at - x) <= kFlank * n.m.width;
            };
            keep = keep && (std::isnan(x) || std::any_of(found.begin(), found.end(), there));
        }
        if (keep) peaks.push_back({o.m.at, o.m.width});
    }
    std::sort(peaks.begin(), peaks.end(), [](const Peak& p, const Peak& q) { return p.at < q.at; });
    return peaks;
}

// The last searches, kept: callers ask again for the same formula over the
// same interval (each integration of a law, each stretch of an integral).
struct PeakSearch {
    std::string text, var;
    double a = 0, b = 0, angle = 0;
    std::vector<double> held;
    std::vector<Peak> peaks;
};
constexpr size_t kKeptSearches = 8;

}  // namespace

std::vector<Peak> Peaks(const CExpression& e, std::string_view var, double a, double b,
                        std::span<const double> values) {
    if (a > b) std::swap(a, b);
    if (!(a < b) || !std::isfinite(b - a)) return {};
    const ProgramBound f(e, var, values);
    if (!f.Usable()) return {};
    thread_local std::vector<PeakSearch> kept;
    const double angle = AngleFactor;
    for (const PeakSearch& s : kept)
        if (s.a == a && s.b == b && s.angle == angle && s.held == f.Held() && s.text == e.Expression() &&
            SameName(s.var, var))
            return s.peaks;
    std::vector<Peak> peaks = SearchPeaks(f, a, b);
    if (kept.size() >= kKeptSearches) kept.erase(kept.begin());
    kept.push_back({e.Expression(), std::string(var), a, b, angle, f.Held(), peaks});
    return peaks;
}

std::vector<double> JumpPoints(const CExpression& e, std::string_view var, double a, double b) {
    std::vector<double> points;
    const double lo = std::min(a, b), hi = std::max(a, b);
    for (const Jump& j : Jumps(e, var, a, b))
        if (lo < j.at && j.at < hi) points.push_back(j.at);
    return points;
}

bool ReadsVariable(const CExpression& e, std::string_view var) {
    const std::vector<CExpression::Token>& p = e.Program();
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i].code != 1 || p[i].var < 0 || !SameName(e.ProgramVariableName(p[i].var), var)) continue;
        const bool timesZero = i > 0 && i + 1 < p.size() && p[i - 1].code == 1 && p[i - 1].var < 0 &&
                               p[i - 1].number == 0 && CExpression::SymbolName(p[i + 1].code) == "*";
        if (!timesZero) return true;
    }
    return false;
}

bool ReadsAngleUnit(const CExpression& e) {
    for (const CExpression::Token& t : e.Program()) {
        const int c = t.code;
        if (ReadsAngleFactor(c) || (c >= kAtan && c <= kAsec) || c == kAtan2 || c == kRads) return true;
    }
    return false;
}

}  // namespace num
