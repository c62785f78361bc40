/*
 * Checks the paging, selection, reporting and drawing of an ItemChooser with four slots between
 * two arrows. Its images are single solid colours, so one sampled pixel tells which image was
 * drawn at a place. HandleClick takes an x coordinate and needs no visible window; a click on a
 * filled slot posts a button event, which the frame's handler records in reports_ once pending
 * events are processed. The screen test shows the frame and drives the real pointer instead.
 */
#include "controls/ItemChooser.h"
#include "resources/ResourceStore.h"
#include "tests/controls/SkinFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {

using skinfix::kArrowWidth;
using skinfix::kChooserHeight;
using skinfix::kSlotWidth;
using skinfix::PixelAt;

// These colours repeat those of the chooser images in the fixture's kSkinImages and must change
// with them. Left and right differ by one step, so swapped arrows are noticed.
const wxColour kActiveLeft(0, 128, 0), kActiveRight(0, 129, 0);
const wxColour kLeft(128, 128, 128), kRight(129, 129, 129);
// Slots count from 0 here and from 1 in the image names: Filled(2) is (0, 0, 162), the colour of
// chooser-a3.
wxColour Filled(int slot) { return wxColour(0, 0, (unsigned char)(160 + slot)); }
wxColour Empty(int slot)
{
    return wxColour((unsigned char)(160 + slot), (unsigned char)(160 + slot), 0);
}

// The x of a slot's middle and of the arrows.
int SlotX(int slot) { return kArrowWidth + slot * kSlotWidth + kSlotWidth / 2; }
const int kLeftArrowX = kArrowWidth / 2;
// The right arrow begins after the left arrow and four slots, the number SetUp asks for.
const int kRightArrowX = kArrowWidth + 4 * kSlotWidth + kArrowWidth / 2;

class ItemChooserTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"chooser", wxPoint(0, 0), wxSize(400, 200));
        // No skin image has this colour, so a background showing through cannot pass for one of
        // them.
        frame_->SetBackgroundColour(wxColour(7, 8, 9));
        chooser_ = MakeChooser(frame_, 4);
        // Bound to the frame and not to the chooser, so a report counts only if it travels up to
        // the parent.
        frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            reports_.push_back(event.GetInt());
            EXPECT_EQ(event.GetId(), 4711);
            EXPECT_EQ(event.GetEventObject(), chooser_);
        });
    }
    void TearDown() override
    {
        frame_->Destroy();
        SkinTest::TearDown();
    }

    // Looks the images up in the ResourceStore, so the skin must be loaded before. The slot
    // vectors hold the addresses of the store's bitmaps, not copies.
    ItemChooser* MakeChooser(wxWindow* parent, int slots)
    {
        std::vector<const wxBitmap*> filled, empty;
        for (int i = 1; i <= slots; ++i) {
            filled.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-a%d", i)));
            empty.push_back(&ResourceStore::GetBitmap(wxString::Format(L"chooser-%d", i)));
        }
        return new ItemChooser(style_.get(), parent, 4711,
                               ResourceStore::GetBitmap(L"chooser-aleft"),
                               ResourceStore::GetBitmap(L"chooser-aright"),
                               ResourceStore::GetBitmap(L"chooser-left"),
                               ResourceStore::GetBitmap(L"chooser-right"), slots, filled, empty);
    }

    // Each item gets the address of its own element as data, so a lookup can be told apart by
    // pointer. The count must not exceed the 16 elements of data_.
    void AddItems(int count)
    {
        for (int i = 0; i < count; ++i)
            chooser_->AddItem(wxString::Format(L"%d", i), &data_[i]);
    }

    wxImage Paint()
    {
        const wxSize size = chooser_->GetMinSize();
        // The bitmap is exactly as large as the chooser asks to be, so each sampled position
        // matches the layout.
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxMemoryDC dc(bitmap);
            chooser_->Draw(dc);
        }
        return bitmap.ConvertToImage();
    }

    // The page's look, sampled at each element's top left corner (away from
    // the centred labels).
    void ExpectLook(const wxColour& left, const std::vector<wxColour>& slots,
                    const wxColour& right)
    {
        const wxImage image = Paint();
        EXPECT_EQ(PixelAt(image, 2, 2), left);
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(PixelAt(image, kArrowWidth + int(i) * kSlotWidth + 2, 2), slots[i])
                << "slot " << i;
        EXPECT_EQ(PixelAt(image, kArrowWidth + 4 * kSlotWidth + 2, 2), right);
    }

    wxFrame* frame_ = nullptr;
    ItemChooser* chooser_ = nullptr;
    int data_[16] = {};
    std::vector<int> reports_;
};

TEST_F(ItemChooserTest, SizeIsFixedByTheBitmaps)
{
    const wxSize size(2 * kArrowWidth + 4 * kSlotWidth, kChooserHeight);
    EXPECT_EQ(chooser_->GetMinSize(), size);
    EXPECT_EQ(chooser_->GetMaxSize(), size);
    EXPECT_EQ(chooser_->GetName(), L"CustomPanel");
    EXPECT_TRUE(chooser_->HasTransparentBackground());
}

TEST_F(ItemChooserTest, NineItemsPageByFour)
{
    // Nine items fill pages of 4, 4 and 1. The left arrow is active from page 1 on, the right one
    // while items follow the page shown.
    AddItems(9);
    ExpectLook(kLeft, {Filled(0), Filled(1), Filled(2), Filled(3)}, kActiveRight);

    chooser_->HandleClick(kRightArrowX);
    EXPECT_EQ(chooser_->GetPage(), 1);
    ExpectLook(kActiveLeft, {Filled(0), Filled(1), Filled(2), Filled(3)}, kActiveRight);

    chooser_->HandleClick(kRightArrowX);
    EXPECT_EQ(chooser_->GetPage(), 2);
    ExpectLook(kActiveLeft, {Filled(0), Empty(1), Empty(2), Empty(3)}, kRight);

    // The last page: the right arrow does nothing.
    chooser_->HandleClick(kRightArrowX);
    EXPECT_EQ(chooser_->GetPage(), 2);

    // From page 2 two clicks reach page 0; the third has to stay there.
    chooser_->HandleClick(kLeftArrowX);
    chooser_->HandleClick(kLeftArrowX);
    chooser_->HandleClick(kLeftArrowX);
    EXPECT_EQ(chooser_->GetPage(), 0);
    // Pending events are processed first, since a report wrongly posted by an arrow would
    // otherwise arrive unnoticed after the check.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ItemChooserTest, WithoutItemsNoArrowPages)
{
    ExpectLook(kLeft, {Empty(0), Empty(1), Empty(2), Empty(3)}, kRight);
    chooser_->HandleClick(kRightArrowX);
    chooser_->HandleClick(kLeftArrowX);
    chooser_->HandleClick(SlotX(0));
    chooser_->HandleClick(10000); // beyond the right arrow
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(chooser_->GetPage(), 0);
    // The selection is 0 even with no items, so it does not tell whether an item exists.
    EXPECT_EQ(chooser_->selection, 0);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ItemChooserTest, SlotClickSelectsAndPostsTheIndex)
{
    AddItems(9);
    chooser_->HandleClick(kRightArrowX);
    chooser_->HandleClick(SlotX(2));
    // Slot 2 of page 1 is item 1 * 4 + 2 = 6.
    EXPECT_EQ(chooser_->selection, 6);
    EXPECT_TRUE(reports_.empty()); // posted, not sent
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(reports_, std::vector<int>{6});

    // Slot boundaries are right-open.
    chooser_->HandleClick(kArrowWidth + kSlotWidth - 1);
    chooser_->HandleClick(kArrowWidth + kSlotWidth);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(reports_, (std::vector<int>{6, 4, 5}));
}

TEST_F(ItemChooserTest, EmptySlotChangesNothing)
{
    AddItems(9);
    // Selecting item 5 also turns to page 1, so a single click on the right arrow reaches page 2.
    // Its slots 1 and 3 would be items 9 and 11, which do not exist.
    chooser_->SetSelection(5);
    chooser_->HandleClick(kRightArrowX);
    EXPECT_EQ(chooser_->GetPage(), 2);
    chooser_->HandleClick(SlotX(1));
    chooser_->HandleClick(SlotX(3));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(chooser_->selection, 5);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ItemChooserTest, SelectionDataAndClear)
{
    AddItems(9);
    EXPECT_EQ(chooser_->GetItemData(3), &data_[3]);
    EXPECT_EQ(chooser_->GetItemData(9), nullptr);
    EXPECT_EQ(chooser_->GetItemData(-1), nullptr);

    chooser_->SetSelection(6);
    EXPECT_EQ(chooser_->selection, 6);
    EXPECT_EQ(chooser_->GetPage(), 1);
    // Item 9 is one past the end and -2 is negative; both are ignored and the earlier selection
    // stays.
    chooser_->SetSelection(9);
    chooser_->SetSelection(-2);
    EXPECT_EQ(chooser_->selection, 6);

    // Moves to page 2, so that Clear has a page as well as a selection to reset.
    chooser_->HandleClick(kRightArrowX);
    chooser_->Clear();
    EXPECT_EQ(chooser_->GetPage(), 0);
    EXPECT_EQ(chooser_->selection, 0);
    EXPECT_EQ(chooser_->GetItemCount(), 0);
    EXPECT_EQ(chooser_->GetItemData(0), nullptr);
}

TEST_F(ItemChooserTest, LabelsAreWhiteOnTheFilledSlot)
{
    chooser_->AddItem(L"WWW", nullptr);
    const wxImage image = Paint();
    int white = 0;
    for (int y = 0; y < kChooserHeight; ++y) {
        for (int x = kArrowWidth; x < kArrowWidth + kSlotWidth; ++x)
            white += skinfix::Near(PixelAt(image, x, y), *wxWHITE, 40);
    }
    EXPECT_GT(white, 20);
    // A pixel in the corner, away from the centred label, keeps the slot's own colour.
    EXPECT_EQ(PixelAt(image, kArrowWidth + 1, 1), Filled(0));
}

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using ItemChooserScreenTest = ItemChooserTest;

// The alias keeps the fixture but gives these cases a suite name of their own, by which they can
// be picked out.
TEST_F(ItemChooserScreenTest, MouseClicksOnTheScreen)
{
    AddItems(9);
    chooser_->Move(10, 10);
    frame_->Show();
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return chooser_->IsShownOnScreen(); }));
    skinfix::Settle();

    // The position is read only after the window is shown and settled, as it may still move before
    // that.
    const wxPoint origin = chooser_->GetScreenPosition();
    wxUIActionSimulator sim;
    sim.MouseMove(origin + wxPoint(kRightArrowX, 15));
    sim.MouseClick();
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return chooser_->GetPage() == 1; }));

    sim.MouseMove(origin + wxPoint(SlotX(2), 15));
    sim.MouseClick();
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return reports_.size() == 1; }));
    EXPECT_EQ(reports_, std::vector<int>{6});
    EXPECT_EQ(chooser_->selection, 6);

    sim.MouseMove(origin + wxPoint(SlotX(0), 15));
    // Both presses of a double click must count, which gives two more reports of item 4. The
    // Settle after the wait would let a surplus report arrive before the final comparison.
    sim.MouseDblClick();
    EXPECT_TRUE(skinfix::ProcessEventsUntil([&] { return reports_.size() >= 3; }));
    skinfix::Settle();
    EXPECT_EQ(reports_, (std::vector<int>{6, 4, 4}));
}

TEST_F(ItemChooserTest, MissingImagesAndNoSlotsStayHarmless)
{
    // Fewer slot images than slots: only the named slots exist.
    std::vector<const wxBitmap*> filled{nullptr};
    std::vector<const wxBitmap*> empty{nullptr};
    // Four slots are asked for but one image pair is given, so one slot is left; with null bitmaps
    // it has no size.
    auto* bare = new ItemChooser(style_.get(), frame_, 1, wxNullBitmap, wxNullBitmap,
                                 wxNullBitmap, wxNullBitmap, 4, filled, empty);
    EXPECT_EQ(bare->GetSlotsPerPage(), 1);
    EXPECT_EQ(bare->GetMinSize(), wxSize(0, 0));
    bare->AddItem(L"a", nullptr);
    bare->HandleClick(0);
    bare->SetSelection(0);

    auto* none = new ItemChooser(style_.get(), frame_, 2, wxNullBitmap, wxNullBitmap,
                                 wxNullBitmap, wxNullBitmap, 0, {}, {});
    none->AddItem(L"a", nullptr);
    // With no slots a page found by dividing the index by the slot count would divide by zero; the
    // page has to stay 0.
    none->SetSelection(0);
    none->HandleClick(0);
    EXPECT_EQ(none->GetPage(), 0);
    wxBitmap bitmap(4, 4, 24);
    wxMemoryDC dc(bitmap);
    none->Draw(dc);
    bare->Draw(dc);
}

} // namespace
