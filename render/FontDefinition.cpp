/*
 * Fills a font definition from its configured values and generates the member code of the list
 * type holding them.
 */
#include "render/FontDefinition.h"

#include <wx/listimpl.cpp>

FontDefinition::FontDefinition(const wxString& name, bool bold_, bool italic_,
                               const wxString& fileName_, int faceIndex_)
    : NamedObject(name), bold(bold_), italic(italic_), fileName(fileName_), faceIndex(faceIndex_)
{
}

WX_DEFINE_LIST(FontDefinitionList);
