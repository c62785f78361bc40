// Which files the designer offers as photos: the picture choosers list a
// file only when IsSupportedImageFile accepts its name.
#pragma once

#include <wx/string.h>

// Whether the whole text, lower-cased, matches "*.jpg", "*.jpe*", "*.tif*"
// or "*.png". The choosers pass bare names; a text with folders is matched
// as a whole, so a ".tif" in a folder name counts.
bool IsSupportedImageFile(const wxString& fileName);
