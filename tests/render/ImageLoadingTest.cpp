// The image-loading options: minimum-size JPEG decoding, Exif and TIFF
// orientation, loading by MIME type, the pixel cap and bad input; decoding
// only the part of a JPEG that a cut shows.

#include "render/ExifOrientation.h"
#include "render/ImageLoading.h"
#include "render/JPEGLoadHandler.h"
#include "tests/support/GuardedFifo.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

using fixtures::NearColour;
using fixtures::QuadrantColour;

namespace {

using fixtures::PixelAt;

// Encoded on the first call and kept until the program ends, because several tests need this big
// picture. The memory streams read these bytes in place, so the reference must stay valid while a
// stream is in use.
const std::string& LargeJpeg()
{
    static const std::string bytes = fixtures::MakeJpeg(4000, 3000);
    return bytes;
}

// Decodes from memory, with the minimum size passed as image options. A minimum of 0 leaves its
// option unset. The result of LoadFile is dropped on purpose: callers look at IsOk() of the
// returned image, which is how the failure tests see a refusal.
wxImage LoadBytes(const std::string& bytes, wxBitmapType type, int minWidth = 0, int minHeight = 0)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxImage image;
    // The options have to be on the image before LoadFile, since the handler reads them while it
    // decodes.
    if (minWidth > 0)
        image.SetOption(kImageOptionMinWidth, minWidth);
    if (minHeight > 0)
        image.SetOption(kImageOptionMinHeight, minHeight);
    image.LoadFile(stream, type);
    return image;
}

// The quadrant picture, checked at the middle of each quadrant: pixels in
// the order the file stores them, not turned.
void ExpectStoredQuadrants(const wxImage& image)
{
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(image.IsOk());
    const int w = image.GetWidth(), h = image.GetHeight();
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            // For 64 x 48 this gives x = 16 and 48, y = 12 and 36. The middles keep clear of the
            // borders between quadrants, where JPEG compression and scaling mix the colours.
            const int x = w / 4 + qx * w / 2, y = h / 4 + qy * h / 2;
            EXPECT_TRUE(NearColour(PixelAt(image, x, y), QuadrantColour(x, y, w, h)))
                << "at " << x << "," << y;
        }
}

// Sets the pixel cap for one scope and puts the old one back, also when a failed ASSERT leaves the
// test early; otherwise a small cap would make later tests refuse their pictures. Nested caps
// unwind in reverse order.
class ScopedPixelCap {
public:
    // The old cap is read in the initialiser list, before the body replaces it.
    explicit ScopedPixelCap(uint64_t cap) : previous_(GetImagePixelCap()) { SetImagePixelCap(cap); }
    ~ScopedPixelCap() { SetImagePixelCap(previous_); }

private:
    uint64_t previous_;
};

} // namespace

TEST(JPEGScaleChoice, PicksTheSmallestEighthThatReachesBothMinimums)
{
    // The numerator counts eighths of the stored size, and 0 means no limit on that side.
    struct Case {
        int minWidth, minHeight, maxWidth, maxHeight, numerator;
    };
    // For 4000 x 3000, one eighth is 500 x 375. A minimum width of 500 is therefore met by 1/8
    // exactly, while 501 needs 2/8. With a maximum of 1000, halving twice gives 2/8; a minimum of
    // 300 then still allows 1/8.
    const Case kCases[] = {
        {0, 0, 0, 0, 8},
        {1000, 1000, 0, 0, 3},  // 2/8 gives 1000 x 750, below the minimum height
        {500, 0, 0, 0, 1},
        {0, 375, 0, 0, 1},
        {5000, 0, 0, 0, 8},     // larger than the picture: full size
        {501, 0, 0, 0, 2},
        {0, 0, 1000, 0, 2},     // wx's maximum halves first
        {300, 0, 1000, 0, 1},   // the minimum then goes down from the maximum's scale
    };
    for (const Case& c : kCases)
        EXPECT_EQ(JPEGLoadHandler::ChooseScaleNumerator(4000, 3000, c.minWidth, c.minHeight,
                                                        c.maxWidth, c.maxHeight),
                  c.numerator)
            << c.minWidth << "x" << c.minHeight << " max " << c.maxWidth << "x" << c.maxHeight;
}

TEST(JPEGLoading, DecodesAtTheScaleTheMinimumsAllow)
{
    struct Case {
        int minWidth, minHeight, width, height;
    };
    // 3/8 of 4000 x 3000 is 1500 x 1125, the first step whose height reaches 1000. A minimum
    // beyond the stored size does not enlarge the picture.
    const Case kCases[] = {
        {1000, 1000, 1500, 1125},
        {500, 0, 500, 375},
        {5000, 0, 4000, 3000},
    };
    for (const Case& c : kCases) {
        const wxImage image = LoadBytes(LargeJpeg(), wxBITMAP_TYPE_JPEG, c.minWidth, c.minHeight);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetWidth(), c.width);
        EXPECT_EQ(image.GetHeight(), c.height);
        // The original-size options exist only on a reduced picture, so their absence means that
        // the pixels are at full size.
        const bool scaled = c.width != 4000;
        EXPECT_EQ(image.HasOption(wxIMAGE_OPTION_ORIGINAL_WIDTH), scaled);
        if (scaled) {
            EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH), 4000);
            EXPECT_EQ(image.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_HEIGHT), 3000);
        }
        EXPECT_FALSE(image.HasOption(kImageOptionOrientation));
        ExpectStoredQuadrants(image);
    }
}

TEST(JPEGLoading, ReportsExifOrientationInBothByteOrdersWithPixelsAsStored)
{
    const std::string plain = fixtures::MakeJpeg(64, 48);
    for (bool bigEndian : {true, false}) {
        const std::string bytes = fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(6, bigEndian));
        const wxImage image = LoadBytes(bytes, wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetOptionInt(kImageOptionOrientation), 6) << (bigEndian ? "MM" : "II");
        // Orientation 6 stands for a quarter turn, so a loader that applied it would return a
        // picture 48 wide.
        EXPECT_EQ(image.GetWidth(), 64);
        ExpectStoredQuadrants(image);
    }
}

TEST(JPEGLoading, LaterExifSegmentWinsUnlessItHasNoOrientation)
{
    const std::string plain = fixtures::MakeJpeg(32, 32);
    // Each splice goes in right after the start marker: splice the later one first.
    const std::string threeThenEight = fixtures::SpliceApp1(
        fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(8, true)), fixtures::MakeExifPayload(3, false));
    // The inner splice, with 8, ends up behind the outer one, with 3, so the file reads 3 and then
    // 8.
    EXPECT_EQ(LoadBytes(threeThenEight, wxBITMAP_TYPE_JPEG).GetOptionInt(kImageOptionOrientation), 8);

    // The fourth-type entry (LONG) in the later segment does not count as an orientation, so the 3
    // read before it must survive.
    const std::string threeThenNone = fixtures::SpliceApp1(
        fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(8, true, 4)), fixtures::MakeExifPayload(3, true));
    EXPECT_EQ(LoadBytes(threeThenNone, wxBITMAP_TYPE_JPEG).GetOptionInt(kImageOptionOrientation), 3);
}

TEST(JPEGLoading, MalformedExifIsIgnoredAndNeverFailsTheLoad)
{
    const std::string plain = fixtures::MakeJpeg(32, 32);
    std::string farOffset = fixtures::MakeExifPayload(6, true);
    farOffset[13] = char(0xF0); // directory offset 0x000000F0 lies beyond the segment
    // The identifier takes 6 bytes and the TIFF header 8, so cutting at 13 loses the last byte of
    // the directory offset. The literal payload needs its explicit length of 14 because it
    // contains null bytes.
    const std::string payloads[] = {
        fixtures::MakeExifPayload(6, true, 4),     // LONG, not SHORT
        fixtures::MakeExifPayload(6, true, 3, 2),  // two values
        fixtures::MakeExifPayload(6, true).substr(0, 13),
        farOffset,
        std::string("Exif\0\0XX*\0\0\0\0\x08", 14),  // no valid byte order
    };
    for (const std::string& payload : payloads) {
        const wxImage image = LoadBytes(fixtures::SpliceApp1(plain, payload), wxBITMAP_TYPE_JPEG);
        ASSERT_TRUE(image.IsOk());
        // The option must be absent altogether, not set to 0 or to a default of 1.
        EXPECT_FALSE(image.HasOption(kImageOptionOrientation));
    }
}

TEST(ExifOrientation, ReadsOnlyInsideTheSegment)
{
    struct Case {
        std::string payload;
        uint16_t orientation;
    };
    const std::string good = fixtures::MakeExifPayload(6, true);
    // The directory offset sits in bytes 10 to 13. 0xFFFFFFF8 plus the header's 8 bytes comes to 0
    // in 32 bits, so a bounds check done on the wrapped sum would let it through.
    std::string hugeOffset = good;
    hugeOffset.replace(10, 4, "\xFF\xFF\xFF\xF8", 4); // offset + 8 wraps in 32 bits
    // Byte 15 is the low byte of the big-endian entry count. The claimed count must not stop the
    // reader from finding the one entry that is there.
    std::string manyEntries = good;
    manyEntries[15] = char(0x40);                       // 64 entries claimed, one present
    std::string noExif = good;
    noExif[0] = 'e';
    // The header ends at byte 14, the entry count takes 2 bytes and one entry 12, so 28 bytes are
    // the shortest payload that yields an orientation. A result of 0 stands for none found.
    const Case kCases[] = {
        {good, 6},
        {fixtures::MakeExifPayload(8, false), 8},
        {fixtures::MakeExifPayload(0, true), 0},
        {good.substr(0, 13), 0},
        {good.substr(0, 14), 0},
        {good.substr(0, 27), 0},                         // the entry is cut short
        {good.substr(0, 28), 6},                         // the entry just fits
        {hugeOffset, 0},
        {manyEntries, 6},
        {noExif, 0},
    };
    for (const Case& c : kCases) {
        // An exact-size copy, so that AddressSanitizer sees any read past the end.
        const std::vector<uint8_t> bytes(c.payload.begin(), c.payload.end());
        EXPECT_EQ(ReadExifOrientation(bytes.data(), bytes.size()), c.orientation)
            << "payload of " << bytes.size() << " bytes";
    }
}

TEST(JPEGLoading, PngAndExiflessJpegCarryNoOrientation)
{
    const wxImage png = LoadBytes(fixtures::MakePng(40, 30), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(png.IsOk());
    // Files without orientation data leave the option unset, which callers can tell apart from a
    // stored orientation of 1.
    EXPECT_FALSE(png.HasOption(kImageOptionOrientation));
    ExpectStoredQuadrants(png);
    const wxImage jpeg = LoadBytes(fixtures::MakeJpeg(40, 30), wxBITMAP_TYPE_JPEG);
    ASSERT_TRUE(jpeg.IsOk());
    EXPECT_FALSE(jpeg.HasOption(kImageOptionOrientation));
}

TEST(MimeLoading, KeepsTheMinimums)
{
    // The minimums are set on the image itself, as a caller of LoadImageByMime would do, and have
    // to survive the choice of a handler by MIME type.
    wxImage byMime;
    byMime.SetOption(kImageOptionMinWidth, 800);
    byMime.SetOption(kImageOptionMinHeight, 600);
    wxMemoryInputStream stream(LargeJpeg().data(), LargeJpeg().size());
    ASSERT_TRUE(LoadImageByMime(byMime, stream, "image/jpeg"));

    const wxImage byType = LoadBytes(LargeJpeg(), wxBITMAP_TYPE_JPEG, 800, 600);
    // 1/8 would be 500 x 375, too small for 800 x 600, so 2/8 is chosen. Comparing with the load
    // by type shows that both ways give the same scale.
    EXPECT_EQ(byMime.GetSize(), wxSize(1000, 750));
    EXPECT_EQ(byMime.GetSize(), byType.GetSize());
    EXPECT_EQ(byMime.GetOptionInt(wxIMAGE_OPTION_ORIGINAL_WIDTH), 4000);

    wxImage unknown;
    // A fresh stream, as the first load has already consumed the other one. The data is a good
    // JPEG, so only the unknown MIME type can be the reason for the failure.
    wxMemoryInputStream again(LargeJpeg().data(), LargeJpeg().size());
    EXPECT_FALSE(LoadImageByMime(unknown, again, "image/x-nothing-we-know"));
    EXPECT_FALSE(unknown.IsOk());
}

TEST(TIFFLoading, ReportsTheOrientationTagWithPixelsInStoredOrder)
{
    ScopedTempDir dir;
    struct Case {
        uint16_t tag;
        bool hasOption;
    };
    // libtiff's RGBA reader would flip orientation 3 itself; the loader must not.
    const Case kCases[] = {{3, true}, {6, true}, {1, true}, {0, false}};
    // An orientation of 1 is reported like the others, while 0 leaves the option unset. The size
    // stays 60 x 40 even for 6, because the loader reports a quarter turn but does not carry it
    // out.
    for (const Case& c : kCases) {
        const std::string path = dir.File("o" + std::to_string(c.tag) + ".tif");
        ASSERT_TRUE(fixtures::WriteTiff(path, 60, 40, c.tag));
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_TIFF));
        EXPECT_EQ(image.GetSize(), wxSize(60, 40));
        EXPECT_EQ(image.HasOption(kImageOptionOrientation), c.hasOption) << c.tag;
        if (c.hasOption) {
            EXPECT_EQ(image.GetOptionInt(kImageOptionOrientation), c.tag);
        }
        ExpectStoredQuadrants(image);
    }
}

TEST(TIFFLoading, SavedTiffCarriesOrientationOne)
{
    ScopedTempDir dir;
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("in.tif"), 20, 10, 6));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(dir.WxFile("in.tif"), wxBITMAP_TYPE_TIFF));
    // Makes sure that the image really carries 6 before it is saved; without that, finding 1 in
    // the output would show nothing.
    ASSERT_EQ(image.GetOptionInt(kImageOptionOrientation), 6);
    ASSERT_TRUE(image.SaveFile(dir.WxFile("out.tif"), wxBITMAP_TYPE_TIFF));
    EXPECT_EQ(fixtures::ReadTiffOrientation(dir.File("out.tif")), 1);
}

TEST(ImageLoading, RefusesPicturesAboveThePixelCapBeforeDecoding)
{
    ScopedTempDir dir;
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("a.tif"), 100, 100, 0));
    const std::string tiff = ReadFileBytes(dir.File("a.tif"));
    const std::string jpeg = fixtures::MakeJpeg(100, 100);
    const std::string png = fixtures::MakePng(100, 100);
    {
        wxLogNull quiet; // wx reports the refused data as unknown
        // 100 x 100 is 10000 pixels, one more than this cap. The inner block ends its life before
        // the next cap is set, so the two do not overlap.
        ScopedPixelCap cap(9999);
        EXPECT_FALSE(LoadBytes(jpeg, wxBITMAP_TYPE_JPEG).IsOk());
        EXPECT_FALSE(LoadBytes(tiff, wxBITMAP_TYPE_TIFF).IsOk());
        EXPECT_FALSE(LoadBytes(png, wxBITMAP_TYPE_PNG).IsOk());
        // The cap has to hold as well when the handler is found by content.
        EXPECT_FALSE(LoadBytes(png, wxBITMAP_TYPE_ANY).IsOk());
    }
    // The cap is inclusive: exactly 10000 pixels are still loaded. The same bytes succeed here, so
    // the refusals above came from the cap and not from bad fixtures.
    ScopedPixelCap cap(10000);
    EXPECT_TRUE(LoadBytes(jpeg, wxBITMAP_TYPE_JPEG).IsOk());
    EXPECT_TRUE(LoadBytes(tiff, wxBITMAP_TYPE_TIFF).IsOk());
    EXPECT_TRUE(LoadBytes(png, wxBITMAP_TYPE_PNG).IsOk());
}

TEST(ImageLoading, BrokenAndTruncatedFilesFailCleanly)
{
    ScopedTempDir dir;
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("a.tif"), 64, 64, 0));
    const std::string tiff = ReadFileBytes(dir.File("a.tif"));
    const std::string jpeg = fixtures::MakeJpeg(64, 64);
    const std::string png = fixtures::MakePng(64, 64);
    struct Case {
        std::string bytes;
        wxBitmapType type;
    };
    // The cuts fall at different depths: in the picture data, in the headers, right after the
    // two-byte JPEG start marker, and after the 8-byte TIFF header, before any directory. In the
    // garbage literal the hex escape ends at the g, which is no hex digit.
    const Case kCases[] = {
        {jpeg.substr(0, jpeg.size() / 2), wxBITMAP_TYPE_JPEG},
        {jpeg.substr(0, 200), wxBITMAP_TYPE_JPEG},
        {jpeg.substr(0, 2), wxBITMAP_TYPE_JPEG},
        {std::string("\xFF\xD8garbage", 9), wxBITMAP_TYPE_JPEG},
        {tiff.substr(0, tiff.size() / 2), wxBITMAP_TYPE_TIFF},
        {tiff.substr(0, 8), wxBITMAP_TYPE_TIFF},
        {png.substr(0, png.size() / 2), wxBITMAP_TYPE_PNG},
        {std::string("not a picture"), wxBITMAP_TYPE_ANY},
    };
    wxLogNull quiet; // wx's PNG handler reports broken data
    for (const Case& c : kCases)
        EXPECT_FALSE(LoadBytes(c.bytes, c.type).IsOk()) << c.bytes.size() << " bytes of type " << c.type;
}

// A picture path naming a FIFO hung every load of it (and the order export
// with it) in the open, waiting for a writer: whatever is not a regular file
// is refused without waiting, as a device or a folder is.
TEST(ImageLoading, WhatIsNotARegularFileIsRefusedWithoutWaiting)
{
    ScopedTempDir dir;
    GuardedFifo fifo(dir.File("bild.jpg"));
    ASSERT_TRUE(fifo.IsMade());
    // The three paths stand for a FIFO, a device and a folder. Each is tried with the type left
    // open and with a fixed one, and the header reader must refuse it like the decoder.
    for (const std::string& path : {fifo.Path(), std::string("/dev/zero"), dir.Path()}) {
        SCOPED_TRACE(path);
        wxImage image;
        EXPECT_FALSE(DecodeImageFile(image, path, wxBITMAP_TYPE_ANY));
        EXPECT_FALSE(DecodeImageFile(image, path, wxBITMAP_TYPE_JPEG));
        ImageFileHeader header;
        EXPECT_FALSE(ReadImageFileHeader(path, wxBITMAP_TYPE_ANY, &header));
    }
    EXPECT_FALSE(fifo.Released());
}

TEST(ImageLoading, DecodesOnTwoThreadsAtOnce)
{
    ScopedTempDir dir;
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("a.tif"), 120, 90, 3));
    const std::string tiff = ReadFileBytes(dir.File("a.tif"));
    const std::string jpeg = fixtures::SpliceApp1(fixtures::MakeJpeg(800, 600), fixtures::MakeExifPayload(6, false));
    // wx's stock colours are made lazily and not for threads: use our own.
    const wxColour red(255, 0, 0);
    // Runs on both threads. The encoded bytes and the colour are shared but only read, and each
    // thread counts in its own int, so no lock is needed. The tests look at the counts after the
    // joins.
    auto work = [&](int minWidth, int* failures) {
        for (int i = 0; i < 20; ++i) {
            const wxImage j = LoadBytes(jpeg, wxBITMAP_TYPE_JPEG, minWidth, 0);
            const wxImage t = LoadBytes(tiff, wxBITMAP_TYPE_TIFF);
            // The minimums are exact eighths of 800: 100 is 1/8 and 300 is 3/8, so the width must
            // match exactly. The two threads thus decode at different scales, and settings leaking
            // from one to the other would show. The TIFF is lossless and is compared with
            // tolerance 0.
            const bool ok = j.IsOk() && j.GetWidth() == minWidth && j.GetOptionInt(kImageOptionOrientation) == 6
                && NearColour(PixelAt(j, 0, 0), red) && t.IsOk()
                && t.GetOptionInt(kImageOptionOrientation) == 3 && NearColour(PixelAt(t, 0, 0), red, 0);
            *failures += ok ? 0 : 1;
        }
    };
    int failuresA = 0, failuresB = 0;
    std::thread a(work, 100, &failuresA);
    std::thread b(work, 300, &failuresB);
    // Both joins must come before the counters are read and before the captured locals go out of
    // scope.
    a.join();
    b.join();
    EXPECT_EQ(failuresA, 0);
    EXPECT_EQ(failuresB, 0);
}

TEST(ImageLoading, DecodesFilesSilentlyByTypeOrByContent)
{
    ScopedTempDir dir;
    const std::string jpeg = dir.Write("photo.jpg", LargeJpeg());
    const std::string png = dir.Write("picture.png", fixtures::MakePng(40, 30));
    // The name says nothing: the content decides.
    const std::string tiff = dir.File("picture.dat");
    ASSERT_TRUE(fixtures::WriteTiff(tiff, 20, 10, 8));
    const std::string garbage = dir.Write("garbage.jpg", "not a picture at all");
    struct Case {
        std::string path;
        wxBitmapType type;
        int minWidth;
        wxSize size; // (-1, -1): fails
    };
    // A minimum of 500 on the 4000-wide picture gives 1/8, 500 x 375. A PNG asked for as JPEG
    // fails: a fixed type does not fall back on the content.
    const Case kCases[] = {
        {jpeg, wxBITMAP_TYPE_ANY, 500, wxSize(500, 375)}, // the minimum survives the search for a handler
        {jpeg, wxBITMAP_TYPE_JPEG, 0, wxSize(4000, 3000)},
        {png, wxBITMAP_TYPE_ANY, 0, wxSize(40, 30)},
        {tiff, wxBITMAP_TYPE_ANY, 0, wxSize(20, 10)},
        {png, wxBITMAP_TYPE_JPEG, 0, wxSize(-1, -1)},
        {garbage, wxBITMAP_TYPE_ANY, 0, wxSize(-1, -1)},
        {dir.File("missing.png"), wxBITMAP_TYPE_ANY, 0, wxSize(-1, -1)},
    };
    for (const Case& c : kCases) {
        wxImage image;
        if (c.minWidth > 0)
            image.SetOption(kImageOptionMinWidth, c.minWidth);
        const bool ok = DecodeImageFile(image, c.path, c.type);
        EXPECT_EQ(ok, c.size.x > 0) << c.path;
        // The return value and the image must agree, so that a caller may rely on either one.
        EXPECT_EQ(image.IsOk(), ok) << c.path;
        if (ok) {
            EXPECT_EQ(image.GetSize(), c.size) << c.path;
        }
    }
    // The loop checks sizes only. This second load shows that the orientation also arrives when
    // the handler was found by content.
    wxImage tiffImage;
    ASSERT_TRUE(DecodeImageFile(tiffImage, tiff, wxBITMAP_TYPE_ANY));
    EXPECT_EQ(tiffImage.GetOptionInt(kImageOptionOrientation), 8);
}

TEST(ImageFileHeader, TellsWhatTheDecoderFindsWithoutDecoding)
{
    ScopedTempDir dir;
    const std::string plain = fixtures::MakeJpeg(64, 48);
    ASSERT_TRUE(fixtures::WriteTiff(dir.File("turned.tif"), 30, 20, 6));
    struct Case {
        std::string name, bytes;
        // The header reader's false does not mean a bad file, only that it makes no statement; the
        // decoder can still load the picture.
        bool fromHeader; // false: only decoding tells
    };
    const Case kCases[] = {
        {"plain.jpg", plain, true},
        {"exif-mm.jpg", fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(6, true)), true},
        {"exif-ii.jpg", fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(8, false)), true},
        // The later segment wins unless it names no orientation.
        {"two-exif.jpg",
         fixtures::SpliceApp1(fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(5, true)),
                              fixtures::MakeExifPayload(3, false)),
         true},
        {"exif-then-none.jpg",
         fixtures::SpliceApp1(fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(5, true, 4)),
                              fixtures::MakeExifPayload(7, false)),
         true},
        {"odd-orientation.jpg", fixtures::SpliceApp1(plain, fixtures::MakeExifPayload(9, true)), true},
        {"grey.jpg", fixtures::MakeRampJpeg(33, 17, 1, false), true},
        {"progressive.jpg", fixtures::MakeRampJpeg(301, 199, 3, true), true},
        // Fill bytes before a marker.
        {"fill.jpg", plain.substr(0, 2) + "\xFF\xFF" + plain.substr(2), true},
        {"picture.png", fixtures::MakePng(40, 30), true},
        {"wide.png", fixtures::MakePng(1, 300), true},
        // Bytes after the end marker: fine for the decoder, not trusted here.
        {"trailing.jpg", plain + "padding", false},
        {"turned.tif", ReadFileBytes(dir.File("turned.tif")), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write(c.name, c.bytes);
        wxImage image;
        // Every file here must decode, also those the header reader leaves alone. The decoded
        // image then serves as the reference for the header's values.
        ASSERT_TRUE(DecodeImageFile(image, path, wxBITMAP_TYPE_ANY));
        ImageFileHeader header;
        // Reading from the file and parsing the bytes in memory must come to the same verdict.
        ASSERT_EQ(ReadImageFileHeader(path, wxBITMAP_TYPE_ANY, &header), c.fromHeader);
        EXPECT_EQ(ParseImageFileHeader(c.bytes.data(), c.bytes.size(), wxBITMAP_TYPE_ANY, &header),
                  c.fromHeader);
        if (!c.fromHeader)
            continue;
        EXPECT_EQ(wxSize(header.width, header.height), image.GetSize());
        // The header uses 0 where the image has no orientation option. Comparing with the decoder,
        // not with fixed numbers, also covers the file with orientation 9, outside the valid 1 to
        // 8.
        EXPECT_EQ(header.orientation, image.HasOption(kImageOptionOrientation)
                                          ? image.GetOptionInt(kImageOptionOrientation)
                                          : 0);
    }
}

TEST(ImageFileHeader, LeavesEveryDoubtfulFileToTheDecoder)
{
    ScopedTempDir dir;
    const std::string jpeg = fixtures::MakeJpeg(64, 48);
    const std::string png = fixtures::MakePng(40, 30);
    // The signature takes 8 bytes, the length and name of the first chunk 8 and its data 13, so
    // its checksum starts at byte 29. Flipping one bit there is enough to spoil it.
    std::string badCrc = png;
    badCrc[29] = char(badCrc[29] ^ 1);
    // Byte 24 is the bit depth, right after the 4-byte width and height; 3 is not a depth that PNG
    // allows.
    std::string badDepth = png;
    badDepth[24] = 3;
    // The frame header's precision byte of a 12-bit file.
    std::string twelveBits = jpeg;
    // Finds the baseline frame marker. The position must be valid before it is used as an index.
    // The marker and the segment length take two bytes each, which puts the precision at frame +
    // 4.
    const size_t frame = twelveBits.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    twelveBits[frame + 4] = 12;
    std::string arithmetic = jpeg;
    // Marker 0xC9 announces a frame with arithmetic coding instead of the baseline one.
    arithmetic[frame + 1] = char(0xC9);
    struct Case {
        std::string name, bytes;
        wxBitmapType type;
    };
    // The cases cover cut files, a scan without a frame before it, unsupported coding, damaged PNG
    // fields, a type that contradicts the content, and empty input. Each must give false from the
    // file and from memory alike.
    const Case kCases[] = {
        {"half.jpg", jpeg.substr(0, jpeg.size() / 2), wxBITMAP_TYPE_ANY},
        {"kaputt.jpg", jpeg.substr(0, 300), wxBITMAP_TYPE_ANY},
        {"no-frame.jpg", std::string("\xFF\xD8\xFF\xDA\x00\x02\xFF\xD9", 8), wxBITMAP_TYPE_ANY},
        {"twelve.jpg", twelveBits, wxBITMAP_TYPE_ANY},
        {"arithmetic.jpg", arithmetic, wxBITMAP_TYPE_ANY},
        {"half.png", png.substr(0, png.size() / 2), wxBITMAP_TYPE_ANY},
        {"crc.png", badCrc, wxBITMAP_TYPE_ANY},
        {"depth.png", badDepth, wxBITMAP_TYPE_ANY},
        {"asked-as-jpeg.png", png, wxBITMAP_TYPE_JPEG},
        {"asked-as-png.jpg", jpeg, wxBITMAP_TYPE_PNG},
        {"empty.jpg", "", wxBITMAP_TYPE_ANY},
        {"text.jpg", "not a picture", wxBITMAP_TYPE_ANY},
    };
    for (const Case& c : kCases) {
        const std::string path = dir.Write(c.name, c.bytes);
        ImageFileHeader header;
        EXPECT_FALSE(ReadImageFileHeader(path, c.type, &header)) << c.name;
        EXPECT_FALSE(ParseImageFileHeader(c.bytes.data(), c.bytes.size(), c.type, &header)) << c.name;
    }
    ImageFileHeader header;
    EXPECT_FALSE(ReadImageFileHeader(dir.File("missing.jpg"), wxBITMAP_TYPE_ANY, &header));
    EXPECT_FALSE(ReadImageFileHeader(dir.Path(), wxBITMAP_TYPE_ANY, &header));

    // Above the pixel cap the loaders refuse the picture: so does the header.
    ScopedPixelCap cap(40 * 30 - 1);
    // The cap is 1199 pixels. The PNG has 40 x 30 = 1200, just one too many, and the JPEG has
    // 3072.
    EXPECT_FALSE(ParseImageFileHeader(jpeg.data(), jpeg.size(), wxBITMAP_TYPE_JPEG, &header));
    EXPECT_FALSE(ParseImageFileHeader(png.data(), png.size(), wxBITMAP_TYPE_PNG, &header));
}

// The order export decodes only the part of a photo its frame shows: the
// pixels that hold the cut must be what a whole decode at the same scale
// shows there, for every scale, at the picture's edges, for 4:2:0,
// greyscale and progressive files, into memory reused from one picture to
// the next; the cut lies in them where it lies in the whole decode, in
// eighths of a pixel. libjpeg starts the decoded columns at a block
// boundary and smooths the colours of the band's outer columns as at a
// picture's edge: those may differ a little.
TEST(JPEGCutDecoding, TheCutIsWhatTheWholeDecodeShowsThere)
{
    struct Picture {
        const char* what;
        std::string bytes;
    };
    // 1203 x 805 is no multiple of 8 in either direction, so the last blocks are only partly
    // filled and most scales do not divide the size evenly.
    const Picture kPictures[] = {
        {"photo, 4:2:0", fixtures::MakePhotoJpeg(1203, 805, 7)},
        {"greyscale, progressive", fixtures::MakeRampJpeg(1203, 805, 1, true)},
        {"colour, progressive", fixtures::MakeRampJpeg(1203, 805, 3, true)},
    };
    struct Case {
        const char* what;
        wxSize minimum;
        wxRect cut; // stored pixels; empty: whole
    };
    // The minimum selects the scale: for a width of 700, 4/8 gives only about 602, so 5/8 is
    // taken. The one-pixel cut at 7/8 is just 7 eighths wide, less than one decoded pixel.
    const Case kCases[] = {
        {"whole, full size", {0, 0}, {}},
        {"inside, full size", {0, 0}, {333, 222, 401, 307}},
        {"at the right and bottom edges, 5/8", {700, 0}, {803, 500, 400, 305}},
        {"at the left and top edges, 3/8", {400, 300}, {0, 0, 517, 611}},
        {"one pixel, 7/8", {1000, 0}, {600, 400, 1, 1}},
        {"rows across the whole width, 2/8", {300, 0}, {0, 101, 1203, 77}},
        {"columns down the whole height, 6/8", {900, 0}, {611, 0, 123, 805}},
        {"whole again, 4/8", {600, 0}, {}},
    };
    ScopedTempDir dir;
    // Declared outside both loops so that each decode finds the buffer as the last one left it,
    // larger or smaller than needed.
    std::vector<unsigned char> pixels;
    for (const Picture& picture : kPictures) {
        SCOPED_TRACE(picture.what);
        const std::string path = dir.Write("photo.jpg", picture.bytes);
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.what);
            const wxImage whole =
                LoadBytes(picture.bytes, wxBITMAP_TYPE_JPEG, c.minimum.x, c.minimum.y);
            ASSERT_TRUE(whole.IsOk());
            // The same function and minimums as in the whole decode, so n is the scale both
            // pictures share.
            const int n =
                JPEGLoadHandler::ChooseScaleNumerator(1203, 805, c.minimum.x, c.minimum.y, 0, 0);
            const wxRect cut = c.cut.IsEmpty() ? wxRect(0, 0, 1203, 805) : c.cut;
            wxSize size;
            wxRect region;
            ASSERT_TRUE(DecodeJpegFileInto(path, c.minimum, c.cut, pixels, &size, &region));
            // The cut at its place in eighths, inside what was decoded,
            // which starts less than a block of blocks before it.
            ASSERT_EQ(wxSize(cut.width * n, cut.height * n), region.GetSize());
            ASSERT_TRUE(wxRect(0, 0, size.x * 8, size.y * 8).Contains(region));
            // Cut and region must lie a whole number of decoded pixels apart, or the two pictures
            // could not be compared pixel by pixel. For the cut at x = 333 in full size, a decode
            // starting at column 320 gives region.x = 2664 - 2560 = 104 and left = 320.
            ASSERT_EQ(0, (cut.x * n - region.x) % 8);
            ASSERT_EQ(0, (cut.y * n - region.y) % 8);
            const int left = (cut.x * n - region.x) / 8;
            const int top = (cut.y * n - region.y) / 8;
            // Up to 15 extra columns may come before the cut, but no whole extra row: columns
            // start at block boundaries, rows can be dropped singly.
            EXPECT_LT(region.x, 16 * 8);
            EXPECT_LT(region.y, 8);
            // GetRight() is the last position inside the rectangle, hence the + 1. Less than one
            // decoded pixel may be left over after the cut.
            EXPECT_LT(size.x * 8 - (region.GetRight() + 1), 8);
            EXPECT_LT(size.y * 8 - (region.GetBottom() + 1), 8);
            // Guards the raw pointer reads below: the decoded part must lie inside the whole
            // picture, and the buffer must hold 3 bytes for each of its pixels.
            ASSERT_TRUE(wxRect(whole.GetSize()).Contains(wxRect(left, top, size.x, size.y)));
            ASSERT_GE(pixels.size(), size_t(size.x) * size_t(size.y) * 3);
            int worstInside = 0;
            int worstAtBandEdges = 0;
            for (int y = 0; y < size.y; ++y)
                for (int x = 0; x < size.x; ++x) {
                    const unsigned char* ours = &pixels[(size_t(y) * size_t(size.x) + size_t(x)) * 3];
                    const unsigned char* theirs =
                        whole.GetData()
                        + (size_t(top + y) * size_t(whole.GetWidth()) + size_t(left + x)) * 3;
                    const bool atBandEdge = x == 0 || x == size.x - 1;
                    // Keeps the largest difference for each group, so a bad decode gives one
                    // failure and not one for every pixel.
                    int& worst = atBandEdge ? worstAtBandEdges : worstInside;
                    for (int s = 0; s < 3; ++s)
                        worst = std::max(worst, std::abs(int(ours[s]) - int(theirs[s])));
                }
            // Inside the band the two decodes must be identical; only its first and last column
            // get the tolerance of 24 levels.
            EXPECT_EQ(0, worstInside);
            EXPECT_LE(worstAtBandEdges, 24);
        }
    }
}

TEST(JPEGCutDecoding, RefusesWhatTheLoaderRefusesAndOtherFormats)
{
    ScopedTempDir dir;
    const std::string bytes = fixtures::MakePhotoJpeg(640, 480, 3);
    struct Case {
        const char* what;
        std::string path;
        wxRect cut;
    };
    // An empty cut asks for the whole picture, so the PNG and the missing file are not refused
    // because of their cut.
    const Case kCases[] = {
        // The cut's rows lie in the part that is there, but the rest of the
        // file is read as well.
        {"cut short below the cut", dir.Write("short.jpg", bytes.substr(0, bytes.size() * 2 / 3)),
         {0, 0, 640, 16}},
        {"a PNG", dir.Write("picture.png", fixtures::MakePng(64, 64)), {}},
        {"no file", dir.File("missing.jpg"), {}},
    };
    std::vector<unsigned char> pixels;
    for (const Case& c : kCases) {
        wxSize size;
        wxRect region;
        EXPECT_FALSE(DecodeJpegFileInto(c.path, {0, 0}, c.cut, pixels, &size, &region)) << c.what;
    }
    // One row less than the 640 x 480 picture. The cut of 10 x 10 would fit easily, but the cap
    // counts the whole picture and not the part asked for.
    const ScopedPixelCap cap(640 * 479);
    wxSize size;
    wxRect region;
    EXPECT_FALSE(DecodeJpegFileInto(dir.Write("large.jpg", bytes), {0, 0}, {0, 0, 10, 10}, pixels,
                                    &size, &region))
        << "over the pixel cap";
}
