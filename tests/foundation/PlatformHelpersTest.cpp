#include "foundation/PlatformHelpers.h"

#include "foundation/PlatformNames.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/txtstrm.h>
#include <wx/version.h>

#include <cstdio>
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
