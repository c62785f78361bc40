/*
 * Converts colours to and from hexadecimal text and computes luminance and mixtures from 8-bit
 * channels. ColourFromHex leaves the reading to ParseHex32 and cuts three bytes out of its 32-bit
 * result, so the top eight bits have no effect. The invalid colour is tested for before channels
 * are read.
 */
#include "render/ColourHelpers.h"

#include <cmath>
#include <cstdint>

namespace {

int HexDigitValue(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v >= '0' && v <= '9')
        return int(v - '0');
    if (v >= 'a' && v <= 'f')
        return int(v - 'a') + 10;
    if (v >= 'A' && v <= 'F')
        return int(v - 'A') + 10;
    return -1;
}

bool IsCSpace(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    return v == ' ' || v == '\t' || v == '\n' || v == '\v' || v == '\f' || v == '\r';
}

// strtoul(text, 16) with a 32-bit result: overflow and "no digits" give 0.
uint32_t ParseHex32(const wxString& text)
{
    const size_t length = text.length();
    size_t i = 0;
    while (i < length && IsCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // "0x" counts as a prefix only when a digit follows; "0xg" reads as 0.
    if (i + 2 < length && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && HexDigitValue(text[i + 2]) >= 0)
        i += 2;
    uint64_t value = 0;
    bool overflow = false;
    for (; i < length; ++i) {
        const int digit = HexDigitValue(text[i]);
        if (digit < 0)
            break;
        // The value is at most 0xFFFFFFFF before this step, so the sum fits easily in 64 bits.
        // After an overflow it restarts at 0, while the flag still forces the final result to 0.
        value = value * 16 + uint64_t(digit);
        if (value > 0xFFFFFFFFu) {
            overflow = true;
            value = 0;
        }
    }
    if (overflow)
        return 0;
    const uint32_t result = uint32_t(value);
    // A minus sign wraps modulo 2^32: "-1" becomes 0xFFFFFFFF, which ColourFromHex turns into
    // white.
    return negative ? uint32_t(0u - result) : result;
}

struct Channels {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The invalid colour reads as black; wx would assert on its channels.
Channels ChannelsOf(const wxColour& colour)
{
    if (!colour.IsOk())
        return Channels();
    return Channels{colour.Red(), colour.Green(), colour.Blue()};
}

} // namespace

wxColour ColourFromHex(const wxString& text)
{
    if (text.empty())
        return wxColour();
    const uint32_t value = ParseHex32(text);
    return wxColour((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, 255);
}

wxString ColourToHex(const wxColour& colour)
{
    if (!colour.IsOk())
        return wxString();
    return wxString::Format("%02x%02x%02x", colour.Red(), colour.Green(), colour.Blue());
}

int GetLuminance(const wxColour& colour)
{
    if (!colour.IsOk())
        return 0;
    return GetRGBLuminance(colour.Red(), colour.Green(), colour.Blue());
}

int GetRGBLuminance(int red, int green, int blue)
{
    // The weights add up to 1000, so white gives 255500 / 1000 = 255, and the 500 makes the
    // integer division round to nearest.
    return ((red & 0xFF) * 299 + (green & 0xFF) * 587 + (blue & 0xFF) * 114 + 500) / 1000;
}

wxColour MixColours(const wxColour& first, int percent, const wxColour& second)
{
    const int p = percent & 0xFF;
    auto mix = [p](int a, int b) {
        // Mixing 10 and 20 at 25 percent gives 1250 / 100 = 12.5, rounded to 13. A p above 100 can
        // leave the byte range, and the mask then wraps: 100 and 0 at 200 give -100, stored as
        // 156.
        const long v = std::lround(double(a * (100 - p) + b * p) / 100.0);
        return static_cast<unsigned char>(v & 0xFF);
    };
    const Channels a = ChannelsOf(first);
    const Channels b = ChannelsOf(second);
    return wxColour(mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue), 255);
}
