// The order export's cut-out of one picture: exactly the target size, the
// same crop, turn and colours as the full-resolution cut of the picture
// shrunk with the toolkit's high quality (the way it was made before), for
// colour, greyscale and CMYK JPEGs; broken pictures and pictures over the
// pixel cap give the black stand-in at the target size.
#include "model/ExportCutOut.h"

#include "tests/model/BookFileFixture.h"
#include "render/ImageLoading.h"
#include "render/BuiltinObjects.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using fixtures::IsBlack;

enum class Colours { Rgb, Grey, AdobeCmyk };

// Writes a picture as JPEG (quality 95) with libjpeg: red across, green
// down, blue along the diagonal, over a checkerboard; greyscale keeps the
// mean; CMYK stores the inverted inks as Adobe's programs do.
void WriteJpeg(const std::string& path, int width, int height, Colours colours)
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
    out.input_components = colours == Colours::Rgb ? 3 : colours == Colours::Grey ? 1 : 4;
    out.in_color_space =
        colours == Colours::Rgb ? JCS_RGB : colours == Colours::Grey ? JCS_GRAYSCALE : JCS_CMYK;
    jpeg_set_defaults(&out);
    if (colours == Colours::AdobeCmyk)
        out.write_Adobe_marker = TRUE;
    jpeg_set_quality(&out, 95, TRUE);
    jpeg_start_compress(&out, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(out.input_components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Squares of 40 pixels a little lighter or darker, so that a
            // crop off by a few pixels shows.
            const int square = ((x / 40 + y / 40) % 2) * 60 - 30;
            const int r = std::clamp(x * 195 / (width - 1) + 30 + square, 0, 255);
            const int g = std::clamp(y * 195 / (height - 1) + 30 + square, 0, 255);
            const int b = std::clamp((x + y) * 195 / (width + height - 2) + 30 + square, 0, 255);
            JSAMPLE* pixel = &row[size_t(x) * size_t(out.input_components)];
            if (colours == Colours::Rgb) {
                pixel[0] = JSAMPLE(r), pixel[1] = JSAMPLE(g), pixel[2] = JSAMPLE(b);
            } else if (colours == Colours::Grey) {
                pixel[0] = JSAMPLE((r + g + b) / 3);
            } else {
                // No black ink; inverted, as Adobe writes it.
                pixel[0] = JSAMPLE(r), pixel[1] = JSAMPLE(g), pixel[2] = JSAMPLE(b);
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

Difference Compare(const wxImage& a, const wxImage& b)
{
    const size_t samples = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    long total = 0;
    int worst = 0;
    for (size_t s = 0; s < samples; ++s) {
        const int d = std::abs(int(a.GetData()[s]) - int(b.GetData()[s]));
        total += d;
        worst = std::max(worst, d);
    }
    return {double(total) / double(samples), worst};
}

struct CutCase {
    const char* what;
    Colours colours;
    const char* rotation; // null: upright
    wxRect cut;           // of the shown picture
    wxSize target;
};

} // namespace

TEST(ExportCutOutTest, SameSizeCropTurnAndColoursAsTheFormerCutOut)
{
    // A 1200 x 800 picture; shown 800 x 1200 when turned.
    const CutCase kCases[] = {
        {"whole, to a third (decoded at 4/8)", Colours::Rgb, nullptr, {0, 0, 1200, 800}, {400, 267}},
        {"a crop to half its size", Colours::Rgb, nullptr, {150, 100, 600, 401}, {300, 200}},
        {"a crop kept at its size", Colours::Rgb, nullptr, {333, 222, 301, 199}, {301, 199}},
        {"nearly whole (full decode)", Colours::Rgb, nullptr, {0, 0, 1200, 800}, {1101, 733}},
        {"turned right, a crop", Colours::Rgb, "right", {100, 300, 600, 801}, {201, 267}},
        {"greyscale", Colours::Grey, nullptr, {10, 20, 1150, 700}, {287, 175}},
        {"Adobe CMYK", Colours::AdobeCmyk, nullptr, {0, 0, 1200, 800}, {300, 200}},
    };
    RegisterBuiltinObjects();
    ScopedTempDir dir;
    for (const CutCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File("picture.jpg");
        WriteJpeg(path, 1200, 800, c.colours);
        RefPtr<RotatedImageProxy> picture = MakeFilePicture(wxString::FromUTF8(path));
        if (c.rotation != nullptr)
            picture->SetRotation(FindRotation(c.rotation));
        ASSERT_EQ(c.rotation ? wxSize(800, 1200) : wxSize(1200, 800), picture->GetSize());

        const wxImage cut = MakeExportCutOut(*picture, c.cut, c.target);
        ASSERT_TRUE(cut.IsOk());
        ASSERT_EQ(c.target, cut.GetSize());
        EXPECT_FALSE(cut.HasAlpha());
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
        if (c.colours == Colours::Grey) {
            EXPECT_TRUE(cut.GetRed(50, 50) == cut.GetGreen(50, 50) &&
                        cut.GetGreen(50, 50) == cut.GetBlue(50, 50));
        }
    }
}

TEST(ExportCutOutTest, BrokenPicturesGiveTheBlackStandInAtTheTargetSize)
{
    ScopedTempDir dir;
    const std::string whole = dir.File("whole.jpg");
    WriteJpeg(whole, 1200, 800, Colours::Rgb);
    const std::string bytes = ReadFileBytes(whole);
    // The header and a third of the data: the size is known, the pixels are not.
    const std::string truncated = dir.Write("truncated.jpg", bytes.substr(0, bytes.size() / 3));

    {
        SCOPED_TRACE("truncated file");
        RefPtr<RotatedImageProxy> picture = MakeFilePicture(wxString::FromUTF8(truncated));
        picture->GetSize();
        const wxImage cut = MakeExportCutOut(*picture, {0, 0, 1200, 800}, {300, 200});
        ASSERT_EQ(wxSize(300, 200), cut.GetSize());
        EXPECT_TRUE(IsBlack(cut));
    }
    {
        SCOPED_TRACE("over the pixel cap");
        const uint64_t cap = GetImagePixelCap();
        SetImagePixelCap(1000 * 700);
        RefPtr<RotatedImageProxy> picture = MakeFilePicture(wxString::FromUTF8(whole));
        picture->GetSize();
        const wxImage cut = MakeExportCutOut(*picture, {0, 0, 1200, 800}, {300, 200});
        SetImagePixelCap(cap);
        ASSERT_EQ(wxSize(300, 200), cut.GetSize());
        EXPECT_TRUE(IsBlack(cut));
    }
}
