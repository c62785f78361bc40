// The update dialog over a run: what it shows of the run's reports, the one
// box that says how the run ended, and the close box during a download.

#include "updater/UpdateDialog.h"

#include "transfer/TransferSetup.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/updater/UpdaterTestSupport.h"
#include "updater/UpdaterApp.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

using namespace updater_test;

namespace {

template <typename Control>
std::vector<Control*> Children(wxWindow& window)
{
    std::vector<Control*> found;
    for (wxWindow* child : window.GetChildren()) {
        if (auto* control = dynamic_cast<Control*>(child))
            found.push_back(control);
    }
    return found;
}

// Runs the dialog over the list `listXml` of `inst`, as the updater does
// after its start; every box shown is recorded in `boxes`.
UpdateResult RunWithDialog(Installation& inst, const std::string& listXml)
{
    InitNetwork();
    const std::string list = inst.Write("list.xml", listXml);
    return UpdaterApp::RunUpdate(wxString::FromUTF8(list), wxString::FromUTF8(inst.Path()));
}

} // namespace

TEST(UpdateDialogTest, TheGaugesAndTextsShowWhatTheRunReports)
{
    Installation inst;
    UpdateDialog dialog(wxString::FromUTF8(inst.File("list.xml")), wxString::FromUTF8(inst.Path()),
                        nullptr, wxID_ANY, "Vellora-Update");
    // Two files kept before the first download: the gauge starts there.
    dialog.OnFilesDone(2, 3);
    dialog.OnDownloadProgress("c.txt", 42);

    const std::vector<wxGauge*> gauges = Children<wxGauge>(dialog);
    ASSERT_EQ(gauges.size(), 2u);
    EXPECT_EQ(gauges[0]->GetValue(), 2);
    EXPECT_EQ(gauges[0]->GetRange(), 3);
    EXPECT_EQ(gauges[1]->GetValue(), 42);
    std::vector<wxString> labels;
    for (wxStaticText* text : Children<wxStaticText>(dialog))
        labels.push_back(text->GetLabel());
    EXPECT_EQ(labels, std::vector<wxString>({"2 von 3 Dateien aktualisiert",
                                             "c.txt: 42% heruntergeladen",
                                             "Update wird installiert"}));
    // From the first download on, only the close box stops the run.
    for (const int id : {UpdateDialog::kStartId, UpdateDialog::kCancelId})
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
}

// The end of a run is said once, in the updater's box, and the dialog ends
// with kStartId only when the installation is whole and lists its files.
TEST(UpdateDialogTest, TheEndOfARunIsSaidInOneBox)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    server.Reset();
    const ListedFile file = Serve("a.txt", "alpha");
    ListedFile damaged = file;
    damaged.md5 = Md5Of("anders");
    const struct {
        const char* name;
        ListedFile listed;
        bool installed;
        UpdateResult result;
        const char* box; // nullptr: none
    } kCases[] = {
        {"a complete update", file, false, UpdateResult::kComplete, nullptr},
        {"nothing to do", file, true, UpdateResult::kNothingToDo, "Keine Updates gefunden!"},
        {"a damaged download", damaged, false, UpdateResult::kFailed, kCheckFail},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        if (c.installed) {
            inst.Write("a.txt", "alpha");
            inst.Write("update.xml", ListXml({{"a.txt", "a.txt", file.md5, file.size}}));
        }
        MessageBoxRecorder boxes;

        EXPECT_EQ(RunWithDialog(inst, ListXml({c.listed})), c.result);

        ASSERT_EQ(boxes.Count(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(boxes.Last().text, wxString::FromUTF8(c.box));
            EXPECT_EQ(boxes.Last().caption, "Vellora-Update");
            EXPECT_EQ(boxes.Last().style, wxOK | wxICON_ERROR);
            EXPECT_EQ(boxes.Last().parent, nullptr);
        }
        EXPECT_FALSE(FileExists(inst.File("list.xml")));
        EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
    }
}

TEST(UpdateDialogTest, TheCloseBoxDuringADownloadCancelsIt)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    server.Reset();
    Installation inst;
    const std::string installedXml = ListXml({{"x.txt", "x.txt", Md5Of("alt"), 3, false}});
    inst.Write("update.xml", installedXml);
    const ListedFile slow = {server.Url("trickle?bytes=100000&ms=20"), "langsam.bin",
                             Md5Of("egal"), 100000, false};

    // Once the download runs, the user closes the dialog.
    wxTimer timer;
    bool closed = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (closed || server.Hits("trickle") < 1 || DownloadLeftovers().empty())
            return;
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<UpdateDialog*>(window)) {
                closed = true;
                dialog->Close();
            }
        }
    });
    timer.Start(50);
    MessageBoxRecorder boxes;
    EXPECT_EQ(RunWithDialog(inst, ListXml({slow})), UpdateResult::kCancelled);
    timer.Stop();

    EXPECT_TRUE(closed);
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text;
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    EXPECT_FALSE(FileExists(inst.File("langsam.bin")));
    EXPECT_FALSE(FileExists(inst.File("list.xml")));
    EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
}
