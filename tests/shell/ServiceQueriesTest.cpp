/*
 * Checks how voucher codes are normalised, how the answer of the BIC check is read, and how
 * voucher, BIC and account queries behave against a loopback server. The fixture writes the
 * server's answers to disk and empties the query caches around each test. Most server tests then
 * compare the result with the number of requests counted: an unchanged count means that the cache
 * answered or that nothing was sent. Results of the checks are 0 for valid, 1 for invalid and 2
 * for undecided, and an undecided one is not kept.
 */
#include "shell/ServiceQueries.h"

#include "tests/support/LabClient.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <filesystem>
#include <memory>
#include <string>

using fixtures::LoopbackServer;

namespace {

// One character outside letters, digits and hyphen empties the whole code instead of being
// dropped: "ab 12" becomes "", not "AB12". A hyphen alone passes.
TEST(ServiceQueriesTest, CodesAreCapitalsOrNothing)
{
    struct Case {
        const char* code;
        const char* normal;
    };
    const Case kCases[] = {
        {"ab-12", "AB-12"}, {"SOMMER10", "SOMMER10"}, {"", ""},      {"ab 12", ""},
        {"ab_12", ""},      {"gr\xC3\xBCn", ""},      {"a\tb", ""}, {"-", "-"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NormalizeCode(wxString::FromUTF8(c.code)), c.normal);
    }
}

TEST(ServiceQueriesTest, BicAnswerIsComparedExactlyOnItsFirstFifteenBytes)
{
    struct Case {
        std::string bytes;
        int result;
    };
    // Nothing is trimmed and case counts, so "VALID\n" and "valid" are undecided. The explicit
    // length 15 keeps the zero byte and the text behind it in the string; without it the
    // constructor would stop after "VALID". The repeated INVALID is 21 bytes long, and its first
    // fifteen, "INVALIDINVALIDI", match neither word.
    const Case kCases[] = {
        {"VALID", 0},
        {"INVALID", 1},
        {"VALID\n", 2},
        {"VALID ", 2},
        {"valid", 2},
        {std::string("VALID\0 und mehr", 15), 0}, // up to the first zero byte
        {"INVALIDINVALIDINVALID", 2},
        {std::string(1 << 20, 'V'), 2},
        {"", 2},
        {"\xFF\xFEV", 2},
    };
    for (const Case& c : kCases) {
        // Cut to 20 bytes so that a failure in the megabyte case does not flood the output.
        SCOPED_TRACE(c.bytes.substr(0, 20));
        wxMemoryInputStream stream(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(ReadBICAnswer(stream), c.result);
        EXPECT_LE(stream.TellI(), 15); // the rest is never read
    }
}

// The lab routes of the loopback server play the voucher server and the
// check services.
class ServiceQueriesServerTest : public testing::Test {
protected:
    // Resetting the server clears its request counts and any forced status or body; resetting the
    // caches keeps an earlier test's answers from standing in for requests that this one counts.
    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning());
        server.Reset();
        ResetServiceQueryCachesForTesting();
        const std::string root = server.FilesRoot();
        std::filesystem::create_directories(root + "coupon");
        std::filesystem::create_directories(root + "check");
        WriteFileBytes(root + "coupon/SOMMER10.xml",
                       R"(<Coupon mandant="1002"><Discount type="percent" amount="1000"/></Coupon>)");
        WriteFileBytes(root + "coupon/FREMD.xml",
                       R"(<Coupon mandant="9999"><Discount type="fixed" amount="500"/></Coupon>)");
        // Ends in the middle of a tag, so it cannot be parsed although its client number is the
        // right one.
        WriteFileBytes(root + "coupon/KAPUTT.xml", "<Coupon mandant=\"1002\"><Disc");
        // Lists BICs in their eleven-character form only; the eight-character ones the tests ask
        // for must find the same rows.
        WriteFileBytes(root + "check/bic.txt", "DEUTDEFFXXX VALID\nCOBADEFFXXX INVALID\n");
        // Each row holds bank code, account and answer. A deleted bank code counts as invalid,
        // result 1.
        WriteFileBytes(root + "check/accounts.txt",
                       "37040044 532013000 VALID\n37040044 111 DELETED_BANK_CODE\n"
                       "37040044 222 INVALID\n");
    }
    void TearDown() override { ResetServiceQueryCachesForTesting(); }

    // The value goes into the XML unescaped, so it must not contain markup characters.
    static std::string Setting(const std::string& name, const std::string& value)
    {
        return "<String name=\"" + name + "\">" + value + "</String>";
    }
    // The user is always the right one; callers vary only the address and the password.
    std::string AccountSettings(const std::string& url, const std::string& password)
    {
        return Setting("accountcheck-url", url) +
               Setting("accountcheck-user", LoopbackServer::kCheckUser) +
               Setting("accountcheck-password", password);
    }

    const LoopbackServer& server = LoopbackServer::Get();
};

// Refusals are kept like grants: each code is asked twice and must cause a single request, even
// when the answer is null.
TEST_F(ServiceQueriesServerTest, VoucherAnswersAreKeptForTheRun)
{
    LabClient client;
    struct Case {
        const char* code;
        bool granted;
    };
    const Case kCases[] = {
        {"SOMMER10", true},
        {"FREMD", false},  // another client's voucher
        {"KAPUTT", false}, // a cut answer
        {"WINTER", false}, // no such voucher
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        // Only the server's counts start again here, not the query caches, so each case needs a
        // code of its own to cause a request.
        server.Reset();
        CouponList* first = QueryCoupons("A4 hoch", "Hardcover", "24", c.code);
        CouponList* second = QueryCoupons("A4 hoch", "Hardcover", "24", c.code);
        EXPECT_EQ(first != nullptr, c.granted);
        // Compares pointers: the second call returns the very list of the first, or null again.
        EXPECT_EQ(second, first);
        EXPECT_EQ(server.Hits("coupon"), 1);
        if (first) {
            ASSERT_EQ(first->size(), 1u);
            EXPECT_EQ(first->front().mandant, 1002);
        }
    }
    // Another product is another question.
    server.Reset();
    // Only the cover differs from the SOMMER10 question already answered above, so the one request
    // shows that the product is part of what the cache goes by.
    EXPECT_NE(QueryCoupons("A4 hoch", "Softcover", "24", "SOMMER10"), nullptr);
    EXPECT_EQ(server.Hits("coupon"), 1);
}

TEST_F(ServiceQueriesServerTest, VoucherServerDownIsAskedAgain)
{
    LabClient client;
    server.Set("coupon-status", "503");
    EXPECT_EQ(QueryCoupons("A4 hoch", "Hardcover", "24", "SOMMER10"), nullptr);
    // Lifts the 503 and sets the count back to zero, so the one hit below belongs to the second
    // query. Had the failure been cached as a refusal, there would be none.
    server.Reset();
    EXPECT_NE(QueryCoupons("A4 hoch", "Hardcover", "24", "SOMMER10"), nullptr);
    EXPECT_EQ(server.Hits("coupon"), 1);
}

TEST_F(ServiceQueriesServerTest, BicCheckSharesHeadOfficeAndAsksUndecidedAgain)
{
    LabClient client(Setting("biccheck-url", server.Url("check/bic")));
    EXPECT_EQ(CheckBIC("DEUTDEFF"), 0);
    EXPECT_EQ(CheckBIC("DEUTDEFFXXX"), 0); // the same entry
    EXPECT_EQ(CheckBIC("COBADEFFXXX"), 1);
    EXPECT_EQ(CheckBIC("COBADEFF"), 1);
    // Four calls, two requests: the short form comes first for one bank and the long form for the
    // other, so sharing works both ways.
    EXPECT_EQ(server.Hits("check"), 2);

    // Begins with VALID but is one byte longer, so it decides nothing.
    server.Set("check-body", "VALIDE");
    EXPECT_EQ(CheckBIC("BYLADEMMXXX"), 2);
    EXPECT_EQ(CheckBIC("BYLADEMMXXX"), 2); // a cached 2 is asked again
    server.Set("check-status", "500");
    EXPECT_EQ(CheckBIC("HASPDEHHXXX"), 2);
    // The 2 from before, 2 for the BIC asked twice, and 1 for the status 500.
    EXPECT_EQ(server.Hits("check"), 5);
}

TEST_F(ServiceQueriesServerTest, BankAccountCheckOverHttpsWithLogin)
{
    const std::string url = server.HttpsUrl(LoopbackServer::kTrusted, "check/v1/account");
    {
        LabClient client(AccountSettings(url, LoopbackServer::kCheckPassword));
        struct Case {
            const char* account;
            const char* bank;
            int result;
        };
        const Case kCases[] = {
            {"532013000", "37040044", 0},
            {"111", "37040044", 1},      // deleted bank code
            {"222", "37040044", 1},      // invalid
            {"999", "37040044", 1},      // unknown account: the service says invalid
            {"1", "10000000", 1},        // unknown bank code
        };
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.account);
            EXPECT_EQ(CheckBankAccount(c.bank, c.account), c.result);
        }
        // Remembers the count instead of expecting a fixed number, since the test leaves open how
        // many requests a login takes.
        const int asked = server.Hits("check");
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 0);
        EXPECT_EQ(server.Hits("check"), asked);
        server.Set("check-body", "<html>Wartung</html>");
        // An account not asked before, so no cached answer can hide the maintenance page.
        EXPECT_EQ(CheckBankAccount("37040044", "333"), 2);
    }
    // This account was found valid above; a kept 0 could otherwise answer before the wrong
    // password is ever tried.
    ResetServiceQueryCachesForTesting();
    {
        // A wrong login: 401, undecided, asked again next time.
        LabClient client(AccountSettings(url, "falsch"));
        // Also removes the maintenance page set above, so the 2 below comes from the refused login
        // and not from that body.
        server.Reset();
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 2);
        const int asked = server.Hits("check");
        EXPECT_GE(asked, 1);
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 2);
        EXPECT_GT(server.Hits("check"), asked);
    }
    // Switched off, or a plain-http address the login must never go to.
    const std::string kNoRequest[] = {"", server.Url("check/v1/account")};
    for (const std::string& address : kNoRequest) {
        SCOPED_TRACE(address);
        LabClient client(AccountSettings(address, LoopbackServer::kCheckPassword));
        server.Reset();
        EXPECT_EQ(CheckBankAccount("37040044", "532013000"), 2);
        // The undecided results before this loop were not cached, so a count of zero means that no
        // request went out.
        EXPECT_EQ(server.Hits("check"), 0);
    }
}

TEST_F(ServiceQueriesServerTest, BicCheckSwitchedOffAsksNothing)
{
    LabClient client(Setting("biccheck-url", ""));
    // The fixture's table calls this bank valid, so a request that got through would give 0
    // instead of 2.
    EXPECT_EQ(CheckBIC("DEUTDEFF"), 2);
    EXPECT_EQ(server.Hits("check"), 0);
}

} // namespace
