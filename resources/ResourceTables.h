// Everything the client configuration file ("resource.xml") yields: the
// tables the resource reader builds and the resource store keeps for the
// whole run. A table is null until its section was read; a section that was
// read but held no entries gives an empty table.
#pragma once

#include "resources/ExportOptions.h"
#include "resources/Mandant.h"
#include "resources/OrderedTable.h"
#include "render/FontAlias.h"
#include "render/FontDefinition.h"
#include "resources/ShapeDefinition.h"
#include "records/Country.h"

#include <wx/colour.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

using ResourceStringTable = std::unordered_map<wxString, wxString, wxStringHash, wxStringEqual>;
using ResourceColourTable = std::unordered_map<wxString, wxColour, wxStringHash, wxStringEqual>;
using ShapeDefinitionTable = OrderedTable<ShapeDefinition>;
using CountryTable = OrderedTable<Country>;

struct ResourceTables {
    std::unique_ptr<ResourceStringTable> strings;
    std::unique_ptr<ResourceColourTable> colours;
    // Image key -> archive entry name.
    std::unique_ptr<ResourceStringTable> images;
    std::unique_ptr<ShapeDefinitionTable> shapes;
    std::unique_ptr<ShapeDefinitionTable> graphics;
    // File order; the list owns its definitions.
    std::unique_ptr<FontDefinitionList> fontDefinitions;
    std::unique_ptr<FontAliasMap> fontMappings;
    std::unique_ptr<ExportOptions> exportOptions;
    std::unique_ptr<CountryTable> countries;
    std::unique_ptr<Mandant> mandant;
    // The font settings of the "Fonts" element: empty and 0 when not given.
    wxString defaultFontName;
    uint32_t defaultFontSize = 0;
    wxString guiFontName;
    uint32_t guiFontSize = 0;
};
