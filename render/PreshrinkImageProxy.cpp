#include "render/PreshrinkImageProxy.h"

#include "foundation/Arithmetic.h"
#include "render/ImageMemory.h"
#include "render/ImageResampling.h"
#include "render/RectHelpers.h"

#include <algorithm>

PreshrinkImageProxy::PreshrinkImageProxy(const wxString& path, const wxString& name,
                                         const wxSize& maximum, wxBitmapType type)
    : FileImageProxy(path, name, type), maximum_(maximum), preshrunk_(*this)
{
}

PreshrinkImageProxy::PreshrinkImageProxy(const PreshrinkImageProxy& other)
    : FileImageProxy(other), maximum_(other.maximum_), preshrunk_(*this)
{
}

ImagePtr PreshrinkImageProxy::GetPreshrunkImage()
{
    std::lock_guard<std::recursive_mutex> work(WorkMutex());
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (preshrunk_.IsHeld())
            return preshrunk_.Get();
    }
    TouchImageProxy(this);

    ImagePtr preshrunk;
    if (!HasMaximum()) {
        preshrunk = LoadImage();
    } else {
        const ImagePtr decoded = LoadImageMinSize(maximum_);
        if (decoded->GetWidth() <= maximum_.x && decoded->GetHeight() <= maximum_.y) {
            preshrunk = decoded;
        } else {
            wxRect fit;
            FitRect(wxRect(decoded->GetSize()), wxRect(maximum_), &fit, 0);
            // A sliver of a picture still keeps one pixel of its short side.
            preshrunk = MakeImageProduct(ScaleImage(
                *decoded, wxSize(std::max(fit.width, 1), std::max(fit.height, 1)),
                GetImageResizeQuality()));
        }
    }
    Keep(preshrunk_, preshrunk, preshrunk->GetSize(), wxRect(0, 0, 0, 0), IsDecodeFailed());
    return preshrunk;
}

wxSize PreshrinkImageProxy::GetPreshrunkSize() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return preshrunk_.GetSize();
}

ImagePtr PreshrinkImageProxy::CreateImage(const wxSize& size)
{
    if (HasMaximum() && (size.x > maximum_.x || size.y > maximum_.y)) {
        const ImagePtr decoded = LoadImageMinSize(size);
        if (IsDecodeFailed() || !HasKnownSize())
            return MakeBlackImage(size);
        return ScaleImageToSize(decoded, size);
    }
    const ImagePtr preshrunk = GetPreshrunkImage();
    if (IsDecodeFailed() || !HasKnownSize())
        return MakeBlackImage(size);
    return ScaleImageToSize(preshrunk, size);
}

ImagePtr PreshrinkImageProxy::CreateSubImage(const wxRect& rect, const wxSize& size)
{
    // Nothing is cut while the picture is missing: its size is unknown.
    const wxSize whole = GetSize();
    if (IsDecodeFailed() || whole.x <= 0 || whole.y <= 0)
        return MakeBlackImage(size);
    if (size.x >= rect.width)
        return ImageProxy::CreateSubImage(rect, size);

    const ImagePtr preshrunk = GetPreshrunkImage();
    if (IsDecodeFailed() || !preshrunk->IsOk())
        return MakeBlackImage(size);
    // All four values scale by the ratio of the widths.
    const int shrunkWidth = preshrunk->GetWidth();
    auto map = [&](int value) { return int(MulDivRound(value, shrunkWidth, whole.x)); };
    const wxRect mapped(map(rect.x), map(rect.y), map(rect.width), map(rect.height));
    if (mapped.width < size.x)
        return CutFromCoveringDecode(rect, size);
    return CutAndScale(preshrunk, mapped, size);
}

wxSize PreshrinkImageProxy::GetSize()
{
    if (HasMaximum() && !HasKnownSize())
        GetPreshrunkImage();
    return FileImageProxy::GetSize();
}

int PreshrinkImageProxy::GetOrientation()
{
    if (HasMaximum() && !HasKnownSize())
        GetPreshrunkImage();
    return FileImageProxy::GetOrientation();
}

// A design page shows a photo larger than the pre-shrunk copy: the file is
// decoded at the smallest reduction whose cut still reaches `size` (a 24-MP
// cover shown 1,500 pixels wide needs a quarter of it, not 72 MB), and only
// the cut-out is kept, as the sub-image.
ImagePtr PreshrinkImageProxy::CutFromCoveringDecode(const wxRect& rect, const wxSize& size)
{
    const wxSize whole = GetSize();
    const wxRect inside = rect.Intersect(wxRect(whole));
    if (inside.IsEmpty())
        return MakeBlackImage(size);
    auto covering = [](int side, int wanted, int cut) {
        return int(std::min<int64_t>(side, (int64_t(side) * wanted + cut - 1) / cut));
    };
    const wxSize minimum(covering(whole.x, size.x, rect.width),
                         covering(whole.y, size.y, rect.height));
    const ImagePtr decoded = LoadImageMinSize(minimum);
    if (IsDecodeFailed() || !decoded->IsOk())
        return MakeBlackImage(size);
    // The decode's pixels per stored pixel, the same along both sides up to
    // the decoder's rounding of odd sides.
    const int decodedWidth = decoded->GetWidth();
    const int decodedHeight = decoded->GetHeight();
    const wxRect mapped(int(MulDivRound(rect.x, decodedWidth, whole.x)),
                        int(MulDivRound(rect.y, decodedHeight, whole.y)),
                        int(MulDivRound(rect.width, decodedWidth, whole.x)),
                        int(MulDivRound(rect.height, decodedHeight, whole.y)));
    return CutAndScale(decoded, mapped, size);
}
