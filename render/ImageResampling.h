// Resampling of a picture, or a region of it, to an exact size, for the
// order export's cut-outs (a decoded picture's cut shrunk to what the print
// needs) and for the bicubic scaling of the pictures shown. Several times
// faster than wx's high-quality and bicubic scaling, with the same kind of
// result: a side that shrinks averages the source pixels each target pixel
// covers, weighted by how much of each it covers (an exact box filter); a
// side that grows interpolates linearly between the two nearest source
// pixels; the bicubic form weighs the four source pixels around each target
// pixel by the cubic B-spline, wx's bicubic kernel. Both sides are done
// apart (separable), in fixed point.
//
// Any thread: works only on the images it is given.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// `image` resampled to `size`. Alpha, when present, is resampled with the same
// weights as the colours, independently of them (colours are not
// premultiplied), as wx's own scaling does. The same image (shared data) when
// it already has that size; an invalid image when `image` is invalid or a
// side of `size` is not positive.
wxImage ResampleImage(const wxImage& image, const wxSize& size);

// The same with the bicubic kernel, growing or shrinking.
wxImage ResampleImageBicubic(const wxImage& image, const wxSize& size);

// `image` scaled to `size` with `quality`: bicubic by ResampleImageBicubic,
// the other qualities by wx.
wxImage ScaleImage(const wxImage& image, const wxSize& size, wxImageResizeQuality quality);

// The `region` of `image` resampled as ResampleImage does to the size of
// `target`, written into `target`'s pixels (and alpha): the region is read
// where it lies, so a cut of a large picture is never copied out first, and
// `target` may be memory its owner reuses (an image over static data). The
// region is given in 1/`subpixels` of a pixel: the cut of a stored picture
// on a decode of it at N/8 lies on eighths of the decoded pixels, and
// rounding it to whole ones would move the cut-out by up to a pixel. A
// region on whole pixels of the target's size is copied. False, with
// `target` untouched, when an image is invalid, the region is empty or
// reaches outside `image`, or only one of the two has alpha.
bool ResampleRegionInto(const wxImage& image, const wxRect& region, wxImage& target,
                        int subpixels = 1);
