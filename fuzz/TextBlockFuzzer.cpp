// Texts come from users and book files, sizes from layouts and zoom levels.
// Any text laid out and drawn with any sizes, alignment, direction, spacing
// and glyph metrics must end (the size search included), keep every
// character that is not a space in order, and never crash.
//
// Input: 12 bytes of parameters, then the text as UTF-8 (invalid bytes are
// replaced). The recording context of the tests measures.

#include "render/TextBlock.h"
#include "render/WordWrapper.h"
#include "tests/support/RecordingRenderContext.h"

#include <wx/init.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int16_t Int16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

// The text without spaces and line feeds.
wxString Solid(const wxString& text)
{
    wxString solid;
    for (const wxUniChar c : text)
        if (c != ' ' && c != '\n')
            solid += c;
    return solid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12 || size > 4096)
        return 0;
    static wxInitializer wx;

    const wxSize layout(Int16(data), Int16(data + 2));
    const wxRect rect(0, 0, Int16(data + 4), Int16(data + 6));
    const int direction = int8_t(data[8]);
    const int align = data[9];
    const int lineSpacing = int8_t(data[10]) * 4;
    const int metrics = data[11];
    // Invalid bytes become private-use characters; the copy ends in a NUL.
    const std::string bytes(reinterpret_cast<const char*>(data + 12), size - 12);
    wxString text(bytes.c_str(), wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA),
                  bytes.size());
    // Texts arrive as valid Unicode (the XML parser and the toolkit see to
    // it): no surrogates, nothing beyond U+10FFFF.
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const auto code = (*it).GetValue();
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            *it = wxUniChar(0xFFFD);
    }

    RecordingRenderContext context;
    // Per-point glyph metrics (0 included: a context that measures nothing),
    // or fixed ones that ignore the size.
    if (metrics & 0x80) {
        context.charWidth = metrics & 0x0F;
        context.lineHeight = (metrics >> 4) & 0x07;
    } else {
        context.charWidthPerPoint = (metrics & 0x0F) / 8.0;
        context.spaceWidthPerPoint = ((metrics >> 4) & 0x07) / 4.0;
        context.lineHeightPerPoint = 1.5;
    }

    // A font description only: no display is needed for it.
    static const wxFont font(wxFontInfo(10).FaceName(wxS("Fuzz")));
    TextBlock block;
    block.SetFont(font);
    block.SetText(text);
    for (const wxUniChar c : block.GetText())
        if ((c < 32 && c != '\n') || (c >= 127 && c <= 159))
            std::abort();
    block.hAlign = align & 3;
    block.vAlign = (align >> 2) % 3;
    block.direction = direction;
    block.SetLineSpacing(lineSpacing);

    // Wrapping keeps every character that is not a space, in order.
    context.SetFont(wxS(""), 10, 90, 400, false);
    const std::unique_ptr<LineList> lines = WrapText(block.GetText(), context, layout.x, lineSpacing);
    wxString joined;
    for (const TextLine& line : *lines) {
        if (line.text.find('\n') != wxString::npos)
            std::abort();
        joined += line.text;
    }
    if (Solid(joined) != Solid(block.GetText()))
        std::abort();

    block.Measure(block.GetText(), context, font, layout);
    block.GetWrappedText(context, layout);
    context.ClearLog();
    block.DrawInRect(context, rect, layout);
    // The size search is bounded: a handful of font selections, not one per size.
    if (context.CallsNamed("SetFont").size() > 80)
        std::abort();
    if (!context.matrixStack.empty())
        std::abort();
    return 0;
}
