// Shows the designer's start page on a chosen client archive and profile
// folder, as the start handler would with no document open, saves a PNG of
// it, then plays a short script of clicks on it and reports the code the
// page ended with; or plays product wizards page by page and saves their
// pages (WizardShotScripts.h).
//
//   wizard-shots [options] OUTDIR start [click=ID ...]
//   wizard-shots [options] OUTDIR pictures|forms|autobook
//     --archive FILE   the client's "resource.db" (default: the staged one)
//     --profile DIR    a per-user data folder (XDG_DATA_HOME) to run on a
//                      copy of; default an empty one
//     --recent N       N book files (at most 9) in the file history
//     --expect PAGE    fail unless the client gets "welcome" or "products"
//
// The start page's picture is OUTDIR/start-welcome.png or
// OUTDIR/start-products.png; the wizards' are "wizard-<page>.png".
// Runs on the application filled as the test main fills it, with the rest
// of the staged installation beside the archive; needs a display
// (xvfb-run). Message boxes are answered No or OK and the browser is never
// started. Exit code 0 when the picture was written and every expectation
// held.
#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/MainDialog.h"
#include "controls/GuiStyle.h"
#include "foundation/MessageBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/TempFolder.h"
#include "products/EntryDialog.h"
#include "products/ProductSelectDialog.h"
#include "tests/support/StagedApplication.h"
#include "tools/WindowScreenshot.h"
#include "tools/WizardShotScripts.h"

#include <wx/dir.h>
#include <wx/docview.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Options {
    wxString archive = wxString::FromUTF8(VELLORA_STAGE_DIR "/resource.db");
    wxString profile;
    int recent = 0;
    wxString expect;
    wxString outDir;
    // "start", or the wizard runs to play.
    wxString command;
    std::vector<int> clicks;
};

bool ParseArguments(int argc, char** argv, Options& options)
{
    std::vector<wxString> args(argv + 1, argv + argc);
    size_t at = 0;
    for (; at + 1 < args.size() && args[at].StartsWith("--"); at += 2) {
        const wxString& value = args[at + 1];
        long number = 0;
        if (args[at] == "--archive")
            options.archive = value;
        else if (args[at] == "--profile")
            options.profile = value;
        else if (args[at] == "--recent" && value.ToLong(&number) && number >= 0 && number <= 9)
            options.recent = int(number);
        else if (args[at] == "--expect" && (value == "welcome" || value == "products"))
            options.expect = value;
        else
            return false;
    }
    if (at + 2 > args.size())
        return false;
    options.outDir = args[at];
    options.command = args[at + 1];
    if (options.command != "start")
        return at + 2 == args.size() && (options.command == "pictures" ||
                                         options.command == "forms" ||
                                         options.command == "autobook");
    for (at += 2; at < args.size(); ++at) {
        long id = 0;
        if (!args[at].StartsWith("click=") || !args[at].Mid(6).ToLong(&id))
            return false;
        options.clicks.push_back(int(id));
    }
    return true;
}

// Copies the regular files below `from` to `to`, keeping the folders.
bool CopyTree(const wxString& from, const wxString& to)
{
    if (!wxDir::Exists(from))
        return false;
    wxArrayString files;
    wxDir::GetAllFiles(from, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files) {
        const wxString target = to + file.Mid(from.length());
        if (!wxFileName::Mkdir(wxFileName(target).GetPath(), 0700, wxPATH_MKDIR_FULL) ||
            !CopyFileOverwrite(ToUTF8(file), ToUTF8(target)))
            return false;
    }
    return true;
}

// An installation folder in `folder`: the archive copied, everything else
// of the staged installation linked.
bool MakeInstallation(const wxString& archive, const wxString& folder)
{
    if (!wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL) ||
        !CopyFileOverwrite(ToUTF8(archive), ToUTF8(folder + "resource.db")))
        return false;
    const wxString stage = wxString::FromUTF8(VELLORA_STAGE_DIR "/");
    wxDir dir(stage);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name)) {
        if (name == "resource.db")
            continue;
        if (symlink((stage + name).utf8_str(), (folder + name).utf8_str()) != 0)
            return false;
    }
    return true;
}

// Book files for the history, the most recent first.
std::vector<wxString> WriteRecentBooks(const wxString& folder, int count)
{
    static const char* const kNames[] = {
        "Urlaub am Meer", "Familienkalender 2027", "Geburtstagskarte Oma", "Hochzeit",
        "Wandkalender Natur", "Taufe", "Weihnachtsgrüße", "Sommerfest", "Abschlussfeier",
    };
    std::vector<wxString> paths;
    for (int i = 0; i < count; ++i) {
        const wxString path = folder + wxString::FromUTF8(kNames[i]) + ".vl";
        wxFFile file(path, "wb");
        if (file.IsOpened() && file.Write(wxString("<Book/>")))
            paths.push_back(path);
    }
    return paths;
}

// What the drawn page shows at its bottom right corner: the pixel of the
// background picture there when one covers the page.
wxColour PageCorner(wxWindow* page)
{
    return dynamic_cast<ProductSelectDialog*>(page) ? PictureCorner(page) : wxColour();
}

// Shows the host until its page is saved, then plays the clicks; answers
// the code the run ended with, or -1 when the picture was not written.
int ShowAndShoot(MainDialog* host, wxWindow* page, const wxString& file,
                 const std::vector<int>& clicks, const wxColour& corner)
{
    bool written = false;
    std::unique_ptr<WindowScreenshot> taker;
    page->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        event.Skip();
        if (taker)
            return;
        taker = std::make_unique<WindowScreenshot>(host, file, [&, host, page](bool ok) {
            written = ok;
            for (int id : clicks) {
                wxWindow* source = page->FindWindow(id);
                wxCommandEvent click(wxEVT_BUTTON, id);
                click.SetEventObject(source ? source : page);
                (source ? source : page)->ProcessWindowEvent(click);
                if (!host->IsModal())
                    return;
            }
            if (host->IsModal())
                host->EndModal(0);
        }, corner);
    });
    const int code = host->ShowModal();
    taker.reset();
    return written ? code : -1;
}

// Shows the start page with the recent books, saves it and plays the
// clicks; answers the exit code.
int ShootStartPage(Application* app, const Options& options, const wxString& scratch)
{
    app->SetDocumentManager(std::make_unique<wxDocManager>());
    std::vector<wxString> books = WriteRecentBooks(scratch, options.recent);
    for (auto book = books.rbegin(); book != books.rend(); ++book)
        app->GetDocumentManager()->AddFileToHistory(*book);

    auto* host = new MainDialog(false, app->GetSkin(), nullptr, app->GetAppDisplayName());
    EntryDialog* page = EntryDialog::Create(app->GetSkin(), host);
    host->AddPage(page);
    const wxString kind = dynamic_cast<ProductSelectDialog*>(page) ? "products" : "welcome";
    const wxString file = wxFileName(options.outDir, "start-" + kind + ".png").GetFullPath();
    std::printf("page: %s\n", static_cast<const char*>(kind.utf8_str()));
    const int code = ShowAndShoot(host, page, file, options.clicks, PageCorner(page));
    if (code >= 0) {
        std::printf("picture: %s\nend code: %d\n", static_cast<const char*>(file.utf8_str()),
                    code);
        if (code == EntryDialog::kOpenChosen)
            std::printf("chosen file: %s\n",
                        static_cast<const char*>(page->GetChosenFile().utf8_str()));
    }
    host->Destroy();
    const int result = code >= 0 && (options.expect.empty() || options.expect == kind) ? 0 : 1;
    if (!options.expect.empty() && options.expect != kind)
        std::fprintf(stderr, "wizard-shots: expected the %s page\n",
                     static_cast<const char*>(options.expect.utf8_str()));
    app->SetDocumentManager(nullptr);
    return result;
}

// Plays the wizard runs the command names; answers the exit code.
int ShootWizardPages(const Options& options, const wxString& scratch)
{
    bool ok = false;
    if (options.command == "pictures")
        ok = ShootPicturePages(options.outDir);
    else if (options.command == "forms")
        ok = ShootFormPages(options.outDir);
    else
        ok = ShootAutoBook(options.outDir, scratch);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: wizard-shots [--archive FILE] [--profile DIR] [--recent N] "
                     "[--expect welcome|products] OUTDIR start [click=ID ...]\n"
                     "       wizard-shots [--archive FILE] [--profile DIR] "
                     "OUTDIR pictures|forms|autobook\n");
        return 2;
    }
    const wxString scratch = wxString::FromUTF8(CreateUniqueTempDirectory("wizard-shots"));
    const wxString data = scratch + "data/";
    const wxString install = scratch + "install/";
    bool ready = MakeInstallation(options.archive, install) &&
                 wxFileName::Mkdir(data, 0700, wxPATH_MKDIR_FULL) &&
                 wxFileName::Mkdir(options.outDir, 0755, wxPATH_MKDIR_FULL);
    if (ready && !options.profile.empty())
        ready = CopyTree(wxFileName::DirName(options.profile).GetFullPath(), data);
    if (!ready) {
        std::fprintf(stderr, "wizard-shots: cannot prepare the archive or the profile\n");
        DeleteDirectoryTree(ToUTF8(scratch));
        return 1;
    }
    setenv("XDG_DATA_HOME", std::string(data.utf8_str()).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wizard-shots needs a display: run it under xvfb-run\n");
        DeleteDirectoryTree(ToUTF8(scratch));
        return 1;
    }
    auto* app = static_cast<Application*>(wxTheApp);
    int result = 1;
    if (FillApplicationFromStage(*app, install)) {
        SetMessageBoxSink([](const wxString& text, const wxString&, long style, wxWindow*) {
            std::printf("message: %s\n", static_cast<const char*>(text.utf8_str()));
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
        SetBrowserLauncherForTesting([](const wxString& address) {
            std::printf("browser: %s\n", static_cast<const char*>(address.utf8_str()));
            return true;
        });
        result = options.command == "start" ? ShootStartPage(app, options, scratch)
                                            : ShootWizardPages(options, scratch);
    } else {
        std::fprintf(stderr, "wizard-shots: the installation cannot be read\n");
    }
    DeleteDirectoryTree(ToUTF8(scratch));
    wxEntryCleanup();
    return result;
}
