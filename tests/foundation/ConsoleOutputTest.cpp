/*
 * Checks the exact bytes that the console functions and the console log write. CapturedFd points a
 * standard descriptor at a temporary file; Text puts the descriptor back and returns what the file
 * received. Each capture therefore serves for one reading, taken after all output is done.
 */
#include "foundation/ConsoleOutput.h"
#include "foundation/Logging.h"
#include "foundation/ProgramVersion.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/txtstrm.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// Captures what is written to one standard stream's descriptor.
class CapturedFd {
public:
    CapturedFd(FILE* stream, int fd) : stream_(stream), fd_(fd)
    {
        // Text still buffered from before must go to the real stream, not into the capture.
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
        // The duplicated descriptor shares its file position with file_, which therefore stands at
        // the end after the writes.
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
        // Marks the stream as restored, so the destructor does nothing after Text.
        saved_ = -1;
    }

    FILE* stream_;
    int fd_;
    int saved_ = -1;
    FILE* file_ = nullptr;
};

} // namespace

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
        // Restore flushes only the C stream, so this text stream is flushed here first.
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
