// The photo-book wizard's first page over the demo formats: the bindings,
// the sizes each binding offers, the two ways of making the book, the priced
// page counts, and what "Weiter >" writes into the wizard's record.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/CustomButton.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/NewBookDialog.h"
#include "products/PageCountList.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"
#include "resources/ResourceStore.h"

#include "tests/products/AutoBookFixtures.h"
#include "tests/products/WizardFixtures.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>

#include <string>
#include <vector>

namespace {

class NewBookDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        settings.Init(0);
        GuiStyle* skin = GetApplication()->GetSkin();
        host = new MainDialog(false, skin, nullptr, "Test");
        page = new NewBookDialog(&settings, skin, host, "Neues Fotobuch");
        host->AddPage(page);
    }
    void TearDown() override
    {
        delete host;
        settings.Release();
    }

    void Click(CustomButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        page->OnButton(event);
    }
    void Click(int id)
    {
        Click(static_cast<CustomButton*>(page->FindWindow(id)));
    }
    CustomButton* Binding(const wxString& label)
    {
        for (CustomButton* button : page->GetBindingButtons())
            if (button->GetLabel().StartsWith(label))
                return button;
        return nullptr;
    }
    CustomButton* Size(const wxString& label)
    {
        for (CustomButton* button : page->GetSizeButtons())
            if (button->GetLabel().StartsWith(label))
                return button;
        return nullptr;
    }
    std::vector<wxString> Shown(const CustomButtonList& buttons)
    {
        std::vector<wxString> labels;
        for (CustomButton* button : buttons)
            if (button->IsShown())
                labels.push_back(button->GetLabel());
        return labels;
    }
    CustomButton* PageCountButton(size_t n)
    {
        return page->GetPageCountList()->GetButtons()[n];
    }

    // 35 priced counts and an unpriced 26.
    ScopedPriceList prices{PriceListDocument(HardcoverPrices(35, 26))};
    ProductSettings settings;
    MainDialog* host = nullptr;
    NewBookDialog* page = nullptr;
};

void ExpectLabelAndPicture(CustomButton& button, const NamedObject& object)
{
    SCOPED_TRACE(object.GetName());
    EXPECT_EQ(button.GetLabel(), object.GetDisplayName());
    auto* pictured = dynamic_cast<LargeCustomButton*>(&button);
    ASSERT_NE(pictured, nullptr);
    const wxBitmap expected = ResourceStore::GetBitmap("button-" + object.GetName());
    ASSERT_TRUE(expected.IsOk());
    // With a picture the button measures the picture, else its label.
    wxClientDC dc(pictured);
    EXPECT_EQ(pictured->Measure(dc), expected.GetSize());
}

TEST_F(NewBookDialogTest, OneBindingPerCoverNameAndNoSizeBeforeIt)
{
    std::vector<wxString> names;
    for (CustomButton* button : page->GetBindingButtons()) {
        names.push_back(static_cast<const NamedObject*>(
                            static_cast<const Cover*>(button->GetClientData()))
                            ->GetName());
        EXPECT_TRUE(button->IsShown());
    }
    // "Hardcover" of three formats gives one button.
    EXPECT_EQ(names, (std::vector<wxString>{"Hardcover", "Softcover", "Layflat", "Heft",
                                             "Ringbindung oben", "Ohne Umschlag"}));
    EXPECT_TRUE(Shown(page->GetSizeButtons()).empty());
    // Labelled with the display names, pictured by "button-<name>".
    for (CustomButton* button : page->GetBindingButtons())
        ExpectLabelAndPicture(*button, *static_cast<const Cover*>(button->GetClientData()));
    for (CustomButton* button : page->GetSizeButtons())
        ExpectLabelAndPicture(*button, *static_cast<const PageLayout*>(button->GetClientData()));
    EXPECT_FALSE(page->GetAutomaticButton()->IsShown());
    EXPECT_FALSE(page->GetSelfDesignButton()->IsShown());
    EXPECT_FALSE(page->GetPageCountList()->IsShown());
}

TEST_F(NewBookDialogTest, ChoicesMoveThroughTheGroups)
{
    Click(Binding("Hardcover"));
    EXPECT_EQ(Shown(page->GetSizeButtons()).size(), 3u); // A4 hoch, XL hoch, Quadrat 21
    EXPECT_EQ(page->GetSelectedCoverName(), "Hardcover");
    Click(Binding("Heft"));
    EXPECT_EQ(Shown(page->GetSizeButtons()).size(), 1u);
    Click(Binding("Hardcover"));

    Click(Size("A4 Hochformat"));
    EXPECT_EQ(page->GetMode(), NewBookDialog::kSizeChosen);
    EXPECT_TRUE(page->GetAutomaticButton()->IsShown());
    EXPECT_TRUE(page->GetSelfDesignButton()->IsShown());
    EXPECT_FALSE(page->GetPageCountList()->IsShown());
    // The umlauts of the automatic way's label survive the C locale the
    // tests run in (a narrow literal there came out empty).
    EXPECT_TRUE(page->GetAutomaticButton()->GetLabel().StartsWith(
        wxString::FromUTF8("Automatisch befüllen:")));

    Click(NewBookDialog::kSelfDesign);
    EXPECT_EQ(page->GetMode(), NewBookDialog::kSelfDesignChosen);
    EXPECT_FALSE(page->GetAutomaticButton()->IsShown());
    EXPECT_TRUE(page->GetPageCountList()->IsShown());
    // 35 priced counts: the first 30, the unpriced 26 uses no button.
    ASSERT_EQ(page->GetPageCountList()->GetShownCount(), 30u);
    EXPECT_EQ(PageCountList::PageCountOf(*PageCountButton(0)), 24u);
    EXPECT_EQ(PageCountList::PageCountOf(*PageCountButton(1)), 28u);
    EXPECT_TRUE(PageCountButton(0)->GetLabel().StartsWith("24 Seiten ("));
    Click(PageCountButton(2));
    EXPECT_EQ(page->GetSelectedPageCount(), 30u);

    // Another size: the buttons come back, the automatic one inactive, the
    // counts cleared.
    Click(NewBookDialog::kAutomatic);
    Click(Size("XL"));
    EXPECT_EQ(page->GetMode(), NewBookDialog::kSizeChosen);
    EXPECT_TRUE(page->GetAutomaticButton()->IsShown());
    EXPECT_FALSE(page->GetAutomaticButton()->IsActive());
    EXPECT_EQ(page->GetSelectedPageCount(), 0u);
    EXPECT_EQ(page->GetPageCountList()->GetShownCount(), 0u); // XL has no prices
}

TEST_F(NewBookDialogTest, WeiterWritesTheRecordAndMakesTheBook)
{
    MessageBoxRecorder boxes;
    // Nothing chosen, a size only, self design without a count.
    EXPECT_FALSE(page->OnNext());
    Click(Binding("Hardcover"));
    Click(Size("A4 Hochformat"));
    EXPECT_FALSE(page->OnNext());
    Click(NewBookDialog::kSelfDesign);
    EXPECT_FALSE(page->OnNext());
    ASSERT_EQ(boxes.Count(), 3u);
    for (const auto& box : boxes.Boxes()) {
        EXPECT_EQ(box.text, L"Bitte wählen Sie eine Seitenzahl aus.");
        EXPECT_EQ(box.style & wxICON_EXCLAMATION, wxICON_EXCLAMATION);
    }
    EXPECT_EQ(settings.book, nullptr);

    Click(PageCountButton(1));
    ASSERT_TRUE(page->OnNext());
    EXPECT_EQ(settings.layoutName, "A4 hoch");
    EXPECT_EQ(settings.coverName, "Hardcover");
    EXPECT_TRUE(settings.variantName.empty());
    EXPECT_EQ(settings.pageCount, 28);
    EXPECT_FALSE(settings.automatic);
    Book* first = settings.book;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRoot()->GetPageCount(), 28u);

    // Coming back keeps the choices; "Weiter >" replaces the book.
    host->ShowPreviousPage();
    EXPECT_EQ(page->GetSelectedPageCount(), 28u);
    first->IncRef();
    ASSERT_TRUE(page->OnNext());
    EXPECT_NE(settings.book, first);
    EXPECT_EQ(first->GetRefCount(), 1);
    first->DecRef();

    // Automatic: page count 0 and the flag, whatever count was selected,
    // also one still marked from self design.
    ASSERT_EQ(page->GetSelectedPageCount(), 28u);
    Click(NewBookDialog::kAutomatic);
    ASSERT_TRUE(page->OnNext());
    EXPECT_TRUE(settings.automatic);
    EXPECT_EQ(settings.pageCount, 0);
    Click(Size("A4 Hochformat"));
    Click(NewBookDialog::kAutomatic);
    ASSERT_TRUE(page->OnNext());
    EXPECT_TRUE(settings.automatic);
    EXPECT_EQ(settings.pageCount, 0);
    EXPECT_EQ(settings.book->GetRoot()->GetPageCount(), 0u);
    EXPECT_EQ(boxes.Count(), 3u);

    // Another binding after the automatic choice: no size, no book, no message.
    Click(Binding("Softcover"));
    Book* held = settings.book;
    EXPECT_FALSE(page->OnNext());
    EXPECT_EQ(settings.book, held);
    EXPECT_EQ(boxes.Count(), 3u);
}

TEST_F(NewBookDialogTest, WithoutAPriceListNoPageCountIsOffered)
{
    {
        ScopedPriceList gone(PriceListDocument("")); // going away leaves no price model
    }
    ASSERT_EQ(GetApplication()->GetCurrentPriceModel(), nullptr);
    MessageBoxRecorder boxes; // declines to download the prices
    Click(Binding("Hardcover"));
    Click(Size("A4 Hochformat"));
    Click(NewBookDialog::kSelfDesign);
    EXPECT_EQ(page->GetPageCountList()->GetShownCount(), 0u);
    boxes.Clear();
    EXPECT_FALSE(page->OnNext());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Bitte wählen Sie eine Seitenzahl aus.");
    EXPECT_EQ(settings.book, nullptr);
}

} // namespace
