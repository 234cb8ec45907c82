#pragma once
// The value of IntegrateFormula alone, or its refusal, for tests that check
// the number and not the digits it holds.
#include <string_view>

#include "numerics/integral.h"
#include "runtime/outcome.h"

namespace num {

inline rt::Outcome<double> IntegralValue(std::string_view f, double t0, double t1, double angleFactor) {
    const rt::Outcome<FormulaIntegral> r = IntegrateFormula(f, t0, t1, angleFactor);
    if (!r.ok()) return rt::Outcome<double>::Refusal(r.message());
    return r->value;
}

}  // namespace num
