/*
 * Measures and draws a wrapped text over a bitmap panel, both through one TextBlock. During layout
 * the sizer reports its width to InformFirstDirection; GetMinSize then wraps the text to that
 * width and keeps the result in measured_, and Draw paints inside the margins.
 */
#include "controls/InfoPanel.h"

#include "render/DCContext.h"
#include "render/MemoryDC.h"
#include "render/TextBlock.h"

#include <algorithm>

wxIMPLEMENT_CLASS(InfoPanel, BitmapPanel);

namespace {

// Letters with ascent and descent: the height of one line of text.
const wchar_t kLineSample[] = L"dtqg";

} // namespace

InfoPanel::InfoPanel(GuiStyle* style, wxWindow* parent, int id, const wxPoint& pos,
                     const wxSize& size, const wxString& name)
    : BitmapPanel(style, parent, id, pos, size, name)
    , textBlock_(std::make_unique<TextBlock>())
{
}

// Defined here because unique_ptr needs the complete TextBlock to delete it.
InfoPanel::~InfoPanel() = default;

void InfoPanel::SetText(const wxString& text)
{
    textBlock_->SetText(text);
}

const wxString& InfoPanel::GetText() const
{
    return textBlock_->GetText();
}

wxSize InfoPanel::GetMinSize() const
{
    const wxSize minimum = BitmapPanel::GetMinSize();
    const wxSize maximum = BitmapPanel::GetMaxSize();

    // Drawn, the text wraps to the panel's width: measured at the width
    // the sizer gives, it needs as many lines as it shows.
    wxSize wrap = maximum;
    // With no maximum, a given width of 200 and a margin of 10 wrap at 180. A width that the two
    // margins use up is ignored.
    if (givenWidth_ > 2 * margin && (wrap.x <= 0 || givenWidth_ < wrap.x))
        wrap.x = givenWidth_ - 2 * margin;
    const wxFont font = GetFont();
    // Setters need not reset the cache, since each input of the measurement is compared here, the
    // public minLines included.
    if (measured_.wrap != wrap || measured_.font != font || measured_.minLines != minLines ||
        measured_.text != textBlock_->GetText()) {
        MemoryDC dc;
        DCContext context(&dc);
        wxSize text = textBlock_->Measure(textBlock_->GetText(), context, font, wrap);
        if (minLines > 0) {
            const int lineHeight = textBlock_->Measure(kLineSample, context, font, wrap).y;
            text.y = std::max(text.y, lineHeight * minLines);
        }
        measured_ = {wrap, font, textBlock_->GetText(), minLines, text};
    }
    const wxSize text = measured_.extent;
    const int textHeight = text.y;

    int width = std::max(text.x + 2 * margin, minimum.x);
    int height = std::max(textHeight + 2 * margin, minimum.y);
    if (maximum.x > 0 && maximum.x < width)
        width = maximum.x;
    if (maximum.y > 0 && maximum.y < height)
        height = maximum.y;
    return wxSize(width, height);
}

bool InfoPanel::InformFirstDirection(int direction, int size, int)
{
    // A repeated width answers false, so the sizer is not told of a changed minimum size without
    // need.
    if (direction != wxHORIZONTAL || size <= 0 || size == givenWidth_)
        return false;
    givenWidth_ = size;
    return true;
}

void InfoPanel::Draw(wxDC& dc, const wxRect& rect)
{
    BitmapPanel::Draw(dc, rect);
    wxRect textRect = rect;
    textRect.Deflate(margin);
    if (textRect.width <= 0 || textRect.height <= 0 || textBlock_->GetText().empty())
        return;
    // Font and colour are handed over at every paint, so a change of either shows at the next one.
    textBlock_->SetFont(GetFont());
    textBlock_->SetColour(GetForegroundColour());
    DCContext context(&dc);
    textBlock_->Draw(context, textRect);
}
