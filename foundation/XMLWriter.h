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
// Each call writes straight to the stream (put a buffered stream in between
// for files). Write errors are not reported here: inspect the stream after
// writing. Element and attribute names are written unchanged.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class wxOutputStream;

struct XMLAttribute {
    const wchar_t* name;  // null ends the list
    const wchar_t* value; // null counts as the empty text
};

class XMLWriter {
public:
    explicit XMLWriter(wxOutputStream& stream); // not owned; never flushed or closed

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

private:
    void WriteRaw(const wchar_t* text, size_t length);
    void WriteCData(const wchar_t* text, size_t length);
    void WriteTextElement(const wchar_t* name, const XMLAttribute* attributes,
                          const wchar_t* text, size_t length);
    void WriteRawElement(const wchar_t* name, const wchar_t* text, size_t length,
                         const XMLAttribute* attributes);
    void CloseCData();
    void Flush();

    wxOutputStream& stream_;
    bool inCData_ = false;
    bool declarationWritten_ = false;
    // How many ']' end the open CDATA section's content so far (at most 2),
    // so that a "]]>" split across two WriteCData calls is caught too.
    int cdataBrackets_ = 0;
    std::string out_; // the bytes of the current call
};
