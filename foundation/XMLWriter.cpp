#include "foundation/XMLWriter.h"

#include "foundation/XMLValues.h"

#include <wx/stream.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr char kCDataOpen[] = "<![CDATA[";
constexpr char kCDataClose[] = "]]>";

enum class TextMode { Raw, CData, Attribute };

size_t Length(const wchar_t* text)
{
    return text == nullptr ? 0 : std::wcslen(text);
}

// Characters that XML 1.0 does not allow anywhere in a document; a reader
// would refuse the whole file, so they are left out.
bool IsForbidden(uint32_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

void AppendUTF8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads the code point at text[i] and advances i. A surrogate pair (text
// that came from UTF-16) is joined; whatever UTF-8 cannot carry (a lone
// surrogate, a value beyond U+10FFFF) becomes U+FFFD, so the text keeps a
// visible mark instead of vanishing.
uint32_t NextCodePoint(const wchar_t* text, size_t length, size_t& i)
{
    const auto c = static_cast<uint32_t>(text[i++]);
    if (c >= 0xD800 && c <= 0xDBFF && i < length) {
        const auto low = static_cast<uint32_t>(text[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

void AppendAttributeValue(std::string& out, const wchar_t* text)
{
    const size_t length = Length(text);
    for (size_t i = 0; i < length;) {
        const uint32_t c = NextCodePoint(text, length, i);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Readers turn a raw TAB, LF or CR in an attribute value into a
        // blank; as references they come back unchanged.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (!IsForbidden(c))
                AppendUTF8(out, c);
        }
    }
}

} // namespace

XMLWriter::XMLWriter(wxOutputStream& stream)
    : stream_(stream)
{
}

void XMLWriter::WriteRaw(const wchar_t* text)
{
    WriteRaw(text, Length(text));
    Flush();
}

void XMLWriter::WriteRaw(const wxString& text)
{
    WriteRaw(text.wc_str(), text.length());
    Flush();
}

void XMLWriter::WriteRaw(const wchar_t* text, size_t length)
{
    for (size_t i = 0; i < length;) {
        const uint32_t c = NextCodePoint(text, length, i);
        if (!IsForbidden(c))
            AppendUTF8(out_, c);
    }
}

void XMLWriter::WriteCData(const wchar_t* text)
{
    WriteCData(text, Length(text));
    Flush();
}

void XMLWriter::WriteCData(const wxString& text)
{
    WriteCData(text.wc_str(), text.length());
    Flush();
}

void XMLWriter::WriteCData(const wchar_t* text, size_t length)
{
    if (!inCData_) {
        out_ += kCDataOpen;
        inCData_ = true;
        cdataBrackets_ = 0;
    }
    for (size_t i = 0; i < length;) {
        const uint32_t c = NextCodePoint(text, length, i);
        if (IsForbidden(c))
            continue;
        if (c == '>' && cdataBrackets_ >= 2) {
            // "]]>" would end the section early: close it after the "]]",
            // open a new one and put the ">" there.
            out_ += kCDataClose;
            out_ += kCDataOpen;
        }
        cdataBrackets_ = c == ']' ? std::min(cdataBrackets_ + 1, 2) : 0;
        AppendUTF8(out_, c);
    }
}

void XMLWriter::CloseCData()
{
    if (inCData_) {
        out_ += kCDataClose;
        inCData_ = false;
    }
}

void XMLWriter::StartElement(const wchar_t* name, const XMLAttribute* attributes, bool empty)
{
    CloseCData();
    if (!declarationWritten_) {
        out_ += kDeclaration;
        declarationWritten_ = true;
    }
    out_ += '<';
    WriteRaw(name, Length(name));
    for (const XMLAttribute* a = attributes; a != nullptr && a->name != nullptr; ++a) {
        out_ += ' ';
        WriteRaw(a->name, Length(a->name));
        out_ += "=\"";
        AppendAttributeValue(out_, a->value);
        out_ += '"';
    }
    out_ += empty ? "/>\n" : ">";
    Flush();
}

void XMLWriter::EndElement(const wchar_t* name)
{
    CloseCData();
    out_ += "</";
    WriteRaw(name, Length(name));
    out_ += ">\n";
    Flush();
}

void XMLWriter::WriteTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                 const wchar_t* text)
{
    WriteTextElement(name, attributes, text, Length(text));
}

void XMLWriter::WriteTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                 const wxString& text)
{
    WriteTextElement(name, attributes, text.wc_str(), text.length());
}

void XMLWriter::WriteTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                 const wchar_t* text, size_t length)
{
    if (length == 0) {
        StartElement(name, attributes, true);
        return;
    }
    StartElement(name, attributes, false);
    WriteCData(text, length);
    EndElement(name);
}

void XMLWriter::WriteOptionalTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                         const wchar_t* text)
{
    const size_t length = Length(text);
    if (length != 0)
        WriteTextElement(name, attributes, text, length);
}

void XMLWriter::WriteOptionalTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                         const wxString& text)
{
    if (!text.empty())
        WriteTextElement(name, attributes, text.wc_str(), text.length());
}

void XMLWriter::WriteRawElement(const wchar_t* name, const wchar_t* text,
                                const XMLAttribute* attributes)
{
    WriteRawElement(name, text, Length(text), attributes);
}

void XMLWriter::WriteRawElement(const wchar_t* name, const wxString& text,
                                const XMLAttribute* attributes)
{
    WriteRawElement(name, text.wc_str(), text.length(), attributes);
}

void XMLWriter::WriteRawElement(const wchar_t* name, const wchar_t* text, size_t length,
                                const XMLAttribute* attributes)
{
    StartElement(name, attributes, false);
    WriteRaw(text, length);
    EndElement(name);
}

void XMLWriter::WriteBoolElement(const wchar_t* name, bool value, const XMLAttribute* attributes)
{
    WriteRawElement(name, value ? kXMLTrue : kXMLFalse, attributes);
}

void XMLWriter::WriteDateElement(const wchar_t* name, const wxDateTime& value,
                                 const XMLAttribute* attributes)
{
    WriteRawElement(name, FormatDate(value), attributes);
}

void XMLWriter::WriteTimeElement(const wchar_t* name, const wxDateTime& value,
                                 const XMLAttribute* attributes)
{
    WriteRawElement(name, FormatTime(value), attributes);
}

void XMLWriter::WriteDateTimeElement(const wchar_t* name, const wxDateTime& value,
                                     const XMLAttribute* attributes)
{
    WriteRawElement(name, FormatDateTime(value), attributes);
}

void XMLWriter::WriteLongElement(const wchar_t* name, int32_t value,
                                 const XMLAttribute* attributes)
{
    WriteRawElement(name, FormatInt(value), attributes);
}

void XMLWriter::Flush()
{
    if (!out_.empty()) {
        stream_.Write(out_.data(), out_.size());
        out_.clear();
    }
}
