/*
 * Splits path data into pairs of a command and a number by moving one pointer through the text.
 * Character masks built by the constructor sort the bytes, and each step leaves its result in the
 * object, where a command stays in force until another letter replaces it.
 */
#include "render/SVGPathTokenizer.h"

#include "render/SVGException.h"
#include "render/SVGNumbers.h"

namespace {

// Sets one bit per character: 'M' is 77, so bit 5 of byte 9. Bits are only added, so the mask must
// start zeroed.
void FillMask(unsigned char* mask, const char* characters)
{
    for (const char* c = characters; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        mask[u >> 3] |= static_cast<unsigned char>(1u << (u & 7));
    }
}

// The longest run a number may take; the rest of a longer run is read as the
// next number.
constexpr int kMaxNumberLength = 255;

} // namespace

path_tokenizer::path_tokenizer()
{
    // Signs are listed here so that next() stops at them, though it reads them as the start of a
    // number.
    FillMask(commandMask_, "+-MmZzLlHhVvCcSsQqTtAaFfPp");
    FillMask(numericMask_, ".Ee0123456789");
    FillMask(separatorMask_, " ,\t\n\r");
}

// Keeps the pointer without copying, so str must outlive the reading.
void path_tokenizer::set_path_str(const char* str)
{
    position_ = str;
    lastCommand_ = 0;
    lastNumber_ = 0;
}

bool path_tokenizer::next()
{
    if (position_ == nullptr)
        return false;

    while (*position_ && !IsCommand(static_cast<unsigned char>(*position_)) &&
           !IsNumeric(static_cast<unsigned char>(*position_))) {
        if (!IsSeparator(static_cast<unsigned char>(*position_)))
            throw agg::svg::exception("path_tokenizer::next : Invalid Character %c", *position_);
        ++position_;
    }
    if (*position_ == '\0')
        return false;

    const char c = *position_;
    // "M10-5" gives M with 10, then, without a new letter, M with -5.
    if (IsCommand(static_cast<unsigned char>(c)) && c != '+' && c != '-') {
        lastCommand_ = c;
        ++position_;
        while (*position_ && IsSeparator(static_cast<unsigned char>(*position_)))
            ++position_;
        // After a final "z" lastNumber_ keeps its earlier value.
        if (*position_ == '\0')
            return true;
        // Also when a command letter follows: it then yields 0 and stays to
        // be read next.
    }
    ReadNumber();
    return true;
}

void path_tokenizer::ReadNumber()
{
    const char* start = position_;
    int length = 0;
    while (length < kMaxNumberLength && (*position_ == '+' || *position_ == '-')) {
        ++position_;
        ++length;
    }
    while (length < kMaxNumberLength && IsNumeric(static_cast<unsigned char>(*position_))) {
        const char c = *position_++;
        ++length;
        // A sign continues the run only after an exponent letter: "1e-5" is one number, "10-5"
        // two.
        if (c == 'e' || c == 'E') {
            while (length < kMaxNumberLength && (*position_ == '+' || *position_ == '-')) {
                ++position_;
                ++length;
            }
        }
    }
    lastNumber_ = ReadSVGNumberPrefix(start, position_);
}

double path_tokenizer::next(char command)
{
    if (!next())
        throw agg::svg::exception("parse_path: Unexpected end of path");
    // A new letter before command has all its numbers ends up here.
    if (last_command() != command)
        throw agg::svg::exception("parse_path: Command %c: bad or missing parameters", command);
    return last_number();
}
