#pragma once
// Bounds of a formula over an interval of one of its variables, by interval
// arithmetic over its compiled program: the true values at every point of the
// interval where the formula has one lie inside the bound, whatever the
// formula is (a function the arithmetic does not follow bounds to the whole
// line). The search for narrow features (Peaks) asks where a bound is much
// wider than what samples of the formula show.
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "numerics/expression.h"

namespace num {

struct Interval {
    double lo = 0, hi = 0;
};

// The formula with one variable moving and the others held: those bound
// through `values` as ValueFast binds them (by position in the variable
// list), the rest at the values they hold. Trigonometric functions read the
// angle unit in force when the bound is made.
class ProgramBound {
public:
    ProgramBound(const CExpression& e, std::string_view var, std::span<const double> values);

    // Whether the program reads the moving variable and can be bounded at
    // all (it compiled, and every held variable has a number).
    bool Usable() const { return usable_; }
    // A bound of the values over [lo, hi]; nothing where the formula has no
    // value at any point of it.
    std::optional<Interval> Over(double lo, double hi) const;
    // The value at x, nothing where the formula has none (a run-time error).
    std::optional<double> At(double x) const;
    // The same, read as the bound over the point x where that is one number
    // (the arithmetic on numbers is the evaluator's), else as At: cheaper
    // for a few reads, At for many.
    std::optional<double> Point(double x) const;
    // The values of the held variables, by program slot.
    const std::vector<double>& Held() const { return held_; }

private:
    void Fold();

    std::vector<CExpression::Token> program_;
    std::vector<double> held_;  // by program slot
    std::vector<bool> moving_;  // by program slot
    bool usable_ = false;
    // Values are read by a copy of the formula (made at the first read; the
    // formula outlives the bound), with its variables bound by position in
    // its list.
    const CExpression* source_ = nullptr;
    mutable std::unique_ptr<CExpression> expr_;
    mutable std::vector<double> vars_;
    size_t movingAt_ = 0;
};

}  // namespace num
