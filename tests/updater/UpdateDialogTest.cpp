// The update dialog on entries built in memory: what it refuses before the
// first request, its labels, and the close box during a download.

#include "updater/UpdateDialog.h"

#include "foundation/PlatformNames.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/updater/UpdaterTestSupport.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <unistd.h>

using namespace updater_test;

namespace {

std::unique_ptr<UpdateData> Entry(const std::vector<ListedFile>& files)
{
    auto entry = std::make_unique<UpdateData>(7, GetCurrentPlatform(), false);
    for (const ListedFile& file : files)
        entry->AddFile(std::make_unique<UpdateFile>(wxString::FromUTF8(file.src),
                                                    wxString::FromUTF8(file.dst), file.md5,
                                                    file.size, file.executable));
    return entry;
}

// Runs the dialog as the updater does; answers how it ended.
int RunDialog(const UpdateData& entry, const UpdateData* installed, const std::string& installDir)
{
    UpdateDialog dialog(&entry, installed, wxString::FromUTF8(installDir), nullptr, wxID_ANY,
                        "Vellora-Update");
    dialog.GetEventHandler()->QueueEvent(
        new wxCommandEvent(wxEVT_BUTTON, UpdateDialog::kStartId));
    return dialog.ShowModal();
}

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

} // namespace

TEST(UpdateDialogTest, EntriesThatLeaveTheInstallationOrTheServersAreRefusedBeforeAnyRequest)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    Installation inst;
    ScopedTempDir outside;
    ASSERT_EQ(symlink(outside.Path().c_str(), inst.File("aussen").c_str()), 0);
    const ListedFile good = Serve("gut.txt", "gut");
    const struct {
        const char* name;
        std::string src;
        std::string dst;
        const char* message; // null: accepted
    } cases[] = {
        {"parent", good.src, "../vellora-ausbruch", kCheckFail},
        {"absolute", good.src, "/etc/x", kCheckFail},
        {"parent inside", good.src, "a/../../x", kCheckFail},
        {"backslash parent", good.src, "..\\x", kCheckFail},
        {"through a link", good.src, "aussen/x", kCheckFail},
        {"unknown host over http", "http://example.invalid/x", "x", kNetFail},
        {"local file", "file:///etc/passwd", "x", kNetFail},
        {"loopback over http", good.src, "x", nullptr},
    };
    const std::string installedXml = ListXml({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        MessageBoxRecorder boxes;
        // The refused file comes last: nothing before it may be fetched either.
        std::unique_ptr<UpdateData> entry = Entry({good, {c.src, c.dst, good.md5, good.size}});
        const int end = RunDialog(*entry, nullptr, inst.Path());
        if (c.message) {
            EXPECT_EQ(end, UpdateDialog::kCancelId);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, wxString::FromUTF8(c.message));
            EXPECT_EQ(server.Hits("files"), 0);
            EXPECT_FALSE(FileExists(inst.File("gut.txt")));
        } else {
            EXPECT_EQ(end, UpdateDialog::kStartId);
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(ReadFileBytes(inst.File("x")), "gut");
            unlink(inst.File("x").c_str());
            unlink(inst.File("gut.txt").c_str());
        }
        EXPECT_FALSE(FileExists(outside.File("x")));
        EXPECT_FALSE(FileExists("/etc/x"));
        EXPECT_FALSE(FileExists(inst.Path() + "../vellora-ausbruch"));
        EXPECT_FALSE(FileExists(inst.File("update.xml")));
    }
}

TEST(UpdateDialogTest, LabelsCountTheKeptFilesBeforeTheFirstDownload)
{
    Installation inst;
    const std::vector<ListedFile> files = {{"s", "a.txt", Md5Of("a"), 1, false},
                                           {"s", "b.txt", Md5Of("b"), 1, false},
                                           {"s", "c.txt", Md5Of("c"), 1, false}};
    std::unique_ptr<UpdateData> entry = Entry(files);
    std::unique_ptr<UpdateData> installed = Entry({files[1], files[0]});
    inst.Write("a.txt", "a");
    inst.Write("b.txt", "b");
    UpdateDialog dialog(entry.get(), installed.get(), wxString::FromUTF8(inst.Path()), nullptr,
                        wxID_ANY, "Vellora-Update");

    const UpdateFile* next = dialog.NextFile();
    ASSERT_EQ(next, entry->GetFiles()[2].get());
    dialog.UpdateLabels();
    wxCommandEvent progress(EVT_UPDATE_PROGRESS);
    progress.SetInt(42);
    dialog.GetEventHandler()->ProcessEvent(progress);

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
    std::unique_ptr<UpdateData> result = dialog.TakeResultEntry();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->GetFiles().size(), 2u);
    EXPECT_EQ(result->GetFiles()[1]->GetSrc(), "b.txt");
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
    inst.Run(ListXml({slow}));
    timer.Stop();

    EXPECT_TRUE(closed);
    EXPECT_EQ(inst.boxes.Count(), 0u) << inst.boxes.Last().text;
    EXPECT_EQ(ReadFileBytes(inst.File("update.xml")), installedXml);
    EXPECT_FALSE(FileExists(inst.File("langsam.bin")));
    EXPECT_FALSE(FileExists(inst.File("list.xml")));
}
