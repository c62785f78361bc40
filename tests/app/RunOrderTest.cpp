/*
 * Checks RunOrder by its return value and by what it leaves in the application's preferences,
 * namely the cart list and the customer data. A test writes a price file and reloads the price
 * store, fills the cart list, and then sets up whatever will end or answer the order wizard. That
 * must be in place before RunOrder is called, because the wizard runs modally inside the call. The
 * application object, its preferences and its price store outlive a single test, so the fixture
 * undoes its changes in TearDown.
 */
#include "app/RunOrder.h"
#include "shell/Application.h"
#include "shell/MainDialog.h"
#include "document/BookFileRegistry.h"
#include "model/Book.h"
#include "model/BookFactory.h"
#include "model/PersistenceStrategy.h"
#include "order/ShoppingCartDialog.h"
#include "resources/ResourceStore.h"
#include "shop/PriceListStore.h"
#include "shop/UserPrefs.h"

#include "tests/support/ApplicationTestMain.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RegisteredWorkMode.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/modalhook.h>

#include <filesystem>

namespace {

// A parent frame, stored photo books and a price list of the test's
// choosing; the preferences' cart list and customer data are put back
// afterwards.
class RunOrderTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisteredWorkMode(0);
        savedCustomer_ = prefs_.customerData;
        frame_ = new wxFrame(nullptr, wxID_ANY, "Vellora-Designer");
        frame_->Show();
    }

    void TearDown() override
    {
        delete frame_;
        prefs_.cartFiles.clear();
        prefs_.customerData = savedCustomer_;
        std::filesystem::remove(PriceFile());
        // The file must be gone before this reload, or the store would read the test's prices
        // again and hand them to the next test.
        app_.GetPriceListStore()->Load();
    }

    static std::string PriceFile()
    {
        return std::string(
            (GetTestDataFolder() + ResourceStore::GetFileName(ResourceStore::kPriceCacheFile))
                .utf8_str());
    }

    // A price list expiring at `expires` (seconds since 1970).
    void UsePrices(const char* expires)
    {
        // A failed ASSERT returns from the enclosing function, which gtest allows only where that
        // function returns void.
        ASSERT_TRUE(WriteFileBytes(
            PriceFile(), std::string(R"(<PriceList currency="EUR" expires=")") + expires + R"("/>)"));
        app_.GetPriceListStore()->Load();
    }

    wxString StorePhotoBook(const std::string& name)
    {
        RefPtr<Book> book = app_.GetBookFactory()->CreateBook("A4 hoch", "", "Hardcover", 24);
        const wxString path = folder_.WxPath() + wxString::FromUTF8(name);
        std::unique_ptr<PersistenceStrategy> strategy = CreatePersistenceStrategy(path);
        // EXPECT rather than ASSERT, since this function returns a value. The && chain stops at a
        // null book or strategy before either is dereferenced.
        EXPECT_TRUE(book && strategy && strategy->SaveBook(*book)) << path;
        return path;
    }

    // Answers the order wizard with `code`, noting the page it opened on.
    void AnswerWizard(ScriptedDialogs& dialogs, int code)
    {
        // The lambda runs later, inside RunOrder, when this function has already returned, so
        // `code` is captured by value. The fixture outlives the run, so `this` may be captured.
        dialogs.Add([this, code](wxDialog* dialog) {
            auto* wizard = dynamic_cast<MainDialog*>(dialog);
            EXPECT_NE(wizard, nullptr);
            // EXPECT_NE does not stop the lambda, so a dialog of another type must still be kept
            // from the calls below.
            if (wizard) {
                wizardTitle_ = wizard->GetTitle();
                openedOnCart_ =
                    dynamic_cast<ShoppingCartDialog*>(wizard->GetCurrentPage()) != nullptr;
            }
            return code;
        });
    }

    // Declared before prefs_, whose initializer uses it: members are initialized in order of
    // declaration.
    Application& app_ = *GetApplication();
    UserPrefs& prefs_ = *app_.GetUserPrefs();
    CustomerData savedCustomer_;
    ScopedTempDir folder_;
    wxFrame* frame_ = nullptr;
    wxString wizardTitle_;
    bool openedOnCart_ = false;
};

// Lets the next order wizard show and, once its modal run goes, ends it as
// the user does: by closing its window or by pressing Escape.
class WizardEnder : public wxModalDialogHook {
public:
    // The hook is active for the lifetime of the object, so a WizardEnder must exist before the
    // wizard opens and stay in scope until RunOrder returns.
    explicit WizardEnder(bool escape) : escape_(escape) { Register(); }
    ~WizardEnder() override { Unregister(); }

    int Shown() const { return shown_; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* wizard = dynamic_cast<MainDialog*>(dialog)) {
            ++shown_;
            // wxWidgets calls Enter before the dialog is shown, so the ending is queued and runs
            // once events are dispatched. The flag is copied into the lambda, which therefore does
            // not depend on the hook object.
            wizard->CallAfter([wizard, escape = escape_] {
                if (!escape) {
                    wizard->Close();
                    return;
                }
                wxKeyEvent key(wxEVT_CHAR_HOOK);
                key.m_keyCode = WXK_ESCAPE;
                key.SetEventObject(wizard);
                wizard->GetEventHandler()->ProcessEvent(key);
            });
        }
        // wxID_NONE lets the dialog show as usual; another value would be taken as its result
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    const bool escape_;
    int shown_ = 0;
};

TEST_F(RunOrderTest, ClosingTheWizardOrEscapeKeepsTheCartListAndCopiesNothingBack)
{
    // The expiry lies 647 seconds below the largest signed 32-bit number, so the list counts as
    // current.
    UsePrices("2147483000");
    const wxString book = StorePhotoBook("buch.vl");
    prefs_.customerData.bankAccount.iban = "DE89370400440532013000";
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "closed");
        // Filled anew for each pass, so that the Escape pass does not depend on what closing the
        // window left.
        prefs_.cartFiles = wxArrayString();
        prefs_.cartFiles.Add(book);
        WizardEnder ender(escape);
        EXPECT_FALSE(RunOrder(frame_));
        EXPECT_EQ(ender.Shown(), 1);
        ASSERT_EQ(prefs_.cartFiles.size(), 1u);
        EXPECT_EQ(prefs_.cartFiles[0], book);
        EXPECT_EQ(prefs_.customerData.bankAccount.iban, "DE89370400440532013000");
    }
}

TEST_F(RunOrderTest, WithoutCurrentPricesNothingRuns)
{
    // No price list at all, then one that has expired; the download offered
    // is declined.
    for (const char* expires : {"", "1000"}) {
        std::filesystem::remove(PriceFile());
        app_.GetPriceListStore()->Load();
        // The empty string stands for the case without a file; "1000" writes a list that expired
        // long ago.
        if (*expires)
            UsePrices(expires);
        prefs_.cartFiles = wxArrayString();
        // The book need not exist: the cart is not loaded here, so no warning about it joins the
        // two boxes counted below.
        prefs_.cartFiles.Add("/kein/buch.vl");
        MessageBoxRecorder boxes;
        ScriptedDialogs dialogs;
        EXPECT_FALSE(RunOrder(frame_)) << expires;
        ASSERT_EQ(boxes.Count(), 2u) << expires;
        EXPECT_TRUE(boxes.Last().text.StartsWith(
            L"Es konnten keine aktuellen Preise ermittelt werden.\r\nBitte stellen Sie sicher"));
        EXPECT_EQ(boxes.Last().caption, wxTheApp->GetAppDisplayName());
        EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_WARNING));
        EXPECT_EQ(boxes.Last().parent, frame_);
        EXPECT_TRUE(dialogs.Seen().empty());
        ASSERT_EQ(prefs_.cartFiles.size(), 1u);
        EXPECT_EQ(prefs_.cartFiles[0], "/kein/buch.vl");
    }
}

TEST_F(RunOrderTest, EmptyCartListOpensTheEmptyCartPage)
{
    UsePrices("2147483000");
    ScriptedDialogs dialogs;
    AnswerWizard(dialogs, 0);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(RunOrder(frame_));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(wizardTitle_, L"Warenkorb");
    EXPECT_TRUE(openedOnCart_);
    EXPECT_TRUE(prefs_.cartFiles.empty());
}

TEST_F(RunOrderTest, CancelledRunKeepsWhatTheCartHeld)
{
    UsePrices("2147483000");
    wxArrayString stored;
    // With the missing file and the repeated path the list has 14 entries. The missing one takes
    // no place, so buch0 to buch9 remain and buch10 and buch11 are dropped.
    for (int i = 0; i < 12; ++i)
        stored.Add(StorePhotoBook("buch" + std::to_string(i) + ".vl"));
    const wxString missing = folder_.WxPath() + "fehlt.vl";
    prefs_.cartFiles = wxArrayString();
    prefs_.cartFiles.Add(missing);
    for (const wxString& path : stored)
        prefs_.cartFiles.Add(path);
    // A path twice counts once.
    prefs_.cartFiles.Add(stored[0]);
    prefs_.customerData.bankAccount.iban = "DE89370400440532013000";

    ScriptedDialogs dialogs;
    AnswerWizard(dialogs, 0);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(RunOrder(frame_));
    // One box, for the missing file: neither the repeated path nor the books beyond ten raise a
    // warning.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_TRUE(boxes.Last().text.StartsWith(L"Ein Produkt konnte nicht geladen werden."));
    EXPECT_EQ(boxes.Last().caption, missing);
    EXPECT_EQ(boxes.Last().style, long(wxOK | wxICON_WARNING));

    // The cart keeps ten products, in the list's order.
    ASSERT_EQ(prefs_.cartFiles.size(), 10u);
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(prefs_.cartFiles[i], stored[i]);
    // Nothing is copied back: the IBAN stays whole.
    EXPECT_EQ(prefs_.customerData.bankAccount.iban, "DE89370400440532013000");
}

TEST_F(RunOrderTest, CompletedRunKeepsTheCustomerDataButNotTheCard)
{
    UsePrices("2147483000");
    // A reference into the preferences, so the expectations after the run read what RunOrder left
    // there.
    CustomerData& kept = prefs_.customerData;
    kept.billing.lastname = "Muster";
    kept.billing.country = "DE";
    kept.communication.email = "kunde@example.invalid";
    kept.communication.optIn = true;
    kept.bankAccount.accountOwner = "Erika Muster";
    kept.bankAccount.accountNo = "1234567890";
    kept.bankAccount.iban = "DE89370400440532013000";
    kept.creditCard.cardNo = "4111111111111111";
    // A copy taken before the run, to compare the stored card with afterwards.
    const CreditCard card = kept.creditCard;
    prefs_.cartFiles = wxArrayString();
    prefs_.cartFiles.Add(StorePhotoBook("buch.vl"));

    ScriptedDialogs dialogs;
    AnswerWizard(dialogs, 1);
    EXPECT_TRUE(RunOrder(frame_));
    EXPECT_TRUE(prefs_.cartFiles.empty());
    EXPECT_EQ(kept.billing.lastname, "Muster");
    EXPECT_EQ(kept.communication.email, "kunde@example.invalid");
    EXPECT_TRUE(kept.communication.optIn);
    EXPECT_EQ(kept.bankAccount.accountOwner, "Erika Muster");
    // A completed run stores the account number and the IBAN without their last four characters:
    // 1234567890 becomes 123456, and the IBAN shrinks from 22 characters to 18.
    EXPECT_EQ(kept.bankAccount.accountNo, "123456");
    EXPECT_EQ(kept.bankAccount.iban, "DE8937040044053201");
    EXPECT_EQ(kept.creditCard.cardNo, card.cardNo);
}

} // namespace
