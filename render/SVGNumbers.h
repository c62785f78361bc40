// How the SVG reader turns text into numbers and colours, the same in every
// locale (no setlocale, no locale-dependent strtod): a decimal point is
// always ".".
//
// A number is the longest prefix of the text that forms a decimal number:
// an optional sign, digits with an optional fraction, and an optional
// exponent ("1e-5", "2E+3", ".5", "5."). Hexadecimal and the words "inf" and
// "nan" are not numbers. Trailing text is ignored; a text without a number
// gives 0. A number too large for a double throws agg::svg::exception, so no
// infinity ever reaches the rasteriser; one too small becomes 0 or a tiny
// denormal.
#pragma once

#include <agg_color_rgba.h>
#include <agg_trans_affine.h>

#include <cstddef>

// Reads the number at the start of [first, last).
double ReadSVGNumberPrefix(const char* first, const char* last);

// Skips leading white space, then reads the number at the start of text
// (a NUL-terminated attribute value).
double ReadSVGNumber(const char* text);

// Looks a colour keyword up, exactly and case-sensitively, in the table of
// SVG 1.1's 147 keywords (plus the transparent "zzzzzzzzzzz" that closes the
// table). Returns false for any other text.
bool FindSVGColourKeyword(const char* name, size_t length, agg::rgba8* colour);

// Whether every coefficient of a transform is a finite number; a matrix
// that is not must never reach the rasteriser.
bool IsFiniteTransform(const agg::trans_affine& m);
