/*
 * Paints skinned panels into memory bitmaps and reads pixels back, so a wrong position or mode
 * shows as a wrong colour. The fixture loads a skin and builds a hidden frame with colours and a
 * font of its own; a case creates a panel below it, sets bitmap and mode, then compares size
 * limits or probed pixels. The frame takes its child windows with it when it is destroyed, so just
 * the panel made without a parent is destroyed by its own case. The last case sends a press
 * through the event handler and then from the real pointer, and pumps events until the button
 * event arrives.
 */
#include "controls/BitmapPanel.h"
#include "controls/CustomPanel.h"
#include "controls/OverlayPanel.h"
#include "tests/controls/SkinFixture.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

namespace {

using skinfix::PixelAt;

// A bitmap whose pixel (x, y) has the colour (x, y, 77): where it lands
// shows in every pixel.
wxBitmap CoordinateBitmap(int width, int height)
{
    wxImage image(width, height);
    // The casts wrap above 255, so a colour names one position only in bitmaps up to 256 pixels a
    // side; the largest one here is 200 x 100.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, (unsigned char)x, (unsigned char)y, 77);
    }
    return wxBitmap(image);
}

wxBitmap SolidBitmap(int width, int height, const wxColour& colour)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

// What panel->Draw paints into a fresh bitmap of the panel's size.
wxImage DrawToImage(BitmapPanel* panel, const wxSize& size)
{
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The block ends the DC before the bitmap is read: a bitmap still selected into a memory
        // DC must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        // No probe expects black, so a spot the panel leaves unpainted cannot pass for its
        // background colour.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        panel->Draw(dc, wxRect(wxPoint(0, 0), size));
    }
    return bitmap.ConvertToImage();
}

class PanelTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"panels", wxPoint(0, 0), wxSize(400, 300));
        // Set before a case creates its panel, because a CustomPanel copies colours and font when
        // it is constructed.
        frame_->SetBackgroundColour(wxColour(10, 20, 30));
        frame_->SetForegroundColour(wxColour(40, 50, 60));
        frame_->SetFont(wxFontInfo(15).FaceName(L"DejaVu Serif"));
    }
    void TearDown() override
    {
        // Takes the panels along; they were given a raw pointer from style_, so the frame goes
        // before the base fixture.
        frame_->Destroy();
        SkinTest::TearDown();
    }

    wxFrame* frame_ = nullptr;
};

TEST_F(PanelTest, CustomPanelTakesItsParentsFontAndColours)
{
    auto* panel = new CustomPanel(style_.get(), frame_);
    // The six channel values of the two colours all differ, so swapped colours or channels would
    // show.
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(panel->GetForegroundColour(), wxColour(40, 50, 60));
    EXPECT_EQ(panel->GetFont().GetPointSize(), 15);
    EXPECT_EQ(panel->GetFont().GetFaceName(), L"DejaVu Serif");
    EXPECT_EQ(panel->GetStyle(), style_.get());
    EXPECT_TRUE(panel->ShouldInheritColours());

    // A later change of the parent is not followed.
    frame_->SetBackgroundColour(wxColour(1, 2, 3));
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(10, 20, 30));
}

TEST_F(PanelTest, CustomPanelKeepsItsLabelToItself)
{
    auto* panel = new CustomPanel(style_.get(), frame_);
    EXPECT_EQ(panel->GetLabel(), L"");
    panel->SetLabel(L"Gruppe");
    EXPECT_EQ(panel->GetLabel(), L"Gruppe");
    EXPECT_TRUE(wxIsKindOf(panel, wxPanel));
}

TEST_F(PanelTest, CustomPanelWithoutParentKeepsTheToolkitsFontAndColours)
{
    auto* panel = new CustomPanel(style_.get(), nullptr);
    // With no parent to copy from, the expected values are read from the toolkit at run time,
    // since they depend on the theme.
    EXPECT_EQ(panel->GetFont().GetPointSize(),
              wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).GetPointSize());
    EXPECT_EQ(panel->GetBackgroundColour(), panel->GetDefaultAttributes().colBg);
    EXPECT_EQ(panel->GetForegroundColour(), panel->GetDefaultAttributes().colFg);
    // No frame owns this panel, so nothing else would destroy it.
    panel->Destroy();
}

TEST_F(PanelTest, SizeModesFixMinimumAndMaximumToTheBitmap)
{
    struct Case {
        int sizeMode;
        wxSize min, max;
    };
    // In both directions the bitmap lies between the two limits (30 < 200 < 500 and 10 < 50 <
    // 400), so a wrong source for a limit cannot give the right number.
    const wxSize ownMin(30, 10), ownMax(500, 400), bitmap(200, 50);
    // Mode 0 keeps the window's own limits, 1 pins both to the bitmap, 2 raises the minimum alone
    // and 3 lowers the maximum alone. Mode 2 thus gives 200 x 50 up to 500 x 400.
    const Case cases[] = {
        {0, ownMin, ownMax},
        {1, bitmap, bitmap},
        {2, bitmap, ownMax},
        {3, ownMin, bitmap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeMode);
        auto* panel = new BitmapPanel(style_.get(), frame_);
        panel->SetMinSize(ownMin);
        panel->SetMaxSize(ownMax);
        panel->sizeMode = c.sizeMode;
        // Without a bitmap the window's own sizes hold in every mode.
        EXPECT_EQ(panel->GetMinSize(), ownMin);
        panel->SetBitmap(SolidBitmap(bitmap.x, bitmap.y, *wxRED));
        EXPECT_EQ(panel->GetMinSize(), c.min);
        EXPECT_EQ(panel->GetMaxSize(), c.max);
    }
}

TEST_F(PanelTest, DrawModesPlaceTheBitmap)
{
    auto* panel = new BitmapPanel(style_.get(), frame_);
    panel->SetBackgroundColour(wxColour(0, 0, 250));
    panel->SetBitmap(CoordinateBitmap(30, 30));
    const wxSize size(100, 40);
    struct Probe {
        int x, y;
        wxColour colour;
    };
    // Cannot be mistaken for a bitmap pixel, whose blue is 77 everywhere.
    const wxColour background(0, 0, 250);
    struct Case {
        int drawMode;
        std::vector<Probe> probes;
    };
    // The 30 x 30 bitmap in a 100 x 40 panel: mode 1 starts at x = 100 - 30 = 70, so 69 is still
    // background. Mode 2 starts at (35, 5) and ends at (64, 34). Mode 3 repeats every 30 pixels,
    // so (95, 35) shows pixel (95 - 90, 35 - 30) = (5, 5).
    const Case cases[] = {
        {0, {{0, 0, {0, 0, 77}}, {29, 29, {29, 29, 77}}, {30, 0, background}}},
        {4, {{0, 0, {0, 0, 77}}, {30, 30, background}}},
        {1, {{70, 0, {0, 0, 77}}, {99, 29, {29, 29, 77}}, {69, 0, background}}},
        {2, {{35, 5, {0, 0, 77}}, {64, 34, {29, 29, 77}}, {34, 5, background}}},
        // 4 x 2 tiles, the right and bottom ones cut by the panel.
        {3, {{0, 0, {0, 0, 77}}, {30, 0, {0, 0, 77}}, {95, 35, {5, 5, 77}}, {99, 39, {9, 9, 77}}}},
        {9, {{0, 0, background}, {50, 20, background}}}, // unknown mode: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawMode);
        panel->drawMode = c.drawMode;
        const wxImage image = DrawToImage(panel, size);
        for (const Probe& probe : c.probes)
            EXPECT_EQ(PixelAt(image, probe.x, probe.y), probe.colour)
                << "at " << probe.x << ", " << probe.y;
    }
}

TEST_F(PanelTest, CentredBitmapLargerThanThePanelStartsAtNegativeCoordinates)
{
    auto* panel = new BitmapPanel(style_.get(), frame_);
    panel->SetBitmap(CoordinateBitmap(200, 100));
    panel->drawMode = BitmapPanel::kDrawCentred;
    // x = (100 - 200) / 2 = -50, y = (40 - 100) / 2 = -30.
    const wxImage image = DrawToImage(panel, wxSize(100, 40));
    // Starting at (-50, -30), the panel's pixel (0, 0) shows bitmap pixel (50, 30), and (99, 39)
    // shows (149, 69).
    EXPECT_EQ(PixelAt(image, 0, 0), wxColour(50, 30, 77));
    EXPECT_EQ(PixelAt(image, 99, 39), wxColour(149, 69, 77));
}

TEST_F(PanelTest, BitmapOfSizeZeroDrawsNothingInEveryMode)
{
    auto* panel = new BitmapPanel(style_.get(), frame_);
    panel->SetBackgroundColour(wxColour(0, 250, 0));
    panel->SetBitmap(wxNullBitmap);
    panel->sizeMode = BitmapPanel::kSizeExact;
    // A null bitmap that was set counts as 0 x 0, unlike a panel that was not given one, where the
    // own sizes hold.
    EXPECT_EQ(panel->GetMinSize(), wxSize(0, 0));
    // Covers tiling too, where a tile of width 0 would give a loop that does not advance.
    for (int mode = 0; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        panel->drawMode = mode;
        const wxImage image = DrawToImage(panel, wxSize(20, 10));
        EXPECT_EQ(PixelAt(image, 0, 0), wxColour(0, 250, 0));
        EXPECT_EQ(PixelAt(image, 19, 9), wxColour(0, 250, 0));
    }
    // Tiling into an empty rectangle ends at once.
    panel->SetBitmap(SolidBitmap(3, 3, *wxRED));
    panel->drawMode = BitmapPanel::kDrawTiled;
    wxBitmap target(4, 4, 24);
    wxMemoryDC dc(target);
    // No pixel is checked after these two calls; the point is that they return, also for a
    // negative extent.
    panel->Draw(dc, wxRect(0, 0, 0, 0));
    panel->Draw(dc, wxRect(2, 2, -5, -5));
}

TEST_F(PanelTest, OverlayIsCentredOnItsPoint)
{
    auto* panel = new OverlayPanel(style_.get(), frame_);
    panel->SetBackgroundColour(wxColour(0, 0, 250));
    panel->SetBitmap(SolidBitmap(100, 40, wxColour(200, 200, 200)));
    panel->SetOverlay(CoordinateBitmap(11, 7), wxPoint(50, 20));
    // Left edge 50 - 11 / 2 = 45, top 20 - 7 / 2 = 17.
    const wxImage image = DrawToImage(panel, wxSize(100, 40));
    // 11 / 2 and 7 / 2 round down to 5 and 3, so the overlay covers x 45 to 55 and y 17 to 23; one
    // column further on either side the panel's bitmap shows.
    EXPECT_EQ(PixelAt(image, 45, 17), wxColour(0, 0, 77));
    EXPECT_EQ(PixelAt(image, 55, 23), wxColour(10, 6, 77));
    EXPECT_EQ(PixelAt(image, 44, 17), wxColour(200, 200, 200));
    EXPECT_EQ(PixelAt(image, 56, 23), wxColour(200, 200, 200));
}

// Cases that drive the display's one pointer and keyboard: they run on
// their own (see cmake/VelloraTestList.cmake).
using PanelScreenTest = PanelTest;

TEST_F(PanelScreenTest, ClickReachesTheParentAsButtonEventAfterTheMouseHandler)
{
    auto* parent = new wxPanel(frame_);
    auto* panel = new BitmapPanel(style_.get(), parent, 7000, wxPoint(10, 10));
    panel->sizeMode = BitmapPanel::kSizeExact;
    panel->SetBitmap(SolidBitmap(60, 40, *wxRED));
    panel->SetSize(panel->GetMinSize());

    std::vector<int> ids;
    parent->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        ids.push_back(event.GetId());
        EXPECT_EQ(event.GetEventObject(), panel);
    });

    // Straight through the handler: nothing arrives while it runs.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(panel);
    down.SetPosition(wxPoint(5, 5));
    panel->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(ids.empty());
    // The press queued the button event, and this pass over the pending events delivers it.
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], 7000);

    // And by a real click on the screen.
    frame_->Show();
    // The panel's screen position is needed for the pointer, and it is dependable only once the
    // window is on the screen.
    ASSERT_TRUE(skinfix::ProcessEventsUntil([&] { return panel->IsShownOnScreen(); }));
    skinfix::Settle();
    wxUIActionSimulator sim;
    sim.MouseMove(panel->GetScreenPosition() + wxPoint(20, 20));
    sim.MouseClick();
    EXPECT_TRUE(skinfix::ProcessEventsUntil([&] { return ids.size() == 2; }));
    // Two, because the press sent through the handler has already left one id.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], 7000);
}

} // namespace
