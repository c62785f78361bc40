/*
 * Cuts a text into word ranges in one forward pass. Each round skips separators, takes the run up
 * to the next one, then trims edge marks from both ends; marks inside a run stay part of the word.
 */
#include "spelling/WordSplitting.h"

#include <algorithm>
#include <cstdint>

bool IsWordSeparator(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v == 0x09 || v == 0x0A || v == 0x0D || v == 0x20)
        return true;
    // The gaps between these ranges are the digits and the two letter ranges.
    return (v >= 0x21 && v <= 0x2F) || (v >= 0x3A && v <= 0x40) || (v >= 0x5B && v <= 0x60)
           || (v >= 0x7B && v <= 0x7E);
}

bool IsWordEdgeMark(wxUniChar c)
{
    switch (c.GetValue()) {
    case 0x00A0: // no-break space
    case 0x00AB: // «
    case 0x00BB: // »
    case 0x2013: // en dash
    case 0x2014: // em dash
    case 0x2026: // ellipsis
    case 0x2039: // ‹
    case 0x203A: // ›
        return true;
    default:
        return c.GetValue() >= 0x2018 && c.GetValue() <= 0x201F; // quotation marks
    }
}

WordBoundaryList SplitIntoWords(const wxString& text)
{
    WordBoundaryList words;
    // Keeps both casts to int32_t below in range.
    const size_t length = std::min<size_t>(text.length(), INT32_MAX);
    const wxString::const_iterator begin = text.begin();
    size_t i = 0;
    while (i < length) {
        while (i < length && IsWordSeparator(begin[i]))
            ++i;
        size_t start = i;
        while (i < length && !IsWordSeparator(begin[i]))
            ++i;
        size_t end = i;
        // „Haus“ at 0 to 6 becomes 1 to 5. With marks only, start reaches end and nothing is
        // added.
        while (start < end && IsWordEdgeMark(begin[start]))
            ++start;
        while (end > start && IsWordEdgeMark(begin[end - 1]))
            --end;
        if (start < end)
            words.Add(static_cast<int32_t>(start), static_cast<int32_t>(end));
    }
    return words;
}
