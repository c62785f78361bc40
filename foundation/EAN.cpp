#include "foundation/EAN.h"

namespace {

// Number set A (odd parity), 7 modules each, most significant bit first.
// Set B is set A's complement read backwards, set C set A's complement.
constexpr unsigned char kSetA[10] = {
    0x0D, 0x19, 0x13, 0x3D, 0x23, 0x31, 0x2F, 0x3B, 0x37, 0x0B,
};

// For each leading digit, which of digits 2 to 7 use set B: bit 5 stands for
// digit 2, bit 0 for digit 7.
constexpr unsigned char kParityB[10] = {
    0x00, 0x0B, 0x0D, 0x0E, 0x13, 0x19, 0x1C, 0x15, 0x16, 0x1A,
};

unsigned SetBCode(int digit)
{
    const unsigned c = ~unsigned(kSetA[digit]) & 0x7F;
    unsigned reversed = 0;
    for (int bit = 0; bit < 7; ++bit) {
        if (c & (1u << bit))
            reversed |= 1u << (6 - bit);
    }
    return reversed;
}

void AppendModules(wxString& pattern, unsigned code)
{
    for (int bit = 6; bit >= 0; --bit)
        pattern += (code & (1u << bit)) ? '#' : ' ';
}

} // namespace

EAN::EAN(const wxString& text)
{
    int i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end() && i < kDigits; ++it, ++i) {
        const wxUniChar c = *it;
        digits_[size_t(i)] = (c >= '0' && c <= '9') ? int32_t(c.GetValue() - '0') : 0;
    }
}

int32_t EAN::ComputeCheckDigit() const
{
    int32_t sum = 0;
    for (int i = 0; i < kDigits - 1; ++i)
        sum += digits_[size_t(i)] * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

bool EAN::IsValid() const
{
    return digits_[kDigits - 1] == ComputeCheckDigit();
}

void EAN::UpdateCheckDigit()
{
    digits_[kDigits - 1] = ComputeCheckDigit();
}

wxString EAN::GetText(bool grouped) const
{
    wxString text;
    for (int i = 0; i < kDigits; ++i) {
        text += wxUniChar('0' + digits_[size_t(i)]);
        if (grouped && (i == 0 || i == 6))
            text += ' ';
    }
    return text;
}

wxString EAN::GetPattern() const
{
    wxString pattern;
    pattern.reserve(95);
    pattern += "# #";
    const unsigned parity = kParityB[digits_[0]];
    for (int i = 1; i <= 6; ++i) {
        const int digit = digits_[size_t(i)];
        const bool setB = parity & (1u << (6 - i));
        AppendModules(pattern, setB ? SetBCode(digit) : kSetA[digit]);
    }
    pattern += " # # ";
    for (int i = 7; i < kDigits; ++i)
        AppendModules(pattern, ~unsigned(kSetA[digits_[size_t(i)]]) & 0x7F);
    pattern += "# #";
    return pattern;
}
