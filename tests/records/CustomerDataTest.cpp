/*
 * Checks the customer record as a whole: the XML it writes, how validity and emptiness follow from
 * its parts, what copying and clearing keep, and how client ids are formed. Tests start from a
 * fresh record, from FilledCustomerData or from the smaller ValidCustomerData, and change their
 * own copy. Written output is examined as bytes through WriteToBytes, and the tests near the end
 * send it back through CustomerDataParser to compare both sides. Card number and check number run
 * through several tests: copies in memory carry them, while the written element leaves them out.
 */
#include "records/CustomerData.h"

#include "foundation/Arithmetic.h"
#include "foundation/StatefulParser.h"
#include "foundation/XMLNamespaces.h"
#include "foundation/XMLWriter.h"
#include "records/CustomerDataParser.h"
#include "tests/records/CustomerXml.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/buffer.h>
#include <wx/time.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <string>

namespace {

// The converted text may live in a temporary buffer that ends with this expression, so the bytes
// are copied into a std::string that the caller can keep.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Both address types share this text and differ only in the attribute. Empty texts are written as
// closed tags, while Gender has a value even in a fresh record and so appears with its text.
std::string EmptyAddress(const std::string& type)
{
    return "<Address type=\"" + type
           + "\"><Company/>\n<Gender><![CDATA[Herr]]></Gender>\n<Title/>\n<Firstname/>\n"
             "<Lastname/>\n<NameAddition/>\n<Street/>\n<HouseNo/>\n<Zip/>\n<City/>\n"
             "<Country/>\n</Address>\n";
}

TEST(CustomerDataTest, EmptyRecordIsWrittenInFull)
{
    // The whole output is compared, so element order, line feeds and the form of empty elements
    // are all fixed here. An unset date is written as a start and an end tag, unlike the closed
    // tags of the other empty fields. Payment and card type appear with the values a fresh record
    // has. A change to the writer that alters a single byte has to be repeated in this text.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<CustomerData xmlns=\"" + Utf8(kXMLNamespaceBase) + "/schema/vellora/customer\""
        " mandant=\"0\" client=\"\" origin=\"\">"
        + EmptyAddress("billing") + EmptyAddress("shipping")
        + "<Communication><Telephone/>\n<Mobile/>\n<EMail/>\n</Communication>\n"
          "<Payment><![CDATA[Nachnahme]]></Payment>\n"
          "<BankAccount><AccountOwner/>\n<AccountNo/>\n<BankNo/>\n<BankName/>\n<IBAN/>\n"
          "<BIC/>\n</BankAccount>\n"
          "<CreditCard><CardType><![CDATA[VISA]]></CardType>\n<CardOwner/>\n"
          "<ValidTo></ValidTo>\n</CreditCard>\n"
          "<Marketing><Campaign/>\n</Marketing>\n"
          "</CustomerData>\n";
    EXPECT_EQ(expected, WriteToBytes(CustomerData()));
}

TEST(CustomerDataTest, FilledRecordIsWrittenInOrder)
{
    const std::string bytes = WriteToBytes(FilledCustomerData());
    // The search text runs up to the closing bracket, so it also shows that no further attribute
    // follows origin.
    EXPECT_NE(std::string::npos, bytes.find(" mandant=\"4711\" client=\"0f1e2d3c-4b5a-4968-8776-"
                                            "0123456789ab\" origin=\"web-42\">"));
    EXPECT_NE(std::string::npos, bytes.find("<Payment><![CDATA[Giropay]]></Payment>"));
    EXPECT_NE(std::string::npos, bytes.find("<CardType><![CDATA[Diners]]></CardType>"));
    EXPECT_NE(std::string::npos, bytes.find("<ValidTo>2031-06-30</ValidTo>"));
    // The sharp s appears as the two UTF-8 bytes c3 9f and not as a character reference.
    EXPECT_NE(std::string::npos, bytes.find("<Lastname><![CDATA[Wei\xc3\x9f]]></Lastname>"));
    const char* const order[] = {"<Address type=\"billing\">", "<Address type=\"shipping\">",
                                 "<Communication>", "<Payment>", "<BankAccount>",
                                 "<CreditCard>", "<Marketing>"};
    // Zero works as the starting value because the XML declaration comes first, so no tag can be
    // found at position 0. Each tag must then lie strictly behind the one before it.
    size_t last = 0;
    for (const char* tag : order) {
        const size_t at = bytes.find(tag);
        // Stops the test if a tag is missing; otherwise npos, the largest value, would be stored
        // as the last position and the following tags would fail as well.
        ASSERT_NE(std::string::npos, at) << tag;
        EXPECT_LT(last, at) << tag;
        last = at;
    }
    // Neither the customer number nor the consent flag is part of the element.
    EXPECT_EQ(std::string::npos, bytes.find("K-1001"));
    EXPECT_EQ(std::string::npos, bytes.find("true"));
}

// Card and check numbers reach only the order document, never a book file
// or the preferences.
TEST(CustomerDataTest, CardNumbersAreNeverWritten)
{
    const struct {
        const wchar_t* cardNo;
        const wchar_t* cvv2;
    } cases[] = {
        {L"4111111111111111", L"737"},
        {L"5500000000000004", L"9182"},
        {L"not-a-number-31337", L"<x>]]>"},
    };
    // The third pair does not look like card data at all, so a writer that held back only
    // plausible numbers would fail here.
    for (const auto& c : cases) {
        CustomerData data = FilledCustomerData();
        data.creditCard.cardNo = c.cardNo;
        data.creditCard.cvv2 = c.cvv2;
        // The numbers have to stay out for card payment, where they are in use, as well as for a
        // payment type that ignores them.
        for (PaymentType type : {kPaymentCreditCard, kPaymentCashOnDelivery}) {
            data.paymentType = type;
            const std::string bytes = WriteToBytes(data);
            EXPECT_EQ(std::string::npos, bytes.find(Utf8(c.cardNo))) << Utf8(c.cardNo);
            EXPECT_EQ(std::string::npos, bytes.find(Utf8(c.cvv2))) << Utf8(c.cvv2);
            // The element names are searched for as well, because a value such as "<x>]]>" would
            // be escaped or split on writing and the plain search for it would then miss it.
            EXPECT_EQ(std::string::npos, bytes.find("CardNo"));
            EXPECT_EQ(std::string::npos, bytes.find("CVV2"));
            // The card can also be written on its own, so leaving out the number has to be done by
            // the card's own writer.
            EXPECT_EQ(std::string::npos, WriteToBytes(data.creditCard).find(Utf8(c.cardNo)));
        }
    }
}

// Holds just enough for IsValid: a complete billing address, a telephone number and an email
// address. The payment type stays that of a fresh record, which asks for no bank account or card.
// Shipping stays empty.
CustomerData ValidCustomerData()
{
    CustomerData data;
    data.billing.lastname = L"Muster";
    data.billing.street = L"Hauptstr.";
    data.billing.houseNo = L"5";
    data.billing.zip = L"12345";
    data.billing.city = L"Berlin";
    data.billing.country = L"DE";
    data.communication.telephone = L"030123456";
    data.communication.email = L"erika@example.de";
    return data;
}

// An empty shipping address passes, as in the first case, but once something is entered it must be
// complete: the city alone fails, a full copy of billing passes. Bank account and card are checked
// only if the payment type needs them, so the same empty account is accepted for invoice and
// refused for direct debit.
TEST(CustomerDataTest, ValidationCombinesTheRecords)
{
    struct Case {
        const char* what;
        void (*change)(CustomerData&);
        bool valid;
    };
    const Case cases[] = {
        {"billing and communication", [](CustomerData&) {}, true},
        {"invalid billing", [](CustomerData& d) { d.billing.zip = L"123"; }, false},
        {"half a shipping address", [](CustomerData& d) { d.shipping.city = L"Wien"; }, false},
        {"complete shipping address",
         [](CustomerData& d) { d.shipping.Assign(d.billing); }, true},
        {"invalid communication", [](CustomerData& d) { d.communication.email.clear(); }, false},
        {"direct debit without account",
         [](CustomerData& d) { d.paymentType = kPaymentDirectDebit; }, false},
        {"direct debit with account",
         [](CustomerData& d) {
             // Owner, bank name and IBAN are enough for direct debit; account number, bank number
             // and BIC stay empty here.
             d.paymentType = kPaymentDirectDebit;
             d.bankAccount.accountOwner = L"Erika";
             d.bankAccount.bankName = L"Sparkasse";
             d.bankAccount.iban = L"DE89370400440532013000";
         },
         true},
        {"card payment without card",
         [](CustomerData& d) { d.paymentType = kPaymentCreditCard; }, false},
        {"card payment with card",
         [](CustomerData& d) {
             d.paymentType = kPaymentCreditCard;
             d.creditCard.cardOwner = L"ERIKA";
             d.creditCard.cardNo = L"4111111111111111";
             d.creditCard.cvv2 = L"123";
             // The card's date must lie in the future, so it is worked out from the current time.
             // A fixed date would make this case fail once it had passed.
             d.creditCard.validTo = wxDateTime::Now() + wxDateSpan::Years(1);
         },
         true},
        {"invoice needs nothing more", [](CustomerData& d) { d.paymentType = kPaymentInvoice; },
         true},
        {"identifiers and campaign are not checked",
         [](CustomerData& d) {
             d.mandant = -3;
             d.marketing.campaign = L"??";
         },
         true},
    };
    for (const Case& c : cases) {
        CustomerData data = ValidCustomerData();
        c.change(data);
        EXPECT_EQ(c.valid, data.IsValid()) << c.what;
    }
}

TEST(CustomerDataTest, ClearAndIsEmpty)
{
    CustomerData data = FilledCustomerData();
    EXPECT_FALSE(data.IsEmpty());
    data.Clear();
    EXPECT_TRUE(data.IsEmpty());
    // Shipping needs a check of its own because IsEmpty of the whole record does not look at it,
    // as the second half of this test shows.
    EXPECT_TRUE(data.shipping.IsEmpty());
    // What Clear keeps:
    EXPECT_EQ(L"Commerzbank", data.bankAccount.bankName);
    // The card number outlives Clear, so code that wants the card data gone has to clear
    // creditCard itself.
    EXPECT_EQ(L"4111111111111111", data.creditCard.cardNo);
    EXPECT_EQ(kPaymentGiropay, data.paymentType);
    EXPECT_EQ(4711, data.mandant);
    EXPECT_EQ(L"web-42", data.origin);
    EXPECT_EQ(L"K-1001", data.customerNumber);
    EXPECT_FALSE(data.clientId.empty());
    EXPECT_TRUE(data.communication.optIn);

    // Shipping, bank account and card do not count for emptiness.
    CustomerData other;
    other.shipping.city = L"Wien";
    other.bankAccount.iban = L"DE89";
    other.creditCard.cardOwner = L"X";
    EXPECT_TRUE(other.IsEmpty());
    other.marketing.campaign = L"A";
    EXPECT_FALSE(other.IsEmpty());
    // The campaign is emptied again so that the mobile number alone decides the next expectation.
    other.marketing.campaign.clear();
    other.communication.mobile = L"0171";
    EXPECT_FALSE(other.IsEmpty());
}

TEST(CustomerDataTest, CopiesCopyEveryFieldAndKeepAddressTypes)
{
    const CustomerData original = FilledCustomerData();
    // Starts as a fresh record whose two addresses already have their types. Assignment must fill
    // them without changing those types, whereas the copy constructor builds the addresses anew.
    CustomerData assigned;
    assigned = original;
    const CustomerData constructed(original);
    // The list needs one element type: the address of a non-const and that of a const record
    // differ in type, hence the cast.
    for (const CustomerData* copy : {static_cast<const CustomerData*>(&assigned), &constructed}) {
        // Comparing the output covers the fields that are written. Those the writer leaves out,
        // which are customer number, card number, check number and consent, would go unnoticed and
        // are compared one by one below.
        EXPECT_EQ(WriteToBytes(original), WriteToBytes(*copy));
        EXPECT_EQ(kAddressBilling, copy->billing.GetType());
        EXPECT_EQ(kAddressShipping, copy->shipping.GetType());
        EXPECT_EQ(L"K-1001", copy->customerNumber);
        EXPECT_EQ(L"4111111111111111", copy->creditCard.cardNo);
        EXPECT_EQ(L"737", copy->creditCard.cvv2);
        EXPECT_TRUE(copy->communication.optIn);
    }
}

TEST(CustomerDataTest, SettersStoreTheText)
{
    CustomerData data;
    data.SetClientId(L"id");
    data.SetOrigin(L"origin");
    data.SetCustomerNumber(L"K-1");
    EXPECT_EQ(L"id", data.clientId);
    EXPECT_EQ(L"origin", data.origin);
    EXPECT_EQ(L"K-1", data.customerNumber);
}

// Returns void because ASSERT_EQ requires it. A failed assertion leaves only this function, and
// the calling test goes on.
void ExpectClientIdForm(const wxString& id)
{
    // 32 hex digits in groups of 8, 4, 4, 4 and 12, with four hyphens between them, make 36
    // characters. The length is asserted first because the fixed positions 14 and 19 are read
    // further down.
    ASSERT_EQ(36u, id.length()) << id;
    for (size_t i = 0; i < id.length(); ++i) {
        const wxUniChar c = id[i];
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(L'-', c) << id;
        else
            EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f')) << id;
    }
    // The digit 4 marks a random UUID. In the 20th character the upper two bits must be 1 and 0,
    // which leaves the digits 8, 9, a and b.
    EXPECT_EQ(L'4', id[14]) << id;                        // the 15th character
    EXPECT_NE(wxString::npos, wxString(L"89ab").find(id[19])) << id; // the 20th
}

TEST(CustomerDataTest, EnsureClientIdWithAGivenClock)
{
    // A fixed seed makes the random part of the ids repeat from run to run, so a failure can be
    // reproduced.
    SeedRandomIntForTesting(12345);
    CustomerData data;
    // The time passed in fills exactly 48 bits and appears as the last group of twelve hex digits,
    // in lower case.
    data.EnsureClientId(0x0123456789ABLL);
    ExpectClientIdForm(data.clientId);
    EXPECT_EQ(L"0123456789ab", data.clientId.Right(12));

    // Only the low 48 bits of the time count.
    CustomerData wide;
    // The upper 16 bits, 7FFF, are cut off. What remains is 2a, padded with zeros to twelve
    // digits.
    wide.EnsureClientId(0x7FFF00000000002ALL);
    EXPECT_EQ(L"00000000002a", wide.clientId.Right(12));

    // The random part has its version and variant bits for every draw.
    wxString previous;
    // The time is 1 in each round, so two ids in a row can differ only in their random part.
    for (int i = 0; i < 300; ++i) {
        CustomerData other;
        other.EnsureClientId(1);
        ExpectClientIdForm(other.clientId);
        EXPECT_NE(previous, other.clientId);
        previous = other.clientId;
    }
}

TEST(CustomerDataTest, EnsureClientIdUsesTheLocalClock)
{
    CustomerData data;
    // Taken before and after the call, these two readings enclose the moment at which the id was
    // made. That avoids comparing with an exact time, which could differ by some milliseconds.
    const wxLongLong before = wxGetLocalTimeMillis();
    data.EnsureClientId();
    const wxLongLong after = wxGetLocalTimeMillis();
    ExpectClientIdForm(data.clientId);
    // Reads the last group back as a hexadecimal number. The clock readings are masked to 48 bits
    // in the comparisons because the id keeps no more than that.
    const long long stamp = std::strtoll(Utf8(data.clientId.Right(12)).c_str(), nullptr, 16);
    EXPECT_LE(before.GetValue() & 0xFFFFFFFFFFFFLL, stamp);
    EXPECT_GE(after.GetValue() & 0xFFFFFFFFFFFFLL, stamp);
}

TEST(CustomerDataTest, EnsureClientIdKeepsAnExistingId)
{
    CustomerData data;
    // This text does not have the form of an id, yet neither overload replaces it: being non-empty
    // is enough.
    data.clientId = L"existing";
    data.EnsureClientId();
    data.EnsureClientId(42);
    EXPECT_EQ(L"existing", data.clientId);
}

// Names are typed by users: whatever they hold, the document stays well
// formed and reads back (characters XML cannot carry are dropped).
TEST(CustomerDataTest, AwkwardNamesStayWellFormed)
{
    // "]]>" would end a CDATA section early, and control characters and the code points FFFE and
    // FFFF are not allowed in XML 1.0. The literals are split after the hex escapes because a
    // following B or C would otherwise be read as a further hex digit.
    const struct {
        const wchar_t* typed;
        const wchar_t* readBack;
    } cases[] = {
        {L"Ende]]>Anfang", L"Ende]]>Anfang"},
        {L"]]>", L"]]>"},
        {L"A\x0001" L"B\x001f" L"C", L"ABC"},
        {L"<b>&amp;</b>", L"<b>&amp;</b>"},
        {L"\xfffe" L"X\xffff", L"X"},
    };
    for (const auto& c : cases) {
        CustomerData data;
        // The same text goes into element content and, as the origin, into an attribute. The two
        // need different escaping, so both ways are tried with each text.
        data.billing.lastname = c.typed;
        data.origin = c.typed;
        data.bankAccount.accountOwner = c.typed;
        bool wellFormed = false;
        const std::unique_ptr<CustomerData> read = ReadFromBytes(WriteToBytes(data), &wellFormed);
        EXPECT_TRUE(wellFormed) << wxString(c.typed);
        ASSERT_TRUE(read);
        EXPECT_EQ(c.readBack, read->billing.lastname);
        EXPECT_EQ(c.readBack, read->origin);
        EXPECT_EQ(c.readBack, read->bankAccount.accountOwner);
    }
}

// Writes through a file and reads back from it: everything the element
// carries survives; what it leaves out comes back empty.
TEST(CustomerDataTest, RoundTripThroughAFile)
{
    ScopedTempDir folder;
    // The file name contains a non-ASCII letter, so the conversion of the path is exercised for
    // writing and reading alike.
    const wxString path = folder.WxFile("kunde-\xc3\xa4.xml");
    const CustomerData written = FilledCustomerData();
    {
        wxFileOutputStream file(path);
        ASSERT_TRUE(file.IsOk());
        XMLWriter writer(file);
        EXPECT_TRUE(written.WriteXML(writer));
        // The file is closed, and the result checked, before the same path is opened for reading
        // below.
        ASSERT_TRUE(file.Close());
    }

    CustomerDataParser reader;
    StatefulParser parser(&reader);
    wxFileInputStream file(path);
    ASSERT_TRUE(file.IsOk());
    ASSERT_TRUE(parser.Parse(file));
    const std::unique_ptr<CustomerData> read = reader.TakeCustomerData();
    ASSERT_TRUE(read);

    EXPECT_EQ(written.mandant, read->mandant);
    EXPECT_EQ(written.origin, read->origin);
    EXPECT_EQ(written.clientId, read->clientId);
    // The filled record has a customer number, but the element does not carry it, so the value
    // read is that of a fresh record.
    EXPECT_EQ(L"", read->customerNumber);
    // The pairs hold pointers, so the loop compares the addresses inside the two records without
    // copying them.
    for (const auto& pair : {std::make_pair(&written.billing, &read->billing),
                             std::make_pair(&written.shipping, &read->shipping)}) {
        const CustomerAddress& a = *pair.first;
        const CustomerAddress& b = *pair.second;
        EXPECT_EQ(a.GetType(), b.GetType());
        EXPECT_EQ(a.company, b.company);
        EXPECT_EQ(a.gender, b.gender);
        EXPECT_EQ(a.title, b.title);
        EXPECT_EQ(a.firstname, b.firstname);
        EXPECT_EQ(a.lastname, b.lastname);
        EXPECT_EQ(a.nameAddition, b.nameAddition);
        EXPECT_EQ(a.street, b.street);
        EXPECT_EQ(a.houseNo, b.houseNo);
        EXPECT_EQ(a.zip, b.zip);
        EXPECT_EQ(a.city, b.city);
        EXPECT_EQ(a.country, b.country);
    }
    EXPECT_EQ(written.communication.telephone, read->communication.telephone);
    EXPECT_EQ(written.communication.mobile, read->communication.mobile);
    EXPECT_EQ(written.communication.email, read->communication.email);
    // The consent was set in the written record but is not part of the element; after reading it
    // is off and has to be restored from elsewhere if needed.
    EXPECT_FALSE(read->communication.optIn);
    EXPECT_EQ(written.bankAccount.accountOwner, read->bankAccount.accountOwner);
    EXPECT_EQ(written.bankAccount.accountNo, read->bankAccount.accountNo);
    EXPECT_EQ(written.bankAccount.bankNo, read->bankAccount.bankNo);
    EXPECT_EQ(written.bankAccount.bankName, read->bankAccount.bankName);
    EXPECT_EQ(written.bankAccount.iban, read->bankAccount.iban);
    EXPECT_EQ(written.bankAccount.bic, read->bankAccount.bic);
    EXPECT_EQ(written.creditCard.cardType, read->creditCard.cardType);
    EXPECT_EQ(written.creditCard.cardOwner, read->creditCard.cardOwner);
    EXPECT_EQ(L"", read->creditCard.cardNo);
    EXPECT_EQ(L"", read->creditCard.cvv2);
    ASSERT_TRUE(read->creditCard.validTo.IsValid());
    // The element carries the date as "2031-06-30" without a time of day, so it comes back as
    // midnight and is compared with that fixed date instead of with the written value.
    EXPECT_EQ(wxDateTime(30, wxDateTime::Jun, 2031), read->creditCard.validTo); // midnight
    EXPECT_EQ(written.marketing.campaign, read->marketing.campaign);
    EXPECT_EQ(written.paymentType, read->paymentType);
}

} // namespace
