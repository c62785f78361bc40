// An installed face in the registry's system mode: every variant exists and
// is asked for under the face's own name (the toolkit makes bold and italic).
#pragma once

#include "render/FontInfo.h"

class SystemFontInfo : public FontInfo {
public:
    explicit SystemFontInfo(const wxString& faceName);

    bool HasRegular() const override { return true; }
    bool HasBold() const override { return true; }
    bool HasItalic() const override { return true; }
    bool HasBoldItalic() const override { return true; }
    wxString GetRegularFace() const override { return faceName_; }
    wxString GetBoldFace() const override { return faceName_; }
    wxString GetItalicFace() const override { return faceName_; }
    wxString GetBoldItalicFace() const override { return faceName_; }

private:
    wxString faceName_;
};
