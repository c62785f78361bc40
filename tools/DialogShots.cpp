// Shows one dialog of dialogs/ in the skin of a client archive and saves its
// pixels as PNG, for review.
// Usage: dialog-shots <folder>/resource.db <dialog> <file.png>
// Dialogs:
//   spelling  the spelling dialog asking about "Hauss", with the suggestions
//             of the checker the designer would make for that installation
//             folder (its "de" folder, then the system's hunspell folder)
// Needs a display (xvfb-run). The exit code is 0 when the file was written.

#include "controls/GuiStyle.h"
#include "dialogs/SpellingDialog.h"
#include "dialogs/spelling/SpellCheckerInstance.h"
#include "render/FontRegistry.h"
#include "render/ImageLoading.h"
#include "resources/ResourceStore.h"
#include "tools/WindowScreenshot.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

wxDialog* MakeSpellingDialog(GuiStyle* style)
{
    const wxString word = wxS("Hauss");
    std::unique_ptr<SpellChecker> checker =
        CreateSpellChecker(ResourceStore::GetInstallDirectory(), kSystemDictionaryFolder);
    const wxArrayString suggestions = checker->GetSuggestions(word);
    if (suggestions.IsEmpty())
        std::fprintf(stderr, "dialog-shots: no suggestions (is a German dictionary installed?)\n");
    auto* dialog = new SpellingDialog(style, nullptr, wxString::FromUTF8("Rechtschreibprüfung"));
    dialog->SetWord(word);
    dialog->SetSuggestions(suggestions);
    return dialog;
}

struct DialogKind {
    const char* name;
    wxDialog* (*make)(GuiStyle* style);
};

const DialogKind kDialogs[] = {
    {"spelling", MakeSpellingDialog},
};

class DialogShotsApp : public wxApp {
public:
    bool OnInit() override
    {
        if (argc != 4)
            return Usage();
        const wxFileName archive(argv[1]);
        const wxString name = argv[2];
        file_ = argv[3];
        for (const DialogKind& kind : kDialogs) {
            if (name == kind.name)
                make_ = kind.make;
        }
        if (!make_)
            return Usage();
        if (archive.GetFullName() != wxS("resource.db") || !archive.FileExists()) {
            std::fprintf(stderr, "dialog-shots: %s is no resource.db\n",
                         static_cast<const char*>(archive.GetFullPath().utf8_str()));
            return false;
        }
        InstallImageHandlers();
        ResourceStore::SetInstallDirectory(archive.GetPathWithSep());
        if (!ResourceStore::IsValid()) {
            std::fprintf(stderr, "dialog-shots: the archive is not a usable client configuration\n");
            return false;
        }
        GetFontFaceNames();
        style_ = std::make_unique<GuiStyle>();
        CallAfter([this] { Run(); });
        return true;
    }

    int OnRun() override
    {
        const int result = wxApp::OnRun();
        return result != 0 ? result : exitCode_;
    }

private:
    // Shows the dialog modally until its screenshot is written.
    void Run()
    {
        wxDialog* dialog = make_(style_.get());
        std::unique_ptr<WindowScreenshot> taker;
        dialog->CallAfter([&] {
            taker = std::make_unique<WindowScreenshot>(dialog, file_, [this, dialog](bool written) {
                exitCode_ = written ? 0 : 1;
                dialog->EndModal(wxID_CANCEL);
            });
        });
        dialog->ShowModal();
        taker.reset();
        dialog->Destroy();
        ExitMainLoop();
    }

    bool Usage()
    {
        std::fprintf(stderr, "Usage: dialog-shots <folder>/resource.db <dialog> <file.png>\n"
                             "Dialogs:");
        for (const DialogKind& kind : kDialogs)
            std::fprintf(stderr, " %s", kind.name);
        std::fprintf(stderr, "\n");
        return false;
    }

    std::unique_ptr<GuiStyle> style_;
    wxDialog* (*make_)(GuiStyle* style) = nullptr;
    wxString file_;
    int exitCode_ = 1;
};

} // namespace

wxIMPLEMENT_APP(DialogShotsApp);
