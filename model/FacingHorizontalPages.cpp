#include "model/FacingHorizontalPages.h"

#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "resources/PageLayout.h"

wxIMPLEMENT_CLASS(FacingHorizontalPages, FacingPages);

FacingHorizontalPages::FacingHorizontalPages(BookRoot* root) : FacingPages(root)
{
    UpdateBackgroundSize();
}

wxSize FacingHorizontalPages::GetSize()
{
    const PageLayout* layout = GetRoot()->GetPageLayout();
    return wxSize(2 * int(layout->GetPageWidth()), int(layout->GetPageHeight()));
}

Margins FacingHorizontalPages::GetMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetMargin());
    return Margins(m, m, m, m);
}

Margins FacingHorizontalPages::GetSnapMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetSnap());
    return Margins(m, m, m, m);
}

wxPoint FacingHorizontalPages::GetSecondPageOffset()
{
    return wxPoint(int(GetRoot()->GetPageLayout()->GetPageWidth()), 0);
}

void FacingHorizontalPages::SplitRect(const wxRect& rect, wxRect* first, wxRect* second)
{
    const int half = rect.width / 2;
    *first = wxRect(rect.x, rect.y, half, rect.height);
    *second = wxRect(rect.x + half, rect.y, half, rect.height);
}

void FacingHorizontalPages::Place(const wxRect& target)
{
    FitInto(target, GetSize());
    wxRect first, second;
    SplitRect(GetDrawnRect(), &first, &second);
    if (GetLeftPage())
        GetLeftPage()->Place(first);
    if (GetRightPage())
        GetRightPage()->Place(second);
}

void FacingHorizontalPages::DrawFold(RenderContext& context, const wxRect& rect)
{
    const int x = rect.x + rect.width / 2;
    DrawWhiteLine(context, wxPoint(x, rect.y), wxPoint(x, rect.y + rect.height - 1));
}
