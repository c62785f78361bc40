/*
 * Checks which template backgrounds the chooser lists for an open book and when it fetches their
 * previews. Each test builds a package list in XML, installs a catalogue made from it on the
 * application, and then drives a chooser through its book and folder. Previews either lie in the
 * template folder already or come from the loopback server, so the request count tells the two
 * apart. The catalogue has to be installed before the chooser is used, and TearDown gives the
 * application its former one back.
 */
#include "app/TemplateObjectSelectBox.h"

#include "shell/Application.h"
#include "document/BookDataObject.h"
#include "document/ImageListBox.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "resources/TemplateCatalogue.h"

#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <filesystem>
#include <string>
#include <vector>

using fixtures::LoopbackServer;

namespace {

// Template packages in a fresh catalogue whose previews the loopback server
// serves below /files/<package>/; set on the application for the test.
class TemplateObjectSelectBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        frame = new wxFrame(nullptr, wxID_ANY, "vorlagen", wxPoint(0, 0), wxSize(300, 600));
        // The format is the one Background() writes as layout, so the backgrounds belong to the
        // open book.
        book = GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
        ASSERT_TRUE(book);
    }

    void TearDown() override
    {
        // The chooser, a local of the test, is gone by now and has taken itself off the frame's
        // children; otherwise the frame would delete an object on the stack.
        delete frame;
        PumpPendingEvents();
        // Without the flag, a test that stopped before UseCatalogue would hand the application the
        // null in previous.
        if (catalogueSet)
            GetApplication()->SetTemplateCatalogue(std::move(previous));
    }

    // `objects`: XML of the package's objects. Previews named in `served`
    // are put on the server.
    std::string Package(const std::string& name, const std::string& objects,
                        const std::vector<std::string>& served = {})
    {
        std::filesystem::create_directories(server.FilesRoot() + name);
        for (const std::string& preview : served)
            WriteFileBytes(server.FilesRoot() + name + "/" + preview, fixtures::MakePng(30, 20));
        return "<Package name=\"" + name + "\" displayName=\"" + name + "\" baseURL=\"" +
               server.Url("files/" + name) + "\" lastMod=\"1\">" + objects + "</Package>\n";
    }

    // Object and preview have different names on purpose: the list's keys are built from the
    // object's, the requests from the preview's.
    static std::string Background(const std::string& name, const std::string& preview)
    {
        return "<Background name=\"" + name + "\" displayName=\"Hintergrund " + name +
               "\" previewImage=\"" + preview + "\" hash=\"\" layout=\"A4 hoch\"/>";
    }

    // Call at most once per test: previous takes the application's own catalogue, and a second
    // call would overwrite it with the test's and destroy the original.
    void UseCatalogue(const std::string& packages)
    {
        dir.Write("templates.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Packages>\n" +
                                       packages + "</Packages>\n");
        auto catalogue = std::make_unique<TemplateCatalogue>(
            dir.WxFile("templates.xml"), dir.WxFile("tcache.xml"), dir.WxFile("Vorlagen/"));
        catalogue->Reload();
        previous = GetApplication()->SetTemplateCatalogue(std::move(catalogue));
        catalogueSet = true;
    }

    // A preview already on disk in the template folder.
    void PlacePreview(const std::string& package, const std::string& preview)
    {
        // The same Vorlagen folder that UseCatalogue gives the catalogue, with one subfolder per
        // package.
        dir.Write("Vorlagen/" + package + "/" + preview, fixtures::MakePng(30, 20));
    }

    static std::vector<wxString> Keys(ImageListBox* list)
    {
        std::vector<wxString> keys;
        for (int i = 0; i < int(list->GetItemCount()); ++i)
            keys.push_back(list->GetEntryName(i));
        return keys;
    }

    const LoopbackServer& server = LoopbackServer::Get();
    ScopedTempDir dir;
    std::unique_ptr<TemplateCatalogue> previous;
    bool catalogueSet = false;
    wxFrame* frame = nullptr;
    RefPtr<Book> book;
};

TEST_F(TemplateObjectSelectBoxTest, ListsPackagesWithBackgroundsOnlyWhileABookIsOpen)
{
    // One package with backgrounds, one with only an image and one with nothing; just the first
    // may show up.
    UseCatalogue(Package("Natur", Background("wald.jpg", "wald.png") + Background("see.jpg", "see.png")) +
                 Package("Bilder", "<Image name=\"a.jpg\" displayName=\"a\" previewImage=\"\" hash=\"\"/>") +
                 Package("Leer", ""));
    PlacePreview("Natur", "wald.png");
    PlacePreview("Natur", "see.png");
    TemplateObjectSelectBox chooser(GetApplication()->GetSkin(), frame, wxID_ANY);
    int posted = 0;
    chooser.Bind(EVT_IMAGE_FOLDER_CHANGED, [&](wxCommandEvent&) { ++posted; });
    ImageListBox* list = chooser.GetList();
    EXPECT_EQ(list->GetDragKind(), 6);

    // Without a book nothing is listed, but the folder is remembered: SetBook below opens Natur
    // without being told again.
    chooser.SetFolder("Natur");
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_EQ(chooser.GetLocationChoice()->GetCount(), 0u);

    chooser.SetBook(book.get());
    ASSERT_EQ(chooser.GetFolder(), "Natur");
    // All previews on disk: no request; drag texts are the object files.
    const wxString folder = dir.WxFile("Vorlagen/Natur/");
    // The package names wald before see, yet the list has see first, so it is sorted. The keys end
    // in .jpg, the object, though the files on disk are the .png previews.
    EXPECT_EQ(Keys(list), (std::vector<wxString>{folder + "see.jpg", folder + "wald.jpg"}));
    EXPECT_EQ(server.Hits("files"), 0);
    EXPECT_EQ(chooser.GetLocationChoice()->GetStringSelection(), "Natur");

    // Packages without backgrounds lead to the top level and are not listed.
    for (const char* name : {"Bilder", "Leer", "fehlt"}) {
        // Back to a filled folder first, so that each name really causes the move to the top
        // level.
        chooser.SetFolder("Natur");
        chooser.SetFolder(name);
        EXPECT_EQ(chooser.GetFolder(), "") << name;
        EXPECT_EQ(Keys(list), std::vector<wxString>{"Natur"}) << name;
    }
    chooser.SetFolder("Natur");
    // Sends the event a click on the folder-up button would, through the chooser's normal event
    // handling.
    wxCommandEvent up(wxEVT_BUTTON, ImageSelectBox::kFolderUpId);
    chooser.GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(chooser.GetFolder(), "");

    chooser.SetBook(nullptr);
    EXPECT_EQ(list->GetItemCount(), 0u);
    // Posted events wait in the queue, so it must be emptied before a count of zero proves
    // anything.
    PumpPendingEvents();
    EXPECT_EQ(posted, 0);
}

TEST_F(TemplateObjectSelectBoxTest, MissingPreviewsAreFetchedOnceAndFailuresLeftOut)
{
    // Three cases in one package: wald.png has to be fetched, see.png is on disk as well as on the
    // server, and berg.png can be had from neither.
    UseCatalogue(Package("Natur",
                         Background("wald.jpg", "wald.png") + Background("see.jpg", "see.png") +
                             Background("berg.jpg", "berg.png"),
                         {"wald.png", "see.png"}));   // "berg.png" is not served
    PlacePreview("Natur", "see.png");
    TemplateObjectSelectBox chooser(GetApplication()->GetSkin(), frame, wxID_ANY);
    chooser.SetBook(book.get());
    chooser.SetFolder("Natur");
    const wxString folder = dir.WxFile("Vorlagen/Natur/");
    EXPECT_EQ(Keys(chooser.GetList()), (std::vector<wxString>{folder + "see.jpg", folder + "wald.jpg"}));
    // Kept so that the second visit can be checked by its difference.
    const int fetched = server.Hits("files");
    EXPECT_EQ(fetched, 2);   // wald.png, and the failing berg.png

    // Entering again asks only for what is still missing.
    chooser.GoToLevel(0);
    chooser.SetFolder("Natur");
    // wald.png is on disk since the first visit, so only berg.png is asked for again: 2 requests
    // become 3. A failure is not remembered, and the list still has its two entries.
    EXPECT_EQ(server.Hits("files"), fetched + 1);
    EXPECT_EQ(chooser.GetList()->GetItemCount(), 2u);
}

} // namespace
