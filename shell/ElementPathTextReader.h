// Keeps the text of one element that sits at a fixed path from the root of
// a small answer document (e.g. CheckResult/CheckResultType); every other
// element is skipped with its sub-tree. The bank-check answer readers are
// made of it.
//
// Use: a StatefulParser with the reader as root delegate parses the answer;
// then GetResult() is the text of the last element on the path that had
// text (its pieces joined), or "" when there was none. Element names are
// exact and case-sensitive; attributes are ignored.
#pragma once

#include "foundation/ParserDelegate.h"

#include <vector>

class ElementPathTextReader : public ParserDelegate {
public:
    // `path`: the element names from the root down to the element of interest.
    explicit ElementPathTextReader(std::vector<wxString> path);

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*& child) override;
    void EndElement(int32_t state, const wxString& name) override;
    void Characters(int32_t state, const wxString& text) override;

    const wxString& GetResult() const { return result_; }

private:
    // State n (from 1) is the element path_[n - 1].
    int32_t Innermost() const { return static_cast<int32_t>(path_.size()); }

    std::vector<wxString> path_;
    wxString text_;
    wxString result_;
};
