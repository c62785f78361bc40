// The card wizards' first form page: kinds, the sizes of a kind with the
// postage note, priced quantities, and the card it makes.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/NewPostcardDialog.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include "tests/products/ChoiceButtons.h"
#include "tests/products/TemplateFixture.h"
#include "tests/products/WizardFixtures.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <memory>
#include <string>

namespace {

// Builds the XML of one format through FormatFixture. The page size repeats the format size, so a
// test sets both with one pair of numbers, and empty `covers` still yields a `<Covers>` element,
// only with nothing in it.
std::string Card(const std::string& name, const std::string& type, int width, int height,
                 const std::string& covers)
{
    FormatFixture format(name);
    format.attributes = "type=\"" + type + "\" width=\"" + std::to_string(width) + "\" height=\""
                        + std::to_string(height) + "\" pageWidth=\"" + std::to_string(width)
                        + "\" pageHeight=\"" + std::to_string(height) + "\" dpi=\"300\"";
    format.covers = "<Covers>" + covers + "</Covers>";
    return format.Xml();
}

const char kTwoCovers[] = R"(<Cover name="Erste" type="pages"/><Cover name="Zweite" type="pages"/>)";

// Postcards "Klein" (1700 x 1700) and "Breit" (1748 x 1240), a postcard
// without covers, one small folding card, no greeting card.
std::string Cards()
{
    // The order matters to the tests, which pick sizes by index. "Ohne" gets no button, so "Breit"
    // is size 1 although it stands third here.
    return LayoutFile({Card("Klein", "Postkarte", 1700, 1700, kTwoCovers),
                       Card("Ohne", "Postkarte", 1000, 1000, ""),
                       Card("Breit", "Postkarte", 1748, 1240, kTwoCovers),
                       Card("Falt", "Klappkarte", 1000, 1000, kTwoCovers)});
}

// Copy count 10 of the format's first cover at the card's page count.
std::string CardPrices(const char* format, int pages, int price)
{
    // The price is in cents: 1290 is shown as "EUR 12,90". `pages` has to be the count the page
    // looks up for the kind, 2 for a postcard and 4 for a folding card, or no quantity appears.
    // The cover "Zweite" has no price at all.
    return std::string("<PageLayout name=\"") + format
           + "\" tax=\"1900\" group=\"Karte\"><Covers><Cover name=\"Erste\"><PageCounts>"
             "<CopyCount count=\"10\"><PageCount count=\"" + std::to_string(pages)
           + "\" price=\"" + std::to_string(price)
           + "\" weight=\"80\"/></CopyCount></PageCounts></Cover></Covers></PageLayout>";
}

class NewPostcardDialogTest : public testing::Test {
protected:
    void SetUp() override { settings.Init(kProductPostcard); }
    // The page works on a pointer to `settings`, so the window goes first and the settings are
    // released after it.
    void TearDown() override
    {
        host.reset();
        settings.Release();
    }

    // Call this after the layouts and prices of the test are set up. `page` is a plain pointer
    // into the window that `host` holds, and is valid only until `host` is reset or replaced.
    NewPostcardDialog* MakePage()
    {
        host = std::make_unique<MainDialog>(false, GetApplication()->GetSkin(), nullptr,
                                            L"Neue Postkarte erstellen");
        page = new NewPostcardDialog(&settings, GetApplication()->GetSkin(), host.get(),
                                     L"Ihre Karte");
        host->AddPage(page);
        return page;
    }
    // Group 0 holds the kinds, 1 the sizes and 2 the quantities. Hidden buttons are included, so
    // an index may reach one that Shown() leaves out.
    const std::vector<LargeCustomButton*>& Buttons(unsigned group) const
    {
        return page->GetGroups().GetButtons(group);
    }
    static void Click(LargeCustomButton* button) { ClickChoice(button); }
    std::vector<wxString> Shown(unsigned group) const { return ShownLabels(Buttons(group)); }

    ProductSettings settings;
    std::unique_ptr<MainDialog> host;
    NewPostcardDialog* page = nullptr;
};

TEST_F(NewPostcardDialogTest, NothingIsChosenOnOpening)
{
    ScopedLayouts layouts(Cards());
    ScopedPriceList prices(PriceListDocument(CardPrices("Klein", 2, 1290)));
    MakePage();
    // A kind has its button even when no format belongs to it: the greeting card is kind 1 here,
    // between postcard and folding card.
    ASSERT_EQ(Buttons(0).size(), 3u);
    // The format without covers gets no size.
    EXPECT_EQ(Buttons(1).size(), 3u);
    // The size buttons exist from the start but stay hidden until a kind is clicked.
    EXPECT_TRUE(Shown(1).empty());
    EXPECT_TRUE(Shown(2).empty());
    EXPECT_FALSE(page->GetPostageNote()->IsShown());
    MessageBoxRecorder boxes;
    EXPECT_FALSE(page->OnNext());
    // Kind and size are missing too, yet the message asks for the quantity.
    EXPECT_EQ(boxes.Last().text, Utf8("Bitte wählen Sie eine Auflage aus."));
    EXPECT_EQ(boxes.Last().parent, page);
}

TEST_F(NewPostcardDialogTest, AKindListsItsFormatsAndASingleOneIsChosenAtOnce)
{
    ScopedLayouts layouts(Cards());
    ScopedPriceList prices(
        PriceListDocument(CardPrices("Klein", 2, 1290) + CardPrices("Falt", 4, 2990)));
    MakePage();
    struct Case {
        unsigned kind;
        std::vector<const char*> sizes;
        const char* chosen;
        std::vector<const char*> quantities;
    };
    // The cases run in order on one page, so each click must also clear what the previous kind
    // left behind. Kind 1 has to empty the two sizes of kind 0.
    const Case kCases[] = {
        {0, {"Klein", "Breit"}, "", {}},
        {1, {}, "", {}},
        // Folding cards are priced at their four pages.
        {2, {"Falt"}, "Falt", {"10 Stück (EUR 29,90)"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        Click(Buttons(0)[c.kind]);
        std::vector<wxString> sizes;
        for (const char* size : c.sizes)
            sizes.push_back(size);
        // The fixture formats show their names.
        EXPECT_EQ(Shown(1), sizes);
        // Empty means no format is selected: with two sizes to choose from, the kind alone doesn't
        // decide.
        EXPECT_EQ(page->GetSelectedFormat(), c.chosen);
        std::vector<wxString> quantities;
        for (const char* quantity : c.quantities)
            quantities.push_back(Utf8(quantity));
        // For kind 0 this is empty although "Klein" has a price, because quantities wait for a
        // chosen size.
        EXPECT_EQ(Shown(2), quantities);
        // Not even for the small folding card: only a size click shows it.
        EXPECT_FALSE(page->GetPostageNote()->IsShown());
    }
}

TEST_F(NewPostcardDialogTest, SmallFormatsShowThePostageNote)
{
    ScopedLayouts layouts(Cards());
    ScopedPriceList prices(PriceListDocument(CardPrices("Klein", 2, 1290)));
    MakePage();
    Click(Buttons(0)[0]);
    Click(Buttons(1)[0]); // 1700 x 1700
    EXPECT_TRUE(page->GetPostageNote()->IsShown());
    EXPECT_EQ(page->GetPostageNote()->GetLabel(),
              Utf8("Achtung: Höhere Portokosten.\r\nStand Juni 2010: EUR 1,45"));
    EXPECT_EQ(Shown(2), std::vector<wxString>{Utf8("10 Stück (EUR 12,90)")});
    // "Breit" has the smaller area, 1748 x 1240 = 2,167,520 against 2,890,000 for "Klein", yet
    // gets no note, so area is not what decides.
    Click(Buttons(1)[1]); // 1748 x 1240
    EXPECT_FALSE(page->GetPostageNote()->IsShown());
    // The price list has no entry for "Breit", so the quantity of "Klein" must disappear.
    EXPECT_TRUE(Shown(2).empty());
    // Brings the note back, so that the kind click below has something to hide.
    Click(Buttons(1)[0]);
    Click(Buttons(0)[2]); // another kind hides it again
    EXPECT_FALSE(page->GetPostageNote()->IsShown());
}

TEST_F(NewPostcardDialogTest, WeiterMakesTheCardOfTheChosenFormat)
{
    ScopedLayouts layouts(Cards());
    ScopedPriceList prices(
        PriceListDocument(CardPrices("Klein", 2, 1290) + CardPrices("Falt", 4, 2990)));
    struct Case {
        unsigned kind;
        int size; // -1: the one chosen by the kind
        const wchar_t* layout;
        int type;
    };
    // A postcard run may end as a folding card.
    const Case kCases[] = {{0, 0, L"Klein", kProductPostcard}, {2, -1, L"Falt", kProductFoldingCard}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.kind);
        settings.Release();
        // Leftovers of an earlier run, which OnNext() must reset; the checks at the end of the
        // loop expect an empty name and 0.
        settings.variantName = L"Alt";
        settings.pageCount = 8;
        MakePage();
        Click(Buttons(0)[c.kind]);
        if (c.size >= 0)
            Click(Buttons(1)[size_t(c.size)]);
        Click(Buttons(2)[0]);
        // A new recorder for each case, so the count below covers this OnNext() alone.
        MessageBoxRecorder boxes;
        // Stops the test on failure, since the next lines go through the book that OnNext() makes.
        ASSERT_TRUE(page->OnNext());
        EXPECT_EQ(boxes.Count(), 0u);
        BookRoot* root = settings.book->GetRoot();
        EXPECT_EQ(root->GetPageLayout()->GetName(), c.layout);
        EXPECT_EQ(root->GetPageLayout()->GetType(), c.type);
        EXPECT_EQ(root->GetCover()->GetName(), L"Erste");
        EXPECT_EQ(root->GetCopyCount(), 10u);
        EXPECT_EQ(settings.variantName, wxString());
        EXPECT_EQ(settings.pageCount, 0);
        // The product type stays that of the wizard, even when the card's own format is a folding
        // card.
        EXPECT_EQ(settings.productType, kProductPostcard);
        // Closes the page before the next round releases the settings it points to, the same order
        // as in TearDown().
        host.reset();
    }
}

} // namespace
