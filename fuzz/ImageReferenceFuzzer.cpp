// Fuzzes what a book file hands an image box: crop origin and width, the box
// size, the display angle and the names of rotation, mirror, shape and
// gradient, through ComputeCropRect, the element transform and the products
// of the derived proxies over a small picture in memory.
// Input: 4 x int32 (crop x, y, width, angle), 2 x uint8 (box width and
// height), then the four names separated by '|'.

#include "render/BuiltinObjects.h"
#include "render/ElementTransform.h"
#include "render/ImageMemory.h"
#include "render/ImageReference.h"

#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A 9 x 7 picture held in memory; every request is served from it.
class MemoryProxy : public ImageProxy {
public:
    MemoryProxy()
    {
        wxImage image(9, 7, false);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                image.SetRGB(x, y, (unsigned char)(x * 20), (unsigned char)(y * 30), 7);
        picture_ = MakeImageProduct(std::move(image));
    }
    ImagePtr CreateImage(const wxSize& size) override { return ScaleImageToSize(picture_, size); }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return "memory"; }
    wxSize GetSize() override { return picture_->GetSize(); }
    int GetOrientation() override { return 1; }
    void Dump() override {}

private:
    ImagePtr picture_;
};

int32_t TakeInt(const uint8_t*& data, size_t& size)
{
    int32_t value = 0;
    const size_t n = std::min(size, sizeof(value));
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxInitialize();
    wxLog::EnableLogging(false);
    RegisterBuiltinObjects();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int32_t cropX = TakeInt(data, size);
    const int32_t cropY = TakeInt(data, size);
    const int32_t cropWidth = TakeInt(data, size);
    const int32_t angle = TakeInt(data, size);
    int boxWidth = 0, boxHeight = 0;
    if (size >= 2) {
        boxWidth = data[0] % 64;
        boxHeight = data[1] % 64;
        data += 2;
        size -= 2;
    }
    wxArrayString names = wxStringTokenize(
        wxString::FromUTF8(reinterpret_cast<const char*>(data), size), "|", wxTOKEN_RET_EMPTY_ALL);
    while (names.size() < 4)
        names.push_back(wxString());

    ElementTransform transform;
    transform.SetAngle(angle);
    Check(transform.GetAngle() >= 0 && transform.GetAngle() < 360);
    transform.SetCentre(wxPoint(cropX, cropY));
    transform.Unmap(transform.Map(wxPoint(cropWidth, angle)));

    ImageReference reference;
    reference.SetSource(MakeRef<RotatedImageProxy>(RefPtr<ImageProxy>(MakeRef<MemoryProxy>())));
    reference.SetRotation(FindRotation(names[0]));
    reference.SetMirror(FindMirror(names[1]));
    reference.SetShape(FindShape(names[2]));
    reference.SetGradient(FindGradient(names[3]));
    reference.SetCropOrigin(wxPoint(cropX, cropY));
    reference.SetCropWidth(cropWidth);

    const wxSize source = reference.GetSource()->GetSize();
    const wxRect crop = reference.ComputeCropRect(wxSize(boxWidth, boxHeight), source);
    // Whatever the book said, the crop lies inside the picture.
    Check(crop.x >= 0 && crop.y >= 0 && crop.width >= 0 && crop.height >= 0);
    Check(crop.x + crop.width <= source.x && crop.y + crop.height <= source.y);

    TransformedImageProxy* display = reference.GetDisplay();
    display->SetAngle(angle);
    display->SetCentre(wxPoint(boxWidth / 2, boxHeight / 2));
    if (!crop.IsEmpty() && boxWidth > 0 && boxHeight > 0) {
        const ImagePtr cut = display->GetSubImage(crop, wxSize(boxWidth, boxHeight));
        Check(cut && cut->IsOk());
        display->GetShapedSubImage(crop, wxSize(boxWidth, boxHeight));
    }
    // The large-image list keeps every proxy that made a product, as for an
    // open document; let go of them as closing it does.
    UnloadAllLargeImages();
    return 0;
}
