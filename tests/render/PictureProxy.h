// Test proxies for the derived proxies: a proxy over a picture held in
// memory with a chosen Exif orientation, which records the sizes it was
// asked for, and helpers to read pixels.
#pragma once

#include "render/ImageMemory.h"
#include "render/ImageProxy.h"

#include <wx/image.h>

#include <vector>

// Holds `picture` (deep-copied) and answers every request from it: the
// whole picture at its own size, scaled (centre-cut cover) at any other.
class PictureProxy : public ImageProxy {
public:
    explicit PictureProxy(const wxImage& picture, int orientation = 1, bool ok = true)
        : picture_(MakeImageProduct(picture.Copy())), orientation_(orientation), ok_(ok)
    {
    }

    ImagePtr CreateImage(const wxSize& size) override
    {
        imageRequests.push_back(size);
        if (invalidProducts)
            return MakeImageProduct(wxImage());
        return ScaleImageToSize(picture_, size);
    }
    ImagePtr CreateSubImage(const wxRect& rect, const wxSize& size) override
    {
        subImageRequests.push_back(size);
        if (invalidProducts)
            return MakeImageProduct(wxImage());
        return ImageProxy::CreateSubImage(rect, size);
    }
    bool IsOk() const override { return ok_; }
    wxString GetFileName() const override { return "picture"; }
    wxSize GetSize() override { return ok_ ? picture_->GetSize() : wxSize(-1, -1); }
    int GetOrientation() override { return orientation_; }
    void Dump() override {}

    std::vector<wxSize> imageRequests;
    std::vector<wxSize> subImageRequests;
    // Every product an invalid image (a picture that yields nothing).
    bool invalidProducts = false;

private:
    ImagePtr picture_;
    int orientation_;
    bool ok_;
};

inline wxColour PixelOf(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// A picture whose every pixel has its own colour: red = 10 * x + 1,
// green = 10 * y + 1, so turning and mirroring can be checked exactly.
inline wxImage MakeCoordinateImage(int width, int height)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, (unsigned char)(10 * x + 1), (unsigned char)(10 * y + 1), 0);
    return image;
}

// The quadrant picture of the file fixtures: red, green / blue, white.
inline wxImage MakeQuadrantImage(int width, int height)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x * 2 >= width, bottom = y * 2 >= height;
            if (!right && !bottom)
                image.SetRGB(x, y, 255, 0, 0);
            else if (right && !bottom)
                image.SetRGB(x, y, 0, 255, 0);
            else if (!right && bottom)
                image.SetRGB(x, y, 0, 0, 255);
            else
                image.SetRGB(x, y, 255, 255, 255);
        }
    }
    return image;
}
