#include "controls/CustomSpinCtrl.h"
#include "tests/controls/PointerInput.h"
#include "tests/controls/SkinFixture.h"

#include <wx/frame.h>

#include <vector>

namespace {

class SpinCtrlTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"spin",
                             wxPoint(pointer::kTestFrameX, pointer::kTestFrameY), wxSize(300, 120));
        spin_ = new CustomSpinCtrl(style_.get(), frame_, 31, L"", wxPoint(10, 10), wxDefaultSize,
                                   wxSP_ARROW_KEYS, 0, 999, 0);
        frame_->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& event) {
            EXPECT_EQ(event.GetId(), 31);
            EXPECT_EQ(event.GetEventObject(), spin_);
            EXPECT_EQ(event.GetInt(), event.GetPosition());
            values_.push_back(event.GetPosition());
        });
        frame_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ++textEvents_; });
    }
    void TearDown() override
    {
        // At once, so that no late event reaches the handlers of a dead fixture.
        delete frame_;
        SkinTest::TearDown();
    }

    wxFrame* frame_ = nullptr;
    CustomSpinCtrl* spin_ = nullptr;
    std::vector<int> values_;
    int textEvents_ = 0;
};

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using SpinCtrlScreenTest = SpinCtrlTest;

TEST_F(SpinCtrlScreenTest, EveryTypedDigitIsASpinEvent)
{
    ASSERT_TRUE(pointer::ShowAndWait(frame_, spin_));
    // An empty field, so that typing replaces nothing.
    spin_->SetValue(wxString());
    skinfix::Settle();
    values_.clear();

    pointer::TypeInto(spin_, L"42");
    EXPECT_TRUE(skinfix::ProcessEventsUntil([&] { return values_.size() >= 2; }));
    skinfix::Settle();
    EXPECT_EQ(values_, (std::vector<int>{4, 42}));
    EXPECT_EQ(spin_->GetValue(), 42);
    // The text events end at the control.
    EXPECT_EQ(textEvents_, 0);
}

TEST_F(SpinCtrlTest, SpinEventIsSentWhileTheTextChangeIsHandled)
{
    spin_->ChangeValue(17);
    values_.clear();
    wxCommandEvent text(wxEVT_TEXT, 31);
    text.SetEventObject(spin_);
    spin_->GetEventHandler()->ProcessEvent(text);
    // Synchronously, not queued.
    EXPECT_EQ(values_, std::vector<int>{17});
    EXPECT_EQ(textEvents_, 0);
}

TEST_F(SpinCtrlTest, ChangeValueSendsNoSpinEvent)
{
    ASSERT_TRUE(pointer::ShowAndWait(frame_, spin_));
    values_.clear();
    for (int value : {5, 250, 0, 999}) {
        spin_->ChangeValue(value);
        EXPECT_EQ(spin_->GetValue(), value);
    }
    skinfix::Settle();
    EXPECT_TRUE(values_.empty());
    EXPECT_EQ(textEvents_, 0);
}

} // namespace
