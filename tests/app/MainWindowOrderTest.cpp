// A whole order from the main window: "Bestellen" on the saved demo photo
// book runs the order wizard, which the page driver of tests/support takes
// through its five pages as a customer would.
#include "app/DesignerStartUp.h"
#include "app/MainFrameFactory.h"
#include "app/MainWindow.h"
#include "app/RunOrder.h"
#include "shell/Application.h"
#include "controls/CustomNotebook.h"
#include "document/BookDocument.h"
#include "foundation/platform/Drives.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"
#include "shop/UserPrefsStore.h"
#include "records/CustomerData.h"
#include "records/CustomerTypes.h"

#include "tests/support/ApplicationTestMain.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CopyOfThisTest.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/OrderPageDriver.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScopedWorkMode.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char kDemoBook[] = "Fotobuch A4 Hardcover.vl";

// The start-up's main window on the application's document manager, the
// served demo price list; the preferences' customer data as the test found
// it and an empty cart list are put back afterwards (in memory and on
// disk).
class MainWindowOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        prefsPath_ = app_.GetUserPrefsStore()->GetPath();
        hadPrefsFile_ = wxFileExists(prefsPath_);
        savedCustomer_ = app_.GetUserPrefs()->customerData;
        const wxString prices = app_.GetPriceListStore()->GetPath();
        ASSERT_TRUE(wxCopyFile(wxString::FromUTF8(VELLORA_BUILD_DIR "/server/prices/pricelist.xml"),
                               prices));
        ASSERT_TRUE(app_.GetPriceListStore()->Load());
        CreateDocumentManager(app_);
        window_ = dynamic_cast<MainWindow*>(CreateMainFrame(app_, "Vellora-Designer"));
        ASSERT_NE(window_, nullptr);
        window_->Show();
    }

    void TearDown() override
    {
        app_.GetDocumentManager()->CloseDocuments(true);
        delete window_;
        app_.SetMainWindow(nullptr);
        app_.SetDocumentManager(nullptr);
        app_.GetUserPrefs()->customerData = savedCustomer_;
        app_.GetUserPrefs()->cartFiles.clear();
        if (hadPrefsFile_)
            EXPECT_TRUE(app_.SaveUserData());
        else
            wxRemoveFile(prefsPath_);
        wxRemoveFile(app_.GetPriceListStore()->GetPath());
        app_.GetPriceListStore()->Load();
    }

    // The build's demo photo book with its picture folder, copied so that
    // the order leaves the build's own alone; the copy's path.
    wxString CopyDemoBook()
    {
        const fs::path from = VELLORA_BUILD_DIR "/demo-books";
        const fs::path to = books_.Path();
        const std::string pictures = std::string(kDemoBook) + "-Dateien";
        fs::copy_file(from / kDemoBook, to / kDemoBook);
        fs::copy(from / pictures, to / pictures, fs::copy_options::recursive);
        return wxString::FromUTF8((to / kDemoBook).string());
    }

    // Opens a copy of the demo book, shows its overview and clicks
    // "Bestellen" with `stick` offered as the only removable drive; the
    // driver takes the wizard through its pages with `choices`. `atWizard`
    // runs when the wizard is about to open. The copy's path.
    wxString OrderDemoBook(const ScopedTempDir& stick, OrderPageDriver& driver,
                           std::function<void()> atWizard = nullptr)
    {
        const wxString book = CopyDemoBook();
        EXPECT_NE(app_.GetDocumentManager()->CreateDocument(book, wxDOC_SILENT), nullptr);
        EXPECT_NE(window_->GetDocument(), nullptr);
        wxCommandEvent overview(wxEVT_BUTTON, kIdShowOverview);
        window_->ProcessWindowEvent(overview);
        EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageOverview);

        window_->SetOrderRunner([&stick, atWizard](wxWindow* parent) {
            if (atWizard)
                atWizard();
            RunOrder(parent, [&stick](std::vector<std::string>& roots, wxArrayString& labels,
                                      std::vector<int32_t>& kinds) {
                roots.push_back(stick.Path());
                labels.Add(L"STICK");
                kinds.push_back(kDriveRemovable);
            });
        });
        driver.DriveNextWizard();
        wxCommandEvent order(wxEVT_BUTTON, kIdOrder);
        window_->ProcessWindowEvent(order);
        return book;
    }

    Application& app_ = *GetApplication();
    ScopedWorkMode workMode_{RegisteredWorkMode(0)};
    ScopedTempDir books_;
    MainWindow* window_ = nullptr;
    wxString prefsPath_;
    bool hadPrefsFile_ = false;
    CustomerData savedCustomer_;
};

TEST_F(MainWindowOrderTest, BestellenOrdersTheDemoBookByDirectDebitOntoADrive)
{
    // What the preferences knew before: an account number, a consent and a
    // card, all in a file of mode 0600.
    UserPrefs& prefs = *app_.GetUserPrefs();
    prefs.cartFiles.clear();
    CustomerData& known = prefs.customerData;
    known.bankAccount.accountNo = L"1234567890";
    known.bankAccount.bankNo = L"37040044";
    known.communication.optIn = true;
    known.creditCard.cardType = kCardAmex;
    known.creditCard.cardOwner = L"Erika Beispiel";
    known.creditCard.validTo = wxDateTime(1, wxDateTime::Mar, 2031);
    ASSERT_TRUE(app_.SaveUserData());
    const std::string prefsFile(prefsPath_.utf8_str());

    ScopedTempDir stick;
    OrderChoices choices;
    choices.payment = L"Bankeinzug";
    choices.iban = L"DE89370400440532013000"; // German: no BIC asked
    MessageBoxRecorder boxes;
    OrderPageDriver driver(choices);
    OrderDemoBook(stick, driver);

    ASSERT_TRUE(driver.Succeeded()) << driver.Failure();
    EXPECT_EQ(driver.LastPage(), 4);
    wxArrayString delivered;
    wxDir::GetAllFiles(stick.WxPath(), &delivered, wxEmptyString, wxDIR_FILES);
    EXPECT_EQ(delivered.size(), 3u) << "the document, the package and the name file";
    EXPECT_EQ(window_->GetMainNotebook()->GetSelection(), MainWindow::kPageOverview);
    EXPECT_TRUE(prefs.cartFiles.empty());

    // What the preferences keep, once saved as at the end of the run.
    ASSERT_TRUE(app_.SaveUserData());
    struct stat status {};
    ASSERT_EQ(::stat(prefsFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    UserPrefsStore stored(prefsPath_);
    ASSERT_TRUE(stored.Load());
    const UserPrefs& kept = *stored.GetUserPrefs();
    EXPECT_TRUE(kept.cartFiles.empty());
    const CustomerData& customer = kept.customerData;
    const CustomerAddress demo = OrderChoices::DemoAddress();
    EXPECT_EQ(customer.billing.firstname, demo.firstname);
    EXPECT_EQ(customer.billing.lastname, demo.lastname);
    EXPECT_EQ(customer.billing.street, demo.street);
    EXPECT_EQ(customer.billing.houseNo, demo.houseNo);
    EXPECT_EQ(customer.billing.zip, demo.zip);
    EXPECT_EQ(customer.billing.city, demo.city);
    EXPECT_EQ(customer.billing.country, demo.country);
    EXPECT_EQ(customer.communication.telephone, L"0301234567");
    EXPECT_EQ(customer.communication.email, choices.email);
    EXPECT_FALSE(customer.communication.optIn);
    // Account number and IBAN lose their last four characters.
    EXPECT_EQ(customer.bankAccount.accountOwner, choices.accountOwner);
    EXPECT_EQ(customer.bankAccount.bankName, choices.bankName);
    EXPECT_EQ(customer.bankAccount.accountNo, L"123456");
    EXPECT_EQ(customer.bankAccount.bankNo, L"37040044");
    EXPECT_EQ(customer.bankAccount.iban, L"DE8937040044053201");
    EXPECT_TRUE(customer.bankAccount.bic.empty());
    // The card is none of the order's business.
    EXPECT_EQ(customer.creditCard.cardType, kCardAmex);
    EXPECT_EQ(customer.creditCard.cardOwner, L"Erika Beispiel");
    EXPECT_TRUE(customer.creditCard.validTo.IsSameDate(known.creditCard.validTo))
        << customer.creditCard.validTo.FormatISODate();
}

// The preferences used to reach the disk only at a normal exit: a designer
// killed right after an order offered the ordered book again at the next
// start, without the address typed for it. What the disk holds at each
// moment is what such a start would find.
class MainWindowOrderFaultTest : public MainWindowOrderTest {};

TEST_F(MainWindowOrderFaultTest, TheDiskKeepsTheBookTheCartAndTheAddressAsTheyChange)
{
    UserPrefs& prefs = *app_.GetUserPrefs();
    prefs.cartFiles.clear();
    prefs.customerData.billing.lastname = L"Vorher";
    ASSERT_TRUE(app_.SaveUserData());
    struct Disk {
        wxArrayString history;
        wxArrayString cart;
        wxString lastname;
        wxString city;
    };
    const auto onDisk = [this] {
        UserPrefsStore stored(prefsPath_);
        stored.Load();
        const UserPrefs& kept = *stored.GetUserPrefs();
        return Disk{kept.history, kept.cartFiles, kept.customerData.billing.lastname,
                    kept.customerData.billing.city};
    };

    ScopedTempDir stick;
    OrderChoices choices;
    MessageBoxRecorder boxes;
    OrderPageDriver driver(choices);
    Disk atWizard;
    const wxString book = OrderDemoBook(stick, driver, [&] { atWizard = onDisk(); });
    ASSERT_TRUE(driver.Succeeded()) << driver.Failure();

    // The opened book heads the recent list and is in the cart when the
    // wizard opens.
    ASSERT_FALSE(atWizard.history.empty());
    EXPECT_EQ(atWizard.history[0], book);
    EXPECT_EQ(atWizard.cart, wxArrayString(1, &book));
    // Right after the order: an empty cart and the order's address.
    const Disk after = onDisk();
    EXPECT_TRUE(after.cart.empty());
    EXPECT_EQ(after.lastname, OrderChoices::DemoAddress().lastname);
    EXPECT_EQ(after.city, OrderChoices::DemoAddress().city);
}

// Set in the copy of this test binary that the test below starts: that
// copy plays the designer, orders, says so and waits to be killed.
constexpr char kDesignerToKill[] = "VELLORA_DESIGNER_TO_KILL";

// The designer killed right after the order was handed over: the next start
// finds an empty cart, so the ordered book is not offered again, and the
// address typed for the order.
TEST_F(MainWindowOrderFaultTest, ADesignerKilledRightAfterAnOrderLeavesTheCartEmptyAndTheAddress)
{
    if (IsCopyOfThisTest(kDesignerToKill)) {
        UserPrefs& prefs = *app_.GetUserPrefs();
        prefs.cartFiles.clear();
        prefs.customerData.billing.lastname = L"Vorher";
        ASSERT_TRUE(app_.SaveUserData());
        ScopedTempDir stick;
        OrderChoices choices;
        MessageBoxRecorder boxes;
        OrderPageDriver driver(choices);
        const wxString book = OrderDemoBook(stick, driver);
        ASSERT_TRUE(driver.Succeeded()) << driver.Failure();
        SayAndWaitToBeKilled("bestellt\t" + std::string(prefsPath_.utf8_str()) + "\t" +
                             std::string(book.utf8_str()));
    }

    // The copy's files (its per-user folder, the book, the stick) land in
    // this folder: nothing of the killed copy outlives the test.
    ScopedTempDir temp;
    ChildProcess designer;
    ASSERT_TRUE(StartCopyOfThisTest(designer, kDesignerToKill, temp.Path()));
    std::string line;
    ASSERT_TRUE(WaitForLine(designer, "bestellt\t", line)) << "the designer did not order: " << line;
    designer.Kill();

    const size_t tab = line.find('\t', 9);
    const wxString prefsFile = wxString::FromUTF8(line.substr(9, tab - 9));
    const wxString book = wxString::FromUTF8(line.substr(tab + 1));
    UserPrefsStore stored(prefsFile);
    ASSERT_TRUE(stored.Load());
    const UserPrefs& kept = *stored.GetUserPrefs();
    EXPECT_TRUE(kept.cartFiles.empty());
    EXPECT_EQ(kept.customerData.billing.lastname, OrderChoices::DemoAddress().lastname);
    EXPECT_EQ(kept.customerData.billing.city, OrderChoices::DemoAddress().city);
    ASSERT_FALSE(kept.history.empty());
    EXPECT_EQ(kept.history[0], book);
}

} // namespace
