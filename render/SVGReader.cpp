/*
 * Turns SVG markup into paths and attributes in the store, driven by expat. Parse and ParseFile
 * feed it bytes, the static callbacks pass its events to start_element, end_element and content,
 * and the shape handlers there put attributes and vertices into the store between begin_path and
 * end_path. Attribute values go through one dispatcher, parse_attr, whether they come from an
 * element or from a "style" text. An exception in a handler is parked in failure_ and leaves
 * through FinishParse, so StartParse, the XML_Parse calls and FinishParse must run in that order.
 */
#include "render/SVGReader.h"

#include "render/SVGException.h"
#include "render/SVGNumbers.h"

#include <agg_basics.h>
#include <agg_trans_affine.h>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// expat takes lengths as int: longer buffers go in pieces.
constexpr size_t kMaxPiece = size_t(1) << 30;
constexpr size_t kFileBlock = 512;
constexpr size_t kMaxTitle = 255;
// A longer text is rejected in parse_color without a lookup.
constexpr size_t kMaxColourName = 21;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Needs a character that IsHexDigit accepts. Setting bit 0x20 turns capitals into small letters:
// 'B' becomes 'b', which gives 1 + 10 = 11.
int HexValue(char c)
{
    return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
}

// Tests single characters only, so a sign does not split a run: "10-5" counts as one argument, "10
// -5" as two.
bool IsTransformNumeric(char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

// Reads the runs of number characters in [p, end) into args and answers how
// many there were; throws when there are more than maxCount.
unsigned ReadNumberRuns(const char* p, const char* end, double* args, unsigned maxCount)
{
    unsigned count = 0;
    while (p < end) {
        // Whatever is not a number character separates, so the opening bracket, commas and blanks
        // need no handling of their own.
        if (!IsTransformNumeric(*p)) {
            ++p;
            continue;
        }
        const char* run = p;
        while (p < end && IsTransformNumeric(*p))
            ++p;
        // Checked before the write, so args never gets more than maxCount values. Entries beyond
        // the returned count keep what the caller put there.
        if (count >= maxCount)
            throw agg::svg::exception("parse_transform_args: Too many arguments");
        args[count++] = ReadSVGNumberPrefix(run, p);
    }
    return count;
}

bool Equals(const char* a, const char* b)
{
    return std::strcmp(a, b) == 0;
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// The order of the arguments matters for NaN: std::max returns its first argument when the
// comparison is false, so NaN becomes 0.
double FactorToUnit(double value)
{
    return std::min(1.0, std::max(0.0, value));
}

// Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128. The clamp keeps the
// result within 0 to 255.
agg::int8u OpacityToAlpha(double value)
{
    return agg::int8u(FactorToUnit(value) * 255 + 0.5);
}

// The error message prints the line with %d, which needs an int, while XML_Size is unsigned and
// may be wider.
int LineNumber(XML_Size line)
{
    return line > XML_Size(INT_MAX) ? INT_MAX : int(line);
}

} // namespace

// expat's C callbacks. A failure is kept and expat stopped, because an
// exception must not unwind through expat's C frames; callbacks that expat
// still delivers after the stop are ignored.
struct SVGReaderCallbacks {
    template <class Work>
    static void Guard(void* userData, const Work& work)
    {
        SVGReader* reader = static_cast<SVGReader*>(userData);
        // Only the first failure is kept; work done after it would run on a reader whose state is
        // half changed.
        if (reader->failure_)
            return;
        try {
            work(*reader);
        } catch (...) {
            reader->failure_ = std::current_exception();
            // XML_FALSE makes the stop final, so XML_Parse reports an error, the feeding loop ends
            // and FinishParse finds failure_.
            XML_StopParser(reader->parser_, XML_FALSE);
        }
    }

    static void XMLCALL StartElement(void* userData, const XML_Char* name,
                                     const XML_Char** attributes)
    {
        Guard(userData, [&](SVGReader& r) { r.start_element(name, attributes); });
    }

    static void XMLCALL EndElement(void* userData, const XML_Char* name)
    {
        Guard(userData, [&](SVGReader& r) { r.end_element(name); });
    }

    static void XMLCALL Characters(void* userData, const XML_Char* text, int length)
    {
        Guard(userData, [&](SVGReader& r) { r.content(text, length); });
    }
};

SVGReader::SVGReader(SVGPathStore& store) : store_(store) {}

SVGReader::~SVGReader()
{
    FreeParser();
}

// Clears a failure left from before, so that FinishParse cannot rethrow an old one. The title, the
// viewBox and the inTitle_ and inPath_ flags are not reset, which limits a reader to one document.
void SVGReader::StartParse()
{
    FreeParser();
    failure_ = nullptr;
    parser_ = XML_ParserCreate(nullptr);
    if (parser_ == nullptr)
        throw agg::svg::exception("Couldn't allocate memory for parser");
    // Guard casts this pointer back to the reader, so it must be set before the first XML_Parse.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &SVGReaderCallbacks::StartElement,
                          &SVGReaderCallbacks::EndElement);
    XML_SetCharacterDataHandler(parser_, &SVGReaderCallbacks::Characters);
}

// Must run while parser_ still exists, since the error code and line are read from it. A handler's
// failure goes first, because expat itself would then only report that parsing was aborted.
void SVGReader::FinishParse(bool ok)
{
    if (failure_) {
        // The member is emptied before the throw, so the reader does not hold on to the exception.
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
    if (!ok) {
        // XML_ErrorString gives null for a code it does not know, hence the fallback text.
        const XML_LChar* text = XML_ErrorString(XML_GetErrorCode(parser_));
        throw agg::svg::exception("%s at line %d\n", text != nullptr ? text : "XML error",
                                  LineNumber(XML_GetCurrentLineNumber(parser_)));
    }
    for (char& c : title_) {
        // Without the cast, UTF-8 bytes from 128 up would be negative where char is signed and
        // would be turned into spaces too.
        if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    }
}

// Resetting the pointer makes repeated calls harmless: Parse frees the parser on leaving, and the
// destructor calls this again.
void SVGReader::FreeParser() noexcept
{
    if (parser_ != nullptr) {
        XML_ParserFree(parser_);
        parser_ = nullptr;
    }
}

void SVGReader::Parse(const char* data, size_t size)
{
    // Frees the parser when the function is left, including when StartParse or FinishParse throws.
    struct Release {
        SVGReader& reader;
        ~Release() { reader.FreeParser(); }
    } release{*this};

    StartParse();
    bool ok = true;
    // The strict comparison leaves the last piece, even a full one, for the call with XML_TRUE
    // that ends the document. A buffer of 2^30 + 5 bytes goes as 2^30 and then 5. An empty buffer
    // goes straight to the final call, where expat reports that no element was found.
    while (ok && size > kMaxPiece) {
        ok = XML_Parse(parser_, data, int(kMaxPiece), XML_FALSE) == XML_STATUS_OK;
        data += kMaxPiece;
        size -= kMaxPiece;
    }
    if (ok)
        ok = XML_Parse(parser_, data, int(size), XML_TRUE) == XML_STATUS_OK;
    FinishParse(ok);
}

void SVGReader::ParseFile(const wxString& path)
{
    // The file is opened in the initialiser, so it has an owner from the start and is closed on
    // the throwing paths as well.
    struct Release {
        SVGReader& reader;
        std::FILE* file;
        ~Release()
        {
            reader.FreeParser();
            if (file != nullptr)
                std::fclose(file);
        }
    } release{*this, std::fopen(path.utf8_str(), "rb")};

    if (release.file == nullptr)
        throw agg::svg::exception("Couldn't open file %s", static_cast<const char*>(path.utf8_str()));
    StartParse();
    char block[kFileBlock];
    bool ok = true;
    for (;;) {
        const size_t length = std::fread(block, 1, sizeof block, release.file);
        // A short block ends the document. A file of 1024 bytes takes three reads, 512, 512 and 0,
        // and the empty one is passed on with XML_TRUE to finish the parse.
        const bool last = length < sizeof block;
        ok = XML_Parse(parser_, block, int(length), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        if (!ok || last)
            break;
    }
    FinishParse(ok);
}

// Names are compared whole and with case, so a prefixed name such as "svg:path" counts as any
// other element. Shapes are stored completely here; only "title", "g" and "path" leave something
// for end_element to undo.
void SVGReader::start_element(const char* name, const char** attributes)
{
    if (Equals(name, "title")) {
        inTitle_ = true;
    } else if (Equals(name, "g")) {
        // The push comes before the group's own attributes are applied, and end_element pops once
        // per group. Expat rejects mismatched tags, so an end tag seen here has had its start tag.
        store_.push_attr();
        parse_attr(attributes);
    } else if (Equals(name, "path")) {
        // inPath_ stays set until the end tag, so a path among the descendants of another path is
        // caught here.
        if (inPath_)
            throw agg::svg::exception("start_element: Nested path");
        parse_path(attributes);
        inPath_ = true;
    } else if (Equals(name, "rect")) {
        parse_rect(attributes);
    } else if (Equals(name, "line")) {
        parse_line(attributes);
    } else if (Equals(name, "polyline")) {
        parse_poly(attributes, false);
    } else if (Equals(name, "polygon")) {
        parse_poly(attributes, true);
    } else if (Equals(name, "svg")) {
        parse_view_box(attributes);
    }
    // Any other element is ignored; its children are still read.
}

void SVGReader::end_element(const char* name)
{
    if (Equals(name, "title"))
        inTitle_ = false;
    else if (Equals(name, "g"))
        store_.pop_attr();
    else if (Equals(name, "path"))
        inPath_ = false;
}

// Expat may deliver one text in several calls, so pieces are appended. The text is not
// NUL-terminated, hence the explicit length.
void SVGReader::content(const char* text, int length)
{
    if (!inTitle_ || length <= 0)
        return;
    // The inner min keeps the unsigned subtraction from wrapping. With 250 bytes stored, a piece
    // of 10 bytes adds 5; after that there is no room and nothing more is added.
    const size_t room = kMaxTitle - std::min(kMaxTitle, title_.size());
    title_.append(text, std::min(room, size_t(length)));
}

// Expat passes names and values alternately, ended by a null name. The result for each attribute
// is dropped, so unknown names are ignored.
void SVGReader::parse_attr(const char** attributes)
{
    for (int i = 0; attributes[i] != nullptr; i += 2)
        parse_attr(attributes[i], attributes[i + 1]);
}

// Writes to the store's current attributes in the order of the calls. The result depends on the
// name alone: an unknown keyword for "stroke-linecap" leaves the cap as it was and still returns
// true.
bool SVGReader::parse_attr(const char* name, const char* value)
{
    if (Equals(name, "style")) {
        parse_style(value);
    } else if (Equals(name, "fill")) {
        if (Equals(value, "none")) {
            store_.cur_attr().fillFlag = false;
        } else {
            // Parsed into a local first, so that an invalid colour throws before the fill is
            // touched.
            const agg::rgba8 colour = parse_color(value);
            store_.cur_attr().fillColour = colour;
            store_.cur_attr().fillFlag = true;
        }
    } else if (Equals(name, "fill-opacity")) {
        store_.cur_attr().fillColour.a = OpacityToAlpha(ReadSVGNumber(value));
    } else if (Equals(name, "stroke")) {
        if (Equals(value, "none")) {
            store_.cur_attr().strokeFlag = false;
        } else {
            const agg::rgba8 colour = parse_color(value);
            store_.cur_attr().strokeColour = colour;
            store_.cur_attr().strokeFlag = true;
        }
    } else if (Equals(name, "stroke-width")) {
        store_.cur_attr().strokeWidth = ReadSVGNumber(value);
    } else if (Equals(name, "stroke-linecap")) {
        if (Equals(value, "butt"))
            store_.cur_attr().lineCap = agg::butt_cap;
        else if (Equals(value, "round"))
            store_.cur_attr().lineCap = agg::round_cap;
        else if (Equals(value, "square"))
            store_.cur_attr().lineCap = agg::square_cap;
    } else if (Equals(name, "stroke-linejoin")) {
        if (Equals(value, "miter"))
            store_.cur_attr().lineJoin = agg::miter_join;
        else if (Equals(value, "round"))
            store_.cur_attr().lineJoin = agg::round_join;
        else if (Equals(value, "bevel"))
            store_.cur_attr().lineJoin = agg::bevel_join;
    } else if (Equals(name, "stroke-miterlimit")) {
        store_.cur_attr().miterLimit = ReadSVGNumber(value);
    } else if (Equals(name, "stroke-opacity")) {
        store_.cur_attr().strokeColour.a = OpacityToAlpha(ReadSVGNumber(value));
    } else if (Equals(name, "transform")) {
        parse_transform(value);
    } else {
        return false;
    }
    return true;
}

// Splits the text at semicolons and each declaration at its first colon, then hands the pair to
// parse_attr as if it were an attribute. " fill : red ;" gives "fill" and "red".
void SVGReader::parse_style(const char* text)
{
    while (*text) {
        const char* end = text;
        while (*end && *end != ';')
            ++end;
        const char* first = text;
        const char* last = end;
        // Advanced before the trimming, so the continue for an empty declaration, as in ";;",
        // still makes progress.
        text = *end ? end + 1 : end;

        while (first < last && IsSpace(*first))
            ++first;
        while (last > first && IsSpace(last[-1]))
            --last;
        if (first == last)
            continue;

        // Without a colon this stops at last: the whole declaration becomes the name and the value
        // is empty.
        const char* colon = first;
        while (colon < last && *colon != ':')
            ++colon;
        const char* nameEnd = colon;
        while (nameEnd > first && (IsSpace(nameEnd[-1]) || nameEnd[-1] == ':'))
            --nameEnd;
        const char* valueStart = colon;
        while (valueStart < last && (*valueStart == ':' || IsSpace(*valueStart)))
            ++valueStart;

        // parse_attr compares NUL-terminated strings, which the pieces within the style text are
        // not, so they are copied.
        attributeName_.assign(first, nameEnd);
        attributeValue_.assign(valueStart, last);
        parse_attr(attributeName_.c_str(), attributeValue_.c_str());
    }
}

// Answers an opaque colour for the "#" form and looks up a keyword otherwise. Reading "#" digits
// stops at the first other character, and no digits at all give black.
agg::rgba8 SVGReader::parse_color(const char* text)
{
    while (*text == ' ')
        ++text;
    if (*text == '#') {
        // One hexadecimal number, read as "%x" would: so "#f00" is 0x000f00.
        const char* p = text + 1;
        while (IsSpace(*p))
            ++p;
        bool negative = false;
        if (*p == '+' || *p == '-')
            negative = *p++ == '-';
        // The prefix is skipped only when a digit follows it; otherwise the "0" is read as the
        // number and the "x" ends it.
        if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && IsHexDigit(p[2]))
            p += 2;
        uint64_t value = 0;
        // Saturates where the shift would push bits out of the top; once at the maximum, the value
        // stays there.
        for (; IsHexDigit(*p); ++p)
            value = value > (UINT64_MAX >> 4) ? UINT64_MAX : (value << 4) | uint64_t(HexValue(*p));
        // Two's complement negation, as an unsigned conversion does it: "#-1" has all bits set and
        // gives white.
        if (negative)
            value = ~value + 1;
        // Only the low 24 bits count: "#FF8040" gives 255, 128, 64, and in a number of eight
        // digits the first two have no effect.
        const uint32_t bits = uint32_t(value);
        return agg::rgba8((bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF, 255);
    }
    const size_t length = std::strlen(text);
    agg::rgba8 colour;
    if (length > kMaxColourName || !FindSVGColourKeyword(text, length, &colour))
        throw agg::svg::exception("parse_color: Invalid color name '%s'", text);
    return colour;
}

// Applies the functions from left to right, each by premultiply, so the one written last acts on a
// point first: "translate(10,0) scale(2)" takes x = 3 to 6 and then to 16. Each parser returns the
// distance to its closing bracket, which the loop then steps over like any other character.
void SVGReader::parse_transform(const char* text)
{
    while (*text) {
        if (*text >= 'a' && *text <= 'z') {
            if (StartsWith(text, "matrix"))
                text += parse_matrix(text);
            else if (StartsWith(text, "translate"))
                text += parse_translate(text);
            else if (StartsWith(text, "rotate"))
                text += parse_rotate(text);
            else if (StartsWith(text, "scale"))
                text += parse_scale(text);
            else if (StartsWith(text, "skewX"))
                text += parse_skew_x(text);
            else if (StartsWith(text, "skewY"))
                text += parse_skew_y(text);
            else
                ++text;
        } else {
            ++text;
        }
    }
}

// Shared by the six functions. Returns the offset of ')' from text, 7 for "scale(2)", and stores
// the number of arguments found in count.
size_t SVGReader::parse_transform_args(const char* text, double* args, unsigned maxCount,
                                       unsigned* count)
{
    *count = 0;
    const char* open = std::strchr(text, '(');
    if (open == nullptr)
        throw agg::svg::exception("parse_transform_args: Invalid syntax");
    const char* close = std::strchr(open, ')');
    if (close == nullptr)
        throw agg::svg::exception("parse_transform_args: Invalid syntax");
    // Arguments left out read as 0; functions that need an exact number must test count.
    for (unsigned i = 0; i < maxCount; ++i)
        args[i] = 0;
    *count = ReadNumberRuns(open, close, args, maxCount);
    return size_t(close - text);
}

size_t SVGReader::parse_matrix(const char* text)
{
    double args[6];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 6, &count);
    // The test is needed because missing values are already filled with 0 and could not be told
    // from given ones.
    if (count != 6)
        throw agg::svg::exception("parse_matrix: Invalid number of arguments");
    // trans_affine takes its six values in the order SVG writes them: x' = a*x + c*y + e and y' =
    // b*x + d*y + f.
    store_.cur_attr().transform.premultiply(
        agg::trans_affine(args[0], args[1], args[2], args[3], args[4], args[5]));
    return length;
}

size_t SVGReader::parse_translate(const char* text)
{
    double args[2];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 2, &count);
    // With one argument the vertical shift is the 0 filled in, so "translate(5)" moves by (5, 0).
    store_.cur_attr().transform.premultiply(agg::trans_affine_translation(args[0], args[1]));
    return length;
}

size_t SVGReader::parse_rotate(const char* text)
{
    double args[3];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 3, &count);
    if (count == 1) {
        store_.cur_attr().transform.premultiply(agg::trans_affine_rotation(agg::deg2rad(args[0])));
    } else if (count == 3) {
        // Moves the centre to the origin, turns, and moves back; *= appends a step, so they act in
        // the order written. "rotate(90,10,0)" takes (10, 5) to (0, 5), then (-5, 0), then (5, 0).
        agg::trans_affine turn = agg::trans_affine_translation(-args[1], -args[2]);
        turn *= agg::trans_affine_rotation(agg::deg2rad(args[0]));
        turn *= agg::trans_affine_translation(args[1], args[2]);
        store_.cur_attr().transform.premultiply(turn);
    } else {
        throw agg::svg::exception("parse_rotate: Invalid number of arguments");
    }
    return length;
}

size_t SVGReader::parse_scale(const char* text)
{
    double args[2];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 2, &count);
    // A single factor serves both axes; the 0 filled in would flatten the drawing.
    if (count == 1)
        args[1] = args[0];
    store_.cur_attr().transform.premultiply(agg::trans_affine_scaling(args[0], args[1]));
    return length;
}

size_t SVGReader::parse_skew_x(const char* text)
{
    double args[1];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 1, &count);
    // Shifts x by tan(angle) times y: 45 degrees takes (0, 10) to about (10, 10).
    store_.cur_attr().transform.premultiply(agg::trans_affine_skewing(agg::deg2rad(args[0]), 0.0));
    return length;
}

size_t SVGReader::parse_skew_y(const char* text)
{
    double args[1];
    unsigned count = 0;
    const size_t length = parse_transform_args(text, args, 1, &count);
    store_.cur_attr().transform.premultiply(agg::trans_affine_skewing(0.0, agg::deg2rad(args[0])));
    return length;
}

// Numbers may be separated by blanks or commas. Missing ones stay 0, a fifth throws, and a later
// "svg" element that has a viewBox replaces the earlier one.
void SVGReader::parse_view_box(const char** attributes)
{
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (!Equals(attributes[i], "viewBox"))
            continue;
        double numbers[4] = {0, 0, 0, 0};
        const char* value = attributes[i + 1];
        ReadNumberRuns(value, value + std::strlen(value), numbers, 4);
        viewBox_ = ViewBox{numbers[0], numbers[1], numbers[2], numbers[3]};
    }
}

void SVGReader::parse_numbers(const char** attributes, const char* const* names,
                              double* values, size_t count)
{
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        const char* name = attributes[i];
        const char* value = attributes[i + 1];
        // Presentation attributes are tried first, so a name in names must not be one that
        // parse_attr knows.
        if (parse_attr(name, value))
            continue;
        for (size_t k = 0; k < count; ++k) {
            if (Equals(name, names[k])) {
                values[k] = ReadSVGNumber(value);
                break;
            }
        }
    }
}

void SVGReader::parse_rect(const char** attributes)
{
    store_.begin_path();
    // "rx" and "ry" are not drawn.
    const char* const names[] = {"x", "y", "width", "height"};
    double values[4] = {0, 0, 0, 0};
    parse_numbers(attributes, names, values, 4);
    const double x = values[0];
    const double y = values[1];
    const double width = values[2];
    const double height = values[3];
    // A zero size draws nothing but still completes the path. This test comes first, so a negative
    // height beside a width of 0 does not throw.
    if (width != 0 && height != 0) {
        if (width < 0)
            throw agg::svg::exception("parse_rect: Invalid width: %s",
                                      FormatSVGMessageNumber(width).c_str());
        if (height < 0)
            throw agg::svg::exception("parse_rect: Invalid height: %s",
                                      FormatSVGMessageNumber(height).c_str());
        agg::path_storage& path = store_.GetStorage();
        path.move_to(x, y);
        path.line_to(x + width, y);
        path.line_to(x + width, y + height);
        path.line_to(x, y + height);
        path.close_polygon();
    }
    store_.end_path();
}

void SVGReader::parse_line(const char** attributes)
{
    store_.begin_path();
    const char* const names[] = {"x1", "y1", "x2", "y2"};
    double ends[4] = {0, 0, 0, 0};
    parse_numbers(attributes, names, ends, 4);
    agg::path_storage& path = store_.GetStorage();
    path.move_to(ends[0], ends[1]);
    path.line_to(ends[2], ends[3]);
    store_.end_path();
}

// Takes the numbers of "points" in pairs: "0,0 10,0 10,10" gives one move and two lines. An empty
// list and an odd count both throw.
void SVGReader::parse_poly(const char** attributes, bool closePath)
{
    store_.begin_path();
    agg::path_storage& path = store_.GetStorage();
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        const char* name = attributes[i];
        const char* value = attributes[i + 1];
        if (parse_attr(name, value) || !Equals(name, "points"))
            continue;
        tokenizer_.set_path_str(value);
        if (!tokenizer_.next())
            throw agg::svg::exception("parse_poly: Too few coordinates");
        double x = tokenizer_.last_number();
        if (!tokenizer_.next())
            throw agg::svg::exception("parse_poly: Too few coordinates");
        double y = tokenizer_.last_number();
        path.move_to(x, y);
        while (tokenizer_.next()) {
            x = tokenizer_.last_number();
            if (!tokenizer_.next())
                throw agg::svg::exception("parse_poly: Odd number of coordinates");
            y = tokenizer_.last_number();
            path.line_to(x, y);
        }
    }
    if (closePath)
        path.close_polygon();
    store_.end_path();
}

// Vertices from "d" go to the store as soon as the attribute is met; all other attributes go to
// parse_attr.
void SVGReader::parse_path(const char** attributes)
{
    store_.begin_path();
    for (int i = 0; attributes[i] != nullptr; i += 2) {
        if (Equals(attributes[i], "d"))
            parse_path_data(attributes[i + 1]);
        else
            parse_attr(attributes[i], attributes[i + 1]);
    }
    store_.end_path();
}

namespace {

// The last stored vertex, when the last stored command is one.
bool LastVertex(const agg::path_storage& path, double* x, double* y)
{
    // False for an empty storage and after close_polygon, whose end marker is not a vertex.
    return agg::is_vertex(path.last_vertex(x, y));
}

// Makes (x, y) absolute for a relative command: relative to the last stored
// vertex, or taken as they are when there is none.
void MakeAbsolute(const agg::path_storage& path, bool relative, double* x, double* y)
{
    double lastX = 0;
    double lastY = 0;
    if (relative && LastVertex(path, &lastX, &lastY)) {
        *x += lastX;
        *y += lastY;
    }
}

// The first control point of a smooth curve: the control point before the
// last vertex mirrored through it, or the last vertex itself when that
// earlier vertex is not a curve point.
void ReflectedControl(const agg::path_storage& path, double lastX, double lastY, double* x,
                      double* y)
{
    *x = lastX;
    *y = lastY;
    const unsigned total = path.total_vertices();
    if (total < 2)
        return;
    double prevX = 0;
    double prevY = 0;
    // A curve is stored as its control points followed by its end point, so the vertex before the
    // last is the nearest control point. With (8, 6) there and the end at (10, 10), the result is
    // (12, 14).
    if (agg::is_curve(path.vertex(total - 2, &prevX, &prevY))) {
        *x = 2 * lastX - prevX;
        *y = 2 * lastY - prevY;
    }
}

} // namespace

// Each pass handles one set of arguments. The command letter stays in force, so "L 1 2 3 4" runs
// the line case twice.
void SVGReader::parse_path_data(const char* data)
{
    agg::path_storage& path = store_.GetStorage();
    tokenizer_.set_path_str(data);
    // After a close (and at the start) the next drawing command begins a new
    // subpath at the start point of the first move of the previous one.
    bool pendingMove = true;
    double startX = 0;
    double startY = 0;
    auto beginPending = [&]() {
        if (pendingMove) {
            path.move_to(startX, startY);
            pendingMove = false;
        }
    };

    while (tokenizer_.next()) {
        const char command = tokenizer_.last_command();
        const bool relative = command >= 'a' && command <= 'z';
        // The command's first argument is already read here, and the cases fetch only the rest.
        // For a close there is none and the value is not used.
        const double first = tokenizer_.last_number();
        switch (command) {
        case 'M':
        case 'm': {
            double x = first;
            double y = tokenizer_.next(command);
            if (pendingMove) {
                // After a close there is no last vertex to be relative to, so 'm' adds to the
                // previous start while 'M' clears it first. "m 5 5 l 3 0 z m 10 0" starts its
                // second subpath at (15, 5).
                if (command == 'M') {
                    startX = 0;
                    startY = 0;
                }
                startX += x;
                startY += y;
                path.move_to(startX, startY);
                pendingMove = false;
            } else {
                MakeAbsolute(path, relative, &x, &y);
                path.move_to(x, y);
            }
            break;
        }
        case 'Z':
        case 'z':
            // The move is only noted, so a path that ends with a close gets no stray move behind
            // it.
            pendingMove = true;
            path.close_polygon();
            break;
        case 'L':
        case 'l': {
            double x = first;
            double y = tokenizer_.next(command);
            // Must come before MakeAbsolute, which needs the new move as its last vertex: after "M
            // 10 10 L 20 10 Z", "l 5 0" draws from (10, 10) to (15, 10).
            beginPending();
            MakeAbsolute(path, relative, &x, &y);
            path.line_to(x, y);
            break;
        }
        case 'H':
        case 'h': {
            double x = first;
            beginPending();
            if (path.total_vertices() == 0)
                break;
            double lastX = 0;
            double lastY = 0;
            // LastVertex stands first because lastY is needed for the absolute form too; behind
            // the test of relative it would be skipped.
            if (LastVertex(path, &lastX, &lastY) && relative)
                x += lastX;
            path.line_to(x, lastY);
            break;
        }
        case 'V':
        case 'v': {
            double y = first;
            beginPending();
            if (path.total_vertices() == 0)
                break;
            double lastX = 0;
            double lastY = 0;
            // As for the horizontal line, the call must come first: lastX is used in both forms.
            if (LastVertex(path, &lastX, &lastY) && relative)
                y += lastY;
            path.line_to(lastX, y);
            break;
        }
        case 'C':
        case 'c': {
            double x1 = first;
            // One statement per argument keeps the reading order fixed; C++ does not fix it among
            // the arguments of a single call.
            double y1 = tokenizer_.next(command);
            double x2 = tokenizer_.next(command);
            double y2 = tokenizer_.next(command);
            double x = tokenizer_.next(command);
            double y = tokenizer_.next(command);
            beginPending();
            // All points are converted before any is stored, so they share one base: from (5, 5),
            // "c 0 10 10 10 10 0" has its controls at (5, 15) and (15, 15) and ends at (15, 5).
            MakeAbsolute(path, relative, &x1, &y1);
            MakeAbsolute(path, relative, &x2, &y2);
            MakeAbsolute(path, relative, &x, &y);
            path.curve4(x1, y1, x2, y2, x, y);
            break;
        }
        case 'S':
        case 's': {
            double x2 = first;
            double y2 = tokenizer_.next(command);
            double x = tokenizer_.next(command);
            double y = tokenizer_.next(command);
            beginPending();
            double lastX = 0;
            double lastY = 0;
            if (!LastVertex(path, &lastX, &lastY))
                break;
            MakeAbsolute(path, relative, &x2, &y2);
            MakeAbsolute(path, relative, &x, &y);
            double x1 = 0;
            double y1 = 0;
            ReflectedControl(path, lastX, lastY, &x1, &y1);
            path.curve4(x1, y1, x2, y2, x, y);
            break;
        }
        case 'Q':
        case 'q': {
            double x1 = first;
            double y1 = tokenizer_.next(command);
            double x = tokenizer_.next(command);
            double y = tokenizer_.next(command);
            beginPending();
            MakeAbsolute(path, relative, &x1, &y1);
            MakeAbsolute(path, relative, &x, &y);
            path.curve3(x1, y1, x, y);
            break;
        }
        case 'T':
        case 't': {
            double x = first;
            double y = tokenizer_.next(command);
            beginPending();
            double lastX = 0;
            double lastY = 0;
            if (!LastVertex(path, &lastX, &lastY))
                break;
            MakeAbsolute(path, relative, &x, &y);
            double x1 = 0;
            double y1 = 0;
            // The mirrored control is stored with the curve, so a following T mirrors it in turn.
            // After "M 0 0 Q 5 10 10 0", "T 20 0" gets the control (15, -10).
            ReflectedControl(path, lastX, lastY, &x1, &y1);
            path.curve3(x1, y1, x, y);
            break;
        }
        case 'A':
        case 'a':
            // The throw passes through Guard and ends the whole document, not just this path.
            throw agg::svg::exception("parse_path: Command A: NOT IMPLEMENTED YET");
        default:
            throw agg::svg::exception("parse_path: Invalid Command %c", command);
        }
    }
}
