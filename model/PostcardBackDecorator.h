// The fixed back of a postcard: a dividing line, three address lines and a
// stamp box, one centimetre from the top and right edges, with the postage
// note "Bitte mit 1,45 Euro freimachen" in the stamp box on cards up to
// 1747 layout pixels wide (148 mm at 300 dpi). The postcard root gives the
// back cover page one and makes the page not editable; the page draws it
// before its own elements.
//
// The note is laid out for the stamp box at scale 1 in seven points at the
// layout's resolution and drawn scaled with the page, like a text box.
//
// The decorator may be made with its page on the book loader's thread: the
// note's font is made when it is first drawn, as a toolkit font on the GUI
// thread, else from its description.
#pragma once

#include "model/SimpleDecorator.h"

#include <memory>

class TextBlock;

class PostcardBackDecorator : public SimpleDecorator {
public:
    // Decorates `page` (not owned), which must outlive the decorator.
    explicit PostcardBackDecorator(PrintableArea* page);
    ~PostcardBackDecorator() override;

    // The back, from the page's current scale and drawn rectangle and the
    // page layout's dpi, with a black one-pixel pen and whatever brush is
    // current. The rectangle and pass given are not used. Answers true.
    bool DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    // Nothing; true.
    bool DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackground(RenderContext& context, const wxRect& rect, RenderPass pass) override;
    bool DrawBackgroundClipped(RenderContext& context, const wxRect& rect,
                               RenderPass pass) override;

    TextBlock& GetPostageNote() { return *postageNote_; }

private:
    std::unique_ptr<TextBlock> postageNote_;
    bool noteHasFont_ = false;
};
