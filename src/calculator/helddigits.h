#pragma once
// Values rounded to the digits that hold, by the rule every solved value
// shows (text/resultformat.h), under the calculator's names.
#include "text/resultformat.h"

namespace calc {

using text::HeldText;
using text::RoundToError;

}  // namespace calc
