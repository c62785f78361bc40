// The order export's cut-out of one picture: exactly the target size, the
// same crop, turn and colours as the full-resolution cut of the picture
// shrunk with the toolkit's high quality (the way it was made before), for
// colour, greyscale and CMYK JPEGs decoded at every scale, crops at the
// picture's edges, Exif-turned photos and pictures of other formats; one
// maker reused across pictures of every size gives each what a fresh one
// gives; broken pictures and pictures over the pixel cap give the black
// stand-in at the target size.
#include "model/ExportCutOut.h"

#include "tests/model/BookFileFixture.h"
#include "render/BuiltinObjects.h"
#include "render/FileImageProxy.h"
#include "render/ImageLoading.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using fixtures::IsBlack;

enum class Kind { Rgb, Grey, AdobeCmyk, Png, PngWithAlpha, Tiff };

// The test picture at (x, y) of width x height: red across, green down,
// blue along the diagonal, over a checkerboard of squares of 40 pixels a
// little lighter or darker, so that a crop off by a few pixels shows.
void PatternPixel(int x, int y, int width, int height, int rgb[3])
{
    const int square = ((x / 40 + y / 40) % 2) * 60 - 30;
    rgb[0] = std::clamp(x * 195 / (width - 1) + 30 + square, 0, 255);
    rgb[1] = std::clamp(y * 195 / (height - 1) + 30 + square, 0, 255);
    rgb[2] = std::clamp((x + y) * 195 / (width + height - 2) + 30 + square, 0, 255);
}

// Writes the pattern as JPEG (quality 95) with libjpeg: greyscale keeps the
// mean; CMYK stores the inverted inks as Adobe's programs do.
void WriteJpeg(const std::string& path, int width, int height, Kind kind)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    jpeg_compress_struct out;
    jpeg_error_mgr errors;
    out.err = jpeg_std_error(&errors);
    jpeg_create_compress(&out);
    jpeg_stdio_dest(&out, file);
    out.image_width = JDIMENSION(width);
    out.image_height = JDIMENSION(height);
    out.input_components = kind == Kind::Grey ? 1 : kind == Kind::AdobeCmyk ? 4 : 3;
    out.in_color_space =
        kind == Kind::Grey ? JCS_GRAYSCALE : kind == Kind::AdobeCmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&out);
    if (kind == Kind::AdobeCmyk)
        out.write_Adobe_marker = TRUE;
    jpeg_set_quality(&out, 95, TRUE);
    jpeg_start_compress(&out, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(out.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int rgb[3];
            PatternPixel(x, y, width, height, rgb);
            JSAMPLE* pixel = &row[size_t(x) * size_t(out.input_components)];
            if (kind == Kind::Grey) {
                pixel[0] = JSAMPLE((rgb[0] + rgb[1] + rgb[2]) / 3);
            } else {
                pixel[0] = JSAMPLE(rgb[0]), pixel[1] = JSAMPLE(rgb[1]), pixel[2] = JSAMPLE(rgb[2]);
                // No black ink; inverted, as Adobe writes it.
                if (kind == Kind::AdobeCmyk)
                    pixel[3] = 255;
            }
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&out, &pointer, 1);
    }
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    std::fclose(file);
}

bool IsJpeg(Kind kind)
{
    return kind == Kind::Rgb || kind == Kind::Grey || kind == Kind::AdobeCmyk;
}

// Writes the pattern in `kind`'s format; the alpha of a PNG with alpha
// rises across.
void WritePicture(const std::string& path, int width, int height, Kind kind)
{
    if (IsJpeg(kind)) {
        WriteJpeg(path, width, height, kind);
        return;
    }
    wxImage image(width, height, false);
    if (kind == Kind::PngWithAlpha)
        image.SetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int rgb[3];
            PatternPixel(x, y, width, height, rgb);
            image.SetRGB(x, y, static_cast<unsigned char>(rgb[0]),
                         static_cast<unsigned char>(rgb[1]), static_cast<unsigned char>(rgb[2]));
            if (kind == Kind::PngWithAlpha)
                image.SetAlpha(x, y, static_cast<unsigned char>(55 + x * 200 / (width - 1)));
        }
    wxLogNull quiet;
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(path),
                               kind == Kind::Tiff ? wxBITMAP_TYPE_TIFF : wxBITMAP_TYPE_PNG));
}

const char* Extension(Kind kind)
{
    return kind == Kind::Tiff ? ".tif" : IsJpeg(kind) ? ".jpg" : ".png";
}

// The cut-out as it was made before: the proxy's cut at full resolution,
// shrunk with the toolkit's high quality.
wxImage FormerCutOut(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target)
{
    const ImagePtr whole = picture.GetSubImage(cut, cut.GetSize());
    return whole->Scale(target.x, target.y, wxIMAGE_QUALITY_HIGH);
}

struct Difference {
    double mean;
    int worst;
};

Difference Compare(const unsigned char* a, const unsigned char* b, size_t samples)
{
    long total = 0;
    int worst = 0;
    for (size_t s = 0; s < samples; ++s) {
        const int d = std::abs(int(a[s]) - int(b[s]));
        total += d;
        worst = std::max(worst, d);
    }
    return {double(total) / double(samples), worst};
}

Difference Compare(const wxImage& a, const wxImage& b)
{
    return Compare(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3);
}

struct CutCase {
    const char* what;
    Kind kind;
    const char* rotation; // null: upright
    int exifOrientation;  // 0: none; else the photo's own, left pending
    wxRect cut;           // of the shown picture
    wxSize target;
};

// A 1200 x 800 picture; shown 800 x 1200 when turned.
const CutCase kCutCases[] = {
    {"whole, to a third (decoded at 3/8)", Kind::Rgb, nullptr, 0, {0, 0, 1200, 800}, {400, 267}},
    {"whole, to 0.55 (decoded at 5/8)", Kind::Rgb, nullptr, 0, {0, 0, 1200, 800}, {660, 440}},
    {"a crop to half its size", Kind::Rgb, nullptr, 0, {150, 100, 600, 401}, {300, 200}},
    {"a crop kept at its size", Kind::Rgb, nullptr, 0, {333, 222, 301, 199}, {301, 199}},
    {"a crop at the right and bottom edges, kept", Kind::Rgb, nullptr, 0, {700, 450, 500, 350},
     {500, 350}},
    {"a crop at the left and top edges, shrunk", Kind::Rgb, nullptr, 0, {0, 0, 517, 611},
     {200, 236}},
    {"a narrow band across the whole height", Kind::Rgb, nullptr, 0, {611, 0, 123, 800},
     {61, 400}},
    {"nearly whole (full decode)", Kind::Rgb, nullptr, 0, {0, 0, 1200, 800}, {1101, 733}},
    // A photo smaller than its frame is cut out at its own pixels, never
    // enlarged.
    {"smaller than the frame: the crop at its size", Kind::Rgb, nullptr, 0, {100, 0, 1000, 800},
     {1000, 800}},
    {"turned right, a crop", Kind::Rgb, "right", 0, {100, 300, 600, 801}, {201, 267}},
    {"turned by its Exif orientation (6), a crop at the edge", Kind::Rgb, nullptr, 6,
     {0, 400, 800, 800}, {300, 300}},
    {"upside down by its Exif orientation (3)", Kind::Rgb, nullptr, 3, {200, 100, 900, 600},
     {450, 300}},
    {"greyscale", Kind::Grey, nullptr, 0, {10, 20, 1150, 700}, {287, 175}},
    {"Adobe CMYK", Kind::AdobeCmyk, nullptr, 0, {0, 0, 1200, 800}, {300, 200}},
    {"Adobe CMYK, a crop kept at its size", Kind::AdobeCmyk, nullptr, 0, {333, 222, 301, 199},
     {301, 199}},
    {"PNG", Kind::Png, nullptr, 0, {150, 100, 600, 401}, {300, 200}},
    {"PNG with alpha", Kind::PngWithAlpha, nullptr, 0, {150, 100, 600, 401}, {300, 200}},
    {"TIFF, kept at its size", Kind::Tiff, nullptr, 0, {333, 222, 301, 199}, {301, 199}},
};

// The picture of `c` written to `path`, as a box shows it.
RefPtr<RotatedImageProxy> MakeCasePicture(const CutCase& c, const std::string& path)
{
    WritePicture(path, 1200, 800, c.kind);
    if (c.exifOrientation != 0) {
        const std::string bytes = ReadFileBytes(path);
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << fixtures::SpliceApp1(bytes, fixtures::MakeExifPayload(uint16_t(c.exifOrientation),
                                                                     false));
        // As a photo the user placed: its orientation is still to be taken
        // from the file.
        return MakeRef<RotatedImageProxy>(MakeRef<FileImageProxy>(
            wxString::FromUTF8(path), wxString::FromUTF8(path), wxBITMAP_TYPE_ANY));
    }
    RefPtr<RotatedImageProxy> picture = MakeFilePicture(wxString::FromUTF8(path));
    if (c.rotation != nullptr)
        picture->SetRotation(FindRotation(c.rotation));
    return picture;
}

bool Turned(const CutCase& c)
{
    return c.rotation != nullptr || c.exifOrientation >= 5;
}

} // namespace

TEST(ExportCutOutTest, SameSizeCropTurnAndColoursAsTheFormerCutOut)
{
    RegisterBuiltinObjects();
    ScopedTempDir dir;
    int file = 0;
    for (const CutCase& c : kCutCases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("picture-" + std::to_string(file++) + Extension(c.kind));
        RefPtr<RotatedImageProxy> picture = MakeCasePicture(c, path);
        ASSERT_EQ(Turned(c) ? wxSize(800, 1200) : wxSize(1200, 800), picture->GetSize());

        const wxImage cut = MakeExportCutOut(*picture, c.cut, c.target);
        ASSERT_TRUE(cut.IsOk());
        ASSERT_EQ(c.target, cut.GetSize());
        EXPECT_EQ(c.kind == Kind::PngWithAlpha, cut.HasAlpha());
        picture->Unload(kUnloadAll | kUnloadBeneath);
        const wxImage former = FormerCutOut(*picture, c.cut, c.target);
        ASSERT_EQ(c.target, former.GetSize());
        // Decoding at a reduced scale and the other box filter move the
        // picture by about a level on average, and by up to half a
        // square's step right at the squares' edges; a crop off by a few
        // pixels, a wrong turn or wrong colours move it by far more.
        const Difference d = Compare(cut, former);
        EXPECT_LE(d.mean, 2.0) << "worst " << d.worst;
        EXPECT_LE(d.worst, 40);
        if (c.kind == Kind::PngWithAlpha) {
            const Difference alpha = Compare(cut.GetAlpha(), former.GetAlpha(),
                                             size_t(c.target.x) * size_t(c.target.y));
            EXPECT_LE(alpha.worst, 2);
        }
        if (c.kind == Kind::Grey) {
            EXPECT_TRUE(cut.GetRed(50, 50) == cut.GetGreen(50, 50) &&
                        cut.GetGreen(50, 50) == cut.GetBlue(50, 50));
        }
    }
}

// A worker's maker keeps the memory of its last picture for the next: a
// larger, a smaller, a turned or another format's picture after it must
// come out exactly as from a fresh maker, nothing of the one before left
// in it.
TEST(ExportCutOutTest, AMakerReusedAcrossPicturesGivesWhatAFreshOneGives)
{
    RegisterBuiltinObjects();
    ScopedTempDir dir;
    // Every case twice, in the table's order and then backwards, so that
    // each picture follows both larger and smaller ones.
    std::vector<const CutCase*> order;
    for (const CutCase& c : kCutCases)
        order.push_back(&c);
    for (auto c = std::rbegin(kCutCases); c != std::rend(kCutCases); ++c)
        order.push_back(&*c);
    ExportCutOut reused;
    int file = 0;
    for (const CutCase* c : order) {
        SCOPED_TRACE(c->what);
        const std::string path = dir.File("reused-" + std::to_string(file++) + Extension(c->kind));
        RefPtr<RotatedImageProxy> picture = MakeCasePicture(*c, path);
        const wxImage fresh = MakeExportCutOut(*picture, c->cut, c->target);
        const wxImage made = reused.Make(*picture, c->cut, c->target);
        ASSERT_EQ(fresh.GetSize(), made.GetSize());
        ASSERT_EQ(fresh.HasAlpha(), made.HasAlpha());
        const size_t pixels = size_t(c->target.x) * size_t(c->target.y);
        EXPECT_EQ(0, std::memcmp(fresh.GetData(), made.GetData(), pixels * 3));
        if (fresh.HasAlpha()) {
            EXPECT_EQ(0, std::memcmp(fresh.GetAlpha(), made.GetAlpha(), pixels));
        }
    }
}

TEST(ExportCutOutTest, BrokenPicturesGiveTheBlackStandInAtTheTargetSize)
{
    ScopedTempDir dir;
    const std::string whole = dir.File("whole.jpg");
    WriteJpeg(whole, 1200, 800, Kind::Rgb);
    const std::string bytes = ReadFileBytes(whole);
    // The header and a third of the data: the size is known, the pixels are not.
    const std::string truncated = dir.Write("truncated.jpg", bytes.substr(0, bytes.size() / 3));

    struct Case {
        const char* what;
        std::string path;
        wxRect cut;
        wxSize target;
    };
    const Case kCases[] = {
        {"truncated file", truncated, {0, 0, 1200, 800}, {300, 200}},
        // Only the cut's rows become pixels, but the rest is still read: a
        // file cut short below the cut is as broken as any.
        {"truncated file, the cut in its intact top", truncated, {0, 0, 1200, 100}, {300, 25}},
        {"over the pixel cap", whole, {0, 0, 1200, 800}, {300, 200}},
    };
    const uint64_t cap = GetImagePixelCap();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        if (c.path == whole)
            SetImagePixelCap(1000 * 700);
        RefPtr<RotatedImageProxy> picture = MakeFilePicture(wxString::FromUTF8(c.path));
        picture->GetSize();
        const wxImage cut = MakeExportCutOut(*picture, c.cut, c.target);
        SetImagePixelCap(cap);
        ASSERT_EQ(c.target, cut.GetSize());
        EXPECT_TRUE(IsBlack(cut));
    }
}
