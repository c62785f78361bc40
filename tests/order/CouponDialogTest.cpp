// The order summary page: entering re-prices the cart, redeeming codes with
// the message of each outcome, the checks of "Weiter >", the Order it
// builds, and the imprint and price-list link.
#include "CartPageFixture.h"

#include "app/shell/Application.h"
#include "app/shell/BrowserLaunch.h"
#include "app/shell/WorkMode.h"
#include "controls/CustomRadioGroup.h"
#include "foundation/ProgramEvents.h"
#include "order/CouponDialog.h"
#include "order/document/InvoicePosition.h"
#include "order/document/Order.h"
#include "order/document/OrderPosition.h"
#include "resources/Mandant.h"
#include "resources/ResourceStore.h"
#include "shop/cart/ProductEntry.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScriptedDialogs.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

const wchar_t* const kSummaryInvalid =
    L"Mindestens ein Produkt ist ungültig.\r\nBitte entfernen Sie das ungültige Produkt.";
const wchar_t* const kOnce = L"Sie können einen Gutscheincode nur ein Mal pro Bestellung einlösen.";
const wchar_t* const kNotFound =
    L"Der Gutscheincode konnte nicht bestätigt werden, bitte prüfen Sie die Eingabe.\r\nEntweder "
    L"haben Sie keine Internetverbindung oder der Code ist nicht korrekt.";
const wchar_t* const kNoConsent =
    L"Bitte geben Sie an, ob wir Sie über aktuelle Aktionen informieren dürfen.";

class CouponDialogTest : public CartPageFixture {
public:
    void SetUp() override
    {
        CartPageFixture::SetUp();
        FillDemoCustomer(record);
        record.paymentType = kPaymentInvoice;
        AddFormat(L"Buch", kProductPhotoBook, {{L"Papier", {{L"matt", L"Matt"}}}});
        AddPricedFormat(L"Buch", kProductPhotoBook, 2500);
        Model().AddOptionPrice(L"Buch", L"", L"Papier", L"matt", 300);
        AddPricedFormat(L"Heft", kProductPhotoBook, 990, L"books", 700);
        AddPricedFormat(L"Karte", kProductCanvas, 1500, L"cards");
        AddShipping(L"books", 490, 150, 200);
        AddShipping(L"cards", 390, 150, 200);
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
        delete order_;
        order_ = nullptr;
        SetBrowserLauncherForTesting(nullptr);
        CartPageFixture::TearDown();
    }

    CouponDialog* MakePage()
    {
        ResetHost();
        page_ = new CouponDialog(GetApplication()->GetSkin(), Host(), &Cart(), &record, &order_);
        Host()->AddPage(page_);
        return page_;
    }

    wxTextCtrl* Field() const { return dynamic_cast<wxTextCtrl*>(Window(6802)); }
    bool NextEnabled() const { return Window(5106)->IsEnabled(); }

    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        page_->HandleWindowEvent(event);
    }

    // Types `text` and presses "Einlösen"; the boxes it showed.
    std::vector<MessageBoxRecorder::Box> Redeem(const wxString& text)
    {
        MessageBoxRecorder boxes;
        Field()->ChangeValue(text);
        Press(6801);
        EXPECT_EQ(Field()->GetValue(), L"") << "the field is empty after every press";
        for (const MessageBoxRecorder::Box& box : boxes.Boxes()) {
            EXPECT_EQ(box.parent, page_);
            EXPECT_EQ(box.caption, wxTheApp->GetAppDisplayName());
        }
        return boxes.Boxes();
    }

    void Answer(int id)
    {
        auto* group = dynamic_cast<CustomRadioGroup*>(Window(6806));
        ASSERT_NE(group, nullptr);
        group->SetSelection(id);
    }

    CouponDialog* page_ = nullptr;
    Order* order_ = nullptr;
};

} // namespace

TEST_F(CouponDialogTest, EnteringRepricesForThePaymentAndTheDeliveryCountry)
{
    struct Case {
        const wchar_t* shippingCountry; // "" leaves the shipping address empty
        const wchar_t* expectedCountry;
        bool canGoOn;
    };
    const Case cases[] = {
        {L"", L"DE", true},   // the billing address delivers
        {L"AT", L"AT", false}, // no shipping price for Austria
    };
    for (const Case& c : cases) {
        NewCart();
        AddBook(L"Buch", L"Band");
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
            EXPECT_EQ(Next(page), kSummaryInvalid);
            EXPECT_EQ(order_, nullptr);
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
        if (*c.message == 0) {
            EXPECT_TRUE(boxes.empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.typed;
        EXPECT_EQ(boxes[0].text, c.message) << c.typed;
        EXPECT_TRUE(boxes[0].style & c.icon) << c.typed;
    }
    EXPECT_TRUE(Cart().HasCode(L"MINUS2"));
    EXPECT_EQ(dynamic_cast<wxWindow*>(Window(6612))->GetLabel(), L"EUR -2,00")
        << "the lists show the redeemed code";
}

TEST_F(CouponDialogTest, TheVoucherLimitCountsTheProducts)
{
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
        NewCart();
        int n = 0;
        for (const wchar_t* format : c.formats)
            AddBook(format, wxString::Format("P%d", n++));
        // One code of its own for each product.
        for (const wchar_t* code : {L"MINUS5", L"HEFT2", L"KARTE3"})
            Cart().RedeemCode(code);
        MakePage();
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
    Answer(6807);
    struct Case {
        const wchar_t* typed;
        int answer;
        bool redeemed;
    };
    const Case cases[] = {
        {L"  ", wxNO, false},
        {L"minus2", wxNO, false},
        {L"minus2", wxYES, true},
    };
    for (const Case& c : cases) {
        Field()->ChangeValue(c.typed);
        MessageBoxRecorder boxes;
        boxes.Answer(c.answer);
        EXPECT_FALSE(page->OnNext());
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_TRUE(boxes.Last().text.StartsWith(
            L"Sie haben einen Gutscheincode eingegeben, der noch nicht eingelöst wurde."));
        EXPECT_TRUE(boxes.Last().style & wxYES_NO);
        EXPECT_FALSE(Cart().HasCode(L"MINUS2")) << "not while the question is open";
        PumpPendingEvents();
        EXPECT_EQ(Cart().HasCode(L"MINUS2"), c.redeemed);
        EXPECT_EQ(order_, nullptr);
        if (!c.redeemed)
            Field()->ChangeValue(wxString());
    }
    EXPECT_EQ(Field()->GetValue(), L"");
}

TEST_F(CouponDialogTest, NoConsentAnswerBuildsNoOrder)
{
    AddBook(L"Buch", L"Band");
    record.communication.optIn = true;
    EXPECT_EQ(Next(MakePage()), kNoConsent);
    EXPECT_EQ(order_, nullptr);
    EXPECT_TRUE(record.communication.optIn) << "kept until a choice is made";
}

TEST_F(CouponDialogTest, TheOrderFollowsTheCart)
{
    AddBook(L"Buch", L"Band");
    AddBook(L"Heft", L"Heftchen");
    AddBook(L"Karte", L"Leinwand");
    ASSERT_TRUE(Cart().SetCopies(L"/books/Heftchen.vl", 2));
    Cart().RedeemCode(L"MINUS2");
    Cart().RedeemCode(L"ZEHN");
    record.marketing.campaign = L"HERBST";
    CouponDialog* page = MakePage();
    Answer(6807);
    ASSERT_EQ(Next(page), L"");
    ASSERT_NE(order_, nullptr);

    const CartState& state = Cart().GetState();
    int32_t taxes = 0;
    for (const auto& [rate, vat] : state.vatByRate)
        taxes += vat;
    EXPECT_EQ(order_->agency, wxString::Format("%u", ResourceStore::GetMandant()->GetId()));
    EXPECT_EQ(order_->total, state.total);
    EXPECT_EQ(order_->subtotal, state.total - taxes);
    EXPECT_EQ(order_->shippingMethod, state.shippingMethod);
    EXPECT_EQ(order_->GetActionCode(), state.actionCode);
    EXPECT_EQ(order_->GetTaxes(), state.vatByRate);
    EXPECT_TRUE(order_->CheckInvoice());
    EXPECT_TRUE(record.communication.optIn);
    EXPECT_EQ(record.marketing.campaign, L"");

    ASSERT_EQ(order_->GetPositionCount(), 3);
    std::vector<wxString> lines;
    for (int i = 0; i < 3; ++i) {
        const ProductEntry& entry = *state.entries[i];
        const OrderPosition& position = *order_->GetPosition(i);
        EXPECT_EQ(position.GetCopies(), entry.copies);
        EXPECT_EQ(position.GetActionCode(), entry.actionCode);
        EXPECT_EQ(position.GetAttributes(), entry.options) << "empty choices too";
        const int32_t unit = entry.price->price.amount - entry.price->discountAmount.amount -
                             entry.actionDiscount;
        lines.push_back(wxString::Format(L"%u x %s|%d|1|%d", unsigned(entry.copies),
                                         entry.workMode->GetProductTitle(entry.book), unit, unit));
    }
    EXPECT_EQ(order_->GetPosition(0)->GetAttributes().at(L"Papier"), L"");
    lines.push_back(wxString::Format(L"Gutschein|%d|1|%d", -state.actionDiscount,
                                     -state.actionDiscount));
    lines.push_back(wxString::Format(L"Versand|%d|1|%d", state.shippingTotal,
                                     state.shippingTotal));
    lines.push_back(wxString::Format(L"Nachnahme|%d|1|%d", state.paymentFee, state.paymentFee));
    std::vector<wxString> built;
    for (int i = 0; i < order_->GetInvoicePositionCount(); ++i) {
        const InvoicePosition& line = *order_->GetInvoicePosition(i);
        built.push_back(wxString::Format(L"%s|%d|%d|%d", line.GetText(), line.GetUnitPrice(),
                                         line.GetQuantity(), line.GetTotal()));
    }
    EXPECT_EQ(built, lines);
    EXPECT_NE(state.extraFee, 0);
    EXPECT_EQ(state.grandTotal, order_->total + state.extraFee) << "the courier fee stays out";
}

TEST_F(CouponDialogTest, LeavingTwiceKeepsOnlyTheSecondOrder)
{
    // No fees and no codes: one invoice line per product.
    ResetModel();
    AddPricedFormat(L"Heft", kProductPhotoBook, 990, L"books", 700);
    AddShipping(L"books", 0);
    NewCart();
    AddBook(L"Heft", L"Heftchen");
    CouponDialog* page = MakePage();
    Answer(6808);
    ASSERT_EQ(Next(page), L"");
    const Order* first = order_;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(order_->GetInvoicePositionCount(), 1);
    EXPECT_FALSE(record.communication.optIn);

    ASSERT_TRUE(Cart().SetCopies(L"/books/Heftchen.vl", 3));
    page->OnEnter();
    Answer(6807);
    ASSERT_EQ(Next(page), L"");
    ASSERT_NE(order_, nullptr);
    EXPECT_EQ(order_->GetPosition(0)->GetCopies(), 3) << "built from the second visit";
    EXPECT_EQ(order_->GetPositionCount(), 1);
    EXPECT_TRUE(record.communication.optIn);
}

TEST_F(CouponDialogTest, ContactShowsTheImprintAndTheLinkOpensThePriceList)
{
    AddBook(L"Buch", L"Band");
    MakePage();
    {
        ScriptedDialogs dialogs;
        std::vector<wxString> titles;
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
        Press(6804);
        EXPECT_NE(std::find(titles.begin(), titles.end(), L"Impressum"), titles.end());
    }
    for (bool starts : {true, false}) {
        std::vector<wxString> opened;
        SetBrowserLauncherForTesting([&](const wxString& address) {
            opened.push_back(address);
            return starts;
        });
        MessageBoxRecorder boxes;
        Press(6805);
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

TEST_F(CouponDialogTest, TheInvoiceAddsUpForEveryCart)
{
    SetRules(L"Heft", L"RIESIG", {Coupon(kCouponFixed, 1, 5000, L"", L"")});
    SetRules(L"Heft", L"FREI", {Coupon(kCouponShipping, 1, 1, L"", L"")});
    struct Case {
        const char* name;
        std::vector<const wchar_t*> formats;
        std::vector<const wchar_t*> codes;
    };
    const Case cases[] = {
        {"one product", {L"Heft"}, {}},
        {"two groups and fees", {L"Buch", L"Karte"}, {}},
        {"product and order codes", {L"Buch", L"Heft"}, {L"MINUS2", L"ZEHN"}},
        {"free shipping", {L"Heft"}, {L"FREI"}},
        // The voucher exceeds the product: what is left is set off against
        // the shipping, and the total may not go below 0.
        {"voucher above the price", {L"Heft"}, {L"RIESIG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCart();
        int n = 0;
        for (const wchar_t* format : c.formats)
            AddBook(format, wxString::Format("P%d", n++));
        for (const wchar_t* code : c.codes)
            Cart().RedeemCode(code);
        CouponDialog* page = MakePage();
        Answer(6808);
        EXPECT_EQ(Next(page), L"");
        ASSERT_NE(order_, nullptr);
        EXPECT_TRUE(order_->CheckInvoice());
        EXPECT_EQ(order_->total, Cart().GetState().total);
    }
}

TEST_F(CouponDialogTest, ACodeThatLosesOrWinsAgainstAnotherSaysSo)
{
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
        ASSERT_EQ(Cart().RedeemCode(c.held), kCodeApplied);
        MakePage();
        const std::vector<MessageBoxRecorder::Box> boxes = Redeem(c.typed);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.message);
        EXPECT_TRUE(boxes[0].style & c.icon);
        EXPECT_EQ(Cart().GetState().entries[0]->actionCode, c.inForce);
    }
}
