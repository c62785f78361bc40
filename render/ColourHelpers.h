// Colours as the client data and book files write them (six hexadecimal
// digits), their luminance and mixing. An invalid wxColour means "none"
// throughout the drawing code.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// Reads text as a base-16 number the way the C library's strtoul does
// (leading white space, an optional sign and "0x" prefix; reading stops at
// the first non-digit and the digits read so far count) and returns
// (value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF), opaque. The value is
// 32-bit: no digit, or more than 32 bits, gives 0 (black). An empty text gives
// the invalid colour; "#ff8000" gives black, since '#' is no digit.
wxColour ColourFromHex(const wxString& text);
// "rrggbb" in lower case; "" for the invalid colour.
wxString ColourToHex(const wxColour& colour);
// (R * 299 + G * 587 + B * 114 + 500) / 1000, 0..255; 0 for the invalid colour.
int GetLuminance(const wxColour& colour);
// The same on the low 8 bits of each argument.
int GetRGBLuminance(int red, int green, int blue);
// Each channel round((first * (100 - p) + second * p) / 100) with p the low
// 8 bits of percent, kept to 8 bits; opaque. An invalid colour mixes as black.
wxColour MixColours(const wxColour& first, int percent, const wxColour& second);
