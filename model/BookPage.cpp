/*
 * Derives a page's size, paddings, margins and snapping from the root's cover or page layout, and
 * draws guides, barcode and page number around what ElementContainer draws. The page kind steers
 * all of this: it tells on which side the fold lies, which paddings apply and which extras appear.
 * DrawContent handles the decorator, elements, grid and guides, and DrawForeground then adds the
 * barcode and page number. Layout pixels become device pixels through GetScale. The padding guides
 * and the barcode share MeasureBarcode, so the notch in the guides follows the size of the block.
 */
#include "model/BookPage.h"

#include "foundation/Arithmetic.h"
#include "foundation/Barcode.h"
#include "foundation/EAN.h"
#include "model/BookNodeVisitor.h"
#include "model/BookRoot.h"
#include "model/SimpleDecorator.h"
#include "render/BarcodePainter.h"
#include "render/FontRegistry.h"
#include "render/RenderContext.h"
#include "resources/ContentLayout.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include <cmath>
#include <vector>

namespace {

const wxColour kGuideColour(128, 128, 255);
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxString kPageFace = "Verdana";
constexpr int kNormalStyle = 90;
constexpr int kNormalWeight = 400;
// Digits printed when the root has no ten-character book number.
const wxString kPlaceholderDigits = "212345678901";

// The sizes of the barcode block at the page's current scale (device
// pixels), its text line measured in the barcode font.
struct BarcodeMetrics {
    int centimetre = 0; // P
    int barWidth = 0;   // W: the 95 modules
    int fontSize = 0;
    int textWidth = 0;
    int textHeight = 0;
    int totalWidth = 0; // with the quiet zones
    int barHeight = 0;
    int totalHeight = 0;

    // A size of 0 points has no usable face: small previews draw the box
    // and the bars without any text.
    bool HasText() const { return fontSize >= 1; }
};

BarcodeMetrics MeasureBarcode(RenderContext& context, double scale, int dpi,
                              const wxString& textLine, bool bars)
{
    BarcodeMetrics m;
    // Device pixels in one centimetre: 59 at 300 dpi and scale 0.5.
    m.centimetre = RoundToInt(scale * dpi / 2.54);
    // 0.33 mm per module, in whole layout pixels.
    const int module = int(std::ceil(0.033 * dpi / 2.54));
    // At 300 dpi a module is 3.9, rounded up to 4 layout pixels. At scale 0.5 the bars are then 4
    // * 0.5 * 95 = 190 wide, the font size is 190 / 19 = 10 and the whole block is 226 wide.
    m.barWidth = RoundToInt(module * scale * 95);
    // Integer division: bars narrower than 19 pixels give size 0, and the text sizes below then
    // stay 0.
    m.fontSize = m.barWidth / 19;
    if (m.HasText()) {
        context.SetFont(kPageFace, m.fontSize, kNormalStyle, kNormalWeight, false);
        context.GetTextExtent(textLine, &m.textWidth, &m.textHeight);
    }
    m.totalWidth = RoundToInt(scale * 113 * module);
    m.barHeight = bars ? m.centimetre * 7 / 10 : 0;
    // Adds a fifth of a centimetre and 1.2 text heights to the bars. With 59 pixels per centimetre
    // and text 12 high, that is 41 + (59 + 72) / 5 = 67.
    m.totalHeight = m.barHeight + (m.centimetre + 6 * m.textHeight) / 5;
    return m;
}

wxString BarcodeTextLine(const BookRoot* root)
{
    const wxString& text = root->GetBarcodeText();
    return text.empty() ? wxString(" ") : text;
}

// The bars of a barcode without its digits, for a barcode font too small to
// exist.
class BarsOnly : public Barcode {
public:
    explicit BarsOnly(const Barcode& barcode) : barcode_(barcode) {}
    wxString GetText(bool) const override { return wxString(); }
    wxString GetPattern() const override { return barcode_.GetPattern(); }

private:
    // Borrowed, so the wrapped barcode must outlive this object.
    const Barcode& barcode_;
};

} // namespace

wxIMPLEMENT_CLASS(BookPage, ElementContainer);

BookPage::BookPage(BookRoot* root) : ElementContainer(root)
{
    UpdateBackgroundSize();
}

BookPage::~BookPage() = default;

bool BookPage::ApplyContentLayout(const ContentLayout* layout)
{
    if (!layout)
        return false;
    // The page kind's range mask picks the frame set; without a match the page stays as it is and
    // the answer is false.
    const FrameSet* frameSet = layout->FindFrameSet(uint32_t(GetRangeMask()));
    return frameSet && ApplyFrameSet(*frameSet);
}

// In a vertical book these kinds lie above the fold instead of left of it, as the sides in
// SidesBesideFold show.
bool BookPage::IsLeftSideKind(int kind)
{
    return kind == kPageLast || kind == kPageLeft || kind == kPageBackCover;
}

bool BookPage::IsCoverKind() const
{
    return pageKind_ == kPageFrontCover || pageKind_ == kPageBackCover;
}

bool BookPage::IsVertical() const
{
    const CoverType type = GetRoot()->GetCover()->GetType();
    return type == kCoverVertical || type == kCoverDuplex;
}

int BookPage::GetDpi() const
{
    return ToInt(GetRoot()->GetPageLayout()->GetDpi());
}

void BookPage::SetPageKind(int kind)
{
    // Paddings are worked out only when the kind changes; setting the same kind again does not
    // read the cover's values anew.
    if (kind == pageKind_)
        return;
    pageKind_ = kind;

    if (GetPageKindRange(kind) == 0) {
        paddings_ = Margins();
    } else {
        const Cover& cover = *GetRoot()->GetCover();
        // Both cover kinds take the cover paddings, the first and last page only when the root
        // asks for it, and other kinds the ordinary ones.
        const bool coverPaddings =
            IsCoverKind()
            || ((kind == kPageFirst || kind == kPageLast)
                && GetRoot()->FirstPagesUseCoverPadding());
        const int32_t in = ToInt(coverPaddings ? cover.GetCoverInside() : cover.GetPaddingInside());
        const int32_t out =
            ToInt(coverPaddings ? cover.GetCoverOutside() : cover.GetPaddingOutside());
        const int32_t top = ToInt(coverPaddings ? cover.GetCoverTop() : cover.GetPaddingTop());
        const int32_t bottom =
            ToInt(coverPaddings ? cover.GetCoverBottom() : cover.GetPaddingBottom());
        const bool left = IsLeftSideKind(kind);
        // The inside value must face the fold. With in 10, out 20, top 30 and bottom 40, a
        // left-side page gets left 20, top 30, right 10, bottom 40. In a vertical book the values
        // turn with the page, and it gets left 40, top 20, right 30, bottom 10.
        if (!IsVertical())
            paddings_ = left ? Margins(out, top, in, bottom) : Margins(in, top, out, bottom);
        else
            paddings_ = left ? Margins(bottom, out, top, in) : Margins(bottom, in, top, out);
    }
    // Cover kinds differ in size from other pages (GetSize), so this has to follow the change of
    // kind.
    UpdateBackgroundSize();
}

void BookPage::SetBackDecorator(std::unique_ptr<SimpleDecorator> decorator)
{
    backDecorator_ = std::move(decorator);
}

void BookPage::Accept(BookNodeVisitor& visitor)
{
    visitor.VisitPageBegin(this);
    ElementContainer::Accept(visitor);
    visitor.VisitPageEnd(this);
}

wxSize BookPage::GetSize()
{
    if (IsCoverKind()) {
        const Cover& cover = *GetRoot()->GetCover();
        return wxSize(ToInt(cover.GetPageWidth()), ToInt(cover.GetPageHeight()));
    }
    const PageLayout& layout = *GetRoot()->GetPageLayout();
    return wxSize(ToInt(layout.GetPageWidth()), ToInt(layout.GetPageHeight()));
}

// Puts m on every side but the one at the fold, which gets 0; `full` asks for all four. With m =
// 30, a left-side page gets 30, 30, 0, 30 (left, top, right, bottom), or 30, 30, 30, 0 in a
// vertical book.
Margins BookPage::SidesBesideFold(int32_t m, bool full) const
{
    if (full)
        return Margins(m, m, m, m);
    const bool left = IsLeftSideKind(pageKind_);
    if (!IsVertical())
        return left ? Margins(m, m, 0, m) : Margins(0, m, m, m);
    return left ? Margins(m, m, m, 0) : Margins(m, 0, m, m);
}

Margins BookPage::GetMargins()
{
    BookRoot* root = GetRoot();
    if (IsCoverKind())
        return SidesBesideFold(ToInt(root->GetCover()->GetMargin()), root->HasFullCoverMargins());
    return SidesBesideFold(ToInt(root->GetPageLayout()->GetMargin()), root->HasFullPageMargins());
}

Margins BookPage::GetSnapMargins()
{
    BookRoot* root = GetRoot();
    if (IsCoverKind())
        return SidesBesideFold(ToInt(root->GetCover()->GetSnap()), root->HasFullCoverMargins());
    return SidesBesideFold(ToInt(root->GetPageLayout()->GetSnap()), root->HasFullPageMargins());
}

int BookPage::GetRangeMask()
{
    return int(GetPageKindRange(pageKind_));
}

bool BookPage::AllowsBackground()
{
    return !IsCoverKind() || GetRoot()->GetCover()->AcceptsBackground();
}

void BookPage::SnapPoint(wxPoint& point)
{
    const double spacing = GetRoot()->GetGridSpacing();
    const double tolerance = GetRoot()->GetGridSnapTolerance();
    const int dpi = GetDpi();
    // Written as negated comparisons so that a NaN spacing or tolerance also leaves the point
    // alone.
    if (!(spacing > 0) || !(tolerance > 0) || dpi <= 0)
        return;

    const auto snap = [&](int distance) {
        const double inches = double(distance) / dpi;
        // The magnitude is snapped and the sign put back afterwards, so negative distances snap as
        // the mirror image of positive ones.
        double magnitude = std::fabs(inches);
        // With a spacing of 0.25 inch, a tolerance of 0.05 and 300 dpi, a distance of 160 (0.533
        // inch) goes down to 150 and 140 (0.467 inch) goes up to 150, while 100 (0.333 inch) is
        // too far from a line and stays.
        const double r = std::fmod(magnitude, spacing);
        if (r < tolerance)
            magnitude -= r;
        else if (r > spacing - tolerance)
            magnitude += spacing - r;
        return RoundToInt(std::copysign(magnitude, inches) * dpi);
    };

    // Left-side kinds measure x from their right edge, so distances inside the page are negative.
    // On a page 2000 wide, x = 1840 is -160, which snaps to -150 in the example above and gives
    // 1850.
    const int edge = IsLeftSideKind(pageKind_) ? GetSize().x : 0;
    point.x = snap(point.x - edge) + edge;
    point.y = snap(point.y);
}

bool BookPage::DrawContent(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    // A decorator that answers false suppresses the page's elements, but not the grid and guides
    // below.
    if (!backDecorator_ || backDecorator_->DrawContent(context, rect, pass))
        ElementContainer::DrawContent(context, rect, pass);
    if (IsEditable() && GetRoot()->GetGridSpacing() > 0)
        DrawGrid(context);
    if (pass == RenderPass::kEditor && IsEditable())
        DrawPaddingGuides(context);
    return true;
}

void BookPage::DrawGrid(RenderContext& context)
{
    const wxRect rect = GetDrawnRect();
    // Grid step in device pixels: 0.5 * 0.25 * 300 = 37.5 for a quarter-inch grid at scale 0.5 and
    // 300 dpi.
    const double step = GetScale() * GetRoot()->GetGridSpacing() * GetDpi();
    // Points closer than a pixel would only paint the page over.
    if (!(step >= 1.0) || rect.width <= 0 || rect.height <= 0)
        return;

    const bool left = IsLeftSideKind(pageKind_);
    const bool vertical = IsVertical();
    // The grid counts from the fold: from the right edge on a left page, or from the bottom edge
    // on the upper page of a vertical book.
    const bool fromRight = left && !vertical;
    const bool fromBottom = left && vertical;

    std::vector<wxPoint> points;
    for (int i = 1; RoundToInt(i * step) < rect.height; ++i) {
        // Each multiple is rounded by itself, so errors do not add up: with a step of 37.5 the
        // eighth row lies at 300, not at 8 * 38 = 304.
        const int dy = RoundToInt(i * step);
        const int y = fromBottom ? rect.y + rect.height - dy : rect.y + dy;
        for (int j = 1; RoundToInt(j * step) < rect.width; ++j) {
            const int dx = RoundToInt(j * step);
            const int x = fromRight ? rect.x + rect.width - dx : rect.x + dx;
            // Five points, the centre and its four neighbours, form a small cross.
            points.emplace_back(x, y);
            points.emplace_back(x - 1, y);
            points.emplace_back(x + 1, y);
            points.emplace_back(x, y - 1);
            points.emplace_back(x, y + 1);
        }
    }
    if (points.empty())
        return;

    context.SetPen(kGuideColour, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.PushMatrix();
    // The points are computed for an upright page and turned half round its centre only when
    // drawn.
    if (upsideDown_)
        context.Rotate(M_PI, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    context.DrawPoints(points.data(), int(points.size()));
    context.PopMatrix();
}

void BookPage::DrawPaddingGuides(RenderContext& context)
{
    const wxRect rect = GetDrawnRect();
    // A copy is scaled, as paddings_ itself stays in layout pixels.
    Margins paddings = paddings_;
    paddings.Scale(GetScale());
    // This offsets the half turn of the matrix below: the outline keeps its place on the page,
    // while the barcode notch moves to the opposite edge.
    if (upsideDown_)
        paddings.RotateHalf();

    const int left = rect.x + paddings.left;
    const int top = rect.y + paddings.top;
    const int right = rect.x + rect.width - paddings.right;
    const int bottom = rect.y + rect.height - paddings.bottom;
    // Runs from the lower left corner over the top to the lower right, so that the notch points
    // can be appended along the bottom edge before the polygon closes.
    std::vector<wxPoint> outline = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};

    const bool carriesBarcode =
        upsideDown_ || pageKind_ == kPageLast || pageKind_ == kPageBackCover;
    if (carriesBarcode && GetRoot()->GetPageLayout()->DrawsBarcode()) {
        const BarcodeMetrics barcode = MeasureBarcode(context, GetScale(), GetDpi(),
                                                      BarcodeTextLine(GetRoot()), true);
        // Leaves half the bottom padding free on either side of the barcode and above it. A block
        // of 226 x 67 with a padding of 20 gives a notch 246 wide that starts 77 above the page's
        // lower edge.
        const int width = barcode.totalWidth + paddings.bottom;
        const int notchLeft = rect.x + (rect.width - width) / 2;
        const int notchTop = rect.y + rect.height - (barcode.totalHeight + paddings.bottom / 2);
        outline.emplace_back(notchLeft + width, bottom);
        outline.emplace_back(notchLeft + width, notchTop);
        outline.emplace_back(notchLeft, notchTop);
        outline.emplace_back(notchLeft, bottom);
    }

    context.SetPen(kGuideColour, 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(wxColour());
    context.PushMatrix();
    if (upsideDown_)
        context.Rotate(M_PI, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    context.DrawPolygon(outline.data(), int(outline.size()));
    context.PopMatrix();
}

bool BookPage::DrawForeground(RenderContext& context, const wxRect& rect, RenderPass pass)
{
    const bool result = ElementContainer::DrawForeground(context, rect, pass);
    // Set after the elements are drawn, so it bounds just the barcode and page number; it is reset
    // before returning.
    context.SetClippingRect(IsScreenPass(pass) ? GetDrawnRect() : rect);

    Margins margins = GetMargins();
    margins.Scale(GetScale());
    Margins paddings = paddings_;
    paddings.Scale(GetScale());

    BookRoot* root = GetRoot();
    const bool drawBarcode = root->GetPageLayout()->DrawsBarcode();
    // Tested before the kinds, so an upside-down page takes this branch whatever its kind.
    if (upsideDown_) {
        context.PushMatrix();
        context.Rotate(M_PI, wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        DrawBarcode(context, rect, Margins(margins).RotateHalf(), Margins(paddings).RotateHalf(),
                    1, drawBarcode);
        context.PopMatrix();
    } else if (pageKind_ == kPageLast) {
        DrawBarcode(context, rect, margins, paddings, 1, drawBarcode);
    } else if (pageKind_ == kPageFirst) {
        // A book of one page has no separate last page, so the first page carries the barcode. If
        // the layout draws no bars, this branch leaves out the text line too.
        if (drawBarcode && root->GetPageCount() == 1)
            DrawBarcode(context, rect, margins, paddings, 1, true);
    } else if (pageKind_ == kPageBackCover) {
        DrawBarcode(context, rect, margins, paddings, 2, drawBarcode);
    } else if (pageKind_ == kPageFrontCover) {
        if (drawBarcode && root->GetCoverPageCount() == 1)
            DrawBarcode(context, rect, Margins(), paddings, 2, true);
    }

    // The first and last page and the cover pages get no number.
    if (root->GetPageNumbers() && (pageKind_ == kPageLeft || pageKind_ == kPageRight))
        DrawPageNumber(context, rect, margins, paddings);

    context.ResetClipping();
    return result;
}

void BookPage::DrawBarcode(RenderContext& context, const wxRect& rect, const Margins& margins,
                           const Margins& paddings, unsigned part, bool bars)
{
    BookRoot* root = GetRoot();
    const wxString& number = root->GetBarcodeNumber();
    // Number 1234567890 with part 2 gives 212345678902, twelve digits to which the check digit is
    // then added. Only the length is tested here; whether the code can be drawn is left to
    // IsValid.
    const wxString digits =
        number.length() == 10 ? wxString::Format("2%s%u", number, part) : kPlaceholderDigits;
    EAN ean(digits);
    ean.UpdateCheckDigit();
    const bool valid = ean.IsValid();

    const wxString textLine = BarcodeTextLine(root);
    const double scale = GetScale();
    // Besides measuring, this leaves the barcode font set in the context, and the DrawText calls
    // below rely on it.
    const BarcodeMetrics m = MeasureBarcode(context, scale, GetDpi(), textLine, bars);
    const int rectBottom = rect.y + rect.height;

    // Without bars only the text line is drawn, turned a quarter round the lower right corner that
    // margins and paddings leave.
    if (!bars) {
        if (!valid || !m.HasText())
            return;
        const wxPoint corner(rect.x + rect.width - paddings.right - margins.right,
                             rectBottom - paddings.bottom - margins.bottom);
        context.PushMatrix();
        context.Rotate(M_PI / 2, corner);
        context.SetBrush(kBlack);
        context.DrawText(corner, textLine);
        context.PopMatrix();
        return;
    }

    // Centres the block between the side margins: in a rect 1000 wide at x = 0 with margins 0 and
    // 40, a block of 226 starts at 367.
    const int x =
        rect.x + margins.left + (rect.width - margins.left - margins.right - m.totalWidth) / 2;
    const int y = rectBottom - (margins.bottom + m.totalHeight);
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(kWhite);
    // The white box reaches down through the bottom margin. It is painted for an invalid number as
    // well, which loses only its text and bars.
    context.DrawRectangle(wxRect(x, y, m.totalWidth, margins.bottom + m.totalHeight - 1));
    if (!valid)
        return;

    // The quiet zones are what 113 modules leave beside 95, nine on either side: (226 - 190) / 2 =
    // 18 pixels in the example of MeasureBarcode.
    const int barsLeft = x + (m.totalWidth - m.barWidth) / 2;
    // Leaves a tenth of a centimetre and 1.2 text heights above the bars. With the same numbers
    // they start at (59 + 144) / 10 = 20 and end at 61 of 67.
    const int barsTop = y + (m.centimetre + 12 * m.textHeight) / 10;
    if (!m.HasText()) {
        // The painter measures the empty digit line in the current font and
        // keeps that much room below the bars.
        int emptyWidth = 0;
        int emptyHeight = 0;
        context.GetTextExtent(wxString(), &emptyWidth, &emptyHeight);
        BarsOnly barsOnly(ean);
        BarcodePainter(&barsOnly).Draw(
            context, wxFont(), wxRect(barsLeft, barsTop, m.barWidth, m.barHeight + emptyHeight));
        return;
    }

    context.SetBrush(kBlack);
    context.DrawText(wxPoint(x + (m.totalWidth - m.textWidth) / 2, y + m.centimetre / 10),
                     textLine);
    // The painter is handed a wxFont of its own, made in the same face and size as the font set in
    // the context.
    const wxFont font = CreateFontOrDefault(m.fontSize, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL,
                                            wxFONTWEIGHT_NORMAL, false, kPageFace);
    BarcodePainter(&ean).Draw(context, font, wxRect(barsLeft, barsTop, m.barWidth, m.barHeight));
}

void BookPage::DrawPageNumber(RenderContext& context, const wxRect& rect, const Margins& margins,
                              const Margins& paddings)
{
    // Three millimetres in device pixels: 18 at 300 dpi and scale 0.5.
    const int size = RoundToInt(3 * GetScale() * GetDpi() / 25.4);
    // As with the barcode: no face exists below one point.
    if (size < 1)
        return;
    const wxString text = wxString::Format("%u", GetRoot()->GetPageIndex(this));
    context.SetFont(kPageFace, size, kNormalStyle, kNormalWeight, false);
    int width = 0;
    int height = 0;
    context.GetTextExtent(text, &width, &height);

    const int bottom = rect.y + rect.height - margins.bottom - paddings.bottom;
    // A left page has its number in the lower left corner, a right page flush with the right side,
    // both inside margins and paddings.
    const int x = pageKind_ == kPageLeft
                      ? rect.x + margins.left + paddings.left
                      : rect.x + rect.width - margins.right - paddings.right - width;
    const wxPoint at(x, bottom - height);
    context.SetPen(wxColour(), 1, wxJOIN_BEVEL, wxCAP_BUTT);
    context.SetBrush(kWhite);
    // A white ground of exactly the text's size keeps the digits readable over elements already
    // drawn there.
    context.DrawRectangle(wxRect(at, wxSize(width, height)));
    context.SetBrush(kBlack);
    context.DrawText(at, text);
}
