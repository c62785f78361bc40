/*
 * Wraps another image proxy and hands out its picture rotated, then mirrored, then recoloured.
 * Requested sizes and rectangles are first mapped back through the filters, the wrapped proxy
 * delivers the pixels, and ApplyFilters finishes them. The filter fields share the products lock,
 * and product work copies them out with CurrentFilters instead of holding it.
 * ApplyPendingOrientation has to run before the filters are read for a product, since rotation and
 * mirror may be unset until then.
 */
#include "render/RotatedImageProxy.h"

#include "render/BuiltinObjects.h"
#include "render/ImageMirror.h"
#include "render/ImageRotation.h"

namespace {

std::unique_ptr<ColorEffect> CloneEffect(const ColorEffect* effect)
{
    if (!effect)
        return nullptr;
    // Clone keeps the class: a colour effect's clone is a colour effect.
    return std::unique_ptr<ColorEffect>(static_cast<ColorEffect*>(effect->Clone().release()));
}

} // namespace

RotatedImageProxy::RotatedImageProxy(RefPtr<ImageProxy> wrapped)
    : NestedImageProxy(std::move(wrapped))
{
}

RotatedImageProxy::RotatedImageProxy(const RotatedImageProxy& other) : NestedImageProxy(other)
{
    // Another thread may be settling other's orientation, so its fields are read under one lock.
    std::lock_guard<std::recursive_mutex> lock(other.ProductsMutex());
    rotation_ = other.rotation_;
    mirror_ = other.mirror_;
    effect_ = CloneEffect(other.effect_.get());
    orientationPending_ = other.orientationPending_;
}

void RotatedImageProxy::SetRotation(ImageRotation* rotation)
{
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        // This drops the Exif mirror along with the Exif rotation: on a fresh proxy
        // SetRotation(nullptr) leaves both null and unloads nothing.
        orientationPending_ = false;
        changed = rotation != rotation_;
        rotation_ = rotation;
    }
    if (changed)
        Unload(kUnloadAll);
}

// The mutex is recursive, so calling ApplyPendingOrientation inside the first scope would not
// deadlock, but it would hold the lock through a possible decode.
ImageRotation* RotatedImageProxy::GetRotation()
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (!orientationPending_)
            return rotation_;
    }
    ApplyPendingOrientation();
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return rotation_;
}

void RotatedImageProxy::SetMirror(ImageMirror* mirror)
{
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        orientationPending_ = false;
        changed = mirror != mirror_;
        mirror_ = mirror;
    }
    if (changed)
        Unload(kUnloadAll);
}

ImageMirror* RotatedImageProxy::GetMirror()
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (!orientationPending_)
            return mirror_;
    }
    ApplyPendingOrientation();
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return mirror_;
}

void RotatedImageProxy::SetColorEffect(std::unique_ptr<ColorEffect> effect)
{
    // Declared outside the locked scope so that, if this is the last holder, the old effect is
    // destroyed without the lock held.
    std::shared_ptr<const ColorEffect> old;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (effect.get() == effect_.get()) {
            // Already ours: owned once, through effect_.
            effect.release();
            return;
        }
        old = std::move(effect_);
        effect_ = std::move(effect);
    }
    Unload(kUnloadAll);
    // `old` goes here, unless a product being made still holds it.
}

// The caller gets no share in the ownership, so the pointer must not be kept across a
// SetColorEffect; CloneColorEffect gives a copy that can be.
const ColorEffect* RotatedImageProxy::GetColorEffect() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return effect_.get();
}

std::unique_ptr<ColorEffect> RotatedImageProxy::CloneColorEffect() const
{
    // This extra share keeps the effect alive while it is cloned outside the lock, even if it is
    // replaced meanwhile.
    std::shared_ptr<const ColorEffect> effect;
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        effect = effect_;
    }
    return CloneEffect(effect.get());
}

bool RotatedImageProxy::IsOrientationPending() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    return orientationPending_;
}

void RotatedImageProxy::ApplyPendingOrientation()
{
    {
        std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
        if (!orientationPending_)
            return;
    }
    // Asked without the products lock held: the file proxy may decode.
    ImageProxy* wrapped = GetWrapped();
    const int orientation = wrapped ? wrapped->GetOrientation() : 1;
    const char* rotation = nullptr;
    const char* mirror = nullptr;
    // Values 5 to 8 are the Exif orientations with swapped sides, so those cases name a rotation;
    // anything outside 2 to 8 leaves both filters as they are.
    switch (orientation) {
    case 2: mirror = "h"; break;
    case 3: mirror = "both"; break;
    case 4: mirror = "v"; break;
    case 5: rotation = "left"; mirror = "v"; break;
    case 6: rotation = "right"; break;
    case 7: rotation = "right"; mirror = "v"; break;
    case 8: rotation = "left"; break;
    default: break;
    }
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    // An explicit setter may have come first meanwhile.
    if (!orientationPending_)
        return;
    // Stored directly: nothing was made from the unset state that could be
    // stale, since every product asks this first.
    if (rotation)
        rotation_ = FindRotation(rotation);
    if (mirror)
        mirror_ = FindMirror(mirror);
    // Cleared in the same locked scope that stores the filters, so no thread sees the flag down
    // with the filters still missing.
    orientationPending_ = false;
}

RotatedImageProxy::Filters RotatedImageProxy::CurrentFilters() const
{
    std::lock_guard<std::recursive_mutex> lock(ProductsMutex());
    Filters filters;
    filters.rotation = rotation_;
    filters.mirror = mirror_;
    filters.effect = effect_;
    return filters;
}

// Maps the full rectangle and keeps only its size: a quarter turn makes 30x20 into 20x30. Swapping
// undoes itself, so the same call converts wrapped sizes to shown ones and back.
wxSize RotatedImageProxy::RotateSize(const ImageRotation* rotation, const wxSize& size)
{
    if (!rotation)
        return size;
    wxRect mapped;
    rotation->MapRectToSource(wxRect(wxPoint(0, 0), size), size, &mapped);
    return mapped.GetSize();
}

wxSize RotatedImageProxy::GetSize()
{
    ApplyPendingOrientation();
    ImageProxy* wrapped = GetWrapped();
    const wxSize size = wrapped ? wrapped->GetSize() : wxSize(0, 0);
    return RotateSize(CurrentFilters().rotation, size);
}

int RotatedImageProxy::GetOrientation()
{
    ImageProxy* wrapped = GetWrapped();
    return wrapped ? wrapped->GetOrientation() : 1;
}

// Undoes the filters in reverse: the mirror is applied last, so it is mapped first, within the
// shown size. With a shown size of 100x50, a clockwise rotation and no mirror, (10,5,20,8) becomes
// (5,70,8,20).
wxRect RotatedImageProxy::MapRectToSource(const wxRect& rect)
{
    const wxSize size = GetSize();
    const Filters filters = CurrentFilters();
    wxRect mapped = rect;
    if (filters.mirror)
        filters.mirror->MapRectToSource(mapped, size, &mapped);
    if (filters.rotation)
        filters.rotation->MapRectToSource(mapped, size, &mapped);
    return mapped;
}

ImagePtr RotatedImageProxy::ApplyFilters(const ImagePtr& image)
{
    const Filters filters = CurrentFilters();
    if (!image || !image->IsOk() || (!filters.rotation && !filters.mirror && !filters.effect))
        return image;
    wxImage result;
    // Points at the input until a filter has run, then at result. Apply returns its image by
    // value, so it has finished reading *current before result is overwritten.
    const wxImage* current = image.get();
    if (filters.rotation) {
        result = filters.rotation->Apply(*current);
        current = &result;
    }
    if (filters.mirror) {
        result = filters.mirror->Apply(*current);
        current = &result;
    }
    if (filters.effect) {
        result = filters.effect->Apply(*current);
        current = &result;
    }
    return MakeImageProduct(std::move(result));
}

ImagePtr RotatedImageProxy::CreateImage(const wxSize& size)
{
    ApplyPendingOrientation();
    const Filters filters = CurrentFilters();
    ImagePtr image = NestedImageProxy::CreateImage(RotateSize(filters.rotation, size));
    return ApplyFilters(image);
}

ImagePtr RotatedImageProxy::CreateSubImage(const wxRect& rect, const wxSize& size)
{
    ImageProxy* wrapped = GetWrapped();
    if (!wrapped)
        return MakeBlackImage(size);
    // Has to come before the RotateSize call: it settles a pending orientation through GetSize,
    // and without that the rotation read next could still be null.
    const wxRect source = MapRectToSource(rect);
    const wxSize sourceSize = RotateSize(CurrentFilters().rotation, size);
    return ApplyFilters(wrapped->GetSubImage(source, sourceSize));
}

void RotatedImageProxy::Dump() {}
