// Walks a product's document tree. Every operation has an empty default, so
// a visitor overrides only what it looks at.
//
// Order of a walk: a root calls VisitRootBegin, its spreads in order,
// VisitRootEnd; a two-page spread VisitSpreadBegin, its left page, its right
// page, VisitSpreadEnd; the cover spread VisitCoverSpreadBegin, its right
// page, its left page, its spine, its own background when it has one,
// VisitCoverSpreadEnd; a page VisitPageBegin, its elements in order, its
// background, VisitPageEnd; the spine VisitSpineBegin, its elements, its
// background, VisitSpineEnd. An element calls the one operation of its kind;
// the background element of an area arrives through VisitBackground, never
// through VisitImage.
#pragma once

class BookPage;
class BookRoot;
class FacingCoverPages;
class FacingPages;
class GraphicsElement;
class ImageElement;
class Spine;
class TextElement;

class BookNodeVisitor {
public:
    virtual ~BookNodeVisitor() = default;

    virtual void VisitRootBegin(BookRoot*) {}
    virtual void VisitRootEnd(BookRoot*) {}
    virtual void VisitSpreadBegin(FacingPages*) {}
    virtual void VisitSpreadEnd(FacingPages*) {}
    virtual void VisitCoverSpreadBegin(FacingCoverPages*) {}
    virtual void VisitCoverSpreadEnd(FacingCoverPages*) {}
    virtual void VisitSpineBegin(Spine*) {}
    virtual void VisitSpineEnd(Spine*) {}
    virtual void VisitPageBegin(BookPage*) {}
    virtual void VisitPageEnd(BookPage*) {}
    virtual void VisitBackground(ImageElement*) {}
    virtual void VisitText(TextElement*) {}
    virtual void VisitImage(ImageElement*) {}
    virtual void VisitGraphics(GraphicsElement*) {}
};
