#pragma once
// Reads back a number the program printed: the number at the start of the
// text (blanks skipped, the printed minus sign taken as "-"), 0 when none.
// Tests use it to compare a shown figure with an exact value.
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/minus.h"

namespace testsupport {

inline double Val(std::string_view text) {
    const std::string plain = rt::PlainMinus(text);
    return std::strtod(plain.c_str(), nullptr);
}

}  // namespace testsupport
