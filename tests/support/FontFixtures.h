// Font fixtures for the font tests: the DejaVu files the tests rely on
// (package fonts-dejavu-core), their bytes, and a copy of a font renamed to a
// family no system has, to stand for a font that only a client's font
// archive brings along.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <initializer_list>

#include <string>
#include <vector>

// A list of names, in the given order.
wxArrayString Names(std::initializer_list<wxString> names);

// "/usr/share/fonts/truetype/dejavu/" + name, e.g. DejaVuPath("DejaVuSans.ttf").
wxString DejaVuPath(const char* name);

// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFontFile(const wxString& path);

// A copy of a TrueType font whose naming table says `to` wherever it said
// `from` (ASCII and UTF-16 records); both must have the same length, so no
// offset moves. Empty when the font has no naming table.
std::vector<unsigned char> RenameFontFamily(const std::vector<unsigned char>& font,
                                            const std::string& from, const std::string& to);
