// Another name for a template face, at a percentage of the requested size:
// a request for the alias at 10 points with percentage 150 becomes one for
// the target at 15. The resource store hands its aliases to
// RegisterTemplateFonts as a FontAliasMap from alias name to alias.
#pragma once

#include <wx/string.h>

#include <map>

class FontAlias {
public:
    FontAlias(const wxString& target_, int percentage_) : target(target_), percentage(percentage_) {}

    wxString target;
    int percentage;
};

using FontAliasMap = std::map<wxString, FontAlias>;
