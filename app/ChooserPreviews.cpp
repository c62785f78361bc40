/*
 * Turns the content layouts and backgrounds of a book's format into previews and fills list boxes
 * from them. The Make functions give each entry its own page, pass that page to a proxy and attach
 * the entry by pointer. The Show functions read that pointer back to filter by mask and to name
 * the row. The caller keeps the returned vector for as long as its rows are listed.
 */
#include "app/ChooserPreviews.h"

#include "document/ImageListBox.h"
#include "model/Book.h"
#include "model/BookPage.h"
#include "model/BookRoot.h"
#include "render/RotatedImageProxy.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"

#include <wx/sizer.h>

namespace ChooserPreviews {

namespace {

const PageLayout* FormatOf(Book& book)
{
    // A book without a root counts as one without a format: the Make functions then answer an
    // empty list.
    return book.GetRoot() ? book.GetRoot()->GetPageLayout() : nullptr;
}

} // namespace

LayoutPreviewList MakeLayoutPreviews(Book& book, const wxColour& background)
{
    LayoutPreviewList previews;
    const PageLayout* format = FormatOf(book);
    if (!format)
        return previews;
    for (const ContentLayout& layout : format->GetContentLayouts()) {
        std::unique_ptr<BookPage> page = book.CreatePage();
        page->ApplyContentLayout(&layout);
        // The page moves into the proxy here, so the layout has to be applied to it beforehand.
        auto preview = RefPtr<RenderedImageProxyWithLayout>::Adopt(
            new RenderedImageProxyWithLayout(layout.GetName(), std::move(page),
                                             ImageListBox::GetThumbnailSize(),
                                             RenderPass::kLayoutPreview));
        preview->SetBackgroundColour(background);
        // The loop has to bind `layout` by reference: the address of a per-iteration copy would
        // dangle once the iteration ends.
        preview->SetLayout(&layout);
        previews.push_back(std::move(preview));
    }
    return previews;
}

BackgroundPreviewList MakeBackgroundPreviews(Book& book, const wxColour& colour)
{
    BackgroundPreviewList previews;
    const PageLayout* format = FormatOf(book);
    if (!format)
        return previews;
    for (const Background& background : format->GetBackgrounds()) {
        std::unique_ptr<BookPage> page = book.CreatePage();
        if (background.GetType() == Background::kImage) {
            const wxString& file = background.GetContent();
            auto picture =
                MakeRef<RotatedImageProxy>(book.CreateImageProxy(file, file, wxBITMAP_TYPE_ANY));
            // `picture` goes out of scope with this block, so the page has to hold its own
            // reference to it.
            page->SetBackgroundImage(picture.get());
        } else {
            page->SetBackgroundColour(background.GetColour());
        }
        auto preview = RefPtr<RenderedImageProxyWithBackground>::Adopt(
            new RenderedImageProxyWithBackground(background.GetName(), std::move(page),
                                                 ImageListBox::GetThumbnailSize(),
                                                 RenderPass::kOverview));
        preview->SetBackgroundColour(colour);
        preview->SetBackground(&background);
        previews.push_back(std::move(preview));
    }
    return previews;
}

void ShowLayouts(const LayoutPreviewList& previews, uint32_t mask, ImageListBox& list)
{
    // Emptying first makes a repeated call replace the rows instead of appending to them. The
    // previews stay untouched, so one hidden by this mask can return with a later one.
    list.Clear();
    for (const auto& preview : previews)
        if (preview->GetLayout()->Matches(mask))
            list.AddImage(preview.get(), preview->GetLayout()->GetDisplayName(), 0);
}

void ShowBackgrounds(const BackgroundPreviewList& previews, uint32_t mask, ImageListBox& list)
{
    list.Clear();
    for (const auto& preview : previews)
        if (preview->GetBackground()->Matches(mask))
            list.AddImage(preview.get(), preview->GetBackground()->GetDisplayName(), 0);
}

// `panel` is the parent of the list and takes over the sizer, so it destroys both; the caller must
// not delete the returned pointer.
ImageListBox* MakeSoleList(wxWindow& panel, int dragKind, GuiStyle* style)
{
    auto* list = new ImageListBox(dragKind, style, &panel, wxID_ANY, wxDefaultPosition,
                                  wxDefaultSize, wxBORDER_NONE, "ImageListBox");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND);
    panel.SetSizer(column);
    return list;
}

} // namespace ChooserPreviews
