// Calendar pages against plain text drawing. For the styles "cal1", "cal6"
// and "cal8", at screen size (1000 pixels high) and at print size (scale 1),
// times in turns and into the same buffer (a) the style's Render through
// an AGGContext, (b) the same page drawn plainly: the fills and lines the
// style drew and its strings with plain DrawText calls at the sizes, places
// and colours (a) gave them, and (c) those strings alone. The pages are
// empty, so (a) is the calendar alone. (a) / (b) is what the text blocks'
// size searches and layout cost on top of the drawing itself; target at
// most 2 in all six comparisons, and the ratio line carries the worst.
// Timed in the thread's processor time, so that other programs on the
// machine move neither side much: each side's figure is the median of its
// runs, each ratio the median over the rounds of the ratio in the round.
// (a) / (c) is printed too: at print size the white fills of the whole
// sheet alone take several times the strings' time.
// Needs a display and fonts-dejavu-core: xvfb-run -a build/release/bench/bench_calendar

#include "bench/BenchSupport.h"
#include "render/AGGContext.h"
#include "render/FontRegistry.h"
#include "render/OffscreenBuffer.h"
#include "calendar/CalendarDecorator.h"
#include "calendar/CalendarRenderers.h"
#include "tools/CalendarDemoBook.h"

#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// One string as the calendar drew it, at its final size and place.
struct PlainText {
    wxString face;
    int pointSize = 0;
    int style = 90;
    int weight = 400;
    wxColour colour;
    wxPoint at;
    wxString text;
};

// Draws through to another context and keeps what a plain drawing of the
// same page needs: every string with its final font, colour and position,
// and, in order, the fills and lines around them. The text blocks place
// their lines with translations only, so a string's position is the sum of
// the open translations.
class PageRecorder : public RenderContext {
public:
    explicit PageRecorder(RenderContext& target) : target_(target) {}

    std::vector<PlainText> texts;
    // The whole page: pens, brushes, rectangles, lines and the strings.
    std::vector<std::function<void(RenderContext&)>> page;

    wxSize GetSize() override { return target_.GetSize(); }
    void SetPen(const wxColour& c, unsigned w, wxPenJoin j, wxPenCap p) override
    {
        page.push_back([=](RenderContext& to) { to.SetPen(c, w, j, p); });
        target_.SetPen(c, w, j, p);
    }
    void SetBrush(const wxColour& colour) override
    {
        brush_ = colour;
        target_.SetBrush(colour);
    }
    void SetOpacity(int percent) override { target_.SetOpacity(percent); }
    void SetFont(const wxString& face, int size, int style, int weight, bool underline) override
    {
        font_.face = face;
        font_.pointSize = size;
        font_.style = style;
        font_.weight = weight;
        target_.SetFont(face, size, style, weight, underline);
    }
    void SetFont(const wxFont& font) override
    {
        if (!font.IsOk())
            return;
        font_.face = GetCanonicalFaceName(font.GetFaceName());
        font_.pointSize = font.GetPointSize();
        font_.style = int(font.GetStyle());
        font_.weight = int(font.GetWeight());
        target_.SetFont(font);
    }
    void PushMatrix() override
    {
        offsets_.push_back(offset_);
        target_.PushMatrix();
    }
    void PopMatrix() override
    {
        if (!offsets_.empty()) {
            offset_ = offsets_.back();
            offsets_.pop_back();
        }
        target_.PopMatrix();
    }
    void Rotate(double a, const wxPoint& c) override { target_.Rotate(a, c); }
    double GetRotation(const wxPoint& at) override { return target_.GetRotation(at); }
    void Translate(int dx, int dy) override
    {
        offset_ += wxPoint(dx, dy);
        target_.Translate(dx, dy);
    }
    void Scale(double sx, double sy) override { target_.Scale(sx, sy); }
    void ResetMatrix() override
    {
        offset_ = wxPoint();
        target_.ResetMatrix();
    }
    void SetClippingRect(const wxRect& r) override { target_.SetClippingRect(r); }
    void ResetClipping() override { target_.ResetClipping(); }
    void GetTextExtent(const wxString& t, int* w, int* h) override { target_.GetTextExtent(t, w, h); }
    void GetPartialTextExtents(const wxString& t, wxArrayInt& w) override
    {
        target_.GetPartialTextExtents(t, w);
    }
    void Clear(const wxColour& c) override { target_.Clear(c); }
    void DrawPoint(const wxPoint& p) override { target_.DrawPoint(p); }
    void DrawPoints(const wxPoint* p, int n) override { target_.DrawPoints(p, n); }
    void DrawPoints(const PointList& p) override { target_.DrawPoints(p); }
    void DrawPoints(const RealPointList& p) override { target_.DrawPoints(p); }
    void DrawRectangle(const wxRect& r) override
    {
        const wxColour brush = brush_;
        page.push_back([=](RenderContext& to) {
            to.SetBrush(brush);
            to.DrawRectangle(r);
        });
        target_.DrawRectangle(r);
    }
    void DrawLine(const wxPoint& a, const wxPoint& b) override
    {
        page.push_back([=](RenderContext& to) { to.DrawLine(a, b); });
        target_.DrawLine(a, b);
    }
    void DrawLines(const wxPoint* p, int n) override { target_.DrawLines(p, n); }
    void DrawLines(const PointList& p) override { target_.DrawLines(p); }
    void DrawLines(const RealPointList& p) override { target_.DrawLines(p); }
    void DrawText(const wxPoint& at, const wxString& text) override
    {
        PlainText plain = font_;
        plain.colour = brush_;
        plain.at = at + offset_;
        plain.text = text;
        texts.push_back(plain);
        page.push_back([plain](RenderContext& to) { DrawPlainText(to, plain); });
        target_.DrawText(at, text);
    }
    void DrawPolygon(const wxPoint* p, int n) override { target_.DrawPolygon(p, n); }
    void DrawPolygon(const PointList& p) override { target_.DrawPolygon(p); }
    void DrawPolygon(const RealPointList& p) override { target_.DrawPolygon(p); }
    void FillShape(Shape* s, const wxRect& r) override { target_.FillShape(s, r); }
    void DrawShapeBorder(Shape* s, const wxRect& r) override { target_.DrawShapeBorder(s, r); }
    void DrawGraphic(Graphic* g, const wxRect& r) override { target_.DrawGraphic(g, r); }
    void DrawGraphicTinted(Graphic* g, const wxRect& r) override { target_.DrawGraphicTinted(g, r); }
    void DrawImage(const wxPoint& at, const wxImage& image) override { target_.DrawImage(at, image); }
    void DrawImageProxy(TransformedImageProxy* p, const wxRect& s, const wxRect& d) override
    {
        target_.DrawImageProxy(p, s, d);
    }

    static void DrawPlainText(RenderContext& to, const PlainText& t)
    {
        to.SetFont(t.face, t.pointSize, t.style, t.weight, false);
        to.SetBrush(t.colour);
        to.DrawText(t.at, t.text);
    }

private:
    RenderContext& target_;
    PlainText font_;
    wxColour brush_;
    wxPoint offset_;
    std::vector<wxPoint> offsets_;
};

struct Comparison {
    double page;  // the calendar against the same page drawn with plain text
    double texts; // the calendar against its strings alone
};

Comparison Compare(const char* style, CalendarDemoBook& book, bool printSize)
{
    std::unique_ptr<CalendarDecorator> calendar = FindCalendarRenderer(style)->Clone();
    calendar->SetInner(book.CalendarArea(0));
    const wxSize size = calendar->GetSize();
    const bool spread = std::string(style) == "cal8";
    const double outerHeight = spread ? 2.0 * size.y : double(size.y);
    const int height = printSize ? int(outerHeight) : 1000;
    const int width = int(double(size.x) * height / outerHeight);
    OffscreenBuffer buffer;
    RenderContext* context = buffer.GetContext(wxRect(0, 0, width, height), *wxWHITE);
    calendar->Place(wxRect(0, 0, width, height));

    PageRecorder recorder(*context);
    calendar->Render(recorder, RenderPass::kOutput);

    const int rounds = printSize ? 7 : 21;
    const std::vector<std::vector<double>> times = bench::TimeInTurns(
        rounds, {[&] { calendar->Render(*context, RenderPass::kOutput); },
                 [&] {
                     for (const auto& step : recorder.page)
                         step(*context);
                 },
                 [&] {
                     for (const PlainText& text : recorder.texts)
                         PageRecorder::DrawPlainText(*context, text);
                 }});
    const double ours = bench::Median(times[0]);
    const double plainPage = bench::Median(times[1]);
    const double plainTexts = bench::Median(times[2]);
    const std::string label = std::string(style) + (printSize ? " print " : " screen ") +
                              std::to_string(width) + "x" + std::to_string(height);
    bench::PrintFigure(label + ": calendar", ours * 1000.0, "ms");
    bench::PrintFigure(label + ": same page, plain text", plainPage * 1000.0, "ms");
    bench::PrintFigure(label + ": the " + std::to_string(recorder.texts.size()) +
                           " strings alone",
                       plainTexts * 1000.0, "ms");
    const Comparison result{bench::MedianRatio(times[0], times[1]),
                            bench::MedianRatio(times[0], times[2])};
    bench::PrintFigure(label + ": ratio to the plain page", result.page, "x");
    bench::PrintFigure(label + ": ratio to the strings alone", result.texts, "x");
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_calendar needs a display; run it under xvfb-run.\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    if (!RegisterCalendarDemoFonts()) {
        std::fprintf(stderr, "the DejaVu fonts (fonts-dejavu-core) are missing\n");
        return 1;
    }
    RegisterCalendarRenderers();
    CalendarDemoBook wall(false, 9, 2024);
    CalendarDemoBook desk(true, 9, 2024);

    double worst = 0;
    for (bool printSize : {false, true}) {
        for (const char* style : {"cal1", "cal6", "cal8"}) {
            const Comparison c = Compare(style, std::string(style) == "cal8" ? desk : wall,
                                         printSize);
            worst = std::max(worst, c.page);
        }
    }
    bench::PrintRatio("calendar-vs-plain-text", worst);
    wxEntryCleanup();
    return 0;
}
