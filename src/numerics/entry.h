#pragma once
// Where a caller enters the numerics library for a computation of any
// length: a formula compiled, an integral, a motion, a root search, a
// derivative, a linear system.
#include "runtime/vectorstate.h"

namespace num {

// Called first at each such entry: code run before it (a paint, some of the
// C library's routines) may leave the upper halves of the vector registers
// in use, which slows every vector instruction of the computation several
// times over until they are cleared. Clearing them here makes the library
// as fast for every caller, whatever ran before; a no-op where the
// processor has no such halves.
inline void EnterComputation() { rt::ClearUpperVectorState(); }

}  // namespace num
