/*
 * Sends every PickColour call to one replaceable picker, kept in a function-local static; while it
 * is empty, ChooseColour asks the user.
 */
#include "dialogs/ColourPick.h"

#include "shell/ColourChoice.h"

#include <utility>

namespace {

ColourPicker& Picker()
{
    static ColourPicker picker;
    return picker;
}

} // namespace

wxColour PickColour(wxWindow* parent, const wxColour& initial)
{
    if (Picker())
        return Picker()(parent, initial);
    return ChooseColour(parent, initial);
}

ColourPicker SetColourPickerForTesting(ColourPicker picker)
{
    return std::exchange(Picker(), std::move(picker));
}
