/*
 * Serves a request for a bold or italic face with the nearest variant the face has, found by
 * walking one row of a preference table.
 */
#include "render/FontInfo.h"

namespace {

enum Variant { kRegular, kBold, kItalic, kBoldItalic };

// The preference rows of ResolveVariant, indexed by the requested variant.
const Variant kPreference[4][4] = {
    {kRegular, kBold, kItalic, kBoldItalic},
    {kBold, kRegular, kBoldItalic, kItalic},
    {kItalic, kBoldItalic, kRegular, kBold},
    {kBoldItalic, kItalic, kBold, kRegular},
};

} // namespace

void FontInfo::ResolveVariant(int& weight, int& style, wxString* faceName) const
{
    // Only the exact values count: weight 600 is looked up as not bold, style 94 as not italic.
    const bool bold = weight == kBoldWeight;
    const bool italic = style == kItalicStyle;
    const Variant requested = bold ? (italic ? kBoldItalic : kBold) : (italic ? kItalic : kRegular);

    const bool exists[4] = {HasRegular(), HasBold(), HasItalic(), HasBoldItalic()};
    // The row's last entry stands in beforehand, so that a face without any variant still gets a
    // defined choice.
    Variant chosen = kPreference[requested][3];
    for (Variant candidate : kPreference[requested]) {
        if (exists[candidate]) {
            chosen = candidate;
            break;
        }
    }

    // Only what differs from the request is rewritten.
    const bool chosenBold = chosen == kBold || chosen == kBoldItalic;
    const bool chosenItalic = chosen == kItalic || chosen == kBoldItalic;
    // For example, 700/93 on a face with only regular and italic picks italic: the weight drops to
    // 400, the style stays 93.
    if (chosenBold != bold)
        weight = chosenBold ? kBoldWeight : kNormalWeight;
    if (chosenItalic != italic)
        style = chosenItalic ? kItalicStyle : kNormalStyle;

    if (faceName) {
        switch (chosen) {
        case kRegular:
            *faceName = GetRegularFace();
            break;
        case kBold:
            *faceName = GetBoldFace();
            break;
        case kItalic:
            *faceName = GetItalicFace();
            break;
        case kBoldItalic:
            *faceName = GetBoldItalicFace();
            break;
        }
    }
}
