/*
 * Translates a selection between its number and its word. The two functions mirror each other, so
 * a further selection needs a branch in both.
 */
#include "resources/UserOption.h"

wxIMPLEMENT_CLASS(UserOption, NamedObject);

UserOption::UserOption(const wxString& name, const wxString& displayName, Selection selection)
    : NamedObject(name, displayName), selection_(selection)
{
}

wxString UserOption::GetSelectionName(int32_t selection)
{
    // Takes any number, not just the enum's: 3 falls through to "".
    switch (selection) {
    case kSingle:
        return L"single";
    case kMultiple:
        return L"multiple";
    case kCustom:
        return L"custom";
    default:
        return wxString();
    }
}

bool UserOption::ParseSelection(const wxString& text, Selection& selection)
{
    // The comparison is exact: "Single" is refused.
    if (text == L"single")
        selection = kSingle;
    else if (text == L"multiple")
        selection = kMultiple;
    else if (text == L"custom")
        selection = kCustom;
    else
        return false;
    return true;
}
