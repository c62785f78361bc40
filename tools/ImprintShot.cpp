// Shows the imprint of the demo client, as the main window's "Impressum"
// shows it with the demo price list's address, and saves its pixels as PNG
// for review.
//
//   imprint-shot FILE.png
//
// Runs on the application filled from the staged installation, with a
// per-user folder of its own; needs a display (xvfb-run). Exit code 0 when
// the file was written.
#include "shell/Application.h"
#include "shell/ImprintDialog.h"
#include "foundation/MessageBox.h"
#include "foundation/UTF8.h"
#include "foundation/platform/DirectoryTree.h"
#include "foundation/platform/FileCopy.h"
#include "foundation/platform/TempFolder.h"
#include "foundation/platform/UserFolders.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "tests/support/StagedApplication.h"
#include "tools/WindowScreenshot.h"

#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: imprint-shot FILE.png\n");
        return 2;
    }
    const wxString scratch = wxString::FromUTF8(CreateUniqueTempDirectory("imprint-shot"));
    setenv("XDG_DATA_HOME", std::string((scratch + "data/").utf8_str()).c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new Application);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "imprint-shot needs a display: run it under xvfb-run\n");
        return 1;
    }
    auto* app = static_cast<Application*>(wxTheApp);
    int result = 1;
    if (FillApplicationFromStage(*app, wxString::FromUTF8(VELLORA_STAGE_DIR))) {
        // The demo price list in place of the cache, as the demo profile has it.
        PriceListStore* prices = app->GetPriceListStore();
        CopyFileOverwrite(VELLORA_DEMO_PRICE_LIST, ToUTF8(prices->GetPath()));
        prices->Load();
        SetMessageBoxSink([](const wxString&, const wxString&, long style, wxWindow*) {
            return (style & wxYES_NO) ? wxNO : wxOK;
        });
        ImprintDialog dialog("imprint", true, app->GetSkin(), nullptr, "Impressum");
        std::unique_ptr<WindowScreenshot> taker;
        dialog.CallAfter([&] {
            taker = std::make_unique<WindowScreenshot>(
                &dialog, wxString::FromUTF8(argv[1]), [&](bool written) {
                    result = written ? 0 : 1;
                    dialog.EndModal(wxID_CANCEL);
                });
        });
        dialog.ShowModal();
        taker.reset();
    } else {
        std::fprintf(stderr, "imprint-shot: the staged installation cannot be read\n");
    }
    DeleteDirectoryTree(ToUTF8(scratch));
    wxEntryCleanup();
    return result;
}
