// The page driver of tests/support on the demo data: a whole order paid by
// direct debit reaches the drive, and a page that refuses ends the wizard
// with the driver saying which page it was.
#include "DemoOrderFixture.h"

#include "records/CustomerTypes.h"
#include "tests/support/MessageBoxRecorder.h"

#include <wx/dir.h>

namespace {

using OrderPageDriverTest = DemoOrderFixture;

wxArrayString FilesIn(const ScopedTempDir& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder.WxPath(), &files, wxEmptyString, wxDIR_FILES);
    return files;
}

TEST_F(OrderPageDriverTest, DrivesADirectDebitOrderOntoTheDrive)
{
    Install(DemoResourceXml());
    OrderChoices choices;
    choices.payment = L"Bankeinzug";
    choices.iban = L"DE89370400440532013000"; // German: no BIC asked
    MessageBoxRecorder boxes;
    OrderPageDriver driver(choices);

    EXPECT_EQ(RunWizard(driver), 1) << driver.Failure();
    EXPECT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(driver.LastPage(), 4);
    EXPECT_EQ(customer.paymentType, kPaymentDirectDebit);
    EXPECT_EQ(customer.bankAccount.iban, choices.iban);
    EXPECT_TRUE(customer.bankAccount.bic.empty());
    EXPECT_EQ(customer.billing.lastname, L"Beispiel");
    EXPECT_FALSE(customer.communication.optIn);
    EXPECT_EQ(FilesIn(stick).size(), 3u) << "the document, the package and the name file";
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Count(), 1u) << boxes.Boxes().front().text;
}

TEST_F(OrderPageDriverTest, ARefusingPageEndsTheWizardAndIsNamed)
{
    Install(DemoResourceXml());
    OrderChoices choices;
    choices.payment = L"Kreditkarte"; // and no card data
    MessageBoxRecorder boxes;
    OrderPageDriver driver(choices);

    EXPECT_EQ(RunWizard(driver), 0);
    EXPECT_FALSE(driver.Succeeded());
    EXPECT_EQ(driver.LastPage(), 2);
    EXPECT_NE(driver.Failure().Find(L"payment"), wxNOT_FOUND) << driver.Failure();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, L"Bitte geben Sie ein gültiges Ablaufdatum an.");
    EXPECT_TRUE(FilesIn(stick).empty());
}

} // namespace
