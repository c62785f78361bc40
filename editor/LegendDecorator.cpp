/*
 * Holds what the caption bands share: it places the inner area, derives its own rectangle and the
 * turning centre from the result, and renders the inner area turned when the navigation asks for
 * it. Placing comes before rendering and MapPoint, since both use the stored centre. Subclasses
 * fill the band first and measure texts after it, because filling sets the font.
 */
#include "editor/LegendDecorator.h"

#include "editor/LegendStrategy.h"
#include "editor/NavigationStrategy.h"
#include "model/BookPage.h"
#include "model/FacingPages.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"

#include <cmath>
#include <vector>

namespace {

// Shared by all legend decorators; one that has already measured its band keeps the old height.
LegendDecorator::SampleExtentSource sampleExtentSource = &GetDefaultFontSampleExtent;

} // namespace

void LegendDecorator::SetSampleExtentSource(SampleExtentSource source)
{
    sampleExtentSource = source ? source : &GetDefaultFontSampleExtent;
}

LegendDecorator::LegendDecorator(LegendStrategy* legend)
    : SimpleDecorator(legend->GetNavigation()->GetRoot()), legend_(legend)
{
}

// Defined here because the unique_ptr needs the complete LegendStrategy to delete it.
LegendDecorator::~LegendDecorator() = default;

bool LegendDecorator::IsUpsideDown() const
{
    return legend_->GetNavigation()->IsUpsideDown();
}

wxPoint LegendDecorator::MapPoint(const wxPoint& point)
{
    if (!IsUpsideDown())
        return point;
    // A half turn is its own inverse: about centre (100, 80) the point (30, 20) becomes (170,
    // 140), and that maps back to (30, 20).
    return wxPoint(2 * centre_.x - point.x, 2 * centre_.y - point.y);
}

const wxString& LegendDecorator::Hint()
{
    static const wxString hint("Bitte platzieren Sie Ihre Textboxen nur innerhalb der blauen Linie.");
    return hint;
}

bool LegendDecorator::ShowsHint() const
{
    // Strips the decorators to reach the node itself; a null node ends up with no pages and no
    // hint.
    PrintableArea* node = GetInner();
    while (auto* decorator = dynamic_cast<RenderableDecorator*>(node))
        node = decorator->GetInner();
    std::vector<ElementContainer*> pages;
    if (auto* spread = dynamic_cast<FacingPages*>(node))
        pages = {spread->GetLeftPage(), spread->GetRightPage()};
    else if (auto* page = dynamic_cast<ElementContainer*>(node))
        pages = {page};
    for (ElementContainer* page : pages) {
        // Only pages draw the line (the spine has no paddings).
        if (!dynamic_cast<BookPage*>(page) || !page->IsEditable())
            continue;
        if (page->GetPaddings() != Margins())
            return true;
    }
    return false;
}

bool LegendDecorator::PlaceAround(const wxRect& target, int above, int below)
{
    PrintableArea* inner = GetInner();
    if (!inner)
        return false;
    inner->Place(target);
    // The rectangle is read back, since the area drawn may differ from the target, and band and
    // centre must follow what is drawn.
    const wxRect placed = inner->GetDrawnRect();
    centre_ = wxPoint(placed.x + placed.width / 2, placed.y + placed.height / 2);
    SetPlacement(wxRect(placed.x, placed.y - above, placed.width, placed.height + above + below),
                 inner->GetScale());
    return true;
}

int LegendDecorator::BandHeight()
{
    if (bandHeight_ == 0) {
        const int textHeight = sampleExtentSource().GetHeight();
        // A text height of 16 gives a band of 20.
        bandHeight_ = textHeight + textHeight / 4;
    }
    return bandHeight_;
}

bool LegendDecorator::RenderInner(RenderContext& context, RenderPass pass)
{
    PrintableArea* inner = GetInner();
    if (!IsUpsideDown())
        return inner->Render(context, pass);
    // The matrix is restored afterwards so that the band and its captions stay upright.
    context.PushMatrix();
    context.Rotate(M_PI, centre_);
    const bool drawn = inner->Render(context, pass);
    context.PopMatrix();
    return drawn;
}

void LegendDecorator::FillBand(RenderContext& context, const wxRect& band)
{
    context.SetBrush(GetBackgroundColour());
    context.SetPen(wxNullColour, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetFont(GetDefaultFont());
    context.DrawRectangle(band);
    context.SetBrush(*wxBLACK);
}

int LegendDecorator::TextWidth(RenderContext& context, const wxString& text)
{
    int width = 0, height = 0;
    context.GetTextExtent(text, &width, &height);
    return width;
}
