// The updater program's entry point.

#include "updater/UpdaterApp.h"

wxIMPLEMENT_APP(UpdaterApp);
