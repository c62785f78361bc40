// The two lists of the order summary: the product lines with their print
// note, quantity discount and code, the subtotal with the order-wide code,
// the rows of the totals, and removing a code from the product list.
#include "CartPageFixture.h"

#include "shell/Application.h"
#include "shell/WorkMode.h"
#include "controls/CustomPanel.h"
#include "order/CouponDialog.h"
#include "order/PricesListBox.h"
#include "order/ProductListBox.h"
#include "cart/ProductEntry.h"
#include "foundation/ProgramEvents.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"

#include <wx/stattext.h>

namespace {

// Each product row repeats the same controls with ids shifted by kStride, so row 0 keeps the plain
// constants. That is why the tests pass a bare ProductListBox::kPrice for the first product and
// ProductId(ProductListBox::kPrice, 1) for the second.
int ProductId(int first, int r) { return first + ProductListBox::kStride * r; }

// Each test prepares the price model, fills the cart and redeems codes, then calls MakeLists and
// reads the child windows back by id. A cart change made after MakeLists needs a Refresh before
// the labels are compared.
class SummaryListsTest : public CartPageFixture {
public:
    void SetUp() override
    {
        CartPageFixture::SetUp();
        AddFormat(L"Buch", kProductPhotoBook,
                  {{L"Material", {{L"leinen", L"Leinen"}}}});
        AddPricedFormat(L"Buch", kProductPhotoBook, 2500);
        // The option surcharge adds to the base price: 2500 + 500 cents gives the EUR 30,00
        // expected for the linen book.
        Model().AddOptionPrice(L"Buch", L"", L"Material", L"leinen", 500);
        AddPricedFormat(L"Heft", kProductPhotoBook, 990, L"books", 700);
        AddPricedFormat(L"Karte", kProductCanvas, 1500, L"cards");
        // Only "books" gets a shipping price here. A cart holding a "Karte", which belongs to
        // "cards", therefore cannot ship unless a test adds that price itself.
        AddShipping(L"books", 490);
    }

    // Both lists for the current cart, refreshed.
    void MakeLists()
    {
        // The host is reset before its content panel is fetched, so the lists get the panel of the
        // current host. Tests that loop over cases call this once per case and must not keep
        // windows from an earlier round.
        ResetHost();
        wxWindow* parent = Host()->GetContentPanel();
        products_ = new ProductListBox(&Cart(), GetApplication()->GetSkin(), parent,
                                       CouponDialog::kProductList, wxDefaultPosition,
                                       wxSize(400, 500), 0, L"ProductListBox");
        prices_ = new PricesListBox(&Cart(), parent, CouponDialog::kPricesList, wxPoint(420, 0),
                                    wxSize(400, 500), 0, L"PricesListBox");
        // Counts the announcements of a cart change. Skip lets the event go on to further
        // handlers, so counting does not swallow it.
        products_->Bind(EVT_CART_CHANGED, [this](wxCommandEvent& event) {
            ++changes_;
            event.Skip();
        });
        products_->Refresh();
        prices_->Refresh();
    }

    wxWindow* In(wxWindow* list, int id) const
    {
        // Uses EXPECT because the fatal ASSERT macros cannot be used in a function that returns a
        // value. The id is added to the failure message to tell which control was absent.
        wxWindow* window = list->FindWindow(id);
        EXPECT_NE(window, nullptr) << id;
        return window;
    }
    wxString P(int id) const { return In(products_, id)->GetLabel(); }
    // IsShown reports the control's own flag and not whether its parents are visible, so the check
    // does not depend on the host being on screen.
    bool PShown(int id) const { return In(products_, id)->IsShown(); }

    // The totals as "label=amount" per item, the last item included.
    std::vector<wxString> Totals() const
    {
        std::vector<wxString> items;
        // Label and amount ids alternate, hence the step of 2 per row. Writing i + 1 < count
        // instead of i < count - 1 keeps an unsigned count of 0 from wrapping around. With a
        // single item the loop adds nothing and only the total is returned.
        for (size_t i = 0; i + 1 < prices_->GetItemCount(); ++i)
            items.push_back(In(prices_, PricesListBox::kFirstRowLabel + 2 * int(i))->GetLabel() +
                            L"=" +
                            In(prices_, PricesListBox::kFirstRowAmount + 2 * int(i))->GetLabel());
        items.push_back(In(prices_, PricesListBox::kTotalLabel)->GetLabel() + L"=" +
                        In(prices_, PricesListBox::kTotalAmount)->GetLabel());
        return items;
    }

    static wxString Euro(int32_t cents) { return Money(cents, L"EUR").Format(); }

    // Plain pointers, because wxWidgets parents own and delete their child windows. They are valid
    // only after MakeLists.
    ProductListBox* products_ = nullptr;
    PricesListBox* prices_ = nullptr;
    int changes_ = 0;
};

} // namespace

TEST_F(SummaryListsTest, ProductLinesShowCopiesTitlePriceAndThePrintNote)
{
    // A format without a price makes its line show "--,--" and keeps the whole cart from being
    // ordered, which the subtotal check at the end relies on.
    AddFormat(L"Ohne Preis", kProductPhotoBook);
    AddBook(L"Buch", L"Leinenbuch");
    AddBook(L"Heft", L"Heftchen");
    AddBook(L"Ohne Preis", L"Skizzen");
    ASSERT_TRUE(Cart().SetCopies(L"/books/Heftchen.vl", 3));
    ASSERT_TRUE(Cart().SetOption(L"/books/Leinenbuch.vl", L"Material", L"leinen"));
    MakeLists();

    struct Line {
        const wchar_t* name;
        unsigned copies;
        const wchar_t* price;
        bool printNote;
    };
    // The price covers all copies and options: 2500 + 500 = 3000 for the linen book, 3 x 990 =
    // 2970 for the booklet. The lines stand in the order in which the books were added.
    const Line lines[] = {
        {L"Leinenbuch", 1, L"EUR 30,00", true},
        {L"Heftchen", 3, L"EUR 29,70", false},
        {L"Skizzen", 1, L"--,--", false},
    };
    // Three products plus the last item, which carries the subtotal and the order-wide code.
    ASSERT_EQ(products_->GetItemCount(), 4u);
    for (int r = 0; r < 3; ++r) {
        const Line& line = lines[r];
        // The product title comes from the work mode and the cart entry, so the test checks how
        // the line is put together without fixing the title's wording.
        const wxString title = RegisteredWorkMode(kProductPhotoBook)
                                   ->GetProductTitle(Cart().GetState().entries[r]->book);
        EXPECT_EQ(P(ProductId(ProductListBox::kName, r)), line.name);
        EXPECT_EQ(In(products_, ProductId(ProductListBox::kName, r))->GetFont().GetWeight(),
                  wxFONTWEIGHT_BOLD);
        EXPECT_EQ(P(ProductId(ProductListBox::kQuantity, r)),
                  wxString::Format(L"%u x %s", line.copies, title));
        EXPECT_EQ(P(ProductId(ProductListBox::kPrice, r)), line.price);
        EXPECT_EQ(PShown(ProductId(ProductListBox::kPrintNote, r)), line.printNote) << line.name;
        EXPECT_FALSE(PShown(ProductId(ProductListBox::kDiscountText, r)));
        EXPECT_FALSE(PShown(ProductId(ProductListBox::kCodeText, r)));
    }
    // Index 3 is the subtotal item. It has the product controls too, but they must stay hidden
    // there.
    EXPECT_FALSE(PShown(ProductId(ProductListBox::kName, 3)));
    EXPECT_EQ(P(ProductListBox::kSubtotal), L"--,--") << "the cart cannot be ordered";
    EXPECT_FALSE(PShown(ProductListBox::kOrderCodeText));
}

TEST_F(SummaryListsTest, QuantityDiscountsShowByType)
{
    struct Case {
        DiscountType type;
        int32_t amount;
        const wchar_t* text;
        const wchar_t* shown;
    };
    // Percent amounts are in hundredths of a percent and fixed ones in cents: 500 means 5,00%, and
    // 5% of 2500 is 125, shown as EUR -1,25. The manual type has a text but no amount.
    const Case cases[] = {
        // Amounts taken off show negative.
        {kDiscountPercent, 500, L"Mengenrabatt 5,00%", L"EUR -1,25"},
        {kDiscountManual, 0, L"Mengenrabatt wird auf der Rechnung ausgewiesen", L""},
        {kDiscountFixed, 300, L"Mengenrabatt", L"EUR -3,00"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The model is not reset between the cases, so each one gets a format of its own.
        // Otherwise the discounts of earlier cases would pile up on the same format.
        const wxString format = wxString::Format("Rabatt%d", n++);
        AddPricedFormat(format, kProductPhotoBook, 2500);
        Model().AddDiscount(format, 1, c.type, c.amount);
        NewCart();
        AddBook(format, L"Band");
        MakeLists();
        EXPECT_TRUE(PShown(ProductListBox::kDiscountText));
        EXPECT_EQ(P(ProductListBox::kDiscountText), c.text);
        EXPECT_EQ(P(ProductListBox::kDiscountAmount), c.shown);
        EXPECT_EQ(In(products_, ProductListBox::kDiscountAmount)->GetForegroundColour(),
                  wxColour(255, 0, 0));
    }
}

TEST_F(SummaryListsTest, CodesShowOnTheirProductAndTheOrderWideOneInTheLastItem)
{
    // The fixed and the shipping code each belong to one format and show on that product's row.
    // The percent code ZEHN, set for both formats, shows in the last item instead.
    SetRules(L"Buch", L"MINUS2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
    SetRules(L"Heft", L"GRATIS", {Coupon(kCouponShipping, 1, 1, L"", L"")});
    SetRules(L"Buch", L"ZEHN", {Coupon(kCouponPercent, 1, 1000, L"", L"")});
    SetRules(L"Heft", L"ZEHN", {Coupon(kCouponPercent, 1, 1000, L"", L"")});
    AddBook(L"Buch", L"Mit Abzug");
    AddBook(L"Heft", L"Versandfrei");
    Cart().RedeemCode(L"MINUS2");
    Cart().RedeemCode(L"GRATIS");
    MakeLists();

    EXPECT_EQ(P(ProductListBox::kCodeText), L"Aktionscode MINUS2");
    EXPECT_EQ(P(ProductListBox::kCodeAmount), L"EUR -2,00");
    EXPECT_EQ(In(products_, ProductListBox::kCodeAmount)->GetForegroundColour(),
              wxColour(255, 0, 0));
    // Free shipping takes nothing off the product itself, so the text says it and the amount stays
    // empty.
    EXPECT_EQ(P(ProductId(ProductListBox::kCodeText, 1)), L"Aktionscode GRATIS: Versandkostenfrei");
    EXPECT_EQ(P(ProductId(ProductListBox::kCodeAmount, 1)), L"");
    EXPECT_FALSE(PShown(ProductListBox::kOrderCodeText)) << "no order-wide code";
    EXPECT_EQ(P(ProductListBox::kSubtotal), Euro(Cart().GetState().goodsTotal));

    Cart().RedeemCode(L"ZEHN");
    // Makes sure the code really took something off. With a discount of zero the amount comparison
    // below would prove little.
    ASSERT_NE(Cart().GetState().actionDiscount, 0);
    // Refreshes the same list instead of building a new one, so the order code's controls have to
    // go from hidden to shown.
    products_->Refresh();
    EXPECT_TRUE(PShown(ProductListBox::kOrderCodeText));
    EXPECT_EQ(P(ProductListBox::kOrderCodeText), L"Aktionscode ZEHN");
    // The state holds the discount as a positive number; the list shows it negated.
    EXPECT_EQ(P(ProductListBox::kOrderCodeAmount), Euro(-Cart().GetState().actionDiscount));
}

TEST_F(SummaryListsTest, RemovingACodeAsksAndAnnouncesOnlyARealChange)
{
    SetRules(L"Buch", L"MINUS2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
    SetRules(L"Buch", L"ZEHN", {Coupon(kCouponPercent, 1, 1000, L"", L"")});
    struct Case {
        int button;
        const wchar_t* question;
        const wchar_t* code;
        int answer;
        bool removedBefore; // the cart lost the code before the press
        // True only if the press itself removes the code. In the last case the answer is yes, but
        // the code is already gone, so no change may be announced.
        bool removed;
    };
    const Case cases[] = {
        {ProductListBox::kOrderCodeButton, L"Rabattgutschein entfernen?", L"ZEHN", wxYES, false,
         true},
        {ProductListBox::kOrderCodeButton, L"Rabattgutschein entfernen?", L"ZEHN", wxNO, false,
         false},
        {ProductListBox::kCodeButton, L"Gutschein entfernen?", L"MINUS2", wxYES, false, true},
        {ProductListBox::kCodeButton, L"Gutschein entfernen?", L"MINUS2", wxNO, false, false},
        {ProductListBox::kCodeButton, L"Gutschein entfernen?", L"MINUS2", wxYES, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        NewCart();
        AddBook(L"Buch", L"Band");
        Cart().RedeemCode(c.code);
        MakeLists();
        // The list is not refreshed after this, so it still stands as built with the code while
        // the cart no longer has it.
        if (c.removedBefore) {
            ASSERT_TRUE(Cart().RemoveCode(c.code));
        }
        // Cleared just before the press, so that events from building the lists or preparing the
        // cart do not count.
        changes_ = 0;
        // The recorder and its answer must be in place before the press, because the question is
        // asked while the event is being handled.
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        wxCommandEvent press(wxEVT_BUTTON, c.button);
        products_->HandleWindowEvent(press);
        // Delivers events that were queued rather than handled at once, so the count below is
        // final.
        PumpPendingEvents();
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last().text, c.question);
        EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
        EXPECT_EQ(boxes.Last().parent, products_);
        EXPECT_TRUE(boxes.Last().style & wxYES_NO);
        EXPECT_TRUE(boxes.Last().style & wxICON_QUESTION);
        // The code survives only if the user declined and it was still there: with wxNO both flags
        // are false, which gives true.
        EXPECT_EQ(Cart().HasCode(c.code), !c.removed && !c.removedBefore);
        EXPECT_EQ(changes_, c.removed ? 1 : 0);
    }
}

TEST_F(SummaryListsTest, ACartThatCannotShipShowsOnlyThatInTheTotals)
{
    AddBook(L"Buch", L"Band");
    AddBook(L"Karte", L"Leinwand"); // "cards" has no shipping price
    MakeLists();
    ASSERT_FALSE(Cart().GetState().shippable);
    // The single item is the total itself, and its label carries the message in place of
    // "Gesamtbetrag".
    EXPECT_EQ(prices_->GetItemCount(), 1u);
    EXPECT_EQ(Totals(), std::vector<wxString>{L"Versand nicht möglich!=--,--"});
    EXPECT_EQ(products_->GetItemCount(), 3u);
    // The products keep their own prices; only the sums become "--,--".
    EXPECT_EQ(P(ProductListBox::kPrice), L"EUR 25,00");
    EXPECT_EQ(P(ProductId(ProductListBox::kPrice, 1)), L"EUR 15,00");
    EXPECT_EQ(P(ProductListBox::kSubtotal), L"--,--");
}

TEST_F(SummaryListsTest, TotalsListEveryAmountInOrder)
{
    struct Case {
        const char* name;
        int32_t paymentFee;
        int32_t extraFee;
    };
    const Case cases[] = {
        {"no fees", 0, 0},
        {"payment and courier fee", 150, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the formats and shipping prices from SetUp, since the fees are part of the
        // shipping prices and differ per case.
        ResetModel();
        AddPricedFormat(L"Buch", kProductPhotoBook, 2500);
        AddPricedFormat(L"Heft", kProductPhotoBook, 990, L"books", 700);
        AddPricedFormat(L"Karte", kProductCanvas, 1500, L"cards");
        AddShipping(L"books", 490, c.paymentFee, c.extraFee);
        AddShipping(L"cards", 390, c.paymentFee, c.extraFee);
        NewCart();
        AddBook(L"Buch", L"Band");
        AddBook(L"Heft", L"Heft");
        AddBook(L"Karte", L"Leinwand");
        MakeLists();
        const CartState& state = Cart().GetState();
        // Three books make two shipments, one for "books" and one for "cards". The amounts are
        // taken from the cart state, so this checks which value lands in which row, not the
        // arithmetic behind it.
        std::vector<wxString> expected = {
            L"Ihre gewählten Produkte=" + Euro(state.discountedGoods),
            L"Sendungen=2",
            L"Versandkosten=" + Euro(state.shippingTotal),
        };
        // The cart pays by invoice: the demo client names that method's fee.
        if (c.paymentFee)
            expected.push_back(L"Rechnungsgebühr=" + Euro(state.paymentFee));
        expected.push_back(L"Zwischensumme=" + Euro(state.total));
        // The 7% row comes from "Heft", the only format here added with a rate of 700.
        expected.push_back(L"Enthaltene USt 7,00%=" + Euro(state.vatByRate.at(700)));
        expected.push_back(L"Enthaltene USt 19,00%=" + Euro(state.vatByRate.at(1900)));
        // The courier fee follows the tax rows because it is not part of the subtotal; it is added
        // only in the grand total, as checked below.
        if (c.extraFee)
            expected.push_back(
                L"Nachnahme-Übermittlungsentgelt\r\n(direkt an den Boten zu zahlen)=" +
                Euro(state.extraFee));
        expected.push_back(L"Gesamtbetrag=" + Euro(state.grandTotal));
        EXPECT_EQ(Totals(), expected);
        EXPECT_EQ(state.grandTotal, state.total + state.extraFee);
        EXPECT_EQ(In(prices_, PricesListBox::kTotalAmount)->GetFont().GetWeight(),
                  wxFONTWEIGHT_BOLD);
    }
}

TEST_F(SummaryListsTest, ManyTaxRatesGetRowsBeyondTheFirstTen)
{
    ResetModel();
    AddShipping(L"books", 490, 150, 200);
    // Seven different rates, listed in ascending order. After the five fixed rows they take
    // indexes 5 to 11, the courier fee 12 and the total 13.
    const uint32_t rates[] = {500, 700, 1000, 1300, 1600, 1900, 2100};
    for (uint32_t rate : rates) {
        const wxString format = wxString::Format("Satz%u", rate);
        AddPricedFormat(format, kProductPhotoBook, 1000, L"books", rate);
        AddBook(format, format);
    }
    MakeLists();
    ASSERT_EQ(Cart().GetState().vatByRate.size(), 7u);
    const std::vector<wxString> totals = Totals();
    ASSERT_EQ(totals.size(), 14u); // 5 fixed rows, 7 rates, the courier fee, the total
    EXPECT_TRUE(totals[5].StartsWith(L"Enthaltene USt 5,00%="));
    EXPECT_TRUE(totals[11].StartsWith(L"Enthaltene USt 21,00%="));
    EXPECT_TRUE(totals[12].StartsWith(L"Nachnahme-Übermittlungsentgelt"));
    EXPECT_EQ(totals[13], L"Gesamtbetrag=" + Euro(Cart().GetState().grandTotal));
    // Fewer rows again hide the extra ones.
    NewCart();
    AddBook(L"Satz500", L"Satz500");
    MakeLists();
    // Five fixed rows, one tax rate, the courier fee and the total make 8.
    EXPECT_EQ(Totals().size(), 8u);
}
