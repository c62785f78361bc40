#include "foundation/PlatformHelpers.h"

#include "foundation/PlatformNames.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/version.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <unistd.h>

TEST(VersionTextTest, ProgramVersionBuildPlatformAndWxVersion)
{
    EXPECT_EQ(GetProgramVersion(), wxS("4.2.0.0"));
    EXPECT_EQ(GetBuildNumber(), wxS("1307"));
    const wxString expected = GetProgramVersion() + "." + GetBuildNumber() + "-"
        + GetPlatformName(GetCurrentPlatform()) + "/"
        + wxString::Format("%d.%d.%d", wxMAJOR_VERSION, wxMINOR_VERSION, wxRELEASE_NUMBER);
    EXPECT_EQ(GetVersionText(), expected);
    EXPECT_TRUE(GetVersionText().Contains(wxS("-linux64/")));
}

TEST(MulDivTest, RoundingTable)
{
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double a, b, c; int32_t round, trunc, ceil; };
    const Case cases[] = {
        {1, 1, 2, 1, 0, 1},            // a half goes away from zero
        {-1, 1, 2, -1, 0, 0},
        {-7, 1, 2, -4, -3, -3},
        {7, 1, 2, 4, 3, 4},
        {10, 254, 25.4, 100, 100, 100}, // millimetres to document units
        {3, 32767, 32767, 3, 3, 3},
        {5, 0, 7, 0, 0, 0},
        // Divisors and factors come from files: every input gives a defined value.
        {5, 3, 0, 0, 0, 0},             // zero divisor
        {1e300, 1e300, 1, 0, 0, 0},     // infinite quotient
        {inf, 1, 1, 0, 0, 0},
        {nan, 1, 1, 0, 0, 0},
        {1, 1, nan, 0, 0, 0},
        {4e9, 1, 1, kMax, kMax, kMax},  // clamped to the 32-bit range
        {-4e9, 1, 1, kMin, kMin, kMin},
        {2147483646.6, 1, 1, kMax, 2147483646, kMax},
        {-2147483648.4, 1, 1, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(MulDivRound(c.a, c.b, c.c), c.round);
        EXPECT_EQ(MulDivTrunc(c.a, c.b, c.c), c.trunc);
        EXPECT_EQ(MulDivCeil(c.a, c.b, c.c), c.ceil);
    }
}

TEST(MulDivTest, AngleConversion)
{
    EXPECT_DOUBLE_EQ(DegreesToRadians(180), M_PI);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(M_PI / 2), 90.0);
    EXPECT_DOUBLE_EQ(RadiansToDegrees(DegreesToRadians(-37.5)), -37.5);
}

TEST(RandomIntTest, StaysInRangeAndReachesBothEnds)
{
    for (uint64_t seed : {1ull, 20240229ull}) {
        SeedRandomIntForTesting(seed);
        bool sawZero = false;
        bool sawMax = false;
        for (int i = 0; i < 1000000; ++i) {
            const int32_t value = RandomInt();
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 32767);
            sawZero |= value == 0;
            sawMax |= value == 32767;
        }
        EXPECT_TRUE(sawZero) << seed;
        EXPECT_TRUE(sawMax) << seed;
    }
}

TEST(StringsEqualTest, CaseBlindWithoutTheLocale)
{
    // The tests run in the C locale, where the C library lower-cases ASCII only.
    struct Case { const char* a; const char* b; bool equal; };
    const Case cases[] = {
        {"Foto.JPG", "foto.jpg", true},
        {"Ä", "ä", true},
        {"GRÖSSE", "grösse", true},
        {"Łódź", "ŁÓDŹ", true},
        {"ΑΒΓ", "αβγ", true},
        {"Москва", "МОСКВА", true},
        {"Straße", "STRASSE", false}, // different lengths
        {"a", "b", false},
        {"", "", true},
        {"ab", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringsEqual(wxString::FromUTF8(c.a), wxString::FromUTF8(c.b)), c.equal)
            << c.a << " / " << c.b;
}

namespace {

class RecordingLog : public wxLog {
public:
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

// Captures what is written to one standard stream's descriptor.
class CapturedFd {
public:
    CapturedFd(FILE* stream, int fd) : stream_(stream), fd_(fd)
    {
        std::fflush(stream_);
        saved_ = ::dup(fd_);
        file_ = std::tmpfile();
        ::dup2(::fileno(file_), fd_);
    }
    ~CapturedFd() { Restore(); }

    std::string Text()
    {
        Restore();
        std::string text;
        std::rewind(file_);
        char buffer[256];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0)
            text.append(buffer, n);
        return text;
    }

private:
    void Restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stream_);
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
    }

    FILE* stream_;
    int fd_;
    int saved_ = -1;
    FILE* file_ = nullptr;
};

} // namespace

TEST(InstallDirectoryTest, IsTheFolderOfTheRunningProgram)
{
    const wxString& folder = GetInstallDirectory();
    ASSERT_TRUE(folder.EndsWith("/"));
    // The test binary is named after its folder: test_foundation.
    EXPECT_TRUE(wxFileExists(folder + "test_foundation"));
    EXPECT_EQ(&folder, &GetInstallDirectory());
}

TEST(LoggingTest, InitLoggingSilencesWxErrors)
{
    auto* log = new RecordingLog;
    wxLog* old = wxLog::SetActiveTarget(log);

    wxRemoveFile(wxS("/nonexistent-folder/no-such-file"));
    wxLog::FlushActive();
    EXPECT_GT(log->count, 0) << "without the switch wx reports the failure";

    log->count = 0;
    InitLogging(wxS("vellora.log"));
    wxRemoveFile(wxS("/nonexistent-folder/no-such-file"));
    wxLog::FlushActive();
    EXPECT_EQ(log->count, 0);

    wxLog::EnableLogging(true);
    delete wxLog::SetActiveTarget(old);
}

TEST(ConsoleTest, PrintOutAndPrintErrWriteUnchanged)
{
    {
        CapturedFd out(stdout, STDOUT_FILENO);
        PrintOut(wxS("%s %d%%\r\n"), wxString::FromUTF8("Größe"), 42);
        PrintOut(wxString::FromUTF8("ä\n"));
        EXPECT_EQ(out.Text(), "Größe 42%\r\nä\n");
    }
    {
        CapturedFd err(stderr, STDERR_FILENO);
        PrintErr(wxS("%s/%u"), GetProgramVersion(), 7u);
        EXPECT_EQ(err.Text(), "4.2.0.0/7");
    }
    {
        CapturedFd out(stdout, STDOUT_FILENO);
        GetConsoleOut() << wxString::FromUTF8("Bücher") << '\n';
        GetConsoleOut().Flush();
        EXPECT_EQ(out.Text(), "Bücher\n");
    }
}

TEST(ConsoleTest, ConsoleLogGoesToStandardErrorWithoutTimeStamps)
{
    CapturedFd err(stderr, STDERR_FILENO);
    UseConsoleLog();
    UseConsoleLog(); // a second call keeps the target
    wxLogMessage(wxString::FromUTF8("Größe %d"), 7);
    wxLog::FlushActive();
    EXPECT_EQ(err.Text(), "Größe 7\n");
}
