// The element detail panel beside a single-page editor: it shows a box in
// millimetres, keeps the ratio while the width changes proportionally, never
// goes below 20 mm, and stays sound for a box at the page's edge.
#include "shell/Application.h"
#include "editor/ElementDetailBox.h"
#include "foundation/ProgramEvents.h"
#include "tests/editor/EditorViewFixture.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>

class ElementDetailBoxTest : public EditorViewFixture {
protected:
    void SetUp() override
    {
        EditorViewFixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Details", wxPoint(80, 80), wxSize(300, 500));
        panel_ = new ElementDetailBox(GetApplication()->GetSkin(), frame_);
        panel_->SetView(view_.get());
    }
    void TearDown() override { delete frame_; }
    wxSpinCtrl* Spin(int id) const { return dynamic_cast<wxSpinCtrl*>(panel_->FindWindow(id)); }
    void Show(Element* box)
    {
        wxCommandEvent event(EVT_ELEMENT_SELECTED);
        event.SetClientData(box);
        panel_->ProcessWindowEvent(event);
    }
    void Type(int id, int mm)
    {
        Spin(id)->SetValue(mm);
        wxSpinEvent event(wxEVT_SPINCTRL, id);
        event.SetEventObject(Spin(id));
        panel_->ProcessWindowEvent(event);
    }

    wxFrame* frame_ = nullptr;
    ElementDetailBox* panel_ = nullptr;
};

TEST_F(ElementDetailBoxTest, ShowsABoxInMillimetresAndKeepsTheRatio)
{
    Element* box = AddText({Mm(30), Mm(40), Mm(60), Mm(30)});
    Show(box);
    EXPECT_EQ(30, Spin(ElementDetailBox::kXId)->GetValue());
    EXPECT_EQ(40, Spin(ElementDetailBox::kYId)->GetValue());
    EXPECT_EQ(60, Spin(ElementDetailBox::kWidthId)->GetValue());
    EXPECT_EQ(30, Spin(ElementDetailBox::kHeightId)->GetValue());
    EXPECT_EQ(ElementDetailBox::kMinimumSizeMm, Spin(ElementDetailBox::kWidthId)->GetMin());
    EXPECT_EQ(ElementDetailBox::kMinimumSizeMm, Spin(ElementDetailBox::kHeightId)->GetMin());
    EXPECT_TRUE(Spin(ElementDetailBox::kXId)->IsEnabled());

    dynamic_cast<wxCheckBox*>(panel_->FindWindow(ElementDetailBox::kProportionalId))->SetValue(true);
    Type(ElementDetailBox::kWidthId, 80);
    EXPECT_EQ(40, Spin(ElementDetailBox::kHeightId)->GetValue());
    EXPECT_EQ(wxSize(Mm(80), Mm(40)), box->GetSize());
    Type(ElementDetailBox::kXId, 50);
    EXPECT_EQ(Mm(50), box->GetPosition().x);
    EXPECT_TRUE(document_.IsModified());
    EXPECT_EQ(0u, UndoSteps()); // outside the undo history

    Show(nullptr);
    EXPECT_EQ(nullptr, panel_->GetElement());
    EXPECT_FALSE(Spin(ElementDetailBox::kXId)->IsEnabled());
    EXPECT_EQ(0, Spin(ElementDetailBox::kWidthId)->GetValue());
    Type(ElementDetailBox::kWidthId, 0); // no box: nothing happens
    EXPECT_EQ(wxSize(Mm(80), Mm(40)), box->GetSize());
}

TEST_F(ElementDetailBoxTest, ABoxAtTheEdgeKeepsAUsableRange)
{
    // Past the right and bottom edge less than 20 mm remain: the maximum
    // stays at the minimum instead of below it.
    const wxSize page = page_->GetContainerExtent();
    Element* box = AddText({page.x - Mm(5), page.y - Mm(5), Mm(30), Mm(30)});
    Show(box);
    for (int id : {int(ElementDetailBox::kWidthId), int(ElementDetailBox::kHeightId)}) {
        EXPECT_EQ(ElementDetailBox::kMinimumSizeMm, Spin(id)->GetMin());
        EXPECT_GE(Spin(id)->GetMax(), Spin(id)->GetMin());
    }
}
