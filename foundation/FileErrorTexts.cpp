/*
 * Maps an errno to a German sentence naming the folder; causes that share a remedy share a text.
 */
#include "foundation/FileErrorTexts.h"

#include <cerrno>

wxString WriteFailureText(int error, const wxString& folder)
{
    const wxChar* text = nullptr;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        text = L"Auf dem Datenträger ist nicht genug Platz frei: Im Ordner %s kann nicht "
               L"gespeichert werden.";
        break;
    case EROFS:
        text = L"Der Datenträger ist schreibgeschützt: Im Ordner %s kann nicht gespeichert "
               L"werden.";
        break;
    case EACCES:
    case EPERM:
        text = L"Keine Berechtigung: Im Ordner %s kann nicht gespeichert werden.";
        break;
    default:
        return wxString();
    }
    // Each text chosen above must hold exactly one %s, because the folder is the only argument
    // passed.
    return wxString::Format(text, folder);
}
