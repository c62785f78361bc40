#include "resources/UpdateParser.h"

#include "foundation/PlatformNames.h"
#include "foundation/XMLValues.h"

UpdateParser::UpdateParser(uint32_t mandantId) : mandantId_(mandantId) {}

UpdateParser::~UpdateParser() = default;

int32_t UpdateParser::StartElement(int32_t state, const wxString& name,
                                   const wxArrayString& attributes, ParserDelegate*& /*child*/)
{
    switch (state) {
    case kSkip:
        if (name != L"Updates")
            return kSkip;
        list_ = std::make_unique<UpdateDataList>();
        return kUpdates;
    case kUpdates:
        return name == L"Update" ? StartUpdate(attributes) : kSkip;
    case kUpdate:
        if (name == L"File")
            return StartFile(attributes);
        if (name == L"Description") {
            description_.clear();
            return kDescription;
        }
        return kSkip;
    default:
        return kSkip;
    }
}

int32_t UpdateParser::StartUpdate(const wxArrayString& attributes)
{
    if (static_cast<int32_t>(mandantId_) < 0)
        return kSkip;
    int platform = 0;
    if (const wxString* name = FindAttributeValue(attributes, L"platform")) {
        if (!ParsePlatformName(*name, &platform))
            return kSkip;
    }
    const wxString* mandatory = FindAttributeValue(attributes, L"mandatory");
    current_ = std::make_unique<UpdateData>(mandantId_, platform,
                                            mandatory != nullptr && ParseBool(*mandatory));
    return kUpdate;
}

namespace {

// A size as the list must give it: decimal digits only, within 32 bits.
bool ReadFileSize(const wxString& text, uint32_t* size)
{
    if (text.empty() || text.length() > 10)
        return false;
    uint64_t value = 0;
    for (const wxUniChar c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c.GetValue() - '0');
    }
    if (value > UINT32_MAX)
        return false;
    *size = uint32_t(value);
    return true;
}

} // namespace

int32_t UpdateParser::StartFile(const wxArrayString& attributes)
{
    const wxString* src = FindAttributeValue(attributes, L"src");
    const wxString* dst = FindAttributeValue(attributes, L"dst");
    const wxString* md5 = FindAttributeValue(attributes, L"md5");
    const wxString* size = FindAttributeValue(attributes, L"size");
    const wxString* executable = FindAttributeValue(attributes, L"executable");
    uint32_t bytes = 0;
    // An empty file is listed with size 0 and the digest of no bytes; any
    // other digest could never match it.
    const bool complete = src != nullptr && dst != nullptr && md5 != nullptr && size != nullptr &&
                          IsMD5Text(*md5) && ReadFileSize(*size, &bytes) &&
                          (bytes != 0 || md5->Lower() == kEmptyFileMD5);
    auto file = std::make_unique<UpdateFile>(src ? *src : wxString(), dst ? *dst : wxString(),
                                             md5 ? *md5 : wxString(), bytes,
                                             executable != nullptr && ParseBool(*executable));
    // A file that is not named whole, like a dst that would leave the
    // installation directory, is kept: dropping it would install the rest
    // of the list and record it as complete. The updater and the designer's
    // check refuse such a list as a whole.
    if (!complete)
        file->SetIncomplete();
    current_->AddFile(std::move(file));
    return kFile;
}

void UpdateParser::EndElement(int32_t state, const wxString& /*name*/)
{
    if (state == kDescription) {
        current_->SetDescription(description_);
        description_.clear();
    } else if (state == kUpdate) {
        list_->push_back(std::move(current_));
    }
}

void UpdateParser::Characters(int32_t state, const wxString& text)
{
    if (state == kDescription)
        description_ += text;
}

std::unique_ptr<UpdateDataList> UpdateParser::TakeList()
{
    return std::move(list_);
}
