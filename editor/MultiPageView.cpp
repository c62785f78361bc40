#include "editor/MultiPageView.h"

#include "shell/Application.h"
#include "shell/MainWindowInterface.h"
#include "controls/GuiStyle.h"
#include "document/AreasChangedHint.h"
#include "document/BookBusy.h"
#include "document/BookDocument.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "model/ElementContainer.h"
#include "model/BookNodeVisitor.h"
#include "model/FacingPages.h"
#include "model/ImageElement.h"
#include "model/PrintableArea.h"
#include "render/AGGContext.h"
#include "render/ImageResampling.h"
#include "resources/PageLayout.h"

#include <wx/cmdproc.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolwin.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

wxIMPLEMENT_ABSTRACT_CLASS(MultiPageView, BookView);

wxBEGIN_EVENT_TABLE(MultiPageView, BookView)
    EVT_LEFT_DOWN(MultiPageView::OnLeftDown)
    EVT_MOTION(MultiPageView::OnMotion)
    EVT_LEFT_UP(MultiPageView::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(MultiPageView::OnCaptureLost)
    EVT_LEFT_DCLICK(MultiPageView::OnDoubleClick)
wxEND_EVENT_TABLE()

namespace {

// The margin around the grid and the gap between thumbnails; the caption row
// under each thumbnail.
constexpr int kGap = 10;
constexpr int kCaptionRow = 20;
constexpr int kColumns = 3;

// Collects what the drawing of a placed node asks of its photos.
class AheadCollector : public BookNodeVisitor {
public:
    void VisitImage(ImageElement* element) override
    {
        ImageReference::Ahead ahead = element->PrepareAhead();
        if (ahead.display)
            pictures.push_back(std::move(ahead));
    }

    std::vector<ImageReference::Ahead> pictures;
};

// The name change notices and kept thumbnails are matched by: a page's
// spread, whose picture a change of the page changes, else the area itself.
const BookNode* ChangeKeyOf(const PrintableArea* area)
{
    if (const auto* page = dynamic_cast<const ElementContainer*>(area))
        if (const FacingPages* spread = page->GetSpread())
            return spread;
    return area;
}

} // namespace

MultiPageView::MultiPageView(int orientation, GuiStyle* style)
    : orientation_(orientation), requests_(this)
{
    if (style)
        captionFont_ = style->GetGuiFont();
    if (!captionFont_.IsOk())
        captionFont_ = *wxNORMAL_FONT;
    captionFont_.SetPointSize(8);
    Bind(wxEVT_THREAD, &MultiPageView::OnThumbnailReady, this,
         ThumbnailLoader::kThumbnailReadyId);
}

MultiPageView::~MultiPageView() = default;

BookDocument* MultiPageView::GetBookDocument()
{
    return wxDynamicCast(GetDocument(), BookDocument);
}

BookRoot* MultiPageView::GetRoot()
{
    BookDocument* document = GetBookDocument();
    Book* book = document ? document->GetBook() : nullptr;
    return book ? book->GetRoot() : nullptr;
}

void MultiPageView::Submit(wxCommand* command)
{
    BookDocument* document = GetBookDocument();
    wxCommandProcessor* processor = document ? document->GetCommandProcessor() : nullptr;
    if (processor)
        processor->Submit(command, true);
    else
        delete command;
}

bool MultiPageView::FirstPagesPadded()
{
    BookRoot* root = GetRoot();
    return root && root->FirstPagesUseCoverPadding();
}

wxSize MultiPageView::GetProductPageSize()
{
    BookRoot* root = GetRoot();
    const PageLayout* layout = root ? root->GetPageLayout() : nullptr;
    if (!layout)
        return wxSize(1, 1);
    return wxSize(int(layout->GetPageWidth()), int(layout->GetPageHeight()));
}

wxSize MultiPageView::GetThumbnailSize(int width, int height)
{
    const wxSize aspect = GetThumbnailAspect();
    if (aspect.x <= 0 || aspect.y <= 0)
        return wxSize(0, 0);
    if (orientation_ == 1) {
        const int tw = (width - 4 * kGap) / kColumns;
        return wxSize(tw, aspect.y * tw / aspect.x);
    }
    const int th = height - kCaptionRow;
    return wxSize(aspect.x * th / aspect.y, th);
}

wxRect MultiPageView::GetCaptionArea(const wxRect& thumbnail)
{
    return wxRect(thumbnail.x - kGap, thumbnail.GetBottom() + 1, thumbnail.width + kGap,
                  kCaptionRow);
}

wxRect MultiPageView::GetThumbnailRect(int i)
{
    const wxSize size = GetThumbnailSize(canvasSize_.x, canvasSize_.y);
    if (orientation_ == 1) {
        return wxRect(kGap + (i % kColumns) * (size.x + kGap),
                      kGap + (i / kColumns) * (size.y + kCaptionRow), size.x, size.y);
    }
    return wxRect(kGap + i * (size.x + kGap), kGap, size.x, size.y);
}

wxSize MultiPageView::ToPixels(const wxSize& size) const
{
    return wxSize(int(std::lround(size.x * scale_)), int(std::lround(size.y * scale_)));
}

wxSize MultiPageView::GetThumbnailPixels(int i)
{
    return ToPixels(GetThumbnailRect(i).GetSize());
}

// Each cell spans its thumbnail, the gap to its right and the caption row
// below. A point right of the last column (the pixels left over when the
// width does not divide by three) or below the strip's row lies in no cell:
// counting on there would name a thumbnail of the next row.
int MultiPageView::HitTest(const wxPoint& point)
{
    if (point.x <= kGap - 1 || point.y <= kGap - 1)
        return -1;
    const wxSize size = GetThumbnailSize(canvasSize_.x, canvasSize_.y);
    if (size.x <= 0 || size.y <= 0)
        return -1;
    const int column = (point.x - kGap) / (size.x + kGap);
    const int row = (point.y - kGap) / (size.y + kCaptionRow);
    if (orientation_ == 1)
        return column < kColumns ? row * kColumns + column : -1;
    return row == 0 ? column : -1;
}

void MultiPageView::DrawDropMarker(wxDC* dc, int i)
{
    const wxRect thumbnail = GetThumbnailRect(i);
    dc->DrawRectangle(thumbnail.x - kGap / 2, thumbnail.y, 2, thumbnail.height);
}

wxSize MultiPageView::GetVirtualSize(const wxSize& clientSize)
{
    if (!GetRoot())
        return clientSize;
    const int count = GetThumbnailCount();
    const wxSize size = GetThumbnailSize(clientSize.x, clientSize.y);
    if (orientation_ == 1)
        return wxSize(clientSize.x, ((count + kColumns - 1) / kColumns) * (size.y + kCaptionRow));
    return wxSize(count * (size.x + kGap) + kGap, clientSize.y);
}

void MultiPageView::DrawPage(wxDC* dc, const wxRect& area)
{
    if (!GetRoot())
        return;
    canvasSize_ = area.GetSize();
    // A paint DC has its window's content scale.
    scale_ = dc->GetContentScaleFactor();
    const int count = GetThumbnailCount();
    const wxSize size = GetThumbnailSize(canvasSize_.x, canvasSize_.y);
    if (count <= 0 || size.x <= 0 || size.y <= 0)
        return;
    // A worker is writing the book: its nodes may not be placed now. Kept
    // pictures are drawn; the others come with the update at the end of the
    // save.
    const bool busy = IsBookBusy();
    const wxBrush& brush = dc->GetBackground();
    const wxColour background = brush.IsOk() ? brush.GetColour() : *wxWHITE;
    // Only the cells in the painted band are drawn, captions included: a
    // paint costs what the screen shows, not what the book holds. Of those,
    // a paint of part of the screen (a thumbnail that arrived, a scroll bar
    // fading in or out over the canvas) draws only the cells of that part.
    const wxRect band(dc->DeviceToLogicalX(0), dc->DeviceToLogicalY(0), area.width, area.height);
    wxRect clip;
    const wxRect painted = dc->GetClippingBox(clip) ? band.Intersect(clip) : band;
    int first = 0;
    int last = count - 1;
    if (orientation_ == 1) {
        const int pitch = size.y + kCaptionRow;
        first = std::max(0, (band.y - kGap) / pitch - 1) * kColumns;
        last = std::min(count - 1, ((band.GetBottom() - kGap) / pitch + 1) * kColumns + kColumns - 1);
    } else {
        const int pitch = size.x + kGap;
        first = std::max(0, (band.x - kGap) / pitch - 1);
        last = std::min(count - 1, (band.GetRight() - kGap) / pitch + 1);
    }
    requests_.StartPaint(count, ToPixels(size), band);
    lastBackground_ = background;
    thumbnails_.BeginPaint();
    std::vector<std::pair<int, std::vector<ImageReference::Ahead>>> wanted;
    // The captions' text settings, once for the paint: nothing else in it
    // writes text.
    const wxFont saved = dc->GetFont();
    dc->SetTextForeground(*wxBLACK);
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetFont(captionFont_);
    for (int i = first; i <= last; ++i) {
        const wxRect rect = GetThumbnailRect(i);
        const wxRect cell(rect.x - kGap, rect.y, rect.width + kGap, rect.height + kCaptionRow);
        if (rect.Intersects(band))
            requests_.Shown(i);
        if (!cell.Intersects(painted))
            continue;
        if (rect.Intersects(painted)) {
            std::vector<ImageReference::Ahead> pictures =
                PaintThumbnail(dc, i, rect, count, background, busy);
            if (!pictures.empty())
                wanted.emplace_back(i, std::move(pictures));
        }
        // Measuring and drawing a caption costs as much as drawing a kept
        // picture: none where the paint does not show it.
        if (GetCaptionArea(rect).Intersects(painted))
            DrawThumbnail(dc, i, count, rect);
    }
    dc->SetFont(saved);
    if (busy)
        return;
    // Each goes before the waiting ones: the last first, so that the screen
    // fills from its top.
    for (auto it = wanted.rbegin(); it != wanted.rend(); ++it)
        requests_.Ask(it->first, std::move(it->second), true);
    AskAhead(count);
}

// The DC's own DrawText measures the text once more for the DC's bounding
// box, which nobody reads here: with captions on every thumbnail that was a
// quarter of what a caption cost.
void MultiPageView::DrawCaption(wxDC* dc, const wxString& text, const wxPoint& at)
{
    if (wxGraphicsContext* gc = dc->GetGraphicsContext())
        gc->DrawText(text, at.x, at.y);
    else
        dc->DrawText(text, at);
}

void MultiPageView::DrawPicture(wxDC* dc, int i, const ThumbnailCache::Picture& picture,
                                const wxPoint& at)
{
    // Without room to keep the display copy it is made for this paint
    // alone: the display server never enlarges.
    wxGraphicsBitmap made;
    if (picture.IsKeptSmaller() && picture.display.IsNull()) {
        const wxImage enlarged =
            ResampleImage(picture.bitmap.ConvertToImage(), picture.shown.GetSize());
        if (enlarged.IsOk()) {
            made = wxGraphicsRenderer::GetDefaultRenderer()->CreateBitmapFromImage(enlarged);
            thumbnails_.StoreDisplay(i, made);
        }
    }
    const wxGraphicsBitmap& bitmap = !picture.display.IsNull() ? picture.display
                                     : !made.IsNull()          ? made
                                                               : picture.bitmap;
    // In logical pixels: a display scaled by 2 draws the picture's pixels
    // 1:1 into the doubled window.
    const double x = at.x + picture.shown.x / scale_;
    const double y = at.y + picture.shown.y / scale_;
    const double width = picture.shown.width / scale_;
    const double height = picture.shown.height / scale_;
    if (wxGraphicsContext* gc = dc->GetGraphicsContext()) {
        gc->DrawBitmap(bitmap, x, y, width, height);
        return;
    }
    // A device context that draws without a graphics context: through a
    // bitmap of the toolkit's own.
    wxImage image = bitmap.ConvertToImage();
    const wxSize size(int(std::lround(width)), int(std::lround(height)));
    if (image.GetSize() != size)
        image = ResampleImage(image, size);
    dc->DrawBitmap(wxBitmap(image), int(std::lround(x)), int(std::lround(y)), false);
}

std::vector<ImageReference::Ahead> MultiPageView::PaintThumbnail(wxDC* dc, int i,
                                                                  const wxRect& rect, int count,
                                                                  const wxColour& background,
                                                                  bool busy)
{
    PrintableArea* node = GetThumbnailNode(i);
    if (!node)
        return {};
    if (const ThumbnailCache::Picture* kept =
            thumbnails_.Find(i, node, ToPixels(rect.GetSize()), background)) {
        DrawPicture(dc, i, *kept, rect.GetPosition());
        return {};
    }
    if (busy)
        return {};
    std::vector<ImageReference::Ahead> pictures = PrepareThumbnail(i, rect, count);
    // Asked already: its answer draws it.
    if (!pictures.empty())
        return IsWaiting(i) ? std::vector<ImageReference::Ahead>() : pictures;
    // Nothing left to make: drawn now. One asked already stays asked: this
    // paint may be clipped to another thumbnail (the one whose answer
    // called for it) and draw this one out of sight, and only its answer
    // redraws its cell, from the kept picture.
    // Drawn from what was rendered: a picture the bound has no room for is
    // shown all the same.
    ThumbnailCache::Picture picture;
    if (RenderThumbnail(i, rect, count, background, &picture))
        DrawPicture(dc, i, picture, rect.GetPosition());
    return {};
}

std::vector<ImageReference::Ahead> MultiPageView::PrepareThumbnail(int i, const wxRect& rect,
                                                                   int count)
{
    PrintableArea* node = GetThumbnailNode(i);
    if (!node)
        return {};
    node->Place(wxRect(rect.GetPosition(), thumbnails_.KeptSize(ToPixels(rect.GetSize()), count)));
    AheadCollector collector;
    node->Accept(collector);
    // Photos whose cut-out for this size is at hand need no worker: their
    // thumbnail is drawn at once.
    auto made = [](const ImageReference::Ahead& ahead) {
        return ahead.source->GetCachedSubImageSize() == ahead.size;
    };
    auto& pictures = collector.pictures;
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(), made), pictures.end());
    return std::move(pictures);
}

bool MultiPageView::RenderThumbnail(int i, const wxRect& rect, int count,
                                    const wxColour& background, ThumbnailCache::Picture* shown)
{
    PrintableArea* node = GetThumbnailNode(i);
    if (!node)
        return false;
    if (renderHook_)
        renderHook_(i);
    // Rendered in the display's pixels, at the size it is kept at: a large
    // book on a large screen keeps its pictures smaller than they show.
    const wxSize pixels = ToPixels(rect.GetSize());
    const wxSize kept = thumbnails_.KeptSize(pixels, count);
    node->Place(wxRect(rect.GetPosition(), kept));
    const wxRect drawn = node->GetDrawnRect();
    if (drawn.IsEmpty())
        return false;
    node->Render(*buffer_.GetContext(drawn, background), RenderPass::kOverview);
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    ThumbnailCache::Picture picture;
    picture.bitmap = renderer->CreateBitmapFromImage(*buffer_.GetImage());
    picture.pixels = drawn.GetSize();
    const wxPoint offset = drawn.GetPosition() - rect.GetPosition();
    if (kept == pixels) {
        picture.shown = wxRect(offset, drawn.GetSize());
    } else {
        auto across = [&](int value) { return int(int64_t(value) * pixels.x / kept.x); };
        auto down = [&](int value) { return int(int64_t(value) * pixels.y / kept.y); };
        picture.shown = wxRect(across(offset.x), down(offset.y), across(drawn.width),
                               down(drawn.height));
        // Enlarged once, here, from the rendered image at hand.
        const wxImage enlarged = ResampleImage(*buffer_.GetImage(), picture.shown.GetSize());
        if (enlarged.IsOk())
            picture.display = renderer->CreateBitmapFromImage(enlarged);
    }
    // The next thumbnail starts on a fresh image: a buffer kept for the
    // same rectangle would show this picture under the next one.
    buffer_.Clear();
    if (shown)
        *shown = picture;
    thumbnails_.Store(i, node, ChangeKeyOf(node), pixels, background, std::move(picture));
    return true;
}

bool MultiPageView::IsWaiting(int i) const
{
    return requests_.IsWaiting(i);
}

void MultiPageView::AskAhead(int count)
{
    if (!GetRoot() || IsBookBusy())
        return;
    const wxSize size = GetThumbnailSize(canvasSize_.x, canvasSize_.y);
    auto missing = [&](int i) {
        PrintableArea* node = GetThumbnailNode(i);
        return node && !thumbnails_.Has(i, node, GetThumbnailPixels(i), lastBackground_);
    };
    auto prepare = [&](int i) { return PrepareThumbnail(i, GetThumbnailRect(i), count); };
    requests_.AskAhead(count, ToPixels(size), thumbnails_, missing, prepare);
}

void MultiPageView::WaitForWorkers()
{
    requests_.Wait();
}

void MultiPageView::OnThumbnailReady(wxThreadEvent& event)
{
    const int i = event.GetInt();
    // An answer to an ask forgotten since (a change, a new size) is dropped.
    if (!requests_.Answer(i))
        return;
    const int count = GetThumbnailCount();
    if (!GetRoot() || IsBookBusy() || i >= count)
        return;
    const wxRect rect = GetThumbnailRect(i);
    PrintableArea* node = GetThumbnailNode(i);
    if (node && !thumbnails_.Has(i, node, ToPixels(rect.GetSize()), lastBackground_))
        RenderThumbnail(i, rect, count, lastBackground_, nullptr);
    if (wxWindow* canvas = GetCanvas()) {
        const wxRect& band = requests_.GetLastBand();
        if (rect.Intersects(band))
            canvas->RefreshRect(wxRect(rect.GetPosition() - band.GetPosition(), rect.GetSize()),
                                false);
    }
    AskAhead(count);
}

void MultiPageView::OnUpdate(wxView* sender, wxObject* hint)
{
    const auto* changed = dynamic_cast<AreasChangedHint*>(hint);
    if (!changed || !DropChangedThumbnails(changed->GetAreas()))
        thumbnails_.Clear();
    // What was asked may show the book as it was: asked again when painted.
    requests_.Reset();
    BookView::OnUpdate(sender, hint);
}

bool MultiPageView::DropChangedThumbnails(const std::vector<const PrintableArea*>& areas)
{
    std::set<const BookNode*> keys;
    for (const PrintableArea* area : areas) {
        if (!area)
            return false;
        keys.insert(ChangeKeyOf(area));
    }
    if (keys.empty())
        return true;
    std::set<const BookNode*> shown;
    const int count = GetThumbnailCount();
    for (int i = 0; i < count; ++i) {
        const BookNode* key = ChangeKeyOf(GetThumbnailNode(i));
        if (keys.count(key) != 0)
            shown.insert(key);
    }
    if (shown.size() != keys.size())
        return false;
    thumbnails_.DropKeys(keys);
    return true;
}

bool MultiPageView::IsMovable(int i)
{
    return i >= 0 && GetFirstMovable() <= i && i <= GetLastMovable();
}

void MultiPageView::OnLeftDown(wxMouseEvent& event)
{
    if (GetRoot()) {
        const int i = HitTest(event.GetPosition());
        if (IsMovable(i)) {
            dragging_ = true;
            source_ = target_ = i;
        }
    }
    event.Skip();
}

void MultiPageView::PaintDropMarker(bool erase)
{
    wxWindow* canvas = GetCanvas();
    if (!canvas || target_ < 0)
        return;
    wxClientDC dc(canvas);
    if (auto* scrolled = dynamic_cast<wxScrollHelper*>(canvas))
        scrolled->DoPrepareDC(dc);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(erase ? wxPen(canvas->GetBackgroundColour(), 1, wxPENSTYLE_SOLID) : *wxBLACK_PEN);
    DrawDropMarker(&dc, target_);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void MultiPageView::OnMotion(wxMouseEvent& event)
{
    if (!dragging_)
        return;
    PaintDropMarker(true);
    const int i = HitTest(event.GetPosition());
    target_ = IsMovable(i) ? i : -1;
    PaintDropMarker(false);
}

void MultiPageView::OnLeftUp(wxMouseEvent& event)
{
    if (dragging_ && target_ >= 0) {
        PaintDropMarker(true);
        // Also on the source itself: the reorder then changes nothing.
        MoveThumbnail(source_, target_);
    }
    dragging_ = false;
    event.Skip();
}

void MultiPageView::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    dragging_ = false;
}

void MultiPageView::OnDoubleClick(wxMouseEvent& event)
{
    if (!GetRoot())
        return;
    const int i = HitTest(event.GetPosition());
    if (i < 0 || i >= GetThumbnailCount())
        return;
    if (MainWindowInterface* window = GetApplication()->GetMainWindow())
        window->EditPage(viewOffset_ + ThumbnailToPage(i));
}
