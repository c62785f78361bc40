#include "model/ExportCutOut.h"

#include "render/FileImageProxy.h"
#include "render/ImageLoading.h"
#include "render/ImageReference.h"
#include "render/ImageResampling.h"
#include "render/RotatedImageProxy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

bool ChooseExportCut(const ImageReference& reference, const wxSize& inner, const wxSize& whole,
                     wxRect* cut, wxSize* target, int32_t* width)
{
    const wxRect crop = reference.ComputeCropRect(inner, whole);
    if (crop.width <= 0 || crop.height <= 0 || inner.x <= 0 || inner.y <= 0)
        return false;
    wxRect taller(crop.x, crop.y, crop.width, crop.height + 1);
    if (inner.x * 100 / taller.width <= 79) {
        *target = wxSize(std::min(inner.x, taller.width), std::min(inner.y, taller.height));
        *width = inner.x;
    } else if (taller.width * 100 / whole.x <= 79 || taller.height * 100 / whole.y <= 79) {
        *target = taller.GetSize();
        *width = taller.width;
    } else {
        return false;
    }
    taller.width = std::min(taller.width, whole.x - taller.x);
    taller.height = std::min(taller.height, whole.y - taller.y);
    *cut = taller;
    return true;
}

wxImage ExportCutOut::CutFromDecode(FileImageProxy& file, const wxRect& stored,
                                    const wxSize& storedTarget)
{
    const wxSize whole = file.GetSize();
    if (whole.x <= 0 || whole.y <= 0 || stored.width <= 0 || stored.height <= 0)
        return wxImage();
    // The picture at the scale that brings the cut to the target: a JPEG
    // decodes at the smallest N/8 that reaches it, and only the cut's rows
    // and columns. Every N, not only the powers of two libjpeg has its
    // fastest transforms for: a larger decode costs more in memory traffic
    // than those transforms save.
    const double scale = std::min(1.0, std::max(double(storedTarget.x) / stored.width,
                                                double(storedTarget.y) / stored.height));
    const wxSize least(int(std::ceil(whole.x * scale)), int(std::ceil(whole.y * scale)));
    const std::string path(file.GetFileName().utf8_str().data());
    wxImage decoded;
    wxSize size;
    // The cut in 1/subpixels of the decoded pixels.
    wxRect region;
    int subpixels = 8;
    if (DecodeJpegFileInto(path, least, stored, decoded_, &size, &region)) {
        decoded.SetData(decoded_.data(), size.x, size.y, true);
    } else if (DecodeImageFile(decoded, path, file.GetBitmapType())
               && decoded.GetSize() == whole) {
        region = stored.Intersect(wxRect(whole));
        subpixels = 1;
    } else {
        return wxImage();
    }
    if (region.IsEmpty())
        return wxImage();
    if (subpixels == 8 && region.x % 8 == 0 && region.y % 8 == 0
        && region.GetSize() == wxSize(storedTarget.x * 8, storedTarget.y * 8)) {
        // Kept at its size (a crop the print needs at least 80 per cent
        // of): its rows are moved to the front of the decode, where they
        // are the cut-out, instead of being copied into memory of their own.
        const size_t stride = size_t(size.x) * 3;
        const size_t row = size_t(storedTarget.x) * 3;
        const size_t left = size_t(region.x / 8) * 3;
        const size_t top = size_t(region.y / 8);
        unsigned char* pixels = decoded_.data();
        for (int y = 0; y < storedTarget.y; ++y)
            std::memmove(pixels + size_t(y) * row, pixels + (top + size_t(y)) * stride + left, row);
        return wxImage(storedTarget.x, storedTarget.y, pixels, true);
    }
    wxImage piece;
    if (decoded.HasAlpha()) {
        // Only pictures of other formats have alpha; they are rare enough
        // to get memory of their own.
        piece.Create(storedTarget, false);
        piece.SetAlpha();
    } else {
        const size_t bytes = size_t(storedTarget.x) * size_t(storedTarget.y) * 3;
        if (made_.size() < bytes)
            made_.resize(bytes);
        piece.SetData(made_.data(), storedTarget.x, storedTarget.y, true);
    }
    if (!ResampleRegionInto(decoded, region, piece, subpixels))
        return wxImage();
    return piece;
}

wxImage ExportCutOut::Make(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target)
{
    auto* file = dynamic_cast<FileImageProxy*>(picture.GetWrapped());
    if (file != nullptr && file->IsOk()) {
        const wxRect stored = picture.MapRectToSource(cut);
        // A quarter turn swaps the sides between stored and shown pixels.
        const bool swapped = cut.width != cut.height && stored.width == cut.height &&
                             stored.height == cut.width;
        const wxSize storedTarget = swapped ? wxSize(target.y, target.x) : target;
        wxImage piece = CutFromDecode(*file, stored, storedTarget);
        if (piece.IsOk()) {
            // Turned, mirrored and coloured at the size of the print, as the
            // designer draws its boxes: shrunk first.
            const ImagePtr filtered = picture.ApplyFilters(MakeImageProduct(std::move(piece)));
            return ResampleImage(*filtered, target);
        }
    }
    // Other pictures (and files the decoder refuses): the proxy's own cut
    // at full resolution, resampled here.
    const ImagePtr whole = picture.GetSubImage(cut, cut.GetSize());
    return ResampleImage(*whole, target);
}

wxImage MakeExportCutOut(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target)
{
    ExportCutOut maker;
    // The maker's memory goes with it.
    return maker.Make(picture, cut, target).Copy();
}
