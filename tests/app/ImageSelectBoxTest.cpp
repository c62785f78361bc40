/*
 * Runs the same cases against two image choosers, one made by the application's factory and one
 * constructed directly. Each case builds a chooser in its own frame, steers it through SetFolder
 * or hand-made widget events, then compares its folder, list entries, location items and sort
 * buttons with a temporary folder tree. Folder events are queued, so they are counted only once
 * the event queue has been pumped; a test takes the count after the steps it belongs to. The table
 * of choosers carries the one flag by which expectations differ.
 */
#include "app/DefaultImageSelectBox.h"
#include "app/FolderImageSelectBox.h"
#include "app/MainWindow.h"

#include "shell/Application.h"
#include "controls/CustomButton.h"
#include "document/ImageListBox.h"
#include "foundation/ProgramEvents.h"

#include "tests/support/EventPump.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A folder tree with every kind of entry a chooser must list or pass over.
class PictureTree {
public:
    PictureTree()
    {
        dir.Write("a.jpg", fixtures::MakeJpeg(40, 30));
        dir.Write("b.png", fixtures::MakePng(20, 20));
        fixtures::WriteTiff(dir.File("c.tif"), 20, 10, 1);
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // "b" and "e" would become part of \x9C.
        dir.Write("\xC3\x9C" "ber.jpg", fixtures::MakeJpeg(30, 30));   // "Über.jpg"
        dir.Write("notiz.txt", "text");
        dir.Write(".versteckt.jpg", fixtures::MakeJpeg(10, 10));
        dir.Write("kaputt\xFF.jpg", fixtures::MakeJpeg(10, 10));   // not valid UTF-8
        // Two levels down, so the top folder lists "Bilder" alone, and the tests have a nested
        // folder to climb out of.
        dir.Write("Bilder/tief/d.jpg", fixtures::MakeJpeg(10, 10));
        // Named like a picture, but a folder: its text file is no picture.
        dir.Write("urlaub.jpg/liesmich.txt", "text");
        // A dangling link: its target is not created. EXPECT rather than ASSERT, since a fatal
        // assertion cannot be used in a constructor.
        EXPECT_EQ(symlink((dir.Path() + "fehlt.jpg").c_str(), dir.File("weg.jpg").c_str()), 0);
        // A named pipe with a picture's name. Opening one for reading blocks until a writer comes,
        // so a chooser that looked inside it would hang the test.
        EXPECT_EQ(mkfifo(dir.File("x.jpg").c_str(), 0600), 0);
    }

    wxString Folder() const { return dir.WxPath(); }
    wxString Path(const char* name) const { return dir.WxFile(name); }

private:
    ScopedTempDir dir;
};

using MakeChooser = std::function<ImageSelectBox*(wxWindow* parent)>;

struct ChooserKind {
    // Serves as trace text and frame title, and is compared with the wx class name, so it must be
    // spelled exactly like the class.
    const char* name;
    MakeChooser make;
    bool shellLike;   // indents its locations and re-reads after a failed entry
};

// The application is asked for its skin only when an entry's function is called, not while this
// table is initialised. The factory's chooser must stay first: tests pick it as kChoosers[0].
const ChooserKind kChoosers[] = {
    {"FolderImageSelectBox",
     [](wxWindow* parent) {
         return CreateImageSelectBox(GetApplication()->GetSkin(), parent, kIdFirstImageChooser);
     },
     true},
    {"DefaultImageSelectBox",
     [](wxWindow* parent) {
         return new DefaultImageSelectBox(GetApplication()->GetSkin(), parent,
                                          kIdFirstImageChooser + 1);
     },
     false},
};

class ImageSelectBoxTest : public ::testing::Test {
protected:
    // Runs after the test body's locals, the picture tree among them, have been destroyed.
    void TearDown() override
    {
        // Deleted at once: a frame that is only destroyed stays on the
        // screen until idle time, and a later test's modal loop would paint
        // it after the application's skin was replaced.
        for (wxFrame* frame : frames)
            delete frame;
        PumpPendingEvents();
    }

    // A chooser in its own frame, counting its folder events.
    ImageSelectBox* Make(const ChooserKind& kind)
    {
        // The chooser is a child of this frame and is deleted with it.
        auto* frame = new wxFrame(nullptr, wxID_ANY, kind.name, wxPoint(0, 0), wxSize(300, 500));
        frames.push_back(frame);
        ImageSelectBox* chooser = kind.make(frame);
        // One counter serves every chooser of a test, so making another chooser drops a count not
        // yet taken.
        posted = 0;
        chooser->Bind(EVT_IMAGE_FOLDER_CHANGED, [this, chooser](wxCommandEvent& event) {
            EXPECT_EQ(event.GetEventObject(), chooser);
            EXPECT_EQ(event.GetId(), chooser->GetId());
            ++posted;
        });
        return chooser;
    }

    // Folder events posted since the last call.
    int TakePosted()
    {
        // The choosers' events wait in the queue; without pumping, the count would still be that
        // of earlier steps.
        PumpPendingEvents();
        return std::exchange(posted, 0);
    }

    static void Send(ImageSelectBox* chooser, wxEventType type, int id)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(chooser->FindWindow(id));
        // Selecting an item from code sends no event in wx, so the event is built here and given
        // the index a real choice would carry.
        if (type == wxEVT_CHOICE)
            event.SetInt(chooser->GetLocationChoice()->GetSelection());
        // Handled before Send returns, though a folder event posted in response still waits for
        // TakePosted.
        chooser->GetEventHandler()->ProcessEvent(event);
    }

    static void DoubleClick(ImageSelectBox* chooser, int n)
    {
        // The event is given no index, so the list's selection is what tells which entry was
        // meant.
        chooser->GetList()->SetSelection(n);
        Send(chooser, wxEVT_LISTBOX_DCLICK, ImageSelectBox::kListId);
    }

    static std::vector<wxString> Entries(ImageSelectBox* chooser)
    {
        std::vector<wxString> names;
        ImageListBox* list = chooser->GetList();
        // IsFileEntry answers true for folders: "D " marks them and "P " the pictures, so a path
        // ending in "/Bilder" becomes "D Bilder".
        for (int i = 0; i < int(list->GetItemCount()); ++i)
            names.push_back((list->IsFileEntry(i) ? "D " : "P ") +
                            list->GetEntryName(i).AfterLast('/'));
        return names;
    }

    static std::vector<wxString> Locations(ImageSelectBox* chooser)
    {
        std::vector<wxString> items;
        for (const wxString& item : chooser->GetLocationChoice()->GetStrings())
            items.push_back(item);
        return items;
    }

    std::vector<wxFrame*> frames;
    int posted = 0;
};

TEST_F(ImageSelectBoxTest, FactoryMakesTheFolderChooserInTheHomeFolder)
{
    PictureTree tree;
    // Set before a chooser is made, because a new chooser starts in the home folder.
    ScopedEnv home("HOME", tree.Folder().utf8_str());
    for (const ChooserKind& kind : kChoosers) {
        SCOPED_TRACE(kind.name);
        ImageSelectBox* chooser = Make(kind);
        EXPECT_EQ(chooser->GetFolder(), tree.Folder());
        EXPECT_EQ(chooser->GetClassInfo()->GetClassName(), wxString(kind.name));
        EXPECT_EQ(chooser->GetList()->GetDragKind(), 2);
        EXPECT_EQ(chooser->GetList()->GetDisplayFlags(), ImageListBox::kShowPixelSize);
    }
    EXPECT_EQ(Make(kChoosers[0])->GetName(), "ImageSelectBox");
    // The frames made above are still alive, so an event queued by any of their choosers would be
    // counted here.
    EXPECT_EQ(TakePosted(), 0);
}

TEST_F(ImageSelectBoxTest, ListsOnlyPicturesAndFoldersUnderALocationPerComponent)
{
    PictureTree tree;
    for (const ChooserKind& kind : kChoosers) {
        SCOPED_TRACE(kind.name);
        ImageSelectBox* chooser = Make(kind);
        chooser->SetFolder(tree.Path("Bilder/tief"));
        EXPECT_EQ(chooser->GetFolder(), tree.Path("Bilder/tief/"));

        std::vector<wxString> expected = {"/"};
        // The 0 turns off wxSplit's escape character. The leading slash yields an empty first
        // part, skipped below.
        wxArrayString parts = wxSplit(tree.Path("Bilder/tief"), '/', 0);
        int depth = 0;
        for (const wxString& part : parts)
            if (!part.empty()) {
                ++depth;
                // For /tmp/x/Bilder/tief the indented form is "/", " tmp", "  x", "   Bilder", "
                // tief". This wxString constructor takes the character first, then the count.
                expected.push_back(kind.shellLike ? wxString(' ', depth) + part : part);
            }
        EXPECT_EQ(Locations(chooser), expected);
        // The root is item 0, so the current folder's index equals its depth, 4 for
        // /tmp/x/Bilder/tief.
        EXPECT_EQ(chooser->GetLocationChoice()->GetSelection(), depth);

        chooser->SetFolder(tree.Folder());
        const std::vector<wxString> listed = {
            "D Bilder", "D urlaub.jpg", "P a.jpg", "P b.png", "P c.tif",
            "P " + wxString::FromUTF8("\xC3\x9C" "ber.jpg")};
        // Folders come first, then pictures. Left out are the text file, the hidden file, the name
        // that is not UTF-8, the dangling link and the pipe.
        EXPECT_EQ(Entries(chooser), listed);

        // Inside a folder named like a picture nothing is a picture.
        chooser->SetFolder(tree.Path("urlaub.jpg"));
        EXPECT_TRUE(Entries(chooser).empty());

        // Neither a file nor a missing folder is entered.
        chooser->SetFolder(tree.Path("a.jpg"));
        chooser->SetFolder(tree.Path("fehlt"));
        chooser->SetFolder("relativ/");
        // Still the folder entered before the three refused calls.
        EXPECT_EQ(chooser->GetFolder(), tree.Path("urlaub.jpg/"));
        EXPECT_EQ(TakePosted(), 0);   // SetFolder never posts
    }
}

TEST_F(ImageSelectBoxTest, FolderUpLocationChoiceAndDoubleClicksMoveAndPost)
{
    PictureTree tree;
    for (const ChooserKind& kind : kChoosers) {
        SCOPED_TRACE(kind.name);
        ImageSelectBox* chooser = Make(kind);
        chooser->SetFolder(tree.Path("Bilder/tief"));

        Send(chooser, wxEVT_BUTTON, ImageSelectBox::kFolderUpId);
        EXPECT_EQ(chooser->GetFolder(), tree.Path("Bilder/"));
        EXPECT_EQ(TakePosted(), 1);

        // A folder entry is entered, a picture is not.
        chooser->SetFolder(tree.Folder());
        DoubleClick(chooser, chooser->GetList()->FindEntry(tree.Path("a.jpg")));
        EXPECT_EQ(chooser->GetFolder(), tree.Folder());
        EXPECT_EQ(TakePosted(), 0);
        DoubleClick(chooser, chooser->GetList()->FindEntry(tree.Path("Bilder")));
        EXPECT_EQ(chooser->GetFolder(), tree.Path("Bilder/"));
        EXPECT_EQ(TakePosted(), 1);

        // A folder removed after the listing: the chooser stays and still
        // posts; the folder chooser also re-reads its folder.
        ASSERT_TRUE(wxFileName::Mkdir(tree.Path("Bilder/neu")));
        // The chooser is already in this folder; setting it again must re-read it, or the new
        // folder would have no entry.
        chooser->SetFolder(tree.Path("Bilder"));
        const int gone = chooser->GetList()->FindEntry(tree.Path("Bilder/neu"));
        ASSERT_GE(gone, 0);
        // Removing it also lets the next chooser's pass create it again.
        ASSERT_TRUE(wxFileName::Rmdir(tree.Path("Bilder/neu")));
        DoubleClick(chooser, gone);
        EXPECT_EQ(chooser->GetFolder(), tree.Path("Bilder/"));
        if (kind.shellLike) {
            EXPECT_EQ(chooser->GetList()->FindEntry(tree.Path("Bilder/neu")), -1);
        }
        EXPECT_EQ(TakePosted(), 1);

        // Item 0 is the root; there folder-up does nothing.
        chooser->GetLocationChoice()->SetSelection(0);
        Send(chooser, wxEVT_CHOICE, ImageSelectBox::kLocationChoiceId);
        EXPECT_EQ(chooser->GetFolder(), "/");
        // The list ends at the current folder, so the deeper locations are gone.
        EXPECT_EQ(Locations(chooser), std::vector<wxString>{"/"});
        EXPECT_EQ(TakePosted(), 1);
        Send(chooser, wxEVT_BUTTON, ImageSelectBox::kFolderUpId);
        EXPECT_EQ(chooser->GetFolder(), "/");
        EXPECT_EQ(TakePosted(), 0);
    }
}

TEST_F(ImageSelectBoxTest, ExactlyOneSortButtonIsActive)
{
    ImageSelectBox* chooser = Make(kChoosers[0]);
    auto* byName = dynamic_cast<CustomButton*>(chooser->FindWindow(ImageSelectBox::kSortByNameId));
    auto* byDate = dynamic_cast<CustomButton*>(chooser->FindWindow(ImageSelectBox::kSortByDateId));
    ASSERT_TRUE(byName && byDate);
    EXPECT_TRUE(byName->IsActive());
    EXPECT_FALSE(byDate->IsActive());
    // The repeated date click shows that clicking the active button leaves it active instead of
    // toggling it; the rest switch back and forth.
    const int clicks[] = {ImageSelectBox::kSortByDateId, ImageSelectBox::kSortByDateId,
                          ImageSelectBox::kSortByNameId, ImageSelectBox::kSortByDateId};
    for (int id : clicks) {
        Send(chooser, wxEVT_BUTTON, id);
        const bool date = id == ImageSelectBox::kSortByDateId;
        EXPECT_EQ(byDate->IsActive(), date);
        EXPECT_EQ(byName->IsActive(), !date);
        EXPECT_EQ(chooser->IsSortedByDate(), date);
    }
}

} // namespace
