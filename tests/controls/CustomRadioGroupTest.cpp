#include "controls/CustomRadioButton.h"
#include "controls/CustomRadioGroup.h"
#include "controls/RadioButtonText.h"
#include "tests/controls/PointerInput.h"
#include "tests/controls/SkinFixture.h"

#include <wx/frame.h>
#include <wx/radiobut.h>

#include <vector>

namespace {

class RadioGroupTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"group",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(300, 200));
        frame_->SetBackgroundColour(wxColour(200, 210, 220));
        frame_->SetForegroundColour(wxColour(5, 6, 7));
        frame_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) {
            reports_.push_back(event.GetId());
            EXPECT_EQ(event.GetEventObject(), group_);
            selectionInHandler_ = group_ ? group_->GetSelection() : -2;
        });
    }
    void TearDown() override
    {
        // At once, so that no late event reaches the handlers of a dead fixture.
        delete frame_;
        SkinTest::TearDown();
    }

    void MakeGroup(int orientation)
    {
        group_ = new CustomRadioGroup(style_.get(), frame_, 77, orientation);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(group_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
    }

    // The pair sizers and the labels of the group, in order.
    std::vector<CustomRadioButton*> Pairs() const
    {
        std::vector<CustomRadioButton*> pairs;
        for (wxSizerItem* item : group_->GetSizer()->GetChildren()) {
            if (auto* pair = dynamic_cast<CustomRadioButton*>(item->GetSizer()))
                pairs.push_back(pair);
        }
        return pairs;
    }

    wxFrame* frame_ = nullptr;
    CustomRadioGroup* group_ = nullptr;
    std::vector<int> reports_;
    int selectionInHandler_ = -2;
};

TEST_F(RadioGroupTest, EmptyGroupAnswersMinusOne)
{
    MakeGroup(wxVERTICAL);
    EXPECT_EQ(group_->GetSelection(), -1);
    group_->SetSelection(10);
    EXPECT_EQ(group_->GetSelection(), -1);
    EXPECT_EQ(group_->GetBackgroundColour(), frame_->GetBackgroundColour());
    EXPECT_EQ(group_->GetForegroundColour(), frame_->GetForegroundColour());
    EXPECT_EQ(dynamic_cast<wxBoxSizer*>(group_->GetSizer())->GetOrientation(), wxVERTICAL);
}

TEST_F(RadioGroupTest, VerticalGroupOfThree)
{
    MakeGroup(wxVERTICAL);
    group_->AddButton(10, L"eins");
    EXPECT_EQ(group_->GetSelection(), 10);
    group_->AddButton(11, L"zwei");
    group_->AddButton(12, L"drei");
    EXPECT_EQ(group_->GetSelection(), 10);
    EXPECT_EQ(group_->GetCount(), 3);
    frame_->Layout();

    const std::vector<CustomRadioButton*> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_TRUE(pairs[0]->GetRadioButton()->GetValue());
    EXPECT_TRUE(pairs[0]->GetRadioButton()->HasFlag(wxRB_GROUP));
    for (size_t i = 1; i < pairs.size(); ++i) {
        EXPECT_FALSE(pairs[i]->GetRadioButton()->HasFlag(wxRB_GROUP));
        // 8 pixels between one pair's bottom and the next one's top.
        const wxRect above(pairs[i - 1]->GetPosition(), pairs[i - 1]->GetSize());
        EXPECT_EQ(pairs[i]->GetPosition().y, above.GetBottom() + 1 + 8) << "pair " << i;
        EXPECT_EQ(pairs[i]->GetPosition().x, above.x);
    }
    // In a column the pairs are not stretched across.
    const wxSizerItem* item = group_->GetSizer()->GetItem(pairs[0]);
    EXPECT_EQ(item->GetProportion(), 1);
    EXPECT_EQ(item->GetFlag() & wxEXPAND, 0);
}

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using RadioGroupScreenTest = RadioGroupTest;

TEST_F(RadioGroupScreenTest, ClickOnThirdLabelSelectsAndReportsWithTheGroupsId)
{
    MakeGroup(wxVERTICAL);
    group_->AddButton(10, L"eins");
    group_->AddButton(11, L"zwei");
    group_->AddButton(12, L"drei");
    frame_->Layout();
    const std::vector<CustomRadioButton*> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 3u);

    ASSERT_TRUE(pointer::ShowAndWait(frame_, pairs[2]->GetText()));
    pointer::ClickMiddle(pairs[2]->GetText());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return !reports_.empty(); }));
    skinfix::Settle();
    EXPECT_EQ(group_->GetSelection(), 12);
    EXPECT_EQ(selectionInHandler_, 12);
    // The buttons' own events end at the group: one report, the group's id.
    EXPECT_EQ(reports_, std::vector<int>{77});
    EXPECT_TRUE(pairs[2]->GetRadioButton()->GetValue());
    EXPECT_FALSE(pairs[0]->GetRadioButton()->GetValue());

    // A click on the native button itself is reported the same way.
    pointer::ClickMiddle(pairs[1]->GetRadioButton());
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return reports_.size() == 2; }));
    skinfix::Settle();
    EXPECT_EQ(group_->GetSelection(), 11);
    EXPECT_EQ(reports_, (std::vector<int>{77, 77}));
}

TEST_F(RadioGroupTest, SetSelectionTakesOnlyTheGroupsButtons)
{
    MakeGroup(wxHORIZONTAL);
    group_->AddButton(20, L"links");
    group_->AddButton(21, L"rechts");
    const std::vector<CustomRadioButton*> pairs = Pairs();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(group_->GetSizer()->GetItem(pairs[0])->GetFlag() & wxEXPAND, wxEXPAND);

    group_->SetSelection(21);
    EXPECT_EQ(group_->GetSelection(), 21);
    EXPECT_TRUE(pairs[1]->GetRadioButton()->GetValue());
    EXPECT_FALSE(pairs[0]->GetRadioButton()->GetValue());

    // A foreign id, a label's id and the group's own id change nothing.
    for (int id : {99, 1020, 77, -1}) {
        group_->SetSelection(id);
        EXPECT_EQ(group_->GetSelection(), 21) << id;
    }
    EXPECT_TRUE(pairs[1]->GetRadioButton()->GetValue());
    skinfix::Settle();
    EXPECT_TRUE(reports_.empty()); // programmatic selection is not reported
}

TEST_F(RadioGroupTest, ReportDiesWithADestroyedGroup)
{
    MakeGroup(wxVERTICAL);
    group_->AddButton(10, L"eins");
    group_->AddButton(11, L"zwei");
    const std::vector<CustomRadioButton*> pairs = Pairs();
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    pairs[1]->GetText()->GetEventHandler()->ProcessEvent(down);
    // The label's event is queued on the label; let it reach the group, whose
    // report is then queued in turn; destroy the group before it is handled.
    pairs[1]->GetText()->GetEventHandler()->ProcessPendingEvents();
    EXPECT_EQ(group_->GetSelection(), 11);
    frame_->SetSizer(nullptr);
    delete group_;
    group_ = nullptr;
    skinfix::Settle();
    EXPECT_TRUE(reports_.empty());
}

} // namespace
