// Breaks text into lines for a width: paragraphs at "\n", lines at spaces
// and after hyphens. A word wider than the width is never split; it stands
// alone on its line and overflows it. Spaces inside a line are kept as they
// are (two stay two); at a break the ended line loses its trailing spaces.
//
// WrapText is the whole run; WordWrapper is one run's state, fed token by
// token: AddWord for each piece between spaces and hyphens (with the
// delimiter that ended it), EndParagraph after each paragraph, TakeLines at
// the end.
#pragma once

#include "render/LineList.h"

#include <wx/string.h>

#include <memory>

class RenderContext;

// The lines of `text` in the context's current font (only GetTextExtent is
// used), broken for `width` (0 or less: only at "\n"), with the line gap of
// `lineSpacing` percent of the line height. An empty text gives no line.
std::unique_ptr<LineList> WrapText(const wxString& text, RenderContext& context, int width,
                                   int lineSpacing);

class WordWrapper {
public:
    enum Delimiter { kNone, kSpace, kHyphen };

    // The line height is the height of " -" in the context's font.
    WordWrapper(RenderContext& context, int widthLimit, int lineSpacing);

    void AddWord(const wxString& word, Delimiter delimiter);
    void EndParagraph();
    std::unique_ptr<LineList> TakeLines() { return std::move(lines_); }

    int GetLineHeight() const { return lineHeight_; }

private:
    // Ends the current line first when the piece would make it too wide.
    // True when it did.
    bool FitWord(const wxString& piece);
    void FlushLine(bool paragraphEnd);

    RenderContext& context_;
    int widthLimit_;
    int lineHeight_ = 0;
    wxString line_;
    std::unique_ptr<LineList> lines_;
    // A token of the paragraph was taken since it began or since the last
    // hyphen: the next token is preceded by a space.
    bool started_ = false;
    // The current line was just ended for lack of room: the space that
    // caused it is not carried over.
    bool justBroken_ = false;
};
