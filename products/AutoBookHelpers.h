// The small steps of the automatic photo book that do not depend on the
// page: a picture's orientation and resolution, how many pictures each
// content page gets, and putting a picture, a background or a title into a
// box. Chance comes from a RandomDraw (0 to 32767), RandomInt unless a test
// hands in its own.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class ElementContainer;
class ImageElement;
class ImageProxy;
class TextElement;

using RandomDraw = std::function<int32_t()>;

// RandomInt.
RandomDraw DefaultRandomDraw();
// A random index into a list of `count` entries, MulDivRound(count - 1, r,
// 32767): the first and the last entry have half the others' chance.
size_t RandomIndex(size_t count, const RandomDraw& draw);

// Wider than high as stored, the answer turned for an Exif orientation of 5
// to 8 (a quarter turn): a square picture is portrait unless turned.
bool IsLandscapeImage(ImageProxy& image);
// Whether a picture of `size` pixels, enlarged at most maxScaling times,
// covers a page of pageWidth x pageHeight layout pixels in one of its two
// orientations. A picture without a usable size never does.
bool HasPrintResolution(const wxSize& size, uint32_t maxScaling, uint32_t pageWidth,
                        uint32_t pageHeight);
// The smallest picture that passes HasPrintResolution upright: the page
// over maxScaling, rounded up (0 counts as 1).
wxSize MinimumPrintSize(uint32_t maxScaling, uint32_t pageWidth, uint32_t pageHeight);

// A picture an import left out: its file name and its size as stored (not
// positive: the file could not be read as a picture).
struct RefusedPicture {
    wxString name;
    wxSize size;
};
// What the import tells about the pictures it left out: how many lacked the
// resolution (files that cannot be read count among them), then each one by
// name with its size or that it is no readable picture (the first
// kMaxNamedRefusals, then how many more), then the size a picture needs.
// Empty when nothing was left out.
inline constexpr size_t kMaxNamedRefusals = 12;
wxString RefusedPicturesMessage(const std::vector<RefusedPicture>& refused, const wxSize& minimum);

// How many pictures each of `pages` content pages gets for `images`
// pictures and layouts of minBoxes to maxBoxes boxes: all minBoxes or all
// maxBoxes at the two ends, else a random spread. Every count lies within
// the limits and their sum never exceeds `images` (more than `images` only
// when even minBoxes on every page needs more).
std::vector<uint32_t> DistributeImageCounts(uint32_t images, uint32_t pages, uint32_t minBoxes,
                                            uint32_t maxBoxes, const RandomDraw& draw);

// The picture (turned by its Exif orientation) into the box, shown from its
// top-left corner; null empties the box.
void SetBoxImage(ImageElement& box, ImageProxy* image);
// The picture as the page's background, covering the whole page: of a wider
// picture the left part shows, of a taller one the bottom part. Null
// removes the background picture.
void SetPageBackground(ElementContainer& page, ImageProxy* image);
// A background from `list`, read as pairs (left design, right design): one
// entry serves every page, an odd last entry is never used, none removes the
// background picture.
void PickRandomBackground(ElementContainer& page, const std::vector<ImageProxy*>& list,
                          bool rightSide, const RandomDraw& draw);
// The text into the box at the largest size that still fits, growing or
// shrinking from the box's size; a text too long for 1 point stays at 1.
void FitTextToBox(TextElement& box, const wxString& text);
// FitTextToBox on the container's first text box, if it has one.
void SetFirstTextBox(ElementContainer& container, const wxString& text);
