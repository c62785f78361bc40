/*
 * Copies the label and keeps the client pointer as given.
 */
#include "controls/ChooserItem.h"

ChooserItem::ChooserItem(const wxString& label, void* clientData)
    : label(label)
    , clientData(clientData)
{
}
