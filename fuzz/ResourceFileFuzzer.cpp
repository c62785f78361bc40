// The client configuration reader and the origin file: any bytes are read as
// "resource.xml" through ResourceParser, and as "origin.db".

#include "foundation/StatefulParser.h"
#include "resources/OriginFile.h"
#include "resources/ResourceParser.h"

#include "fuzz/FuzzInputStream.h"

#include <wx/init.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Static, so that wx stays initialised after this function returns and through every input.
    static wxInitializer wx;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);

    ResourceParser reader;
    StatefulParser parser(&reader);
    FuzzInputStream stream(bytes, size);
    // The tables are taken only after a successful parse, and each may be null.
    if (parser.Parse(stream)) {
        // Walk what was read, as the store's lookups would.
        const ResourceTables tables = reader.TakeTables();
        if (tables.shapes)
            for (const wxString& key : tables.shapes->GetKeys())
                tables.shapes->Find(key)->GetSVGEntry();
        if (tables.exportOptions)
            for (int32_t type = 0; type < kExportTypeCount; ++type)
                if (const ExportMethod* method = tables.exportOptions->GetMethod(type))
                    method->GetParameter("host-order-0");
        // Adding up the lengths touches every definition and mapping; the sum itself is not used.
        size_t fontText = 0;
        if (tables.fontDefinitions)
            for (const FontDefinition* definition : *tables.fontDefinitions)
                fontText += definition->fileName.length();
        if (tables.fontMappings)
            for (const auto& mapping : *tables.fontMappings)
                fontText += mapping.second.target.length();
        (void)fontText;
    }

    uint32_t id = 0;
    wxString origin;
    // Runs whether or not the XML parsed. The explicit size keeps NUL bytes inside the text.
    ParseOriginText(std::string(bytes, size), &id, &origin);
    return 0;
}
