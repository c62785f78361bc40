// The order document: one whole document byte for byte, the variants of
// payment, addresses and positions each against its expected fragment,
// hostile texts that must still give a well-formed document, and the
// stream's state deciding the result. Runs in Europe/Berlin with a fixed
// order time.

#include "model/Book.h"
#include "delivery/Order.h"
#include "delivery/XMLExporter.h"
#include "shop/ShippingMethod.h"
#include "records/CustomerData.h"
#include "tests/support/PictureBookFixtures.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/StringOutputStream.h"
#include "tests/support/XmlTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Builds one complete order in memory, lets a test alter it, sends it through XMLExporter and
// judges the bytes: against a stored file, by searching for fragments, or by parsing them back
// into a tree. OrderFixture owns the customer, the books and the order, so a test alters those
// members first and calls Write last. Customer edits show up without rebuilding the order, while a
// test that replaces the order also drops its positions, invoice lines and shipping method.
// LimitedStream stands in for a target that runs full, which makes the exporter's return value
// testable. W decodes UTF-8 literals, needed wherever a text holds umlauts.
wxString W(const char* text)
{
    return wxString::FromUTF8(text);
}

// 2024-03-01 13:00:00 in Berlin.
const wxDateTime kOrderTime(time_t(1709294400));

// A two-position direct-debit order: IBAN, a voucher line, shipping, two
// tax rates, a shipping address of its own. Tests change what they need
// before Write.
struct OrderFixture {
    OrderFixture()
    {
        customer.mandant = 7;
        customer.clientId = "6f1d2c3a-9b8e-4d7f-a1c2-0000017f3a2b";
        customer.origin = "demo";
        customer.customerNumber = "K-10042";
        CustomerAddress& billing = customer.billing;
        billing.gender = kGenderFemale;
        billing.title = "Dr.";
        billing.firstname = "Erika";
        billing.lastname = "Mustermann";
        billing.street = W("Hauptstraße");
        billing.houseNo = "12a";
        billing.zip = "50667";
        billing.city = W("Köln");
        billing.country = "Deutschland";
        CustomerAddress& shipping = customer.shipping;
        shipping.gender = kGenderMale;
        shipping.company = "Musterfirma GmbH";
        shipping.firstname = "Max";
        shipping.lastname = "Mustermann";
        shipping.nameAddition = "c/o Empfang";
        shipping.street = W("Industriestraße");
        shipping.houseNo = "5";
        shipping.zip = "10115";
        shipping.city = "Berlin";
        shipping.country = "Deutschland";
        customer.communication.telephone = "0221123456";
        customer.communication.email = "erika@example.org";
        customer.communication.optIn = true;
        // IBAN with BIC and account number with bank number are both filled, so a variant can
        // clear one and see which pair the exporter picks.
        BankAccount& account = customer.bankAccount;
        account.accountOwner = "Erika Mustermann";
        account.bankName = W("Sparkasse KölnBonn");
        account.iban = "DE89370400440532013000";
        account.bic = "COLSDE33XXX";
        account.accountNo = "532013000";
        account.bankNo = "37040044";
        // The card is filled although the order pays by direct debit. The invoice variant relies
        // on this to show that neither the card number nor the IBAN reaches the document when the
        // payment type does not call for it.
        CreditCard& card = customer.creditCard;
        card.cardType = kCardVisa;
        card.cardNo = "4111111111111111";
        card.cvv2 = "123";
        card.cardOwner = "Erika Mustermann";
        card.validTo = wxDateTime(31, wxDateTime::Aug, 2027);
        customer.paymentType = kPaymentDirectDebit;

        holiday = maker.Make({});
        holiday->SetPath(W("/home/erika/Fotobücher/Urlaub 2024.vl"));
        holiday->SetCreationTime(1709200000);
        holiday->GetRoot()->SetPackage("Sommerfrische");
        family = maker.Make({});
        family->SetPath("/home/erika/Oma & Opa.vl");
        family->SetCreationTime(1700000000);

        // The order gets a pointer to the customer, not a finished text: variants change the
        // payment type or an address after this line and still find the change in the document.
        order = std::make_unique<Order>(&customer, kOrderTime);
        order->agency = "7";
        order->shippingMethod = kShippingDHL;
        order->SetActionCode(W("FRÜHLING"));
        auto* first = new OrderPosition(holiday.get(), 2);
        first->SetActionCode("BUCH10");
        first->SetAttribute("Papier", "matt");
        first->SetAttribute("Glanzveredelung", "Nein");
        // Beyond 2 GiB: the size must not turn negative.
        first->AddAttachment(
            new OrderAttachment(kAttachmentData, "vl-20240301130000-4711-1.dat", 3221225472));
        // The attachment above is 3221225472 bytes, exactly 3 GiB. Squeezed into a signed 32-bit
        // integer it would read -1073741824.
        order->AddPosition(first);
        auto* second = new OrderPosition(family.get(), 1);
        second->AddAttachment(
            new OrderAttachment(kAttachmentData, "vl-20240301130000-4711-2.dat", 1048576));
        order->AddPosition(second);
        // The arguments are text, single price, quantity and line total in cents, here 3995 * 2 =
        // 7990. The voucher line further down is negative in both price and total.
        order->AddInvoicePosition(
            new InvoicePosition("Fotobuch XL, Hardcover, 4 Seiten", 3995, 2, 7990));
        order->AddInvoicePosition(
            new InvoicePosition("Fotobuch XL, Hardcover, 4 Seiten", 2495, 1, 2495));
        order->AddInvoicePosition(new InvoicePosition(W("Rabatt FRÜHLING"), -1000, 1, -1000));
        order->AddInvoicePosition(new InvoicePosition("Versand DHL", 495, 1, 495));
        order->SetTax(1900, 79);
        order->SetTax(700, 519);
        // The figures must agree with each other: the lines give 7990 + 2495 - 1000 + 495 = 9980,
        // and the subtotal plus both taxes gives 9382 + 79 + 519 = 9980. Changing a price above
        // means changing these and the stored document too.
        order->total = 9980;
        order->subtotal = 9382;
    }

    // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. After a
    // failed write the caller still gets the bytes written so far.
    std::string Write()
    {
        std::string bytes;
        fixtures::StringOutputStream stream(bytes);
        EXPECT_TRUE(XMLExporter(order.get()).Write(stream));
        return bytes;
    }

    PictureBookMaker maker;
    RefPtr<Book> holiday;
    RefPtr<Book> family;
    CustomerData customer;
    // Declared last and therefore destroyed first, while the customer and the books whose raw
    // pointers it was given still exist. Keep it below them.
    std::unique_ptr<Order> order;
};

// Receives bytes up to a limit, then reports a write error.
class LimitedStream : public wxOutputStream {
public:
    explicit LimitedStream(size_t limit) : limit_(limit) {}
    std::string bytes;

protected:
    // Takes what still fits and reports the shortfall. With a limit of 100 and 90 bytes stored, a
    // write of 20 keeps 10, sets the error and returns 10. The stored bytes cannot exceed the
    // limit, so the unsigned subtraction does not wrap.
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t taken = std::min(size, limit_ - bytes.size());
        bytes.append(static_cast<const char*>(buffer), taken);
        // A write that fits exactly leaves the state untouched; the stream with room for the whole
        // document depends on that.
        if (taken < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return taken;
    }

private:
    size_t limit_;
};

} // namespace

TEST(XMLExporterTest, WholeDocumentByteForByte)
{
    OrderFixture f;
    const std::string expected = ReadFileBytes(VELLORA_ORDER_FIXTURES "ExtendedOrder.xml");
    // Stops here when the stored document comes back empty, instead of printing the whole order as
    // a difference.
    ASSERT_FALSE(expected.empty());
    const std::string document = f.Write();
    EXPECT_EQ(expected, document);
    // Equality alone would also accept a stored file that is not well-formed, so the document is
    // parsed as well.
    EXPECT_NE(nullptr, ParseXml(document));
    EXPECT_TRUE(f.order->CheckInvoice());
}

namespace {

struct Variant {
    const char* what;
    // Runs on a freshly built order, just before it is written.
    std::function<void(OrderFixture&)> change;
    // Each must occur in the document, respectively not at all.
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

} // namespace

TEST(XMLExporterTest, Variants)
{
    // The inner lambda copies the type, because it is called long after pay has returned.
    auto pay = [](PaymentType type) {
        return [type](OrderFixture& f) { f.customer.paymentType = type; };
    };
    // Many fragments span several elements and their line breaks, so they check order and
    // adjacency as well as values. The bank entries show that the IBAN decides: with it, an empty
    // BIC becomes an empty element and the account number is left out; without it, the account and
    // bank numbers are written and the BIC is dropped although still set.
    const Variant kVariants[] = {
        {"no positions",
         [](OrderFixture& f) {
             // The replacement has no invoice lines either, hence the zero totals. The order's own
             // Positions element disappears, so Attributes directly follows the shipping address,
             // while the invoice keeps its empty Positions pair.
             f.order = std::make_unique<Order>(&f.customer, kOrderTime);
         },
         {"</ShippingAddress>\n<Attributes><Attribute key=\"Client-Hash\">",
          "<Invoice><InvoiceDate>2024-03-01T13:00:00</InvoiceDate>\n<Subtotal>0</Subtotal>\n"
          "<Total>0</Total>\n<Positions></Positions>\n<TaxPositions></TaxPositions>\n"
          "<Texts></Texts>\n</Invoice>"},
         {"<Positions><Position>", "<Attribute key=\"Aktionscode\">"}},
        {"direct debit with IBAN and empty BIC",
         [](OrderFixture& f) { f.customer.bankAccount.bic.clear(); },
         {"<BankName><![CDATA[Sparkasse KölnBonn]]></BankName>\n<BIC/>\n"
          "<IBAN><![CDATA[DE89370400440532013000]]></IBAN>\n</BankAccount>"},
         {"<BankNumber>", "<AccountNumber>"}},
        {"direct debit without IBAN",
         [](OrderFixture& f) { f.customer.bankAccount.iban.clear(); },
         {"<BankNumber><![CDATA[37040044]]></BankNumber>\n"
          "<AccountNumber><![CDATA[532013000]]></AccountNumber>\n</BankAccount>"},
         {"<BIC>", "<IBAN>"}},
        {"direct debit with an empty account", [](OrderFixture& f) {
             f.customer.bankAccount.Clear();
         }, {"<PaymentMethod>Bankeinzug</PaymentMethod>"}, {"<BankAccount>"}},
        {"card payment", pay(kPaymentCreditCard),
         {"</BillingAddress>\n<CreditCard><CardType>VISA</CardType>\n"
          "<CardNumber><![CDATA[4111111111111111]]></CardNumber>\n"
          "<ExpirationDate>2027-08-31</ExpirationDate>\n"
          "<CardOwner><![CDATA[Erika Mustermann]]></CardOwner>\n<CVV2><![CDATA[123]]></CVV2>\n"
          "</CreditCard>\n</Customer>",
          "<PaymentMethod>Kreditkarte</PaymentMethod>"},
         {"<BankAccount>"}},
        {"card payment with an empty card", [](OrderFixture& f) {
             // Card type and expiry date stay set below, yet no CreditCard element is expected:
             // those two alone do not count as a filled card.
             f.customer.paymentType = kPaymentCreditCard;
             f.customer.creditCard.cardOwner.clear();
             f.customer.creditCard.cardNo.clear();
             f.customer.creditCard.cvv2.clear();
         }, {"</BillingAddress>\n</Customer>"}, {"<CreditCard>"}},
        {"invoice", pay(kPaymentInvoice), {"<PaymentMethod>Rechnung</PaymentMethod>"},
         {"<BankAccount>", "<CreditCard>", "4111111111111111", "DE89370400440532013000"}},
        {"cash on delivery", pay(kPaymentCashOnDelivery),
         {"<PaymentMethod>Nachnahme</PaymentMethod>"}, {"<BankAccount>", "<CreditCard>"}},
        {"prepayment", pay(kPaymentInAdvance), {"<PaymentMethod>Vorauskasse</PaymentMethod>"},
         {"<BankAccount>", "<CreditCard>"}},
        {"Giropay", pay(kPaymentGiropay), {"<PaymentMethod>Giropay</PaymentMethod>"},
         {"<BankAccount>", "<CreditCard>"}},
        {"empty shipping address", [](OrderFixture& f) { f.customer.shipping.Clear(); },
         {"<ShippingMethod>DHL</ShippingMethod>\n<Positions>"}, {"<ShippingAddress>"}},
        {"shipping address holding only a name",
         [](OrderFixture& f) {
             f.customer.shipping.Clear();
             // One filled field is enough to bring the element back. Street, city, zip and country
             // then appear as empty elements, while the unset company and first name are left out.
             f.customer.shipping.lastname = "Schmidt";
         },
         {"<ShippingAddress><Gender>Herr</Gender>\n<Lastname><![CDATA[Schmidt]]></Lastname>\n"
          "<Street/>\n<City/>\n<Zip/>\n<Country/>\n</ShippingAddress>"},
         {}},
        {"no consent", [](OrderFixture& f) { f.customer.communication.optIn = false; },
         {"<Attribute key=\"Opt-In\">N</Attribute>"}, {"<Attribute key=\"Opt-In\">J"}},
        {"a book without file path", [](OrderFixture& f) {
             f.holiday->SetPath("");
             f.family->SetPath("");
             // "Dateiname" must be missing from the whole document, so the old positions have to
             // go along with the paths.
             f.order = std::make_unique<Order>(&f.customer, kOrderTime);
             f.order->AddPosition(new OrderPosition(f.holiday.get(), 1));
         }, {"<Attribute key=\"Erstellungsdatum\">"}, {"Dateiname"}},
        {"a book without creation time", [](OrderFixture& f) {
             f.holiday->SetCreationTime(-1);
             // Added after the time was changed, so the new position sees -1 whether a position
             // reads its book at construction or at export. The attribute stays, with an empty
             // value.
             f.order->AddPosition(new OrderPosition(f.holiday.get(), 1));
         }, {"<Attribute key=\"Erstellungsdatum\"></Attribute>\n<Attribute key=\"Config-Hash\">"},
         {}},
        {"values outside their tables", [](OrderFixture& f) {
             // The casts reach numbers that have no text. The elements are still written, but
             // empty, and no payment details follow.
             f.customer.billing.gender = Gender(3);
             f.customer.paymentType = PaymentType(6);
             f.order->shippingMethod = 2;
         }, {"<BillingAddress><Gender></Gender>", "<PaymentMethod></PaymentMethod>",
             "<ShippingMethod></ShippingMethod>"}, {"<BankAccount>", "<CreditCard>"}},
        {"card type outside its table", [](OrderFixture& f) {
             f.customer.paymentType = kPaymentCreditCard;
             f.customer.creditCard.cardType = CardType(4);
         }, {"<CreditCard><CardType></CardType>"}, {}},
        {"no action codes, no customer number", [](OrderFixture& f) {
             // Both places that carry a code are cleared, the order and its first position, since
             // the search covers the document from end to end.
             f.order->SetActionCode("");
             f.order->GetPosition(0)->SetActionCode("");
             f.customer.customerNumber.clear();
         }, {"<Customer><BillingAddress>"}, {"Aktionscode", "<CustomerNumber>"}},
    };
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.what);
        // A new order for each entry keeps one variant's changes out of the next.
        OrderFixture f;
        v.change(f);
        const std::string document = f.Write();
        EXPECT_NE(nullptr, ParseXml(document)) << document;
        for (const std::string& fragment : v.present)
            EXPECT_NE(std::string::npos, document.find(fragment)) << fragment << "\n" << document;
        for (const std::string& fragment : v.absent)
            EXPECT_EQ(std::string::npos, document.find(fragment)) << fragment << "\n" << document;
    }
}

TEST(XMLExporterTest, NothingTheCustomerTypesBreaksTheDocument)
{
    OrderFixture f;
    f.holiday->SetPath(W("/home/erika/A&B<C\x01>.vl"));
    // These three characters end a CDATA section, the form in which names are written, so the
    // exporter has to break them up for the parser to read the name back whole.
    f.customer.billing.lastname = "Wert]]>Test";
    f.customer.customerNumber = "<K&1>";
    f.order = std::make_unique<Order>(&f.customer, kOrderTime);
    f.order->agency = "]]>";
    auto* position = new OrderPosition(f.holiday.get(), 1);
    // The literal is split because a hex escape takes as many hex digits as follow: "\x02a" would
    // be the single character 0x2A, an asterisk. The name goes into a quoted attribute, hence the
    // quote sign in it; the value becomes element text.
    position->SetAttribute(W("Größe\"&<"), W("\x02" "a<b&c>"));
    f.order->AddPosition(position);
    // XML 1.0 does not allow this control character even as a reference, so it has to be dropped.
    // The space before it must survive.
    f.order->AddInvoicePosition(new InvoicePosition(W("Text ]]> mit <Tag> & \x1f"), 1, 1, 1));

    const std::string document = f.Write();
    auto root = ParseXml(document);
    // Must be fatal, because the lines below follow pointers starting at the root.
    ASSERT_NE(nullptr, root) << document;
    const XmlNode* order = root->Child("Order");
    EXPECT_EQ("<K&1>", order->Child("Customer")->Child("CustomerNumber")->text);
    EXPECT_EQ("Wert]]>Test",
              order->Child("Customer")->Child("BillingAddress")->Child("Lastname")->text);
    EXPECT_EQ("]]>", order->Child("Agency")->text);
    const XmlNode* attributes = order->Child("Positions")->Child("Position")->Child("Attributes");
    // The control characters are gone; everything else reads back.
    EXPECT_EQ("A&B<C>.vl", attributes->Child("Attribute", 0)->text);
    EXPECT_EQ("Dateiname", attributes->Child("Attribute", 0)->Attr("key"));
    // After "Dateiname", "Erstellungsdatum", "Config-Hash" and "Vorlage".
    const XmlNode* option = attributes->Child("Attribute", 4);
    EXPECT_EQ("Größe\"&<", option->Attr("key"));
    EXPECT_EQ("a<b&c>", option->text);
    EXPECT_EQ("Text ]]> mit <Tag> & ",
              root->Child("Invoice")->Child("Positions")->Child("Position")->Child("Text")->text);
}

TEST(XMLExporterTest, TheStreamDecides)
{
    OrderFixture f;
    const size_t whole = f.Write().size();

    // Already in error: nothing is written.
    LimitedStream broken(whole);
    // There would be room for the whole document, so an empty result comes from the error state
    // and not from the limit.
    broken.Reset(wxSTREAM_WRITE_ERROR);
    EXPECT_FALSE(XMLExporter(f.order.get()).Write(broken));
    EXPECT_TRUE(broken.bytes.empty());

    // Failing part-way, and failing at the very last byte.
    for (size_t limit : {size_t(100), whole - 1}) {
        LimitedStream failing(limit);
        EXPECT_FALSE(XMLExporter(f.order.get()).Write(failing)) << limit;
        EXPECT_EQ(limit, failing.bytes.size());
    }

    LimitedStream roomy(whole);
    // The counterpart to the limit one byte shorter: exact room counts as success.
    EXPECT_TRUE(XMLExporter(f.order.get()).Write(roomy));
    EXPECT_EQ(whole, roomy.bytes.size());
}
