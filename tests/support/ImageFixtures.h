// Picture files for tests, made in memory: JPEGs (with spliced Exif segments),
// TIFFs written with libtiff, PNGs. Every picture shows four solid quadrants,
// so a test can tell whether pixels were turned or mirrored:
//   top-left red, top-right green, bottom-left blue, bottom-right white.
#pragma once

#include <wx/colour.h>
#include <wx/image.h>

#include <cstdint>
#include <functional>
#include <string>

namespace fixtures {

// The quadrant colour at (x, y) of a width x height picture.
wxColour QuadrantColour(int x, int y, int width, int height);

// Encodes a width x height JPEG of `components` (1 grey, 3 RGB) with libjpeg;
// `fillRow` writes row y, rows asked top to bottom.
std::string EncodeJpeg(int width, int height, int components, int quality, bool progressive,
                       const std::function<void(int y, unsigned char* row)>& fillRow);

// A baseline JPEG of the quadrant picture, encoded with libjpeg.
std::string MakeJpeg(int width, int height, int quality = 80);

// A JPEG with photo-like content (gradients, soft shapes and grain, so that
// its entropy-coded data is as dense as a camera's), different per seed.
// Used by benchmarks, where the quadrant picture would decode unrealistically
// fast.
std::string MakePhotoJpeg(int width, int height, uint32_t seed, int quality = 90);

// A JPEG of random pixels, different per seed: as large as a JPEG of its
// size gets, and nothing in it compresses further.
std::string MakeNoiseJpeg(int width, int height, uint32_t seed, int quality = 90);

// A JPEG whose every row is the same byte ramp, grey (`components` 1) or RGB
// (3), baseline or progressive, at the encoder's default quality.
std::string MakeRampJpeg(int width, int height, int components, bool progressive);

// The payload of an APP1 Exif segment whose first directory holds one entry
// with tag 0x0112 (orientation), the given type and count, and `value` in the
// first two bytes of the value field. `bigEndian` selects "MM", else "II".
std::string MakeExifPayload(uint16_t value, bool bigEndian, uint16_t type = 3, uint32_t count = 1);

// `jpeg` with an APP1 segment carrying `payload` inserted right after the
// start-of-image marker (so several calls stack segments in reverse order).
std::string SpliceApp1(const std::string& jpeg, const std::string& payload);

// Writes an 8-bit RGB TIFF of the quadrant picture with libtiff, with the
// orientation tag set to `orientation` (0: no tag). Returns false on failure.
bool WriteTiff(const std::string& path, int width, int height, uint16_t orientation);

// The TIFF orientation tag of the first directory of a file, 0 when absent.
uint16_t ReadTiffOrientation(const std::string& path);

// A PNG of the quadrant picture (needs wx's PNG handler installed).
std::string MakePng(int width, int height);

// Whether two colours differ by at most `tolerance` in every channel.
bool NearColour(const wxColour& a, const wxColour& b, int tolerance = 24);

// Whether every pixel of the picture is black (alpha not looked at).
bool IsBlack(const wxImage& image);

// The colour of one pixel (alpha not looked at).
wxColour PixelAt(const wxImage& image, int x, int y);

// Whether two pictures have the same size and the same colours in every
// pixel (alpha not looked at).
bool SameData(const wxImage& a, const wxImage& b);

} // namespace fixtures
