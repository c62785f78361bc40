// What a dragged box catches on a single page (other boxes' edges and
// centres, the outer margin lines), and the hover hints of the editor.
#include "editor/GuidelineDecorator.h"
#include "model/Book.h"
#include "model/ImageElement.h"
#include "model/TextElement.h"
#include "render/RotatedImageProxy.h"
#include "render/TextBlock.h"
#include "tests/editor/EditorViewFixture.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Splits a drag into two halves, because a guide is active only while the button is down. Tests
// call MoveLeftEdgeTo, look at the guide and the box, then call Release to end the drag.
class EditorSnappingTest : public EditorViewFixture {
protected:
    // Presses in the middle of the box, moves so that its left edge would
    // land at `left` (document units) and leaves the button down.
    void MoveLeftEdgeTo(Element* box, int left, bool ctrl = false)
    {
        // A press in the middle lies inside the frame, so it moves the whole box and cannot grab a
        // resize handle.
        const wxPoint press = At(box, 0.5, 0.5);
        // Positions are in document units but mouse events are in pixels, so the distance is
        // scaled and rounded to the nearest pixel. The box can therefore land slightly off the
        // requested position when nothing catches it.
        const int dx = int(std::lround((left - box->GetPosition().x) * Scale()));
        Send(wxEVT_LEFT_DOWN, press);
        Send(wxEVT_MOTION, press + wxPoint(dx, 0), false, ctrl);
        // Remembered so that the button goes up exactly where the last motion ended, without
        // adding any movement.
        release_ = press + wxPoint(dx, 0);
    }
    void Release() { Send(wxEVT_LEFT_UP, release_); }

    wxPoint release_;
};

} // namespace

// Each row drops the box near one possible alignment and checks both the final position and the
// guide. With the other box at 100 to 140 mm, the centre row lets go at 106 mm, which puts the
// moved centre at 121 mm; catching the centre at 120 mm pulls the left edge back to 105 mm. The
// overlap row lets go with the right edge at 99 mm and ends at 101 mm.
TEST_F(EditorSnappingTest, AMovedBoxCatchesFramesEdgesAndCentres)
{
    struct Case {
        const char* what;
        bool framed;
        bool ctrl;
        // Where the left edge is let go, from the other box's left edge.
        double fromOtherMm;
        // Where it ends, from the other box's left edge; a guide drawn at
        // that many mm from it, or none.
        double endMm;
        // Whether a guide is expected. Without one, the box must stay where it was let go.
        bool line;
    };
    // The moved box is 30 mm wide, the other one 40 mm.
    const Case kCases[] = {
        {"left edges align", true, false, 2, 0, true},
        {"right edge overlaps by 1 mm", true, false, -31, -29, true},
        {"centres align", false, false, 6, 5, true},
        {"no frame: no edges", false, false, 1, 1, false},
        {"ctrl held", true, true, 2, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // The selection holds element pointers, so it is emptied before the boxes of the previous
        // round leave the page.
        view_->GetEditor()->GetSelection().clear();
        page_->RemoveAllElements();
        Element* moved = AddText({Mm(20), Mm(40), Mm(30), Mm(20)});
        Element* other = AddText({Mm(100), Mm(150), Mm(40), Mm(30)}, c.framed);
        Draw();
        MoveLeftEdgeTo(moved, other->GetPosition().x + Mm(c.fromOtherMm), c.ctrl);
        const Guideline* guide = view_->GetGuides()->GetActiveVertical();
        if (c.line) {
            ASSERT_NE(nullptr, guide);
            EXPECT_EQ(other, guide->reference);
            // The guide's position is the left edge the moved box ends up with, even when its
            // centre or right edge is what aligns.
            EXPECT_EQ(guide->position, moved->GetPosition().x);
            EXPECT_NEAR(other->GetPosition().x + Mm(c.endMm), moved->GetPosition().x, 1);
        } else {
            EXPECT_EQ(nullptr, guide);
            EXPECT_NEAR(other->GetPosition().x + Mm(c.endMm), moved->GetPosition().x, 1);
        }
        Release();
        // Letting go clears the active guide, so the next round starts without one.
        EXPECT_EQ(nullptr, view_->GetGuides()->GetActiveVertical());
    }
}

// Switching off snapping to boxes leaves the margin lines active. The left one lies outside the
// page, so a box let go at +2 mm ends at a negative x.
TEST_F(EditorSnappingTest, TheOuterMarginLineCatchesWithoutBoxes)
{
    view_->SetSnapToBoxes(false);
    Element* moved = AddText({Mm(20), Mm(40), Mm(30), Mm(20)});
    AddText({Mm(22), Mm(150), Mm(40), Mm(30)});
    Draw();
    const int margin = page_->GetMargins().left;
    MoveLeftEdgeTo(moved, Mm(2));
    const Guideline* guide = view_->GetGuides()->GetActiveVertical();
    ASSERT_NE(nullptr, guide);
    EXPECT_EQ(-margin, moved->GetPosition().x);
    // Where the box catches and where the line is drawn are separate values: the box sits at
    // -margin, the line is drawn at -1.
    EXPECT_EQ(-1, guide->drawingPosition);
    Release();
}

// While the right edge is resized, only that edge may catch, and the left edge has to stay put. A
// guide at another box's centre, which would stop a moved box, must be ignored.
TEST_F(EditorSnappingTest, AResizedRightEdgeCatchesRightEdgesOnly)
{
    Element* box = AddText({Mm(20), Mm(40), Mm(50), Mm(20)});
    Element* other = AddText({Mm(30), Mm(150), Mm(60), Mm(30)});
    Draw();
    view_->GetEditor()->GetSelection() = {box};
    // The point is 5 px right of the edge at half height, within the right handle of the selected
    // box.
    const wxPoint grip = At(box, 1, 0.5, 5, 0);
    Send(wxEVT_LEFT_DOWN, grip);
    // The other box's right edge is at 90 mm: let go at 88 mm.
    const int dx = int(std::lround((other->GetRect().GetRight() + 1 - Mm(2) - Mm(70)) * Scale()));
    Send(wxEVT_MOTION, grip + wxPoint(dx, 0));
    EXPECT_EQ(other->GetRect().GetRight() + 1, box->GetRect().GetRight() + 1);
    EXPECT_EQ(Mm(20), box->GetPosition().x);
    Send(wxEVT_LEFT_UP, grip + wxPoint(dx, 0));
    // Near the other box's centre (60 mm): nothing catches.
    Draw();
    // The box now reaches to 90 mm, so the grip has to be worked out again from its new size.
    const wxPoint grip2 = At(box, 1, 0.5, 5, 0);
    Send(wxEVT_LEFT_DOWN, grip2);
    // Goes back from 90 mm to 61 mm, just 1 mm from the other box's centre.
    const int dx2 = int(std::lround((Mm(61) - (box->GetRect().GetRight() + 1)) * Scale()));
    Send(wxEVT_MOTION, grip2 + wxPoint(dx2, 0));
    EXPECT_EQ(nullptr, view_->GetGuides()->GetActiveVertical());
    Send(wxEVT_LEFT_UP, grip2 + wxPoint(dx2, 0));
}

// A nudge builds guides that leave out the nudged box but include the one dragged next. If they
// survived into the drag, the dragged box would catch on its own old position.
TEST_F(EditorSnappingTest, ADragAfterANudgeUsesOnlyItsOwnGuides)
{
    Element* nudged = AddText({Mm(20), Mm(40), Mm(30), Mm(20)});
    Element* dragged = AddText({Mm(100), Mm(150), Mm(20), Mm(20)});
    Draw();
    view_->GetEditor()->GetSelection() = {nudged};
    view_->NudgeSelection(1, 0);
    Draw();
    // The nudge's guides held the dragged box's edges; its own drag must
    // not catch on them.
    const int start = dragged->GetPosition().x;
    // 1.5 mm is within the distance at which edges catch in the tests above, so a leftover guide
    // at the start position would pull the box back.
    MoveLeftEdgeTo(dragged, start + Mm(1.5));
    EXPECT_EQ(nullptr, view_->GetGuides()->GetActiveVertical());
    EXPECT_NEAR(start + Mm(1.5), dragged->GetPosition().x, 1);
    Release();
}

// The hint depends on what lies under the point and on its state. Switching hints off silences the
// editing tips, but not the notices about text that does not fit or an image box without a
// picture.
TEST_F(EditorSnappingTest, HintsFollowTheBoxAndItsState)
{
    ScopedTempDir dir;
    auto picture = [&](int w, int h) {
        // The name contains only the width, so pictures of different heights but equal width would
        // overwrite each other.
        const std::string name = "bild-" + std::to_string(w) + ".png";
        const wxString file = wxString::FromUTF8(dir.Write(name, fixtures::MakePng(w, h)));
        return MakeRef<RotatedImageProxy>(document_.GetBook()->CreateImageProxy(file, file));
    };
    const wxSize page = page_->GetSize();
    auto* empty = AddText({Mm(10), Mm(10), Mm(40), Mm(20)});
    auto* overfull = static_cast<TextElement*>(AddText({Mm(60), Mm(10), Mm(4), Mm(4)}));
    overfull->GetTextBlock().SetText(wxString::FromUTF8("Ein viel zu langer Text für diese kleine Box"));
    auto* fitting = static_cast<TextElement*>(AddText({Mm(110), Mm(10), Mm(80), Mm(30)}));
    fitting->GetTextBlock().SetText("Hallo");
    auto* emptyImage = static_cast<ImageElement*>(
        Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(10), Mm(60), Mm(40), Mm(30))));
    auto* poor = static_cast<ImageElement*>(
        Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(60), Mm(60), Mm(120), Mm(90))));
    // 12 pixels across 120 mm is one pixel per 10 mm, far too coarse for print. The good picture
    // below has 1200 pixels across 30 mm, or 40 per mm.
    poor->GetReference().SetSource(picture(12, 9));
    auto* good = static_cast<ImageElement*>(
        Add(std::make_unique<ImageElement>(page_->GetRoot(), Mm(10), Mm(160), Mm(30), Mm(20))));
    good->GetReference().SetSource(picture(1200, 800));
    Draw();
    // A spot near the page corner that no box covers. It is used again at the end, after the boxes
    // are removed.
    const wxPoint onPage = page_->GetDrawnRect().GetBottomRight() - wxPoint(5, 5);

    struct Case {
        wxPoint at;
        bool hintsOn;
        const char* hint;
    };
    // The same point appears with hints on and off where the switch matters. The last row lies off
    // the page and gives no hint even with hints on.
    const Case kCases[] = {
        {At(empty, 0.5, 0.5), true, "Doppelklicken Sie, um Text einzufügen."},
        {At(overfull, 0.5, 0.5), false,
         "Der Text paßt nicht in die Box. Bitte vergrößern Sie die Box oder kürzen Sie den Text."},
        {At(fitting, 0.5, 0.5), true, "Doppelklicken Sie, um den Text zu bearbeiten."},
        {At(fitting, 0.5, 0.5), false, ""},
        {At(emptyImage, 0.5, 0.5), false,
         "Wählen Sie auf der linken Seite ein Bild aus und ziehen Sie es auf diese Bildbox."},
        {At(poor, 0.5, 0.5), true,
         "Das Bild hat nicht die nötige Qualität für den Druck. Bitte verkleinern Sie die Box."},
        {At(good, 0.5, 0.5), true, "Doppelklicken Sie, um das Bild zu bearbeiten."},
        {At(good, 0.5, 0.5), false, ""},
        {onPage, true,
         "Ziehen Sie ein Bild auf diese Seite, um einen Hintergrund einzurichten oder doppelklicken "
         "Sie, um die Hintergrundfarbe zu ändern."},
        {wxPoint(-50, -50), true, ""},
    };
    for (const Case& c : kCases) {
        view_->SetHintsOn(c.hintsOn);
        EXPECT_EQ(wxString::FromUTF8(c.hint), view_->GetHintAt(c.at)) << c.hint;
    }

    // The selected box's handles count as the box.
    view_->GetEditor()->GetSelection() = {empty};
    // The point is 6 px above and left of the corner, the middle of the top-left handle and
    // outside the frame. Hints are still on from the last row of the table.
    EXPECT_EQ(wxString::FromUTF8("Doppelklicken Sie, um Text einzufügen."),
              view_->GetHintAt(At(empty, 0, 0, -6, -6)));

    // A photo larger than the page less its margins suggests a background.
    good->SetPosition(wxPoint(-Mm(1), -Mm(1)));
    good->SetSize(page + wxSize(Mm(2), Mm(2)));
    good->GetReference().SetSource(picture(1600, 2263));
    Draw();
    view_->GetEditor()->GetSelection().clear();
    view_->SetHintsOn(true);
    EXPECT_EQ(wxString::FromUTF8("Sie können Ihre Fotos auch als Hintergrund auf die Seite ziehen, um "
                                 "einen Hintergrund einzurichten."),
              view_->GetHintAt(At(good, 0.5, 0.5)));

    // The page itself: no editing, or a picture.
    view_->GetEditor()->GetSelection().clear();
    page_->RemoveAllElements();
    Draw();
    // A locked page reports that it cannot be designed instead of offering the background tip.
    page_->SetEditable(false);
    EXPECT_EQ(wxString::FromUTF8("Diese Seite können Sie nicht gestalten."), view_->GetHintAt(onPage));
    page_->SetEditable(true);
    ASSERT_TRUE(page_->SetBackgroundImage(picture(1200, 800).get()));
    // With a background picture the bare page gives the same tip as a filled image box, and like
    // that tip it disappears when hints are off.
    EXPECT_EQ(wxString::FromUTF8("Doppelklicken Sie, um das Bild zu bearbeiten."), view_->GetHintAt(onPage));
    view_->SetHintsOn(false);
    EXPECT_EQ(wxString(), view_->GetHintAt(onPage));
}
