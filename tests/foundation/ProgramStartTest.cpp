#include "foundation/ProgramStart.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const kRecorder = VELLORA_ARGV_RECORDER;

std::vector<std::string> RecordedArgv(const std::string& file)
{
    const std::string bytes = ReadFileBytes(file);
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') {
            args.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return args;
}

wxArrayString CommandLine(const std::vector<std::string>& entries)
{
    wxArrayString line;
    for (const std::string& entry : entries)
        line.Add(wxString::FromUTF8(entry));
    return line;
}

// One pipe; each end may be kept from child processes (close-on-exec).
struct Pipe {
    int read = -1;
    int write = -1;
    Pipe(bool inheritRead, bool inheritWrite)
    {
        int fds[2];
        if (::pipe2(fds, 0) == 0) {
            read = fds[0];
            write = fds[1];
            if (!inheritRead)
                ::fcntl(read, F_SETFD, FD_CLOEXEC);
            if (!inheritWrite)
                ::fcntl(write, F_SETFD, FD_CLOEXEC);
        }
    }
    ~Pipe()
    {
        CloseRead();
        CloseWrite();
    }
    void CloseRead()
    {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    void CloseWrite()
    {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// Reads the pid line the recorder reports once it runs; blocks until it does.
pid_t ReadPid(int fd)
{
    std::string text;
    char c;
    ssize_t n;
    while ((n = ::read(fd, &c, 1)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0 && c == '\n')
            break;
        if (n > 0)
            text += c;
    }
    return text.empty() ? -1 : static_cast<pid_t>(std::stol(text));
}

bool Exists(pid_t pid)
{
    // A zombie still exists for kill(); only a collected child is gone.
    return ::kill(pid, 0) == 0 || errno != ESRCH;
}

} // namespace

TEST(RunProgramTest, OneEntryStartsWithoutArguments)
{
    ScopedTempDir dir;
    ScopedEnv file("VELLORA_ARGV_FILE", dir.File("argv").c_str());
    EXPECT_EQ(RunProgram(CommandLine({kRecorder}), true), 0);
    EXPECT_EQ(RecordedArgv(dir.File("argv")), std::vector<std::string>({kRecorder}));
}

TEST(RunProgramTest, ArgumentsArriveUnchanged)
{
    // The mended fault: arguments were wrapped in quotes unescaped, so a '"'
    // split one argument into several and outside input could change the
    // command. Nothing passes through a shell now.
    ScopedTempDir dir;
    ScopedEnv file("VELLORA_ARGV_FILE", dir.File("argv").c_str());
    const std::vector<std::string> entries = {
        kRecorder,
        "/tmp/update list \"quoted\" 'single' $HOME; rm -rf * `id`",
        "Installations\nverzeichnis ä \\ & | > x",
        "",
    };
    EXPECT_EQ(RunProgram(CommandLine(entries), true), 0);
    EXPECT_EQ(RecordedArgv(dir.File("argv")), entries);
}

TEST(RunProgramTest, WhatCannotStartGivesMinusOne)
{
    ScopedTempDir dir;
    dir.Write("not-executable", "#!/bin/sh\n");
    ::mkdir(dir.File("folder").c_str(), 0700);
    for (const std::string& program :
         {dir.File("missing"), dir.File("not-executable"), dir.File("folder"),
          std::string("no-such-program-on-path-xyz")})
        EXPECT_EQ(RunProgram(CommandLine({program}), true), -1) << program;
    EXPECT_EQ(RunProgram(wxArrayString(), false), -1);
    EXPECT_EQ(RunProgram(CommandLine({""}), false), -1);
}

TEST(RunProgramTest, WaitingReportsTheExitStatus)
{
    const struct {
        const char* script;
        int status;
    } cases[] = {
        {"exit 0", 0},
        {"exit 3", 3},
        {"exit 255", 255},
        {"kill -KILL $$", 128 + SIGKILL},
    };
    for (const auto& c : cases) {
        int status = -2;
        EXPECT_EQ(RunProgram(CommandLine({"/bin/sh", "-c", c.script}), true, &status), 0);
        EXPECT_EQ(status, c.status) << c.script;
    }
}

TEST(RunProgramTest, WithoutWaitReturnsWhileRunningAndLeavesNoZombie)
{
    ScopedTempDir dir;
    Pipe block(true, false); // the child reads, the test holds the write end
    Pipe ready(false, true);
    ScopedEnv file("VELLORA_ARGV_FILE", dir.File("argv").c_str());
    ScopedEnv blockFd("RECORDER_BLOCK_FD", std::to_string(block.read).c_str());
    ScopedEnv readyFd("RECORDER_READY_FD", std::to_string(ready.write).c_str());

    ASSERT_EQ(RunProgram(CommandLine({kRecorder, "bg"}), false), 0);
    ready.CloseWrite();
    block.CloseRead();
    const pid_t pid = ReadPid(ready.read);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Exists(pid)) << "the child blocks until the test closes the pipe";

    block.CloseWrite();
    WaitForStartedProgramsForTesting();
    EXPECT_FALSE(Exists(pid)) << "the ended child has been collected";
    EXPECT_EQ(RecordedArgv(dir.File("argv")), std::vector<std::string>({kRecorder, "bg"}));
}

TEST(RunProgramTest, WithWaitReturnsAfterTheProgramEnds)
{
    ScopedTempDir dir;
    Pipe block(true, false);
    Pipe ready(false, true);
    ScopedEnv file("VELLORA_ARGV_FILE", dir.File("argv").c_str());
    ScopedEnv blockFd("RECORDER_BLOCK_FD", std::to_string(block.read).c_str());
    ScopedEnv readyFd("RECORDER_READY_FD", std::to_string(ready.write).c_str());

    std::atomic<bool> returned{false};
    int result = -2;
    std::thread caller([&] {
        result = RunProgram(CommandLine({kRecorder}), true);
        returned = true;
    });
    // The child has the pipe ends it needs once it reports its pid; the
    // caller's copies are closed only then, so spawn sees them open.
    const pid_t pid = ReadPid(ready.read);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Exists(pid));
    EXPECT_FALSE(returned) << "RunProgram must wait while the child runs";

    block.CloseWrite();
    caller.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(Exists(pid));
}

TEST(ShellOpenTest, DocumentsReachTheDesktopOpener)
{
    // A stub xdg-open first on PATH writes its argument into a FIFO; the test
    // blocks on the FIFO, so no sleep is needed however late the stub runs.
    ScopedTempDir dir;
    const std::string fifo = dir.File("opened");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string stub =
        dir.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > \"$STUB_FIFO\"\n");
    ::chmod(stub.c_str(), 0755);
    const std::string path = dir.File("bin") + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    ScopedEnv pathEnv("PATH", path.c_str());
    ScopedEnv fifoEnv("STUB_FIFO", fifo.c_str());
    // The reading end is open first, so the stub's open never blocks and
    // poll() reports data only once the stub has written.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    const std::string document = dir.Write("Mein Fotobuch ä \"1\".pdf", "%PDF");
    ASSERT_EQ(ShellOpen(wxString::FromUTF8(document), false), 0);
    std::string got;
    pollfd wait = {reader, POLLIN, 0};
    while (::poll(&wait, 1, 60000) == 1) {
        char buffer[512];
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n <= 0)
            break; // the stub has closed the FIFO
        got.append(buffer, static_cast<size_t>(n));
    }
    ::close(reader);
    EXPECT_EQ(got, document);

    EXPECT_EQ(ShellOpen(dir.WxFile("missing.pdf"), false), -1);
    EXPECT_EQ(ShellOpen(wxString(), false), -1);
}

TEST(ShellOpenTest, ExecutableRunsAndCanBeWaitedFor)
{
    ScopedTempDir dir;
    ScopedEnv file("VELLORA_ARGV_FILE", dir.File("argv").c_str());
    EXPECT_EQ(ShellOpen(wxString::FromUTF8(kRecorder), true), 0);
    EXPECT_EQ(RecordedArgv(dir.File("argv")), std::vector<std::string>({kRecorder}));
}
