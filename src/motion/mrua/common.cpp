/*
 * Evaluates segment laws through rt::Checked, tests whether an equation's two sides agree within a
 * billionth of their size, and turns held values into result-line text.
 */
#include "motion/mrua/common.h"

#include <cmath>

#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"
#include "text/globals.h"

namespace mrua {

double SegmentLaw::X(double t) const { return rt::Checked(A + B * t + (a / 2) * t * t); }
double SegmentLaw::V(double t) const { return rt::Checked(B + a * t); }

bool Holds(double lhs, double rhs, double size) {
    // A NaN or infinite side always fails; with size 0 only exact equality passes.
    return std::isfinite(lhs) && std::isfinite(rhs) && std::fabs(lhs - rhs) <= 1e-9 * std::fabs(size);
}

std::string Held(const rt::Variant& v) { return text::MarkupMinus(v.ToText()); }

std::string FV(const rt::Variant& v) {
    if (v.IsEmptyText()) return "?";
    return text::FormatNum(v).ToText();
}

std::string Bare(std::string term) {
    if (!term.empty() && term[0] == ' ') term.erase(0, 1);
    return term;
}

}  // namespace mrua
