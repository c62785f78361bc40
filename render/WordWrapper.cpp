/*
 * Splits text into tokens and gathers them into a line until the next one would pass the width
 * limit, then moves the line to the list. WrapText drives the run, and AddWord asks FitWord before
 * each addition. The two flags carry over between calls whether a space is still owed.
 */
#include "render/WordWrapper.h"

#include "foundation/Arithmetic.h"
#include "render/RenderContext.h"

std::unique_ptr<LineList> WrapText(const wxString& text, RenderContext& context, int width,
                                   int lineSpacing)
{
    WordWrapper wrapper(context, width, lineSpacing);
    if (text.empty())
        return wrapper.TakeLines();

    // Paragraphs at every "\n", the empty one after a final "\n" included;
    // inside them tokens at every space and hyphen, empty ones included.
    wxString token;
    bool paragraphHasToken = false;
    for (const wxUniChar c : text) {
        if (c == '\n') {
            // For "a " the last token is empty but still passed on, so the trailing space is kept.
            // A blank paragraph passes no token and becomes one empty line.
            if (paragraphHasToken || !token.empty())
                wrapper.AddWord(token, WordWrapper::kNone);
            wrapper.EndParagraph();
            token.clear();
            paragraphHasToken = false;
        } else if (c == ' ' || c == '-') {
            wrapper.AddWord(token, c == ' ' ? WordWrapper::kSpace : WordWrapper::kHyphen);
            token.clear();
            paragraphHasToken = true;
        } else {
            token += c;
        }
    }
    if (paragraphHasToken || !token.empty())
        wrapper.AddWord(token, WordWrapper::kNone);
    wrapper.EndParagraph();
    return wrapper.TakeLines();
}

WordWrapper::WordWrapper(RenderContext& context, int widthLimit, int lineSpacing)
    : context_(context), widthLimit_(widthLimit)
{
    int width = 0;
    context_.GetTextExtent(wxS(" -"), &width, &lineHeight_);
    // The list takes only the gap: a height of 20 at 120 percent gives 24 - 20 = 4.
    lines_ = std::make_unique<LineList>(MulDivRound(lineHeight_, lineSpacing, 100) - lineHeight_);
}

void WordWrapper::AddWord(const wxString& word, Delimiter delimiter)
{
    if (!started_)
        started_ = true;
    else if (!justBroken_ && !FitWord(wxS(" ")))
        line_ += ' ';

    if (!word.empty()) {
        FitWord(word);
        line_ += word;
        justBroken_ = false;
    }
    if (delimiter == kHyphen) {
        // The next token follows the hyphen directly; a line may end here.
        line_ += '-';
        // "well-known" thus becomes "well-" and then "known" with no space between.
        started_ = false;
        justBroken_ = false;
    }
}

void WordWrapper::EndParagraph()
{
    FlushLine(true);
    started_ = false;
    justBroken_ = false;
}

bool WordWrapper::FitWord(const wxString& piece)
{
    // An empty line accepts any piece, which is how an overlong word gets a line of its own.
    if (widthLimit_ <= 0 || line_.empty())
        return false;
    int width = 0, height = 0;
    context_.GetTextExtent(line_ + piece, &width, &height);
    if (width <= widthLimit_)
        return false;
    size_t end = line_.length();
    while (end > 0 && (line_[end - 1] == ' ' || line_[end - 1] == '\t'))
        --end;
    line_.Truncate(end);
    FlushLine(false);
    justBroken_ = true;
    return true;
}

void WordWrapper::FlushLine(bool paragraphEnd)
{
    // An empty line has no text to measure and takes the standard height.
    wxSize extent(0, lineHeight_);
    if (!line_.empty())
        context_.GetTextExtent(line_, &extent.x, &extent.y);
    lines_->AddLine(line_, extent, paragraphEnd);
    line_.clear();
}
