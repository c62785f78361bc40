#include "model/FacingVerticalPages.h"

#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "resources/PageLayout.h"

wxIMPLEMENT_CLASS(FacingVerticalPages, FacingPages);

FacingVerticalPages::FacingVerticalPages(BookRoot* root) : FacingPages(root)
{
    UpdateBackgroundSize();
}

wxSize FacingVerticalPages::GetSize()
{
    const PageLayout* layout = GetRoot()->GetPageLayout();
    return wxSize(int(layout->GetPageWidth()), 2 * int(layout->GetPageHeight()));
}

Margins FacingVerticalPages::GetMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetMargin());
    return Margins(m, m, m, m);
}

Margins FacingVerticalPages::GetSnapMargins()
{
    const int m = int(GetRoot()->GetPageLayout()->GetSnap());
    return Margins(m, m, m, m);
}

wxPoint FacingVerticalPages::GetSecondPageOffset()
{
    return wxPoint(0, int(GetRoot()->GetPageLayout()->GetPageHeight()));
}

void FacingVerticalPages::SplitRect(const wxRect& rect, wxRect* first, wxRect* second)
{
    const int half = rect.height / 2;
    *first = wxRect(rect.x, rect.y, rect.width, half);
    *second = wxRect(rect.x, rect.y + half, rect.width, half);
}

void FacingVerticalPages::Place(const wxRect& target)
{
    FitInto(target, GetSize());
    wxRect first, second;
    SplitRect(GetDrawnRect(), &first, &second);
    if (GetLeftPage())
        GetLeftPage()->Place(first);
    if (GetRightPage())
        GetRightPage()->Place(second);
}

void FacingVerticalPages::DrawFold(RenderContext& context, const wxRect& rect)
{
    const int y = rect.y + rect.height / 2;
    DrawWhiteLine(context, wxPoint(rect.x, y), wxPoint(rect.x + rect.width - 1, y));
}
