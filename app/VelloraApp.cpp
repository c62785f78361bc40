// The designer's entry point.

#include "app/DesignerApp.h"

wxIMPLEMENT_APP(DesignerApp);
