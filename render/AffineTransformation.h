// The 2x3 matrix of the device-context drawing: maps user coordinates to
// device pixels. A point (x, y) goes to (m00*x + m01*y + tx, m10*x + m11*y + ty).
//
// Every operation composes so that the new step acts on user coordinates
// before the existing mapping: after Translate(dx, dy) a point p lands where
// p + (dx, dy) landed before. Each returns the matrix itself, so steps chain.
#pragma once

#include <wx/gdicmn.h>

class AffineTransformation {
public:
    // The identity.
    AffineTransformation() = default;
    AffineTransformation(double m00, double m01, double m10, double m11, double tx, double ty)
        : m00(m00), m01(m01), m10(m10), m11(m11), tx(tx), ty(ty)
    {
    }

    AffineTransformation& Translate(double dx, double dy);
    // Counter-clockwise on screen (y down) for a positive angle in radians.
    AffineTransformation& Rotate(double angle);
    AffineTransformation& Scale(double sx, double sy);
    AffineTransformation& Shear(double a, double b);
    // This becomes the mapping that applies `other` first, then the old this.
    AffineTransformation& Concatenate(const AffineTransformation& other);

    wxRealPoint Map(double x, double y) const
    {
        return wxRealPoint(m00 * x + m01 * y + tx, m10 * x + m11 * y + ty);
    }

    bool operator==(const AffineTransformation& o) const
    {
        return m00 == o.m00 && m01 == o.m01 && m10 == o.m10 && m11 == o.m11 && tx == o.tx
            && ty == o.ty;
    }
    bool operator!=(const AffineTransformation& o) const { return !(*this == o); }

    double m00 = 1, m01 = 0, m10 = 0, m11 = 1, tx = 0, ty = 0;
};
