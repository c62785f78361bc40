/*
 * Exercises a check box and a radio button that are each paired with a separate, clickable label.
 * The fixture builds one check box pair and a group of two radio pairs on a panel, and records the
 * command events that reach that panel. The tests act on a label, with the real pointer or with a
 * mouse event handed straight to its handler, let the event loop run, and compare the recorded
 * events with the state of the native control. Tests that use the pointer must first wait until
 * the frame is shown.
 */
#include "controls/CheckBoxText.h"
#include "controls/CustomCheckBox.h"
#include "controls/CustomRadioButton.h"
#include "controls/RadioButtonText.h"
#include "tests/controls/PointerInput.h"
#include "tests/controls/SkinFixture.h"

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

// What a parent's handler saw of one event.
struct Seen {
    int id;
    wxObject* object;
    // Read from the control while the handler runs, so it tells whether the state had already
    // changed when the event was delivered.
    bool stateInHandler;
    // Carried by the event itself, so a later toggle cannot alter it: 1 for checked, 0 for
    // unchecked.
    int integer;
};

class PairTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"pairs",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(300, 200));
        panel_ = new wxPanel(frame_);
        // The look is set before the pairs are created, so that the labels can take it over; the
        // first test compares them with these values.
        panel_->SetBackgroundColour(wxColour(30, 40, 50));
        panel_->SetForegroundColour(wxColour(250, 240, 230));
        panel_->SetFont(wxFontInfo(14).FaceName(L"DejaVu Sans"));

        check_ = new CustomCheckBox(panel_, 100, L"Hochglanz");
        // The last argument starts a radio group here, and false lets the second button join it.
        // The first button of the group is selected from the start, without a click.
        first_ = new CustomRadioButton(panel_, 200, L"matt", true);
        second_ = new CustomRadioButton(panel_, 201, L"glänzend", false);
        auto* column = new wxBoxSizer(wxVERTICAL);
        // The pairs are box sizers themselves, so they go in as nested sizers. The column then
        // owns them, and the panel owns the column.
        column->Add(check_);
        column->Add(first_);
        column->Add(second_);
        panel_->SetSizer(column);
        frame_->Layout();

        // Command events propagate from a control to its parents, so the panel sees them. Without
        // Skip() they end here.
        panel_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
            checks_.push_back({event.GetId(), event.GetEventObject(),
                               check_->GetCheckBox()->GetValue(), event.GetInt()});
        });
        panel_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            // For an object of another type the cast gives null, and the entry is recorded with a
            // false state instead of crashing.
            auto* button = dynamic_cast<wxRadioButton*>(event.GetEventObject());
            radios_.push_back({event.GetId(), event.GetEventObject(),
                               button && button->GetValue(), event.GetInt()});
        });
    }
    void TearDown() override
    {
        // At once, so that no late event reaches the handlers of a dead fixture.
        delete frame_;
        SkinTest::TearDown();
    }

    // Deleting the frame also destroys the panel and its children, so the pointers below are only
    // borrowed and must not be used after that.
    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
    CustomCheckBox* check_ = nullptr;
    CustomRadioButton* first_ = nullptr;
    CustomRadioButton* second_ = nullptr;
    std::vector<Seen> checks_, radios_;
};

TEST_F(PairTest, PairsAreNativeControlAndSkinnedLabel)
{
    wxCheckBox* box = check_->GetCheckBox();
    CheckBoxText* boxText = check_->GetText();
    EXPECT_EQ(box->GetId(), 100);
    EXPECT_EQ(box->GetName(), L"check");
    // The native box stays without a caption, because the text is drawn by the label beside it.
    EXPECT_TRUE(box->GetLabel().empty());
    EXPECT_FALSE(box->Is3State());
    // A label's id is that of its control plus 1000: 100 gives 1100, and 201 gives 1201 below.
    EXPECT_EQ(boxText->GetId(), 1100);
    EXPECT_EQ(boxText->GetName(), L"CheckBoxText");
    EXPECT_EQ(boxText->GetLabel(), L"Hochglanz");
    EXPECT_EQ(boxText->GetPartner(), box);

    wxRadioButton* radio = second_->GetRadioButton();
    EXPECT_EQ(radio->GetId(), 201);
    EXPECT_EQ(radio->GetName(), L"radioButton");
    EXPECT_EQ(second_->GetText()->GetId(), 1201);
    EXPECT_EQ(second_->GetText()->GetName(), L"RadioButtonText");
    // The umlaut must survive: the narrow literal is decoded as UTF-8 and compared with the wide
    // one passed in SetUp().
    EXPECT_EQ(second_->GetText()->GetLabel(), wxString::FromUTF8("glänzend"));
    EXPECT_TRUE(first_->GetRadioButton()->HasFlag(wxRB_GROUP));
    EXPECT_FALSE(radio->HasFlag(wxRB_GROUP));

    // The labels carry the panel's look; the pairs are sizers of two items
    // without a gap, the label expanded.
    for (CustomText* text : {static_cast<CustomText*>(boxText),
                             static_cast<CustomText*>(second_->GetText())}) {
        EXPECT_EQ(text->GetForegroundColour(), panel_->GetForegroundColour());
        EXPECT_EQ(text->GetBackgroundColour(), panel_->GetBackgroundColour());
        EXPECT_EQ(text->GetFont(), panel_->GetFont());
    }
    ASSERT_EQ(check_->GetItemCount(), 2u);
    // The cast picks the index overload of GetItem(); a plain 0 could also be taken as a null
    // window or sizer pointer.
    EXPECT_EQ(check_->GetItem(size_t(0))->GetWindow(), box);
    EXPECT_EQ(check_->GetItem(size_t(1))->GetFlag() & wxEXPAND, wxEXPAND);
    EXPECT_EQ(check_->GetItem(size_t(1))->GetBorder(), 0);
    EXPECT_EQ(boxText->GetPosition().x, box->GetPosition().x + box->GetSize().x);
    EXPECT_TRUE(check_->IsKindOf(wxCLASSINFO(wxBoxSizer)));
}

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using PairScreenTest = PairTest;

TEST_F(PairScreenTest, ClickOnCheckBoxLabelTogglesAndPostsOnce)
{
    ASSERT_TRUE(pointer::ShowAndWait(frame_, check_->GetText()));
    pointer::ClickMiddle(check_->GetText());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return !checks_.empty(); }));
    // The wait above ends at the first event. Settling gives a wrongly posted second one time to
    // arrive, so that the count of 1 means something.
    skinfix::Settle();
    ASSERT_EQ(checks_.size(), 1u);
    EXPECT_EQ(checks_[0].id, 100);
    EXPECT_EQ(checks_[0].object, check_->GetCheckBox());
    EXPECT_TRUE(checks_[0].stateInHandler); // already checked

    // Again: unchecked, one more event.
    pointer::ClickMiddle(check_->GetText());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return checks_.size() == 2; }));
    EXPECT_FALSE(checks_[1].stateInHandler);
    EXPECT_FALSE(check_->GetCheckBox()->GetValue());
}

TEST_F(PairScreenTest, DoubleClickOnLabelTogglesTwice)
{
    ASSERT_TRUE(pointer::ShowAndWait(frame_, check_->GetText()));
    pointer::ClickMiddle(check_->GetText()); // moves the pointer there
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return checks_.size() == 1; }));
    wxUIActionSimulator sim;
    // Acts where the pointer already is. The second press can arrive as a double-click event
    // instead of another left-down, so the label has to react to both kinds.
    sim.MouseDblClick();
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return checks_.size() == 3; }));
    skinfix::Settle();
    // Three toggles: the events carry the state each one left behind.
    EXPECT_EQ(checks_.size(), 3u);
    // The integers are checked because both toggles may be over before the first of their events
    // is handled. The box goes 1, 0, 1 over the three presses.
    EXPECT_EQ(checks_[1].integer, 0);
    EXPECT_EQ(checks_[2].integer, 1);
    EXPECT_TRUE(check_->GetCheckBox()->GetValue());
}

TEST_F(PairTest, LabelEventIsPostedNotSent)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(check_->GetText());
    // The handler runs before ProcessEvent() returns, so the box has changed by then, while the
    // command event still waits for the event loop.
    check_->GetText()->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(check_->GetCheckBox()->GetValue());
    EXPECT_TRUE(checks_.empty());
    skinfix::Settle();
    EXPECT_EQ(checks_.size(), 1u);
}

TEST_F(PairScreenTest, LabelsOfDisabledControlsDoNothing)
{
    check_->GetCheckBox()->Disable();
    second_->GetRadioButton()->Disable();
    ASSERT_TRUE(pointer::ShowAndWait(frame_, check_->GetText()));
    for (CustomText* text : {static_cast<CustomText*>(check_->GetText()),
                             static_cast<CustomText*>(second_->GetText())}) {
        pointer::ClickMiddle(text);
        // The same press delivered straight, so that the test does not
        // depend on the pointer alone.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        text->GetEventHandler()->ProcessEvent(down);
    }
    // There is no event to wait for when nothing should happen, so the loop just gets time to
    // deliver a wrong one.
    skinfix::Settle();
    skinfix::Settle();
    EXPECT_FALSE(check_->GetCheckBox()->GetValue());
    EXPECT_FALSE(second_->GetRadioButton()->GetValue());
    EXPECT_TRUE(first_->GetRadioButton()->GetValue());
    EXPECT_TRUE(checks_.empty());
    EXPECT_TRUE(radios_.empty());
}

TEST_F(PairScreenTest, ClickOnRadioLabelSelectsAndPostsEvenWhenSelected)
{
    ASSERT_TRUE(pointer::ShowAndWait(frame_, second_->GetText()));
    EXPECT_TRUE(first_->GetRadioButton()->GetValue());

    pointer::ClickMiddle(second_->GetText());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return !radios_.empty(); }));
    skinfix::Settle();
    // Deselecting the first button must not add an event of its own, so one click leaves one
    // entry.
    ASSERT_EQ(radios_.size(), 1u);
    EXPECT_EQ(radios_[0].id, 201);
    EXPECT_EQ(radios_[0].object, second_->GetRadioButton());
    EXPECT_TRUE(radios_[0].stateInHandler);
    EXPECT_FALSE(first_->GetRadioButton()->GetValue());

    // The selected one's label posts again and stays selected.
    pointer::ClickMiddle(second_->GetText());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return radios_.size() == 2; }));
    EXPECT_EQ(radios_[1].id, 201);
    EXPECT_TRUE(second_->GetRadioButton()->GetValue());
}

} // namespace
