// The demo lab's codes as the README's table lists them, each typed into the
// summary page's code field with the demo photo book in the cart, priced by
// the demo price list and answered by the demo coupon files through a
// loopback server: the field takes the whole code (two demo codes had 11
// characters and arrived cut), and the summary then shows what the table
// says the code does.
#include "DemoOrderFixture.h"

#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "shell/ServiceQueries.h"
#include "document/BookFileRegistry.h"
#include "order/CouponDialog.h"
#include "order/OrderRun.h"
#include "order/PricesListBox.h"
#include "shop/PriceListStore.h"
#include "cart/ShoppingCart.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MessageBoxRecorder.h"

#include <wx/dir.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <map>

namespace {

const wchar_t kProducts[] = L"Ihre gewählten Produkte";
const wchar_t kShipping[] = L"Versandkosten";
const wchar_t kSubtotal[] = L"Zwischensumme";
const wchar_t kNotFound[] =
    L"Der Gutscheincode konnte nicht bestätigt werden, bitte prüfen Sie die Eingabe.\r\nEntweder "
    L"haben Sie keine Internetverbindung oder der Code ist nicht korrekt.";

// Cents of a shown amount ("EUR 1.234,56"); the row of shipments holds a
// plain count.
int32_t Cents(const wxString& text)
{
    wxString digits;
    for (wxUniChar c : text) {
        if (wxIsdigit(c) || c == '-')
            digits += c;
    }
    return int32_t(std::strtol(digits.utf8_string().c_str(), nullptr, 10));
}

// What the README's table says of a code, as the summary shows it.
struct Effect {
    const wchar_t* code;
    int32_t productsOff;  // cents off the products; kTenPercent: a tenth of them
    bool shippingFree;    // the shipping row drops to 0
    bool refused;         // the not-found message, nothing changes
};
constexpr int32_t kTenPercent = -1;

const Effect kReadmeTable[] = {
    {L"SOMMER10", kTenPercent, false, false}, // the products only: shipping and fee stay
    {L"FOTO5", 500, false, false},
    {L"GESCHENK25", 2500, false, false},      // the book costs more than 25 euros
    {L"PORTOFREI", 0, true, false},
    {L"FREMD", 0, false, true},               // another lab's answer
};

class DemoCodesTest : public DemoOrderFixture {
public:
    void SetUp() override
    {
        DemoOrderFixture::SetUp();
        ASSERT_TRUE(server.IsRunning());
        // The lab's answers as the demo server serves them.
        const std::string coupons = server.FilesRoot() + "coupon";
        std::filesystem::create_directories(coupons);
        for (const auto& file : std::filesystem::directory_iterator(VELLORA_DEMO_COUPONS))
            std::filesystem::copy_file(file.path(), coupons + "/" + file.path().filename().string(),
                                       std::filesystem::copy_options::overwrite_existing);
        std::string xml = DemoResourceXml();
        const std::string demoHost = "127.0.0.1:18080";
        const std::string host = "127.0.0.1:" + std::to_string(server.HttpPort());
        for (size_t at = xml.find(demoHost); at != std::string::npos; at = xml.find(demoHost, at))
            xml.replace(at, demoHost.size(), host);
        // The installation's origin file names the client the lab's answers
        // are for, as in a customer's installation.
        std::filesystem::copy_file(VELLORA_STAGE_DIR "/origin.db", install.File("origin.db"),
                                   std::filesystem::copy_options::overwrite_existing);
        Install(xml);
        ResetServiceQueryCachesForTesting();

        customer.billing.firstname = L"Erika";
        customer.billing.lastname = L"Beispiel";
        customer.billing.street = L"Lindenweg";
        customer.billing.houseNo = L"7";
        customer.billing.zip = L"10115";
        customer.billing.city = L"Berlin";
        customer.billing.country = L"Deutschland";
        customer.paymentType = kPaymentInAdvance;
    }

    void TearDown() override
    {
        delete wizard;
        wizard = nullptr;
        ResetServiceQueryCachesForTesting();
        DemoOrderFixture::TearDown();
    }

    // A fresh order run with the demo book in its cart, and the summary page
    // entered.
    void Enter()
    {
        delete wizard;
        wizard = nullptr;
        run = std::make_unique<OrderRun>(GetApplication()->GetPriceListStore()->GetModel(),
                                         QueryCoupons, customer);
        Book* book = LoadBookFile(BookPath());
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(run->GetCart().AddDocument(book));
        GuiStyle* style = GetApplication()->GetSkin();
        wizard = new MainDialog(false, style, nullptr, L"Warenkorb");
        page = new CouponDialog(style, wizard, run.get());
        wizard->AddPage(page);
        page->OnEnter();
    }

    // The summary's rows, label to amount.
    std::map<wxString, wxString> Summary() const
    {
        std::map<wxString, wxString> rows;
        auto* prices = dynamic_cast<PricesListBox*>(page->FindWindow(CouponDialog::kPricesList));
        EXPECT_NE(prices, nullptr);
        if (!prices)
            return rows;
        for (int i = 0; i + 1 < int(prices->GetItemCount()); ++i) {
            wxWindow* label = prices->FindWindow(PricesListBox::kFirstRowLabel + 2 * i);
            wxWindow* amount = prices->FindWindow(PricesListBox::kFirstRowAmount + 2 * i);
            if (label && amount)
                rows[label->GetLabel()] = amount->GetLabel();
        }
        return rows;
    }

    // Types `code` into the field as a customer does, after what is there;
    // what the field then holds.
    wxString Type(const wxString& code)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(page->FindWindow(CouponDialog::kCodeField));
        EXPECT_NE(field, nullptr);
        if (!field)
            return wxString();
        field->Clear();
        field->SetInsertionPointEnd();
        field->WriteText(code);
        return field->GetValue();
    }

    void PressRedeem()
    {
        wxCommandEvent press(wxEVT_BUTTON, CouponDialog::kRedeemButton);
        page->HandleWindowEvent(press);
    }

    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    MainDialog* wizard = nullptr;
    CouponDialog* page = nullptr; // the wizard's
};

} // namespace

TEST_F(DemoCodesTest, EachCodeOfTheReadmeFitsTheFieldAndDoesWhatTheTableSays)
{
    for (const Effect& effect : kReadmeTable) {
        SCOPED_TRACE(wxString(effect.code).utf8_string());
        Enter();
        const std::map<wxString, wxString> before = Summary();
        ASSERT_EQ(before.count(kProducts), 1u) << "the cart must be orderable and shippable";
        ASSERT_EQ(before.count(kShipping), 1u);
        const int32_t products = Cents(before.at(kProducts));
        const int32_t shipping = Cents(before.at(kShipping));
        ASSERT_GT(shipping, 0) << "a free shipment must show";
        ASSERT_GT(products, 2500) << "the voucher must fit the book";

        EXPECT_EQ(Type(effect.code).utf8_string(), wxString(effect.code).utf8_string())
            << "the field cut the code";
        MessageBoxRecorder boxes;
        PressRedeem();
        std::map<wxString, wxString> after = Summary();

        if (effect.refused) {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().text, kNotFound);
            EXPECT_EQ(after, before);
            continue;
        }
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last().text.utf8_string();
        const int32_t off =
            effect.productsOff == kTenPercent ? (products + 5) / 10 : effect.productsOff;
        EXPECT_NEAR(Cents(after[kProducts]), products - off, effect.productsOff == kTenPercent)
            << after[kProducts];
        EXPECT_EQ(Cents(after[kShipping]), effect.shippingFree ? 0 : shipping);
        // Everything else (shipments, the payment fee) stays; the subtotal
        // follows the two.
        const int32_t change = (Cents(before.at(kProducts)) - Cents(after[kProducts])) +
                               (shipping - Cents(after[kShipping]));
        EXPECT_EQ(Cents(after[kSubtotal]), Cents(before.at(kSubtotal)) - change);
        for (const auto& [label, amount] : before) {
            if (label != kProducts && label != kShipping && label != kSubtotal &&
                !label.StartsWith(L"Enthaltene USt")) {
                EXPECT_EQ(after[label], amount) << label.utf8_string();
            }
        }
    }
}
