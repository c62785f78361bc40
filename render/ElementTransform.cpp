/*
 * Turns points by a whole-degree angle and back, with a sine and cosine stored by SetAngle, so
 * that Map and Unmap do no trigonometry themselves.
 */
#include "render/ElementTransform.h"

#include "render/PixelRounding.h"

#include <cmath>

void ElementTransform::SetAngle(int degrees)
{
    // The remainder keeps the sign of the dividend: -450 gives -90, which becomes 270.
    int angle = degrees % 360;
    if (angle < 0)
        angle += 360;
    angle_ = angle;
    // Exact values for the quarter turns, so that Map keeps whole pixels.
    switch (angle_) {
    case 0: sine_ = 0.0; cosine_ = 1.0; break;
    case 90: sine_ = 1.0; cosine_ = 0.0; break;
    case 180: sine_ = 0.0; cosine_ = -1.0; break;
    case 270: sine_ = -1.0; cosine_ = 0.0; break;
    default: {
        const double radians = angle_ * M_PI / 180.0;
        sine_ = std::sin(radians);
        cosine_ = std::cos(radians);
    }
    }
}

void ElementTransform::SetAngleFromVector(double x, double y)
{
    const double degrees = std::atan2(y, x) * 180.0 / M_PI;
    SetAngle(RoundToPixel(degrees));
}

wxPoint ElementTransform::Map(const wxPoint& p) const
{
    const double dx = double(p.x) - centre_.x;
    const double dy = double(p.y) - centre_.y;
    // At 90 degrees, about centre (0, 0), (10, 0) goes to (0, -10), which is up on the screen. The
    // centre is added back before the scale, so it is scaled too.
    const int64_t x = RoundToPixel((cosine_ * dx + sine_ * dy + centre_.x) * xScale_);
    const int64_t y = RoundToPixel((cosine_ * dy - sine_ * dx + centre_.y) * yScale_);
    return wxPoint(ClampToPixel(x + offset_.x), ClampToPixel(y + offset_.y));
}

wxPoint ElementTransform::Unmap(const wxPoint& p) const
{
    // Takes off offset, scale and centre in the reverse of Map's order; the opposite sine signs
    // below turn back.
    const double a = xScale_ != 0.0 ? (double(p.x) - offset_.x) / xScale_ - centre_.x : 0.0;
    const double b = yScale_ != 0.0 ? (double(p.y) - offset_.y) / yScale_ - centre_.y : 0.0;
    const int64_t x = RoundToPixel(a * cosine_ - b * sine_);
    const int64_t y = RoundToPixel(b * cosine_ + a * sine_);
    return wxPoint(ClampToPixel(x + centre_.x), ClampToPixel(y + centre_.y));
}
