// The thin layer over expat that every XML reader of the program stands on:
// it feeds expat the bytes of a stream and turns each expat event into a call
// of one of the virtual handlers below, every text already decoded from UTF-8.
// Derive and override the handlers you need; StatefulParser does this for the
// delegate-based readers.
//
// Use: construct, call Parse(stream) once, and on false read GetError(). A
// parser reads one document; a second Parse on the same object fails.
// Safety: no external entity is ever loaded (no handler for them is
// installed), and expat's own accounting stops entity amplification. A
// single token (a tag with its attributes, a comment, a run of text, ...)
// longer than kMaxTokenBytes fails the parse with kErrorTokenTooLarge: expat
// rescans an unfinished token on every new block, so a huge one would cost
// time growing with the square of its length. The text of one element, all
// its runs together (a run may be cut into many by comments, references or
// CDATA sections), is bound by kMaxElementTextBytes the same way
// (kErrorTextTooLarge): readers collect an element's text whole, so an
// endless one would cost memory without end.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class wxInputStream;
struct XML_ParserStruct;

class SAXParser {
public:
    // The longest token a document may hold: far above any real one.
    static constexpr int64_t kMaxTokenBytes = 8 * 1024 * 1024;
    // The error code of a token longer than that; expat's codes stay below.
    static constexpr uint32_t kErrorTokenTooLarge = 1000;
    // The most text (UTF-8 bytes) one element may hold directly, its child
    // elements' text not counted. The text of a real element is one run,
    // held to kMaxTokenBytes already; this bound is for text cut into many
    // runs, and at twice the token bound a single run always meets the
    // token bound first.
    static constexpr int64_t kMaxElementTextBytes = 2 * kMaxTokenBytes;
    // The error code of an element whose text passes that bound.
    static constexpr uint32_t kErrorTextTooLarge = 1001;

    // What went wrong, filled after a failed Parse(stream) or by UpdateError.
    struct ErrorRecord {
        uint32_t errorCode = 0;     // expat's code (0: none), kErrorTokenTooLarge or
                                    // kErrorTextTooLarge
        wxString errorMessage;      // expat's text for the code, "token too large" or
                                    // "text too large"
        int32_t errorByteIndex = 0; // byte offset of the failure in the input
        uint32_t errorLine = 0;     // 1-based
        uint32_t errorColumn = 0;   // 0-based
    };

    SAXParser();
    virtual ~SAXParser();
    SAXParser(const SAXParser&) = delete;
    SAXParser& operator=(const SAXParser&) = delete;

    // Parses the whole stream, handing it to expat in blocks of 64 KiB, then
    // an empty final block. True when the document was complete and well
    // formed; false with the error record filled otherwise. A read error of
    // the stream ends the input like the end of data does, so a cut-off
    // document fails on expat's verdict about it.
    bool Parse(wxInputStream& stream);

    // Lower level, for callers that feed the bytes themselves. None of these
    // three fills the error record; call UpdateError after a failure. The
    // bounds on a token and on an element's text hold here too: once one is
    // passed, every further call fails.
    // Parse: one block handed to expat unchanged.
    bool Parse(const char* bytes, int length, bool final);
    // A buffer inside expat of at least `length` bytes, or null when expat
    // cannot give one (out of memory, or the parser has already finished).
    void* GetBuffer(int length);
    // Parses `length` bytes that were written into the buffer from GetBuffer.
    bool ParseBuffer(int length, bool final);

    void UpdateError();
    const ErrorRecord& GetError();

protected:
    // The handlers; all do nothing by default. The texts and the attribute
    // list are only valid during the call: copy what you keep.
    virtual void StartCdataSection() {}
    virtual void EndCdataSection() {}
    // Markup that no other handler takes (the XML declaration, a document
    // type declaration). Internal entity references are expanded instead.
    virtual void DefaultData(const wxString& /*text*/) {}
    // `attributes`: name, value, name, value, ... in start-tag order.
    virtual void StartElement(const wxString& /*name*/, const wxArrayString& /*attributes*/) {}
    virtual void EndElement(const wxString& /*name*/) {}
    // Text, including the content of CDATA sections. One run of text may
    // arrive in several pieces (expat splits it at buffer boundaries, line
    // breaks and references; runs between other events are joined here, but
    // a reader must not rely on that): append them.
    virtual void Characters(const wxString& /*text*/) {}
    virtual void ProcessingInstruction(const wxString& /*target*/, const wxString& /*data*/) {}
    virtual void Comment(const wxString& /*text*/) {}

private:
    friend struct SAXCallbacks;

    // Texts are decoded into reused strings, so that a parse allocates
    // nothing per event once they have grown to the document's needs.
    const wxArrayString& DecodeAttributes(const char** attributes);
    // Hands collected text to Characters; called before every other event.
    void FlushText();
    // Called on every event but text: the next token starts after this one.
    void MarkTokenEnd();
    // After a block of `length` bytes was parsed: false once the token
    // still open has passed the bound.
    bool CheckTokenLength(int length);
    // Called with text that expat hands over: false, with the parse failed
    // and stopped, once the open element's text would pass its bound.
    bool AddElementText(size_t bytes);
    // Fills the error record at expat's current place.
    void RecordBoundError(uint32_t code, const char* message, int64_t byteIndex);

    XML_ParserStruct* parser_;
    ErrorRecord error_;
    int64_t bytesFed_ = 0;   // all bytes handed to expat so far
    int64_t tokenStart_ = 0; // byte offset where the open token began
    bool boundPassed_ = false; // a token or an element's text passed its bound
    // Per open element, innermost last: the text bytes it holds so far,
    // pending ones included.
    std::vector<int64_t> elementText_;
    std::string pendingText_; // UTF-8 text not yet handed to Characters
    wxString name_;
    wxString text_;
    wxString second_;
    // One array per attribute count, so that the strings inside are reused.
    std::vector<wxArrayString> attributeArrays_;
};
