/*
 * Makes JPEG, PNG and TIFF pictures and Exif data for tests, and compares pictures. The JPEG
 * makers hand EncodeJpeg a function that fills one row at a time, while QuadrantColour decides the
 * pixels of the quadrant pictures in all three formats. JPEGs and PNGs come back as byte strings;
 * TIFFs go to a file, whose orientation ReadTiffOrientation can read back. The noise is computed
 * from the seed alone, so equal arguments give equal pixels.
 */
#include "tests/support/ImageFixtures.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include <jpeglib.h>
#include <tiffio.h>

namespace fixtures {

// With an odd size the middle column and row count as right and bottom: at width 5, columns 0 and
// 1 are left, 2 to 4 right.
wxColour QuadrantColour(int x, int y, int width, int height)
{
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom)
        return right ? wxColour(0, 255, 0) : wxColour(255, 0, 0);
    return right ? wxColour(255, 255, 255) : wxColour(0, 0, 255);
}

namespace {

std::vector<unsigned char> QuadrantRow(int y, int width, int height)
{
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) {
        const wxColour c = QuadrantColour(x, y, width, height);
        row[size_t(x) * 3] = c.Red();
        row[size_t(x) * 3 + 1] = c.Green();
        row[size_t(x) * 3 + 2] = c.Blue();
    }
    return row;
}

// 0x0112 is written as 01 12 when big, else as 12 01.
void Put16(std::string& out, uint16_t v, bool big)
{
    if (big) {
        out += char(v >> 8);
        out += char(v & 0xFF);
    } else {
        out += char(v & 0xFF);
        out += char(v >> 8);
    }
}

// The halves swap along with the bytes: 8 becomes 00 00 00 08 when big, else 08 00 00 00.
void Put32(std::string& out, uint32_t v, bool big)
{
    if (big) {
        Put16(out, uint16_t(v >> 16), true);
        Put16(out, uint16_t(v & 0xFFFF), true);
    } else {
        Put16(out, uint16_t(v & 0xFFFF), false);
        Put16(out, uint16_t(v >> 16), false);
    }
}

} // namespace

std::string EncodeJpeg(int width, int height, int components, int quality, bool progressive,
                       const std::function<void(int y, unsigned char* row)>& fillRow)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard error manager ends the process on a fatal libjpeg error, so no failure is
    // returned to the caller.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates and enlarges it itself. Pointer and size are
    // final only after jpeg_finish_compress, and the buffer is ours to free.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that must be set before; they also reset quality
    // and scan layout, so those must follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(width) * size_t(components));
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        fillRow(int(cinfo.next_scanline), row.data());
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

std::string MakeJpeg(int width, int height, int quality)
{
    // The rows repeat per half, so two rows serve the whole picture.
    const std::vector<unsigned char> top = QuadrantRow(0, width, height);
    const std::vector<unsigned char> bottom = QuadrantRow(height - 1, width, height);
    return EncodeJpeg(width, height, 3, quality, false, [&](int y, unsigned char* row) {
        const std::vector<unsigned char>& source = y >= height / 2 ? bottom : top;
        std::copy(source.begin(), source.end(), row);
    });
}

// Draws colour gradients, a brighter, warmer disc placed by the seed, and faint tiles, then adds
// grain to each pixel.
std::string MakePhotoJpeg(int width, int height, uint32_t seed, int quality)
{
    uint32_t noise = seed * 2654435761u + 1;
    // The remainders scale to a point inside the picture: seed 500 at width 1000 gives cx = 500 *
    // 1000 / 997 = 501.
    const int cx = int(seed % 997) * width / 997, cy = int(seed % 991) * height / 991;
    // Kept squared so that the test per pixel needs no root: width 1000 gives radius 200, so
    // 40000.
    const int radius2 = (width / 5) * (width / 5);
    return EncodeJpeg(width, height, 3, quality, false, [&](int y, unsigned char* row) {
        for (int x = 0; x < width; ++x) {
            // The state is captured by reference and runs on from row to row, so the picture
            // depends on rows being asked in order. Overflow wraps, as unsigned arithmetic
            // defines.
            noise = noise * 1664525u + 1013904223u;
            // The top five bits give 0 to 31, so grain lies between -16 and 15. All three channels
            // share it, which varies brightness rather than hue.
            const int grain = int(noise >> 27) - 16;
            const int dx = x - cx, dy = y - cy;
            const bool inside = dx * dx + dy * dy < radius2;
            const int r = 40 + 150 * x / width + (inside ? 50 : 0) + grain;
            // Tiles of 37 x 53 pixels add 0 to 36 to green: at (40, 60) it is (1 + 1) % 7 * 6 =
            // 12.
            const int g = 60 + 120 * y / height + ((x / 37 + y / 53) % 7) * 6 + grain;
            const int b = 200 - 140 * (x + y) / (width + height) + (inside ? -40 : 0) + grain;
            row[size_t(x) * 3] = (unsigned char)std::clamp(r, 0, 255);
            row[size_t(x) * 3 + 1] = (unsigned char)std::clamp(g, 0, 255);
            row[size_t(x) * 3 + 2] = (unsigned char)std::clamp(b, 0, 255);
        }
    });
}

std::string MakeNoiseJpeg(int width, int height, uint32_t seed, int quality)
{
    uint32_t noise = seed * 2654435761u + 1;
    return EncodeJpeg(width, height, 3, quality, false, [&](int, unsigned char* row) {
        for (size_t i = 0; i < size_t(width) * 3; ++i) {
            noise = noise * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after short
            // periods.
            row[i] = static_cast<unsigned char>(noise >> 24);
        }
    });
}

std::string MakeRampJpeg(int width, int height, int components, bool progressive)
{
    return EncodeJpeg(width, height, components, 75, progressive, [&](int, unsigned char* row) {
        // The cast wraps at 256: byte 36 is 252, byte 37 is 259 - 256 = 3.
        for (size_t i = 0; i < size_t(width) * size_t(components); ++i)
            row[i] = static_cast<unsigned char>(i * 7);
    });
}

std::string MakeExifPayload(uint16_t value, bool bigEndian, uint16_t type, uint32_t count)
{
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop.
    std::string out("Exif\0\0", 6);
    out += bigEndian ? "MM" : "II";
    Put16(out, 42, bigEndian);
    // Offsets count from the byte order mark, not from "Exif": 2 bytes of mark, 2 of the number 42
    // and 4 of this offset make 8.
    Put32(out, 8, bigEndian);        // first directory right after the header
    Put16(out, 1, bigEndian);        // one entry
    Put16(out, 0x0112, bigEndian);
    Put16(out, type, bigEndian);
    Put32(out, count, bigEndian);
    Put16(out, value, bigEndian);
    // Fills the four-byte value field, of which `value` takes the first two bytes.
    Put16(out, 0, bigEndian);
    Put32(out, 0, bigEndian);        // no next directory
    return out;
}

std::string SpliceApp1(const std::string& jpeg, const std::string& payload)
{
    // The segment length counts its own two bytes but not the marker: the 32 bytes of
    // MakeExifPayload give 34, written 00 22. It has 16 bits, so a payload may have at most 65533
    // bytes.
    const size_t length = payload.size() + 2;
    std::string segment;
    segment += char(0xFF);
    segment += char(0xE1);
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += payload;
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

bool WriteTiff(const std::string& path, int width, int height, uint16_t orientation)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(16));
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    if (orientation != 0)
        TIFFSetField(tif, TIFFTAG_ORIENTATION, orientation);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        std::vector<unsigned char> row = QuadrantRow(y, width, height);
        // A failed row ends the loop, but the file is still closed below.
        ok = TIFFWriteScanline(tif, row.data(), uint32_t(y), 0) == 1;
    }
    TIFFClose(tif);
    return ok;
}

uint16_t ReadTiffOrientation(const std::string& path)
{
    TIFF* tif = TIFFOpen(path.c_str(), "r");
    if (!tif)
        return 0;
    uint16_t orientation = 0;
    // TIFFGetField does not fill in the default for this tag, so a missing tag can be told from an
    // explicit 1.
    if (!TIFFGetField(tif, TIFFTAG_ORIENTATION, &orientation))
        orientation = 0;
    TIFFClose(tif);
    return orientation;
}

std::string MakePng(int width, int height)
{
    // The pixels start uninitialised (false); the loops set each one.
    wxImage image(width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const wxColour c = QuadrantColour(x, y, width, height);
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return std::string();
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool NearColour(const wxColour& a, const wxColour& b, int tolerance)
{
    // The channels are subtracted as int, so a negative difference does not wrap.
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance
        && std::abs(a.Blue() - b.Blue()) <= tolerance;
}

bool IsBlack(const wxImage& image)
{
    const size_t bytes = size_t(image.GetWidth()) * size_t(image.GetHeight()) * 3;
    return std::all_of(image.GetData(), image.GetData() + bytes,
                       [](unsigned char v) { return v == 0; });
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

bool SameData(const wxImage& a, const wxImage& b)
{
    // The sizes must match first, or memcmp could read past the smaller picture.
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

} // namespace fixtures
