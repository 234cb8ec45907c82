#pragma once
// What the integrals and the derivatives of a formula (calculus.cpp,
// derivative.cpp) share. Private to them.
#include <string_view>

#include "numerics/expression.h"

namespace num::calculus_detail {

inline double ValueAt(CExpression& e, double x) { return e.ValueFast(&x, 1); }

// Compiled for a routine that reports a bad formula by throwing.
inline void CompileOrThrow(CExpression& e, std::string_view text) {
    e.SetExpression(text);
    e.ThrowIfError();
}

}  // namespace num::calculus_detail
