// How the order summary names the payment fee and shows discounts: the row
// takes the client's name for the chosen method's fee, and never names a
// method the customer did not choose.

#include "cart/SummaryTexts.h"

#include "records/CustomerTypes.h"
#include "tests/support/ClientStoreTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class SummaryTextsTest : public ClientStoreTest {};

} // namespace

TEST_F(SummaryTextsTest, TheFeeRowIsNamedAfterTheChosenMethod)
{
    // The client names the invoice fee, leaves the cash-on-delivery name
    // empty and says nothing of the others.
    UseArchive(fixtures::ResourceArchiveBuilder().Section(
        "Strings", "<Strings><String name=\"paymentfee-Rechnung\">Rechnungsgebühr</String>"
                   "<String name=\"paymentfee-Nachnahme\"></String></Strings>"));
    struct Case {
        int32_t payment;
        const wchar_t* label;
    };
    const Case cases[] = {
        {kPaymentInvoice, L"Rechnungsgebühr"},
        {kPaymentCashOnDelivery, L"Nachnahme"}, // an empty name counts as none
        {kPaymentCreditCard, L"Kreditkarte"}, // unnamed: the method's own name
        {kPaymentGiropay, L"Giropay"},
        {17, L"Nachnahme"}, // no payment type at all: the row's plain name
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.label, PaymentFeeLabel(c.payment)) << c.payment;
}

TEST(SummaryTextsFormatTest, DiscountsShowAsAmountsTakenOff)
{
    struct Case {
        int32_t amount;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {500, L"EUR -5,00"},
        {1, L"EUR -0,01"},
        {0, L"EUR 0,00"},
        {std::numeric_limits<int32_t>::min(), L"EUR 21474836,47"}, // no 32-bit opposite
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, FormatDiscount(c.amount, L"EUR")) << c.amount;
}
