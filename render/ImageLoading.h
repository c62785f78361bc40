// Image loading as the whole program uses it: wx's image handlers with our own
// JPEG, TIFF and PNG loaders in place of the toolkit's, the image options they
// add, the pixel cap that refuses decompression bombs, and loading by MIME
// type that keeps the minimum size.
//
// Use: call InstallImageHandlers() once at start-up, on the GUI thread and
// before any other thread loads an image (the programs and every test binary
// that links render/ do so). From then on wxImage::LoadFile by type, by file
// name or through LoadImageByMime() may run on several threads at once, each
// thread with its own wxImage.
#pragma once

#include <wx/image.h>
#include <wx/stream.h>

#include <cstdint>
#include <string>
#include <vector>

// Options a caller sets before loading: the smallest acceptable decoded
// size. The JPEG loader decodes at the smallest scale of N/8 that still
// reaches both; other formats decode at full size. 0 or absent: no minimum.
constexpr char kImageOptionMinWidth[] = "MinWidth";
constexpr char kImageOptionMinHeight[] = "MinHeight";
// Set by the JPEG and TIFF loaders after a successful load when the file
// records an orientation other than 0 (1 upright, 2 to 8 mirrored or turned).
// The pixels are always in stored order: the orientation is only reported.
constexpr char kImageOptionOrientation[] = "Orientation";

// Replaces wx's JPEG, TIFF and PNG handlers by ours (after making sure all of
// wx's standard handlers are there). Safe to call again; never while another
// thread is loading.
void InstallImageHandlers();

// The largest picture, in pixels (width x height as stored in the file), that
// the loaders decode; anything larger fails before pixel memory is allocated.
// Default 300 megapixels. Thread-safe.
void SetImagePixelCap(uint64_t pixels);
uint64_t GetImagePixelCap();
bool IsWithinImagePixelCap(uint64_t width, uint64_t height);

// Decodes the first picture of the file `pathUtf8` as `type`
// (wxBITMAP_TYPE_ANY: a JPEG, PNG or TIFF file goes straight to its loader
// by its first bytes; any other to the first handler that recognises the
// data), like
// wxImage::LoadFile, but silently: nothing reaches wx's log, so worker
// threads can decode without touching wx's per-thread logging state. Options
// set on `image` before the call ("MinWidth", ...) are seen by our loaders.
// Returns false, with `image` invalid, when the file cannot be opened or
// decoded.
bool DecodeImageFile(wxImage& image, const std::string& pathUtf8, wxBitmapType type);

// Decodes the part of the JPEG file `pathUtf8` that shows `cut` (stored
// pixels; empty: the whole picture) at the smallest scale N/8 at which the
// whole picture still reaches `minimum` (as "MinWidth"/"MinHeight" do), into
// `pixels`, memory the caller reuses from one picture to the next: RGB,
// three bytes a pixel, row after row, `size` of them, the cut at `region`
// in eighths of them (JPEGLoadHandler::DecodeInto). False for a file that
// is no JPEG and for whatever the JPEG loader refuses. Silent; any thread.
bool DecodeJpegFileInto(const std::string& pathUtf8, const wxSize& minimum, const wxRect& cut,
                        std::vector<unsigned char>& pixels, wxSize* size, wxRect* region);

// What a picture file's header tells without decoding any pixel.
struct ImageFileHeader {
    int32_t width = 0;
    int32_t height = 0;
    // The Exif orientation the JPEG loader reports (the last APP1 segment
    // that names one wins); 0 when none is recorded.
    int orientation = 0;
};

// Reads the stored size (and for JPEG the Exif orientation) of a JPEG or PNG
// file from its header, without decoding: the markers up to the first scan
// of a JPEG, the IHDR chunk of a PNG. Answers only for a file that looks
// complete to the loaders: a header they accept, a size within the pixel
// cap, and the file's end marker (EOI, IEND) at its end, so that a file cut
// short is not taken for a picture. False for any other file, for a `type`
// other than wxBITMAP_TYPE_ANY that does not name the file's format, and
// whenever anything looks unusual: callers then decode to find out.
bool ReadImageFileHeader(const std::string& pathUtf8, wxBitmapType type, ImageFileHeader* header);
// The same over the whole file held in memory.
bool ParseImageFileHeader(const void* data, size_t size, wxBitmapType type,
                          ImageFileHeader* header);

// Loads an image from a stream by MIME type, like wxImage::LoadFile(stream,
// mimetype, index), but keeps "MinWidth" and "MinHeight" set on `image`
// before the call in force (wx drops every option when loading by MIME type).
// Returns false, with `image` invalid, when no handler knows the type or the
// load fails.
bool LoadImageByMime(wxImage& image, wxInputStream& stream, const wxString& mimetype,
                     int index = -1);
