/*
 * Checks the controls that GuiStyle's create methods build, and a dialog assembled with
 * SkinnedDialogBuilder, against the test skin. The fixture loads the skin first and then makes the
 * frame and panel that serve as parents. Cases query the finished controls, paint them into memory
 * bitmaps to compare single pixels, or drive the real pointer and keyboard. Two cases loop over
 * several skin styles; as the style is an option of LoadSkin, they tear the fixture down and set
 * it up again by hand in each round.
 */
#include "controls/BackgroundButton.h"
#include "controls/BitmapPanel.h"
#include "controls/ButtonHelper.h"
#include "controls/ControlDecorator1.h"
#include "controls/ControlDecorator3.h"
#include "controls/ControlDecorator5.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomPanel.h"
#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "controls/SkinnedDialogBuilder.h"
#include "resources/ResourceStore.h"
#include "tests/controls/SkinFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using skinfix::ColourOf;
using skinfix::PixelAt;
using skinfix::ProcessEventsUntil;
using skinfix::Settle;

class GuiStyleFactoriesTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"factories", wxPoint(0, 0), wxSize(500, 400));
        frame_->SetFont(wxFontInfo(10).FaceName(L"DejaVu Sans"));
        panel_ = new CustomPanel(style_.get(), frame_);
        panel_->SetSize(frame_->GetClientSize());
    }
    void TearDown() override
    {
        // Destroy only schedules a frame for deletion, so events are processed before the base
        // class tears the skin down.
        frame_->Destroy();
        Settle();
        SkinTest::TearDown();
    }

    wxFrame* frame_ = nullptr;
    CustomPanel* panel_ = nullptr;
};

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using GuiStyleFactoriesScreenTest = GuiStyleFactoriesTest;

TEST_F(GuiStyleFactoriesScreenTest, DialogButtonWithItsHiddenHelper)
{
    std::vector<int> clicks;
    // Button events travel up the parent chain, so the frame sees the id that any outside handler
    // would get.
    frame_->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { clicks.push_back(event.GetId()); });

    CustomButton2* button = style_->CreateDialogButton(panel_, wxID_OK, L"OK");
    // The skinned button does not carry the standard id itself: wxID_OK is 5100 in wxWidgets, and
    // the window's id is 11000 higher. The command id keeps the plain value.
    EXPECT_EQ(button->GetId(), 16100);
    EXPECT_EQ(button->GetCommandId(), wxID_OK);
    EXPECT_TRUE(button->alwaysActive);
    EXPECT_EQ(button->GetMinSize().x, 100);
    EXPECT_EQ(button->GetParent(), panel_);

    // Looking up the plain id finds the helper, not the visible button, so code that works with
    // wxID_OK reaches the helper first.
    auto* helper = dynamic_cast<ButtonHelper*>(panel_->FindWindow(wxID_OK));
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->GetPartner(), button);
    // Outside the panel's area, so the helper exists as a window but is not seen.
    EXPECT_EQ(helper->GetPosition(), wxPoint(-100, -100));
    EXPECT_EQ(helper->GetName(), L"button");
    EXPECT_FALSE(helper->AcceptsFocusFromKeyboard());

    // Enabling or disabling the helper must carry over to its partner, or code that looks up
    // wxID_OK would leave the visible button unchanged.
    helper->Enable(false);
    EXPECT_FALSE(button->IsEnabled());
    helper->Enable(true);
    EXPECT_TRUE(button->IsEnabled());

    // A click on the skinned button sends the plain id.
    button->SetSize(wxRect(10, 10, 100, 30));
    frame_->Show();
    // The screen position used for the pointer is only meaningful once the button is really on the
    // screen.
    ASSERT_TRUE(ProcessEventsUntil([&] { return button->IsShownOnScreen(); }));
    Settle();
    wxUIActionSimulator sim;
    // The middle of the 100 x 30 button.
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(50, 15));
    sim.MouseClick();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !clicks.empty(); }));
    // Gives a surplus event time to arrive; the comparison below demands exactly one click.
    Settle();
    EXPECT_EQ(clicks, std::vector<int>{wxID_OK});
}

TEST_F(GuiStyleFactoriesTest, BitmapButtonImages)
{
    CustomButton1* full = style_->CreateBitmapButton(panel_, 7, L"Farbe", L"button-color",
                                                     L"button-act-color", L"button-dis-color");
    EXPECT_EQ(full->GetId(), 7);
    EXPECT_EQ(full->GetLabel(), L"Farbe");
    ASSERT_NE(full->GetToolTip(), nullptr);
    EXPECT_EQ(full->GetToolTip()->GetTip(), L"Farbe");
    // IsSameAs compares the shared bitmap data, not the pixels. These checks hold only if the
    // button keeps the store's bitmap and the store hands out the same one on repeated calls.
    EXPECT_TRUE(full->GetBitmap().IsSameAs(ResourceStore::GetBitmap(L"button-color")));
    EXPECT_TRUE(full->GetPressedBitmap().IsSameAs(ResourceStore::GetBitmap(L"button-act-color")));
    EXPECT_TRUE(full->GetDisabledBitmap().IsSameAs(ResourceStore::GetBitmap(L"button-dis-color")));
    EXPECT_EQ(full->GetMinSize(), wxSize(40, 24));

    CustomButton1* noDisabled = style_->CreateBitmapButton(panel_, 8, L"Farbe", L"button-color",
                                                           L"button-act-color", L"");
    // A missing disabled image leaves the pressed one unaffected.
    EXPECT_FALSE(noDisabled->GetDisabledBitmap().IsOk());
    EXPECT_TRUE(noDisabled->GetPressedBitmap().IsOk());

    // An unknown name gives the store's placeholder, not an empty button.
    CustomButton1* unknown = style_->CreateBitmapButton(panel_, 9, L"Fehlt", L"button-fehlt",
                                                        L"", L"button-dis-fehlt");
    const wxBitmap& placeholder = ResourceStore::GetBitmap(L"button-fehlt");
    EXPECT_TRUE(unknown->GetBitmap().IsSameAs(placeholder));
    EXPECT_TRUE(unknown->GetDisabledBitmap().IsSameAs(placeholder));
    EXPECT_FALSE(unknown->GetPressedBitmap().IsOk());
    // The placeholder leads to 32 x 32, where the known image above gave 40 x 24.
    EXPECT_EQ(unknown->GetMinSize(), wxSize(32, 32));
}

TEST_F(GuiStyleFactoriesTest, MenuAndLargeButtons)
{
    struct Case {
        const char* name;
        // Stored as a function so that each button is built inside the loop, under its own trace
        // name.
        std::function<BackgroundButton*()> make;
        wxColour text;
        bool bold;
        int minWidth;
        wxSize content;
        wxColour idleLeft, activeLeft;
    };
    const Case cases[] = {
        {"menu", [&] { return style_->CreateMenuButton(panel_, 1, L"Datei"); },
         ColourOf("menuText"), true, 100, wxSize(42, 28), wxColour(70, 10, 10),
         wxColour(73, 10, 10)},
        {"large", [&] { return style_->CreateLargeButton(panel_, 2, L"Bestellen"); }, *wxWHITE,
         false, 150, wxSize(56, 36), wxColour(80, 10, 10), wxColour(83, 10, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackgroundButton* button = c.make();
        EXPECT_EQ(button->GetTextColour(), c.text);
        EXPECT_EQ(button->GetFont().GetWeight() == wxFONTWEIGHT_BOLD, c.bold);
        EXPECT_EQ(button->GetContentSize(), c.content);
        // The minimum width is a fixed figure well above the content's (100 against 42 for the
        // menu button), while the height is exactly the content's. With the maximum height equal
        // to it as well, a sizer can stretch the button across but not down.
        EXPECT_EQ(button->GetMinSize(), wxSize(c.minWidth, c.content.y));
        EXPECT_EQ(button->GetMaxSize().y, c.content.y);

        button->SetSize(button->GetMinSize());
        wxBitmap bitmap(button->GetSize().x, button->GetSize().y, 24);
        wxImage image;
        for (bool active : {false, true}) {
            button->SetActive(active);
            {
                // The inner block ends the DC's life, which releases the bitmap before it is
                // converted to an image.
                wxMemoryDC dc(bitmap);
                button->PaintInto(dc);
            }
            image = bitmap.ConvertToImage();
            // One pixel in from the corner lies on the left piece of the background. Its red value
            // tells the states apart: 70 idle and 73 active for the menu button, 80 and 83 for the
            // large one.
            EXPECT_EQ(PixelAt(image, 1, 1), active ? c.activeLeft : c.idleLeft);
        }
    }
}

TEST_F(GuiStyleFactoriesTest, DecoratorsPerVariant)
{
    using Make = ControlDecorator* (GuiStyle::*)(wxWindow*);
    struct Case {
        const char* style;
        Make make;
        const char* kind;
        // For ControlDecorator1 and 3, top exceeds bottom by the 26 among the quoted parameters:
        // 53 - 27, 37 - 11, 50 - 24, 42 - 16. The last two parameters of ControlDecorator3, 4 and
        // 4, add 8 on every side: 3 becomes 11, 42 becomes 50, 16 becomes 24. For
        // ControlDecorator5 the top is 12 + 4 = 16.
        int side, top, bottom; // room around the content, titled
    };
    // Typed member pointers let a single loop call all three create methods.
    const Make dialog = &GuiStyle::CreateDialogDecorator;
    const Make simple = &GuiStyle::CreateSimpleDialogDecorator;
    const Make group = &GuiStyle::CreateGroupDecorator;
    const Case cases[] = {
        // ControlDecorator1 (16, 26, 2, 16, 8) and (8, 26, 2, 0, 8).
        {"", dialog, "ControlDecorator1", 27, 53, 27},
        {"", simple, "ControlDecorator1", 27, 53, 27},
        {"", group, "ControlDecorator1", 11, 37, 11},
        // ControlDecorator3 (26, 2, 4, 4) and (26, 2, 0, 0).
        {"Corvane", dialog, "ControlDecorator3", 11, 50, 24},
        {"Corvane", simple, "ControlDecorator3", 11, 50, 24},
        {"Corvane", group, "ControlDecorator3", 3, 42, 16},
        // ControlDecorator5 with spacing 4 below a 12-pixel top bitmap.
        {"Kestrevia", dialog, "ControlDecorator5", 4, 16, 10},
        // The variant-0 frames.
        {"Kestrevia", simple, "ControlDecorator1", 27, 53, 27},
        {"Kestrevia", group, "ControlDecorator1", 11, 37, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.kind);
        // Starts over for this row's style. The base SetUp is called because the fixture's own
        // would load the skin without the options. The new frame goes into frame_, so the next
        // TearDown, finally the framework's, destroys the right one.
        TearDown();
        SkinTest::SetUp();
        skinfix::SkinOptions options;
        options.style = c.style;
        LoadSkin(options);
        frame_ = new wxFrame(nullptr, wxID_ANY, L"decorators", wxPoint(0, 0), wxSize(500, 400));
        panel_ = new CustomPanel(style_.get(), frame_);

        ControlDecorator* decorator = (style_.get()->*c.make)(panel_);
        EXPECT_STREQ(decorator->GetClassInfo()->GetClassName(), wxString(c.kind).wc_str());
        EXPECT_EQ(decorator->GetName(), L"ControlDecorator");
        EXPECT_EQ(decorator->GetParent(), panel_);

        auto* content = new CustomPanel(style_.get(), decorator);
        content->SetMinSize(wxSize(100, 50));
        decorator->SetLabel(L"Titel");
        decorator->SetContent(content);
        const wxSize min = decorator->GetSizer()->GetMinSize();
        // At exactly the minimum size nothing is stretched, so the distances measured below are
        // the decorator's frame alone.
        decorator->SetSize(min);
        decorator->Layout();
        const wxRect inside = content->GetRect();
        EXPECT_EQ(inside.x, c.side);
        // GetRight is the last column inside the rectangle, hence the extra 1: with side 27 and
        // width 100, min.x is 154 and GetRight 126, leaving 154 - 126 - 1 = 27.
        EXPECT_EQ(min.x - inside.GetRight() - 1, c.side);
        EXPECT_EQ(inside.y, c.top);
        EXPECT_EQ(min.y - inside.GetBottom() - 1, c.bottom);

        // Entered only for the Kestrevia dialog row.
        if (auto* bitmaps = dynamic_cast<ControlDecorator5*>(decorator)) {
            EXPECT_TRUE(bitmaps->GetTopPanel()->GetBitmap()->IsSameAs(
                ResourceStore::GetBitmap(L"dialog-top")));
            EXPECT_TRUE(bitmaps->GetBottomPanel()->GetBitmap()->IsSameAs(
                ResourceStore::GetBitmap(L"dialog-bottom")));
            ASSERT_NE(bitmaps->GetLeftPanel(), nullptr);
            EXPECT_TRUE(bitmaps->GetLeftPanel()->GetBitmap()->IsSameAs(
                ResourceStore::GetBitmap(L"dialog-left")));
        }
    }
}

TEST_F(GuiStyleFactoriesTest, ItemChooserWithFourSlots)
{
    ItemChooser* chooser = style_->CreateItemChooser(panel_, 33);
    EXPECT_EQ(chooser->GetId(), 33);
    EXPECT_EQ(chooser->GetSlotsPerPage(), 4);
    using skinfix::kArrowWidth;
    using skinfix::kSlotWidth;
    EXPECT_EQ(chooser->GetMinSize(),
              wxSize(2 * kArrowWidth + 4 * kSlotWidth, skinfix::kChooserHeight));
    // Five items for four slots: one is left over for a second page, so the right arrow is drawn
    // active while the left one is not.
    for (int i = 0; i < 5; ++i)
        chooser->AddItem(L"", nullptr);

    wxBitmap bitmap(chooser->GetMinSize().x, chooser->GetMinSize().y, 24);
    {
        wxMemoryDC dc(bitmap);
        chooser->Draw(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // "chooser-left" (no page before), "chooser-a1" to "-a4", "chooser-aright".
    EXPECT_EQ(PixelAt(image, 2, 2), wxColour(128, 128, 128));
    // Each slot's image has its own blue value, 160 to 163, so a repeated or swapped slot would
    // show.
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(PixelAt(image, kArrowWidth + slot * kSlotWidth + 2, 2),
                  wxColour(0, 0, (unsigned char)(160 + slot)));
    EXPECT_EQ(PixelAt(image, kArrowWidth + 4 * kSlotWidth + 2, 2), wxColour(0, 129, 0));
}

// A dialog built the way every skinned dialog is, closed from the keyboard
// (which follows the pointer): a case of its own on the display.
class SkinnedDialogScreenTest : public GuiStyleFactoriesTest {
protected:
    // Builds a dialog with one group, owned by frame_. The group is filled before Finish, which
    // returns the dialog; the caller destroys it.
    wxDialog* MakeDialog()
    {
        SkinnedDialogBuilder builder(style_.get(), frame_, L"Einstellungen", wxPoint(40, 40));
        CustomPanel* group = builder.AddGroup(L"Gruppe");
        group->GetSizer()->Add(new wxStaticText(group, wxID_ANY, L"Inhalt der Gruppe"), 0,
                               wxALL, 4);
        return builder.Finish();
    }

    // Shows the dialog modally, types `key` over it and answers what
    // ShowModal returned (-1 when the key did not close it).
    int CloseWithKey(wxDialog* dialog, int key)
    {
        // Queued beforehand because ShowModal blocks until the dialog closes; the function then
        // runs inside the modal loop.
        dialog->CallAfter([dialog, key] {
            if (ProcessEventsUntil([&] { return dialog->IsShownOnScreen(); })) {
                Settle();
                wxUIActionSimulator sim;
                // Without a window manager the keyboard follows the pointer.
                sim.MouseMove(dialog->GetScreenRect().GetPosition() + wxPoint(30, 60));
                Settle();
                sim.Char(key);
            }
            // Also reached when the dialog never appeared. Ending the modal loop here turns an
            // ignored key into a wrong result instead of a hanging test.
            if (!ProcessEventsUntil([&] { return !dialog->IsModal(); }))
                dialog->EndModal(-1);
        });
        return dialog->ShowModal();
    }
};

TEST_F(SkinnedDialogScreenTest, EnterAcceptsAndEscapeCancels)
{
    for (const char* style : {"", "Corvane", "Kestrevia"}) {
        SCOPED_TRACE(style);
        TearDown();
        SkinTest::SetUp();
        skinfix::SkinOptions options;
        options.style = style;
        LoadSkin(options);
        frame_ = new wxFrame(nullptr, wxID_ANY, L"owner", wxPoint(0, 0), wxSize(100, 100));

        wxDialog* dialog = MakeDialog();
        // The skinned OK and Cancel buttons, found by their own ids rather than the plain ones.
        EXPECT_NE(dialog->FindWindow(16100), nullptr);
        EXPECT_NE(dialog->FindWindow(16101), nullptr);
        EXPECT_EQ(CloseWithKey(dialog, WXK_RETURN), wxID_OK);
        // Closing a modal dialog only hides it, so the same one can be shown again for the second
        // key.
        EXPECT_EQ(CloseWithKey(dialog, WXK_ESCAPE), wxID_CANCEL);
        // The dialog goes before the next round's TearDown destroys its owner.
        dialog->Destroy();
    }
}

} // namespace
