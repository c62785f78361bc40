// The cart demonstration: the demo books in a cart with the demo price list
// and the demo coupon answers.

#include <gtest/gtest.h>

#include <wx/process.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include <vector>

namespace {

wxString RunCartReport(const std::vector<wxString>& args)
{
    const wxString tool = wxString::FromUTF8(CART_REPORT_TOOL);
    std::vector<const wchar_t*> argv{tool.wc_str()};
    for (const wxString& arg : args)
        argv.push_back(arg.wc_str());
    argv.push_back(nullptr);
    wxProcess process;
    process.Redirect();
    EXPECT_EQ(0, wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NODISABLE, &process));
    wxStringOutputStream out;
    process.GetInputStream()->Read(out);
    return out.GetString();
}

TEST(CartReportToolTest, RedeemsTheDemoCodes)
{
    const wxString text = RunCartReport({});
    for (const wchar_t* expected :
         {L"FOTO5: 4 applied", L"GESCHENK25: 4 applied", L"PORTOFREI: 4 applied",
          L"SOMMER10: 4 applied", L"FREMD: 1 not found", L"UNBEKANNT: 1 not found",
          L"free by PORTOFREI", L"action code SOMMER10", L"contained VAT 7,00 %",
          L"contained VAT 19,00 %", L"Orderable: yes, shippable: yes"})
        EXPECT_NE(wxNOT_FOUND, text.Find(expected)) << expected << "\n" << text;
}

// The summary's way of showing money: the fee row named after the chosen
// method as the demo client names it, discounts taken off as negative
// amounts, and the client's shipping note beside what the cart charges.
TEST(CartReportToolTest, NamesTheFeeAfterTheMethodAndShowsDiscountsNegative)
{
    struct Case {
        std::vector<wxString> args;
        std::vector<const wchar_t*> expected;
    };
    const Case cases[] = {
        {{},
         {L"payment fee (Rechnungsgebühr)", L"code FOTO5 EUR -5,00",
          L"code GESCHENK25 EUR -25,00", L"action code SOMMER10   EUR -",
          L"Shipping note: Versand innerhalb Deutschlands ab 3,95 Euro je Sendung"}},
        {{L"--payment", L"Nachnahme", L"FOTO5"},
         {L"payment fee (Nachnahmegebühr)   EUR 4,76", L"extra fee        EUR 2,00"}},
        {{L"--payment", L"Kreditkarte", L"FOTO5"}, {L"payment fee (Kreditkartengebühr)"}},
    };
    for (const Case& c : cases) {
        const wxString text = RunCartReport(c.args);
        for (const wchar_t* expected : c.expected)
            EXPECT_NE(wxNOT_FOUND, text.Find(expected)) << expected << "\n" << text;
        EXPECT_EQ(wxNOT_FOUND, text.Find(L"Nachnahme)")) << "the demo client names the fee of every method";
    }
}

TEST(CartReportToolTest, ACountryWithoutShippingForThePaymentIsNotShippable)
{
    const wxString text = RunCartReport({L"--payment", L"Vorauskasse", L"--country", L"Schweiz",
                                         L"foto5"});
    EXPECT_NE(wxNOT_FOUND, text.Find(L"FOTO5: 4 applied")) << text;
    EXPECT_NE(wxNOT_FOUND, text.Find(L"shippable: no")) << text;
}

} // namespace
