#pragma once
// Rounding rules of the runtime: exact halves go to the even neighbour
// (Round, integer conversions, integer division and MOD); Int is the floor.
#include <cstdint>

namespace rt {

// x rounded to `decimals` places, halves to even. decimals < 0 is invalid.
double RoundHalfEven(double x, int decimals = 0);
// x rounded to any decimal place, halves to even: a negative count rounds to
// tens, hundreds, ... (2E12 to -1 places), a count above 15 to places
// RoundHalfEven does not take (7.86E-18 to 19 places). A value with nothing
// left to round there, or not finite, comes back as it is.
double RoundToPlace(double x, int decimals);
// x rounded to `digits` significant digits, whatever its size: 2E12 keeps
// its 12 digits as well as 2E-12. 0, a count above 15 and a value that is
// not finite come back as they are.
double RoundSignificant(double x, int digits);

// The one rule for the digits that hold, shared by every place that shows a
// value known within an absolute error. The last decimal place that an
// error of at most `error` (> 0, finite) leaves sure: the place whose unit
// is at least twice the error, so the digit shown there is off by at most
// one (negative left of the units; an error near the largest double
// leaves no place).
int HeldDecimals(double error);
// Places beyond this one have a unit below the smallest normal double
// (10^-308), which a double holds to a few digits only: a value is rounded
// to them scaled up by 10^300.
inline constexpr int kFinestNormalPlace = 307;
// x rounded to `decimals` places, unless that place lies at or below the
// value's 15th significant digit: that changes nothing the general text
// shows, which rounds there itself from the value (rounding there first
// could round twice: 0.46607482561826252 to 0.466074825618262). A unit
// beyond the largest double leaves 0.
double RoundToHeldPlace(double x, int decimals);
// x rounded to HeldDecimals(error). An error of 0 or less, or not finite,
// leaves x as it is; a value smaller than the error becomes 0.
double RoundToError(double x, double error);

double IntFloor(double x);  // Int: the greatest integer <= x

// Conversions to 16- and 32-bit integers, halves to even; out of range
// raises Overflow.
int16_t CInt(double x);
int32_t CLng(double x);

// Integer division a \ b: both rounded to integers (halves to even), then
// divided with truncation. b rounding to 0 raises DivisionByZero.
double IntDiv(double a, double b);
// a MOD b: both rounded to integers, remainder with the sign of a.
double Mod(double a, double b);

// Sign: -1, 0 or 1.
int Sgn(double x);

}  // namespace rt
