// Writes one UTF-8 XML document, forward only, to a stream. Every XML file
// the program saves shares its form, which the files' readers (ours and the
// lab's server) rely on:
// - the declaration once per writer, before its first start tag;
// - element text always inside CDATA sections, never escaped;
// - no indentation; a line break after every end tag and empty-element tag.
//
// Use: StartElement / text or typed elements / EndElement, nested as the
// document is; pair every non-empty StartElement with its EndElement (the
// writer does not check the nesting). Attribute lists are arrays ended by an
// entry whose name is null; a null list means no attributes.
//
// Any text is written so that the document stays well formed and reads back:
// characters XML forbids (controls other than TAB, LF and CR, U+FFFE, U+FFFF)
// are dropped, code points UTF-8 cannot carry become U+FFFD, "]]>" inside
// text splits the CDATA section, and TAB, LF and CR in attribute values are
// written as character references so readers keep them.
//
// The writer collects the bytes and hands them to the stream whenever the
// outermost element has ended (and any call at the top level), when 64 KiB
// have gathered, on Flush() and when the writer is destroyed: inspect the
// stream after the document is complete or the writer gone. Write errors are
// not reported here. Element and attribute names are written unchanged.
//
// Start tags come two ways: StartElement with a list of wide-text values,
// or, where many elements are written and each value would otherwise become
// a text first, built attribute by attribute:
//   BeginStartTag("ImageElement");
//   AddAttribute("posX", int32_t(-5)); AddAttribute("file", path); ...
//   EndStartTag(true); // "/>" and a line break; false: ">" (then EndElement)
// Both give the same bytes. Numbers are written locale-free ("%d", "%u").
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class wxOutputStream;

struct XMLAttribute {
    const wchar_t* name;  // null ends the list
    const wchar_t* value; // null counts as the empty text
};

class XMLWriter {
public:
    explicit XMLWriter(wxOutputStream& stream); // not owned; never flushed or closed
    ~XMLWriter(); // hands over what is left

    XMLWriter(const XMLWriter&) = delete;
    XMLWriter& operator=(const XMLWriter&) = delete;

    // The text as UTF-8, without escaping or CDATA.
    void WriteRaw(const wchar_t* text);
    void WriteRaw(const wxString& text);

    // Opens a CDATA section unless one is open, then writes the text into it.
    // Calls in a row add to the same section. Null counts as empty.
    void WriteCData(const wchar_t* text);
    void WriteCData(const wxString& text);

    // Closes an open CDATA section; writes the declaration before the first
    // start tag; then "<name attributes>", or "<name attributes/>" and a line
    // break when `empty` is true.
    void StartElement(const wchar_t* name, const XMLAttribute* attributes = nullptr,
                      bool empty = false);
    // Closes an open CDATA section, then "</name>" and a line break.
    void EndElement(const wchar_t* name);
    void EndElement(const char* name);

    // The start tag piece by piece (see above). BeginStartTag closes an open
    // CDATA section, writes the declaration before the first tag and "<name";
    // each AddAttribute adds ` name="value"` with the value escaped as in
    // StartElement; EndStartTag ends the tag as StartElement's `empty` says.
    // Names are ASCII; char texts are UTF-8 (bytes that are not UTF-8 become
    // U+FFFD); a null char text counts as empty.
    void BeginStartTag(const char* name);
    void AddAttribute(const char* name, int32_t value);
    void AddAttribute(const char* name, uint32_t value);
    void AddAttribute(const char* name, bool value);
    void AddAttribute(const char* name, const char* value);
    void AddAttribute(const char* name, std::string_view value);
    void AddAttribute(const char* name, const wxString& value);
    void EndStartTag(bool empty);

    // The text in CDATA between start and end tag; an empty (or null) text
    // gives one empty-element tag.
    void WriteTextElement(const wchar_t* name, const XMLAttribute* attributes, const wchar_t* text);
    void WriteTextElement(const wchar_t* name, const XMLAttribute* attributes, const wxString& text);
    // As WriteTextElement, but an empty (or null) text writes nothing at all.
    void WriteOptionalTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                  const wchar_t* text);
    void WriteOptionalTextElement(const wchar_t* name, const XMLAttribute* attributes,
                                  const wxString& text);

    // Note the argument order of these: name, value, attributes.
    // The text goes out unescaped: pass only numbers, codes and digests.
    void WriteRawElement(const wchar_t* name, const wchar_t* text,
                         const XMLAttribute* attributes = nullptr);
    void WriteRawElement(const wchar_t* name, const wxString& text,
                         const XMLAttribute* attributes = nullptr);
    void WriteBoolElement(const wchar_t* name, bool value, const XMLAttribute* attributes = nullptr);
    // Dates and times in local time; an invalid date-time writes empty text.
    void WriteDateElement(const wchar_t* name, const wxDateTime& value,
                          const XMLAttribute* attributes = nullptr);
    void WriteTimeElement(const wchar_t* name, const wxDateTime& value,
                          const XMLAttribute* attributes = nullptr);
    void WriteDateTimeElement(const wchar_t* name, const wxDateTime& value,
                              const XMLAttribute* attributes = nullptr);
    void WriteLongElement(const wchar_t* name, int32_t value,
                          const XMLAttribute* attributes = nullptr);

    // Hands every byte written so far to the stream.
    void Flush();

private:
    void WriteRaw(const wchar_t* text, size_t length);
    void WriteCData(const wchar_t* text, size_t length);
    void WriteTextElement(const wchar_t* name, const XMLAttribute* attributes,
                          const wchar_t* text, size_t length);
    void WriteRawElement(const wchar_t* name, const wchar_t* text, size_t length,
                         const XMLAttribute* attributes);
    void CloseCData();
    void WriteDeclarationOnce();
    void AddAttributeName(const char* name);
    // Called at the end of every public call: hands the bytes over at the
    // top level or once enough have gathered.
    void Done();

    // Room for `size` more bytes at the end of the collected ones; the
    // caller writes there and then calls Commit with the new end.
    char* Reserve(size_t size);
    void Commit(const char* end) { size_ = size_t(end - buffer_.get()); }
    void Append(const char* bytes, size_t size);
    void Append(std::string_view bytes) { Append(bytes.data(), bytes.size()); }

    wxOutputStream& stream_;
    bool inCData_ = false;
    bool declarationWritten_ = false;
    // How many ']' end the open CDATA section's content so far (at most 2),
    // so that a "]]>" split across two WriteCData calls is caught too.
    int cdataBrackets_ = 0;
    // Open elements; the writer trusts its caller's nesting.
    int depth_ = 0;
    std::unique_ptr<char[]> buffer_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
