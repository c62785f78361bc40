/*
 * Gives the shared constant its one definition, default-constructed and therefore empty.
 */
#include "foundation/EmptyText.h"

const wxString EmptyText;
