/*
 * Drives the product selection page by simulated clicks and checks the code its modal run ends
 * with. SetUp swaps in a client archive whose style string selects the page's skin, so the page is
 * built against matching bitmaps and colours. A test then makes the page on a fresh host and hands
 * its clicks to Run, which carries them out inside the modal loop and returns the result. A page
 * whose run has ended is not used for another run: the table tests make a new one for each case.
 */
#include "StartPageFixture.h"

#include "controls/GuiStyle.h"
#include "controls/ItemChooser.h"
#include "products/ProductSelectDialog.h"
#include "products/WelcomeDialog.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"

#include "tests/support/EventPump.h"

#include <vector>

namespace {

class ProductSelectDialogTest : public StartPageFixture {
protected:
    void SetUp() override
    {
        StartPageFixture::SetUp();
        UseClient([](std::string& xml) { SetString(xml, "style", "Kestrevia"); });
        // Stops here if the edited style string did not reach the new skin; the tests below would
        // otherwise run against another variant.
        ASSERT_EQ(Style()->GetVariant(), GuiStyle::kKestreviaVariant);
    }

    // Looked up anew on each call because MakePage replaces the page. Null when the page has no
    // such window or it is of another type.
    ItemChooser* Chooser()
    {
        return dynamic_cast<ItemChooser*>(current->FindWindow(ProductSelectDialog::kChooser));
    }

    // A click into slot `slot` of the chooser's current page.
    void ClickSlot(int slot)
    {
        // The x of the slot's middle: past the left arrow, past the slots before it, then half a
        // slot. With an arrow 20 wide and slots 100 wide, slot 2 gives 20 + 200 + 50 = 270. This
        // relies on the slots being as wide as the first item's bitmap.
        const int arrow = ResourceStore::GetBitmap(L"chooser-left").GetWidth();
        const int width = ResourceStore::GetBitmap(L"chooser-1").GetWidth();
        Chooser()->HandleClick(arrow + slot * width + width / 2);
    }
    void NextChooserPage()
    {
        // The last pixel column still inside the control, which belongs to the right arrow.
        Chooser()->HandleClick(Chooser()->GetSize().x - 1);
    }
};

TEST_F(ProductSelectDialogTest, EachSkinGetsItsStartPage)
{
    struct Case { const char* style; bool productSelection; };
    const Case cases[] = {{"Kestrevia", true}, {"Corvane", false}, {"", false}};
    for (const Case& c : cases) {
        // UseClient deletes the host along with the old skin, so a new host has to be made before
        // the page.
        UseClient([&](std::string& xml) { SetString(xml, "style", c.style); });
        NewHost();
        EntryDialog* page = EntryDialog::Create(Style(), host);
        EXPECT_EQ(dynamic_cast<ProductSelectDialog*>(page) != nullptr, c.productSelection)
            << c.style;
        EXPECT_EQ(dynamic_cast<WelcomeDialog*>(page) != nullptr, !c.productSelection) << c.style;
    }
}

TEST_F(ProductSelectDialogTest, TheChooserOffersFiveProductsInTypeOrder)
{
    MakePage<ProductSelectDialog>();
    ItemChooser* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    std::vector<wxString> labels;
    for (int i = 0; i < chooser->GetItemCount(); ++i)
        labels.push_back(chooser->GetItemLabel(i));
    EXPECT_EQ(labels, (std::vector<wxString>{L"Vellora", L"Kalender", L"Postkarte",
                                             L"Grußkarte", L"Klappkarte"}));
    EXPECT_EQ(chooser->GetPosition(), wxPoint(64, 371));
    EXPECT_EQ(chooser->GetSize(), chooser->GetBestSize());

    struct Case { int page; int slot; int code; };
    // A chooser page holds four products, so the fifth label, index 4, is slot 0 of page 1.
    const Case cases[] = {{0, 0, EntryDialog::NewProductCode(kProductPhotoBook)},
                          {0, 1, EntryDialog::NewProductCode(kProductCalendar)},
                          {0, 3, EntryDialog::NewProductCode(kProductGreetingCard)},
                          {1, 0, EntryDialog::NewProductCode(kProductFoldingCard)}};
    for (const Case& c : cases) {
        MakePage<ProductSelectDialog>();
        EXPECT_EQ(Run([&] {
                      for (int i = 0; i < c.page; ++i)
                          NextChooserPage();
                      // A failed ASSERT leaves only this lambda: the slot is not clicked, and
                      // ending the run is up to the modal guard.
                      ASSERT_EQ(Chooser()->GetPage(), c.page);
                      ClickSlot(c.slot);
                  }),
                  c.code)
            << c.page << "/" << c.slot;
    }
}

TEST_F(ProductSelectDialogTest, ProductsAreOfferedWhateverLayoutsTheClientHas)
{
    // The factory now knows a single calendar format, yet all five products stay and the photo
    // book can still be chosen.
    UseLayouts({{"Wand", "Kalender"}});
    MakePage<ProductSelectDialog>();
    EXPECT_EQ(Chooser()->GetItemCount(), 5);
    EXPECT_EQ(Run([&] { ClickSlot(0); }), EntryDialog::NewProductCode(kProductPhotoBook));
}

TEST_F(ProductSelectDialogTest, AnEmptySlotEndsNothing)
{
    MakePage<ProductSelectDialog>();
    // Page 1 holds only the fifth product, so slot 2 is blank. Pumping events gives a wrongly
    // queued end of the run its chance to happen before IsModal is checked. The cancel click is
    // then what ends the run, with code 0.
    EXPECT_EQ(Run([&] {
                  NextChooserPage();
                  ClickSlot(2);
                  PumpPendingEvents();
                  EXPECT_TRUE(host->IsModal());
                  Click(wxID_CANCEL);
              }),
              0);
}

TEST_F(ProductSelectDialogTest, TheThreeLinksSitOnTheBackgroundsTopEdge)
{
    struct Case { int id; int x; const wchar_t* label; int code; };
    // The links are 140 wide and start 155 apart, which leaves gaps of 15: the first ends at 550,
    // the second starts at 565. Cancel is the one whose result, 0, differs from its window id.
    const Case cases[] = {
        {EntryDialog::kOpenOther, 410, L"Öffnen", EntryDialog::kOpenOther},
        {EntryDialog::kOpenCart, 565, L"Warenkorb", EntryDialog::kOpenCart},
        {wxID_CANCEL, 720, L"Beenden", 0},
    };
    for (const Case& c : cases) {
        MakePage<ProductSelectDialog>();
        wxWindow* link = current->FindWindow(c.id);
        ASSERT_NE(link, nullptr) << c.label;
        EXPECT_EQ(link->GetLabel(), c.label);
        // At the top edge, not above it: the label in the link's top left
        // corner stays visible.
        EXPECT_EQ(link->GetPosition(), wxPoint(c.x, 0));
        EXPECT_EQ(link->GetSize(), wxSize(140, 100));
        EXPECT_EQ(link->GetFont().GetPointSize(), 12);
        EXPECT_EQ(Run([&] { Click(c.id); }), c.code) << c.label;
    }
}

TEST_F(ProductSelectDialogTest, AnArrivingFileEndsThePageWithIt)
{
    const wxString path = L"/nirgends/Mein Buch ü.vl";
    MakePage<ProductSelectDialog>();
    // The test never creates the file: the page only passes the path on. The host outlives its
    // run, so the chosen path can still be read from the page afterwards.
    EXPECT_EQ(Run([&] { current->OpenFile(path); }), EntryDialog::kOpenChosen);
    EXPECT_EQ(current->GetChosenFile(), path);
}

} // namespace
