// The clip-art properties dialog on a box of a demo photo book (300 dpi),
// in the demo skin.

#include "shell/Application.h"
#include "controls/CustomButton.h"
#include "dialogs/ColourPick.h"
#include "dialogs/GraphicDialog.h"
#include "document/Command.h"
#include "document/PropertiesCommand.h"
#include "model/BookPage.h"
#include "model/ClipArtGraphics.h"
#include "model/GraphicsElement.h"
#include "tests/dialogs/DialogBookFixture.h"
#include "tests/dialogs/DialogKeys.h"

#include <gtest/gtest.h>
#include <wx/spinctrl.h>

#include <memory>

namespace {

class GraphicDialogTest : public DialogBookFixture {
protected:
    void TearDown() override
    {
        // The dialog works on a box that belongs to document_'s book, so it is destroyed while
        // that box still exists.
        dialog_.reset();
        DialogBookFixture::TearDown();
    }

    // The page takes ownership of the box, and the pointer returned stays usable until the page
    // removes its elements. The values are passed on unchecked, so tests can store ones out of
    // range.
    GraphicsElement* AddClipArt(int32_t border, int32_t opacity)
    {
        auto box = std::make_unique<GraphicsElement>(Page()->GetRoot(), 200, 200, 600, 600);
        box->SetGraphic(GetSharedGraphic(L"stern"));
        box->SetBorderWidth(border);
        box->SetOpacity(opacity);
        box->SetBorderColour(wxColour(10, 20, 30));
        return static_cast<GraphicsElement*>(Page()->AddElement(std::move(box)));
    }

    // The new dialog is built before the assignment destroys the one held so far, so two can exist
    // for a moment. The pointer returned is valid until the next Open or reset.
    GraphicDialog* Open(GraphicsElement* box)
    {
        dialog_ = std::make_unique<GraphicDialog>(box, GetApplication()->GetSkin(), nullptr,
                                                  L"Clipart bearbeiten");
        return dialog_.get();
    }

    // The cast result is used directly: `id` must name a spin control of the open dialog.
    int Field(int id) { return dynamic_cast<wxSpinCtrl*>(dialog_->FindWindow(id))->GetValue(); }

    std::unique_ptr<GraphicDialog> dialog_;
};

TEST_F(GraphicDialogTest, OpensWithTheBoxValues)
{
    ASSERT_NE(GetSharedGraphic(L"stern"), nullptr);
    struct Case {
        int32_t border;
        int32_t opacity;
        int shownBorder;
        int shownOpacity;
    };
    // The border is shown as pixels * 25.4 / 300, rounded and limited to 0 to 10: 5 gives 0.42 and
    // so 0, 6 gives 0.51 and so 1, 118 gives 9.99 and so 10. The opacity is limited to 0 to 100.
    const Case kCases[] = {
        {5, 60, 0, 60},
        {6, 100, 1, 100},
        {118, 0, 10, 0},
        {100000, 250, 10, 100}, // damaged values are shown clamped
        {-20, -5, 0, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.border << " " << c.opacity);
        Open(AddClipArt(c.border, c.opacity));
        EXPECT_EQ(dialog_->GetTitle(), L"Clipart bearbeiten - Stern");
        EXPECT_EQ(dialog_->GetName(), L"cropBox");
        EXPECT_EQ(Field(GraphicDialog::kBorderWidthId), c.shownBorder);
        EXPECT_EQ(Field(GraphicDialog::kOpacityId), c.shownOpacity);
        // A clip-art box keeps no mirroring: the buttons are not offered.
        for (const int id : {GraphicDialog::kMirrorHorizontalId, GraphicDialog::kMirrorVerticalId}) {
            wxWindow* button = dialog_->FindWindow(id);
            ASSERT_NE(button, nullptr);
            EXPECT_FALSE(button->IsShown());
        }
        // The dialog goes first, since the next line removes the box it was opened on.
        dialog_.reset();
        Page()->RemoveAllElements();
    }
}

// The field shows whole millimetres; confirming without a change must not
// round the box's border (5 pixels at 300 dpi would become 0).
TEST_F(GraphicDialogTest, OkWithoutChangesKeepsTheExactBorder)
{
    // Writing the shown values back would give 0 for 5, 12 for 6 (1 mm is 11.8 pixels) and 118 for
    // 100000 (10 mm), so each border detects a rounding that reaches the box.
    for (const int32_t border : {5, 6, 100000}) {
        SCOPED_TRACE(border);
        GraphicsElement* box = AddClipArt(border, 70);
        Open(box);
        std::unique_ptr<Command> command = dialog_->CreateCommand(&document_);
        ASSERT_NE(dynamic_cast<PropertiesCommand*>(command.get()), nullptr);
        Submit(std::move(command));
        EXPECT_EQ(box->GetBorderWidth(), border);
        EXPECT_EQ(box->GetOpacity(), 70);
        EXPECT_EQ(box->GetBorderColour(), wxColour(10, 20, 30));
        EXPECT_EQ(processor_->GetCommands().GetCount(), 1u);
        dialog_.reset();
        processor_->ClearCommands();
        Page()->RemoveAllElements();
    }
}

TEST_F(GraphicDialogTest, ChangedFieldsAndColourReachTheCommandOnly)
{
    GraphicsElement* box = AddClipArt(5, 70);
    Open(box);
    SpinField(dialog_.get(), GraphicDialog::kBorderWidthId, 2);
    SpinField(dialog_.get(), GraphicDialog::kOpacityId, 40);

    wxColour asked;
    const wxColour chosen(200, 0, 0);
    // The invalid colour stands for a cancelled chooser and comes first. `asked` is overwritten by
    // each question, so after the loop it holds the colour the second one started from.
    for (const wxColour& answer : {wxColour(), chosen}) {
        ColourPicker previous = SetColourPickerForTesting(
            [&](wxWindow*, const wxColour& initial) { asked = initial; return answer; });
        PressButton(dialog_.get(), GraphicDialog::kBorderColourId);
        // Put back in each round, because the picker refers to locals of this test and of the
        // loop.
        SetColourPickerForTesting(previous);
    }
    EXPECT_EQ(asked, wxColour(10, 20, 30)); // the cancelled chooser kept the colour
    // Nothing changes before OK.
    EXPECT_EQ(box->GetBorderWidth(), 5);
    EXPECT_EQ(box->GetOpacity(), 70);
    EXPECT_EQ(box->GetBorderColour(), wxColour(10, 20, 30));

    Submit(dialog_->CreateCommand(&document_));
    EXPECT_EQ(box->GetBorderWidth(), 24); // 2 mm at 300 dpi
    EXPECT_EQ(box->GetOpacity(), 40);
    EXPECT_EQ(box->GetBorderColour(), chosen);
    ASSERT_TRUE(processor_->Undo());
    EXPECT_EQ(box->GetBorderWidth(), 5);
    EXPECT_EQ(box->GetOpacity(), 70);
}

// Real keys on the shared display: this suite runs alone.
class GraphicDialogScreenTest : public GraphicDialogTest {};

TEST_F(GraphicDialogScreenTest, EnterAcceptsAndEscapeCancels)
{
    GraphicsElement* box = AddClipArt(5, 70);
    const struct {
        int key;
        int result;
    } kKeys[] = {{WXK_RETURN, wxID_OK}, {WXK_ESCAPE, wxID_CANCEL}};
    // No command is made from either dialog; the two rounds compare just what ShowModal answered.
    for (const auto& k : kKeys) {
        Open(box);
        EXPECT_EQ(CloseWithKey(dialog_.get(), k.key), k.result) << k.key;
    }
}

} // namespace
