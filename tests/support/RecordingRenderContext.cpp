/*
 * Draws nothing: drawing, state and query calls alike are appended to one list as a name, a text
 * form of the arguments and the values themselves, for tests to compare. State calls also update
 * the current pen, brush, font, clip and matrix. The matrix feeds GetRotation and the font size
 * feeds the text measures, so code under test gets consistent answers without a real device.
 * Coordinates are recorded as passed, before the matrix is applied.
 */
#include "tests/support/RecordingRenderContext.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The shortest text that reads back exactly ("2", "0.25"), whatever the locale.
std::string Number(double v)
{
    // The longest shortest-form double takes 24 characters, so the buffer cannot run out. The
    // shorter of plain and exponent notation wins: 1000 gives "1000", but 100000 gives "1e+05".
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

std::string PointText(const wxRealPoint& p)
{
    return "(" + Number(p.x) + "," + Number(p.y) + ")";
}

std::string RectText(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + ","
        + std::to_string(r.height);
}

std::string ColourText(const wxColour& c)
{
    // An invalid colour has no components to print. Alpha is left out: (255, 128, 0) gives
    // "#ff8000" at any opacity.
    if (!c.IsOk())
        return "none";
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.Red(), c.Green(), c.Blue());
    return buffer;
}

std::string QuotedText(const wxString& text)
{
    return "\"" + std::string(text.utf8_str()) + "\"";
}

std::string PointsText(const std::vector<wxRealPoint>& points)
{
    // Points (1, 2) and (3, 4.5) give "(1,2),(3,4.5)"; an empty list gives an empty text.
    std::string text;
    for (const wxRealPoint& p : points) {
        if (!text.empty())
            text += ",";
        text += PointText(p);
    }
    return text;
}

std::vector<wxRealPoint> FromArray(const wxPoint* points, int count)
{
    std::vector<wxRealPoint> result;
    // A null array or a count of zero or less gives no points.
    for (int i = 0; points && i < count; ++i)
        result.emplace_back(points[i].x, points[i].y);
    return result;
}

std::vector<wxRealPoint> FromList(const PointList& points)
{
    std::vector<wxRealPoint> result;
    for (const wxPoint* p : points)
        result.emplace_back(p->x, p->y);
    return result;
}

std::vector<wxRealPoint> FromList(const RealPointList& points)
{
    std::vector<wxRealPoint> result;
    for (const wxRealPoint* p : points)
        result.push_back(*p);
    return result;
}

} // namespace

RecordingRenderContext::RecordingRenderContext(const wxSize& size_) : size(size_) {}

std::vector<RecordingRenderContext::Call>
RecordingRenderContext::CallsNamed(const std::string& name) const
{
    // Returns copies in call order, so the result stays as it is when more calls are recorded.
    std::vector<Call> result;
    for (const Call& call : calls_) {
        if (call.name == name)
            result.push_back(call);
    }
    return result;
}

std::vector<std::string> RecordingRenderContext::Log() const
{
    std::vector<std::string> lines;
    for (const Call& call : calls_)
        lines.push_back(call.ToString());
    return lines;
}

// Appends an entry with just its name set; the caller fills in the rest through the reference
// before the next call is recorded.
RecordingRenderContext::Call& RecordingRenderContext::Record(const std::string& name)
{
    calls_.emplace_back();
    calls_.back().name = name;
    return calls_.back();
}

void RecordingRenderContext::RecordPoints(const std::string& name, std::vector<wxRealPoint> points)
{
    Call& call = Record(name);
    // The text must be made before the points are moved away, or it would come out empty.
    call.args = PointsText(points);
    call.points = std::move(points);
}

wxSize RecordingRenderContext::GetSize()
{
    // Queries are logged too, so a test comparing the whole log sees them between the drawing
    // calls.
    Record("GetSize");
    return size;
}

void RecordingRenderContext::SetPen(const wxColour& colour, unsigned width, wxPenJoin join,
                                    wxPenCap cap)
{
    Call& call = Record("SetPen");
    call.colour = colour;
    call.numbers = {double(width), double(join), double(cap)};
    call.args = ColourText(colour) + "," + std::to_string(width) + "," + std::to_string(int(join))
        + "," + std::to_string(int(cap));
    // Join and cap are kept in the call entry only; colour and width also become the current pen.
    penColour = colour;
    penWidth = width;
}

void RecordingRenderContext::SetBrush(const wxColour& colour)
{
    Call& call = Record("SetBrush");
    call.colour = colour;
    call.args = ColourText(colour);
    brushColour = colour;
}

void RecordingRenderContext::SetOpacity(int percent)
{
    Call& call = Record("SetOpacity");
    call.numbers = {double(percent)};
    call.args = std::to_string(percent);
    // The percentage is kept as given, without limiting its range.
    opacity = percent;
}

void RecordingRenderContext::SetFont(const wxString& face, int pointSize, int style, int weight,
                                     bool underline)
{
    Call& call = Record("SetFont");
    call.text = face;
    call.numbers = {double(pointSize), double(style), double(weight), underline ? 1.0 : 0.0};
    call.args = QuotedText(face) + "," + std::to_string(pointSize) + "," + std::to_string(style)
        + "," + std::to_string(weight) + "," + (underline ? "true" : "false");
    fontFace = face;
    // The point size is what CharWidth and LineHeight scale with when a per-point measure is set.
    fontPointSize = pointSize;
    fontStyle = style;
    fontWeight = weight;
    fontUnderline = underline;
}

void RecordingRenderContext::PushMatrix()
{
    Record("PushMatrix");
    // Only the matrix is saved; pen, brush, font and clip are not restored by PopMatrix.
    matrixStack.push_back(matrix);
}

void RecordingRenderContext::PopMatrix()
{
    Record("PopMatrix");
    // A pop without a push is still recorded but leaves the matrix as it is.
    if (matrixStack.empty())
        return;
    matrix = matrixStack.back();
    matrixStack.pop_back();
}

void RecordingRenderContext::Rotate(double angle, const wxPoint& centre)
{
    Call& call = Record("Rotate");
    call.numbers = {angle};
    call.points = {wxRealPoint(centre.x, centre.y)};
    call.args = Number(angle) + "," + PointText(call.points[0]);
    // p -> M(R(p - c) + c), R(x, y) = (x cos a + y sin a, -x sin a + y cos a).
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The matrix maps x to sx*x + shx*y + tx and y to shy*x + sy*y + ty. The translation is first
    // moved to where the centre lands, the rotation is multiplied in, and the centre is then taken
    // off again, so the centre keeps its place.
    Matrix m = matrix;
    m.tx = matrix.sx * centre.x + matrix.shx * centre.y + matrix.tx;
    m.ty = matrix.shy * centre.x + matrix.sy * centre.y + matrix.ty;
    // The four products below need the old values, so they read this copy while m is overwritten.
    const Matrix base = m;
    m.sx = base.sx * c - base.shx * s;
    m.shx = base.sx * s + base.shx * c;
    m.shy = base.shy * c - base.sy * s;
    m.sy = base.shy * s + base.sy * c;
    // From the identity, a quarter turn (pi/2) about (10, 0) gives sx 0, shx 1, shy -1, sy 0, tx
    // 10 and ty 10: (10, 0) stays, and (20, 0) goes to (10, -10). With y pointing down, positive
    // angles turn counter-clockwise.
    m.tx = base.tx - (m.sx * centre.x + m.shx * centre.y);
    m.ty = base.ty - (m.shy * centre.x + m.sy * centre.y);
    matrix = m;
}

double RecordingRenderContext::GetRotation(const wxPoint& at)
{
    Call& call = Record("GetRotation");
    call.points = {wxRealPoint(at.x, at.y)};
    call.args = PointText(call.points[0]);
    // The angle is that of a unit step to the right after mapping; the difference of the two
    // points cancels the translation.
    const wxRealPoint a = matrix.Map(at.x, at.y);
    const wxRealPoint b = matrix.Map(at.x + 1.0, at.y);
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    // Rotate turns the step to (cos a, -sin a), so the sign is reversed here and the result
    // brought into the range from 0 to 2 pi: a quarter turn gives theta -pi/2 and returns pi/2,
    // and three quarters give theta pi/2 and return 3 pi/2.
    if (theta < 0)
        return -theta;
    if (theta > 0)
        return 2 * M_PI - theta;
    return 0.0;
}

void RecordingRenderContext::Translate(int dx, int dy)
{
    Call& call = Record("Translate");
    call.numbers = {double(dx), double(dy)};
    call.args = std::to_string(dx) + "," + std::to_string(dy);
    // The offset is in current units and goes through the matrix: after Scale(2, 2), Translate(5,
    // 0) adds 10 to tx.
    matrix.tx += matrix.sx * dx + matrix.shx * dy;
    matrix.ty += matrix.shy * dx + matrix.sy * dy;
}

void RecordingRenderContext::Scale(double sx, double sy)
{
    Call& call = Record("Scale");
    call.numbers = {sx, sy};
    call.args = Number(sx) + "," + Number(sy);
    // Each factor scales the column of its own axis, and the translation stays, so scaling is
    // about the current origin: after Translate(10, 0) and Scale(2, 2), x = 5 maps to 20.
    matrix.sx *= sx;
    matrix.shy *= sx;
    matrix.shx *= sy;
    matrix.sy *= sy;
}

void RecordingRenderContext::ResetMatrix()
{
    Record("ResetMatrix");
    // Matrices already pushed stay on the stack, so a later PopMatrix still brings them back.
    matrix = Matrix();
}

void RecordingRenderContext::SetClippingRect(const wxRect& rect)
{
    Call& call = Record("SetClippingRect");
    call.rects = {rect};
    call.args = RectText(rect);
    clipping = true;
    // The new rectangle replaces the old one; it is neither intersected with it nor mapped by the
    // matrix.
    clipRect = rect;
}

void RecordingRenderContext::ResetClipping()
{
    Record("ResetClipping");
    // clipRect keeps its last value, so it means something only while clipping is true.
    clipping = false;
}

void RecordingRenderContext::GetTextExtent(const wxString& text, int* width, int* height)
{
    Call& call = Record("GetTextExtent");
    call.text = text;
    call.args = QuotedText(text);
    // Either result may be null. The width is the sum of the character widths, and the height is
    // that of one line, whatever the text holds, even for an empty text.
    if (width) {
        *width = 0;
        for (const wxUniChar c : text)
            *width += CharWidth(c);
    }
    if (height)
        *height = LineHeight();
}

void RecordingRenderContext::GetPartialTextExtents(const wxString& text, wxArrayInt& widths)
{
    Call& call = Record("GetPartialTextExtents");
    call.text = text;
    call.args = QuotedText(text);
    int width = 0;
    for (const wxUniChar c : text) {
        width += CharWidth(c);
        // Adds the running total per character: with a fixed width of 7, "abc" adds 7, 14, 21. The
        // last total equals the width from GetTextExtent, since both sum the same rounded values.
        widths.Add(width);
    }
}

int RecordingRenderContext::CharWidth(wxUniChar c) const
{
    // Without a per-point width, characters all have the fixed width, spaces included, and the
    // font size plays no part.
    if (charWidthPerPoint <= 0)
        return charWidth;
    // Spaces may have a measure of their own. At 12 points, 0.5 per point gives 6 and a space at
    // 0.25 gives 3; rounding is per character, not over the whole text.
    const double perPoint = c == ' ' && spaceWidthPerPoint > 0 ? spaceWidthPerPoint : charWidthPerPoint;
    return int(std::lround(perPoint * fontPointSize));
}

int RecordingRenderContext::LineHeight() const
{
    // Chosen apart from the width: a per-point height applies even when character widths are
    // fixed. 1.2 per point at 10 points gives 12.
    return lineHeightPerPoint > 0 ? int(std::lround(lineHeightPerPoint * fontPointSize)) : lineHeight;
}

void RecordingRenderContext::Clear(const wxColour& colour)
{
    Call& call = Record("Clear");
    call.colour = colour;
    // The colour is only recorded; the current brush stays as it was.
    call.args = ColourText(colour);
}

void RecordingRenderContext::DrawPoint(const wxPoint& p)
{
    RecordPoints("DrawPoint", {wxRealPoint(p.x, p.y)});
}

void RecordingRenderContext::DrawPoints(const wxPoint* points, int count)
{
    // The array and list overloads record under one name and in one form, so tests need not care
    // which one the code used.
    RecordPoints("DrawPoints", FromArray(points, count));
}

void RecordingRenderContext::DrawPoints(const PointList& points)
{
    RecordPoints("DrawPoints", FromList(points));
}

void RecordingRenderContext::DrawPoints(const RealPointList& points)
{
    RecordPoints("DrawPoints", FromList(points));
}

void RecordingRenderContext::DrawRectangle(const wxRect& rect)
{
    Call& call = Record("DrawRectangle");
    call.rects = {rect};
    call.args = RectText(rect);
}

void RecordingRenderContext::DrawLine(const wxPoint& from, const wxPoint& to)
{
    RecordPoints("DrawLine", {wxRealPoint(from.x, from.y), wxRealPoint(to.x, to.y)});
}

void RecordingRenderContext::DrawLines(const wxPoint* points, int count)
{
    RecordPoints("DrawLines", FromArray(points, count));
}

void RecordingRenderContext::DrawLines(const PointList& points)
{
    RecordPoints("DrawLines", FromList(points));
}

void RecordingRenderContext::DrawLines(const RealPointList& points)
{
    RecordPoints("DrawLines", FromList(points));
}

void RecordingRenderContext::DrawText(const wxPoint& at, const wxString& text)
{
    Call& call = Record("DrawText");
    call.points = {wxRealPoint(at.x, at.y)};
    call.text = text;
    call.args = PointText(call.points[0]) + "," + QuotedText(text);
}

void RecordingRenderContext::DrawPolygon(const wxPoint* points, int count)
{
    // The points are recorded as given; no closing point is added.
    RecordPoints("DrawPolygon", FromArray(points, count));
}

void RecordingRenderContext::DrawPolygon(const PointList& points)
{
    RecordPoints("DrawPolygon", FromList(points));
}

void RecordingRenderContext::DrawPolygon(const RealPointList& points)
{
    RecordPoints("DrawPolygon", FromList(points));
}

namespace {

std::string ObjectText(const void* object)
{
    char buffer[32];
    // Addresses change from run to run, so tests should compare a call's object rather than this
    // text.
    std::snprintf(buffer, sizeof buffer, "%p", object);
    return buffer;
}

} // namespace

void RecordingRenderContext::FillShape(Shape* shape, const wxRect& rect)
{
    Call& call = Record("FillShape");
    // The shape is kept as an address and not looked into.
    call.object = shape;
    call.rects = {rect};
    call.args = ObjectText(shape) + "," + RectText(rect);
}

void RecordingRenderContext::DrawShapeBorder(Shape* shape, const wxRect& rect)
{
    Call& call = Record("DrawShapeBorder");
    call.object = shape;
    call.rects = {rect};
    call.args = ObjectText(shape) + "," + RectText(rect);
}

void RecordingRenderContext::DrawGraphic(Graphic* graphic, const wxRect& rect)
{
    Call& call = Record("DrawGraphic");
    call.object = graphic;
    call.rects = {rect};
    call.args = ObjectText(graphic) + "," + RectText(rect);
}

void RecordingRenderContext::DrawGraphicTinted(Graphic* graphic, const wxRect& rect)
{
    // Has a name of its own so that tests can tell it from DrawGraphic, whose arguments look the
    // same.
    Call& call = Record("DrawGraphicTinted");
    call.object = graphic;
    call.rects = {rect};
    call.args = ObjectText(graphic) + "," + RectText(rect);
}

void RecordingRenderContext::DrawImage(const wxPoint& at, const wxImage& image)
{
    Call& call = Record("DrawImage");
    call.points = {wxRealPoint(at.x, at.y)};
    // An invalid image is recorded as 0x0 instead of being asked for its size. A 40 x 30 image at
    // (3, 4) reads "(3,4),40x30"; the pixels are not kept.
    const wxSize imageSize = image.IsOk() ? image.GetSize() : wxSize(0, 0);
    call.rects = {wxRect(at, imageSize)};
    call.args = PointText(call.points[0]) + "," + std::to_string(imageSize.x) + "x"
        + std::to_string(imageSize.y);
}

void RecordingRenderContext::DrawImageProxy(TransformedImageProxy* proxy, const wxRect& source,
                                            const wxRect& destination)
{
    Call& call = Record("DrawImageProxy");
    call.object = proxy;
    // The order matters to readers of the entry: rects[0] is the source, rects[1] the destination.
    call.rects = {source, destination};
    call.args = ObjectText(proxy) + "," + RectText(source) + "," + RectText(destination);
}
