// One save of the preferences in a process of its own, for the tests that
// kill it at each of its file steps. It opens the preferences file (as the
// designer does at start), puts the given surname into the billing address
// and the given book file into the cart, prints the line "speichern" and
// saves.
//
//   prefs-save-helper <vellora.xml> <surname> <cart file>
//
// Status 0 when saved, 1 when not, 2 on a wrong call.

#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"

#include <wx/init.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: prefs-save-helper <vellora.xml> <surname> <cart file>\n");
        return 2;
    }
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 2;
    UserPrefsStore store(wxString::FromUTF8(argv[1]));
    store.Open();
    UserPrefs& prefs = *store.GetUserPrefs();
    prefs.customerData.billing.lastname = wxString::FromUTF8(argv[2]);
    prefs.cartFiles.clear();
    prefs.cartFiles.Add(wxString::FromUTF8(argv[3]));
    std::printf("speichern\n");
    std::fflush(stdout);
    return store.Save() ? 0 : 1;
}
