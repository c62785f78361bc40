/*
 * Supplies the wxWidgets class information declared in the header for LayoutVariant.
 */
#include "resources/LayoutVariant.h"

wxIMPLEMENT_CLASS(LayoutVariant, NamedObject);
