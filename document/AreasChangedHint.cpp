/*
 * Registers the hint class with wxWidgets' run-time class information.
 */
#include "document/AreasChangedHint.h"

wxIMPLEMENT_DYNAMIC_CLASS(AreasChangedHint, wxObject);
