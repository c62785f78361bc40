/*
 * Defines the hint's run-time class information, on which wxDynamicCast relies.
 */
#include "document/PagesRemovedHint.h"

wxIMPLEMENT_DYNAMIC_CLASS(PagesRemovedHint, wxObject);
