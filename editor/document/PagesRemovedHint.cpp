/*
 * Registers the class with the wxWidgets run-time type system for dynamic creation.
 */
#include "editor/document/PagesRemovedHint.h"

wxIMPLEMENT_DYNAMIC_CLASS(PagesRemovedHint, wxObject);
