// An EAN-13 number: thirteen digits, the last one the check digit, its bar
// pattern (the GS1 / ISO/IEC 15420 symbol without quiet zones) and its
// printed text. Pages whose layout asks for "drawBarcode" build one from the
// book identifier, call UpdateCheckDigit and draw it when IsValid holds.
#pragma once

#include "foundation/Barcode.h"

#include <array>
#include <cstdint>

class EAN : public Barcode {
public:
    static constexpr int kDigits = 13;

    // Reads up to 13 characters: '0'..'9' give that digit, anything else 0;
    // a short text is padded with zeros. Any text is accepted.
    explicit EAN(const wxString& text);

    // (10 - s mod 10) mod 10 with s the sum of the first twelve digits
    // weighted 1, 3, 1, 3, ...
    int32_t ComputeCheckDigit() const;
    bool IsValid() const;
    void UpdateCheckDigit();

    // The 13 digits; grouped: "d dddddd dddddd" (15 characters).
    wxString GetText(bool grouped) const override;
    // 95 modules: "# #", digits 2-7 in number set A or B as the leading digit's
    // parity prescribes, " # # ", digits 8-13 in set C, "# #".
    wxString GetPattern() const override;

    int32_t GetDigit(int index) const { return digits_[size_t(index)]; }

private:
    std::array<int32_t, kDigits> digits_{};
};
