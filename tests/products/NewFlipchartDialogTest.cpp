// The flipchart wizard's first form page: kinds, sizes and priced
// quantities in three groups, and the flipchart it makes.
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "controls/LargeCustomButton.h"
#include "model/Book.h"
#include "model/BookRoot.h"
#include "products/NewFlipchartDialog.h"
#include "products/ProductSettings.h"
#include "resources/Cover.h"
#include "resources/PageLayout.h"

#include "tests/products/ChoiceButtons.h"
#include "tests/products/TemplateFixture.h"
#include "tests/products/WizardFixtures.h"
#include "tests/support/EventPump.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Two flipchart formats, A5 before A4; both have a "Ring" size, A4 also
// "Gross". A photo book format that the page leaves out.
const char kA5Covers[] = R"(<Cover name="Ring" displayName="Ringbindung" type="pages"/>)";
const char kA4Covers[] = R"(<Cover name="Gross" displayName="Gross" type="pages"/>)"
                         R"(<Cover name="Ring" displayName="Ringbindung" type="pages"/>)";

std::string Flipcharts()
{
    return LayoutFile({FormatXml("A5", "Flipchart", 200, 100, kA5Covers),
                       FormatXml("Buch", "Vellora", 200, 100, kA5Covers),
                       FormatXml("A4", "Flipchart", 300, 200, kA4Covers)});
}

// Copy counts of a size at page count 2; -1: listed without a price.
std::string SizePrices(const char* format, const char* cover,
                       const std::vector<std::pair<unsigned, int>>& counts)
{
    std::string text = std::string("<PageLayout name=\"") + format
                        + "\" tax=\"1900\" group=\"Karte\"><Covers><Cover name=\"" + cover
                        + "\"><PageCounts>";
    for (const auto& [copies, price] : counts) {
        text += "<CopyCount count=\"" + std::to_string(copies) + "\">";
        if (price >= 0)
            text += "<PageCount count=\"2\" price=\"" + std::to_string(price)
                    + "\" weight=\"80\"/>";
        else
            text += "<PageCount count=\"7\" price=\"100\" weight=\"80\"/>";
        text += "</CopyCount>";
    }
    return text + "</PageCounts></Cover></Covers></PageLayout>";
}

class NewFlipchartDialogTest : public testing::Test {
protected:
    void SetUp() override { settings.Init(kProductFlipchart); }
    void TearDown() override
    {
        host.reset();
        settings.Release();
    }

    NewFlipchartDialog* MakePage()
    {
        host = std::make_unique<MainDialog>(true, GetApplication()->GetSkin(), nullptr,
                                            Utf8("Neues Flipchart erstellen"));
        page = new NewFlipchartDialog(&settings, GetApplication()->GetSkin(), host.get(),
                                      L"Ihr Flipchart");
        host->AddPage(page);
        PumpPendingEvents(); // the queued kind clicks
        return page;
    }
    const std::vector<LargeCustomButton*>& Buttons(unsigned group) const
    {
        return page->GetGroups().GetButtons(group);
    }
    static void Click(LargeCustomButton* button) { ClickChoice(button); }
    // The sizes stand in format order: A5's "Ring", A4's "Gross" and "Ring".
    LargeCustomButton* Size(const wchar_t* layout, const wchar_t* cover) const
    {
        const size_t index = wxString(layout) == L"A5" ? 0 : wxString(cover) == L"Gross" ? 1 : 2;
        LargeCustomButton* button = Buttons(1).at(index);
        EXPECT_EQ(static_cast<Cover*>(button->GetClientData())->GetName(), cover);
        return button;
    }
    std::vector<wxString> ShownQuantities() const { return ShownLabels(Buttons(2)); }

    ProductSettings settings;
    std::unique_ptr<MainDialog> host;
    NewFlipchartDialog* page = nullptr;
};

// Both formats have a size "Ringbindung": each kind lists only its own
// sizes, so no size stands twice and none is offered that its kind cannot
// be ordered in.
TEST_F(NewFlipchartDialogTest, EachKindListsOnlyItsOwnSizes)
{
    ScopedLayouts layouts(Flipcharts());
    ScopedPriceList prices(PriceListDocument(SizePrices("A4", "Gross", {{10, 1290}})));
    MakePage();
    ASSERT_EQ(Buttons(0).size(), 2u);
    ASSERT_EQ(Buttons(1).size(), 3u);
    EXPECT_EQ(Buttons(2).size(), 30u);
    // The sizes stand in format order: A5's "Ring", A4's "Gross" and "Ring".
    struct Step {
        int kind; // index of the kind clicked; -1: the page's own choice
        const wchar_t* chosen;
        std::vector<bool> shown;
    };
    const Step kSteps[] = {
        {-1, L"A4", {false, true, true}},
        {0, L"A5", {true, false, false}},
        {1, L"A4", {false, true, true}},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.kind);
        if (step.kind >= 0) {
            // A size and quantity chosen before go with the kind click.
            Click(Size(L"A4", L"Gross"));
            Click(Buttons(0)[size_t(step.kind)]);
        }
        EXPECT_EQ(page->GetSelectedKind(), step.chosen);
        std::vector<bool> shown;
        for (LargeCustomButton* size : Buttons(1))
            shown.push_back(size->IsShown());
        EXPECT_EQ(shown, step.shown);
        EXPECT_EQ(page->GetSelectedSize(), wxString());
        EXPECT_TRUE(ShownQuantities().empty());
    }
}

TEST_F(NewFlipchartDialogTest, ASizeOffersItsPricedQuantities)
{
    std::vector<std::pair<unsigned, int>> many;
    for (unsigned copies = 1; copies <= 35; ++copies)
        many.push_back({copies, int(100 * copies)});
    struct Case {
        std::vector<std::pair<unsigned, int>> counts;
        std::vector<const char*> first;
        size_t shown;
    };
    const Case kCases[] = {
        {{{10, 1290}}, {"10 Stück (EUR 12,90)"}, 1},
        // An unpriced count uses no slot.
        {{{1, 149}, {5, -1}, {10, 1290}}, {"1 Stück (EUR 1,49)", "10 Stück (EUR 12,90)"}, 2},
        {many, {"1 Stück (EUR 1,00)"}, 30},
        // The per-copy price stands for any quantity: no slot of its own.
        {{{0, 129}, {10, 1290}}, {"10 Stück (EUR 12,90)"}, 1},
    };
    ScopedLayouts layouts(Flipcharts());
    for (const Case& c : kCases) {
        ScopedPriceList prices(PriceListDocument(SizePrices("A4", "Gross", c.counts)));
        MakePage();
        Click(Size(L"A4", L"Gross"));
        EXPECT_EQ(page->GetSelectedSize(), L"Gross");
        const std::vector<wxString> shown = ShownQuantities();
        ASSERT_EQ(shown.size(), c.shown);
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(shown[i], Utf8(c.first[i]));
        if (c.shown == 30) {
            EXPECT_EQ(shown.back(), Utf8("30 Stück (EUR 30,00)"));
        }

        // A quantity click changes only the quantity.
        Click(Buttons(2)[0]);
        EXPECT_EQ(page->GetSelectedQuantity(), c.counts[c.counts[0].first == 0 ? 1 : 0].first);
        EXPECT_EQ(page->GetSelectedSize(), L"Gross");
        EXPECT_EQ(ShownQuantities().size(), c.shown);
        host.reset();
    }
}

TEST_F(NewFlipchartDialogTest, WeiterMakesTheFlipchartWithItsQuantity)
{
    ScopedLayouts layouts(Flipcharts());
    ScopedPriceList prices(PriceListDocument(SizePrices("A4", "Gross", {{10, 1290}}) +
                                             SizePrices("A5", "Ring", {{5, 900}})));
    struct Case {
        int kind;               // index of the kind clicked last; -1: the opening one
        const wchar_t* layout;  // of the size clicked; null: none
        const wchar_t* cover;
        bool quantity;          // the first quantity clicked
        bool passes;
    };
    const Case kCases[] = {
        {-1, nullptr, nullptr, false, false},
        {-1, L"A4", L"Gross", false, false},
        {-1, L"A4", L"Gross", true, true},
        // A size the chosen kind lacks (not listed for it): no book.
        {0, L"A4", L"Gross", true, false},
        {0, L"A5", L"Ring", true, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << (c.cover ? "size" : "-"));
        settings.Release();
        settings.variantName = L"Alt";
        settings.pageCount = 8;
        MakePage();
        if (c.kind >= 0)
            Click(Buttons(0)[size_t(c.kind)]);
        if (c.cover != nullptr)
            Click(Size(c.layout, c.cover));
        if (c.quantity && Buttons(2)[0]->IsShown())
            Click(Buttons(2)[0]);

        MessageBoxRecorder boxes;
        EXPECT_EQ(page->OnNext(), c.passes);
        if (c.passes) {
            EXPECT_EQ(boxes.Count(), 0u);
            ASSERT_NE(settings.book, nullptr);
            BookRoot* root = settings.book->GetRoot();
            EXPECT_EQ(root->GetPageLayout()->GetName(), page->GetSelectedKind());
            EXPECT_EQ(root->GetCover()->GetName(), c.cover);
            EXPECT_EQ(root->GetCopyCount(), page->GetSelectedQuantity());
            EXPECT_EQ(settings.variantName, wxString());
            EXPECT_EQ(settings.pageCount, 0);
        } else {
            EXPECT_EQ(settings.book, nullptr);
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, Utf8("Bitte wählen Sie eine Auflage aus."));
            EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_EXCLAMATION));
            EXPECT_EQ(boxes.Last().parent, page);
        }
        host.reset();
    }
}

TEST_F(NewFlipchartDialogTest, WithoutFlipchartsOrPricesNothingIsOffered)
{
    struct Case {
        bool formats;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.formats);
        ScopedLayouts layouts(c.formats ? Flipcharts()
                                        : LayoutFile({FormatXml("Buch", "Vellora", 200, 100,
                                                                kA5Covers)}));
        MessageBoxRecorder boxes; // declines the price download
        MakePage();
        if (c.formats)
            Click(Size(L"A4", L"Gross"));
        else
            EXPECT_TRUE(Buttons(0).empty() && Buttons(1).empty());
        EXPECT_TRUE(ShownQuantities().empty());
        boxes.Clear();
        EXPECT_FALSE(page->OnNext());
        EXPECT_EQ(boxes.Last().text, Utf8("Bitte wählen Sie eine Auflage aus."));
        host.reset();
    }
}

} // namespace
