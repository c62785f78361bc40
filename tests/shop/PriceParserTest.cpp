// The price-list reader on one document that holds the format's edge cases:
// what is skipped, where options reach, the payment-fee rule, the country
// records, and the texts.

#include "shop/PriceParser.h"

#include "tests/shop/FormatShelf.h"
#include "tests/shop/TextLists.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <limits>
#include <string>

namespace {

// Each comment says what the element after it checks. Weights of "Buch"
// "Hart": 100 packing plus 800 per copy, so 1 to 4 copies weigh 900, 1700,
// 2500 and 3300 and fall into the single-product table's classes in turn.
const char kDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<PriceList currency="EUR">
  <PageLayout name="Buch" tax="700" group="Bücher">
    <!-- before the covers: reaches none -->
    <Options><Option name="Vorab"><Value name="x" price="11"/></Option></Options>
    <Covers>
      <Cover name="Hart">
        <!-- before the cover's prices: reaches nothing -->
        <Options><Option name="Früh"><Value name="x" price="12"/></Option></Options>
        <PageCounts>
          <PageCount count="24" price="2000" weight="800" packing="100">
            <!-- a page-count price of colour matching stays -->
            <Option name="Material"><Value name="ColorMatch" price="50"/></Option>
          </PageCount>
          <PageCount count="26" price="2100" weight="820" packing="100"/>
          <PageCount count="0" price="5" weight="1"/>
          <PageCount count="28" price="2200"/>
          <PageCount count="32" price=" 1200 " weight="850"/>
          <CopyCount count="10"><PageCount count="24" price="15000" weight="8000"/></CopyCount>
        </PageCounts>
        <Options>
          <Option name="Veredelung"><Value name="ja" price="990"/></Option>
          <!-- the cover's price of colour matching gives way to 0 -->
          <Option name="Material"><Value name="ColorMatch" price="300"/></Option>
        </Options>
      </Cover>
      <Cover><PageCounts><PageCount count="40" price="1" weight="1"/></PageCounts></Cover>
    </Covers>
    <Options>
      <Option name="Papier"><Value name="glanz" price="500"/><Value price="7"/></Option>
      <Option><Value name="ohne" price="1"/></Option>
    </Options>
    <Discounts>
      <Discount type="percent" bookCount="5" amount="1000"/>
      <Discount type="Rabatt" bookCount="10" amount="300"/>
      <Discount bookCount="20" amount="0"/>
      <Discount amount="100"/>
    </Discounts>
  </PageLayout>
  <!-- without a name nothing of it counts, its tax rate neither -->
  <PageLayout tax="1900"><Covers><Cover name="Hart"><PageCounts>
    <PageCount count="40" price="1" weight="1"/></PageCounts></Cover></Covers></PageLayout>
  <!-- a tax rate below 0 or above 100 % makes no product, and the fees below stay at 7 % -->
  <PageLayout name="Minus" tax="-1"><Covers><Cover name="Hart"><PageCounts>
    <PageCount count="24" price="100" weight="100"/></PageCounts></Cover></Covers></PageLayout>
  <PageLayout name="Mehr" tax="10001"><Covers><Cover name="Hart"><PageCounts>
    <PageCount count="24" price="100" weight="100"/></PageCounts></Cover></Covers></PageLayout>
  <PaymentMethod name="Rechnung" for="Vellora">
    <Weight max="1000" shippingFee="400" paymentFee="150"/>
    <Weight max="2000" shippingFee="500" paymentFee="150" paymentFeeInclTax="300" extraFee="-300"/>
    <Weight max="3000" shippingFee="600" paymentFee="150" paymentFeeInclTax="250"/>
    <Weight max="4000" shippingFee="1" shippingMethod="Brieftaube"/>
    <Weight max="5000" shippingFee="900" shippingMethod="DHL"/>
  </PaymentMethod>
  <!-- an unknown payment keyword, and no "for": skipped with their classes -->
  <PaymentMethod name="Scheck" for="Vellora"><Weight max="900" shippingFee="2"/></PaymentMethod>
  <PaymentMethod name="Rechnung"><Weight max="900" shippingFee="3"/></PaymentMethod>
  <!-- a second format of the name: its tax rate and group count nowhere but in the fees -->
  <PageLayout name="Buch" tax="1900" group="Andere">
    <Covers>
      <Cover name="Hart"><PageCounts><PageCount count="30" price="2500" weight="900"/></PageCounts></Cover>
      <Cover name="Weich"><PageCounts><PageCount count="24" price="1500" weight="500"/></PageCounts></Cover>
    </Covers>
  </PageLayout>
  <PageLayout name="Kalender">
    <Covers><Cover name="Deckblatt"><PageCounts>
      <PageCount count="12" price="2000" weight="600"/></PageCounts></Cover></Covers>
    <Discounts><Discount type="manual" bookCount="3" amount="1"/></Discounts>
  </PageLayout>
  <Unbekannt><PageLayout name="Versteckt" tax="700"><Covers><Cover name="Hart"><PageCounts>
    <PageCount count="24" price="100" weight="100"/></PageCounts></Cover></Covers></PageLayout></Unbekannt>
  <ProductGroup name="Bücher">
    <Country name="Deutschland">
      <PaymentMethod name="Nachnahme">
        <Weight max="1000" shippingFee="400" shippingFee2="300" paymentFee="600"/>
        <Weight max="2000" shippingFee="500" shippingFee2="700"/>
        <Weight max="3000" shippingFee="600"/>
      </PaymentMethod>
      <PaymentMethod name="Bankeinzug" for="Leinwand"><Weight max="1000" shippingFee="100"/></PaymentMethod>
      <PaymentMethod name="bankeinzug"><Weight max="800" shippingFee="4"/></PaymentMethod>
    </Country>
    <Country name="Nurland"><PaymentMethod name="Vorauskasse"><Weight max="1000"/></PaymentMethod></Country>
    <Country name="Spätland"><PaymentMethod name="Rechnung"><Weight max="1000"/></PaymentMethod></Country>
    <Country><PaymentMethod name="Giropay"><Weight max="1000"/></PaymentMethod></Country>
  </ProductGroup>
  <CountryDefinition name="Frühland" displayName="Frühes Land" zipLength="4"/>
  <ProductGroup name="Kalender"><Country name="Frühland">
    <PaymentMethod name="Kreditkarte"><Weight max="500"/></PaymentMethod></Country></ProductGroup>
  <CountryDefinition name="Spätland" displayName="Spätes Land" zipLength="6"/>
  <CountryDefinition name="Ohneland" displayName="Ohne"/>
  <CountryDefinition name="Nulland" displayName="Null" zipLength="0"/>
  <CountryDefinition name="Namenlos" zipLength="5"/>
  <Message>Sommer &amp; <!-- geteilt -->Sonne</Message>
  <Address>Alte Adresse</Address>
  <Address><![CDATA[Labor & Co.
Hauptstraße 1]]></Address>
</PriceList>
)";

// Runs the reader on a string held in memory. The stream reads the caller's bytes in place and
// does not own them, so they have to outlive it, as they do within this call. A rejected document
// gives null, which callers test before they use the model.
std::unique_ptr<SimplePriceModel> Parse(const std::string& bytes)
{
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    return ParsePriceList(stream);
}

// Parses kDocument anew for each test, so the tests of this fixture share one document but no
// model. A change to an element of that document can shift figures in several of them, because tax
// rates, option scope and country order depend on where an element stands.
class PriceParserTest : public testing::Test {
protected:
    void SetUp() override
    {
        model_ = Parse(kDocument);
        // A null model ends the test here, before its body runs, and the tests below rely on that
        // when they dereference model_ unchecked.
        ASSERT_NE(nullptr, model_);
    }

    const PageLayout& Book() { return shelf_.Layout(L"Buch"); }
    const Cover& Hard() { return shelf_.CoverNamed(L"Hart"); }

    FormatShelf shelf_;
    std::unique_ptr<SimplePriceModel> model_;
};

} // namespace

TEST_F(PriceParserTest, WithoutExpiryTheListIsExpiredAtOnce)
{
    EXPECT_EQ(L"EUR", model_->GetCurrency());
    // The document has no expires attribute, which the reader stores as 0, and an expiry of 0
    // counts as passed.
    EXPECT_EQ(0, model_->GetExpiry());
    EXPECT_TRUE(model_->IsExpired());
}

TEST_F(PriceParserTest, PricesOfEveryPageLayoutOfAName)
{
    struct Case {
        const wchar_t* layout;
        const wchar_t* cover;
        uint32_t pages;
        uint32_t copies;
        int32_t price;
        int32_t weight;
    };
    // A price of -1 with weight 0 is the answer where the list holds no record. The copies
    // multiply price and weight but not the packing: two copies of 26 pages cost 2 x 2100 = 4200
    // and weigh 100 + 2 x 820 = 1740. Ten copies match the copy-count record, whose 15000 and 8000
    // already stand for the whole set and are not multiplied.
    const Case cases[] = {
        {L"Buch", L"Hart", 24, 1, 2000, 900},
        {L"Buch", L"Hart", 26, 2, 4200, 1740},
        {L"Buch", L"Hart", 28, 1, -1, 0},    // no weight: not read
        {L"Buch", L"Hart", 32, 1, 1200, 850}, // blanks around money are allowed
        {L"Buch", L"Hart", 40, 1, -1, 0},    // only under a nameless cover or format
        {L"Buch", L"Hart", 24, 10, 15000, 8000},
        {L"Buch", L"Hart", 30, 1, 2500, 900}, // from the second "Buch"
        {L"Buch", L"Weich", 24, 1, 1500, 500},
        {L"Kalender", L"Deckblatt", 12, 1, -1, 0}, // no tax: no product
        {L"Versteckt", L"Hart", 24, 1, -1, 0},     // inside an unknown element
        {L"Minus", L"Hart", 24, 1, -1, 0},         // read unsigned, 42949672,95 %
        {L"Mehr", L"Hart", 24, 1, -1, 0},          // 100,01 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format(L"%s/%s %u pages, %u copies", c.layout, c.cover, c.pages,
                                      c.copies));
        const auto result = model_->GetPrice(shelf_.Layout(c.layout), shelf_.CoverNamed(c.cover),
                                             c.pages, c.copies, nullptr);
        EXPECT_EQ(c.price, result->price.amount);
        EXPECT_EQ(c.weight, result->weight);
    }
    // The first "Buch" set tax rate and group.
    const auto result = model_->GetPrice(Book(), shelf_.CoverNamed(L"Weich"), 24, 1, nullptr);
    // "Weich" comes only from the second "Buch", whose own 1900 and "Andere" would show here if a
    // later format of the same name could overwrite the product.
    EXPECT_EQ(700u, result->taxRate);
    EXPECT_EQ(wxString::FromUTF8("Bücher"), result->group);
}

TEST_F(PriceParserTest, OptionsReachWhatExistsWhereTheyStand)
{
    struct Case {
        const wchar_t* cover;
        uint32_t pages;
        const wchar_t* option;
        const wchar_t* value;
        int32_t price;
    };
    // Options apply to the covers and page counts read before them. "Papier" stands after "Hart"
    // and reaches it, but "Weich" arrives with a later format and gets no price. For colour
    // matching the page count's own 50 survives, while the cover's 300 ends as 0 at 26 pages.
    const Case cases[] = {
        {L"Hart", 24, L"Veredelung", L"ja", 990},
        {L"Hart", 24, L"Papier", L"glanz", 500},
        {L"Hart", 24, L"Vorab", L"x", 0},
        {L"Hart", 24, L"Früh", L"x", 0},
        {L"Hart", 24, L"Material", L"ColorMatch", 50}, // the page count's own price
        {L"Hart", 26, L"Material", L"ColorMatch", 0},  // the cover's 300 is replaced
        {L"Weich", 24, L"Material", L"ColorMatch", 0},
        {L"Weich", 24, L"Papier", L"glanz", 0}, // the cover came after the options
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format(L"%s %u: %s", c.cover, c.pages, c.option));
        // An option that is not there answers 0, the same as one that costs nothing, so a 0 alone
        // does not tell the two apart; the name lists further down do.
        EXPECT_EQ(c.price, model_->GetOptionPrice(Book(), shelf_.CoverNamed(c.cover), c.pages, 1,
                                                  c.option, c.value)
                               .amount);
    }
    // "Vorab" and "Früh" are missing because they stood before anything they could apply to. The
    // order is that of the cover's options and then the format's, although the page count's own
    // "Material" stands earlier in the document.
    const Texts hard = {L"Veredelung", L"Material", L"Papier"};
    EXPECT_EQ(hard, ToTexts(model_->GetOptionNames(Book(), Hard())));
    // The document gives "Weich" no options, so this one is added by the reader itself, at price
    // 0.
    const Texts soft = {L"Material"};
    EXPECT_EQ(soft, ToTexts(model_->GetOptionNames(Book(), shelf_.CoverNamed(L"Weich"))));
}

TEST_F(PriceParserTest, DiscountsAreKeptWithOrWithoutAProduct)
{
    const DiscountList* book = model_->GetDiscounts(Book(), Hard());
    ASSERT_NE(nullptr, book);
    // Four discounts stand in the document. The one with amount 0 and the one without a bookCount
    // are dropped, and the other two keep their order.
    ASSERT_EQ(2u, book->size());
    EXPECT_EQ(kDiscountPercent, (*book)[0].type);
    EXPECT_EQ(5u, (*book)[0].bookCount);
    EXPECT_EQ(1000, (*book)[0].amount);
    EXPECT_EQ(kDiscountFixed, (*book)[1].type); // an unknown type is "fixed"
    EXPECT_EQ(300, (*book)[1].amount);

    const DiscountList* calendar =
        model_->GetDiscounts(shelf_.Layout(L"Kalender"), shelf_.CoverNamed(L"Deckblatt"));
    // "Kalender" has no tax rate and so makes no product, which is why its price is -1 in the
    // price test, yet its discounts can still be asked for.
    ASSERT_NE(nullptr, calendar);
    ASSERT_EQ(1u, calendar->size());
    EXPECT_EQ(kDiscountManual, (*calendar)[0].type);
}

TEST_F(PriceParserTest, SingleProductFeesByWeightClass)
{
    // 1 to 4 copies of "Buch" weigh 900, 1700, 2500 and 3300.
    struct Case {
        uint32_t copies;
        int32_t method;
        int32_t shippingFee;
        // The net payment fee is taxed at the rate of the last usable page layout before the table
        // in the document, here the first "Buch" with 7 %. The unusable layouts in between leave
        // that rate alone; a usable one inserted there would change the 161.
        int32_t paymentFee;
        int32_t extraFee;
    };
    // The weights pick the classes up to 1000, 2000 and 3000 in turn. The 3300 of four copies
    // would fit the class up to 4000, but that one was dropped for its shipping method, so the
    // class up to 5000 answers with 900 instead of 1.
    const Case cases[] = {
        {1, kShippingPost, 400, 161, 0}, // 150 net at 7 %: 160.5, rounded away from zero
        {2, kShippingPost, 500, 161, 0}, // 300 and -300 add up to 0: as if missing
        {3, kShippingPost, 600, 250, 0}, // given, so the net fee is not used
        {4, kShippingDHL, 900, 0, 0},    // the class of an unknown method is gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copies);
        const auto cost = model_->GetProductShippingCost(Book(), Hard(), 24, c.copies,
                                                         kPaymentInvoice);
        EXPECT_EQ(c.method, cost->method);
        EXPECT_EQ(c.shippingFee, cost->shippingFee.amount);
        EXPECT_EQ(c.paymentFee, cost->paymentFee.amount);
        // In the second row the document's -300 must not come through: once the given fee and the
        // extra fee cancel out, both are ignored and the net fee of 150 is used.
        EXPECT_EQ(c.extraFee, cost->extraFee.amount);
    }
}

TEST_F(PriceParserTest, GroupFeesByCountryAndPaymentMethod)
{
    struct Case {
        int32_t weight;
        // Payment keywords are matched by case: had "bankeinzug" been accepted, its class up to
        // 800 would win at a weight of 700 and charge 4 instead of 100.
        int32_t payment;
        int32_t products;
        int32_t shippingFee;
        int32_t paymentFee;
        int32_t extraFee;
    };
    // Cash on delivery splits 200 off the net fee before tax: (600 - 200) x 1.19 = 476, with the
    // 200 reported as the extra fee. The 19 % comes from the second "Buch", the last format with a
    // tax rate before this group. Classes without a payment fee have no 200 either.
    const Case cases[] = {
        {900, kPaymentCashOnDelivery, 1, 400, 476, 200}, // 600 net at 19 %: 200 untaxed
        {900, kPaymentCashOnDelivery, 2, 400, 476, 200}, // a lower second fee is raised
        {1500, kPaymentCashOnDelivery, 2, 700, 0, 0},
        {2500, kPaymentCashOnDelivery, 2, 600, 0, 0},    // no second fee: the first
        {700, kPaymentDirectDebit, 1, 100, 0, 0},        // "bankeinzug" added no class
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format(L"%d g, payment %d, %d products", c.weight, c.payment,
                                      c.products));
        const auto cost = model_->GetGroupShippingCost(wxString::FromUTF8("Bücher"), c.weight,
                                                       L"Deutschland", c.payment, c.products);
        EXPECT_EQ(c.shippingFee, cost->shippingFee.amount);
        EXPECT_EQ(c.paymentFee, cost->paymentFee.amount);
        EXPECT_EQ(c.extraFee, cost->extraFee.amount);
    }
    // "for" is not read under a country.
    const auto canvas = model_->GetProductShippingCost(
        shelf_.Layout(L"Buch", kProductCanvas), Hard(), 24, 1, kPaymentDirectDebit);
    // 24 pages of "Buch" weigh 900 and would fit the class up to 1000, so the -1 shows that no
    // table was stored for "Leinwand".
    EXPECT_EQ(-1, canvas->shippingFee.amount);
}

TEST_F(PriceParserTest, CountriesFromShippingTablesAndDefinitions)
{
    // Countries are listed in the order in which the document first introduces them, whether by a
    // shipping table or by a definition; the nameless one leaves no entry. Names with umlauts go
    // through FromUTF8, so their conversion does not depend on the locale.
    const Texts names = {L"Deutschland", L"Nurland", wxString::FromUTF8("Spätland"),
                         wxString::FromUTF8("Frühland")};
    EXPECT_EQ(names, ToTexts(model_->GetCountryNames()));

    const Country* germany = model_->GetCountry(L"Deutschland");
    ASSERT_NE(nullptr, germany);
    const std::vector<PaymentType> germanPayments = {kPaymentCashOnDelivery, kPaymentDirectDebit};
    EXPECT_EQ(germanPayments, germany->GetPaymentTypes());
    EXPECT_EQ(L"", germany->GetDisplayName());

    const Country* late = model_->GetCountry(wxString::FromUTF8("Spätland"));
    ASSERT_NE(nullptr, late);
    EXPECT_EQ(wxString::FromUTF8("Spätes Land"), late->GetDisplayName());
    EXPECT_EQ(6, late->GetZipLength());
    // The definition follows the shipping table here, so it must fill in the name and zip length
    // without dropping the payment method already collected.
    EXPECT_TRUE(late->HasPaymentMethod(kPaymentInvoice));

    const Country* early = model_->GetCountry(wxString::FromUTF8("Frühland"));
    ASSERT_NE(nullptr, early);
    EXPECT_EQ(wxString::FromUTF8("Frühes Land"), early->GetDisplayName());
    EXPECT_EQ(4, early->GetZipLength());
    EXPECT_TRUE(early->HasPaymentMethod(kPaymentCreditCard));

    // A definition needs a display name and a zip length above 0: the first of these lacks the
    // length, the second has it at 0, the third lacks the display name. No shipping table names
    // them either, which would create the country anyway.
    for (const char* skipped : {"Ohneland", "Nulland", "Namenlos"})
        EXPECT_EQ(nullptr, model_->GetCountry(skipped)) << skipped;
}

TEST_F(PriceParserTest, TextsArriveWhole)
{
    // An entity and a comment cut this text into pieces that have to be joined without losing the
    // blank before the comment. The second address replaces the first one, and its CDATA keeps the
    // ampersand and the line break as they are.
    EXPECT_EQ(L"Sommer & Sonne", model_->GetMessage());
    EXPECT_EQ(wxString::FromUTF8("Labor & Co.\nHauptstraße 1"), model_->GetAddress());
}

TEST(PriceParserDocumentTest, UnusableDocumentsGiveNoModel)
{
    // In turn: no content, an unclosed root, an end tag that differs in case, a foreign root, a
    // missing currency and a second root. The cut-off document has a readable page layout before
    // it breaks, and still no partial model is handed out.
    const char* const documents[] = {
        "",
        "<PriceList currency=\"EUR\"><PageLayout name=\"A\" tax=\"7\">", // cut off
        "<PriceList currency=\"EUR\"></Pricelist>",
        "<Prices currency=\"EUR\"/>",
        "<PriceList expires=\"5\"><PageLayout name=\"A\" tax=\"7\"/></PriceList>",
        "<PriceList currency=\"EUR\"/><PriceList currency=\"EUR\"/>",
    };
    for (const char* document : documents)
        EXPECT_EQ(nullptr, Parse(document)) << document;
}

// Figures from the network at the ends of the 32-bit range must not wrap:
// the sanitizer build fails on any overflow here.
TEST(PriceParserDocumentTest, HostileFiguresDoNotOverflow)
{
    // The first two weight classes put both ends of the range into the net payment fee, and the
    // third makes the payment-fee rule add 2147483647 and 1, which needs more than 32 bits.
    const auto model = Parse(R"(<PriceList currency="EUR" expires="-2147483648">
      <PageLayout name="A" tax="-1" group="g"><Covers><Cover name="C"><PageCounts>
        <PageCount count="4294967295" price="2147483647" weight="2147483647" packing="2147483647"/>
      </PageCounts></Cover></Covers></PageLayout>
      <PaymentMethod name="Rechnung" for="Vellora">
        <Weight max="-2147483648" paymentFee="-2147483648"/>
        <Weight max="2147483647" paymentFee="2147483647" shippingFee="-2147483648"/>
        <Weight max="5" paymentFeeInclTax="2147483647" extraFee="1"/>
      </PaymentMethod>
      <ProductGroup name="g"><Country name="X"><PaymentMethod name="Rechnung">
        <Weight max="7" shippingFee="2147483647" shippingFee2="-2147483648" paymentFee="2147483647"/>
      </PaymentMethod></Country></ProductGroup>
    </PriceList>)");
    ASSERT_NE(nullptr, model);
    FormatShelf shelf;
    const auto cost = model->GetProductShippingCost(shelf.Layout(L"A"), shelf.CoverNamed(L"C"),
                                                    4294967295u, 1, kPaymentInvoice);
    EXPECT_EQ(-1, cost->shippingFee.amount); // the line's weight leaves 32 bits
    const auto group = model->GetGroupShippingCost(L"g", 7, L"X", kPaymentInvoice, 2);
    // Two products ask for the second fee; at -2147483648 it lies below the first and is raised to
    // it.
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), group->shippingFee.amount);
    // "-1" is no tax rate, so the net fee stays untaxed: less the courier's part.
    EXPECT_EQ(std::numeric_limits<int32_t>::max() - 200, group->paymentFee.amount);
    EXPECT_EQ(200, group->extraFee.amount);
    const auto given = model->GetGroupShippingCost(L"g", 7, L"X", kPaymentInvoice, 1);
    EXPECT_EQ(std::numeric_limits<int32_t>::max(), given->shippingFee.amount);
}

// Money is read only when the whole text is a whole number of cents within
// 32 bits; the shared number rule would read "29.95" as 29 and "1e3" as 1.
// Any other text in any money attribute damages the whole list.
TEST(PriceParserDocumentTest, MoneyIsAWholeNumberOfCentsOrTheListIsDamaged)
{
    // The money attributes of every element that has one.
    const std::string attributes[] = {"PageCount price", "Value price", "Discount amount",
                                      "Weight shippingFee", "Weight shippingFee2",
                                      "Weight paymentFee", "Weight paymentFeeInclTax",
                                      "Weight extraFee"};
    struct Case {
        const char* text;
        bool read;
        int32_t cents;
    };
    // The limits are exact: 2147483647 and -2147483648 are read, one step further on either side
    // is not.
    const Case cases[] = {
        {"2995", true, 2995},
        {"  2995 ", true, 2995},
        {"+2995", true, 2995},
        {"-5", true, -5},
        {"007", true, 7},
        {"2147483647", true, std::numeric_limits<int32_t>::max()},
        {"-2147483648", true, std::numeric_limits<int32_t>::min()},
        {"29.95", false, 0},
        {"29,95", false, 0},
        {"1e308", false, 0},
        {"NaN", false, 0},
        {"0x1000", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"--5", false, 0},
        {"5-", false, 0},
        {"12 34", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"\xef\xbc\x93", false, 0}, // a full-width digit
    };
    for (const std::string& attribute : attributes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(attribute + "=\"" + c.text + "\"");
            // The attribute `name` of `element`: the case's text where the
            // case is about it, 1 cent elsewhere.
            auto money = [&](const std::string& element, const std::string& name) {
                // Exactly one attribute of the document gets the case's text. With "Weight
                // extraFee" and "5-" the result is extraFee="5-" beside shippingFee="1" and the
                // rest. The entries of attributes must match the element and name passed here
                // letter for letter: otherwise 1 stands everywhere and the rows that expect no
                // model fail.
                return name + "=\"" + (element + " " + name == attribute ? c.text : "1") + "\"";
            };
            // Everything but the chosen attribute is well formed and complete, so a null model can
            // be put down to that one text.
            const std::string document =
                "<PriceList currency=\"EUR\"><PageLayout name=\"A\" tax=\"700\" group=\"g\">"
                "<Covers><Cover name=\"C\"><PageCounts><PageCount count=\"24\" weight=\"100\" " +
                money("PageCount", "price") + "><Option name=\"o\"><Value name=\"v\" " +
                money("Value", "price") + "/></Option></PageCount></PageCounts></Cover></Covers>" +
                "<Discounts><Discount bookCount=\"1\" " + money("Discount", "amount") +
                "/></Discounts></PageLayout>" +
                "<ProductGroup name=\"g\"><Country name=\"X\"><PaymentMethod name=\"Rechnung\">" +
                "<Weight max=\"1000\" " + money("Weight", "shippingFee") + " " +
                money("Weight", "shippingFee2") + " " + money("Weight", "paymentFee") + " " +
                money("Weight", "paymentFeeInclTax") + " " + money("Weight", "extraFee") +
                "/></PaymentMethod></Country></ProductGroup></PriceList>";
            const auto model = Parse(document);
            EXPECT_EQ(c.read, model != nullptr);
            if (model && attribute == "PageCount price") {
                FormatShelf shelf;
                // One copy without options returns the figure unmultiplied, so even the two ends
                // of the range compare directly. The discount of one cent from the first copy on
                // does not show, because price is the amount before discounts.
                EXPECT_EQ(c.cents, model->GetPrice(shelf.Layout(L"A"), shelf.CoverNamed(L"C"), 24,
                                                   1, nullptr)
                                       ->price.amount);
            }
        }
    }
}
