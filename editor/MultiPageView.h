// The page overview: the thumbnails of a whole product on one canvas, in
// rows of three (orientation 1, the grid) or in one row (any other value, the
// strip), each with its caption below. The user drags a thumbnail to another
// place to reorder, and double-clicks one to edit it. Subclasses say what a
// thumbnail is (a spread, a page) and how a move is submitted.
//
// The canvas draws the view through OnDraw and forwards its mouse events to
// it in view coordinates (scroll offset added). The overview counts as one
// view and one page for the navigators.
//
// Each thumbnail's picture is kept once drawn (ThumbnailCache), so repaints
// and scrolling render only thumbnails not seen before. Pictures are made in
// the display's own pixels (the paint DC's content scale factor, its
// window's, times the thumbnail's size) and go to the display at that size, so they stay sharp
// on a scaled display and the display server copies them instead of
// enlarging them; layout, hit tests and mouse positions stay in the
// canvas's logical pixels. a paint draws only
// the thumbnails and captions of the band it covers, and of that only the
// part its clipping leaves (the part of the window to repaint). The photos
// of a thumbnail not drawn yet are made on worker threads (ThumbnailLoader,
// asked through ThumbnailRequests): a paint asks for those of the screen
// first, then for the thumbnails after it in book order while their
// pictures fit the kept pictures' bound, and renders each thumbnail when its
// photos arrive, so the overview fills while the user looks at it and
// scrolling never waits for other pages. A document update that names the
// changed areas (AreasChangedHint) drops the pictures of those areas; any
// other update drops them all.
#pragma once

#include "editor/BookView.h"
#include "editor/ThumbnailCache.h"
#include "editor/ThumbnailRequests.h"
#include "render/ImageReference.h"
#include "render/OffscreenBuffer.h"

#include <wx/font.h>

#include <functional>
#include <vector>

class BookDocument;
class BookRoot;
class wxCommand;
class wxThreadEvent;
class GuiStyle;
class PrintableArea;

class MultiPageView : public BookView {
public:
    MultiPageView(int orientation, GuiStyle* style);
    ~MultiPageView() override;

    // Added to a thumbnail's page index when it is double-clicked: the pages
    // the editor view counts before the first thumbnail's page.
    void SetViewOffset(int offset) { viewOffset_ = offset; }
    int GetViewOffset() const { return viewOffset_; }
    int GetOrientation() const { return orientation_; }

    // Width and height in the ratio every thumbnail has; (1, 1) without a
    // book.
    virtual wxSize GetThumbnailAspect() = 0;
    // 0 without a book.
    virtual int GetThumbnailCount() = 0;
    // The node drawn as thumbnail i; null without a book.
    virtual PrintableArea* GetThumbnailNode(int i) = 0;
    // The page index of thumbnail i, before the view offset.
    virtual int ThumbnailToPage(int i) = 0;
    // The thumbnails that may be dragged and dropped on.
    virtual int GetFirstMovable() = 0;
    virtual int GetLastMovable() = 0;
    // Submits the reordering as one undo step.
    virtual void MoveThumbnail(int from, int to) = 0;
    // Draws the caption of thumbnail i of count, placed at `thumbnail`, with
    // DrawCaption.
    virtual void DrawThumbnail(wxDC* dc, int i, int count, const wxRect& thumbnail) = 0;
    // Draws caption text with its top-left corner at `at`, in the DC's font
    // and text colour.
    static void DrawCaption(wxDC* dc, const wxString& text, const wxPoint& at);

    // The thumbnail size for a canvas of width x height.
    wxSize GetThumbnailSize(int width, int height);
    // The rectangle of thumbnail i, without its caption row, on the canvas
    // of the last DrawPage.
    wxRect GetThumbnailRect(int i);
    // The size of thumbnail i in the display's pixels, the size its picture
    // is kept for (ThumbnailCache's size).
    wxSize GetThumbnailPixels(int i);
    // The thumbnail whose cell (the thumbnail, the gap to its right and the
    // caption row below) holds the point, on the canvas of the last
    // DrawPage; -1 outside the grid. Not compared with the count.
    int HitTest(const wxPoint& point);
    // The insertion mark in the gap before thumbnail i, with the DC's pen
    // and brush.
    void DrawDropMarker(wxDC* dc, int i);

    wxSize GetVirtualSize(const wxSize& clientSize) override;
    // Draws the visible thumbnails from their kept pictures, rendering
    // (and keeping) those whose photos are at hand and asking the loader
    // for the others' photos; while a worker writes the book, only kept
    // pictures are drawn.
    void DrawPage(wxDC* dc, const wxRect& area) override;
    // Drops the kept pictures the update may have changed, then repaints.
    void OnUpdate(wxView* sender, wxObject* hint) override;

    unsigned GetViewCount() override { return 1; }
    unsigned GetCurrentView() override { return 0; }
    void SetView(unsigned) override {}
    unsigned GetPageCount() override { return 1; }
    unsigned GetCurrentPage() override { return 0; }
    void SetPage(unsigned) override {}
    int GetCurrentPageKinds() override { return 0; }

    // Called with each thumbnail index just before it is rendered; for the
    // tests that check which thumbnails a paint renders.
    void SetRenderHook(std::function<void(int)> hook) { renderHook_ = std::move(hook); }
    // The thumbnails' kept pictures, for their memory bound.
    ThumbnailCache& GetThumbnailCache() { return thumbnails_; }
    // The font the page numbers under the thumbnails are drawn in.
    const wxFont& GetCaptionFont() const { return captionFont_; }

    bool IsDragging() const { return dragging_; }
    // Whether thumbnail i's photos are being made; it is drawn when they
    // arrive (an event the GUI thread handles).
    bool IsWaiting(int i) const;
    // Blocks until the workers have made every photo asked for; their
    // answers stay queued for the GUI thread. For tests.
    void WaitForWorkers();

protected:
    BookDocument* GetBookDocument();
    // The root of the document's book; null without one.
    BookRoot* GetRoot();
    // Hands the command to the document's command processor as one undo
    // step; the processor then updates every view.
    void Submit(wxCommand* command);
    // Whether the first pages take the cover padding; false for a bound
    // cover, whose first and last spread then stay in place.
    bool FirstPagesPadded();
    // Where DrawThumbnail draws the caption of a thumbnail at `thumbnail`:
    // the caption row under it. A paint that leaves this out draws no
    // caption there.
    virtual wxRect GetCaptionArea(const wxRect& thumbnail);
    // The size of one page of the product, as the aspect of a thumbnail.
    wxSize GetProductPageSize();

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnDoubleClick(wxMouseEvent& event);
    bool IsMovable(int i);
    // Draws the drop marker at the drop target on the canvas, in black or,
    // to erase it, in the canvas's background colour; nothing without a
    // canvas or target.
    void PaintDropMarker(bool erase);
    // Draws thumbnail i of count at rect: its kept picture, else (unless
    // busy) a fresh render, which is kept, when its photos are at hand;
    // else answers the photos to ask the loader for.
    std::vector<ImageReference::Ahead> PaintThumbnail(wxDC* dc, int i, const wxRect& rect,
                                                      int count, const wxColour& background,
                                                      bool busy);
    // Renders thumbnail i of count at rect and keeps the picture (also
    // handed out as `shown` when given); false when there is nothing to draw.
    bool RenderThumbnail(int i, const wxRect& rect, int count, const wxColour& background,
                         ThumbnailCache::Picture* shown);
    // Places thumbnail i at the size it is kept at and answers what its
    // drawing will ask of its photos.
    std::vector<ImageReference::Ahead> PrepareThumbnail(int i, const wxRect& rect, int count);
    // Asks for the photos of the thumbnails after the last one painted,
    // while few are waiting and their pictures fit the bound.
    void AskAhead(int count);
    void OnThumbnailReady(wxThreadEvent& event);
    // Draws thumbnail i's kept picture at `at` (logical pixels) at the size
    // it shows: from its display copy, which is made first where it was
    // kept smaller (for this paint alone where there is no room to keep it).
    void DrawPicture(wxDC* dc, int i, const ThumbnailCache::Picture& picture, const wxPoint& at);
    // Logical pixels of the canvas to the display's.
    wxSize ToPixels(const wxSize& size) const;
    // Drops the pictures of the areas named; false when an area is none of
    // the thumbnails' own, which may then show it anywhere.
    bool DropChangedThumbnails(const std::vector<const PrintableArea*>& areas);

    OffscreenBuffer buffer_;
    ThumbnailCache thumbnails_;
    int orientation_;
    int viewOffset_ = 0;
    wxSize canvasSize_{0, 0};
    // The canvas's display pixels per logical pixel, as of the last paint.
    double scale_ = 1.0;
    wxFont captionFont_;
    bool dragging_ = false;
    int source_ = 0;
    int target_ = 0;
    std::function<void(int)> renderHook_;
    // The background of the last paint, which answers render over.
    wxColour lastBackground_;
    // Last: it goes first, waiting for its workers before anything they use.
    ThumbnailRequests requests_;

    wxDECLARE_ABSTRACT_CLASS(MultiPageView);
    wxDECLARE_EVENT_TABLE();
};
