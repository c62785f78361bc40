// The canvas wizard's form page: the order of its formats, what choosing a
// format and a frame thickness shows, and what moving on writes and makes.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/GuiStyle.h"
#include "controls/InfoPanel.h"
#include "controls/OverlayPanel.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/NewCanvasDialog.h"
#include "products/ProductSettings.h"
#include "resources/PageLayout.h"

#include "tests/products/WizardFixtures.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ModalGuard.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/stattext.h>

#include <memory>

namespace {

// Loads small made-up canvas formats and prices, builds the page over them and plays the user's
// choices into its two lists. Choosing a format fills the thicknesses and the preview, choosing a
// thickness shows its price, and OnNext either refuses with this text or writes the settings and
// makes the book. Each test puts its layouts and prices in place before MakePage. One test cancels
// through a running modal dialog instead, and the last looks only at the headline.
const wchar_t kRefusal[] = L"Bitte wählen Sie ein Format und eine Rahmenstärke aus.";

// Two thicknesses of which only the first has a price.
const char kFrames[] = R"(<Cover name="K2" displayName="Keilrahmen 2 cm" type="none"/>)"
                       R"(<Cover name="K4" displayName="Keilrahmen 4 cm" type="none"/>)";

// Prices only K2 of the given format, at 3995 cents for one page. K4 is left out, which makes it
// the thickness that cannot be ordered.
std::string CanvasPrices(const char* format)
{
    return std::string(R"(<PageLayout name=")") + format
           + R"(" tax="1900" group="Bild"><Covers><Cover name="K2"><PageCounts>)"
             R"(<PageCount count="1" price="3995" weight="1150"/>)"
             R"(</PageCounts></Cover></Covers></PageLayout>)";
}

class NewCanvasDialogTest : public testing::Test {
protected:
    void SetUp() override { settings.Init(kProductCanvas); }
    void TearDown() override
    {
        // The page holds the address of settings, so its dialog is destroyed before the record is
        // released.
        host.reset();
        settings.Release();
    }

    NewCanvasDialog* MakePage()
    {
        host = std::make_unique<MainDialog>(false, GetApplication()->GetSkin(), nullptr,
                                            "Vellora");
        page = new NewCanvasDialog(&settings, GetApplication()->GetSkin(), host.get(),
                                   "Ihre Leinwand");
        host->AddPage(page);
        return page;
    }

    wxComboBox* List(int id) const { return dynamic_cast<wxComboBox*>(page->FindWindow(id)); }
    wxString Price() const { return page->FindWindow(NewCanvasDialog::kPriceTextId)->GetLabel(); }

    // A choice of the user: the selection, then its event.
    void Choose(int id, int index)
    {
        // Setting the selection in code sends no event, so the page would not notice it. The event
        // is therefore built by hand and sent through the list, from where it reaches the page's
        // handler.
        wxComboBox* list = List(id);
        list->SetSelection(index);
        wxCommandEvent event(wxEVT_COMBOBOX, id);
        event.SetEventObject(list);
        event.SetInt(index);
        list->ProcessWindowEvent(event);
    }

    // Searches by window name below the page only. The result is null if no such window exists or
    // it is of another class.
    OverlayPanel* Preview() const
    {
        return dynamic_cast<OverlayPanel*>(page->FindWindowByName("BitmapPanel", page));
    }

    ProductSettings settings;
    std::unique_ptr<MainDialog> host;
    NewCanvasDialog* page = nullptr;
};

TEST_F(NewCanvasDialogTest, FormatsGoByOuterWidthThenHeightEqualSizesInFileOrder)
{
    // Widths from 65536 and heights from 32768 on would break a key that
    // folds both sizes into one 32-bit number.
    ScopedLayouts layouts(LayoutFile({
        FormatXml("wide", "Leinwand", 65536, 10, kFrames),
        FormatXml("tall", "Leinwand", 300, 40000, kFrames),
        FormatXml("book", "Vellora", 1, 1, kFrames),
        FormatXml("low", "Leinwand", 300, 200, kFrames),
        FormatXml("narrow", "Leinwand", 200, 900, kFrames),
        FormatXml("low again", "Leinwand", 300, 200, kFrames),
    }));
    MakePage();
    // Width decides first: 200, then the three of 300, then 65536. Among the 300s the heights 200,
    // 200 and 40000 decide, and the two equal ones keep their file order. "book" would be first at
    // 1 by 1, but it belongs to another group and is left out.
    const char* expected[] = {"narrow", "low", "low again", "tall", "wide"};
    wxComboBox* formats = List(NewCanvasDialog::kFormatListId);
    ASSERT_EQ(formats->GetCount(), 5u);
    for (unsigned i = 0; i < 5; ++i)
        EXPECT_EQ(static_cast<PageLayout*>(formats->GetClientData(i))->GetName(), expected[i]);
    EXPECT_EQ(formats->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(List(NewCanvasDialog::kFrameListId)->GetCount(), 0u);
    // A single space, not an empty text, stands for no price yet.
    EXPECT_EQ(Price(), " ");
}

TEST_F(NewCanvasDialogTest, AFormatFillsTheThicknessesAndAnotherClearsTheChoice)
{
    ScopedLayouts layouts(LayoutFile({FormatXml("40x30", "Leinwand", 400, 300, kFrames),
                                      FormatXml("60x40", "Leinwand", 600, 400, kFrames)}));
    // 60x40 gets no prices, but the second format is only used to see the earlier choice cleared.
    ScopedPriceList prices(PriceListDocument(CanvasPrices("40x30")));
    MakePage();
    Choose(NewCanvasDialog::kFormatListId, 0);
    wxComboBox* frames = List(NewCanvasDialog::kFrameListId);
    ASSERT_EQ(frames->GetCount(), 2u);
    EXPECT_EQ(frames->GetString(0), "Keilrahmen 2 cm");
    // A format alone has no price, since prices hang on the thickness.
    EXPECT_EQ(Price(), " ");
    ASSERT_NE(Preview()->GetOverlay(), nullptr);
    EXPECT_EQ(Preview()->GetOverlayCentre(), wxPoint(262, 200));

    Choose(NewCanvasDialog::kFrameListId, 0);
    EXPECT_EQ(Price(), "EUR 39,95");

    Choose(NewCanvasDialog::kFormatListId, 1);
    // The list is the same control, filled again, so the pointer from above still holds. The old
    // selection must not carry over to the new format.
    EXPECT_EQ(frames->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Price(), " ");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(page->OnNext());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, kRefusal);
    EXPECT_EQ(settings.book, nullptr);
}

TEST_F(NewCanvasDialogTest, AnUnpricedThicknessCannotBeConfirmed)
{
    ScopedLayouts layouts(LayoutFile({FormatXml("40x30", "Leinwand", 400, 300, kFrames)}));
    ScopedPriceList prices(PriceListDocument(CanvasPrices("40x30")));
    MakePage();
    Choose(NewCanvasDialog::kFormatListId, 0);
    // Index 1 is K4, which the price list does not name.
    Choose(NewCanvasDialog::kFrameListId, 1);
    EXPECT_EQ(Price(), L"Nicht verfügbar");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(page->OnNext());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, kRefusal);
    EXPECT_EQ(boxes.Last().parent, page);
    // Masks the style, so further flags beside these two would be accepted.
    EXPECT_EQ(boxes.Last().style & (wxOK | wxICON_EXCLAMATION), wxOK | wxICON_EXCLAMATION);
}

TEST_F(NewCanvasDialogTest, MovingOnWritesTheChoiceAndMakesTheBook)
{
    ScopedLayouts layouts(LayoutFile({FormatXml("40x30", "Leinwand", 400, 300, kFrames)}));
    ScopedPriceList prices(PriceListDocument(CanvasPrices("40x30")));
    MakePage();
    // Leftovers of an earlier choice: OnNext has to overwrite "Alt" with "Standard" and 12 with 0,
    // not just fill empty fields.
    settings.variantName = "Alt";
    settings.pageCount = 12;
    Choose(NewCanvasDialog::kFormatListId, 0);
    Choose(NewCanvasDialog::kFrameListId, 0);
    MessageBoxRecorder boxes;
    ASSERT_TRUE(page->OnNext());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(settings.layoutName, "40x30");
    EXPECT_EQ(settings.variantName, "Standard");
    EXPECT_EQ(settings.coverName, "K2");
    EXPECT_EQ(settings.pageCount, 0);
    ASSERT_NE(settings.book, nullptr);
    EXPECT_EQ(settings.book->GetRoot()->GetCover()->GetName(), "K2");
}

TEST_F(NewCanvasDialogTest, CancelEndsTheWizardWithoutAskingThePage)
{
    MakePage();
    MessageBoxRecorder boxes;
    // ShowModal blocks until the dialog ends, so the click is queued beforehand and runs once the
    // modal loop handles pending calls.
    host->CallAfter([this] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(page);
        page->ProcessWindowEvent(click);
    });
    EXPECT_EQ(ShowModalGuarded(*host), 0);
    EXPECT_EQ(boxes.Count(), 0u); // OnNext would have refused with a message
}

TEST_F(NewCanvasDialogTest, TheHeadlineIsLargerThanThePageFont)
{
    MakePage();
    auto* headline = dynamic_cast<InfoPanel*>(page->FindWindowByName("InfoPanel", page));
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->GetText(), "Ihre Leinwand");
    // Multiplies before dividing, because the sizes are integers: 9 points give 27 / 2 = 13,
    // whereas 3 / 2 taken first would be 1 and leave the size unchanged.
    EXPECT_EQ(headline->GetFont().GetPointSize(), page->GetFont().GetPointSize() * 3 / 2);
    EXPECT_EQ(headline->GetForegroundColour(), GetApplication()->GetSkin()->GetHeadlineColour());
}

} // namespace
