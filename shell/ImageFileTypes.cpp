/*
 * Tries four wildcard patterns on the lower-cased name: "A.JPG" and "a.jpeg" pass, "a.gif" does
 * not.
 */
#include "shell/ImageFileTypes.h"

bool IsSupportedImageFile(const wxString& fileName)
{
    static const char* const kPatterns[] = {"*.jpg", "*.jpe*", "*.tif*", "*.png"};
    const wxString lower = fileName.Lower();
    for (const char* pattern : kPatterns) {
        if (lower.Matches(pattern))
            return true;
    }
    return false;
}
