// The tool bar's new text and picture boxes on the demo books: the new box
// lands where the customer sees it and hides no smaller box. New boxes used
// to land exactly on each other over the photo book's full-page pictures,
// and out of sight when a calendar month was scrolled down.
#include "shell/WorkMode.h"
#include "editor/EditorView.h"
#include "editor/MetaEditorView.h"
#include "model/Element.h"
#include "model/ElementContainer.h"
#include "resources/PageLayout.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/RegisteredWorkMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NewBoxDemoTest : public CanvasFixture {
protected:
    // The product's editor of a demo book on the shown canvas, at `view`.
    void Open(const std::string& book, int productType, unsigned view)
    {
        document_ = documents_.OpenDocument(wxString::FromUTF8(VELLORA_DEMO_BOOKS_DIR "/" + book));
        ASSERT_NE(nullptr, document_);
        editor_ = dynamic_cast<MetaEditorView*>(
            RegisteredWorkMode(productType)->CreateEditorView(document_));
        ASSERT_NE(nullptr, editor_);
        editor_->SetView(view);
        canvas_->SetView(editor_);
        ASSERT_TRUE(ShowFrame());
        Paint();
    }

    // The part of the view the canvas shows, in view coordinates.
    wxRect Shown() const
    {
        return wxRect(canvas_->ToViewPosition(wxPoint(0, 0)), canvas_->GetClientSize());
    }

    // Makes a box as the tool bar's button does and checks where it lies.
    void CheckNewBox(bool image)
    {
        ElementContainer* container = SpreadContainer();
        ASSERT_NE(nullptr, container);
        const size_t before = container->GetElements().size();
        if (image)
            Spread()->NewImageBox();
        else
            Spread()->NewTextBox();
        Paint();
        ASSERT_EQ(before + 1, container->GetElements().size());
        const wxRect made = container->GetElements().back()->GetDrawnRect();
        EXPECT_TRUE(Shown().Contains(made))
            << "the box at " << made.x << "," << made.y << " lies out of view";
        // A page full of pictures leaves no free spot; the new box may lie
        // on a picture larger than itself, but never hides a smaller box
        // (a text, a box made before).
        for (size_t i = 0; i < before; ++i) {
            const wxRect other = container->GetElements()[i]->GetDrawnRect();
            if (other.width * other.height <= made.width * made.height) {
                EXPECT_FALSE(made.Intersects(other)) << "the box lies on box " << i;
            }
        }
    }
};

} // namespace

TEST_F(NewBoxDemoTest, OnTheFullSpreadOfThePhotoBook)
{
    Open("Fotobuch A4 Hardcover.vl", kProductPhotoBook, 2);
    ASSERT_FALSE(SpreadContainer()->GetElements().empty());
    CheckNewBox(false);
    CheckNewBox(true);
    CheckNewBox(false);
}

TEST_F(NewBoxDemoTest, OnACalendarMonthScrolledDown)
{
    Open("Wandkalender 2027.vl", kProductCalendar, 1);
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetVirtualSize().y > canvas_->GetClientSize().y; }))
        << "the month fits the canvas: nothing to scroll";
    canvas_->Scroll(0, canvas_->GetVirtualSize().y / PageEditor::kScrollUnit);
    ASSERT_TRUE(PumpEventsUntil([&] { return canvas_->GetViewStart().y > 0; }));
    Paint();
    CheckNewBox(false);
    CheckNewBox(true);
}
