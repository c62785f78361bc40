#include "controls/InfoPanel.h"
#include "tests/controls/SkinFixture.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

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

    wxFrame* frame_ = nullptr;
    InfoPanel* panel_ = nullptr;
};

TEST_F(InfoPanelTest, EmptyTextKeepsRoomForTheMinimumLines)
{
    panel_->margin = 4;
    panel_->minLines = 3;
    const wxSize size = panel_->GetMinSize();
    EXPECT_GE(size.y, 3 * LineHeight() + 8);
    EXPECT_LE(size.y, 3 * LineHeight() + 8 + 3);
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
    EXPECT_GT(unbounded.x, 300);
    EXPECT_LT(unbounded.y, 2 * LineHeight() + 8);

    panel_->SetMaxSize(wxSize(300, -1));
    const wxSize capped = panel_->GetMinSize();
    EXPECT_LE(capped.x, 300);
    EXPECT_GE(capped.y, 2 * LineHeight()); // wrapped into more lines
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
    panel_->SetText(wxString(L"A\x01\x7f") + wxUniChar(0x85) + L"B");
    EXPECT_EQ(panel_->GetText(), L"AB");

    panel_->SetBackgroundColour(*wxWHITE);
    panel_->SetForegroundColour(wxColour(200, 0, 0));
    panel_->SetFont(wxFontInfo(20).FaceName(L"DejaVu Sans").Bold());
    panel_->SetText(L"MMMM");
    panel_->margin = 4;
    wxBitmap bitmap(100, 40, 24);
    {
        wxMemoryDC dc(bitmap);
        panel_->Draw(dc, wxRect(0, 0, 100, 40));
    }
    const wxImage image = bitmap.ConvertToImage();
    int red = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const wxColour c = skinfix::PixelAt(image, x, y);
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
        wxMemoryDC dc(bitmap);
        panel_->Draw(dc, wxRect(0, 0, 100, 40));
    }
    const wxImage blank = bitmap.ConvertToImage();
    EXPECT_EQ(skinfix::PixelAt(blank, 10, 10), *wxWHITE);
}

} // namespace
