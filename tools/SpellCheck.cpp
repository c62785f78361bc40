// Prints the misspelled words of a text file (UTF-8): the range of each (in
// characters, as the text box dialog underlines them) and its suggestions,
// checked by the checker the designer would make, and which dictionary that
// checker opened.
// Usage: spellcheck [--install <folder>] <file>
// The installation folder is the staged one unless given; the system's
// hunspell folder comes after its "de" folder, as in the designer.

#include "spelling/HunspellSpellChecker.h"
#include "spelling/SpellCheckerInstance.h"
#include "foundation/ConsoleOutput.h"
#include "foundation/Logging.h"
#include "foundation/UTF8.h"
#include "foundation/platform/Paths.h"

#include <wx/init.h>

#include <fstream>
#include <sstream>

int main(int argc, char** argv)
{
    wxInitializer wx(argc, argv);
    if (!wx.IsOk())
        return 1;
    InitLogging(wxString());

    wxString install = wxS(VELLORA_STAGE_DIR "/");
    wxString file;
    bool usage = false;
    for (int i = 1; i < argc; ++i) {
        const wxString arg = wxString::FromUTF8(argv[i]);
        if (arg == wxS("--install") && i + 1 < argc)
            install = wxString::FromUTF8(NormalizePath(argv[++i])) + wxS("/");
        else if (file.empty() && !arg.StartsWith(wxS("--")))
            file = arg;
        else
            usage = true;
    }
    if (usage || file.empty()) {
        PrintErr(wxS("Usage: spellcheck [--install <folder>] <file>\n"));
        return 2;
    }

    std::ifstream in(file.utf8_str(), std::ios::binary);
    std::ostringstream bytes;
    if (in.is_open())
        bytes << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        PrintErr(wxS("cannot read %s\n"), file);
        return 1;
    }
    const std::string raw = bytes.str();
    const wxString text = FromUTF8(raw.data(), static_cast<int>(raw.size()));
    if (text.empty() && !raw.empty()) {
        PrintErr(wxS("%s is not UTF-8 text\n"), file);
        return 1;
    }

    std::unique_ptr<SpellChecker> checker = CreateSpellChecker(install, kSystemDictionaryFolder);
    if (const auto* hunspell = dynamic_cast<const HunspellSpellChecker*>(checker.get())) {
        PrintOut(wxS("dictionary: %s\n            %s\n"), hunspell->GetAffixPath(),
                 hunspell->GetWordListPath());
        PrintOut(wxS("credit:     %s\n"), hunspell->GetDictionaryCredit());
    }
    else {
        PrintOut(wxS("dictionary: none usable in %sde/ or %s: every word counts as right\n"),
                 install, kSystemDictionaryFolder);
    }

    const WordBoundaryList misspelled = checker->FindMisspelledWords(text);
    for (const WordBoundary& range : misspelled) {
        const wxString word = text.Mid(range.start, range.end - range.start);
        wxString suggestions;
        for (const wxString& suggestion : checker->GetSuggestions(word))
            suggestions += (suggestions.empty() ? wxS("") : wxS(", ")) + suggestion;
        PrintOut(wxS("%d-%d %s: %s\n"), range.start, range.end, word, suggestions);
    }
    PrintOut(wxS("%zu misspelled\n"), misspelled.GetCount());
    return 0;
}
