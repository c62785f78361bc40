/*
 * Turns a background's text content into a colour or keeps it as an image path, depending on the
 * type, and converts types to and from their keywords.
 */
#include "resources/Background.h"

#include "render/ColourHelpers.h"

wxIMPLEMENT_CLASS(Background, NamedObject);

Background::Background(const wxString& name, const wxString& displayName, Type type,
                       const wxString& content, uint32_t range)
    : NamedObject(name, displayName), RangeRestricted(range), type_(type), colour_(0, 0, 0)
{
    if (type_ == kColour)
        colour_ = ColourFromHex(content);
    else
        content_ = content;
}

wxString Background::GetBackgroundTypeName(int32_t type)
{
    // Takes a plain number, so values outside the enumeration reach the default branch.
    switch (type) {
    case kColour:
        return L"color";
    case kImage:
        return L"image";
    default:
        return wxString();
    }
}

bool Background::ParseBackgroundType(const wxString& text, Type& type)
{
    // The comparison is exact: "Color" is refused.
    if (text == L"color")
        type = kColour;
    else if (text == L"image")
        type = kImage;
    else
        return false;
    return true;
}
