// The order summary page: entering re-prices the cart, redeeming codes with
// the message of each outcome, the checks of "Weiter >" and the consent
// answer it hands to the order run, and the imprint and price-list link.
// What the order holds is the order run's (OrderRunTest).
#include "CartPageFixture.h"

#include "shell/Application.h"
#include "shell/BrowserLaunch.h"
#include "shell/WorkMode.h"
#include "controls/CustomRadioGroup.h"
#include "foundation/ProgramEvents.h"
#include "order/CouponDialog.h"
#include "order/OrderRun.h"
#include "order/ProductListBox.h"
#include "delivery/Order.h"
#include "delivery/OrderPosition.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "cart/ProductEntry.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// Drives the summary page over an order run and its cart, and checks it through its controls, its
// message boxes and the state left in the run. The cart is filled first, then MakePage hands the
// customer to the run and builds the page, and only then does a test redeem, answer or go on.
// Cart, customer and order all hang on the run, so where cases must not see each other's codes or
// orders, NewCart replaces it. Prices and fixed coupons are in cents.
const wchar_t* const kSummaryInvalid =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";
// Answers a code the cart already holds, in whatever letter case it is typed again.
const wchar_t* const kOnce = L"Sie können einen Gutscheincode nur ein Mal pro Bestellung einlösen.";
// Answers a code that no rule was set for.
const wchar_t* const kNotFound =
    L"Der Gutscheincode konnte nicht bestätigt werden, bitte prüfen Sie die Eingabe.\r\nEntweder "
    L"haben Sie keine Internetverbindung oder der Code ist nicht korrekt.";
const wchar_t* const kNoConsent =
    L"Bitte geben Sie an, ob wir Sie über aktuelle Aktionen informieren dürfen.";

// Adds the demo customer, three priced formats and their coupon rules to the cart fixture. The
// record is only a template here: MakePage copies it into the run, so a test edits it before that
// call and reads the outcome through Customer().
class CouponDialogTest : public CartPageFixture {
public:
    void SetUp() override
    {
        CartPageFixture::SetUp();
        FillDemoCustomer(record);
        // Shipping prices exist for invoice payment, so the customer has to pay that way for the
        // products to be priced.
        record.paymentType = kPaymentInvoice;
        AddFormat(L"Buch", kProductPhotoBook, {{L"Papier", {{L"matt", L"Matt"}}}});
        AddPricedFormat(L"Buch", kProductPhotoBook, 2500);
        Model().AddOptionPrice(L"Buch", L"", L"Papier", L"matt", 300);
        // The 700 means 7 % tax, against the default of 1900 for 19 %. Heft ships in the same
        // group as Buch, while Karte has a group of its own.
        AddPricedFormat(L"Heft", kProductPhotoBook, 990, L"books", 700);
        AddPricedFormat(L"Karte", kProductCanvas, 1500, L"cards");
        AddShipping(L"books", 490, 150, 200);
        AddShipping(L"cards", 390, 150, 200);
        // The spread of codes over formats matters to the tests: MINUS2 and MINUS1 hold for all
        // three formats, MINUS5 for Buch alone, HEFT2 for Heft and KARTE3 for Karte. A fixed 200
        // takes EUR 2,00 off.
        SetRules(L"Buch", L"MINUS2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
        SetRules(L"Heft", L"MINUS2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
        SetRules(L"Karte", L"MINUS2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
        SetRules(L"Buch", L"MINUS5", {Coupon(kCouponFixed, 1, 500, L"", L"")});
        SetRules(L"Buch", L"MINUS1", {Coupon(kCouponFixed, 1, 100, L"", L"")});
        SetRules(L"Heft", L"MINUS1", {Coupon(kCouponFixed, 1, 100, L"", L"")});
        SetRules(L"Karte", L"MINUS1", {Coupon(kCouponFixed, 1, 100, L"", L"")});
        SetRules(L"Heft", L"HEFT2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
        SetRules(L"Karte", L"KARTE3", {Coupon(kCouponFixed, 1, 300, L"", L"")});
        SetRules(L"Buch", L"ZEHN", {Coupon(kCouponPercent, 1, 1000, L"", L"")});
        SetRules(L"Heft", L"ZEHN", {Coupon(kCouponPercent, 1, 1000, L"", L"")});
    }

    void TearDown() override
    {
        // The launcher set by a test captures that test's locals by reference, so it must not
        // outlive the test, even one that an ASSERT ended early.
        SetBrowserLauncherForTesting(nullptr);
        CartPageFixture::TearDown();
    }

    // The page on the fixture's order run, whose customer is `record`.
    CouponDialog* MakePage()
    {
        ResetHost();
        // Copied before the page is built, because entering the page prices the cart for this
        // customer's address and payment. Each NewCart brings a new run, so the copy is made again
        // for every page.
        Run().GetCustomer() = record;
        page_ = new CouponDialog(GetApplication()->GetSkin(), Host(), &Run());
        Host()->AddPage(page_);
        return page_;
    }

    wxTextCtrl* Field() const
    {
        // Null if the window is not a text control; the callers use the result unchecked.
        return dynamic_cast<wxTextCtrl*>(Window(CouponDialog::kCodeField));
    }
    bool NextEnabled() const { return Window(wxID_FORWARD)->IsEnabled(); }
    // Null as long as no pass through "Weiter >" has succeeded on this run.
    const Order* BuiltOrder() { return Run().GetOrder(); }
    CustomerData& Customer() { return Run().GetCustomer(); }

    void Press(int id)
    {
        // The event goes straight to the page and is handled before the call returns, so results
        // can be checked at once. Nothing here looks at whether the button is enabled.
        wxCommandEvent event(wxEVT_BUTTON, id);
        page_->HandleWindowEvent(event);
    }

    // Types `text` and presses "Einlösen"; the boxes it showed.
    std::vector<MessageBoxRecorder::Box> Redeem(const wxString& text)
    {
        // Must exist before the press, so that it catches the boxes the press brings up.
        MessageBoxRecorder boxes;
        // ChangeValue, unlike SetValue, sends no text event, so the page first hears of the text
        // through the button.
        Field()->ChangeValue(text);
        Press(CouponDialog::kRedeemButton);
        EXPECT_EQ(Field()->GetValue(), L"") << "the field is empty after every press";
        for (const MessageBoxRecorder::Box& box : boxes.Boxes()) {
            EXPECT_EQ(box.parent, page_);
            EXPECT_EQ(box.caption, wxTheApp->GetAppDisplayName());
        }
        // The list is returned by value, as the recorder ends with this function.
        return boxes.Boxes();
    }

    void Answer(int id)
    {
        auto* group = dynamic_cast<CustomRadioGroup*>(Window(CouponDialog::kConsentGroup));
        // Ends only this helper, not the calling test, which would go on without an answer given.
        ASSERT_NE(group, nullptr);
        group->SetSelection(id);
    }

    // The page made last; null until a test calls MakePage.
    CouponDialog* page_ = nullptr;
};

} // namespace

TEST_F(CouponDialogTest, EnteringRepricesForThePaymentAndTheDeliveryCountry)
{
    struct Case {
        const wchar_t* shippingCountry; // "" leaves the shipping address empty
        const wchar_t* expectedCountry;
        bool canGoOn;
    };
    // Shipping was entered for Germany only, so Austria leaves the book without a valid price and
    // the page must not let the customer go on.
    const Case cases[] = {
        {L"", L"DE", true},   // the billing address delivers
        {L"AT", L"AT", false}, // no shipping price for Austria
    };
    for (const Case& c : cases) {
        NewCart();
        AddBook(L"Buch", L"Band");
        // The record lives through both cases, so the address is emptied before a case may fill
        // it.
        record.shipping.Clear();
        if (*c.shippingCountry) {
            record.shipping.firstname = L"Max";
            record.shipping.lastname = L"Muster";
            record.shipping.street = L"Ring";
            record.shipping.houseNo = L"1";
            record.shipping.zip = L"1010";
            record.shipping.city = L"Wien";
            record.shipping.country = c.shippingCountry;
        }
        CouponDialog* page = MakePage();
        EXPECT_EQ(Cart().GetState().deliveryCountry, c.expectedCountry);
        EXPECT_EQ(Cart().GetState().paymentType, int32_t(kPaymentInvoice));
        EXPECT_EQ(NextEnabled(), c.canGoOn);
        if (!c.canGoOn) {
            // The pass is tried although the button is disabled: the page has to refuse by itself
            // and leave the run without an order.
            EXPECT_EQ(Next(page), kSummaryInvalid);
            EXPECT_EQ(BuiltOrder(), nullptr);
        }
    }
}

TEST_F(CouponDialogTest, RedeemingTellsTheOutcome)
{
    AddBook(L"Buch", L"Band");
    MakePage();
    struct Case {
        const wchar_t* typed;
        const wchar_t* message; // "" for none
        long icon;
    };
    // The rows build on each other in one cart. The first redeems MINUS2 from lower-case input,
    // and only therefore do the next two count as repeats.
    const Case cases[] = {
        {L"minus2", L"", 0},
        {L"MINUS2", kOnce, wxICON_EXCLAMATION},
        {L"Minus2", kOnce, wxICON_EXCLAMATION},
        {L"GIBTSNICHT", kNotFound, wxICON_EXCLAMATION},
        {L"MIN US5", L"", 0}, // a blank inside: not a code at all
        {L"   ", L"", 0},
    };
    for (const Case& c : cases) {
        const std::vector<MessageBoxRecorder::Box> boxes = Redeem(c.typed);
        // An empty message stands for silence: neither a redeemed code nor input that is no code
        // brings up a box.
        if (*c.message == 0) {
            EXPECT_TRUE(boxes.empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.typed;
        EXPECT_EQ(boxes[0].text, c.message) << c.typed;
        EXPECT_TRUE(boxes[0].style & c.icon) << c.typed;
    }
    EXPECT_TRUE(Cart().HasCode(L"MINUS2"));
    // The fixed 200 of MINUS2 appears as a deduction of EUR 2,00.
    EXPECT_EQ(dynamic_cast<wxWindow*>(Window(ProductListBox::kCodeAmount))->GetLabel(),
              L"EUR -2,00")
        << "the lists show the redeemed code";
}

TEST_F(CouponDialogTest, TheVoucherLimitCountsTheProducts)
{
    // The limit equals the number of products. With Buch alone only MINUS5 finds a product, and
    // that already fills the limit of one; with three products each of the three codes finds its
    // own.
    struct Case {
        std::vector<const wchar_t*> formats;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{L"Buch"}, L"Sie können für diese Bestellung maximal einen Gutschein einlösen."},
        {{L"Buch", L"Heft", L"Karte"},
         L"Sie können für diese Bestellung maximal 3 Gutscheine einlösen."},
    };
    for (const Case& c : cases) {
        // The new cart also drops the codes of the case before, which would count towards the
        // limit.
        NewCart();
        int n = 0;
        for (const wchar_t* format : c.formats)
            AddBook(format, wxString::Format("P%d", n++));
        // One code of its own for each product.
        for (const wchar_t* code : {L"MINUS5", L"HEFT2", L"KARTE3"})
            Cart().RedeemCode(code);
        MakePage();
        // MINUS1 has a rule for every format, so the refusal can only come from the limit and not
        // from a missing rule.
        const std::vector<MessageBoxRecorder::Box> boxes = Redeem(L"MINUS1");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_TRUE(boxes[0].style & wxICON_INFORMATION);
    }
}

TEST_F(CouponDialogTest, AnUnredeemedCodeIsAskedAboutAndRedeemedAfterTheQuestion)
{
    AddBook(L"Buch", L"Band");
    CouponDialog* page = MakePage();
    // Answered beforehand, so that a missing consent cannot be what stops the page.
    Answer(CouponDialog::kConsentYes);
    struct Case {
        const wchar_t* typed;
        int answer;
        bool redeemed;
    };
    // Blanks alone also raise the question. The row that redeems comes last, since the cart is
    // shared and the code must still be absent when each question is asked.
    const Case cases[] = {
        {L"  ", wxNO, false},
        {L"minus2", wxNO, false},
        {L"minus2", wxYES, true},
    };
    for (const Case& c : cases) {
        Field()->ChangeValue(c.typed);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        // Refused whatever the answer is: even after Yes the customer stays on the page and sees
        // the new prices first.
        EXPECT_FALSE(page->OnNext());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.StartsWith(
            L"Sie haben einen Gutscheincode eingegeben, der noch nicht eingelöst wurde."));
        EXPECT_TRUE(boxes.Last().style & wxYES_NO);
        EXPECT_FALSE(Cart().HasCode(L"MINUS2")) << "not while the question is open";
        // The redemption is only queued by the answer, so it takes effect once the pending events
        // run.
        PumpPendingEvents();
        EXPECT_EQ(Cart().HasCode(L"MINUS2"), c.redeemed);
        EXPECT_EQ(BuiltOrder(), nullptr);
        // After No the text stays the test's to clear; after Yes the page empties the field
        // itself, as checked below the loop.
        if (!c.redeemed)
            Field()->ChangeValue(wxString());
    }
    EXPECT_EQ(Field()->GetValue(), L"");
}

TEST_F(CouponDialogTest, NoConsentAnswerBuildsNoOrder)
{
    AddBook(L"Buch", L"Band");
    // An earlier opt-in must neither preselect an answer nor be lost when the page refuses to go
    // on.
    record.communication.optIn = true;
    EXPECT_EQ(Next(MakePage()), kNoConsent);
    EXPECT_EQ(BuiltOrder(), nullptr);
    EXPECT_TRUE(Customer().communication.optIn) << "kept until a choice is made";
}

TEST_F(CouponDialogTest, TheConsentAnswerGoesWithTheOrderTheRunBuilds)
{
    struct Case {
        int answer;
        bool optIn;
    };
    const Case cases[] = {
        {CouponDialog::kConsentYes, true},
        {CouponDialog::kConsentNo, false},
    };
    for (const Case& c : cases) {
        NewCart();
        AddBook(L"Buch", L"Band");
        AddBook(L"Karte", L"Leinwand");
        // Starts as the opposite of the expected value, so the check passes only if the page
        // really writes the answer.
        record.communication.optIn = !c.optIn;
        // A campaign left in the customer data is expected to be gone once the order is built.
        record.marketing.campaign = L"HERBST";
        CouponDialog* page = MakePage();
        Answer(c.answer);
        ASSERT_EQ(Next(page), L"") << c.optIn;
        ASSERT_NE(BuiltOrder(), nullptr);
        EXPECT_EQ(BuiltOrder()->GetPositionCount(), 2);
        EXPECT_EQ(BuiltOrder()->agency,
                  wxString::Format("%u", ResourceStore::GetMandant()->GetId()));
        // Compares addresses: the order refers to the run's own customer, not to a copy.
        EXPECT_EQ(BuiltOrder()->GetCustomer(), &Customer());
        EXPECT_EQ(Customer().communication.optIn, c.optIn);
        EXPECT_EQ(Customer().marketing.campaign, L"");
    }
}

TEST_F(CouponDialogTest, ContactShowsTheImprintAndTheLinkOpensThePriceList)
{
    AddBook(L"Buch", L"Band");
    MakePage();
    {
        ScriptedDialogs dialogs;
        std::vector<wxString> titles;
        // Up to two dialogs can come up, the download offer and the imprint, so both steps share
        // one handler that tells them apart by type.
        for (int step = 0; step < 2; ++step) {
            dialogs.Add([&](wxDialog* dialog) {
                titles.push_back(dialog->GetTitle());
                // The full imprint names the price list's data: without one
                // the application offers a download, which is declined here.
                if (dynamic_cast<wxMessageDialog*>(dialog))
                    return wxID_NO;
                return wxID_OK;
            });
        }
        Press(CouponDialog::kContactButton);
        EXPECT_NE(std::find(titles.begin(), titles.end(), L"Impressum"), titles.end());
    }
    // The launcher's return value says whether the browser started; only a failure may bring up a
    // box.
    for (bool starts : {true, false}) {
        std::vector<wxString> opened;
        SetBrowserLauncherForTesting([&](const wxString& address) {
            opened.push_back(address);
            return starts;
        });
        MessageBoxRecorder boxes;
        Press(CouponDialog::kPriceListLink);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], ResourceStore::GetString(L"url-price"));
        if (starts) {
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, L"Browser konnte nicht gestartet werden.");
            EXPECT_EQ(boxes.Last().parent, page_);
            EXPECT_TRUE(boxes.Last().style & wxICON_EXCLAMATION);
        }
    }
}

TEST_F(CouponDialogTest, ACodeThatLosesOrWinsAgainstAnotherSaysSo)
{
    // These codes hold for the photo book alone, so they cannot move to the canvas and must
    // compete with the code already on the book.
    SetRules(L"Buch", L"NURBUCH1", {Coupon(kCouponFixed, 1, 100, L"", L"")});
    SetRules(L"Buch", L"NURBUCH2", {Coupon(kCouponFixed, 1, 200, L"", L"")});
    SetRules(L"Buch", L"NURBUCH5", {Coupon(kCouponFixed, 1, 500, L"", L"")});
    struct Case {
        const wchar_t* held; // on the photo book; the canvas carries no code
        const wchar_t* typed;
        const wchar_t* message;
        long icon;
        const wchar_t* inForce;
    };
    // A fixed 100 against the held 500 is turned down; a fixed 500 against the held 200 takes its
    // place. With two products and one code held the voucher limit is not reached, so it cannot
    // interfere.
    const Case cases[] = {
        {L"MINUS5", L"nurbuch1",
         L"Der Gutscheincode wurde nicht angewandt, weil er weniger Rabatt gewähren würde, als "
         L"die bereits eingelösten Gutscheine.",
         wxICON_EXCLAMATION, L"MINUS5"},
        {L"NURBUCH2", L"nurbuch5",
         L"Der Gutscheincode hat einen bereits eingelösten Code ersetzt, weil er mehr Rabatt "
         L"gewährt.",
         wxICON_INFORMATION, L"NURBUCH5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        NewCart();
        AddBook(L"Buch", L"Band");
        AddBook(L"Karte", L"Leinwand");
        // Without the held code in force there would be nothing to compete with, so the case stops
        // here.
        ASSERT_EQ(Cart().RedeemCode(c.held), kCodeApplied);
        MakePage();
        const std::vector<MessageBoxRecorder::Box> boxes = Redeem(c.typed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_TRUE(boxes[0].style & c.icon);
        // The book was added first and is therefore entry 0.
        EXPECT_EQ(Cart().GetState().entries[0]->actionCode, c.inForce);
    }
}
