/*
 * The parser's state counts how many names of path_ have matched so far; text is gathered only at
 * the innermost one.
 */
#include "shell/ElementPathTextReader.h"

#include <utility>

ElementPathTextReader::ElementPathTextReader(std::vector<wxString> path)
    : path_(std::move(path))
{
}

int32_t ElementPathTextReader::StartElement(int32_t state, const wxString& name,
                                            const wxArrayString& /*attributes*/,
                                            ParserDelegate*& /*child*/)
{
    // The upper bound guards the index: below the innermost element there is no further name to
    // compare.
    if (state >= 0 && state < Innermost() && name == path_[state])
        return state + 1;
    return 0;
}

void ElementPathTextReader::EndElement(int32_t state, const wxString& /*name*/)
{
    if (state != Innermost())
        return;
    // An empty element leaves an earlier result standing.
    if (!text_.empty())
        result_ = text_;
    text_.clear();
}

void ElementPathTextReader::Characters(int32_t state, const wxString& text)
{
    if (state == Innermost())
        text_ += text;
}
