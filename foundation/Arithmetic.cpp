/*
 * Provides angle conversion, scaling to integers and a shared random source. The scaling functions
 * form the quotient in double precision, round it in their own way and leave the range check to
 * one common conversion. Random numbers come from one generator behind a mutex, seeded from the
 * clock at first use unless a seed was set before.
 */
#include "foundation/Arithmetic.h"

#include <wx/time.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <mutex>

double DegreesToRadians(double degrees)
{
    return degrees * M_PI / 180.0;
}

double RadiansToDegrees(double radians)
{
    return radians * 180.0 / M_PI;
}

namespace {

// The quotient a * b / c, or NaN when it is not a usable number.
double Quotient(double a, double b, double c)
{
    if (c == 0.0)
        return std::numeric_limits<double>::quiet_NaN();
    return a * b / c;
}

// Casting a double outside the target range is undefined in C++, so NaN, infinities and both ends
// are handled before the cast.
int32_t ToInt32(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

} // namespace

int32_t MulDivRound(double a, double b, double c)
{
    // NaN passes through the rounding unchanged and ends as 0. For 7 * 1 / 2 this gives 4,
    // MulDivTrunc 3 and MulDivCeil 4; for -7 they give -4, -3 and -3.
    return ToInt32(std::round(Quotient(a, b, c)));
}

int32_t MulDivTrunc(double a, double b, double c)
{
    return ToInt32(std::trunc(Quotient(a, b, c)));
}

int32_t MulDivCeil(double a, double b, double c)
{
    return ToInt32(std::ceil(Quotient(a, b, c)));
}

int RoundToInt(double value)
{
    return int(std::lround(value));
}

int ClampToInt(int64_t value)
{
    return int(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

int32_t ToInt(uint32_t value)
{
    return value > uint32_t(INT32_MAX) ? INT32_MAX : int32_t(value);
}

// ---- Random numbers ------------------------------------------------------

namespace {

// SplitMix64: small, fast and well mixed; the top 15 bits give 0..32767.
class RandomSource {
public:
    int32_t Next()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!seeded_) {
            state_ = static_cast<uint32_t>(wxGetLocalTimeMillis().GetValue());
            seeded_ = true;
        }
        // Only this sum is kept between calls; the mixing below works on a copy, so equal seeds
        // give equal sequences.
        state_ += 0x9E3779B97F4A7C15ull;
        uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<int32_t>(z >> 49);
    }

    void Seed(uint64_t seed)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        state_ = seed;
        seeded_ = true;
    }

private:
    std::mutex mutex_;
    uint64_t state_ = 0;
    bool seeded_ = false;
};

RandomSource& Random()
{
    // A local static is constructed once even when several threads arrive here first together.
    static RandomSource source;
    return source;
}

} // namespace

int32_t RandomInt()
{
    return Random().Next();
}

void SeedRandomIntForTesting(uint64_t seed)
{
    Random().Seed(seed);
}
