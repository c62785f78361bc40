// A rotation by whole degrees about a centre, followed by a scale and an
// offset: how page elements map their rotated coordinates, and the display
// angle of a TransformedImageProxy. A positive angle turns counter-clockwise
// on the screen (y grows downward). Results are rounded to whole pixels,
// halves away from zero. A plain value; any angle is accepted and normalised.
#pragma once

#include <wx/gdicmn.h>

class ElementTransform {
public:
    // Degrees modulo 360, made non-negative: -90 becomes 270, 720 becomes 0.
    void SetAngle(int degrees);
    // SetAngle of the direction (x, y), rounded to whole degrees.
    void SetAngleFromVector(double x, double y);
    void SetCentre(const wxPoint& centre) { centre_ = centre; }
    void SetScale(double xScale, double yScale)
    {
        xScale_ = xScale;
        yScale_ = yScale;
    }
    void SetOffset(const wxPoint& offset) { offset_ = offset; }

    int GetAngle() const { return angle_; }
    double GetSine() const { return sine_; }
    double GetCosine() const { return cosine_; }
    const wxPoint& GetCentre() const { return centre_; }
    const wxPoint& GetOffset() const { return offset_; }
    double GetXScale() const { return xScale_; }
    double GetYScale() const { return yScale_; }

    // Rotation about the centre, then scale, then offset.
    wxPoint Map(const wxPoint& p) const;
    // The inverse of Map, up to rounding. A zero scale maps nothing back:
    // the axis gives the centre.
    wxPoint Unmap(const wxPoint& p) const;

private:
    int angle_ = 0;
    double sine_ = 0.0;
    double cosine_ = 1.0;
    wxPoint centre_{0, 0};
    wxPoint offset_{0, 0};
    double xScale_ = 1.0;
    double yScale_ = 1.0;
};
