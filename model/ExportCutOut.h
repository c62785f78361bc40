// The picture the order export hands over for one photo frame: a cut of the
// user's picture, turned, mirrored and colour-corrected as the frame shows
// it, at exactly the size the print needs.
//
// Of a JPEG file only the part that shows the cut is decoded (its rows and
// the band of its columns), at the smallest scale N/8 at which the cut
// still covers the target, so a 24-megapixel photo in a small frame never
// decodes at full size; the cut is resampled straight out of that decode
// (ResampleRegionInto, area averaging when shrinking), from where its edges
// lie between the decoded pixels, and the corrections are applied to the
// result, as the designer draws its boxes. Other formats are decoded whole.
// No process-wide setting is used, so the GUI thread may be scaling
// pictures at the same time.
//
// The order export makes its cut-outs one after another on each worker
// thread: an ExportCutOut per worker keeps the memory of its last decode
// and cut-out for the next picture, so that each picture writes into pages
// already touched instead of fresh ones (fresh pages and copies were the
// larger part of an export's cost). One thread at a time per object; the
// proxy locks itself.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

#include <cstdint>
#include <vector>

class FileImageProxy;
class ImageReference;
class RotatedImageProxy;

// What the order export makes of the picture of `reference` (`whole`: its
// size as shown) in a frame of `inner` size. False when the picture goes
// over unchanged: it is used nearly whole at nearly full size, or the crop
// is empty. Else `cut` is the crop made one pixel taller (so that rounding
// in the lab's scaling never leaves a blank last line) and clamped into the
// picture, `target` the size of the cut-out (the frame's where the print
// needs less than 80 per cent of the crop's width, else the crop's), and
// `width` the crop width the book records for it.
bool ChooseExportCut(const ImageReference& reference, const wxSize& inner, const wxSize& whole,
                     wxRect* cut, wxSize* target, int32_t* width);

class ExportCutOut {
public:
    // `cut`: a rectangle of the corrected picture (RotatedImageProxy pixels),
    // inside the picture. `target`: the size of the result, both sides > 0.
    // A picture that cannot be decoded gives the proxy's stand-in (black).
    // The result may lie in this object's memory: it stays valid until the
    // next Make or the object's end, whichever comes first.
    wxImage Make(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target);

private:
    // The region of the picture file's decode that shows the stored cut,
    // resampled to `storedTarget`; an invalid image when the file cannot be
    // decoded.
    wxImage CutFromDecode(FileImageProxy& file, const wxRect& stored, const wxSize& storedTarget);

    std::vector<unsigned char> decoded_;
    std::vector<unsigned char> made_;
};

// One cut-out in memory of its own (ExportCutOut::Make).
wxImage MakeExportCutOut(RotatedImageProxy& picture, const wxRect& cut, const wxSize& target);
