// A typed list of skinned buttons (the wizard pages keep their buttons in
// one). When the list owns its contents (DeleteContents(true)), removing a
// node deletes its button.
#pragma once

#include "controls/CustomButton.h"

#include <wx/list.h>

WX_DECLARE_LIST(CustomButton, CustomButtonList);
