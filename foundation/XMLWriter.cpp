/*
 * Builds XML as UTF-8 in a growing buffer and passes it on to a wxOutputStream. Text runs through
 * Encode, which copies plain ASCII directly and sends the rest through NextCodePoint and
 * PutSpecial to be escaped, replaced, dropped or split. Writing steps get room from Reserve, fill
 * it, and hand the new end to Commit. A CDATA section stays open across WriteCData calls until the
 * next tag closes it. Done flushes once no element is open or enough bytes have gathered, and the
 * destructor flushes what remains.
 */
#include "foundation/XMLWriter.h"

#include "foundation/XMLValues.h"

#include <wx/stream.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <cwchar>

namespace {

constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::string_view kCDataClose = "]]>";

// The collected bytes go to the stream once this many have gathered.
constexpr size_t kFlushSize = 64 * 1024;

enum class TextMode { Raw, CData, Attribute };

// The most bytes one UTF-16 or UTF-32 unit, or one UTF-8 byte, can become:
// "&quot;", or a CDATA split before a '>'.
constexpr size_t kMaxBytesPerUnit = 6;
// The worst CDATA unit is a '>' that splits the section: 3 bytes to close, 9 to open again and 1
// for itself make 13.
constexpr size_t kMaxBytesPerCDataUnit = kCDataClose.size() + kCDataOpen.size() + 1;

size_t Length(const wchar_t* text)
{
    // A null text counts as empty. With length 0 Encode never reads the pointer, so null texts and
    // attribute values need no check of their own.
    return text == nullptr ? 0 : std::wcslen(text);
}

// The ASCII characters that a kind of text passes on as they are; all the
// others take the slow path (escaped, dropped, or a CDATA split looked for).
class AsciiSet {
public:
    // Exclusions are applied last, so they win over the printable range and the line breaks. c >>
    // 6 picks one of the two words and c & 63 the bit in it: '>' is 0x3E, so it is bit 62 of the
    // first word.
    constexpr explicit AsciiSet(const char* excluded, bool lineBreaks)
    {
        for (unsigned c = 0x20; c < 0x80; ++c)
            Add(c);
        if (lineBreaks) {
            Add('\t');
            Add('\n');
            Add('\r');
        }
        for (const char* e = excluded; *e != '\0'; ++e)
            bits_[unsigned(*e) >> 6] &= ~(uint64_t(1) << (unsigned(*e) & 63));
    }
    constexpr bool Has(uint32_t c) const
    {
        return c < 0x80 && ((bits_[c >> 6] >> (c & 63)) & 1) != 0;
    }

private:
    constexpr void Add(unsigned c) { bits_[c >> 6] |= uint64_t(1) << (c & 63); }
    uint64_t bits_[2] = {0, 0};
};

// Raw text excludes nothing, so markup characters pass unescaped and the caller must supply
// well-formed content. CDATA sends ']' and '>' to PutSpecial to detect a run that would end the
// section. Attributes also send TAB, LF and CR there, to be written as references.
constexpr AsciiSet kPlainRaw("", true);
constexpr AsciiSet kPlainCData("]>", true);
constexpr AsciiSet kPlainAttribute("&\"'<>", false);

template <TextMode mode>
constexpr const AsciiSet& PlainSet()
{
    return mode == TextMode::Raw ? kPlainRaw : mode == TextMode::CData ? kPlainCData
                                                                       : kPlainAttribute;
}

// Characters that XML 1.0 does not allow anywhere in a document; a reader
// would refuse the whole file, so they are left out.
bool IsForbidden(uint32_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

// Expects a value up to 0x10FFFF, which NextCodePoint ensures. U+20AC, for example, takes the
// three-byte branch and gives E2 82 AC.
char* PutUTF8(char* out, uint32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char* Put(char* out, std::string_view bytes)
{
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

// Reads the code point at text[i] and advances i. A surrogate pair (text
// that came from UTF-16) is joined; whatever UTF-8 cannot carry (a lone
// surrogate, a value beyond U+10FFFF) becomes U+FFFD, so the text keeps a
// visible mark instead of vanishing.
uint32_t NextCodePoint(const wchar_t* text, size_t length, size_t& i)
{
    const auto c = static_cast<uint32_t>(text[i++]);
    // The second unit is consumed only if it completes the pair: D83D followed by 'A' gives
    // U+FFFD, and the 'A' is read by the next call.
    if (c >= 0xD800 && c <= 0xDBFF && i < length) {
        const auto low = static_cast<uint32_t>(text[i]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++i;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

// The same for UTF-8: a byte that does not start a well-formed sequence
// (overlong forms and surrogates included) becomes U+FFFD and is skipped.
uint32_t NextCodePoint(const char* text, size_t length, size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int more;
    uint32_t c;
    uint32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
        return 0xFFFD;
    }
    // Until the whole sequence has proved valid, i stays just behind the lead byte. After a
    // failure the next call resumes there, so an intact character following a broken sequence is
    // not swallowed: E2 'A' gives U+FFFD, then 'A'.
    if (length - i < size_t(more))
        return 0xFFFD;
    for (int k = 0; k < more; ++k) {
        const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: E0 80 AF decodes to 0x2F, which is below 0x800 and is
    // refused.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0xFFFD;
    i += size_t(more);
    return c;
}

// Writes one code point that is not plain in the text kind.
template <TextMode mode>
char* PutSpecial(char* out, uint32_t c, int& brackets)
{
    if (IsForbidden(c))
        return out; // no effect on a "]]" run either: its characters meet
    if (mode == TextMode::Attribute) {
        switch (c) {
        case '&': return Put(out, "&amp;");
        case '"': return Put(out, "&quot;");
        case '\'': return Put(out, "&apos;");
        case '<': return Put(out, "&lt;");
        case '>': return Put(out, "&gt;");
        // Readers turn a raw TAB, LF or CR in an attribute value into a
        // blank; as references they come back unchanged.
        case '\t': return Put(out, "&#9;");
        case '\n': return Put(out, "&#10;");
        case '\r': return Put(out, "&#13;");
        default: break;
        }
    } else if (mode == TextMode::CData) {
        if (c == '>' && brackets >= 2) {
            // "]]>" would end the section early: close it after the "]]",
            // open a new one and put the ">" there.
            out = Put(out, kCDataClose);
            out = Put(out, kCDataOpen);
        }
        // Two brackets are all the split needs, so the count stops at 2 and "]]]>" is still
        // caught. Other characters, the '>' just moved included, set it back to 0.
        brackets = c == ']' ? std::min(brackets + 1, 2) : 0;
    }
    return PutUTF8(out, c);
}

// Writes `length` units of text (wchar_t or UTF-8 char) as UTF-8 in the
// given kind of text; `out` must have room for kMaxBytesPerUnit per unit
// (kMaxBytesPerCDataUnit in CDATA).
template <TextMode mode, typename Unit>
char* Encode(char* out, const Unit* text, size_t length, int& brackets)
{
    constexpr const AsciiSet& plain = PlainSet<mode>();
    int run = brackets;
    for (size_t i = 0; i < length;) {
        const auto unit = static_cast<uint32_t>(static_cast<std::make_unsigned_t<Unit>>(text[i]));
        if (plain.Has(unit)) {
            *out++ = static_cast<char>(unit);
            ++i;
            // ']' is not plain in CDATA, so a plain character always ends a run of brackets.
            run = 0;
            continue;
        }
        out = PutSpecial<mode>(out, NextCodePoint(text, length, i), run);
    }
    brackets = run;
    return out;
}

template <TextMode mode>
constexpr size_t RoomFor(size_t units)
{
    return units * (mode == TextMode::CData ? kMaxBytesPerCDataUnit : kMaxBytesPerUnit);
}

} // namespace

XMLWriter::XMLWriter(wxOutputStream& stream)
    : stream_(stream)
{
}

// Bytes may still be waiting in the buffer, so the stream must outlive the writer. Open elements
// and CDATA sections are not closed here; the caller has to end its elements first.
XMLWriter::~XMLWriter()
{
    Flush();
}

// Returns the place behind the bytes in use, with room for `size` more, but does not move size_.
// The pointer holds only until the next Reserve, which may replace the buffer, so it must be
// filled and committed before anything else is written.
char* XMLWriter::Reserve(size_t size)
{
    if (capacity_ - size_ < size) {
        // Doubling keeps many small appends from copying the buffer each time, while the second
        // term covers one large text: with 4000 of 4096 bytes used, a request for 10000 gives
        // 14000.
        const size_t capacity = std::max({capacity_ * 2, size_ + size, size_t(4096)});
        std::unique_ptr<char[]> grown(new char[capacity]);
        if (size_ != 0)
            std::memcpy(grown.get(), buffer_.get(), size_);
        buffer_ = std::move(grown);
        capacity_ = capacity;
    }
    return buffer_.get() + size_;
}

void XMLWriter::Append(const char* bytes, size_t size)
{
    char* out = Reserve(size);
    std::memcpy(out, bytes, size);
    size_ += size;
}

void XMLWriter::Done()
{
    // Outside any element the bytes go out at once, so a finished document reaches the stream
    // without waiting for the destructor. Inside one they gather up to kFlushSize, which is a
    // threshold and not a limit, as a single long text may exceed it.
    if (depth_ <= 0 || size_ >= kFlushSize)
        Flush();
}

void XMLWriter::Flush()
{
    if (size_ != 0) {
        stream_.Write(buffer_.get(), size_);
        size_ = 0;
    }
}

void XMLWriter::WriteRaw(const wchar_t* text)
{
    WriteRaw(text, Length(text));
    Done();
}

void XMLWriter::WriteRaw(const wxString& text)
{
    WriteRaw(text.wc_str(), text.length());
    Done();
}

void XMLWriter::WriteRaw(const wchar_t* text, size_t length)
{
    int unused = 0;
    Commit(Encode<TextMode::Raw>(Reserve(RoomFor<TextMode::Raw>(length)), text, length, unused));
}

void XMLWriter::WriteCData(const wchar_t* text)
{
    WriteCData(text, Length(text));
    Done();
}

void XMLWriter::WriteCData(const wxString& text)
{
    WriteCData(text.wc_str(), text.length());
    Done();
}

void XMLWriter::WriteCData(const wchar_t* text, size_t length)
{
    // The section opens with the first call and later calls continue it. Even an empty text opens
    // one.
    if (!inCData_) {
        Append(kCDataOpen);
        inCData_ = true;
        cdataBrackets_ = 0;
    }
    // The bracket count is passed by reference and outlives the call, so a "]]" ending one piece
    // and a '>' starting the next are still split.
    Commit(Encode<TextMode::CData>(Reserve(RoomFor<TextMode::CData>(length)), text, length,
                                   cdataBrackets_));
}

// Tags written inside an open section would be read as plain text, so the functions that begin or
// end an element call this first.
void XMLWriter::CloseCData()
{
    if (inCData_) {
        Append(kCDataClose);
        inCData_ = false;
    }
}

void XMLWriter::WriteDeclarationOnce()
{
    if (!declarationWritten_) {
        // sizeof includes the terminating zero byte, which must not reach the document.
        Append(kDeclaration, sizeof kDeclaration - 1);
        declarationWritten_ = true;
    }
}

void XMLWriter::StartElement(const wchar_t* name, const XMLAttribute* attributes, bool empty)
{
    CloseCData();
    WriteDeclarationOnce();
    Append("<", 1);
    WriteRaw(name, Length(name));
    // The array ends at the entry with a null name, and a null array means no attributes. Names
    // are written without escaping; only values are escaped.
    for (const XMLAttribute* a = attributes; a != nullptr && a->name != nullptr; ++a) {
        Append(" ", 1);
        WriteRaw(a->name, Length(a->name));
        const size_t length = Length(a->value);
        // The 3 extra bytes are the equals sign and the two quotes.
        char* out = Put(Reserve(RoomFor<TextMode::Attribute>(length) + 3), "=\"");
        int unused = 0;
        out = Encode<TextMode::Attribute>(out, a->value, length, unused);
        *out++ = '"';
        Commit(out);
    }
    EndStartTag(empty);
}

void XMLWriter::EndElement(const wchar_t* name)
{
    CloseCData();
    Append("</", 2);
    WriteRaw(name, Length(name));
    Append(">\n", 2);
    --depth_;
    Done();
}

void XMLWriter::EndElement(const char* name)
{
    CloseCData();
    const size_t length = std::strlen(name);
    // The name plus two bytes before and two after it, reserved in one go so that `out` stays
    // valid throughout.
    char* out = Reserve(length + 4);
    out = Put(out, "</");
    out = Put(out, std::string_view(name, length));
    Commit(Put(out, ">\n"));
    --depth_;
    Done();
}

// Begins a tag built in steps: attributes may follow through AddAttribute, and EndStartTag must
// finish it before any text or other tag is written.
void XMLWriter::BeginStartTag(const char* name)
{
    CloseCData();
    WriteDeclarationOnce();
    const size_t length = std::strlen(name);
    char* out = Reserve(length + 1);
    *out++ = '<';
    Commit(Put(out, std::string_view(name, length)));
}

void XMLWriter::EndStartTag(bool empty)
{
    // Only a tag left open raises depth_. An empty element must therefore get no EndElement, which
    // would lower the count and make Done flush too early.
    if (empty) {
        Append("/>\n", 3);
    } else {
        // No line break follows, since it would become part of the element's content.
        Append(">", 1);
        ++depth_;
    }
    Done();
}

// Leaves the value's opening quote written, so each caller must add the value and the closing
// quote.
void XMLWriter::AddAttributeName(const char* name)
{
    const size_t length = std::strlen(name);
    char* out = Reserve(length + 3);
    *out++ = ' ';
    out = Put(out, std::string_view(name, length));
    Commit(Put(out, "=\""));
}

void XMLWriter::AddAttribute(const char* name, int32_t value)
{
    AddAttributeName(name);
    // The longest value, -2147483648, takes 11 characters, and the quote makes 12. With that room
    // to_chars cannot fail, and its ptr is the end of the digits.
    char* out = Reserve(12);
    out = std::to_chars(out, out + 11, value).ptr;
    *out++ = '"';
    Commit(out);
}

void XMLWriter::AddAttribute(const char* name, uint32_t value)
{
    AddAttributeName(name);
    char* out = Reserve(11);
    out = std::to_chars(out, out + 10, value).ptr;
    *out++ = '"';
    Commit(out);
}

void XMLWriter::AddAttribute(const char* name, bool value)
{
    AddAttribute(name, std::string_view(value ? "true" : "false"));
}

void XMLWriter::AddAttribute(const char* name, const char* value)
{
    // A string_view must not be built from a null pointer, so null becomes an empty value.
    AddAttribute(name, value == nullptr ? std::string_view() : std::string_view(value));
}

void XMLWriter::AddAttribute(const char* name, std::string_view value)
{
    AddAttributeName(name);
    char* out = Reserve(RoomFor<TextMode::Attribute>(value.size()) + 1);
    int unused = 0;
    out = Encode<TextMode::Attribute>(out, value.data(), value.size(), unused);
    *out++ = '"';
    Commit(out);
}

void XMLWriter::AddAttribute(const char* name, const wxString& value)
{
    AddAttributeName(name);
    const size_t length = value.length();
    char* out = Reserve(RoomFor<TextMode::Attribute>(length) + 1);
    int unused = 0;
    out = Encode<TextMode::Attribute>(out, value.wc_str(), length, unused);
    *out++ = '"';
    Commit(out);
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
    // Empty text gives a single empty tag without a CDATA section, and returning here skips the
    // EndElement that would unbalance depth_.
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
    // Unlike WriteTextElement, empty or null text leaves out the element altogether, attributes
    // included.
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
    // Empty text still gives a start and an end tag here, never a single empty tag.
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
    // An invalid date formats as empty text, so the element is written with nothing between its
    // tags.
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
    StartElement(name, attributes, false);
    // Reserved only after StartElement, which may grow or flush the buffer and so make an earlier
    // pointer stale.
    char* out = Reserve(11);
    Commit(std::to_chars(out, out + 11, value).ptr);
    EndElement(name);
}
