#include "foundation/ErrorList.h"

#include <algorithm>

void ErrorList::Append(const ErrorList& other)
{
    // Count and message are copied first: appending a list to itself doubles
    // it once, and growing the array may move the message being copied.
    const size_t count = other.wxArrayString::GetCount();
    for (size_t i = 0; i < count; ++i) {
        const wxString message = other[i];
        wxArrayString::Add(message);
    }
}

wxString ErrorList::GetText() const
{
    return GetText(GetCount());
}

wxString ErrorList::GetText(unsigned maxCount) const
{
    wxString text;
    const unsigned count = std::min(maxCount, GetCount());
    for (unsigned i = 0; i < count; ++i) {
        text += Item(i);
        text += wxS("\r\n");
    }
    return text;
}
