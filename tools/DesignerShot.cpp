// Starts the designer as the program does (start-up, main window, start
// event) on the staged installation and saves the main window's pixels as
// PNG once it shows, then closes it, so shut-down runs too. Without a book
// (or with one that cannot be opened) the start dialog is open by then: its
// pixels are saved instead, and leaving it ends the designer.
//
//   designer-shot FILE.png [BOOK.vl]
//
// The per-user folder is the caller's ($XDG_DATA_HOME/vellora/, e.g. a
// copy of the demo profile). Needs a display (xvfb-run). Exit code 0 when
// start-up succeeded and the file was written.
#include "app/DesignerApp.h"
#include "model/BookPaths.h"
#include "resources/ResourceStore.h"
#include "tools/WindowScreenshot.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The modal dialog shown now, or null.
wxDialog* OpenModalDialog()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal())
            return dialog;
    }
    return nullptr;
}

class DesignerShotApp : public DesignerApp {
public:
    explicit DesignerShotApp(const wxString& file) : file_(file) {}

    bool OnInit() override
    {
        if (!DesignerApp::OnInit())
            return false;
        auto* frame = dynamic_cast<wxTopLevelWindow*>(GetTopWindow());
        if (!frame)
            return false;
        // Queued after the start event: the shot shows the window after it.
        CallAfter([this, frame] {
            wxDialog* dialog = OpenModalDialog();
            wxTopLevelWindow* shown = dialog ? static_cast<wxTopLevelWindow*>(dialog) : frame;
            auto finish = [this, frame, dialog](bool done) {
                written_ = done;
                if (dialog)
                    dialog->EndModal(0);
                else
                    frame->Close(true);
            };
            taker_ = std::make_unique<WindowScreenshot>(shown, file_, finish);
        });
        return true;
    }
    int OnRun() override
    {
        const int code = DesignerApp::OnRun();
        return code != 0 ? code : (written_ ? 0 : 1);
    }
    int OnExit() override
    {
        taker_.reset();
        return DesignerApp::OnExit();
    }

private:
    wxString file_;
    std::unique_ptr<WindowScreenshot> taker_;
    bool written_ = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: designer-shot FILE.png [BOOK.vl]\n");
        return 2;
    }
    ResourceStore::SetInstallDirectory(wxString::FromUTF8(VELLORA_STAGE_DIR));
    wxApp::SetInstance(new DesignerShotApp(wxString::FromUTF8(argv[1])));
    // The designer sees its own command line: the program and the book. Its
    // own reading takes a relative book from the installation; here it is
    // the caller's, from where the tool was started.
    static std::string book;
    if (argc == 3) {
        book = AbsoluteBookPath(wxGetCwd(), wxString::FromUTF8(argv[2])).utf8_str().data();
        argv[2] = book.data();
    }
    argv[1] = argv[0];
    int designerArgc = argc - 1;
    return wxEntry(designerArgc, argv + 1);
}
