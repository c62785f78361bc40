// The numeric conventions every subsystem shares: angle conversion, the
// integer scaling family MulDivRound / MulDivTrunc / MulDivCeil, rounding
// and clamping into int, and the one pseudo-random source.
#pragma once

#include <cstdint>

double DegreesToRadians(double degrees);
double RadiansToDegrees(double radians);

// a * b / c, computed in double precision and turned into a 32-bit integer:
// MulDivRound to the nearest (halves away from zero), MulDivTrunc toward
// zero, MulDivCeil up. Divisors come from layout and book files, so every
// input is defined: a zero divisor, a NaN or an infinite quotient gives 0,
// and a quotient beyond the 32-bit range is clamped to INT32_MIN / INT32_MAX.
int32_t MulDivRound(double a, double b, double c);
int32_t MulDivTrunc(double a, double b, double c);
int32_t MulDivCeil(double a, double b, double c);

// `value` rounded to the nearest integer, halves away from zero (std::lround);
// for values within the int range.
int RoundToInt(double value);
// `value` clamped to the int range.
int ClampToInt(int64_t value);
// An unsigned 32-bit number from a file as a signed one, INT32_MAX beyond.
int32_t ToInt(uint32_t value);

// A pseudo-random integer from 0 to 32767, from one private generator seeded
// once from the clock. Safe to call from any thread. Scale it with
// MulDivRound(n, RandomInt(), 32767) for a value from 0 to n.
int32_t RandomInt();

// Reseeds RandomInt()'s generator (tests only).
void SeedRandomIntForTesting(uint64_t seed);
