#include "foundation/SAXParser.h"

#include "foundation/UTF8.h"

#include <wx/stream.h>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Parse(stream) reads the input in blocks of this size.
constexpr int kBlockSize = 65536;

template <typename T>
T ClampTo(long long value)
{
    if (value < static_cast<long long>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (value > static_cast<long long>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace

// expat's C callbacks; each hands the event to the SAXParser in userData.
struct SAXCallbacks {
    static SAXParser& Self(void* userData) { return *static_cast<SAXParser*>(userData); }

    // Every event but a piece of text ends a token: the text collected
    // before it goes out first, and the bound on a token starts anew.
    static SAXParser& Event(void* userData)
    {
        SAXParser& self = Self(userData);
        self.FlushText();
        self.MarkTokenEnd();
        return self;
    }

    // expat hands over well-formed UTF-8 only; should a text ever fail to
    // decode, the handler gets the empty text, as FromUTF8 would give.
    static const wxString& Decoded(wxString& into, const char* bytes)
    {
        AssignUTF8(into, bytes);
        return into;
    }

    static const wxString& Decoded(wxString& into, const char* bytes, size_t length)
    {
        AssignUTF8(into, bytes, length);
        return into;
    }

    static void OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
    {
        SAXParser& self = Event(userData);
        if (self.boundPassed_)
            return;
        self.elementText_.push_back(0);
        const wxArrayString& list = self.DecodeAttributes(attributes);
        self.StartElement(Decoded(self.name_, name), list);
    }

    static void OnEndElement(void* userData, const XML_Char* name)
    {
        SAXParser& self = Event(userData);
        if (self.boundPassed_)
            return;
        if (!self.elementText_.empty())
            self.elementText_.pop_back();
        self.EndElement(Decoded(self.name_, name));
    }

    // expat hands over one run of text in many pieces (every line, every
    // reference); collecting them saves a decode and a call per piece.
    static void OnCharacters(void* userData, const XML_Char* text, int length)
    {
        SAXParser& self = Self(userData);
        if (self.AddElementText(static_cast<size_t>(length)))
            self.pendingText_.append(text, static_cast<size_t>(length));
    }

    static void OnProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
    {
        SAXParser& self = Event(userData);
        self.ProcessingInstruction(Decoded(self.name_, target),
                                   Decoded(self.text_, data));
    }

    static void OnComment(void* userData, const XML_Char* text)
    {
        SAXParser& self = Event(userData);
        self.Comment(Decoded(self.text_, text));
    }

    static void OnStartCdata(void* userData)
    {
        SAXParser& self = Event(userData);
        self.StartCdataSection();
    }

    static void OnEndCdata(void* userData)
    {
        SAXParser& self = Event(userData);
        self.EndCdataSection();
    }

    static void OnDefault(void* userData, const XML_Char* text, int length)
    {
        SAXParser& self = Event(userData);
        self.DefaultData(Decoded(self.text_, text, static_cast<size_t>(length)));
    }
};

SAXParser::SAXParser()
    // No forced encoding: the declaration or the byte-order mark decides,
    // among expat's built-in encodings. No namespace processing: names
    // arrive as written, prefixes included.
    : parser_(XML_ParserCreate(nullptr))
{
    if (parser_ == nullptr)
        return;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &SAXCallbacks::OnStartElement, &SAXCallbacks::OnEndElement);
    XML_SetCharacterDataHandler(parser_, &SAXCallbacks::OnCharacters);
    XML_SetProcessingInstructionHandler(parser_, &SAXCallbacks::OnProcessingInstruction);
    XML_SetCommentHandler(parser_, &SAXCallbacks::OnComment);
    XML_SetCdataSectionHandler(parser_, &SAXCallbacks::OnStartCdata, &SAXCallbacks::OnEndCdata);
    XML_SetDefaultHandlerExpand(parser_, &SAXCallbacks::OnDefault);
}

SAXParser::~SAXParser()
{
    if (parser_ != nullptr)
        XML_ParserFree(parser_);
}

bool SAXParser::Parse(wxInputStream& stream)
{
    while (stream.IsOk()) {
        // expat answers a buffer request with null when memory runs out or
        // the parser has finished; the parse then fails instead of reading
        // into it. One block is all a read needs.
        void* buffer = GetBuffer(kBlockSize);
        if (buffer == nullptr) {
            UpdateError();
            return false;
        }
        stream.Read(buffer, kBlockSize);
        const size_t count = stream.LastRead();
        // A stream that delivers nothing yet claims no error would never end.
        if (count == 0)
            break;
        if (!ParseBuffer(static_cast<int>(count), false)) {
            UpdateError();
            return false;
        }
    }
    if (!Parse(nullptr, 0, true)) {
        UpdateError();
        return false;
    }
    return true;
}

bool SAXParser::Parse(const char* bytes, int length, bool final)
{
    if (parser_ == nullptr || boundPassed_)
        return false;
    const bool ok = XML_Parse(parser_, bytes, length, final ? 1 : 0) == XML_STATUS_OK;
    FlushText();
    return ok && !boundPassed_ && (final || CheckTokenLength(length));
}

void* SAXParser::GetBuffer(int length)
{
    if (parser_ == nullptr || boundPassed_)
        return nullptr;
    return XML_GetBuffer(parser_, length);
}

bool SAXParser::ParseBuffer(int length, bool final)
{
    if (parser_ == nullptr || boundPassed_)
        return false;
    const bool ok = XML_ParseBuffer(parser_, length, final ? 1 : 0) == XML_STATUS_OK;
    // Text is only ever held back within one block.
    FlushText();
    return ok && !boundPassed_ && (final || CheckTokenLength(length));
}

void SAXParser::MarkTokenEnd()
{
    // Inside an internal entity expat gives the reference's position and no
    // length; the token then ends no earlier than the last one did.
    const XML_Index index = XML_GetCurrentByteIndex(parser_);
    if (index >= 0)
        tokenStart_ = std::max<int64_t>(tokenStart_, index + XML_GetCurrentByteCount(parser_));
}

bool SAXParser::CheckTokenLength(int length)
{
    bytesFed_ += std::max(length, 0);
    if (bytesFed_ - tokenStart_ <= kMaxTokenBytes)
        return true;
    // The record is taken now, while expat still stands where it stopped:
    // at the start of the unfinished tag, comment or section, or at the
    // latest piece of an overlong run of text.
    RecordBoundError(kErrorTokenTooLarge, "token too large", tokenStart_);
    return false;
}

bool SAXParser::AddElementText(size_t bytes)
{
    if (boundPassed_)
        return false;
    // Text outside every element is markup expat refuses by itself.
    if (elementText_.empty())
        return true;
    int64_t& held = elementText_.back();
    if (static_cast<uint64_t>(bytes) <= static_cast<uint64_t>(kMaxElementTextBytes - held)) {
        held += static_cast<int64_t>(bytes);
        return true;
    }
    // Stopped here, inside expat's call: nothing more of the block is
    // handed out, and the text collected so far is dropped.
    RecordBoundError(kErrorTextTooLarge, "text too large",
                     static_cast<int64_t>(XML_GetCurrentByteIndex(parser_)));
    pendingText_.clear();
    XML_StopParser(parser_, XML_FALSE);
    return false;
}

void SAXParser::RecordBoundError(uint32_t code, const char* message, int64_t byteIndex)
{
    boundPassed_ = true;
    error_.errorCode = code;
    error_.errorMessage = message;
    error_.errorByteIndex = ClampTo<int32_t>(byteIndex);
    error_.errorLine = ClampTo<uint32_t>(static_cast<long long>(XML_GetCurrentLineNumber(parser_)));
    error_.errorColumn = ClampTo<uint32_t>(static_cast<long long>(XML_GetCurrentColumnNumber(parser_)));
}

void SAXParser::FlushText()
{
    if (pendingText_.empty() || boundPassed_)
        return;
    AssignUTF8(text_, pendingText_.data(), pendingText_.size());
    Characters(text_);
    pendingText_.clear();
}

void SAXParser::UpdateError()
{
    if (boundPassed_)
        return; // the record was filled when the bound was passed
    if (parser_ == nullptr) {
        // Only when expat could not even create its parser.
        error_.errorCode = XML_ERROR_NO_MEMORY;
        error_.errorMessage = FromUTF8(XML_ErrorString(XML_ERROR_NO_MEMORY), -1);
        return;
    }
    const XML_Error code = XML_GetErrorCode(parser_);
    error_.errorCode = static_cast<uint32_t>(code);
    error_.errorMessage = FromUTF8(XML_ErrorString(code), -1);
    error_.errorByteIndex = ClampTo<int32_t>(XML_GetCurrentByteIndex(parser_));
    error_.errorLine = ClampTo<uint32_t>(static_cast<long long>(XML_GetCurrentLineNumber(parser_)));
    error_.errorColumn = ClampTo<uint32_t>(static_cast<long long>(XML_GetCurrentColumnNumber(parser_)));
}

const SAXParser::ErrorRecord& SAXParser::GetError()
{
    UpdateError();
    return error_;
}

const wxArrayString& SAXParser::DecodeAttributes(const char** attributes)
{
    size_t count = 0;
    while (attributes[count] != nullptr)
        ++count;
    if (attributeArrays_.size() <= count)
        attributeArrays_.resize(count + 1);
    wxArrayString& list = attributeArrays_[count];
    if (list.GetCount() != count)
        list.SetCount(count);
    for (size_t i = 0; i < count; ++i)
        AssignUTF8(list[i], attributes[i]);
    return list;
}
