/*
 * Picks the spell checker and holds the one instance of the run. CreateSpellChecker tries the
 * folders in order and falls back to the dummy; GetSpellCheckerInstance calls it once, with the
 * test folders if they were set before.
 */
#include "spelling/SpellCheckerInstance.h"

#include "spelling/DummySpellChecker.h"
#include "spelling/HunspellSpellChecker.h"
#include "foundation/UTF8.h"
#include "foundation/platform/FileSystem.h"
#include "foundation/platform/InstallFolder.h"

#include <wx/filefn.h>

const wxChar kSystemDictionaryFolder[] = L"/usr/share/hunspell/";

namespace {

struct Folders {
    bool set = false;
    wxString install;
    wxString system;
};

// A function-local static is built on first use, so the setter and the getter share it whatever
// the order of static initialisation.
Folders& TestFolders()
{
    static Folders folders;
    return folders;
}

} // namespace

std::unique_ptr<SpellChecker> CreateSpellChecker(const wxString& installDirectory,
                                                 const wxString& systemFolder)
{
    const wxString folders[] = {installDirectory + L"de/", systemFolder};
    for (const wxString& folder : folders) {
        const wxString affix = folder + L"de_DE.aff";
        const wxString wordList = folder + L"de_DE.dic";
        if (!IsRegularFile(ToUTF8(affix)) || !IsRegularFile(ToUTF8(wordList)))
            continue;
        // An unusable checker is destroyed at the end of this pass, and the next folder gets its
        // turn.
        auto checker = std::make_unique<HunspellSpellChecker>(affix, wordList);
        if (checker->IsUsable())
            return checker;
    }
    return std::make_unique<DummySpellChecker>();
}

SpellChecker* GetSpellCheckerInstance()
{
    // The lambda runs on the first call only, which is why folders set later are not read.
    // release() gives up ownership, so no destructor runs at exit.
    static SpellChecker* const instance = [] {
        const Folders& test = TestFolders();
        const wxString install = wxString::FromUTF8(GetInstallDirectory());
        return test.set ? CreateSpellChecker(test.install, test.system).release()
                        : CreateSpellChecker(install, kSystemDictionaryFolder).release();
    }();
    return instance;
}

void SetSpellCheckerFoldersForTesting(const wxString& installDirectory,
                                      const wxString& systemFolder)
{
    Folders& test = TestFolders();
    test.set = true;
    test.install = installDirectory;
    test.system = systemFolder;
}
