// Reads an SVG document of the supported subset into an SVGPathStore:
// "svg" (its viewBox only), "g", "path", "rect", "line", "polyline",
// "polygon" and "title"; presentation attributes given directly or in
// "style"; colour keywords and "#" hexadecimal colours; the six transform
// functions; path data without elliptical arcs. Other elements and attributes
// are ignored; constructs the reader cannot draw (an arc, an unknown colour,
// a bad number of transform arguments, a negative rectangle size, a nested
// path, malformed XML) throw agg::svg::exception and abort the document.
//
// Use: SVGReader reader(store); reader.Parse(data, size); then the store
// holds the paths and GetViewBox() the viewBox. One reader reads one
// document; the store must outlive it. The expat parser is freed on every
// exit, and a failed parse leaves the store partly filled for its owner to
// discard.
#pragma once

#include "render/SVGPathStore.h"
#include "render/SVGPathTokenizer.h"

#include <agg_color_rgba.h>

#include <wx/string.h>

#include <cstddef>
#include <exception>
#include <string>

struct XML_ParserStruct;
struct SVGReaderCallbacks;

class SVGReader {
public:
    // viewBox as given: min-x, min-y, width, height; all 0 without one.
    struct ViewBox {
        double minX = 0;
        double minY = 0;
        double width = 0;
        double height = 0;
    };

    explicit SVGReader(SVGPathStore& store);
    ~SVGReader();
    SVGReader(const SVGReader&) = delete;
    SVGReader& operator=(const SVGReader&) = delete;

    // Parses the whole buffer as one document; throws agg::svg::exception.
    void Parse(const char* data, size_t size);
    // The same for a file, read in blocks of 512 bytes.
    void ParseFile(const wxString& path);

    const ViewBox& GetViewBox() const { return viewBox_; }
    // The document's title (UTF-8, at most 255 bytes, control characters
    // turned into spaces once the parse succeeded).
    const std::string& GetTitle() const { return title_; }

private:
    friend struct SVGReaderCallbacks;

    // Creates the expat parser for one parse; FinishParse throws the first
    // failure, or expat's error when ok is false; FreeParser runs on every
    // exit.
    void StartParse();
    void FinishParse(bool ok);
    void FreeParser() noexcept;

    void start_element(const char* name, const char** attributes);
    void end_element(const char* name);
    void content(const char* text, int length);

    // Applies one attribute by the presentation rules; false for a name they
    // do not know (which the element may read itself).
    bool parse_attr(const char* name, const char* value);
    void parse_attr(const char** attributes);
    void parse_style(const char* text);
    void parse_path(const char** attributes);
    void parse_poly(const char** attributes, bool closePath);
    void parse_rect(const char** attributes);
    void parse_line(const char** attributes);
    void parse_view_box(const char** attributes);
    // Reads the attributes named names[0 .. count) as numbers into the
    // values of the same index (which keep theirs when absent) and applies
    // every other attribute by the presentation rules.
    void parse_numbers(const char** attributes, const char* const* names, double* values,
                       size_t count);
    void parse_path_data(const char* data);
    agg::rgba8 parse_color(const char* text);
    void parse_transform(const char* text);
    size_t parse_matrix(const char* text);
    size_t parse_translate(const char* text);
    size_t parse_rotate(const char* text);
    size_t parse_scale(const char* text);
    size_t parse_skew_x(const char* text);
    size_t parse_skew_y(const char* text);
    size_t parse_transform_args(const char* text, double* args, unsigned maxCount,
                                unsigned* count);

    SVGPathStore& store_;
    path_tokenizer tokenizer_;
    std::string title_;
    bool inTitle_ = false;
    bool inPath_ = false;
    std::string attributeName_;
    std::string attributeValue_;
    ViewBox viewBox_;

    // While a parse runs: the expat parser, and the first failure of a
    // handler, rethrown once expat has stopped (exceptions must not unwind
    // through expat's C frames).
    XML_ParserStruct* parser_ = nullptr;
    std::exception_ptr failure_;
};
