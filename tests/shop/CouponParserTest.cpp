// Reading the coupon server's answers, and what a coupon takes off.

#include "shop/CouponParser.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

// Feeds literal answers from memory to ParseCoupons and checks the rules that come out, then
// checks what a rule takes off a price. The first test walks a table of documents, in which a row
// without expected rules stands for a null result, not for an empty list. The failing stream goes
// to ParseCoupons directly, and the price test builds its Coupon objects by hand, so its results
// do not depend on the parser.
std::unique_ptr<CouponList> Parse(const std::string& xml)
{
    wxMemoryInputStream stream(xml.data(), xml.size());
    return ParseCoupons(stream);
}

// `inner` inside `depth` levels of unknown elements.
std::string Nested(int depth, const std::string& inner)
{
    // Opens and closes the same number of elements, so the result is well-formed whenever `inner`
    // is.
    std::string xml;
    for (int i = 0; i < depth; ++i)
        xml += "<a>";
    xml += inner;
    for (int i = 0; i < depth; ++i)
        xml += "</a>";
    return xml;
}

struct Expected {
    CouponType type;
    int32_t mandant;
    int32_t amount;
    const wchar_t* provides;
    const wchar_t* required;
};

struct AnswerCase {
    const char* what;
    std::string xml;
    std::vector<Expected> coupons; // empty: null
};

// Only a Discount directly below the Coupon root makes a rule, so the 9 under 200 levels is
// dropped and the 7 after them stays. An amount that is 0, missing or unreadable drops the rule,
// while -250 is kept. A missing mandant gives -1 but an unreadable one 0, and a missing or
// differently spelled type, such as Percent, falls back to fixed. A document that breaks off gives
// null even when a complete Discount came before the break.
const AnswerCase kAnswers[] = {
    {"one percent rule", R"(<Coupon mandant="17"><Discount type="percent" amount="1500"/></Coupon>)",
     {{kCouponPercent, 17, 1500, L"", L""}}},
    {"amount 0", R"(<Coupon mandant="17"><Discount type="fixed" amount="0"/></Coupon>)", {}},
    {"no amount", R"(<Coupon mandant="17"><Discount type="fixed"/></Coupon>)", {}},
    {"an amount that does not read", R"(<Coupon mandant="17"><Discount amount="viel"/></Coupon>)",
     {}},
    {"no mandant", R"(<Coupon><Discount amount="5"/><Discount amount="6"/></Coupon>)",
     {{kCouponFixed, -1, 5, L"", L""}, {kCouponFixed, -1, 6, L"", L""}}},
    {"a mandant that does not read", R"(<Coupon mandant="x"><Discount amount="5"/></Coupon>)",
     {{kCouponFixed, 0, 5, L"", L""}}},
    {"no type", R"(<Coupon mandant="1"><Discount amount="500"/></Coupon>)",
     {{kCouponFixed, 1, 500, L"", L""}}},
    {"an unknown type", R"(<Coupon mandant="1"><Discount type="Percent" amount="500"/></Coupon>)",
     {{kCouponFixed, 1, 500, L"", L""}}},
    {"document order, texts unchanged",
     R"(<Coupon mandant="3"><Discount type="shipping" amount="1" provides=" frei "/>)"
     R"(<Other amount="9"/><Discount type="fixed" amount="-250" requires="A4 &amp; A5" )"
     R"(provides="Gruß"/></Coupon>)",
     {{kCouponShipping, 3, 1, L" frei ", L""}, {kCouponFixed, 3, -250, L"Gruß", L"A4 & A5"}}},
    {"a nested Discount is not a rule",
     R"(<Coupon mandant="3"><Group><Discount amount="5"/></Group></Coupon>)", {}},
    {"a rule after deep unknown nesting",
     "<Coupon mandant=\"3\">" + Nested(200, "<Discount amount=\"9\"/>")
         + "<Discount amount=\"7\"/></Coupon>",
     {{kCouponFixed, 3, 7, L"", L""}}},
    {"another root", R"(<Coupons mandant="1"><Discount amount="500"/></Coupons>)", {}},
    {"an empty Coupon", R"(<Coupon mandant="1"/>)", {}},
    {"malformed", R"(<Coupon mandant="1"><Discount amount="500"></Coupon>)", {}},
    {"cut off", R"(<Coupon mandant="1"><Discount amount="500"/>)", {}},
    {"no document", "", {}},
};

TEST(CouponParserTest, ReadsTheRulesOfAnAnswer)
{
    for (const AnswerCase& c : kAnswers) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<CouponList> coupons = Parse(c.xml);
        if (c.coupons.empty()) {
            EXPECT_EQ(nullptr, coupons);
            // The checks below dereference the list, so a row that expects null must end here.
            continue;
        }
        ASSERT_NE(nullptr, coupons);
        // The loop indexes the parsed list by the expected count, so a differing size has to stop
        // the test first.
        ASSERT_EQ(c.coupons.size(), coupons->size());
        for (size_t i = 0; i < c.coupons.size(); ++i) {
            const Expected& expected = c.coupons[i];
            const Coupon& coupon = (*coupons)[i];
            EXPECT_EQ(expected.type, coupon.type) << i;
            EXPECT_EQ(expected.mandant, coupon.mandant) << i;
            EXPECT_EQ(expected.amount, coupon.amount) << i;
            EXPECT_EQ(wxString(expected.provides), coupon.provides) << i;
            EXPECT_EQ(wxString(expected.required), coupon.required) << i;
        }
    }
}

// A stream that failed before the read starts.
class BrokenStream : public wxInputStream {
public:
    // The error state is set before the first read, and OnSysRead delivers no bytes either, so a
    // reader that ignores the state still gets nothing.
    BrokenStream() { m_lasterror = wxSTREAM_READ_ERROR; }

protected:
    size_t OnSysRead(void*, size_t) override { return 0; }
};

TEST(CouponParserTest, AnUnreadableStreamGivesNull)
{
    BrokenStream stream;
    EXPECT_EQ(nullptr, ParseCoupons(stream));
}

TEST(CouponParserTest, CouponsTakeTheirShare)
{
    struct Case {
        CouponType type;
        int32_t amount;
        int32_t price;
        int32_t discount;
    };
    // A percent amount counts hundredths of a percent: 1500 is 15 %, so 2990 * 1500 / 10000 =
    // 448.5 becomes 449, and 10000 takes the whole price of 123. A fixed amount ignores the price,
    // and a shipping coupon takes nothing off it.
    const Case cases[] = {
        {kCouponPercent, 1500, 2990, 449}, // 448.5 rounds away from zero
        {kCouponPercent, 1500, -2990, -449},
        {kCouponPercent, 10000, 123, 123},
        {kCouponFixed, 500, 2990, 500},
        {kCouponFixed, 500, 100, 500}, // more than the price: the cart deals with it
        {kCouponShipping, 1, 2990, 0},
        {kCouponShipping, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const Coupon coupon(c.type, 1, c.amount, L"", L"");
        EXPECT_EQ(c.discount, coupon.GetDiscount(c.price)) << c.type << " " << c.price;
    }
}

} // namespace
