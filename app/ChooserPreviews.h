// The previews the layout and background choosers list: for each content
// layout or background of a book's format, a fresh page of the book with it
// applied, rendered at thumbnail size only when its row is first painted.
#pragma once

#include "foundation/RefPtr.h"
#include "render/RenderedImageProxyWithBackground.h"
#include "render/RenderedImageProxyWithLayout.h"

#include <wx/colour.h>

#include <vector>

class Book;
class GuiStyle;
class ImageListBox;

using LayoutPreviewList = std::vector<RefPtr<RenderedImageProxyWithLayout>>;
using BackgroundPreviewList = std::vector<RefPtr<RenderedImageProxyWithBackground>>;

namespace ChooserPreviews {

// One preview per content layout of the book's format, in the format's
// order, over `background`; empty without a format.
LayoutPreviewList MakeLayoutPreviews(Book& book, const wxColour& background);
// One preview per background of the book's format, in the format's order.
BackgroundPreviewList MakeBackgroundPreviews(Book& book, const wxColour& background);

// Clears `list` and adds, in order, the previews whose layout matches `mask`.
void ShowLayouts(const LayoutPreviewList& previews, uint32_t mask, ImageListBox& list);
void ShowBackgrounds(const BackgroundPreviewList& previews, uint32_t mask, ImageListBox& list);

// The one child of a flat chooser panel: a borderless "ImageListBox" of
// `dragKind` filling `panel`.
ImageListBox* MakeSoleList(wxWindow& panel, int dragKind, GuiStyle* style);

} // namespace ChooserPreviews
