// A colour's red, green and blue and whether it is set, in one word: what a
// book file writes of a colour. Boxes keep one beside each of their
// colours, so that writing a book reads plain numbers instead of calling
// into the toolkit's colour data, one more memory block per colour.
#pragma once

#include <wx/colour.h>

#include <cstdint>

class ColourCode {
public:
    // Not set, as the invalid colour.
    constexpr ColourCode() = default;
    constexpr ColourCode(uint8_t red, uint8_t green, uint8_t blue)
        : code_(kSet | uint32_t(red) << 16 | uint32_t(green) << 8 | blue)
    {
    }
    explicit ColourCode(const wxColour& colour)
        : code_(colour.IsOk() ? ColourCode(colour.Red(), colour.Green(), colour.Blue()).code_ : 0)
    {
    }

    constexpr bool IsSet() const { return code_ != 0; }
    // 0xRRGGBB; 0 when not set.
    constexpr uint32_t GetRGB() const { return code_ & 0xFFFFFF; }

    constexpr bool operator==(ColourCode other) const { return code_ == other.code_; }
    constexpr bool operator!=(ColourCode other) const { return code_ != other.code_; }

private:
    static constexpr uint32_t kSet = 0x1000000;
    uint32_t code_ = 0;
};
