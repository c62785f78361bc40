// The lines of a wrapped text, as WordWrapper makes them: each line's text
// (without its line break), its extent in the font it was wrapped with, and
// whether it ends a paragraph. lineGap is the distance added between two
// consecutive lines (negative when the line spacing is below 100 %).
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

struct TextLine {
    wxString text;
    int width = 0;
    int height = 0;
    bool paragraphEnd = false;
};

class LineList {
public:
    explicit LineList(int lineGap_ = 0) : lineGap(lineGap_) {}

    void AddLine(const wxString& text, const wxSize& extent, bool paragraphEnd);

    // The widest line's width (at least 0) and the lines' heights summed,
    // with lineGap before each line once the sum is not 0. (0, 0) when empty.
    wxSize GetExtent() const;
    // The same up to and including the first line that makes the height
    // exceed heightLimit; the first line always counts.
    wxSize GetExtentWithin(int heightLimit) const;

    size_t GetCount() const { return lines_.size(); }
    bool IsEmpty() const { return lines_.empty(); }
    const TextLine& operator[](size_t index) const { return lines_[index]; }
    std::vector<TextLine>::const_iterator begin() const { return lines_.begin(); }
    std::vector<TextLine>::const_iterator end() const { return lines_.end(); }

    int lineGap;

private:
    wxSize ExtentUpTo(int heightLimit, bool limited) const;

    std::vector<TextLine> lines_;
};
