// Real runs through libburn and libisofs onto a "stdio:" image file, read
// back with xorriso, osirrox and isoinfo.
#include "order/document/CDStrategy.h"
#include "order/document/CDWriterFactory.h"
#include "tests/order/TransferTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Runs a tool and gives what it printed; false when it did not start or
// failed.
bool RunTool(const std::vector<std::string>& argv, std::string& output)
{
    output.clear();
    ChildProcess tool;
    if (!tool.Start(argv))
        return false;
    std::string line;
    while (tool.ReadLine(line, std::chrono::seconds(60)))
        output += line + "\n";
    return tool.WaitForExit(std::chrono::seconds(60)) == 0;
}

bool HaveTools()
{
    for (const char* tool : {"/usr/bin/xorriso", "/usr/bin/osirrox", "/usr/bin/isoinfo"}) {
        if (access(tool, X_OK) != 0)
            return false;
    }
    return true;
}

struct DiscFile {
    std::string name;    // on the disc
    std::string content;
};

class DiscImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveTools())
            GTEST_SKIP() << "xorriso, osirrox and isoinfo are needed (packages xorriso, genisoimage)";
        SetCDWriterFactory({});
    }

    ScopedTempDir folder;
    const std::string image = folder.File("order.iso");
    TransferEventLog log;
};

TEST_F(DiscImageTest, FilesReadBackUnderTheirNames)
{
    std::string packageBytes;
    for (unsigned i = 0; i < 300000; ++i)
        packageBytes += static_cast<char>(i * 7919 % 256);
    const DiscFile files[] = {
        {"vl-20261216-1", "<ExtendedOrder/>\n"},
        {"20261216-1.dat", packageBytes},
        {"20261216-N.dat", ""},
    };
    ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
    {
        CDStrategy strategy;
        for (const DiscFile& file : files) {
            const std::string source = folder.Write("in/" + file.name + ".tmp", file.content);
            EXPECT_TRUE(strategy.AddFile(wxString::FromUTF8(source), wxString::FromUTF8(file.name)));
        }
        ASSERT_EQ(strategy.SelectFile(0), kTransferReady)
            << ErrorTexts(strategy.GetErrors()).front();
        ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100), kTransferReady);
        ASSERT_TRUE(log.WaitForFinished());
        EXPECT_EQ(log.finished, std::vector<int>{1});
        EXPECT_FALSE(strategy.GetErrors().HasErrors());
    }

    std::string output;
    ASSERT_TRUE(RunTool({"/usr/bin/xorriso", "-indev", image, "-pvd_info"}, output)) << output;
    EXPECT_NE(output.find("Volume Id    : VELLORA20\n"), std::string::npos) << output;

    // Rock Ridge carries the names osirrox restores.
    const std::string out = folder.Path() + "out";
    ASSERT_TRUE(RunTool({"/usr/bin/osirrox", "-indev", image, "-extract", "/", out}, output))
        << output;
    for (const DiscFile& file : files) {
        SCOPED_TRACE(file.name);
        EXPECT_TRUE(FileExists(out + "/" + file.name));
        EXPECT_EQ(ReadFileBytes(out + "/" + file.name), file.content);
    }

    // The plain ISO 9660 tree has the same names in its own characters.
    ASSERT_TRUE(RunTool({"/usr/bin/isoinfo", "-i", image, "-l"}, output)) << output;
    for (const char* isoName : {" VL_20261216_1.;1", " 20261216_1.DAT;1", " 20261216_N.DAT;1"})
        EXPECT_NE(output.find(isoName), std::string::npos) << isoName << "\n" << output;
    // Joliet carries them too.
    ASSERT_TRUE(RunTool({"/usr/bin/isoinfo", "-i", image, "-l", "-J"}, output)) << output;
    for (const DiscFile& file : files)
        EXPECT_NE(output.find(" " + file.name), std::string::npos) << file.name << "\n" << output;
}

TEST_F(DiscImageTest, ImageInAMissingFolderIsNoBurner)
{
    ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + folder.Path() + "missing/order.iso").c_str());
    CDStrategy strategy;
    EXPECT_EQ(strategy.SelectFile(0), kTransferFailed);
    EXPECT_EQ(ErrorTexts(strategy.GetErrors()),
              std::vector<wxString>{wxString::FromUTF8("Kein CD-Brenner gefunden.")});
    EXPECT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100), kTransferFailed);
}

class DiscImageFaultTest : public DiscImageTest {};

// An image cut short by a failed burn still listed every file of the order,
// the name file included, though their data was cut. The burn runs in a
// process of its own: libburn keeps a thread of a failed run going after it
// reported the drive idle, which may crash the process later.
TEST_F(DiscImageFaultTest, TheImageOfAFailedBurnIsRemoved)
{
    std::string packageBytes;
    for (unsigned i = 0; i < 600000; ++i)
        packageBytes += static_cast<char>(i * 7919 % 256);
    const std::string package = folder.Write("in/1.tmp", packageBytes);
    const std::string nameFile = folder.Write("in/N.tmp", "vl-1-0.dat");
    const pid_t burner = ::fork();
    ASSERT_GE(burner, 0);
    if (burner == 0) {
        // 0: the run failed and the image is gone; 1: the image is left;
        // 2: the run did not fail as the disk filled up.
        ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
        CDStrategy strategy;
        strategy.AddFile(wxString::FromUTF8(package), "vl-1-1.dat");
        strategy.AddFile(wxString::FromUTF8(nameFile), "vl-1-N.dat");
        if (strategy.SelectFile(0) != kTransferReady)
            ::_exit(2);
        // The image's disk is full half-way.
        FileSizeLimit full(300000);
        if (strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100) != kTransferReady ||
            !log.WaitForFinished() || log.finished != std::vector<int>{0})
            ::_exit(2);
        ::_exit(FileExists(image) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(burner, &status, 0), burner);
    ASSERT_TRUE(WIFEXITED(status)) << "the burning process crashed";
    EXPECT_NE(WEXITSTATUS(status), 2) << "the burn did not fail";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the image of the failed burn is left";
    EXPECT_FALSE(FileExists(image));
}

} // namespace
