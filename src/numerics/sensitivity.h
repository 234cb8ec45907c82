#pragma once
// How far the rounding inside a computation may have moved the values it
// gives, for showing them to the digits that hold (text::RoundToError).
#include <cstddef>
#include <functional>
#include <vector>

namespace num {

// A computation of values from data: an empty result is a refusal.
using Computation = std::function<std::vector<double>(const std::vector<double>&)>;

// An error bound of each value of f(data): the rounding of the data and of
// the arithmetic inside f acts as a move of the data by a few units of their
// last place, so f is run again with each datum moved by kRoundingMove
// units of its last place either way; each value's bound is the sum over
// the data of its larger move, plus kRoundingMove units of its own last
// place. A run that refuses, raises rt::RuntimeError, or gives fewer values
// is left out. The values of f(data) come back in `values`.
//
// Values that come as solutions of `perSolution` values each (the roots of
// an equation, each with what follows from it) are compared solution by
// solution: a moved run's solutions are paired with the first run's nearest
// ones, since the order in which an equation's roots come may swap when a
// coefficient moves through 0, and a moved run that splits a double root
// into two pairs each first solution with the nearer of them. 0: the values
// are one solution.
std::vector<double> RoundingErrors(const Computation& f, const std::vector<double>& data, std::vector<double>& values,
                                   size_t perSolution = 0);

// The solutions of `moved` (groups of `per` values) put in the order of
// those of `first` they are nearest to, measured in the first value in which
// the first solutions differ; empty when `moved` has fewer solutions than
// `first`, or values that are not whole solutions.
std::vector<double> PairedSolutions(const std::vector<double>& first, const std::vector<double>& moved, size_t per);

}  // namespace num
