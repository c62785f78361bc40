// Draws one image box through the device-context drawing into a PNG, for
// review: a generated photo, cropped, cut to the heart shape and turned by
// 17 degrees about the box's centre, on a light page with the box's frame.
// Needs a display (run under xvfb-run on a server).
// Usage: vellora-image-box-demo <output.png>

#include "foundation/RefPtr.h"
#include "render/BuiltinObjects.h"
#include "render/DCContext.h"
#include "render/ImageLoading.h"
#include "render/ImageMemory.h"
#include "render/ImageReference.h"
#include "render/MemoryDC.h"
#include "render/RotatedImageProxy.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

class DemoApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A landscape-like picture: sky, sun, hills and a striped field, so that
// crop, turn and cut are easy to see.
wxImage MakePhoto(int width, int height)
{
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = double(x) / width, v = double(y) / height;
            const double hill = 0.55 + 0.08 * std::sin(u * 9.0) + 0.05 * std::sin(u * 23.0 + 1.0);
            const double sun = std::hypot(u - 0.72, v - 0.22);
            unsigned char r, g, b;
            if (sun < 0.07) {
                r = 255, g = 214, b = 80;
            } else if (v < hill) {
                r = (unsigned char)(90 + 100 * v), g = (unsigned char)(150 + 80 * v), b = 235;
            } else {
                const bool stripe = int((u + v * 0.4) * 40) % 2 == 0;
                r = stripe ? 70 : 96, g = (unsigned char)(stripe ? 150 : 178 - 40 * v), b = 60;
            }
            image.SetRGB(x, y, r, g, b);
        }
    }
    return image;
}

// A picture held in memory, served at any size.
class MemoryProxy : public ImageProxy {
public:
    explicit MemoryProxy(wxImage image) : picture_(MakeImageProduct(std::move(image))) {}
    ImagePtr CreateImage(const wxSize& size) override { return ScaleImageToSize(picture_, size); }
    bool IsOk() const override { return true; }
    wxString GetFileName() const override { return "generated photo"; }
    wxSize GetSize() override { return picture_->GetSize(); }
    int GetOrientation() override { return 1; }
    void Dump() override {}

private:
    ImagePtr picture_;
};

bool Render(const wxString& output)
{
    RegisterBuiltinObjects();
    const wxRect box(140, 110, 420, 320);
    wxBitmap page(700, 540, wxBITMAP_SCREEN_DEPTH);
    {
        ImageReference reference;
        reference.SetSource(MakeRef<RotatedImageProxy>(
            RefPtr<ImageProxy>(MakeRef<MemoryProxy>(MakePhoto(1600, 1200)))));
        reference.SetShape(FindShape("heart"));
        // Show the right part of the photo, 1000 pixels wide, from (450, 200).
        reference.SetCropOrigin(wxPoint(450, 200));
        reference.SetCropWidth(1000);

        MemoryDC dc(&page);
        DCContext context(&dc);
        context.Clear(wxColour(246, 243, 236));
        const double angle = 17.0 * M_PI / 180.0;
        context.Rotate(angle, box.GetPosition() + wxPoint(box.width / 2, box.height / 2));
        reference.Draw(context, box);
        // The box's frame, turned with it.
        context.SetPen(wxColour(150, 150, 150), 1, wxJOIN_MITER, wxCAP_BUTT);
        context.SetBrush(wxColour());
        context.DrawRectangle(box);
    }
    UnloadAllLargeImages();
    ReleaseDroppedBitmaps();
    return page.ConvertToImage().SaveFile(output, wxBITMAP_TYPE_PNG);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: vellora-image-box-demo <output.png>\n");
        return 2;
    }
    const wxString output = wxString::FromUTF8(argv[1]);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new DemoApp);
    int fake = 1;
    char* fakeArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(fake, fakeArgv)) {
        std::fprintf(stderr, "vellora-image-box-demo needs a display; run it under xvfb-run.\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    InstallImageHandlers();
    const bool ok = Render(output);
    wxTheApp->OnExit();
    wxEntryCleanup();
    if (!ok) {
        std::fprintf(stderr, "Could not write %s\n", argv[1]);
        return 1;
    }
    std::printf("Wrote %s\n", argv[1]);
    return 0;
}
