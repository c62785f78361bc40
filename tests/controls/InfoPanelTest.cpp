/*
 * Checks how large an InfoPanel asks to be and what it draws. SetUp puts a panel into a frame that
 * stays hidden; the tests then set its text and public fields and read GetMinSize, let a sizer lay
 * it out, or draw it into a bitmap. Expected heights are multiples of LineHeight, measured with
 * the panel's own font, so they hold whatever size the font has on the machine.
 */
#include "controls/InfoPanel.h"
#include "tests/controls/SkinFixture.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

class InfoPanelTest : public SkinTest {
protected:
    void SetUp() override
    {
        SkinTest::SetUp();
        LoadSkin();
        frame_ = new wxFrame(nullptr, wxID_ANY, L"info", wxPoint(0, 0), wxSize(400, 300));
        frame_->SetFont(wxFontInfo(10).FaceName(L"DejaVu Sans"));
        panel_ = new InfoPanel(style_.get(), frame_);
    }
    void TearDown() override
    {
        frame_->Destroy();
        SkinTest::TearDown();
    }

    // The height of one line of the panel's font, measured the toolkit's way.
    int LineHeight()
    {
        wxMemoryDC dc;
        dc.SetFont(panel_->GetFont());
        return dc.GetTextExtent(L"dtqg").y;
    }

    // The frame owns the panel as its child, so TearDown destroys only the frame.
    wxFrame* frame_ = nullptr;
    InfoPanel* panel_ = nullptr;
};

TEST_F(InfoPanelTest, EmptyTextKeepsRoomForTheMinimumLines)
{
    panel_->margin = 4;
    panel_->minLines = 3;
    const wxSize size = panel_->GetMinSize();
    // The margin counts above and below, so 4 adds 8 to the three lines. The upper bound leaves
    // three pixels of play, one for each line.
    EXPECT_GE(size.y, 3 * LineHeight() + 8);
    EXPECT_LE(size.y, 3 * LineHeight() + 8 + 3);
    // Without text only the left and right margins are left of the width.
    EXPECT_EQ(size.x, 8);

    panel_->minLines = 0;
    panel_->margin = 0;
    EXPECT_EQ(panel_->GetMinSize(), wxSize(0, 0));
}

TEST_F(InfoPanelTest, MaximumWidthCapsTheMinimumWidthAndWrapsTheText)
{
    const wxString text = wxString::FromUTF8(
        "Wählen Sie hier das Format Ihres Fotobuchs. Die Seitenzahl können Sie später "
        "noch ändern, ohne dass Bilder verloren gehen.");
    panel_->SetText(text);
    panel_->margin = 4;
    const wxSize unbounded = panel_->GetMinSize();
    // Shows first that the text is wider than 300 and stands on one line; otherwise the cap below
    // would prove nothing.
    EXPECT_GT(unbounded.x, 300);
    EXPECT_LT(unbounded.y, 2 * LineHeight() + 8);

    // The -1 leaves the height free, so the wrapped lines can make the panel taller.
    panel_->SetMaxSize(wxSize(300, -1));
    const wxSize capped = panel_->GetMinSize();
    EXPECT_LE(capped.x, 300);
    EXPECT_GE(capped.y, 2 * LineHeight()); // wrapped into more lines
}

// In a column that gives it a width, the panel wraps its text to that width
// and asks for every line it draws there: a long hint under a short one is
// shown whole, not cut after the lines it has without wrapping.
TEST_F(InfoPanelTest, AColumnsWidthWrapsTheTextAndTheHeightHoldsEveryLine)
{
    wxString text;
    for (int i = 0; i < 6; ++i)
        text += wxString::FromUTF8("Bitte lassen Sie die Verbindung bis zum Ende bestehen. ");
    panel_->SetText(text);
    panel_->margin = 4;
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 gives the panel just its minimum height, and wxEXPAND the full width of the
    // column. The spacer below takes the rest, so a minimum that is too small shows up as a panel
    // that is too low.
    column->Add(panel_, 0, wxEXPAND);
    column->AddStretchSpacer();
    frame_->SetSizer(column);
    frame_->SetClientSize(300, 400);
    frame_->Layout();
    const int width = panel_->GetSize().x;
    ASSERT_GT(width, 200);
    ASSERT_LE(width, 300);
    // At least as many lines as the text is wider than the panel.
    const int lines = (panel_->GetTextExtent(text).x + width - 1) / (width - 8);
    EXPECT_GE(panel_->GetSize().y, lines * LineHeight() + 8)
        << lines << " lines in " << width << " pixels";
    EXPECT_EQ(panel_->GetSize().y, panel_->GetMinSize().y);
    EXPECT_LE(panel_->GetMinSize().x, width);
}

TEST_F(InfoPanelTest, BitmapMinimumHoldsForShortText)
{
    wxImage image(120, 60);
    panel_->SetBitmap(wxBitmap(image));
    panel_->sizeMode = BitmapPanel::kSizeAtLeast;
    panel_->SetText(L"Kurz");
    EXPECT_EQ(panel_->GetMinSize(), wxSize(120, 60));
}

TEST_F(InfoPanelTest, ControlCharactersAreDroppedAndTheTextIsDrawnInTheForeground)
{
    // The 0x85 is appended on its own because a hex escape takes in every hex digit after it:
    // \x85B would be one character.
    panel_->SetText(wxString(L"A\x01\x7f") + wxUniChar(0x85) + L"B");
    EXPECT_EQ(panel_->GetText(), L"AB");

    panel_->SetBackgroundColour(*wxWHITE);
    panel_->SetForegroundColour(wxColour(200, 0, 0));
    panel_->SetFont(wxFontInfo(20).FaceName(L"DejaVu Sans").Bold());
    panel_->SetText(L"MMMM");
    panel_->margin = 4;
    wxBitmap bitmap(100, 40, 24);
    {
        // The inner scope ends the DC, which releases the bitmap before it is converted.
        wxMemoryDC dc(bitmap);
        panel_->Draw(dc, wxRect(0, 0, 100, 40));
    }
    const wxImage image = bitmap.ConvertToImage();
    int red = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const wxColour c = skinfix::PixelAt(image, x, y);
            // The tolerance counts the solid parts of the letters and leaves out edge pixels
            // blended far towards white. None of those counted may lie in the margin of 4.
            if (skinfix::Near(c, wxColour(200, 0, 0), 40)) {
                ++red;
                EXPECT_GE(x, 4);
                EXPECT_GE(y, 4);
            }
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(skinfix::PixelAt(image, 0, 0), *wxWHITE);

    // An empty text draws only the background.
    panel_->SetText(L"");
    {
        // The bitmap still holds the red letters of the first drawing.
        wxMemoryDC dc(bitmap);
        panel_->Draw(dc, wxRect(0, 0, 100, 40));
    }
    const wxImage blank = bitmap.ConvertToImage();
    EXPECT_EQ(skinfix::PixelAt(blank, 10, 10), *wxWHITE);
}

} // namespace
