/*
 * Turns an attachment's kind into its keyword and stores what describes the file.
 */
#include "delivery/OrderAttachment.h"

#include "foundation/KeywordTable.h"

#include <iterator>

namespace {

// Indexed by the kind's value, so the order must follow AttachmentKind.
const wchar_t* const kAttachmentKindNames[] = {L"data", L"invoice", L"pages", L"cover"};
static_assert(std::size(kAttachmentKindNames) == kAttachmentKindCount);

} // namespace

wxString AttachmentKindName(int32_t kind)
{
    return KeywordName(kAttachmentKindNames, kind);
}

OrderAttachment::OrderAttachment(int32_t kind, const wxString& fileName, int64_t size)
    : kind_(kind), fileName_(fileName), size_(size)
{
}
