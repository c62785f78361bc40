/*
 * Stores what a shape or graphic definition is built from: name and display name go to
 * NamedObject, the rest to its own fields.
 */
#include "resources/ShapeDefinition.h"

ShapeDefinition::ShapeDefinition(const wxString& name, const wxString& displayName,
                                 const wxString& svgEntry, const wxString& interiorEntry,
                                 bool colored, bool onTop)
    : NamedObject(name, displayName),
      svgEntry_(svgEntry),
      interiorEntry_(interiorEntry),
      colored_(colored),
      onTop_(onTop)
{
}
