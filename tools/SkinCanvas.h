// An RGBA picture that the build-time image generator (SkinImages.cpp) draws
// with AGG: filled and stroked shapes, vertical gradients and text in the
// client's faces, all in "design units" that a view maps onto a part of the
// picture, and the whole-picture fills of the demo photos and textures.
//
// Without a view, design units are pixels. SetView fits a design box evenly
// into a rectangle of the picture, centred, so that a pictogram drawn once on
// a 32 x 32 grid comes out at any size.
//
// Text needs the faces: LoadFaces once per process, with the regular and the
// bold face's font files. Italic text is the face slanted.
#pragma once

#include <agg_basics.h>
#include <agg_color_rgba.h>
#include <agg_path_storage.h>
#include <agg_trans_affine.h>

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

class SkinCanvas {
public:
    struct Point {
        double x;
        double y;
    };
    enum Align { kLeft, kCentre, kRight };
    struct Font {
        double size = 10; // em height in design units
        bool bold = false;
        bool italic = false;
        Align align = kLeft;
    };

    SkinCanvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Fits the design box (0, 0, designWidth, designHeight) evenly into the
    // picture's rectangle (left, top, width, height), centred.
    void SetView(double designWidth, double designHeight, double left, double top, double width,
                 double height);
    void ResetView();

    // Shapes, in design units.
    void Fill(agg::path_storage& path, const agg::rgba8& colour);
    void Stroke(agg::path_storage& path, double lineWidth, const agg::rgba8& colour);
    // Fills the path with a vertical gradient over the picture's height.
    void FillGradient(agg::path_storage& path, const agg::rgba8& top, const agg::rgba8& bottom);
    void FillRect(double x, double y, double w, double h, const agg::rgba8& colour);
    void StrokeRect(double x, double y, double w, double h, double lineWidth,
                    const agg::rgba8& colour);
    void FillRoundRect(double x, double y, double w, double h, double radius,
                       const agg::rgba8& colour);
    void StrokeRoundRect(double x, double y, double w, double h, double radius, double lineWidth,
                         const agg::rgba8& colour);
    void FillEllipse(double cx, double cy, double rx, double ry, const agg::rgba8& colour);
    void StrokeEllipse(double cx, double cy, double rx, double ry, double lineWidth,
                       const agg::rgba8& colour);
    void Line(double x1, double y1, double x2, double y2, double lineWidth,
              const agg::rgba8& colour);
    void FillPolygon(std::initializer_list<Point> points, const agg::rgba8& colour);
    void StrokePolyline(std::initializer_list<Point> points, double lineWidth,
                        const agg::rgba8& colour);

    static agg::path_storage RoundRectPath(double x, double y, double w, double h, double radius);
    static agg::path_storage EllipsePath(double cx, double cy, double rx, double ry);

    // Text with its base line at y; x is its left edge, centre or right
    // edge by the font's alignment. Returns false when no face is loaded.
    bool Text(const wxString& text, double x, double y, const Font& font,
              const agg::rgba8& colour);
    // The advance width of the text in design units (0 without faces).
    static double MeasureText(const wxString& text, const Font& font);
    static bool LoadFaces(const wxString& regularFile, const wxString& boldFile);
    static bool HasFaces();

    // Whole-picture fills, in pixels.
    // A woven texture: `colour` with grain and threads every 4 pixels.
    void Noise(const agg::rgba8& colour, uint32_t seed);
    // A diagonal gradient from `colour` to its complement, a white triangle
    // in the top-left corner and a dark one in the bottom-right corner;
    // `fadeOut` makes it transparent towards the edges.
    void Photo(const agg::rgba8& colour, bool fadeOut);
    // The label in AGG's embedded bold raster font, scaled up to a third of
    // the height, centred.
    void LargeLabel(const wxString& label, const agg::rgba8& colour);
    // The label in the smallest embedded raster font in the bottom-right
    // corner, when it takes at most half the width; otherwise nothing.
    void CornerKey(const wxString& label, const agg::rgba8& colour);

    wxImage ToImage() const;

private:
    template <class VertexSource>
    void Render(VertexSource& source, const agg::rgba8& colour);

    int width_;
    int height_;
    std::vector<agg::int8u> pixels_;
    agg::trans_affine view_;
};
