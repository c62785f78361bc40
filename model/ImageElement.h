// The photo frame of a page: a cut of one picture (rotated, mirrored,
// colour-corrected, optionally cut to a frame shape and faded) inside a
// border, with the resolution rule that warns when a picture is enlarged
// more than the page layout's "maxScaling" allows. Every printable area
// also owns one as its background picture; that one is marked as
// background and drawn by its area, not by itself.
//
// The picture is changed only through GetReference().
//
// The placeholder picture, shown in empty frames while editing and in
// layout previews, is process-wide and used on the GUI thread only, like the
// shared "Ihr Bild" text block.
#pragma once

#include "model/Element.h"
#include "render/ImageReference.h"

class wxBitmap;

class ImageElement : public Element {
public:
    ImageElement(BookRoot* root, int32_t x, int32_t y, int32_t width, int32_t height);
    ImageElement(BookRoot* root, const Frame& frame);

    // VisitImage.
    void Accept(BookNodeVisitor& visitor) override;
    // Empty, or its picture can be loaded.
    bool IsComplete() override;
    void OnSizeChanged() override {}
    // "Bildqualität nicht ausreichend".
    wxString GetWarningText() override;
    // No picture source.
    bool IsEmpty() override;
    std::unique_ptr<Element> Clone(const Frame* frame) override;
    // Angle, border, opacity, a copy of the picture (rotation, mirror, a
    // clone of the colour effect), shape and gradient; the crop only when
    // both boxes have the same size, else the picture shows from its
    // top-left corner. Position and size when withPosition.
    bool CopyFrom(Element& other, bool withPosition) override;
    // The resolution rule for the crop the box shows. A box without a
    // picture, or whose picture shows nothing (a file that cannot be read),
    // passes: the missing-file check reports those.
    bool CheckQuality() override;
    // The largest size, in steps of maxScaling, whose inner size still
    // passes the rule; the current size when the crop shows nothing.
    wxSize GetFittingSize() override;
    // Picture, frame, placeholder (see the drawing passes), then the base
    // drawing. A background element draws nothing and answers false.
    bool Render(RenderContext& context, RenderPass pass) override;

    // What the drawing pass of the page overview and the design pages asks
    // of the picture at the box's current place (after Place), for another
    // thread to make beforehand; empty for a background, an empty box or
    // one drawn at no size.
    ImageReference::Ahead PrepareAhead();

    ImageReference& GetReference() { return reference_; }
    const ImageReference& GetReference() const { return reference_; }
    bool IsBackground() const { return isBackground_; }

    // Whether a crop of cropSize source pixels in this box with a border of
    // borderWidth passes: each inner side must be less than the crop side
    // times maxScaling.
    bool IsScalingAcceptable(const wxSize& cropSize, int32_t borderWidth);
    // The page layout's maxScaling; the layout default 2 outside a book.
    int64_t GetMaxScaling() const;

    // Replaces the placeholder (the previous one is released). The bitmap
    // stays the caller's; null makes a blank 32 x 32 one. GUI thread.
    static void SetPlaceholderBitmap(const wxBitmap* bitmap);
    // The current placeholder, made blank when there is none. GUI thread.
    static ImageProxy* GetPlaceholder();

private:
    friend class PrintableArea; // marks its background element

    void DrawPlaceholder(RenderContext& context, const wxRect& rect);
    // The drawn pen width of the border, in pixels.
    int DrawnBorderWidth() const;
    // Where the picture shows inside a border `bw` pixels wide.
    static wxRect PictureRect(const wxRect& rect, int bw);

    ImageReference reference_;
    bool isBackground_ = false;

    wxDECLARE_CLASS(ImageElement);
};
