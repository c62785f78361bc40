#include "model/ExportCutOut.h"

#include "render/FileImageProxy.h"
#include "render/ImageLoading.h"
#include "render/ImageResampling.h"
#include "render/JPEGLoadHandler.h"
#include "render/RotatedImageProxy.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The JPEG decoding scale N/8 to use when N/8 is the smallest one that
// covers the cut: libjpeg-turbo decodes 1/8, 2/8, 4/8 and 8/8 with its fast
// (SIMD) transforms and every other scale in plain C, which is slower than
// the next of those four (measured on a 24-megapixel photo: 3/8 about 1.3
// times the time of 4/8; 5/8 to 7/8 about twice a full decode). The larger
// decode costs a little more resampling and up to 2.6 times the pixel
// memory of the smallest scale, for one picture at a time.
int FastJpegScaleNumerator(int numerator)
{
    int fast = 1;
    while (fast < numerator && fast < 8)
        fast *= 2;
    return fast;
}

// The cut of a file picture from a decode at reduced scale; an invalid
// image when the file cannot be decoded that way.
wxImage CutFromScaledDecode(FileImageProxy& file, const wxRect& stored, const wxSize& storedTarget)
{
    const wxSize whole = file.GetSize();
    if (whole.x <= 0 || whole.y <= 0 || stored.width <= 0 || stored.height <= 0)
        return wxImage();
    // The whole picture at the scale that brings the cut to the target.
    const double scale = std::max(double(storedTarget.x) / stored.width,
                                  double(storedTarget.y) / stored.height);
    wxImage decoded;
    if (scale < 1.0) {
        const wxSize least(int(std::ceil(whole.x * scale)), int(std::ceil(whole.y * scale)));
        const int numerator = FastJpegScaleNumerator(JPEGLoadHandler::ChooseScaleNumerator(
            uint32_t(whole.x), uint32_t(whole.y), least.x, least.y, 0, 0));
        // At least the size of that scale, so the loader picks it.
        decoded.SetOption(kImageOptionMinWidth,
                          std::max(least.x, int(int64_t(whole.x) * numerator / 8)));
        decoded.SetOption(kImageOptionMinHeight,
                          std::max(least.y, int(int64_t(whole.y) * numerator / 8)));
    }
    const std::string path(file.GetFileName().utf8_str().data());
    if (!DecodeImageFile(decoded, path, file.GetBitmapType()))
        return wxImage();
    const int width = decoded.GetWidth();
    const int height = decoded.GetHeight();
    auto mapX = [&](int x) { return int(int64_t(x) * width / whole.x); };
    auto mapY = [&](int y) { return int(int64_t(y) * height / whole.y); };
    const int left = mapX(stored.x);
    const int top = mapY(stored.y);
    const int right = std::max(left + 1, std::min(width, mapX(stored.GetRight() + 1)));
    const int bottom = std::max(top + 1, std::min(height, mapY(stored.GetBottom() + 1)));
    const wxRect region = wxRect(left, top, right - left, bottom - top)
                              .Intersect(wxRect(0, 0, width, height));
    if (region.IsEmpty())
        return wxImage();
    if (region == wxRect(0, 0, width, height))
        return decoded;
    return decoded.GetSubImage(region);
}

} // namespace

wxImage MakeExportCutOut(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target)
{
    auto* file = dynamic_cast<FileImageProxy*>(picture.GetWrapped());
    if (file != nullptr && file->IsOk()) {
        const wxRect stored = picture.MapRectToSource(cut);
        // A quarter turn swaps the sides between stored and shown pixels.
        const bool swapped = cut.width != cut.height && stored.width == cut.height &&
                             stored.height == cut.width;
        const wxSize storedTarget = swapped ? wxSize(target.y, target.x) : target;
        wxImage piece = CutFromScaledDecode(*file, stored, storedTarget);
        if (piece.IsOk()) {
            const ImagePtr filtered = picture.ApplyFilters(MakeImageProduct(std::move(piece)));
            return ResampleImage(*filtered, target);
        }
    }
    // Other pictures (and files the decoder refuses): the proxy's own cut
    // at full resolution, resampled here.
    const ImagePtr whole = picture.GetSubImage(cut, cut.GetSize());
    return ResampleImage(*whole, target);
}
