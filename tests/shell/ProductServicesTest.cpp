/*
 * Checks the download time estimate, the question and download that complete a template package,
 * the colour chooser and the help shown when a book is created. Message boxes are recorded and
 * answered by the test, and dialogs are handed to scripted handlers, so nobody has to click. The
 * package tests work on a temporary template folder and a local web server, with the application's
 * catalogue swapped in SetUp and put back in TearDown. The other tests need no such fixture and
 * use the application's preferences and book factory directly.
 */
#include "shell/Application.h"
#include "shell/ColourChoice.h"
#include "shell/ProductCreation.h"
#include "shell/TemplatePackageDownload.h"
#include "foundation/FileMD5.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "resources/ResourceStore.h"
#include "resources/TemplateCatalogue.h"
#include "resources/TemplateObject.h"
#include "resources/TemplatePackage.h"
#include "shop/UserPrefs.h"

#include "tests/support/LabClient.h"
#include "tests/support/FakeWorkMode.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/colordlg.h>
#include <wx/textctrl.h>

#include <filesystem>

using fixtures::LoopbackServer;

namespace {

TEST(TemplatePackageDownloadTest, EstimatesRoundDownAndAddAMinute)
{
    struct Case {
        uint64_t bytes;
        unsigned dsl16000, dsl1000, isdn;
    };
    // Whole minutes plus one, so even 0 bytes give 1. For ISDN 480000 bytes make a full minute:
    // 479999 still gives 1, 480000 gives 2, and 120000000 / 480000 = 250 gives 251.
    const Case kCases[] = {
        {0, 1, 1, 1},
        {479999, 1, 1, 1},
        {480000, 1, 1, 2},
        {120000000, 2, 17, 251},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.bytes);
        const DownloadMinutes minutes = EstimateDownloadMinutes(c.bytes);
        EXPECT_EQ(minutes.dsl16000, c.dsl16000);
        EXPECT_EQ(minutes.dsl1000, c.dsl1000);
        EXPECT_EQ(minutes.isdn, c.isdn);
    }
}

// One package "Strand" with one picture, served below /files/Strand/ and
// listed as installed in a catalogue over a fresh folder.
class PackageInstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        const std::string served = server.FilesRoot() + "Strand/bild.jpg";
        std::filesystem::create_directories(server.FilesRoot() + "Strand");
        WriteFileBytes(served, std::string(3000, 'b'));
        WriteFileBytes(server.FilesRoot() + "Strand/bild.vorschau.png", "png");
        // Read from the served file, so that must be written first. The same digest has to hold
        // for the installed copy below.
        const std::string md5(GetFileMD5(wxString::FromUTF8(served)).utf8_str());
        const std::string list =
            "<Packages><Package name=\"Strand\" displayName=\"Strandpaket\" baseURL=\"" +
            server.Url("files/Strand") +
            "\" lastMod=\"1000\"><Image name=\"bild.jpg\" displayName=\"Bild\" "
            "previewImage=\"bild.vorschau.png\" size=\"3000\" hash=\"" +
            md5 + "\"/></Package></Packages>";
        folder.Write("templates.xml", list);
        // The same 3000 bytes as the served picture, so the package starts out valid. The preview
        // is not installed, and the first test shows that this alone causes no request.
        folder.Write("Vorlagen/Strand/bild.jpg", std::string(3000, 'b'));
        previous = GetApplication()->SetTemplateCatalogue(std::make_unique<TemplateCatalogue>(
            folder.WxFile("templates.xml"), folder.WxFile("tcache.xml"),
            folder.WxFile("Vorlagen/")));
        // Catalogue() goes through the application, so the swap must come first, and the list must
        // be on disk by now to be read.
        Catalogue()->Reload();
    }
    void TearDown() override { GetApplication()->SetTemplateCatalogue(std::move(previous)); }

    TemplateCatalogue* Catalogue() { return GetApplication()->GetTemplateCatalogue(); }
    // Found through the list and not the disk: the picture is still found after its file has been
    // removed.
    TemplateObject* Picture() { return Catalogue()->FindObjectByPath(Installed()); }
    wxString Installed() { return folder.WxFile("Vorlagen/Strand/bild.jpg"); }
    // Reads the saved list, not the catalogue in memory. The name also occurs in the display name
    // and the address, so the whole entry must be gone for this to be false.
    bool Listed() { return ReadFileBytes(folder.File("templates.xml")).find("Strand") !=
                           std::string::npos; }

    const LoopbackServer& server = LoopbackServer::Get();
    LabClient client;
    ScopedTempDir folder;
    std::unique_ptr<TemplateCatalogue> previous;
    MessageBoxRecorder boxes;
};

TEST_F(PackageInstallTest, ValidPackageNeedsNoQuestionNorRequest)
{
    ASSERT_NE(Picture(), nullptr);
    EXPECT_TRUE(DownloadTemplatePackage(nullptr, Picture(), "Fotobuch"));
    EXPECT_TRUE(DownloadTemplatePackageByName(nullptr, Installed(), "Fotobuch"));
    // A path that belongs to no listed object gives false without a question.
    EXPECT_FALSE(DownloadTemplatePackageByName(nullptr, folder.WxFile("Vorlagen/Strand/x.jpg"),
                                               "Fotobuch"));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(server.Hits("files"), 0);
}

TEST_F(PackageInstallTest, DamagedPackageLeavesTheListBeforeTheQuestion)
{
    wxRemoveFile(Installed());
    // Kept for both calls: the object is used again after its package has left the list, so
    // dropping the entry must not destroy it.
    TemplateObject* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(DownloadTemplatePackage(nullptr, picture, "Fotobuch")); // answered No
    ASSERT_EQ(boxes.Count(), 1u);
    // The picture's 3000 bytes are less than a minute on each line, hence 1 three times.
    EXPECT_EQ(boxes.Last().text,
              wxString::FromUTF8("F\xC3\xBCr Fotobuch m\xC3\xBCssen Sie einmalig das "
                                 "Vorlagenpaket \"Strandpaket\" herunterladen.\r\nDer Download "
                                 "ist kostenlos. Die Downloadzeit betr\xC3\xA4gt ungef\xC3\xA4hr:"
                                 "\r\n1 Minute(n) mit DSL-16000\r\n1 Minute(n) mit DSL-1000\r\n"
                                 "1 Minute(n) mit ISDN"));
    EXPECT_EQ(boxes.Last().style, wxYES_NO | wxICON_QUESTION);
    // After a No the package stays off the list, so the damaged one is not offered as installed.
    EXPECT_FALSE(Listed());
    EXPECT_EQ(server.Hits("files"), 0);

    // "Yes": the package comes down, is marked checked and listed again.
    boxes.Answer(wxYES);
    EXPECT_TRUE(DownloadTemplatePackage(nullptr, picture, "Fotobuch"));
    EXPECT_TRUE(wxFileName::FileExists(Installed()));
    EXPECT_FALSE(picture->GetPackage()->IsInvalid());
    EXPECT_TRUE(Listed());
    EXPECT_GE(server.Hits("files"), 1);
}

// The colour chooser: the toolkit's dialog, answered by script. Never shown,
// the dialog hands back what it was opened with.
TEST(ColourChoiceTest, OkStoresTheCustomColoursCancelChangesNothing)
{
    UserPrefs* prefs = GetApplication()->GetUserPrefs();
    ASSERT_NE(prefs, nullptr);
    // A different red value in each slot, so a colour stored or passed on in the wrong slot shows
    // up.
    for (int i = 0; i < 16; ++i)
        prefs->SetCustomColour(i, wxColour(i, 100, 200));
    ScriptedDialogs dialogs;
    struct Case {
        wxColour start;
        int answer;
        wxColour opened;
        wxColour chosen;
    };
    // Cancel is told apart by the invalid colour that comes back, not by the colour the dialog
    // opened with.
    const Case kCases[] = {
        {wxColour(), wxID_OK, *wxWHITE, *wxWHITE}, // an invalid start opens on white
        {wxColour(5, 6, 7), wxID_OK, wxColour(5, 6, 7), wxColour(5, 6, 7)},
        {wxColour(5, 6, 7), wxID_CANCEL, wxColour(5, 6, 7), wxColour()},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.answer);
        wxColourData seen;
        // One handler is queued for each case. If another kind of dialog came up, seen would keep
        // its defaults and the checks below would fail.
        dialogs.Add([&](wxDialog* dialog) {
            if (auto* chooser = dynamic_cast<wxColourDialog*>(dialog))
                seen = chooser->GetColourData();
            return c.answer;
        });
        // The only slot expected to change, so it is set back for each case; the loop below stops
        // before it.
        prefs->SetCustomColour(15, *wxBLACK);
        EXPECT_EQ(ChooseColour(nullptr, c.start), c.chosen);
        EXPECT_EQ(seen.GetColour(), c.opened);
        EXPECT_TRUE(seen.GetChooseFull());
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(seen.GetCustomColour(i), wxColour(i, 100, 200)) << i;
        // After OK the preferences must match the dialog's data, after Cancel they keep the black
        // from above.
        EXPECT_EQ(prefs->GetCustomColour(15), c.answer == wxID_OK ? seen.GetCustomColour(15) : *wxBLACK);
    }
}

TEST(ProductCreationTest, AutomaticLayoutBeatsPackageForTheHelpText)
{
    Application* app = GetApplication();
    FakeWorkMode mode;
    // Declared after the mode it points to, so it is destroyed first.
    ScopedWorkMode current(&mode);
    struct Case {
        bool autoLayout;
        const char* package;
        const char* help; // "": no dialog
    };
    // The automatic layout wins whether or not a package is set; with neither, no help appears.
    const Case kCases[] = {
        {true, "Strand", "help-auto"},
        {true, "", "help-auto"},
        {false, "Strand", "help"},
        {false, "", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.help);
        RefPtr<Book> made = app->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
        ASSERT_TRUE(made);
        made->GetRoot()->SetAutoLayout(c.autoLayout);
        made->GetRoot()->SetPackage(c.package);
        // Moves the reference away, so the layout and the package have to be set on the book
        // before this.
        mode.SetWizardBook(std::move(made));
        // Made anew for each case, so Seen() counts the dialogs of this case alone.
        ScriptedDialogs dialogs;
        wxString shown;
        wxString title;
        dialogs.Add([&](wxDialog* dialog) {
            auto* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow("CustomTextCtrl"));
            // A missing field gives a text that cannot pass for the help, so the comparison fails
            // instead of crashing on null.
            shown = field ? field->GetValue() : "<no field>";
            title = dialog->GetTitle();
            return wxID_CANCEL;
        });
        // The help is closed with Cancel, and creating the book succeeds all the same.
        EXPECT_TRUE(CreateBookWithWizard(nullptr));
        if (*c.help) {
            EXPECT_EQ(shown, ResourceStore::GetString(c.help));
            // Without this, a missing resource string could match an empty field.
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(title, ResourceStore::GetString("tutorial"));
        } else {
            // The handler queued above goes unused here.
            EXPECT_EQ(dialogs.Seen().size(), 0u);
        }
    }
}

} // namespace
