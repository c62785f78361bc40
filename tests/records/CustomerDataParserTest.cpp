/*
 * Feeds small customer documents to the parser and checks which fields of the record they fill.
 * Most tests hand inner XML to Read, which wraps it in a customer document, parses it and returns
 * the record. Two tests drive StatefulParser themselves, because there the order of parsing and
 * taking the record matters, or because the parser runs inside another reader. The finished record
 * belongs to the parser until TakeCustomerData moves it out, which works once per record.
 */
#include "records/CustomerDataParser.h"

#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "tests/records/CustomerXml.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>

namespace {

// The checks here are EXPECT and not ASSERT because the fatal macros need a function returning
// void. A null record can therefore reach the caller, which has to test it with ASSERT_TRUE before
// using it. Tests about the root's attributes replace the default ones.
std::unique_ptr<CustomerData> Read(const std::string& inner,
                                   const std::string& attributes = " mandant=\"7\"")
{
    // Starts as false so that the flag has to be set by the parse for the expectation below to
    // hold.
    bool wellFormed = false;
    std::unique_ptr<CustomerData> data = ReadFromBytes(CustomerDocument(inner, attributes),
                                                       &wellFormed);
    EXPECT_TRUE(wellFormed) << inner;
    EXPECT_TRUE(data) << inner;
    return data;
}

TEST(CustomerDataParserTest, AddressesAreSelectedByType)
{
    // The type is compared with regard to case: "shipping" selects the shipping address, while
    // "Shipping" counts as unknown and goes to billing. The third element therefore adds its
    // street to the billing address that the first one began, and the name and city read earlier
    // stay.
    const auto data = Read(
        "<Address><Lastname>Erster</Lastname><City>Berlin</City></Address>"
        "<Address type=\"shipping\"><Lastname>Zweiter</Lastname><Zip>1010</Zip></Address>"
        "<Address type=\"Shipping\"><Street>Dritte Str.</Street></Address>");
    ASSERT_TRUE(data);
    EXPECT_EQ(L"Erster", data->billing.lastname);
    EXPECT_EQ(L"Berlin", data->billing.city);
    // an unknown type selects billing, like a missing one
    EXPECT_EQ(L"Dritte Str.", data->billing.street);
    EXPECT_EQ(L"Zweiter", data->shipping.lastname);
    EXPECT_EQ(L"1010", data->shipping.zip);
    EXPECT_EQ(L"", data->shipping.city);
    EXPECT_EQ(kAddressBilling, data->billing.GetType());
    EXPECT_EQ(kAddressShipping, data->shipping.GetType());
}

TEST(CustomerDataParserTest, SecondAddressOfATypeOverwritesFieldByField)
{
    // Opening an address does not reset the one it selects. The second element has neither
    // Firstname nor Gender, so "Erika" and "Frau" remain from the first, while Lastname is
    // replaced and City is added.
    const auto data = Read(
        "<Address type=\"billing\"><Firstname>Erika</Firstname><Lastname>Muster</Lastname>"
        "<Gender>Frau</Gender></Address>"
        "<Address type=\"billing\"><Lastname>Schmidt</Lastname><City>Ulm</City></Address>");
    ASSERT_TRUE(data);
    EXPECT_EQ(L"Erika", data->billing.firstname);
    EXPECT_EQ(L"Schmidt", data->billing.lastname);
    EXPECT_EQ(L"Ulm", data->billing.city);
    EXPECT_EQ(kGenderFemale, data->billing.gender);
    EXPECT_TRUE(data->shipping.IsEmpty());
}

TEST(CustomerDataParserTest, ValuesAreCleaned)
{
    // Two kinds of cleaning are at work. Postcode, phone numbers, account number and bank number
    // keep their digits only, so "+49 30 123-456" becomes "4930123456" and loses its plus sign.
    // The other texts lose blanks, tabs and line feeds at both ends but keep those inside, also
    // when the text comes from a CDATA section.
    const auto data = Read(
        "<Address><Zip>D-01067</Zip><Lastname> \t Muster\n</Lastname>"
        "<Street><![CDATA[  Hauptstr. ]]></Street></Address>"
        "<Communication><Telephone>+49 30 123-456</Telephone><Mobile>(0171) 98</Mobile>"
        "<EMail> erika@example.de </EMail></Communication>"
        "<BankAccount><AccountNo>12 34 56</AccountNo><BankNo>370 400 44</BankNo>"
        "<IBAN> DE89 3704 0044 0532 0130 00 </IBAN><BIC>\tCOBADEFFXXX\n</BIC>"
        "<AccountOwner> Erika </AccountOwner></BankAccount>"
        "<Marketing><Campaign> SOMMER </Campaign></Marketing>");
    ASSERT_TRUE(data);
    // The leading zero survives because the postcode is kept as text, not as a number.
    EXPECT_EQ(L"01067", data->billing.zip);
    EXPECT_EQ(L"Muster", data->billing.lastname);
    EXPECT_EQ(L"Hauptstr.", data->billing.street);
    EXPECT_EQ(L"4930123456", data->communication.telephone);
    EXPECT_EQ(L"017198", data->communication.mobile);
    EXPECT_EQ(L"erika@example.de", data->communication.email);
    EXPECT_EQ(L"123456", data->bankAccount.accountNo);
    EXPECT_EQ(L"37040044", data->bankAccount.bankNo);
    EXPECT_EQ(L"DE89 3704 0044 0532 0130 00", data->bankAccount.iban); // trimmed only
    EXPECT_EQ(L"COBADEFFXXX", data->bankAccount.bic);
    EXPECT_EQ(L"Erika", data->bankAccount.accountOwner);
    EXPECT_EQ(L"SOMMER", data->marketing.campaign);
}

TEST(CustomerDataParserTest, UnknownEnumerationTextsGiveTheDefaults)
{
    // The match is exact: "frau" in lower case and "Herr " with a trailing blank both fall back to
    // kGenderFamily, so this text is not trimmed first. The fallback differs from the gender of a
    // fresh record, which is written as "Herr", so even the empty element has an effect.
    const struct {
        const char* gender;
        Gender expected;
    } genders[] = {
        {"Frau", kGenderFemale}, {"Herr", kGenderMale}, {"", kGenderFamily},
        {"frau", kGenderFamily}, {"Herr ", kGenderFamily}, {"Divers", kGenderFamily},
    };
    for (const auto& c : genders) {
        const auto data = Read(std::string("<Address><Gender>") + c.gender
                               + "</Gender></Address>");
        ASSERT_TRUE(data);
        EXPECT_EQ(c.expected, data->billing.gender) << c.gender;
    }
    const struct {
        const char* payment;
        PaymentType expected;
    } payments[] = {
        {"Rechnung", kPaymentInvoice}, {"", kPaymentCashOnDelivery},
        {"PayPal", kPaymentCashOnDelivery}, {"rechnung", kPaymentCashOnDelivery},
    };
    for (const auto& c : payments) {
        // The first Payment sets a value other than the fallback. An unknown text in the second
        // must then bring back kPaymentCashOnDelivery; if it were merely ignored, Giropay would
        // remain and the case would fail.
        const auto data = Read(std::string("<Payment>Giropay</Payment><Payment>") + c.payment
                               + "</Payment>");
        ASSERT_TRUE(data);
        EXPECT_EQ(c.expected, data->paymentType) << c.payment;
    }
    const struct {
        const char* card;
        CardType expected;
    } cards[] = {
        {"Amex", kCardAmex}, {"Mastercard", kCardVisa}, {"", kCardVisa}, {"AMEX", kCardVisa},
    };
    for (const auto& c : cards) {
        // Works like the payment cases: Diners comes first, so "Mastercard" or an empty text has
        // to set kCardVisa actively instead of leaving the earlier card type in place.
        const auto data = Read(std::string("<CreditCard><CardType>Diners</CardType>"
                                           "<CardType>") + c.card + "</CardType></CreditCard>");
        ASSERT_TRUE(data);
        EXPECT_EQ(c.expected, data->creditCard.cardType) << c.card;
    }
}

TEST(CustomerDataParserTest, AttributesOfTheRecord)
{
    // Leading blanks are skipped and digits are read up to the first other character, so "12abc"
    // gives 12. A negative number, a text without a leading number, a missing attribute and a
    // value beyond the 32-bit range such as 99999999999 all give 0.
    const struct {
        const char* attributes;
        int32_t mandant;
    } cases[] = {
        {" mandant=\"12\"", 12},
        {" mandant=\"-5\"", 0},
        {" mandant=\"abc\"", 0},
        {"", 0},
        {" mandant=\"12abc\"", 12}, // the leading number counts
        {" mandant=\" 8\"", 8},
        {" mandant=\"99999999999\"", 0},
    };
    for (const auto& c : cases) {
        const auto data = Read("", c.attributes);
        ASSERT_TRUE(data);
        EXPECT_EQ(c.mandant, data->mandant) << c.attributes;
        EXPECT_EQ(L"", data->clientId);
    }
    // Attributes are found by name, in whatever order they come, and unknown ones do not disturb
    // the rest. Unlike most element texts, their values are not trimmed, so the origin keeps its
    // outer blanks.
    const auto data = Read("", " xmlns=\"urn:anything\" other=\"x\" client=\"abc-1\""
                               " origin=\" web \" mandant=\"3\"");
    ASSERT_TRUE(data);
    EXPECT_EQ(L"abc-1", data->clientId);
    EXPECT_EQ(L" web ", data->origin);
    EXPECT_EQ(3, data->mandant);
}

TEST(CustomerDataParserTest, ValidToDate)
{
    // Only the form year-month-day is accepted. Another order or a month 13 leaves the date unset,
    // and the record itself is still delivered.
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2030-02-28", true}, {"", false}, {"morgen", false}, {"28.02.2030", false},
        {"2030-13-01", false},
    };
    for (const auto& c : cases) {
        const auto data = Read(std::string("<CreditCard><ValidTo>") + c.text
                               + "</ValidTo></CreditCard>");
        ASSERT_TRUE(data);
        EXPECT_EQ(c.valid, data->creditCard.validTo.IsValid()) << c.text;
    }
    const auto data = Read("<CreditCard><ValidTo>2030-02-28</ValidTo></CreditCard>");
    ASSERT_TRUE(data);
    // This constructor gives midnight local time, so the comparison also shows that the parsed
    // date has no time of day.
    EXPECT_EQ(wxDateTime(28, wxDateTime::Feb, 2030), data->creditCard.validTo);
}

TEST(CustomerDataParserTest, MisplacedAndForbiddenElementsAreSkipped)
{
    // Each known element counts only under its proper parent. Telephone directly under the root,
    // Lastname inside Communication, Communication inside Address and Campaign outside Marketing
    // are passed over, and an unknown element takes its whole subtree with it. A Field without a
    // name has no label to match and is dropped.
    const auto data = Read(
        "<Telephone>030999</Telephone>"
        "<Communication><Telephone>030111</Telephone><Lastname>X</Lastname></Communication>"
        "<CreditCard><CardNo>4111111111111111</CardNo><CVV2>737</CVV2>"
        "<CardOwner>ERIKA</CardOwner><CardType>Amex</CardType></CreditCard>"
        "<Unknown><Address><Lastname>Versteckt</Lastname></Address></Unknown>"
        "<Address><Lastname>Muster<Title>Dr.</Title>mann</Lastname>"
        "<Communication><EMail>x@y.de</EMail></Communication></Address>"
        "<Campaign>A</Campaign><Field>ohne Namen</Field>");
    ASSERT_TRUE(data);
    EXPECT_EQ(L"030111", data->communication.telephone);
    // Card number and check number are refused even in their proper place. The card owner and card
    // type that follow them are still read, so skipping them does not end the reading of the card.
    EXPECT_EQ(L"", data->creditCard.cardNo);
    EXPECT_EQ(L"", data->creditCard.cvv2);
    EXPECT_EQ(L"ERIKA", data->creditCard.cardOwner);
    EXPECT_EQ(kCardAmex, data->creditCard.cardType);
    // Text around a skipped child of a leaf is joined; the child is dropped.
    EXPECT_EQ(L"Mustermann", data->billing.lastname);
    EXPECT_EQ(L"", data->billing.title);
    EXPECT_EQ(L"", data->communication.email);
    EXPECT_EQ(L"", data->marketing.campaign);
    EXPECT_TRUE(data->shipping.IsEmpty());
}

TEST(CustomerDataParserTest, FieldForm)
{
    // Written byte by byte as UTF-8, so that a wrong conversion at the expat
    // boundary would lose the "Straße" label.
    const auto data = Read(
        "<Field name=\"Firma\"> Foto AG </Field>"
        "<Field name=\"Vorname\">Erika</Field>"
        "<Field name=\"Nachname\">Muster</Field>"
        "<Field name=\"Stra\xc3\x9f" "e, Hausnummer\">K\xc3\xb6nigsallee 12</Field>"
        "<Field name=\"Postleitzahl\">D-40212</Field>"
        "<Field name=\"Wohnort\">D\xc3\xbcsseldorf</Field>"
        "<Field name=\"Land\">DE</Field>"
        "<Field name=\"Telefon\">+49 211 123</Field>"
        "<Field name=\"E-Mail\"> erika@example.de</Field>"
        "<Field name=\"Kontoinhaber\">Erika Muster</Field>"
        "<Field name=\"Kontonummer\">12 345</Field>"
        "<Field name=\"Bankleitzahl\">300 500 00</Field>"
        "<Field name=\"Kreditinstitut\">Stadtsparkasse</Field>"
        "<Field name=\"Aktionscode\">HERBST</Field>"
        "<Field name=\"Strasse, Hausnummer\">falsch</Field>"
        "<Field name=\"nachname\">falsch</Field>");
    // Labels must match exactly. "Strasse, Hausnummer" and "nachname" stand last in the input, so
    // if either were accepted, its "falsch" would replace the right value. Accepted values are
    // cleaned as in the element form: "D-40212" becomes "40212" and "300 500 00" becomes
    // "30050000".
    ASSERT_TRUE(data);
    EXPECT_EQ(L"Foto AG", data->billing.company);
    EXPECT_EQ(L"Erika", data->billing.firstname);
    EXPECT_EQ(L"Muster", data->billing.lastname);
    EXPECT_EQ(wxString::FromUTF8("K\xc3\xb6nigsallee 12"), data->billing.street);
    // The combined street line is not split, so the "12" stays part of the street and the house
    // number remains empty.
    EXPECT_EQ(L"", data->billing.houseNo);
    EXPECT_EQ(L"40212", data->billing.zip);
    EXPECT_EQ(wxString::FromUTF8("D\xc3\xbcsseldorf"), data->billing.city);
    EXPECT_EQ(L"DE", data->billing.country);
    EXPECT_EQ(L"49211123", data->communication.telephone);
    EXPECT_EQ(L"erika@example.de", data->communication.email);
    EXPECT_EQ(L"Erika Muster", data->bankAccount.accountOwner);
    EXPECT_EQ(L"12345", data->bankAccount.accountNo);
    EXPECT_EQ(L"30050000", data->bankAccount.bankNo);
    EXPECT_EQ(L"Stadtsparkasse", data->bankAccount.bankName);
    EXPECT_EQ(L"HERBST", data->marketing.campaign);
    // Street and house number together fail the address rule until the
    // customer fills in the house number.
    EXPECT_FALSE(data->billing.IsValid());
    EXPECT_TRUE(data->shipping.IsEmpty());

    // The address labels fill the address the latest "Address" selected.
    const auto shipping = Read("<Address type=\"shipping\"/><Field name=\"Wohnort\">Wien</Field>");
    // The Address element is already closed when the Field arrives, so its selection outlasts the
    // element. Without a preceding Address the labels fill billing, as in the first half of this
    // test.
    ASSERT_TRUE(shipping);
    EXPECT_EQ(L"Wien", shipping->shipping.city);
    EXPECT_EQ(L"", shipping->billing.city);
}

TEST(CustomerDataParserTest, TakingTheRecord)
{
    CustomerDataParser reader;
    StatefulParser parser(&reader);
    const std::string bytes = CustomerDocument("<Address><City>Ulm</City></Address>");
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    ASSERT_TRUE(parser.Parse(stream));
    const std::unique_ptr<CustomerData> data = reader.TakeCustomerData();
    ASSERT_TRUE(data);
    EXPECT_EQ(L"Ulm", data->billing.city);
    // The first call moved the record out, so a second one has nothing left to give and returns
    // null.
    EXPECT_FALSE(reader.TakeCustomerData());

    bool wellFormed = false;
    // A foreign root element is not an error: the document parses, but no record comes of it, even
    // though it holds an Address.
    EXPECT_FALSE(ReadFromBytes("<Book><Address><City>Ulm</City></Address></Book>", &wellFormed));
    EXPECT_TRUE(wellFormed);
    // Empty input has no root element and so is not well formed. The flag is still true from the
    // call before, so the next line shows that a failed parse resets it.
    EXPECT_FALSE(ReadFromBytes("", &wellFormed));
    EXPECT_FALSE(wellFormed);

    CustomerDataParser untaken; // deletes its record itself
    StatefulParser other(&untaken);
    // The first stream has been read to its end, so the second parse needs one of its own over the
    // same bytes.
    wxMemoryInputStream again(bytes.data(), bytes.size());
    EXPECT_TRUE(other.Parse(again));
}

// How the book-file and preferences readers use it: as the child reader of
// their "CustomerData" element, taking the record at its end tag.
class BookLikeReader : public ParserDelegate {
public:
    // State 0 is where the document starts and also the answer for an element of no interest; 1
    // means inside Book and 2 inside CustomerData. An uninteresting element such as Page does not
    // disturb state 1 for the siblings after it.
    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString&,
                         ParserDelegate*& child) override
    {
        if (state == 0 && name == L"Book")
            return 1;
        if (state == 1 && name == L"CustomerData") {
            // From here the nested parser receives the contents of the element. It also sees the
            // attributes of this start tag, as the mandant of 5 expected below shows. The pointer
            // refers to a member, so this reader has to stay alive while the parse runs.
            child = &customerReader_;
            return 2;
        }
        return 0;
    }

    void EndElement(int32_t state, const wxString&) override
    {
        // The end tag of CustomerData is reported to this outer reader with the state it returned
        // for the start tag. By then the nested parser has seen the whole element, so the record
        // is complete and can be taken.
        if (state == 2)
            data = customerReader_.TakeCustomerData();
    }

    std::unique_ptr<CustomerData> data;

private:
    CustomerDataParser customerReader_;
};

TEST(CustomerDataParserTest, AsChildReader)
{
    // The Page elements before and after the customer data make sure that control passes to the
    // nested parser and comes back to the outer one.
    const std::string bytes =
        "<Book version=\"2\"><Page/><CustomerData mandant=\"5\"><Address type=\"shipping\">"
        "<City>Graz</City></Address></CustomerData><Page/></Book>";
    BookLikeReader reader;
    StatefulParser parser(&reader);
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    ASSERT_TRUE(parser.Parse(stream));
    ASSERT_TRUE(reader.data);
    EXPECT_EQ(5, reader.data->mandant);
    EXPECT_EQ(L"Graz", reader.data->shipping.city);
}

TEST(CustomerDataParserTest, HugeTextAndDeepNesting)
{
    // 4 << 20 is 4194304 characters. Expat may deliver long text in several pieces, so comparing
    // the lengths shows that the pieces are joined and none is lost.
    const std::string huge(4 << 20, 'x');
    const auto data = Read("<Address><Lastname>" + huge + "</Lastname></Address>");
    ASSERT_TRUE(data);
    EXPECT_EQ(huge.size(), data->billing.lastname.length());

    std::string deep;
    // Deep enough to put a strain on code that would call itself once per level of nesting.
    const int depth = 20000;
    for (int i = 0; i < depth; ++i)
        deep += "<Address>";
    deep += "<City>Tief</City>";
    for (int i = 0; i < depth; ++i)
        deep += "</Address>";
    // Here a leaf element contains 20000 more elements of its own name, with "A" before and "B"
    // after them. The skipped levels have to be counted down exactly, or the "B" would not be
    // added to the outer City.
    std::string deepLeaf = "<Address><City>A";
    for (int i = 0; i < depth; ++i)
        deepLeaf += "<City>";
    for (int i = 0; i < depth; ++i)
        deepLeaf += "</City>";
    deepLeaf += "B</City></Address>";
    const auto nested = Read(deep + deepLeaf);
    ASSERT_TRUE(nested);
    // The second address replaces whatever city the first one left in billing, so this value comes
    // from the nested leaf alone.
    EXPECT_EQ(L"AB", nested->billing.city);
}

} // namespace
