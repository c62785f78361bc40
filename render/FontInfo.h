// What the font registry knows of one face: which of its four variants exist
// and which face name the toolkit is asked for in each. FindFontInfo
// (render/FontRegistry.h) hands it out; the text dialogs offer only the
// variants that exist.
#pragma once

#include <wx/string.h>

class FontInfo {
public:
    // The weights and styles of font requests that the variants stand for.
    static constexpr int kNormalWeight = 400;
    static constexpr int kBoldWeight = 700;
    static constexpr int kNormalStyle = 90;
    static constexpr int kItalicStyle = 93;

    virtual ~FontInfo() = default;

    virtual bool HasRegular() const = 0;
    virtual bool HasBold() const = 0;
    virtual bool HasItalic() const = 0;
    virtual bool HasBoldItalic() const = 0;
    virtual wxString GetRegularFace() const = 0;
    virtual wxString GetBoldFace() const = 0;
    virtual wxString GetItalicFace() const = 0;
    virtual wxString GetBoldItalicFace() const = 0;

    // Picks the variant that serves a request (bold: weight 700, italic:
    // style 93) and rewrites weight and style to that variant's; values it
    // does not rewrite stay as requested (weight 600 on the regular variant
    // stays 600). The order of preference, first existing wins:
    //   regular:     regular, bold, italic, bold-italic
    //   italic:      italic, bold-italic, regular, bold
    //   bold:        bold, regular, bold-italic, italic
    //   bold-italic: bold-italic, italic, bold, regular
    // With no variant at all the last of the row is taken. faceName, when
    // given, receives the chosen variant's face.
    void ResolveVariant(int& weight, int& style, wxString* faceName) const;
};
