#include "controls/CustomComboBox.h"
#include "controls/CustomSpinCtrl.h"
#include "controls/CustomText.h"
#include "controls/CustomTextCtrl.h"
#include "tests/controls/SkinFixture.h"

#include <wx/frame.h>
#include <wx/panel.h>

namespace {

using skinfix::ColourOf;

const wxColour kDark(25, 30, 35);

class TextControlsTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"text", wxPoint(0, 0), wxSize(400, 300));
        panel_ = new wxPanel(frame_);
        panel_->SetBackgroundColour(kDark);
        panel_->SetForegroundColour(*wxWHITE);
        panel_->SetFont(wxFontInfo(17).FaceName(L"DejaVu Serif"));
    }
    void TearDown() override
    {
        // At once, so that no late event reaches the handlers of a dead fixture.
        delete frame_;
        SkinTest::TearDown();
    }

    wxFrame* frame_ = nullptr;
    wxPanel* panel_ = nullptr;
};

TEST_F(TextControlsTest, LabelTakesThePanelsLook)
{
    auto* text = new CustomText(panel_, 5, L"Anzahl");
    EXPECT_EQ(text->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(text->GetBackgroundColour(), kDark);
    EXPECT_EQ(text->GetFont(), panel_->GetFont());
    EXPECT_EQ(text->GetLabel(), L"Anzahl");
    EXPECT_TRUE(text->ShouldInheritColours());
    EXPECT_TRUE(text->IsKindOf(wxCLASSINFO(wxStaticText)));
    EXPECT_STREQ(text->GetClassInfo()->GetClassName(), L"CustomText");

    // Taken once: a later change of the panel does not reach the label.
    panel_->SetForegroundColour(wxColour(1, 2, 3));
    EXPECT_EQ(text->GetForegroundColour(), *wxWHITE);
}

TEST_F(TextControlsTest, EntryFieldsTakeTheDialogColours)
{
    auto* entry = new CustomTextCtrl(style_.get(), panel_, 6, L"x");
    auto* spin = new CustomSpinCtrl(style_.get(), panel_, 7);
    const struct {
        wxWindow* window;
        const char* name;
    } kFields[] = {{entry, "CustomTextCtrl"}, {spin, "CustomSpinCtrl"}};
    for (const auto& field : kFields) {
        SCOPED_TRACE(field.name);
        EXPECT_EQ(field.window->GetForegroundColour(), ColourOf("dialogText"));
        EXPECT_EQ(field.window->GetBackgroundColour(), ColourOf("background"));
        EXPECT_EQ(field.window->GetFont(), panel_->GetFont());
        EXPECT_STREQ(field.window->GetClassInfo()->GetClassName(),
                     wxString::FromAscii(field.name).wc_str());
    }
    // Unlike the toolkit's text control, the skinned one accepts inherited
    // colours.
    EXPECT_TRUE(entry->ShouldInheritColours());
}

// Tells whether a control was given a font or colours of its own. (A control
// without native window cannot be asked for its font or colours on GTK.)
template <class Control>
struct OwnAttributes : Control {
    using Control::Control;
    bool AnySet() const
    {
        return this->m_hasFont || this->m_hasFgCol || this->m_hasBgCol;
    }
};

TEST_F(TextControlsTest, WithoutParentTheToolkitDefaultsStay)
{
    OwnAttributes<CustomText> text(nullptr, 1, L"a");
    OwnAttributes<CustomTextCtrl> entry(style_.get(), nullptr, 2);
    OwnAttributes<CustomSpinCtrl> spin(style_.get(), nullptr, 3);
    EXPECT_FALSE(text.AnySet());
    EXPECT_FALSE(entry.AnySet());
    EXPECT_FALSE(spin.AnySet());

    // The same classes on a parent do take them.
    OwnAttributes<CustomText>* placed = new OwnAttributes<CustomText>(panel_, 4, L"b");
    EXPECT_TRUE(placed->AnySet());
}

TEST_F(TextControlsTest, ComboBoxIsNeverLowerThanItsNaturalHeight)
{
    auto* combo = new CustomComboBox(panel_, 8);
    combo->Append(L"matt");
    combo->Append(L"glänzend");
    EXPECT_TRUE(combo->GetValue().empty());
    // No colours of the panel or the skin (the toolkit's own inheritance
    // passes the panel's font on to every child).
    EXPECT_FALSE(combo->UseBackgroundColour());
    EXPECT_FALSE(combo->UseForegroundColour());

    const int natural = combo->GetBestSize().y;
    ASSERT_GT(natural, 4);
    const struct {
        int height;
        int expected;
    } kCases[] = {
        {1, natural},
        {natural - 1, natural},
        {natural, natural},
        {natural + 13, natural + 13}, // taller is taken as given
    };
    for (const auto& c : kCases) {
        combo->SetSize(wxSize(150, c.height));
        EXPECT_EQ(combo->GetSize(), wxSize(150, c.expected)) << "asked " << c.height;
    }
    // -1 keeps the height.
    combo->SetSize(-1, -1, 120, -1, wxSIZE_USE_EXISTING);
    EXPECT_EQ(combo->GetSize(), wxSize(120, natural + 13));
}

} // namespace
