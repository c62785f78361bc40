/*
 * Composes 2x3 matrices in place by multiplying each new step in on the right of the existing one.
 * Order therefore matters: the step added last is the first to act on a point.
 */
#include "render/AffineTransformation.h"

#include <cmath>

AffineTransformation& AffineTransformation::Translate(double dx, double dy)
{
    // The offset passes through the linear part: after Scale(2, 2), Translate(3, 0) adds 6 to tx.
    tx += dx * m00 + dy * m01;
    ty += dx * m10 + dy * m11;
    return *this;
}

AffineTransformation& AffineTransformation::Rotate(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // All four products need the old entries, so they are computed before any is stored. From the
    // identity, a quarter turn sends (1, 0) to (0, -1).
    const double a00 = m00 * c - m01 * s;
    const double a01 = m00 * s + m01 * c;
    const double a10 = m10 * c - m11 * s;
    const double a11 = m10 * s + m11 * c;
    m00 = a00;
    m01 = a01;
    m10 = a10;
    m11 = a11;
    return *this;
}

AffineTransformation& AffineTransformation::Scale(double sx, double sy)
{
    m00 *= sx;
    m10 *= sx;
    m01 *= sy;
    m11 *= sy;
    return *this;
}

AffineTransformation& AffineTransformation::Shear(double a, double b)
{
    const double a00 = m00 + m01 * b;
    const double a01 = m01 + m00 * a;
    const double a10 = m10 + m11 * b;
    const double a11 = m11 + m10 * a;
    m00 = a00;
    m01 = a01;
    m10 = a10;
    m11 = a11;
    return *this;
}

AffineTransformation& AffineTransformation::Concatenate(const AffineTransformation& o)
{
    const AffineTransformation old = *this;
    m00 = old.m00 * o.m00 + old.m01 * o.m10;
    m01 = old.m00 * o.m01 + old.m01 * o.m11;
    m10 = old.m10 * o.m00 + old.m11 * o.m10;
    m11 = old.m10 * o.m01 + old.m11 * o.m11;
    tx = old.m00 * o.tx + old.m01 * o.ty + old.tx;
    ty = old.m10 * o.tx + old.m11 * o.ty + old.ty;
    return *this;
}
