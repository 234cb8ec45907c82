#pragma once
// The state of the processor's vector registers where the program's
// computations start. Code built for 256- or 512-bit registers (Qt's raster
// painting, some library routines) may leave their upper halves in use; the
// program's own numeric code, built for baseline x86-64, then pays on every
// vector instruction until they are cleared, several times its time alone.

namespace rt {

// Clears the upper halves of the vector registers on a processor that has
// them (AVX, checked once), and does nothing elsewhere. Called where every
// action of the user enters the program (plat::Guarded), and where a
// computation enters the numerics library (num::EnterComputation), so each
// computation starts as fast as in a process that never painted, whoever
// calls it.
void ClearUpperVectorState();

}  // namespace rt
