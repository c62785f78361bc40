// A sample page for review and benchmarks, drawn through RenderContext the
// way a book page draws its elements: a background colour, a photo box
// (heart shape, fading left and right, turned 17 degrees), an SVG clip-art,
// text blocks wrapped and justified, and an EAN-13 barcode, on an A4 page
// of 2480 x 3508 layout pixels (300 dpi). Used by the page-render tool and
// the page-render benchmark; the book's own pages come with the book model.
//
// Use: LoadSampleFonts() once, then make a page with a folder for its
// generated photo, Place it and Render it into a context.
#pragma once

#include "foundation/RefPtr.h"
#include "render/Renderable.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class EAN;
class Graphic;
class ImageReference;
class TextBlock;

// Makes the DejaVu faces the glyph faces "dejavu sans" and "dejavu serif".
// False when the fonts are not installed (package fonts-dejavu-core).
bool LoadSampleFonts();

class SamplePage : public Renderable {
public:
    // The page's layout size in layout pixels (A4 at 300 dpi).
    static const wxSize kSize;

    // Writes a generated photo of photoSize into folder (ending in '/') and
    // builds the elements, with `textBlocks` text blocks (at most 3).
    SamplePage(const wxString& folder, const wxSize& photoSize, int textBlocks);
    ~SamplePage() override;

    void Place(const wxRect& target) override;
    bool Render(RenderContext& context, RenderPass pass) override;

    // The element rectangles in layout pixels, for drawing the same things
    // another way.
    static wxRect PhotoBox();
    static wxRect ClipArtBox();
    static wxRect BarcodeBox();
    static wxRect TextBox(int index);
    static double PhotoAngle();
    static const wxString& TextOf(int index);
    // A layout rectangle mapped to device pixels of the current placement.
    wxRect ToDevice(const wxRect& layout) const;

    ImageReference& Photo() { return *photo_; }
    Graphic& ClipArt() { return *clipArt_; }
    EAN& Barcode() { return *barcode_; }
    int TextBlockCount() const { return int(texts_.size()); }

private:
    std::unique_ptr<ImageReference> photo_;
    std::unique_ptr<Graphic> clipArt_;
    std::unique_ptr<EAN> barcode_;
    std::vector<std::unique_ptr<TextBlock>> texts_;
};
