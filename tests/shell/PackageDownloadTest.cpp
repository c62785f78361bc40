/*
 * Runs the two download dialogs modally against a web server on this machine and checks what ends
 * up in a temporary template folder, how many requests were counted and which message boxes came
 * up. The fixture swaps the application's catalogue for one over that folder; MakePackage writes
 * the served files and builds a package whose sizes and digests match them. A test then installs
 * some of the objects, sets switches on the server for the failure it wants, and only then runs
 * the dialog. Server and application outlive a test, so SetUp resets the one and TearDown hands
 * the other its old catalogue back.
 */
#include "shell/Application.h"
#include "shell/DownloadTimeout.h"
#include "shell/MultiDownloadDialog.h"
#include "shell/PreviewDownloadDialog.h"
#include "foundation/FileMD5.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateImage.h"
#include "resources/TemplatePackage.h"

#include "tests/support/EventPump.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ModalGuard.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using fixtures::LoopbackServer;

namespace {

// Expected when an answer came but its bytes fail the check, while kNotLoaded stands for a
// transfer that gave no usable file. The umlaut is spelled as its two UTF-8 bytes; a hex escape
// runs on over following hex digits, so a letter from a to f right after it would be swallowed.
const wxString kNotCorrect = wxString::FromUTF8(
    "Die Vorlage wurde nicht korrekt heruntergeladen.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");
const wxString kNotLoaded = wxString::FromUTF8(
    "Die Vorlage konnte nicht heruntergeladen werden.\r\n"
    "M\xC3\xB6glicherweise liegt dies an Ihrem Virenscanner oder Firewall-Programm.");

// A package of objects served by the loopback server below /files/<name>/,
// with a catalogue over a fresh template folder set on the application for
// the life of the fixture.
class PackageDownloadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        // The swap returns the application's own catalogue, which is held here until TearDown puts
        // it back.
        previous = GetApplication()->SetTemplateCatalogue(std::make_unique<TemplateCatalogue>(
            folder.WxFile("templates.xml"), folder.WxFile("tcache.xml"),
            folder.WxFile("Vorlagen/")));
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the catalogue over the temporary folder is
        // replaced while that folder still exists.
        GetApplication()->SetTemplateCatalogue(std::move(previous));
        SetDownloadTimeoutForTesting(0);
    }

    // A package "name" whose object i has `sizes[i]` bytes, served with a
    // preview "<object>.vorschau.png" each; base address on `base` (the
    // server's /files/<name> by default).
    std::unique_ptr<TemplatePackage> MakePackage(const std::string& name,
                                                 const std::vector<size_t>& sizes,
                                                 std::string base = "")
    {
        // Only the address in the package depends on the base. The files are written below the
        // server's root either way, so Install works even for a package whose address leads
        // nowhere.
        if (base.empty())
            base = server.Url("files/" + name);
        auto package = std::make_unique<TemplatePackage>(
            wxString::FromUTF8(name), wxString::FromUTF8(name), "", true, wxString::FromUTF8(base));
        for (size_t i = 0; i < sizes.size(); ++i) {
            const std::string object = "bild" + std::to_string(i) + ".jpg";
            const std::string preview = "bild" + std::to_string(i) + ".vorschau.png";
            std::string bytes(sizes[i], '\0');
            // The index shifts the pattern, so objects of equal size still differ: object 0 starts
            // 0, 31, 62 and object 1 starts 1, 32, 63.
            for (size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = static_cast<char>((b * 31 + i) & 0xFF);
            const std::string served = server.FilesRoot() + name + "/" + object;
            std::filesystem::create_directories(server.FilesRoot() + name);
            // Must be written before the image is added below, because the digest in the package
            // is taken from this file.
            WriteFileBytes(served, bytes);
            // The object's name in the preview's content lets a test tell which preview arrived.
            WriteFileBytes(server.FilesRoot() + name + "/" + preview, "png " + object);
            package->AddImage(std::make_unique<TemplateImage>(
                wxString::FromUTF8(object), "Bild " + std::to_string(i), "",
                wxString::FromUTF8(preview), static_cast<uint32_t>(bytes.size()),
                GetFileMD5(wxString::FromUTF8(served))));
        }
        return package;
    }

    TemplateCatalogue* Catalogue() { return GetApplication()->GetTemplateCatalogue(); }
    wxString LocalFile(TemplateObject* object) { return Catalogue()->GetObjectFilePath(*object); }
    wxString LocalPreview(TemplateObject* object)
    {
        return Catalogue()->GetObjectPreviewPath(*object);
    }
    // Copies the served file of an object into the package folder.
    void Install(TemplatePackage& package, TemplateObject* object)
    {
        // The returned path is dropped; the call is made for its effect and so has to come before
        // the write into that folder.
        Catalogue()->GetPackageDirectory(package);
        const std::string served = server.FilesRoot() + std::string(package.GetName().utf8_str()) +
                                   "/" + std::string(object->GetName().utf8_str());
        WriteFileBytes(std::string(LocalFile(object).utf8_str()), ReadFileBytes(served));
    }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir folder;
    std::unique_ptr<TemplateCatalogue> previous;
    MessageBoxRecorder boxes;
};

TEST_F(PackageDownloadTest, OnlyMissingOrWrongObjectsAreFetched)
{
    // The sizes add up to 66003 bytes, the range expected of the gauge further down.
    std::unique_ptr<TemplatePackage> package =
        MakePackage("Komplett", {1000, 20000, 3, 40000, 5000});
    TemplateObjectList objects = package->GetAllObjects();
    for (TemplateObject* object : objects)
        Install(*package, object);
    {
        MultiDownloadDialog dialog(package.get(), nullptr, "Vorlagen herunterladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_OK);
    }
    EXPECT_EQ(server.Hits("files"), 0);

    // One missing, one with a wrong digest (same size): only those two come.
    wxRemoveFile(LocalFile(objects[1]));
    // With the size still right at 40000 bytes, only the digest can show that this file is wrong.
    WriteFileBytes(std::string(LocalFile(objects[3]).utf8_str()), std::string(40000, 'x'));
    {
        MultiDownloadDialog dialog(package.get(), nullptr, "Vorlagen herunterladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_OK);
        auto* gauge = dynamic_cast<wxGauge*>(dialog.FindWindow("gauge"));
        ASSERT_NE(gauge, nullptr);
        // The range spans the whole package, not just the 20000 + 40000 bytes that travel. The
        // value reaches it too, so the three objects left alone are counted as done.
        EXPECT_EQ(gauge->GetRange(), 66003); // bytes
        EXPECT_EQ(gauge->GetValue(), 66003);
    }
    // The first run left the count at 0, so both requests belong to the second.
    EXPECT_EQ(server.Hits("files"), 2);
    for (TemplateObject* object : objects)
        EXPECT_TRUE(CheckFileMD5(LocalFile(object), object->GetSize(), object->GetHash()));
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(PackageDownloadTest, FailedObjectIsRemovedAndEarlierOnesStay)
{
    using Switches = std::vector<std::pair<const char*, const char*>>;
    struct Case {
        const char* name;
        Switches switches; // of the /files route; the first fetched object fails
        bool serverDown;
        wxString message;
    };
    // The first three cases deliver a body and fail the check; the last three give no file to
    // check. Without a stated length the short body cannot be noticed in transit: "kurz" has 4
    // bytes where 2000 are due. The redirect counts as a failure.
    const Case kCases[] = {
        {"corrupt body", {{"files-corrupt", "1"}}, false, kNotCorrect},
        {"HTML page with status 200", {{"files-body", "<html>Anmeldung</html>"}}, false,
         kNotCorrect},
        {"truncated, no length", {{"files-no-length", "1"}, {"files-body", "kurz"}}, false,
         kNotCorrect},
        {"404", {{"files-status", "404"}}, false, kNotLoaded},
        {"redirect", {{"files-status", "302"}}, false, kNotLoaded},
        {"server down", {}, true, kNotLoaded},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The switches and hits of one case must not reach the next, and the counts below are
        // absolute.
        server.Reset();
        boxes.Clear();
        // The index comes from pointer arithmetic, so the loop variable must stay a reference into
        // the array. "404", the fourth case, gives "Fehler-3". Separate names keep the files of
        // one case out of the folder of the next.
        const std::string name = "Fehler-" + std::to_string(&c - kCases);
        std::unique_ptr<TemplatePackage> package = MakePackage(
            name, {1000, 2000, 3000, 4000, 5000}, c.serverDown ? "http://127.0.0.1:1/x" : "");
        TemplateObjectList objects = package->GetAllObjects();
        // Object 0 is already there, so object 1 with 2000 bytes is the first one fetched and the
        // one that fails.
        Install(*package, objects[0]);
        for (const auto& [switchName, value] : c.switches)
            server.Set(switchName, value);
        MultiDownloadDialog dialog(package.get(), nullptr, "Vorlagen herunterladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
        // One box for the run, although four objects were due: the first failure ends it.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, c.message);
        EXPECT_EQ(boxes.Last().style & wxICON_WARNING, wxICON_WARNING);
        EXPECT_EQ(boxes.Last().parent, &dialog);
        EXPECT_TRUE(wxFileName::FileExists(LocalFile(objects[0])));
        // Object 1 must not leave a partial file behind, and the ones after it must not have been
        // started.
        for (size_t i = 1; i < objects.size(); ++i)
            EXPECT_FALSE(wxFileName::FileExists(LocalFile(objects[i]))) << i;
        // An upper bound, since the case with the server down reaches no route at all. Going on
        // after the failure would give up to four.
        EXPECT_LE(server.Hits("files"), 1);
    }
}

TEST_F(PackageDownloadTest, RefusedTargetsAndAddressesFailBeforeAnyRequest)
{
    struct Case {
        const char* name;
        const char* base;        // "" for the server's own
        const char* objectName;  // of the one object
    };
    // The first two cases keep the server's own address, so a request for them would show up in
    // the hit count; the refusal has to come before that.
    const Case kCases[] = {
        {"object escaping its folder", "", "../ausserhalb.jpg"},
        {"absolute object path", "", "/tmp/vellora-fremd.jpg"},
        {"plain http to a foreign host", "http://lab.example.org/vorlagen", "bild.jpg"},
        {"other scheme", "ftp://127.0.0.1/vorlagen", "bild.jpg"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        server.Reset();
        boxes.Clear();
        // Looks at the first character, so the table must hold "" and not a null pointer for the
        // server's own address.
        const std::string base = *c.base ? c.base : server.Url("files/Sicher");
        TemplatePackage package("Sicher", "Sicher", "", true, wxString::FromUTF8(base));
        package.AddImage(std::make_unique<TemplateImage>(wxString::FromUTF8(c.objectName), "Bild",
                                                         "", "", 10,
                                                         "0123456789abcdef0123456789abcdef"));
        MultiDownloadDialog dialog(&package, nullptr, "Vorlagen herunterladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
        EXPECT_EQ(server.Hits("files"), 0);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, kNotLoaded);
    }
}

TEST_F(PackageDownloadTest, StalledObjectFailsOnceTheTimeoutPassed)
{
    // Has to be set before the dialog runs. TearDown sets it to 0 again, even if an assertion ends
    // this test early.
    SetDownloadTimeoutForTesting(1);
    std::unique_ptr<TemplatePackage> package = MakePackage("Still", {50000});
    server.Set("files-stall", "1");
    MultiDownloadDialog dialog(package.get(), nullptr, "Vorlagen herunterladen");
    EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
    EXPECT_EQ(boxes.Last().text, kNotLoaded);
    EXPECT_FALSE(wxFileName::FileExists(LocalFile(package->GetAllObjects()[0])));
}

// "Abbrechen" clicked on the display during a trickled transfer; the
// keyboard and pointer need the screen to themselves. On the way the dialog
// is photographed halfway through, for review.
class PackageDownloadScreenTest : public PackageDownloadTest {};

TEST_F(PackageDownloadScreenTest, AbbrechenStopsTheTransferAndRemovesThePartialFile)
{
    std::unique_ptr<TemplatePackage> package =
        MakePackage("Langsam", {30000, 400000, 30000});
    TemplateObjectList objects = package->GetAllObjects();
    // With object 0 in place the transfer starts at the large object, and there is a finished file
    // that the cancelled run must leave alone.
    Install(*package, objects[0]);
    server.Set("files-trickle", "40");
    server.Set("files-piece", "4096");

    MultiDownloadDialog dialog(package.get(), nullptr, "Vorlagen herunterladen");
    auto* gauge = dynamic_cast<wxGauge*>(dialog.FindWindow("gauge"));
    auto* cancel = dynamic_cast<wxButton*>(dialog.FindWindow(MultiDownloadDialog::kCancelButtonId));
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Stays -1 if the wait below gives up, which then fails the lower bound checked after the run.
    int gaugeAtClick = -1;
    // Queued now and run by the modal loop, as ShowModalGuarded does not return before the dialog
    // has ended.
    dialog.CallAfter([&] {
        // Halfway through the large object; yielding lets the display
        // follow, so the picture shows what the user sees.
        if (!PumpEventsUntil([&] {
                // With true, a call made while another yield is under way returns quietly instead
                // of raising an assertion.
                wxTheApp->Yield(true);
                // 30000 bytes for the installed object plus half of the 400000 of the next.
                return gauge->GetValue() > 30000 + 200000;
            }))
            return;
        // Taken before the repaint and the yield, which may let the transfer move on.
        gaugeAtClick = gauge->GetValue();
        dialog.Update();
        wxTheApp->Yield(true);
        wxScreenDC screen;
        const wxRect rect = dialog.GetScreenRect();
        wxBitmap shot(rect.GetWidth(), rect.GetHeight());
        {
            // The inner block ends the memory DC, which must let go of the bitmap before it is
            // saved.
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, rect.GetWidth(), rect.GetHeight(), &screen, rect.GetX(),
                        rect.GetY());
        }
        // The result is not checked, so a picture that cannot be written does not fail the test.
        shot.SaveFile(VELLORA_BUILD_DIR "/package-download.png", wxBITMAP_TYPE_PNG);

        wxUIActionSimulator sim;
        const wxRect button = cancel->GetScreenRect();
        // The simulator works in screen coordinates; this is the middle of the button.
        sim.MouseMove(button.GetPosition() + wxPoint(button.GetWidth() / 2, button.GetHeight() / 2));
        // Lets the toolkit handle the pointer's arrival over the button before the click follows.
        PumpPendingEvents();
        sim.MouseClick();
    });
    EXPECT_EQ(ShowModalGuarded(dialog), wxID_CANCEL);
    // The gauge counted bytes: the finished object and part of the next.
    EXPECT_GT(gaugeAtClick, 30000);
    // 460000 is the whole package (30000 + 400000 + 30000), so the click came before the end.
    EXPECT_LT(gaugeAtClick, 460000);
    EXPECT_FALSE(cancel->IsEnabled());
    ASSERT_EQ(boxes.Count(), 1u);
    // Cancelling is reported with the same text as a failed transfer.
    EXPECT_EQ(boxes.Last().text, kNotLoaded);
    EXPECT_TRUE(wxFileName::FileExists(LocalFile(objects[0])));
    EXPECT_FALSE(wxFileName::FileExists(LocalFile(objects[1])));
    EXPECT_FALSE(wxFileName::FileExists(LocalFile(objects[2])));
}

TEST_F(PackageDownloadTest, PreviewsAreFetchedSkippedOrDroppedAndTheRunAlwaysSucceeds)
{
    {
        // An empty list has nothing to fetch and still ends with OK.
        TemplateObjectList none;
        PreviewDownloadDialog dialog(&none, nullptr, "Vorschaubilder werden heruntergeladen");
        EXPECT_EQ(ShowModalGuarded(dialog), wxID_OK);
    }
    std::unique_ptr<TemplatePackage> package = MakePackage("Vorschau", {10, 20, 30, 40, 50});
    TemplateObjectList objects = package->GetAllObjects();
    // 0: no preview name; 1: preview present; 2: preview missing on the
    // server; 3 and 4: fetched.
    package->AddImage(std::make_unique<TemplateImage>("ohne.jpg", "Ohne", "", "", 1, ""));
    // Added after the object list was taken, so it is looked up by name and is not among the five
    // in objects.
    TemplateObject* withoutPreview = package->FindObject("ohne.jpg");
    Catalogue()->GetPackageDirectory(*package);
    // Differs from the served "png bild1.jpg", so fetching this preview again would be noticed.
    WriteFileBytes(std::string(LocalPreview(objects[1]).utf8_str()), "schon da");
    // Must follow MakePackage, which wrote the file; the request for it then finds nothing.
    wxRemoveFile(wxString::FromUTF8(server.FilesRoot() + "Vorschau/bild2.vorschau.png"));

    TemplateObjectList list = {withoutPreview, objects[1], objects[2], objects[3], objects[4]};
    PreviewDownloadDialog dialog(&list, nullptr, "Vorschaubilder werden heruntergeladen");
    EXPECT_EQ(ShowModalGuarded(dialog), wxID_OK);
    auto* gauge = dynamic_cast<wxGauge*>(dialog.FindWindow("gauge"));
    ASSERT_NE(gauge, nullptr);
    // Unlike the package dialog, this one counts objects, and the skipped and the failed ones
    // advance the gauge as well.
    EXPECT_EQ(gauge->GetRange(), 5); // objects
    EXPECT_EQ(gauge->GetValue(), 5);
    // Objects 2, 3 and 4; the request that fails is counted too.
    EXPECT_EQ(server.Hits("files"), 3);
    EXPECT_EQ(ReadFileBytes(std::string(LocalPreview(objects[1]).utf8_str())), "schon da");
    // The failed preview leaves no file, and as the box count below shows, the user is not told.
    EXPECT_FALSE(wxFileName::FileExists(LocalPreview(objects[2])));
    EXPECT_EQ(ReadFileBytes(std::string(LocalPreview(objects[3]).utf8_str())), "png bild3.jpg");
    EXPECT_TRUE(wxFileName::FileExists(LocalPreview(objects[4])));
    EXPECT_EQ(boxes.Count(), 0u);
}

} // namespace
