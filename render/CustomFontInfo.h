// A template face: each variant exists when the client configuration gave a
// font for it, and is asked for under the name the system knows that font
// by (empty: no such variant).
#pragma once

#include "render/FontInfo.h"

class CustomFontInfo : public FontInfo {
public:
    bool HasRegular() const override { return !regularFace.empty(); }
    bool HasBold() const override { return !boldFace.empty(); }
    bool HasItalic() const override { return !italicFace.empty(); }
    bool HasBoldItalic() const override { return !boldItalicFace.empty(); }
    wxString GetRegularFace() const override { return regularFace; }
    wxString GetBoldFace() const override { return boldFace; }
    wxString GetItalicFace() const override { return italicFace; }
    wxString GetBoldItalicFace() const override { return boldItalicFace; }

    wxString regularFace;
    wxString boldFace;
    wxString italicFace;
    wxString boldItalicFace;
};
