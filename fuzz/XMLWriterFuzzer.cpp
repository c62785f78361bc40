// Writes any text through XMLWriter, as element text and as an attribute
// value, then reads the document back through StatefulParser. The input's
// bytes are taken four at a time as wchar_t values (any value, surrogates and
// values beyond U+10FFFF included), and once more as they are as a UTF-8
// attribute value. Aborts when the document is not well formed or does not
// read back as the text with the characters that XML forbids dropped (for
// the UTF-8 value: when the input is UTF-8).

#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"

#include "fuzz/FuzzInputStream.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

class EchoReader : public ParserDelegate {
public:
    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*&) override
    {
        if (name == L"t" && attributes.GetCount() == 2)
            attribute = attributes[1];
        if (name == L"u" && attributes.GetCount() == 2)
            utf8Attribute = attributes[1];
        return state + 1;
    }
    void Characters(int32_t state, const wxString& text) override
    {
        if (state == 2)
            text_ += text;
    }

    wxString attribute;
    wxString utf8Attribute;
    wxString text_;
};

// What a reader must get back: forbidden characters dropped, a surrogate
// pair joined, everything UTF-8 cannot carry as U+FFFD.
std::vector<uint32_t> Expected(const std::vector<wchar_t>& text, bool inAttribute)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<uint32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            const auto low = static_cast<uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out.push_back(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        if ((c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF)
            continue;
        out.push_back(c);
    }
    if (!inAttribute) {
        // Line ends in element text are normalised by every XML reader.
        std::vector<uint32_t> normalised;
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i] == 0x0D) {
                normalised.push_back(0x0A);
                if (i + 1 < out.size() && out[i + 1] == 0x0A)
                    ++i;
            } else {
                normalised.push_back(out[i]);
            }
        }
        out.swap(normalised);
    }
    return out;
}

std::vector<uint32_t> CodePoints(const wxString& text)
{
    std::vector<uint32_t> out;
    for (wxUniChar c : text)
        out.push_back(static_cast<uint32_t>(c.GetValue()));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<wchar_t> text(size / sizeof(wchar_t));
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
    // Zero ends a wide text; the writer's texts cannot hold one.
    for (wchar_t& c : text)
        if (c == 0)
            c = L'0';
    std::vector<wchar_t> terminated(text);
    terminated.push_back(0);
    const wchar_t* value = terminated.data();

    wxMemoryOutputStream out;
    XMLWriter writer(out);
    const XMLAttribute attributes[] = {{L"v", value}, {nullptr, nullptr}};
    writer.StartElement(L"doc");
    writer.StartElement(L"t", attributes);
    writer.WriteCData(value);
    writer.EndElement(L"t");
    std::string utf8(reinterpret_cast<const char*>(data), size);
    for (char& c : utf8)
        if (c == '\0')
            c = '0';
    writer.BeginStartTag("u");
    writer.AddAttribute("v", std::string_view(utf8));
    writer.EndStartTag(true);
    writer.EndElement(L"doc");
    writer.Flush();

    std::vector<char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    FuzzInputStream in(bytes.data(), bytes.size());
    EchoReader reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(in))
        std::abort();
    if (CodePoints(reader.attribute) != Expected(text, true))
        std::abort();
    if (CodePoints(reader.text_) != Expected(text, false))
        std::abort();
    // Only input that is UTF-8 has a text to compare with.
    const wxString decoded = wxString::FromUTF8(utf8.data(), utf8.size());
    bool isUTF8 = std::string(decoded.utf8_str().data()) == utf8;
    for (wxUniChar c : decoded)
        isUTF8 = isUTF8 && !(c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF);
    if (isUTF8) {
        const std::vector<wchar_t> units(decoded.wc_str(), decoded.wc_str() + decoded.length());
        if (CodePoints(reader.utf8Attribute) != Expected(units, true))
            std::abort();
    }
    return 0;
}
