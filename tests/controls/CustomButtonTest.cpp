/*
 * Checks the skinned buttons in two ways: it paints them through PaintInto into a bitmap and
 * compares pixels with skin colours, and it feeds them mouse input and counts the clicks that come
 * out. A click leaves the button as a queued command event and climbs to the frame, where the
 * fixture records its id and sender, so a case has to pump events before it looks at the record.
 * Cases that move the real pointer show the frame first, because they need screen positions. The
 * painting cases work on a hidden frame and just need the button's size set beforehand.
 */
#include "controls/BackgroundButton.h"
#include "controls/ButtonHelper.h"
#include "controls/CustomButton1.h"
#include "controls/CustomButton2.h"
#include "controls/CustomButton3.h"
#include "controls/CustomButton4.h"
#include "controls/CustomButtonList.h"
#include "controls/CustomPanel.h"
#include "controls/LargeCustomButton.h"
#include "controls/LargeVCustomButton.h"
#include "tests/controls/SkinFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using skinfix::ColourOf;
using skinfix::Near;
using skinfix::PixelAt;
using skinfix::ProcessEventsUntil;
using skinfix::Settle;

// The frame gets this colour and panel_ copies it, so a button pixel of this colour means that the
// parent shows through there.
const wxColour kButtonSurround(5, 200, 210);
// Each is strongest in a different channel, so an image of the wrong state cannot pass for the
// right one.
const wxColour kIdle(200, 10, 10), kPressed(10, 200, 10), kDisabled(10, 10, 200);

wxBitmap Solid(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// The button as its paint handler draws it.
wxImage Snapshot(CustomButton* button)
{
    // The picture has the button's current client size, so a case sets the size before it takes a
    // snapshot.
    const wxSize size = button->GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The block ends the DC before the bitmap is converted, since a bitmap should not be read
        // while it is selected.
        wxMemoryDC dc(bitmap);
        button->PaintInto(dc);
    }
    return bitmap.ConvertToImage();
}

// Takes exact matches alone: solid faces and the full-coloured cores of letters count, blended
// edge pixels do not.
int CountExactly(const wxImage& image, const wxColour& colour)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x)
            count += PixelAt(image, x, y) == colour;
    }
    return count;
}

// The box around every pixel near `colour`; empty when there is none.
wxRect BoxOf(const wxImage& image, const wxColour& colour, int tolerance)
{
    // Grows pixel by pixel. Hits at (3, 4) and (10, 6) give the box (3, 4, 8, 3), because both end
    // pixels belong to it.
    wxRect box;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (Near(PixelAt(image, x, y), colour, tolerance))
                box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
        }
    }
    return box;
}

// Puts a CustomPanel between the frame and the buttons, so a click has to climb from the button
// past the panel before the frame's handler records it.
class CustomButtonTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"buttons", wxPoint(0, 0), wxSize(400, 300));
        frame_->SetBackgroundColour(kButtonSurround);
        frame_->SetFont(wxFontInfo(10).FaceName(L"DejaVu Sans"));
        // Made after the frame has its colour and font, because a CustomPanel takes both over at
        // construction and does not follow later changes.
        panel_ = new CustomPanel(style_.get(), frame_);
        // The frame is still hidden, so the panel is given its size by hand and does not wait for
        // a size event.
        panel_->SetSize(frame_->GetClientSize());
        frame_->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            clicks_.push_back(event.GetId());
            objects_.push_back(event.GetEventObject());
            // The mouse handling is over when the click arrives.
            if (auto* button = dynamic_cast<CustomButton*>(event.GetEventObject())) {
                EXPECT_FALSE(button->IsPressed() || button->HasCapture());
            }
        });
    }
    void TearDown() override
    {
        if (frame_)
            frame_->Destroy();
        // A top-level window is deleted some time after Destroy, from the event loop. Events are
        // processed here so that this can happen while the fixture, which the frame's handler
        // refers to, still exists.
        Settle();
        SkinTest::TearDown();
    }

    void ShowFrame()
    {
        // Pointer cases compute screen positions, which are dependable only once the window is
        // really on the screen.
        frame_->Show();
        ASSERT_TRUE(ProcessEventsUntil([&] { return frame_->IsShownOnScreen(); }));
        Settle();
    }

    CustomButton2* MakeTextButton(const wxString& label, const wxSize& size)
    {
        // The panel owns the button. 4711 is its window id, which a click carries unless
        // SetCommandId gives another.
        auto* button = new CustomButton2(style_.get(), panel_, 4711, label);
        button->SetSize(wxRect(wxPoint(40, 40), size));
        return button;
    }

    // Sends a mouse event of `type` to the button as the toolkit would.
    static void Send(CustomButton* button, wxEventType type)
    {
        // Runs the button's handlers before it returns. The position stays at (5, 5), inside the
        // button, even for a leave event, so the button has to go by the type of the event and not
        // by its position.
        wxMouseEvent event(type);
        event.SetEventObject(button);
        event.m_x = event.m_y = 5;
        button->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame_ = nullptr;
    CustomPanel* panel_ = nullptr;
    // Ids of the clicks in order of arrival; still empty while a click is just queued.
    std::vector<int> clicks_;
    // The senders, kept for comparison only and not owned.
    std::vector<wxObject*> objects_;
};

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using CustomButtonScreenTest = CustomButtonTest;

TEST_F(CustomButtonScreenTest, PressDragOutDragInAndRelease)
{
    CustomButton2* button = MakeTextButton(L"OK", wxSize(100, 30));
    // The id set here replaces the window id 4711 in the click event, as the comparison with
    // wxID_OK below shows.
    button->SetCommandId(wxID_OK);
    ShowFrame();
    const wxPoint inside = button->GetScreenRect().GetPosition() + wxPoint(50, 15);
    // 100 pixels further down is well past the button's height of 30.
    const wxPoint outside = inside + wxPoint(0, 100);

    wxUIActionSimulator sim;
    sim.MouseMove(inside);
    sim.MouseDown();
    ASSERT_TRUE(ProcessEventsUntil([&] { return button->IsPressed(); }));
    sim.MouseMove(outside);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !button->IsPressed(); }));
    // The button keeps the mouse while the pointer is outside. The capture is what lets it notice
    // the release out there.
    EXPECT_TRUE(button->HasCapture());
    sim.MouseMove(inside);
    ASSERT_TRUE(ProcessEventsUntil([&] { return button->IsPressed(); }));
    sim.MouseUp();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !clicks_.empty(); }));
    // Gives a surplus click time to turn up before the list is compared as a whole.
    Settle();
    EXPECT_EQ(clicks_, std::vector<int>{wxID_OK});
    EXPECT_EQ(objects_.front(), button);
    EXPECT_FALSE(button->IsActive()); // a click does not toggle

    // Released outside: no click. The press is made away from the last
    // one, or GTK would take the two for a double click.
    sim.MouseMove(inside - wxPoint(35, 0));
    sim.MouseDown();
    ASSERT_TRUE(ProcessEventsUntil([&] { return button->IsPressed(); }));
    sim.MouseMove(outside);
    sim.MouseUp();
    // No click is expected, so there is none to wait for; the end of the capture tells that the
    // release has been handled.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !button->HasCapture(); }));
    Settle();
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(CustomButtonScreenTest, DoubleClickGivesTwoClicks)
{
    CustomButton2* button = MakeTextButton(L"OK", wxSize(100, 30));
    ShowFrame();
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(50, 15));
    sim.MouseDblClick();
    ASSERT_TRUE(ProcessEventsUntil([&] { return clicks_.size() >= 2; }));
    Settle();
    // No command id was set here, so both clicks carry the window id.
    EXPECT_EQ(clicks_, (std::vector<int>{4711, 4711}));
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(CustomButtonTest, MouseStatesAndClicksAreQueued)
{
    // The mouse handling step by step, as the toolkit delivers it; GTK
    // gives a double click as down, up, double click, up.
    struct Case {
        const char* name;
        std::vector<wxEventType> events;
        size_t clicks;
    };
    // In the double click the first click comes with the first release, the second one with the
    // double-click event itself, and the last release adds none: 1 + 1 + 0 = 2. Leaving while
    // pressed cancels the click, and coming back before the release restores it.
    const Case cases[] = {
        {"click", {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}, 1},
        {"out and released", {wxEVT_LEFT_DOWN, wxEVT_LEAVE_WINDOW, wxEVT_LEFT_UP}, 0},
        {"out and back",
         {wxEVT_LEFT_DOWN, wxEVT_LEAVE_WINDOW, wxEVT_ENTER_WINDOW, wxEVT_LEFT_UP}, 1},
        {"double click", {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP}, 2},
        {"release without press", {wxEVT_LEFT_UP}, 0},
        {"enter without press", {wxEVT_ENTER_WINDOW, wxEVT_LEFT_UP}, 0},
    };
    // One button serves all sequences, so each of them has to leave it unpressed and without the
    // mouse, or the next would start from a wrong state.
    CustomButton2* button = MakeTextButton(L"OK", wxSize(100, 30));
    ShowFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_.clear();
        for (wxEventType type : c.events) {
            Send(button, type);
            // Nothing arrives while the mouse handlers run.
            EXPECT_TRUE(clicks_.empty());
        }
        // The clicks wait in the queue until this call delivers them to the frame.
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(clicks_.size(), c.clicks);
        EXPECT_FALSE(button->IsPressed());
        EXPECT_FALSE(button->HasCapture());
    }

    // The second press of a double click sends at once, before its release.
    clicks_.clear();
    Send(button, wxEVT_LEFT_DCLICK);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(clicks_.size(), 1u);

    // A disabled button ignores presses.
    clicks_.clear();
    // Sent straight to the handler, the events reach the button although it is disabled, so
    // ignoring them is the button's own doing.
    button->Enable(false);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK})
        Send(button, type);
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(CustomButtonScreenTest, CaptureLostWhilePressedLeavesItIdle)
{
    CustomButton2* button = MakeTextButton(L"OK", wxSize(100, 30));
    ShowFrame();
    wxUIActionSimulator sim;
    sim.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(50, 15));
    sim.MouseDown();
    ASSERT_TRUE(ProcessEventsUntil([&] { return button->IsPressed(); }));

    // A modal window takes the mouse away from the pressed button.
    wxDialog dialog(frame_, wxID_ANY, L"modal", wxPoint(200, 200), wxSize(100, 80));
    // Queued before ShowModal, which blocks: the call runs inside the modal loop and ends it again
    // at once.
    dialog.CallAfter([&] { dialog.EndModal(wxID_CANCEL); });
    dialog.ShowModal();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(button->HasCapture());

    // The release belongs to a press that the dialog broke off, so it must not make a click.
    sim.MouseUp();
    Settle();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(clicks_.empty());

    // The button works again afterwards.
    sim.MouseClick();
    // The pointer has not moved since the press, so the click lands on the same button, and the
    // count starts at 0 because the broken-off press sent nothing.
    EXPECT_TRUE(ProcessEventsUntil([&] { return clicks_.size() == 1; }));
}

TEST_F(CustomButtonTest, NoClickReachesAWindowClosedByAHandler)
{
    // A frame of its own, so that closing it leaves the fixture's frame and panel alone.
    auto* dialogFrame = new wxFrame(nullptr, wxID_ANY, L"closing", wxPoint(0, 0), wxSize(200, 100));
    auto* button = new CustomButton2(style_.get(), new CustomPanel(style_.get(), dialogFrame), 7,
                                     L"Schließen");
    button->SetSize(wxRect(10, 10, 100, 30));
    int handled = 0;
    // The first click already closes the window, while the other clicks are still in the queue.
    dialogFrame->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
        ++handled;
        dialogFrame->Destroy();
    });
    // Turns null when the frame is deleted, which a plain pointer could not show.
    wxWeakRef<wxFrame> alive(dialogFrame);
    dialogFrame->Show();
    ASSERT_TRUE(ProcessEventsUntil([&] { return dialogFrame->IsShownOnScreen(); }));
    Settle();

    // Four clicks queued before the first is handled.
    for (int i = 0; i < 2; ++i) {
        Send(button, wxEVT_LEFT_DOWN);
        Send(button, wxEVT_LEFT_UP);
        Send(button, wxEVT_LEFT_DCLICK);
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return !alive; }));
    // Another round of events, so that a left-over click would have its chance to arrive and be
    // counted.
    Settle();
    // Of the four queued clicks one is handled; the other three have to be dropped together with
    // the window.
    EXPECT_EQ(handled, 1);
}

TEST_F(CustomButtonTest, ImageButtonShowsTheImageOfItsState)
{
    struct Case {
        const char* name;
        bool enabled, active;
        bool withPressed, withDisabled;
        wxColour shown;
    };
    // The disabled image comes first when the button is disabled, even if it is also active. Where
    // it is missing, the choice is made as for an enabled button: the pressed image if active and
    // present, otherwise the idle one.
    const Case cases[] = {
        {"idle", true, false, true, true, kIdle},
        {"active", true, true, true, true, kPressed},
        {"active without pressed image", true, true, false, true, kIdle},
        {"disabled", false, false, true, true, kDisabled},
        {"disabled and active", false, true, true, true, kDisabled},
        // No disabled image: the active look stays.
        {"disabled, active, no disabled image", false, true, true, false, kPressed},
        {"disabled, no disabled image", false, false, true, false, kIdle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = new CustomButton1(
            style_.get(), panel_, 1, L"Farbe", Solid(30, 20, kIdle),
            c.withPressed ? Solid(30, 20, kPressed) : wxNullBitmap,
            c.withDisabled ? Solid(30, 20, kDisabled) : wxNullBitmap);
        button->SetSize(50, 40);
        button->Enable(c.enabled);
        button->SetActive(c.active);
        // The image's own size without padding, whereas the text buttons add 8 pixels to their
        // content.
        EXPECT_EQ(button->GetMinSize(), wxSize(30, 20));
        const wxImage image = Snapshot(button);
        // Centred: (50 - 30) / 2 = 10, (40 - 20) / 2 = 10.
        EXPECT_EQ(PixelAt(image, 10, 10), c.shown);
        // The image's last pixel, 10 + 30 - 1 = 39 and 10 + 20 - 1 = 29; the two checks that
        // follow look just outside the image.
        EXPECT_EQ(PixelAt(image, 39, 29), c.shown);
        EXPECT_EQ(PixelAt(image, 9, 10), kButtonSurround);
        EXPECT_EQ(PixelAt(image, 40, 30), kButtonSurround);
        button->Destroy();
    }
}

TEST_F(CustomButtonTest, ImageButtonWithoutImageShowsItsLabel)
{
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // There is a pressed image but no idle one: the missing idle image decides that the label
        // is drawn.
        auto* button = new CustomButton1(style_.get(), panel_, 1, L"Farbe", wxNullBitmap,
                                         Solid(30, 20, kPressed), wxNullBitmap);
        button->SetSize(120, 40);
        button->Enable(enabled);
        const wxSize content = button->GetContentSize();
        EXPECT_GT(content.x, 20);
        const wxImage image = Snapshot(button);
        const wxColour text = ColourOf(enabled ? "buttonText" : "buttonDisabledText");
        // The tolerance of 40 takes in part of the blended letter edges, so the box comes close to
        // the visible text.
        const wxRect box = BoxOf(image, text, 40);
        ASSERT_FALSE(box.IsEmpty());
        // Centred, without a face.
        EXPECT_NEAR(box.x, 120 - box.GetRight() - 1, 4);
        EXPECT_LE(box.width, content.x);
        // Tolerance 0 here: not a single pixel may have exactly the text colour of the other
        // state.
        EXPECT_EQ(BoxOf(image, ColourOf(enabled ? "buttonDisabledText" : "buttonText"), 0),
                  wxRect());
        EXPECT_EQ(PixelAt(image, 2, 2), kButtonSurround);
        button->Destroy();
    }
}

TEST_F(CustomButtonTest, TextButtonColours)
{
    struct Case {
        const char* name;
        bool alwaysActive, active, enabled;
        const char* face;
        const char* text;
    };
    // alwaysActive gives the active face without SetActive. Disabling a button changes the text
    // colour and leaves the face as it was, so a disabled dialog button still has the active
    // background.
    const Case cases[] = {
        {"dialog button", true, false, true, "buttonActiveBackground", "buttonActiveText"},
        {"dialog button disabled", true, false, false, "buttonActiveBackground",
         "buttonDisabledText"},
        {"toggle, idle", false, false, true, "buttonBackground", "buttonText"},
        {"toggle, active", false, true, true, "buttonActiveBackground", "buttonActiveText"},
        {"toggle, idle, disabled", false, false, false, "buttonBackground",
         "buttonDisabledText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Upright strokes leave many pixels in the full text colour, which the exact count below
        // depends on.
        CustomButton2* button = MakeTextButton(L"HMHMHM", wxSize(120, 36));
        button->alwaysActive = c.alwaysActive;
        button->SetActive(c.active);
        button->Enable(c.enabled);
        const wxImage image = Snapshot(button);
        EXPECT_EQ(PixelAt(image, 60, 4), ColourOf(c.face));
        EXPECT_EQ(PixelAt(image, 6, 18), ColourOf(c.face));
        // Rounded corners show the parent.
        EXPECT_EQ(PixelAt(image, 0, 0), kButtonSurround);
        const int count = CountExactly(image, ColourOf(c.text));
        EXPECT_GT(count, 10);
        // "buttonText" and "buttonActiveText" differ by one step per channel:
        // an edge pixel of the one may hit the other now and then.
        for (const char* other : {"buttonText", "buttonActiveText", "buttonDisabledText"}) {
            // Goes through std::string to compare the characters; two const char pointers would be
            // compared by address.
            if (std::string(other) != c.text) {
                // Compares with a quarter of the real text pixels rather than with 0, so a few
                // chance hits do not fail the case.
                EXPECT_LT(CountExactly(image, ColourOf(other)), count / 4) << other;
            }
        }
        button->Destroy();
    }
}

TEST_F(CustomButtonTest, TabFaceAndLinkFace)
{
    auto* tab = new CustomButton3(style_.get(), panel_, 1, L"Seite", wxNullBitmap, wxNullBitmap);
    tab->SetSize(80, 24);
    wxImage image = Snapshot(tab);
    // The idle tab leaves rows 0 and 1 to the parent and starts at row 2. The active one starts a
    // row higher, at row 1, and so stands out.
    EXPECT_EQ(PixelAt(image, 40, 1), kButtonSurround);
    EXPECT_EQ(PixelAt(image, 40, 2), ColourOf("tabBackground"));
    // The bottom corners lie below the control: square at the bottom.
    EXPECT_EQ(PixelAt(image, 0, 23), ColourOf("tabBackground"));
    EXPECT_GT(CountExactly(image, ColourOf("tabText")), 5);
    tab->SetActive(true);
    image = Snapshot(tab);
    EXPECT_EQ(PixelAt(image, 40, 0), kButtonSurround);
    EXPECT_EQ(PixelAt(image, 40, 1), ColourOf("tabActiveBackground"));
    EXPECT_GT(CountExactly(image, ColourOf("tabActiveText")), 5);
    EXPECT_EQ(CountExactly(image, ColourOf("tabText")), 0);
    // Tabs have no disabled look.
    tab->Enable(false);
    EXPECT_GT(CountExactly(Snapshot(tab), ColourOf("tabActiveText")), 5);
    // 4 pixels of padding on each side of the content.
    EXPECT_EQ(tab->GetMinSize(), tab->GetContentSize() + wxSize(8, 8));

    auto* link = new CustomButton4(style_.get(), panel_, 2, L"Mehr erfahren");
    // The 20 additional pixels each way leave room below the label where the bare background can
    // be read.
    link->SetSize(link->GetMinSize() + wxSize(20, 20));
    EXPECT_EQ(link->GetMinSize(), link->GetContentSize());
    image = Snapshot(link);
    // The label is drawn at the origin and is as high as the content, so a point 8 above the
    // bottom lies 12 rows below the label's area.
    const wxPoint middle(link->GetSize().x / 2, link->GetSize().y - 8);
    EXPECT_EQ(PixelAt(image, middle.x, middle.y), kButtonSurround);
    const wxRect text = BoxOf(image, ColourOf("linkText"), 40);
    ASSERT_FALSE(text.IsEmpty());
    EXPECT_LT(text.x, 3); // drawn at the origin
    // A colour of its own brings the face.
    link->SetOwnBackgroundColour(*wxWHITE);
    image = Snapshot(link);
    // The face has the skin's link colour, not the white that was set: the own colour just decides
    // whether a face is drawn.
    EXPECT_EQ(PixelAt(image, middle.x, middle.y), ColourOf("linkBackground"));
    EXPECT_EQ(PixelAt(image, 0, 0), kButtonSurround);
}

TEST_F(CustomButtonTest, BackgroundButtonStretchesTheMiddleOncePerWidth)
{
    const wxColour left(1, 2, 3), middle(4, 5, 6), right(7, 8, 9);
    const wxColour activeMiddle(40, 50, 60);
    auto* button = new BackgroundButton(style_.get(), panel_, 3, L"", *wxWHITE,
                                        Solid(6, 20, left), Solid(10, 20, middle),
                                        Solid(5, 20, right), Solid(6, 20, left),
                                        Solid(10, 20, activeMiddle), Solid(5, 20, right));
    // The widths of the three slices add up, 6 + 10 + 5 = 21, and the height is that of the
    // slices.
    EXPECT_EQ(button->GetContentSize(), wxSize(21, 20));
    EXPECT_EQ(button->GetMaxSize().y, 20);

    // Exactly the two ends: no middle.
    button->SetSize(11, 20);
    wxImage image = Snapshot(button);
    EXPECT_EQ(PixelAt(image, 5, 10), left);
    EXPECT_EQ(PixelAt(image, 6, 10), right);
    // At a width of 11 = 6 + 5 nothing is left for the middle, so no stretched bitmap is made.
    EXPECT_EQ(button->GetRescaleCount(), 0);

    // One pixel more: the middle is stretched once, then reused.
    button->SetSize(12, 20);
    image = Snapshot(button);
    // One column is left over: x = 6 shows the middle, and the right end begins at 7.
    EXPECT_EQ(PixelAt(image, 6, 10), middle);
    EXPECT_EQ(PixelAt(image, 7, 10), right);
    // A second paint at the same width has to reuse the stretched middle; the count stays at 1.
    Snapshot(button);
    EXPECT_EQ(button->GetRescaleCount(), 1);

    button->SetSize(60, 20);
    image = Snapshot(button);
    EXPECT_EQ(PixelAt(image, 30, 10), middle);
    // The new width leaves 60 - 11 = 49 for the middle, so it is stretched once more.
    EXPECT_EQ(button->GetRescaleCount(), 2);

    // The active set has a cache of its own.
    button->SetActive(true);
    image = Snapshot(button);
    EXPECT_EQ(PixelAt(image, 30, 10), activeMiddle);
    EXPECT_EQ(button->GetRescaleCount(), 3);
    button->SetActive(false);
    // Back in the idle state at the same width, the idle middle stretched earlier must still be
    // there. With one cache for both states the count would rise to 4.
    Snapshot(button);
    EXPECT_EQ(button->GetRescaleCount(), 3);
}

TEST_F(CustomButtonTest, BackgroundButtonNeverGrowsTallerThanItsMiddle)
{
    auto* button = new BackgroundButton(style_.get(), panel_, 3, L"Menü", *wxWHITE,
                                        Solid(6, 20, *wxRED), Solid(10, 20, *wxGREEN),
                                        Solid(5, 20, *wxBLUE), wxNullBitmap, wxNullBitmap,
                                        wxNullBitmap);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 and wxEXPAND offer the button the whole 300 x 200, so its maximum height alone
    // keeps it at 20.
    sizer->Add(button, 1, wxEXPAND);
    panel_->SetSizer(sizer);
    panel_->SetSize(300, 200);
    panel_->Layout();
    EXPECT_EQ(button->GetSize(), wxSize(300, 20));

    // A missing slice counts as 0 x 0; active without active slices draws
    // no slice at all.
    button->SetActive(true);
    // There are idle slices, yet they do not stand in for the missing active ones, unlike in
    // CustomButton1, which falls back to its idle image.
    const wxImage image = Snapshot(button);
    EXPECT_EQ(PixelAt(image, 2, 2), kButtonSurround);
    auto* bare = new BackgroundButton(style_.get(), panel_, 4, L"", *wxWHITE, wxNullBitmap,
                                      wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap,
                                      wxNullBitmap);
    EXPECT_EQ(bare->GetContentSize(), wxSize(0, 0));
    // 0 is a real limit here; the toolkit's value for no limit would be -1.
    EXPECT_EQ(bare->GetMaxSize().y, 0);
}

TEST_F(CustomButtonTest, LargeButtonsPlaceTheirPicture)
{
    const wxColour picture(250, 0, 250);
    // Without a label the picture is centred in the inside: (84 - 20) / 2 = 32 and (64 - 10) / 2 =
    // 27. A label moves it to the left edge in LargeCustomButton and to the top in
    // LargeVCustomButton, while the other direction stays centred.
    struct Case {
        const char* name;
        bool vertical;
        const wchar_t* label;
        wxPoint topLeft;
    };
    // A 100 x 80 button, inside (8, 8, 84, 64), a 20 x 10 picture.
    const Case cases[] = {
        {"beside, no label", false, L"", wxPoint(8 + 32, 8 + 27)},
        {"below, no label", true, L"", wxPoint(8 + 32, 8 + 27)},
        {"beside, labelled", false, L"Foto", wxPoint(8, 8 + 27)},
        {"below, labelled", true, L"Foto", wxPoint(8 + 32, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomButton* button;
        if (c.vertical)
            button = new LargeVCustomButton(style_.get(), panel_, 1, c.label,
                                            Solid(20, 10, picture), wxNullBitmap);
        else
            button = new LargeCustomButton(style_.get(), panel_, 1, c.label,
                                           Solid(20, 10, picture), wxNullBitmap);
        button->SetSize(100, 80);
        const wxImage image = Snapshot(button);
        // Compares the whole box in the exact colour, so a scaled or clipped picture fails as well
        // as a shifted one.
        EXPECT_EQ(BoxOf(image, picture, 0), wxRect(c.topLeft, wxSize(20, 10)));
        EXPECT_EQ(PixelAt(image, 50, 2), ColourOf("buttonBackground"));
        // Tests the first character: an empty label has no text pixels to count.
        if (*c.label) {
            EXPECT_GT(CountExactly(image, ColourOf("buttonText")), 5);
        }
        button->Destroy();
    }

    // Without a picture only the label, in the whole inside.
    auto* plain = new LargeCustomButton(style_.get(), panel_, 2, L"Nur Text", wxNullBitmap,
                                        wxNullBitmap);
    plain->SetSize(150, 50);
    const wxRect text = BoxOf(Snapshot(plain), ColourOf("buttonText"), 40);
    ASSERT_FALSE(text.IsEmpty());
    // The inside begins at 8. The first letter may stand up to three pixels further in, because
    // glyphs have some blank space of their own.
    EXPECT_GE(text.x, 8);
    EXPECT_LT(text.x, 12);
    // 16 is the margin of 8 on both sides.
    EXPECT_EQ(plain->GetMinSize(), plain->GetContentSize() + wxSize(16, 16));
}

TEST_F(CustomButtonTest, ContentSizeIsMeasuredAgainAfterLabelOrFont)
{
    CustomButton2* button = MakeTextButton(L"Abbrechen", wxSize(100, 30));
    const wxSize measured = button->GetContentSize();
    EXPECT_GT(measured.x, 30);
    EXPECT_EQ(button->GetMinSize(), measured + wxSize(8, 8));

    button->SetContentSize(wxSize(300, 50));
    // The set size replaces the measured one, and the padding of 8 is added on top: 300 + 8 and 50
    // + 8.
    EXPECT_EQ(button->GetMinSize(), wxSize(308, 58));
    // The same text again, and still the size set by hand is dropped and the label measured anew.
    button->SetLabel(L"Abbrechen");
    EXPECT_EQ(button->GetContentSize(), measured);

    // Set once more, so that a font change which did not measure again would leave 300 x 50
    // behind.
    button->SetContentSize(wxSize(300, 50));
    button->SetFont(button->GetFont().Bold());
    EXPECT_NE(button->GetContentSize(), wxSize(300, 50));
    // Bold letters run wider than the regular ones measured at the start.
    EXPECT_GT(button->GetContentSize().x, measured.x);

    // A minimum size set by the owner wins where it is larger.
    button->SetMinSize(wxSize(200, -1));
    EXPECT_EQ(button->GetMinSize().x, 200);
    // The -1 in the minimum leaves the height open, so it still follows the content.
    EXPECT_EQ(button->GetMinSize().y, button->GetContentSize().y + 8);
    EXPECT_EQ(button->GetBestSize(), button->GetMinSize());
}

// A text button only as wide as its label ("Entf." in the cart) writes the
// label whole and clear of its rounded ends.
TEST_F(CustomButtonTest, CompactSizeKeepsTheLabelClearOfTheRoundedEnds)
{
    for (const wchar_t* label : {L"Entf.", L"OK", L"Weiteres Produkt hinzufügen..."}) {
        SCOPED_TRACE(wxString(label));
        CustomButton2* button = MakeTextButton(label, wxSize(100, 30));
        const wxSize compact = button->GetCompactSize();
        // The compact width adds 20 to the label where the ordinary minimum adds 8, which is what
        // keeps the letters away from the rounded ends. The height is the ordinary one.
        EXPECT_EQ(compact.x, button->GetContentSize().x + 20);
        EXPECT_EQ(compact.y, button->GetMinSize().y);
        button->SetMinSize(compact);
        // With the compact size as minimum the best size becomes the same, as a sizer would then
        // use it.
        button->SetSize(button->GetBestSize());
        EXPECT_EQ(button->GetSize(), compact);
        const wxImage image = Snapshot(button);
        // A CustomButton2 left as it was constructed draws in the active colours, so the letters
        // are looked for in that text colour.
        const wxRect text = BoxOf(image, ColourOf("buttonActiveText"), 40);
        ASSERT_FALSE(text.IsEmpty());
        // Half the corner radius at least on either side of the letters.
        EXPECT_GE(text.x, 5);
        // Counts the free columns right of the letters: with a width of 60 and the last letter
        // column at 52, 60 - 1 - 52 = 7.
        EXPECT_GE(compact.x - 1 - text.GetRight(), 5);
        button->Destroy();
    }
}

TEST_F(CustomButtonTest, EmptyLabelsAndZeroSizesDrawNothing)
{
    // One button of each kind with neither label nor pictures, the barest state that has to be
    // drawn without failing.
    std::vector<CustomButton*> buttons{
        new CustomButton1(style_.get(), panel_, 1, L"", wxNullBitmap, wxNullBitmap, wxNullBitmap),
        new CustomButton2(style_.get(), panel_, 2, L""),
        new CustomButton3(style_.get(), panel_, 3, L"", wxNullBitmap, wxNullBitmap),
        new CustomButton4(style_.get(), panel_, 4, L""),
        new BackgroundButton(style_.get(), panel_, 5, L"", *wxWHITE, wxNullBitmap,
                             wxNullBitmap, wxNullBitmap, wxNullBitmap, wxNullBitmap,
                             wxNullBitmap),
        new LargeCustomButton(style_.get(), panel_, 6, L"", wxNullBitmap, wxNullBitmap),
        new LargeVCustomButton(style_.get(), panel_, 7, L"", wxNullBitmap, wxNullBitmap),
    };
    wxBitmap bitmap(8, 8, 24);
    for (CustomButton* button : buttons) {
        SCOPED_TRACE(button->GetClassInfo()->GetClassName());
        EXPECT_EQ(button->GetContentSize(), wxSize(0, 0));
        EXPECT_EQ(button->GetName(), L"control");
        wxMemoryDC dc(bitmap);
        // An empty, a negative and a one-pixel rectangle. The last is smaller than the margins
        // some buttons take off, so their inside becomes negative. No pixel is checked; the calls
        // just have to come back.
        for (const wxRect& rect : {wxRect(0, 0, 0, 0), wxRect(0, 0, -20, -20), wxRect(0, 0, 1, 1)})
            button->DrawButton(dc, rect);
        button->SetSize(1, 1);
        // A bitmap needs at least one pixel each way, so 1 x 1 is the smallest size the paint path
        // can be given.
        Snapshot(button);
    }
}

TEST_F(CustomButtonTest, HelperPassesItsOperationsOnToThePartner)
{
    CustomButton2* partner = MakeTextButton(L"OK", wxSize(100, 30));
    // Stands in for a button with a standard id while the partner does the drawing; a case needs
    // both because each call has to reach both windows.
    auto* helper = new ButtonHelper(panel_, wxID_OK);
    helper->SetPartner(partner);
    EXPECT_EQ(helper->GetName(), L"button");
    // The helper is no stop for the Tab key, which would otherwise land on it as well as on the
    // partner.
    EXPECT_FALSE(helper->AcceptsFocusFromKeyboard());

    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> partnerFollowed, helperFollowed;
    };
    // The order matters: Enable(false) and Show(false) are each undone by the next step, so the
    // checks for true see a real change and the helper ends up enabled and shown.
    const Step steps[] = {
        {"SetLabel", [&] { helper->SetLabel(L"Weiter"); },
         [&] { return partner->GetLabel() == L"Weiter"; },
         [&] { return helper->GetLabel() == L"Weiter"; }},
        {"Enable(false)", [&] { helper->Enable(false); }, [&] { return !partner->IsEnabled(); },
         [&] { return !helper->IsEnabled(); }},
        {"Enable(true)", [&] { helper->Enable(true); }, [&] { return partner->IsEnabled(); },
         [&] { return helper->IsEnabled(); }},
        {"Show(false)", [&] { helper->Show(false); }, [&] { return !partner->IsShown(); },
         [&] { return !helper->IsShown(); }},
        {"Show(true)", [&] { helper->Show(true); }, [&] { return partner->IsShown(); },
         [&] { return helper->IsShown(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_TRUE(step.partnerFollowed());
        EXPECT_TRUE(step.helperFollowed());
    }

    // A partner that goes first leaves a helper that still works.
    partner->Destroy();
    Settle();
    // The helper's link clears itself when the partner is deleted; nobody calls SetPartner again.
    EXPECT_EQ(helper->GetPartner(), nullptr);
    // With no partner left the call changes the helper's own state and has nothing to pass on.
    helper->Enable(false);
    EXPECT_FALSE(helper->IsEnabled());
}

TEST_F(CustomButtonTest, OwningButtonListDeletesRemovedButtons)
{
    CustomButtonList list;
    // Makes the list the owner: taking an entry out with DeleteObject deletes the button too.
    // Without this the button would live on below panel_.
    list.DeleteContents(true);
    auto* button = new CustomButton4(style_.get(), panel_, 1, L"weg");
    // Becomes empty on deletion, so the check does not have to touch the deleted button.
    wxWeakRef<CustomButton> ref(button);
    list.Append(button);
    list.Append(new CustomButton4(style_.get(), panel_, 2, L"bleibt"));
    EXPECT_EQ(list.GetCount(), 2u);
    list.DeleteObject(button);
    // Checked without pumping events first: the button is deleted within DeleteObject itself, not
    // some time later.
    EXPECT_FALSE(ref);
    EXPECT_EQ(list.GetCount(), 1u);
}

} // namespace
