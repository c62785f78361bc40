/*
 * Paints lines, polygons, text, shapes and pictures into an image by turning the drawing calls
 * into work for one AGGRenderer. Colours, pen width, opacity, matrix and clip box are kept in the
 * renderer, the chosen font and the stack of saved matrices in the context. Paths are built point
 * by point in the renderer and then drawn, while self-drawing shapes and graphics receive the
 * image with the renderer's opacity and matrix. The glyph engine is shared with other contexts, so
 * text calls take the font lock, then run SelectFont, and hold the lock until the glyphs are used.
 */
#include "render/AGGContext.h"

#include "render/AGGFonts.h"
#include "render/AGGRenderer.h"
#include "render/FontRegistry.h"
#include "render/Graphic.h"
#include "render/PixelRounding.h"
#include "render/Shape.h"
#include "render/TransformedImageProxy.h"

#include <wx/thread.h>

#include <algorithm>
#include <cmath>

namespace {

// The registry's default font, where it may be asked (the GUI thread).
wxString RegistryDefaultFace()
{
    // Off the GUI thread the empty text makes SelectFont go on to its next fallback, the first
    // glyph face.
    if (!wxThread::IsMain())
        return wxString();
    const wxFont font = GetDefaultFont();
    return font.IsOk() ? GetCanonicalFaceName(font.GetFaceName()) : wxString();
}

} // namespace

AGGContext::AGGContext(wxImage* image, const wxRect& area)
    : renderer_(std::make_unique<AGGRenderer>(image, area))
{
}

// Defined here because the header only declares AGGRenderer, and the unique_ptr needs the full
// type to delete it.
AGGContext::~AGGContext() = default;

wxSize AGGContext::GetSize()
{
    return wxSize(renderer_->GetWidth(), renderer_->GetHeight());
}

void AGGContext::SetPen(const wxColour& colour, unsigned width, wxPenJoin, wxPenCap)
{
    renderer_->SetPenColour(colour);
    renderer_->SetPenWidth(double(width));
}

void AGGContext::SetBrush(const wxColour& colour)
{
    renderer_->SetFillColour(colour);
}

void AGGContext::SetOpacity(int percent)
{
    // Maps 0 to 100 percent onto 0 to 255 in whole numbers, rounding down: 50 gives 12750 / 100 =
    // 127.
    renderer_->SetMasterAlpha(unsigned(percent * 255 / 100) & 0xFF);
}

void AGGContext::SetFont(const wxString& face, int pointSize, int style, int weight, bool)
{
    // Just the exact values 700 and 93 switch bold and italic on; any other weight or style
    // selects the regular form.
    const bool bold = weight == 700;
    const bool italic = style == 93;
    // Setting the same font again keeps selectedKey_, so the next text call can skip the
    // selection.
    if (face == face_ && pointSize == pointSize_ && bold == bold_ && italic == italic_)
        return;
    face_ = face;
    pointSize_ = pointSize;
    bold_ = bold;
    italic_ = italic;
    // Nothing is loaded here. The empty key makes the next SelectFont choose the face anew.
    selectedKey_.clear();
}

void AGGContext::SetFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    SetFont(GetCanonicalFaceName(font.GetFaceName()), font.GetPointSize(), int(font.GetStyle()),
            int(font.GetWeight()), font.GetUnderlined());
}

void AGGContext::PushMatrix()
{
    const agg::trans_affine& m = renderer_->Matrix();
    // Saves the matrix alone, in the order the trans_affine constructor takes its values, so
    // PopMatrix can pass them straight back. Clip box, colours and font are not saved.
    matrixStack_.push_back({m.sx, m.shy, m.shx, m.sy, m.tx, m.ty});
}

void AGGContext::PopMatrix()
{
    // A pop without a matching push leaves the current matrix as it is.
    if (matrixStack_.empty())
        return;
    // A reference into the stack, so the matrix must be rebuilt before pop_back removes the entry.
    const std::array<double, 6>& v = matrixStack_.back();
    renderer_->Matrix() = agg::trans_affine(v[0], v[1], v[2], v[3], v[4], v[5]);
    matrixStack_.pop_back();
}

void AGGContext::Rotate(double angle, const wxPoint& centre)
{
    // p -> M(R(p - c) + c) with R turning counter-clockwise on screen, which
    // with y pointing down is AGG's rotation by -angle.
    agg::trans_affine step = agg::trans_affine_translation(-centre.x, -centre.y);
    step *= agg::trans_affine_rotation(-angle);
    step *= agg::trans_affine_translation(centre.x, centre.y);
    renderer_->Matrix().premultiply(step);
}

double AGGContext::GetRotation(const wxPoint& at)
{
    // Maps the point and its neighbour one unit to the right and measures the direction between
    // them. The result is the counter-clockwise angle on screen, from 0 up to 2 pi: after Rotate
    // by pi/2 on a reset matrix the neighbour lies straight up, theta is -pi/2 and the answer is
    // pi/2.
    double x0 = at.x;
    double y0 = at.y;
    double x1 = at.x + 1.0;
    double y1 = at.y;
    renderer_->Matrix().transform(&x0, &y0);
    renderer_->Matrix().transform(&x1, &y1);
    const double theta = std::atan2(y1 - y0, x1 - x0);
    if (theta < 0)
        return -theta;
    if (theta > 0)
        return 2 * M_PI - theta;
    return 0.0;
}

void AGGContext::Translate(int dx, int dy)
{
    renderer_->Matrix().premultiply(agg::trans_affine_translation(dx, dy));
}

void AGGContext::Scale(double sx, double sy)
{
    // premultiply puts the new step before the existing matrix, so the latest call acts first on
    // the coordinates. Translate(10, 0) followed by Scale(2, 2) takes x = 5 to 10 and then to 20.
    renderer_->Matrix().premultiply(agg::trans_affine_scaling(sx, sy));
}

void AGGContext::ResetMatrix()
{
    renderer_->Matrix().reset();
}

void AGGContext::SetClippingRect(const wxRect& rect)
{
    // The corners are mapped with the matrix in force now, so set the matrix before the clip; a
    // later matrix change does not map them again. Adding as double keeps a large position plus
    // width from overflowing int.
    double x1 = rect.x;
    double y1 = rect.y;
    double x2 = double(rect.x) + rect.width;
    double y2 = double(rect.y) + rect.height;
    renderer_->Matrix().transform(&x1, &y1);
    renderer_->Matrix().transform(&x2, &y2);
    renderer_->SetClipBox(x1, y1, x2, y2);
}

void AGGContext::ResetClipping()
{
    renderer_->ResetClipBox();
}

bool AGGContext::SelectFont()
{
    // Selected afresh unless this context's face is still the current one:
    // another context may have selected its own face in the shared engine
    // since this one last drew. A face that cannot be had falls back to the
    // default face (the registry's default font, else the first glyph face
    // by name, as the registry's own fallback picks), never to whatever face
    // happens to be current.
    AGGFontManager& fonts = GetAGGFontManager();
    // Key and pixel height must both match, since the same face may be current at another size.
    if (!selectedKey_.empty() && fonts.IsCurrent(selectedKey_.c_str(), selectedHeight_))
        return true;
    // Cleared first, so that a failed selection leaves no key behind that could pass for a valid
    // one.
    selectedKey_.clear();
    bool selected = !face_.empty() && SelectAGGFont(face_, pointSize_, bold_, italic_);
    if (!selected) {
        const wxString registryDefault = RegistryDefaultFace();
        // Both fallbacks keep the requested size, bold and italic, and change the face alone.
        selected = !registryDefault.empty() &&
                   SelectAGGFont(registryDefault, pointSize_, bold_, italic_);
    }
    if (!selected) {
        const wxArrayString faces = GetAGGFaceNames();
        selected = !faces.empty() && SelectAGGFont(faces[0], pointSize_, bold_, italic_);
    }
    if (selected && fonts.HasCurrentFace()) {
        // The key comes from the engine, not from face_. A fallback is thus remembered too, and
        // the wanted face is not tried again while the fallback stays current and the font is
        // unchanged.
        selectedKey_ = fonts.GetCurrentKeyUTF8();
        selectedHeight_ = fonts.GetPixelHeight();
    }
    return selected;
}

void AGGContext::GetTextExtent(const wxString& text, int* width, int* height)
{
    // Both stay 0 when no font can be selected. The height is the font's line height and does not
    // depend on the text, so an empty text has it as well.
    double advance = 0.0;
    double lineHeight = 0.0;
    {
        AGGFontLock lock = LockAGGFonts();
        if (SelectFont()) {
            AGGFontManager& fonts = GetAGGFontManager();
            // Advances are summed as fractions and rounded once at the end: three of 5.4 make
            // 16.2, where rounding each would lose the fractions.
            for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
                if (const AGGGlyph* glyph = fonts.GetGlyph(unsigned(wxUniChar(*it).GetValue())))
                    advance += glyph->advance_x;
            lineHeight = fonts.GetLineHeight();
        }
    }
    if (width)
        *width = RoundToPixel(advance);
    if (height)
        *height = RoundToPixel(lineHeight);
}

void AGGContext::GetPartialTextExtents(const wxString& text, wxArrayInt& widths)
{
    AGGFontLock lock = LockAGGFonts();
    // Without a font the loop still runs, so the caller gets one entry per character, each from an
    // advance of 0.
    const bool selected = SelectFont();
    AGGFontManager& fonts = GetAGGFontManager();
    double advance = 0.0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        // A character without glyph adds nothing but keeps its entry.
        if (selected)
            if (const AGGGlyph* glyph = fonts.GetGlyph(unsigned(wxUniChar(*it).GetValue())))
                advance += glyph->advance_x;
        // Each entry is the rounded width of the text up to and including this character, so
        // rounding errors do not add up. Entries are appended to whatever the array already holds.
        widths.Add(RoundToPixel(advance));
    }
}

void AGGContext::Clear(const wxColour& colour)
{
    renderer_->Clear(colour);
}

void AGGContext::DrawPoint(const wxPoint& p)
{
    renderer_->Plot(p.x, p.y);
}

void AGGContext::DrawPoints(const wxPoint* points, int count)
{
    // A null array draws nothing, whatever the count.
    for (int i = 0; points && i < count; ++i)
        renderer_->Plot(points[i].x, points[i].y);
}

void AGGContext::DrawPoints(const PointList& points)
{
    for (const wxPoint* p : points)
        if (p)
            renderer_->Plot(p->x, p->y);
}

void AGGContext::DrawPoints(const RealPointList& points)
{
    for (const wxRealPoint* p : points)
        if (p)
            renderer_->Plot(p->x, p->y);
}

void AGGContext::DrawRectangle(const wxRect& rect)
{
    renderer_->DrawRectangle(rect);
}

void AGGContext::DrawLine(const wxPoint& from, const wxPoint& to)
{
    // The order matters: BeginPath, one MoveTo, the LineTo calls, then DrawPath, which is told
    // whether the outline is closed.
    renderer_->BeginPath();
    renderer_->MoveTo(from.x, from.y);
    renderer_->LineTo(to.x, to.y);
    renderer_->DrawPath(false);
}

void AGGContext::DrawPolyline(const wxPoint* points, int count, bool closed)
{
    if (!points || count <= 0)
        return;
    renderer_->BeginPath();
    renderer_->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        renderer_->LineTo(points[i].x, points[i].y);
    // The line back to the start is added before closing, so a triangle becomes one MoveTo, three
    // LineTo calls and ClosePath.
    if (closed) {
        renderer_->LineTo(points[0].x, points[0].y);
        renderer_->ClosePath();
    }
    renderer_->DrawPath(closed);
}

namespace {

// Builds a path from a toolkit list of points; false for an empty list.
template <class List>
bool BuildPath(AGGRenderer& renderer, const List& points, bool closed)
{
    // The first point that is not null starts the path and is remembered for closing it; null
    // entries are skipped. One template serves integer and real points because the coordinates are
    // passed on as double.
    bool first = true;
    double x0 = 0;
    double y0 = 0;
    renderer.BeginPath();
    for (const auto* p : points) {
        if (!p)
            continue;
        if (first) {
            x0 = p->x;
            y0 = p->y;
            renderer.MoveTo(x0, y0);
            first = false;
        } else {
            renderer.LineTo(p->x, p->y);
        }
    }
    // Also reached when the list holds nothing but null entries. No point was set then, so the
    // callers must not call DrawPath.
    if (first)
        return false;
    if (closed) {
        renderer.LineTo(x0, y0);
        renderer.ClosePath();
    }
    return true;
}

} // namespace

void AGGContext::DrawLines(const wxPoint* points, int count)
{
    DrawPolyline(points, count, false);
}

void AGGContext::DrawLines(const PointList& points)
{
    if (BuildPath(*renderer_, points, false))
        renderer_->DrawPath(false);
}

void AGGContext::DrawLines(const RealPointList& points)
{
    if (BuildPath(*renderer_, points, false))
        renderer_->DrawPath(false);
}

void AGGContext::DrawText(const wxPoint& at, const wxString& text)
{
    // An invalid fill colour means no text.
    if (text.empty() || !renderer_->GetFillColour().IsOk())
        return;
    // The lock covers selection and drawing together; otherwise another context could switch the
    // engine's face in between.
    AGGFontLock lock = LockAGGFonts();
    if (SelectFont())
        renderer_->DrawGlyphs(GetAGGFontManager(), at.x, at.y, text);
}

void AGGContext::DrawPolygon(const wxPoint* points, int count)
{
    DrawPolyline(points, count, true);
}

void AGGContext::DrawPolygon(const PointList& points)
{
    if (BuildPath(*renderer_, points, true))
        renderer_->DrawPath(true);
}

void AGGContext::DrawPolygon(const RealPointList& points)
{
    if (BuildPath(*renderer_, points, true))
        renderer_->DrawPath(true);
}

void AGGContext::DrawShapePolygon(Shape* shape, const wxRect& rect)
{
    // The callers have already checked the shape for null. The outline is owned here and freed
    // after drawing; a shape without one draws nothing.
    const std::unique_ptr<RealPointList> outline = shape->GetRealOutline(rect);
    if (outline)
        DrawPolygon(*outline);
}

void AGGContext::FillShape(Shape* shape, const wxRect& rect)
{
    if (!shape)
        return;
    if (!shape->DrawsItself()) {
        DrawShapePolygon(shape, rect);
        return;
    }
    wxImage* image = renderer_->GetImage();
    // The shape writes into the image itself, so colour, width, opacity and matrix are handed
    // over. Filling uses the pen colour too, which is why that must be valid.
    if (image && image->IsOk() && renderer_->GetPenColour().IsOk())
        shape->Fill(*image, rect, renderer_->GetPenWidth(), renderer_->GetPenColour(),
                    int(renderer_->GetMasterAlpha()), renderer_->GetShapeMatrix());
}

void AGGContext::DrawShapeBorder(Shape* shape, const wxRect& rect)
{
    if (!shape)
        return;
    // An outline shape takes the same way as in FillShape.
    if (!shape->DrawsItself()) {
        DrawShapePolygon(shape, rect);
        return;
    }
    wxImage* image = renderer_->GetImage();
    if (image && image->IsOk() && renderer_->GetPenColour().IsOk())
        shape->DrawBorder(*image, rect, renderer_->GetPenWidth(), renderer_->GetPenColour(),
                          int(renderer_->GetMasterAlpha()), renderer_->GetShapeMatrix());
}

void AGGContext::DrawGraphic(Graphic* graphic, const wxRect& rect)
{
    wxImage* image = renderer_->GetImage();
    // Unlike the tinted form below, this needs no valid pen colour, as the graphic is not given
    // one.
    if (graphic && image && image->IsOk())
        graphic->Draw(*image, rect, int(renderer_->GetMasterAlpha()), renderer_->GetShapeMatrix());
}

void AGGContext::DrawGraphicTinted(Graphic* graphic, const wxRect& rect)
{
    wxImage* image = renderer_->GetImage();
    if (graphic && image && image->IsOk() && renderer_->GetPenColour().IsOk())
        graphic->DrawTinted(*image, rect, renderer_->GetPenWidth(), renderer_->GetPenColour(),
                            int(renderer_->GetMasterAlpha()), renderer_->GetShapeMatrix());
}

void AGGContext::DrawImage(const wxPoint& at, const wxImage& image)
{
    if (image.IsOk() && image.HasAlpha())
        renderer_->DrawImageWithAlpha(image, at.x, at.y, nullptr);
    else
        renderer_->DrawImage(image, at.x, at.y, nullptr, nullptr);
}

void AGGContext::DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                                const wxRect& destination)
{
    if (!proxy)
        return;
    if (deviceScale_ != 1.0) {
        // The picture at the image's resolution, drawn at the destination
        // with the enlargement undone.
        const wxSize pixels(std::max(1, int(std::lround(destination.width * deviceScale_))),
                            std::max(1, int(std::lround(destination.height * deviceScale_))));
        const ImagePtr picture = proxy->GetShapedSubImage(source, pixels);
        if (!picture || !picture->IsOk())
            return;
        // Pushed after the early return above, so every push here meets its pop. Translate comes
        // before Scale so that the offset stays in the caller's units and the picture can be drawn
        // at (0, 0).
        PushMatrix();
        Translate(destination.x, destination.y);
        Scale(double(destination.width) / pixels.x, double(destination.height) / pixels.y);
        if (picture->HasAlpha())
            renderer_->DrawImageWithAlpha(*picture, 0, 0, proxy->GetGradient());
        else
            renderer_->DrawImage(*picture, 0, 0, proxy->GetShape(), proxy->GetGradient());
        PopMatrix();
        return;
    }
    // Kept while drawing: the proxy may drop the product meanwhile.
    const ImagePtr picture = proxy->GetShapedSubImage(source, destination.GetSize());
    if (!picture || !picture->IsOk())
        return;
    if (picture->HasAlpha())
        renderer_->DrawImageWithAlpha(*picture, destination.x, destination.y,
                                      proxy->GetGradient());
    else
        renderer_->DrawImage(*picture, destination.x, destination.y, proxy->GetShape(),
                             proxy->GetGradient());
}
