/*
 * Draws a fixed test page whose photo, clip-art, texts and barcode are all generated or embedded
 * here. The constructor builds the elements once and writes the generated photo to disk, because
 * the photo element is given a file path and not pixels. Place fits the page into a target
 * rectangle, and Render then maps the fixed layout boxes through ToDevice and draws them in order.
 * So the calls run LoadSampleFonts, constructor, Place, Render; after another Place the same
 * elements can be rendered at a different scale.
 */
#include "tools/SamplePage.h"

#include "render/BarcodePainter.h"
#include "foundation/EAN.h"
#include "render/AGGFonts.h"
#include "render/AGGSVGGraphic.h"
#include "render/BuiltinObjects.h"
#include "render/FileImageProxy.h"
#include "render/ImageReference.h"
#include "render/RenderContext.h"
#include "render/RotatedImageProxy.h"
#include "render/SVGDocument.h"
#include "render/TextBlock.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const char kFontFolder[] = "/usr/share/fonts/truetype/dejavu/";

// A sun with rays and a wave below it, in the clip-art style of the client
// data: filled paths, a stroke and a group transform.
const char kClipArt[] = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <g transform="translate(100,80)">
    <path d="M-40,0 C-40,-22 -22,-40 0,-40 C22,-40 40,-22 40,0 C40,22 22,40 0,40 C-22,40 -40,22 -40,0 Z" fill="#f5b300"/>
    <path d="M0,-70 L8,-50 L-8,-50 Z M70,0 L50,8 L50,-8 Z M0,70 L-8,50 L8,50 Z M-70,0 L-50,-8 L-50,8 Z" fill="#f08a00"/>
  </g>
  <path d="M10,170 C40,140 70,200 100,170 C130,140 160,200 190,170 L190,200 L10,200 Z" fill="#2a7fc1" stroke="#1b4f7a" stroke-width="4"/>
</svg>)svg";

// Kept, so that a repaint makes no strings of its own.
const wxString kSerif = wxS("dejavu serif");
// Both face names must stay the same as those given to LoadAGGFontFile in LoadSampleFonts, since
// Render selects the fonts by these strings.
const wxString kSans = wxS("dejavu sans");

const wxString kTexts[3] = {
    wxS("Sommer am See. Wir sind früh aufgebrochen, haben das Boot am Steg losgemacht und sind "
        "hinaus auf das stille Wasser gerudert, bis die Stadt hinter den Bäumen verschwand."),
    wxS("Am Nachmittag zogen Wolken auf, aber der Regen blieb aus. Abends saßen wir am Ufer, "
        "das Feuer knisterte und die Kinder zählten die ersten Sterne über dem Wald."),
    wxS("Ein Tag, den wir so schnell nicht vergessen: Wind, Wasser, Sonne und gute Gesellschaft."),
};

// A photo-like picture: smooth colour gradients with soft circles, so that
// filtering and compression have something to do.
wxImage MakePhoto(const wxSize& size)
{
    // The pixels start uninitialised, which is fine because the loop below writes each of them.
    wxImage image(size.x, size.y, false);
    unsigned char* p = image.GetData();
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x, p += 3) {
            const double u = double(x) / size.x;
            const double v = double(y) / size.y;
            // Rings around the point at 60% of the width and 40% of the height. The sine repeats
            // every 2π/40, about 0.16 of the picture's side, and ring stays within 0..1.
            const double ring = 0.5 + 0.5 * std::sin(std::hypot(u - 0.6, v - 0.4) * 40.0);
            // The factors keep each channel inside a byte without clamping: red reaches at most 60
            // + 150 + 40 = 250, green at most 240, and blue lies between 80 and 220.
            p[0] = (unsigned char)(60 + 150 * u + 40 * ring);
            p[1] = (unsigned char)(90 + 120 * v * (1 - u) + 30 * ring);
            p[2] = (unsigned char)(200 - 120 * v + 20 * ring);
        }
    }
    return image;
}

} // namespace

const wxSize SamplePage::kSize(2480, 3508);

bool LoadSampleFonts()
{
    const wxString folder = wxString::FromUTF8(kFontFolder);
    // The calls are chained, so the first face that fails to load stops the rest and gives false;
    // faces loaded before it are not taken back.
    return LoadAGGFontFile(folder + "DejaVuSans.ttf", 0, wxS("dejavu sans"), false, false) &&
           LoadAGGFontFile(folder + "DejaVuSans-Bold.ttf", 0, wxS("dejavu sans"), true, false) &&
           LoadAGGFontFile(folder + "DejaVuSerif.ttf", 0, wxS("dejavu serif"), false, false);
}

SamplePage::SamplePage(const wxString& folder, const wxSize& photoSize, int textBlocks)
{
    // Comes first, because FindShape and FindGradient below look up built-in objects by name.
    RegisterBuiltinObjects();
    const wxString photoPath = folder + "sample-photo.png";
    MakePhoto(photoSize).SaveFile(photoPath, wxBITMAP_TYPE_PNG);
    photo_ = std::make_unique<ImageReference>();
    photo_->SetSource(RefPtr<RotatedImageProxy>::Adopt(new RotatedImageProxy(
        RefPtr<ImageProxy>::Adopt(new FileImageProxy(photoPath, photoPath, wxBITMAP_TYPE_PNG)))));
    photo_->SetShape(FindShape(wxS("heart")));
    photo_->SetGradient(FindGradient(wxS("lr")));

    clipArt_ = std::make_unique<AGGSVGGraphic>(wxS("sun"),
                                               LoadSVGDocument(kClipArt, std::strlen(kClipArt)));
    // Twelve digits: the thirteenth is their check digit, as on a page.
    barcode_ = std::make_unique<EAN>(wxS("400638133393"));
    // For 400638133393 the digits weighted 1, 3, 1, 3... add up to 89, so the check digit is 1.
    barcode_->UpdateCheckDigit();
    // The second bound keeps i inside kTexts. A zero or negative count gives a page without text.
    for (int i = 0; i < textBlocks && i < 3; ++i) {
        auto block = std::make_unique<TextBlock>();
        block->SetText(kTexts[i]);
        block->SetColour(wxColour(30, 30, 40));
        block->hAlign = TextBlock::kJustified;
        texts_.push_back(std::move(block));
    }
}

// Defined here and not in the header, where the element types are only declared: unique_ptr needs
// the complete types to delete them.
SamplePage::~SamplePage() = default;

wxRect SamplePage::PhotoBox() { return wxRect(240, 300, 2000, 1500); }
wxRect SamplePage::ClipArtBox() { return wxRect(1700, 1950, 600, 600); }
wxRect SamplePage::BarcodeBox() { return wxRect(1700, 3050, 600, 300); }
// Blocks are 380 high with a step of 420, leaving 40 between them: the tops are 1950, 2370 and
// 2790. They end at x = 1600, left of the clip-art and barcode at 1700.
wxRect SamplePage::TextBox(int index) { return wxRect(240, 1950 + index * 420, 1360, 380); }
double SamplePage::PhotoAngle() { return 17.0 * M_PI / 180.0; }
// The index must be 0, 1 or 2; it is not checked.
const wxString& SamplePage::TextOf(int index) { return kTexts[index]; }

wxRect SamplePage::ToDevice(const wxRect& layout) const
{
    const wxRect& drawn = GetDrawnRect();
    const double s = GetScale();
    // Position and size are rounded separately. At scale 0.25 the barcode box becomes 425, 763,
    // 150 x 75 before the origin of the drawn rectangle is added, as 762.5 rounds up.
    return wxRect(drawn.x + int(std::lround(layout.x * s)), drawn.y + int(std::lround(layout.y * s)),
                  int(std::lround(layout.width * s)), int(std::lround(layout.height * s)));
}

void SamplePage::Place(const wxRect& target)
{
    FitInto(target, kSize);
}

bool SamplePage::Render(RenderContext& context, RenderPass /*pass*/)
{
    // Background.
    context.SetPen(wxColour(), 0, wxJOIN_MITER, wxCAP_BUTT);
    context.SetBrush(wxColour(250, 246, 236));
    context.DrawRectangle(GetDrawnRect());

    // The photo box, turned about its centre.
    const wxRect photo = ToDevice(PhotoBox());
    context.PushMatrix();
    // The rotation lies between PushMatrix and PopMatrix, so that the elements drawn later stay
    // upright.
    context.Rotate(PhotoAngle(), wxPoint(photo.x + photo.width / 2, photo.y + photo.height / 2));
    photo_->Draw(context, photo);
    context.PopMatrix();

    context.DrawGraphic(clipArt_.get(), ToDevice(ClipArtBox()));

    // Text at 11 points on the 300-dpi page, wrapped for the device size.
    const double s = GetScale();
    context.SetFont(kSerif, std::max(1, int(std::lround(11 * 300 / 96.0 * s))), 90,
                    400, false);
    for (size_t i = 0; i < texts_.size(); ++i)
        texts_[i]->Draw(context, ToDevice(TextBox(int(i))));

    context.SetPen(wxColour(), 0, wxJOIN_MITER, wxCAP_BUTT);
    // The brush still holds the page background, so black must be set before the barcode.
    context.SetBrush(*wxBLACK);
    // The lower bound matters for small previews: at scale 0.01 the height 0.4 would round to 0.
    context.SetFont(kSans, std::max(1, int(std::lround(40 * s))), 90, 400, false);
    static const wxFont kNoFont; // the context's font draws the digits
    BarcodePainter(barcode_.get()).Draw(context, kNoFont, ToDevice(BarcodeBox()));
    return true;
}
