/*
 * Checks that LocaleGuard switches number formatting for the calling thread and puts the former
 * locale back, after normal exit, after an exception and when nested. The fixture gives the thread
 * a locale with a decimal comma, so "1,5" or "1.5" shows which locale is in force at any moment.
 */
#include "foundation/LocaleGuard.h"
#include "tests/support/CommaLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

// strtod stops at the first character it can't use, so with a decimal comma in force "2.5" yields
// 2.0.
double ReadTwoAndAHalf()
{
    return std::strtod("2.5", nullptr);
}

// Runs the test body on a thread whose own locale has a decimal comma.
class LocaleGuardTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!comma_.IsOk())
            GTEST_SKIP() << "no locale with a decimal comma could be made";
        // uselocale affects just the calling thread and returns the handle it had before, which
        // TearDown puts back.
        previous_ = uselocale(comma_.Handle());
        ASSERT_EQ("1,5", FormatOneAndAHalf());
    }
    void TearDown() override
    {
        // Still null when SetUp skipped. Otherwise the thread must let go of the comma locale
        // before comma_ is destroyed.
        if (previous_ != static_cast<locale_t>(nullptr))
            uselocale(previous_);
    }

    CommaLocale comma_;
    locale_t previous_ = nullptr;
};

TEST_F(LocaleGuardTest, NumbersUseTheDotInsideTheGuard)
{
    {
        LocaleGuard guard(LC_NUMERIC, L"C");
        EXPECT_EQ("1.5", FormatOneAndAHalf());
        EXPECT_EQ(2.5, ReadTwoAndAHalf());
    }
    EXPECT_EQ("1,5", FormatOneAndAHalf());
    EXPECT_EQ(2.0, ReadTwoAndAHalf());
}

TEST_F(LocaleGuardTest, TheOldLocaleComesBackWhenTheWorkThrows)
{
    try {
        LocaleGuard guard(LC_NUMERIC, L"C");
        ASSERT_EQ("1.5", FormatOneAndAHalf());
        throw std::runtime_error("work failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ("1,5", FormatOneAndAHalf());
}

TEST_F(LocaleGuardTest, GuardsNest)
{
    LocaleGuard outer(LC_NUMERIC, L"C");
    {
        const auto env = comma_.UseLocPath();
        LocaleGuard inner(LC_NUMERIC, wxString::FromUTF8(comma_.Name()));
        EXPECT_EQ("1,5", FormatOneAndAHalf());
    }
    EXPECT_EQ("1.5", FormatOneAndAHalf());
}

TEST_F(LocaleGuardTest, AnUnknownLocaleChangesNothing)
{
    LocaleGuard guard(LC_NUMERIC, L"no-such-locale");
    EXPECT_EQ("1,5", FormatOneAndAHalf());
}

// Another thread that runs on the process-wide locale keeps it while a guard
// is alive elsewhere.
TEST_F(LocaleGuardTest, OtherThreadsAreUntouched)
{
    // Copied at once, because later setlocale calls may overwrite the returned text.
    const std::string saved = setlocale(LC_NUMERIC, nullptr);
    {
        const auto env = comma_.UseLocPath();
        ASSERT_NE(nullptr, setlocale(LC_NUMERIC, comma_.Name().c_str()));
    }
    std::string seenByOtherThread;
    {
        LocaleGuard guard(LC_NUMERIC, L"C");
        // A new thread starts on the process-wide locale, not on the one its creator set with
        // uselocale.
        std::thread other([&] { seenByOtherThread = FormatOneAndAHalf(); });
        other.join();
        EXPECT_EQ("1.5", FormatOneAndAHalf());
    }
    setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ("1,5", seenByOtherThread);
}

} // namespace
