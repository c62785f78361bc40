// Which spell checker the designer uses, and the one checker of the run.
//
// The dictionary is the German pair "de_DE.aff" / "de_DE.dic": first the one
// in the "de" folder of the installation directory, otherwise the one in the
// system's hunspell folder. A pair counts only when both files exist and the
// checker over them is usable (HunspellSpellChecker::IsUsable); without such
// a pair every word is accepted (DummySpellChecker).
#pragma once

#include "spelling/SpellChecker.h"

#include <memory>

// Debian's hunspell folder.
extern const wxChar kSystemDictionaryFolder[]; // "/usr/share/hunspell/"

// A new checker by the rule above, for an installation directory and a
// system folder (absolute paths ending with '/'). Never null.
std::unique_ptr<SpellChecker> CreateSpellChecker(const wxString& installDirectory,
                                                 const wxString& systemFolder);

// The process's checker: made by the first call, from GetInstallDirectory()
// and kSystemDictionaryFolder, and kept, never deleted, for the whole run;
// dictionaries that appear later change nothing. Never null. GUI thread.
SpellChecker* GetSpellCheckerInstance();

// Makes the first GetSpellCheckerInstance() look in these folders instead.
// Has no effect once the instance exists.
void SetSpellCheckerFoldersForTesting(const wxString& installDirectory,
                                      const wxString& systemFolder);
