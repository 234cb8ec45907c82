#pragma once
// How far the rounding inside a computation may have moved the values it
// gives, for showing them to the digits that hold (text::RoundToError).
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
// place. A run that refuses, raises rt::RuntimeError or gives another count
// of values is left out. The values of f(data) come back in `values`.
std::vector<double> RoundingErrors(const Computation& f, const std::vector<double>& data, std::vector<double>& values);

}  // namespace num
