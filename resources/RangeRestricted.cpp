/*
 * Converts between page kinds, range masks and the layout file's range keywords. Both keyword
 * directions search one table, so a new named set needs one entry there.
 */
#include "resources/RangeRestricted.h"

namespace {

struct RangeKeyword {
    const wchar_t* keyword;
    uint32_t mask;
};

const RangeKeyword kRangeKeywords[] = {
    {L"first", kRangeFirst},
    {L"last", kRangeLast},
    {L"left", kRangeLeft},
    {L"right", kRangeRight},
    {L"content-left", kRangeContentLeft},
    {L"content-right", kRangeContentRight},
    {L"content", kRangeContent},
    {L"front", kRangeFront},
    {L"back", kRangeBack},
    {L"cover", kRangeCover},
    {L"all-left", kRangeAllLeft},
    {L"all-right", kRangeAllRight},
    {L"all", kRangeAll},
};

} // namespace

uint32_t GetPageKindRange(int32_t kind)
{
    if (kind < kPageFirst || kind > kPageBackCover)
        return 0;
    // Kind 4 (right page) gives 1 << 3 = 8; the check above keeps the shift between 0 and 5.
    return 1u << (kind - 1);
}

wxString RangeRestricted::GetRangeName(uint32_t mask)
{
    for (const RangeKeyword& entry : kRangeKeywords) {
        // The whole mask must be equal: 6 gives "content-left", while 3 (first and last) has no
        // name.
        if (entry.mask == mask)
            return entry.keyword;
    }
    return wxString();
}

bool RangeRestricted::ParseRange(const wxString& text, uint32_t& mask)
{
    for (const RangeKeyword& entry : kRangeKeywords) {
        if (text == entry.keyword) {
            mask = entry.mask;
            return true;
        }
    }
    return false;
}
