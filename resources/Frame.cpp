/*
 * Converts box types to keywords and back by exact, case-sensitive comparison; unknown input gives
 * an empty text or false.
 */
#include "resources/Frame.h"

wxString Frame::GetFrameTypeName(int32_t type)
{
    switch (type) {
    case kImage:
        return L"image";
    case kText:
        return L"text";
    default:
        return wxString();
    }
}

bool Frame::ParseFrameType(const wxString& text, Type& type)
{
    if (text == L"image")
        type = kImage;
    else if (text == L"text")
        type = kText;
    else
        return false;
    return true;
}
