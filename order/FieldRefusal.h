// How the order wizard's form pages refuse what the customer typed: one
// message box, and the refused field gets the focus with its text selected,
// so the customer sees at once which field the message means. A message
// that speaks of several fields ("Bitte füllen Sie die mit einem Stern (*)
// markierten Felder ...") names the refused one in a line of its own.
// GUI thread only.
#pragma once

#include <wx/string.h>

class wxWindow;

// `message` followed by the line that names the field: "Betrifft das Feld
// „<name>“." or, with `where` ("der Lieferanschrift"), "Betrifft das Feld
// „<name>“ der Lieferanschrift.".
wxString NameRefusedField(const wxString& message, const wxString& name,
                          const wxString& where = wxString());

// Shows `message` (OK, exclamation icon, `page` as parent, the program's name
// as caption); then `field`, when not null, gets the focus, its text
// selected. Answers false, for the page's OnNext to return.
bool RefuseField(wxWindow* page, const wxString& message, wxWindow* field);
