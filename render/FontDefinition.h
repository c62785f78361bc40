// One template font of the client configuration: a face name (the object's
// name, as the configuration writes it), which variant of the face the file
// provides, the font file's name and the face's index inside it. The
// resource store reads the definitions and hands them to
// RegisterTemplateFonts (render/FontRegistry.h).
//
// When the resource store found the file in a font archive and the system
// accepted it as a private font, it sets fontData/fontDataSize; the bytes
// then belong to the process and are never freed (the toolkit's private font
// and the glyph engine keep reading them). Otherwise the registry looks for
// fileName in the font folders.
#pragma once

#include "foundation/NamedObject.h"

#include <wx/list.h>

class FontDefinition : public NamedObject {
public:
    FontDefinition(const wxString& name, bool bold, bool italic, const wxString& fileName,
                   int faceIndex);

    bool bold;
    bool italic;
    wxString fileName;
    int faceIndex;
    const unsigned char* fontData = nullptr;
    int fontDataSize = 0;
};

// Owns its definitions when DeleteContents(true) is set.
WX_DECLARE_LIST(FontDefinition, FontDefinitionList);
