/*
 * Checks the text of the imprint and the dialog that shows it. BuildText takes a named client
 * string, fills in the address from the current price list and, when asked, appends version,
 * client, credits and a system report; most checks call it directly with fixed report values. The
 * dialog tests run without a price list, which brings up the price question where an address is
 * needed, and look at the finished controls.
 */
#include "shell/Application.h"
#include "shell/ImprintDialog.h"
#include "foundation/ProgramVersion.h"
#include "foundation/platform/ScrollBars.h"
#include "shop/PriceListStore.h"

#include "tests/support/LabClient.h"
#include "tests/support/EventPump.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <string>

namespace {

// "lang" is an imprint of 40 contact lines, longer than the dialog's field.
std::string Strings()
{
    std::string lang;
    for (int line = 1; line <= 40; ++line)
        lang += "Kontakt Zeile " + std::to_string(line) + "\n";
    // The first string holds near misses, a space after the dollar sign and a misspelt field name,
    // which must come through untouched. The second has the field twice, once with a letter right
    // behind it, so replacing only the first or swallowing the "C" would show.
    return "<String name=\"ohne\">Kein Feld hier: $ {address} ${adress}</String>"
           "<String name=\"mehrfach\">A ${address} B ${address}C</String>"
           "<String name=\"lang\">" + lang + "</String>";
}

// The client's strings on the loopback client; a current price list with an
// address, or none.
class ImprintDialogTest : public testing::Test {
protected:
    void TearDown() override { SetPrices(""); }

    // Empty text removes the list instead of writing an empty file; removing one that is not there
    // is no error, so TearDown may call this after any test. Load comes last so that the store
    // follows the file.
    void SetPrices(const std::string& xml)
    {
        PriceListStore* store = GetApplication()->GetPriceListStore();
        if (xml.empty())
            std::filesystem::remove(std::string(store->GetPath().utf8_str()));
        else
            WriteFileBytes(std::string(store->GetPath().utf8_str()), xml);
        store->Load();
    }

    static ImprintDialog::SystemReport Report(const wxString& credit)
    {
        ImprintDialog::SystemReport report;
        report.displayDpi = 120;
        report.fontDpi = 96;
        // Shown in units of 1024: 230400 / 1024 = 225 gives "225K", and the two budgets below
        // appear as "128M" and "85M" in the expected report.
        report.largeImageThreshold = 230400;
        report.largeImageBudget = uint64_t(128) << 20;
        report.smallImageBudget = uint64_t(85) << 20;
        report.dictionaryCredit = credit;
        return report;
    }

    LabClient client{Strings()};
    MessageBoxRecorder boxes;
};

TEST_F(ImprintDialogTest, AddressFieldsAreReplacedPlainTextStaysAsItIs)
{
    SetPrices(R"(<PriceList currency="EUR" expires="2147483000"><Address>Laborweg 1</Address></PriceList>)");
    EXPECT_EQ(ImprintDialog::BuildText("ohne", false, Report("")),
              "Kein Feld hier: $ {address} ${adress}");
    EXPECT_EQ(ImprintDialog::BuildText("mehrfach", false, Report("")),
              "A Laborweg 1 B Laborweg 1C");
    // No string of this name is defined above: the result is empty text, without a message box.
    EXPECT_EQ(ImprintDialog::BuildText("fehlt", false, Report("")), "");
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(ImprintDialogTest, ImprintAddsVersionClientCreditsAndReport)
{
    SetPrices(R"(<PriceList currency="EUR" expires="2147483000"><Address>Laborweg 1</Address></PriceList>)");
    const wxString kReport = "\r\n\r\nSystem-Info\r\nDPI: 120 (Bildschirm), 96 (Schrift)\r\n"
                             "Pixel Cache: 225K / 128M / 85M\r\n";
    const wxString withDictionary =
        ImprintDialog::BuildText("mehrfach", true, Report(L"Deutsches W\u00F6rterbuch: Beispiel"));
    const wxString head = "A Laborweg 1 B Laborweg 1C\r\n\r\nVellora " + GetVersionText() +
                          "\r\nmusterlabor/WEBSHOP\r\n";
    EXPECT_TRUE(withDictionary.StartsWith(head)) << withDictionary;
    EXPECT_TRUE(withDictionary.EndsWith(kReport)) << withDictionary;
    for (const char* credit : {"Independent JPEG Group", "FreeType", "OpenSSL", "2023"})
        EXPECT_NE(withDictionary.Find(credit), wxNOT_FOUND) << credit;
    EXPECT_NE(withDictionary.Find(L"Deutsches W\u00F6rterbuch: Beispiel\r\n"), wxNOT_FOUND);

    // Without a dictionary the only difference is its line.
    const wxString without = ImprintDialog::BuildText("mehrfach", true, Report(""));
    // Taking the one line out of the longer text and comparing the whole also catches a blank line
    // left behind where the credit would have stood.
    wxString expected = withDictionary;
    expected.Replace(L"Deutsches W\u00F6rterbuch: Beispiel\r\n", "");
    EXPECT_EQ(without, expected);
}

TEST_F(ImprintDialogTest, DeclinedPricesStillOpenWithAnEmptyAddress)
{
    // SetPrices is not called, so the constructor has to ask for prices and gets a No. With an
    // empty address "A ${address} B ${address}C" becomes "A  B C", the two spaces being those that
    // stood around the first field.
    ImprintDialog dialog("mehrfach", true, GetApplication()->GetSkin(), nullptr, "Impressum");
    ASSERT_EQ(boxes.Count(), 1u); // the price question, answered No
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("CustomTextCtrl"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->GetValue().StartsWith("A  B C\r\n\r\nVellora "));
    EXPECT_TRUE(field->GetValue().Contains("Pixel Cache: "));
    EXPECT_FALSE(field->IsEditable());
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(dialog.GetClientSize(), wxSize(500, 400));
    EXPECT_EQ(dialog.GetTitle(), "Impressum");
}

// The imprint ended in cut lines with no scroll bar in sight.
TEST_F(ImprintDialogTest, ALongImprintShowsItsScrollBar)
{
    ImprintDialog dialog("lang", false, GetApplication()->GetSkin(), nullptr, "Impressum");
    auto* field = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("CustomTextCtrl"));
    ASSERT_NE(field, nullptr);
    dialog.Show();
    // Overflow is waited for with events running, as the field gets its final layout only once the
    // dialog is shown. It is checked apart from the bar: text that overflows while no bar is shown
    // is the very case this test is there to catch.
    ASSERT_TRUE(DispatchEventsUntil([&] { return GetVerticalScrolling(*field).overflows; }));
    EXPECT_TRUE(GetVerticalScrolling(*field).barShown);
    dialog.Hide();
}

} // namespace
