/*
 * Checks the choosers that offer a book's backgrounds and content layouts, by comparing their
 * lists with what the book's page layout holds. Each chooser starts empty, is filled by `SetBook`
 * and is emptied again by a null book. The flat choosers list everything, and the background one
 * can be narrowed by a mask; the grouped one shows group names first and a group's layouts once it
 * is entered. The expected lists are computed from the format itself, apart from the last test,
 * which parses small formats of its own.
 */
#include "app/BackgroundSelectBox.h"
#include "app/GroupedLayoutSelectBox.h"
#include "app/LayoutSelectBox.h"

#include "shell/Application.h"
#include "document/ImageListBox.h"
#include "foundation/ProgramEvents.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/BookRoot.h"
#include "resources/Background.h"
#include "resources/ContentLayout.h"
#include "resources/PageLayout.h"
#include "resources/PageLayoutMap.h"

#include "tests/support/EventPump.h"
#include "tests/support/LayoutFixtures.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>

#include <algorithm>
#include <vector>

namespace {

// Supplies a parent window and a fresh book for each test. The choosers are locals of the test
// bodies, so they are destroyed before `TearDown` deletes the frame; a chooser that lived longer
// would be deleted by its parent as well.
class LayoutChoosersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "choosers", wxPoint(0, 0), wxSize(300, 600));
        book = GetApplication()->GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
        ASSERT_TRUE(book);
        // A plain pointer obtained through the book's root; the `book` reference is held for the
        // whole test while it is in use.
        format = book->GetRoot()->GetPageLayout();
        ASSERT_NE(format, nullptr);
    }

    void TearDown() override
    {
        delete frame;
        PumpPendingEvents();
    }

    // Collects the entries' names in list order, not the labels shown. The two can differ: a group
    // named "Reise/Sommer" is labelled "Sommer".
    static std::vector<wxString> Keys(ImageListBox* list)
    {
        std::vector<wxString> keys;
        for (int i = 0; i < int(list->GetItemCount()); ++i)
            keys.push_back(list->GetEntryName(i));
        return keys;
    }

    GuiStyle* Skin() const { return GetApplication()->GetSkin(); }

    wxFrame* frame = nullptr;
    RefPtr<Book> book;
    const PageLayout* format = nullptr;
};

TEST_F(LayoutChoosersTest, FlatChoosersListTheFormatInOrderAndFilterWithoutRendering)
{
    BackgroundSelectBox backgrounds(Skin(), frame, wxID_ANY);
    LayoutSelectBox layouts(Skin(), frame, wxID_ANY);
    EXPECT_EQ(backgrounds.GetList()->GetItemCount(), 0u);
    EXPECT_EQ(layouts.GetList()->GetItemCount(), 0u);
    EXPECT_EQ(layouts.GetSelectedName(), "");

    backgrounds.SetBook(book.get());
    layouts.SetBook(book.get());
    std::vector<wxString> allBackgrounds;
    for (const Background& background : format->GetBackgrounds())
        allBackgrounds.push_back(background.GetName());
    std::vector<wxString> allLayouts;
    for (const ContentLayout& layout : format->GetContentLayouts())
        allLayouts.push_back(layout.GetName());
    EXPECT_EQ(Keys(backgrounds.GetList()), allBackgrounds);
    EXPECT_EQ(Keys(layouts.GetList()), allLayouts);
    EXPECT_EQ(backgrounds.GetList()->GetDragKind(), 4);
    EXPECT_EQ(layouts.GetList()->GetDragKind(), 3);

    // A mask keeps the previews that serve it, in order, as the same
    // proxies: nothing is made again, and nothing rendered while unpainted.
    // The narrowest range of the format's backgrounds serves as the mask.
    uint32_t mask = 0;
    // Starts from the full list and mask 0, and takes a candidate only if it keeps strictly fewer
    // entries. With six backgrounds and candidates keeping 5, 3 and 3, the first 3 wins. If no
    // range excluded anything, the mask would stay 0 and the size check below would fail.
    std::vector<wxString> matching = allBackgrounds;
    for (const Background& candidate : format->GetBackgrounds()) {
        std::vector<wxString> kept;
        for (const Background& background : format->GetBackgrounds())
            if (background.Matches(candidate.GetRange()))
                kept.push_back(background.GetName());
        if (kept.size() < matching.size()) {
            mask = candidate.GetRange();
            matching = kept;
        }
    }
    // Remembered before filtering, so that the pointer comparison after the mask is lifted shows
    // the same proxy and not an equal new one.
    ImageProxy* first = backgrounds.GetList()->GetImage(0);
    backgrounds.ShowBackgroundsFor(mask);
    EXPECT_EQ(Keys(backgrounds.GetList()), matching);
    EXPECT_LT(matching.size(), allBackgrounds.size());
    // Mask 0 lifts the filter, which makes entry 0 the first background again.
    backgrounds.ShowBackgroundsFor(0);
    EXPECT_EQ(backgrounds.GetList()->GetImage(0), first);
    // A cached size of 0 by 0 means that neither filling nor filtering the list has produced an
    // image.
    EXPECT_EQ(first->GetCachedImageSize(), wxSize(0, 0));

    backgrounds.SetBook(nullptr);
    EXPECT_EQ(backgrounds.GetList()->GetItemCount(), 0u);
}

TEST_F(LayoutChoosersTest, GroupedChooserWalksGroupsAndNeverPosts)
{
    GroupedLayoutSelectBox chooser(Skin(), frame, wxID_ANY);
    int posted = 0;
    // Counts folder-change events over the whole walk. The count is checked only after pending
    // events are pumped, since a posted event would still be waiting in the queue before that.
    chooser.Bind(EVT_IMAGE_FOLDER_CHANGED, [&](wxCommandEvent&) { ++posted; });
    wxChoice* choice = chooser.GetLocationChoice();
    ImageListBox* list = chooser.GetList();
    EXPECT_EQ(choice->GetCount(), 0u);
    EXPECT_EQ(list->GetItemCount(), 0u);
    EXPECT_EQ(list->GetDragKind(), 3);

    chooser.SetBook(book.get());
    // A linear search instead of a set keeps the groups in order of first appearance, which is the
    // order the list is compared with. Layouts without a group are left out.
    std::vector<wxString> groups;
    for (const ContentLayout& layout : format->GetContentLayouts())
        if (!layout.GetGroupName().empty() &&
            std::find(groups.begin(), groups.end(), layout.GetGroupName()) == groups.end())
            groups.push_back(layout.GetGroupName());
    // The walk below enters `groups[1]`, so a format with fewer than two groups must stop the test
    // here.
    ASSERT_GE(groups.size(), 2u);
    // The top level shows the groups only, in order of first appearance.
    EXPECT_EQ(Keys(list), groups);
    EXPECT_EQ(choice->GetStrings(), wxArrayString(1, std::vector<wxString>{"Kategorien"}.data()));

    list->SetSelection(1);
    chooser.ActivateEntry(1);
    EXPECT_EQ(chooser.GetFolder(), groups[1]);
    // The choice now holds the path: "Kategorien" at index 0 and the entered group at index 1,
    // which is selected.
    EXPECT_EQ(choice->GetCount(), 2u);
    EXPECT_EQ(choice->GetSelection(), 1);
    std::vector<wxString> inGroup;
    for (const ContentLayout& layout : format->GetContentLayouts())
        if (layout.GetGroupName() == groups[1])
            inGroup.push_back(layout.GetName());
    std::vector<wxString> listed = Keys(list);
    // Both sides are sorted because a group's layouts need not be listed in the format's order.
    // This compares the content only; the natural order is checked in the next test.
    std::sort(listed.begin(), listed.end());
    std::sort(inGroup.begin(), inGroup.end());
    EXPECT_EQ(listed, inGroup);

    // An unknown group changes nothing; folder-up and "Kategorien" return.
    chooser.SetFolder("gibt es nicht");
    EXPECT_EQ(chooser.GetFolder(), groups[1]);
    // Sends the folder-up button's event directly to the chooser. `ProcessEvent` handles it before
    // returning, so the folder can be checked at once.
    wxCommandEvent up(wxEVT_BUTTON, ImageSelectBox::kFolderUpId);
    chooser.GetEventHandler()->ProcessEvent(up);
    EXPECT_EQ(chooser.GetFolder(), "");
    EXPECT_EQ(Keys(list), groups);
    chooser.SetFolder(groups[0]);
    chooser.GoToLevel(0);
    EXPECT_EQ(Keys(list), groups);

    PumpPendingEvents();
    EXPECT_EQ(posted, 0);
    chooser.SetBook(nullptr);
    EXPECT_EQ(choice->GetCount(), 0u);
}

// Formats of their own: the grouped chooser's top level with and without
// groups, and a group name with folders.
TEST_F(LayoutChoosersTest, UngroupedLayoutsShowOnlyWhileNoLayoutHasAGroup)
{
    auto layout = [](const std::string& name, const std::string& group) {
        return "<ContentLayout name=\"" + name + "\" groupName=\"" + group +
               "\"><Frameset for=\"all\"><Frame type=\"image\" width=\"10\" height=\"10\"/>"
               "</Frameset></ContentLayout>";
    };
    FormatFixture plain("Ohne");
    plain.contentLayouts = "<ContentLayouts>" + layout("L10", "") + layout("L2", "") +
                           "</ContentLayouts>";
    FormatFixture grouped("Mit");
    grouped.contentLayouts = "<ContentLayouts>" + layout("frei", "") +
                             layout("S1", "Reise/Sommer") + "</ContentLayouts>";
    // `formats` is declared before the books made from its layouts, so it is destroyed after them.
    std::unique_ptr<PageLayoutMap> formats = ParseLayouts(LayoutFile({plain.Xml(), grouped.Xml()}));
    ASSERT_TRUE(formats);
    BookFactory* factory = GetApplication()->GetBookFactory();
    RefPtr<Book> plainBook = factory->CreateBookFromLayout(formats->Find("Ohne"), "", "C");
    RefPtr<Book> groupedBook = factory->CreateBookFromLayout(formats->Find("Mit"), "", "C");
    ASSERT_TRUE(plainBook && groupedBook);

    GroupedLayoutSelectBox chooser(Skin(), frame, wxID_ANY);
    // The format lists L10 before L2. Natural order compares the numbers, 2 before 10, where a
    // plain text comparison would put L10 first.
    chooser.SetBook(plainBook.get());
    EXPECT_EQ(Keys(chooser.GetList()), (std::vector<wxString>{"L2", "L10"}));   // natural order

    // The same chooser moves on to another book without being emptied in between; nothing of the
    // first book's list may remain.
    chooser.SetBook(groupedBook.get());
    ImageListBox* list = chooser.GetList();
    ASSERT_EQ(Keys(list), std::vector<wxString>{"Reise/Sommer"});   // "frei" is unreachable
    EXPECT_TRUE(list->IsFileEntry(0));
    // The label is the part after the slash, while the full name stays the key by which the group
    // is entered and reported by `GetFolder`.
    EXPECT_EQ(list->GetEntryLabel(0), "Sommer");
    chooser.ActivateEntry(0);
    EXPECT_EQ(chooser.GetFolder(), "Reise/Sommer");
    EXPECT_EQ(Keys(list), std::vector<wxString>{"S1"});
    chooser.SetBook(nullptr);
}

} // namespace
