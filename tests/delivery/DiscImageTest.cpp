// Real runs through libburn and libisofs onto a "stdio:" image file, read
// back with xorriso, osirrox and isoinfo.
#include "delivery/CDStrategy.h"
#include "delivery/CDWriterFactory.h"
#include "delivery/LibBurnLayer.h"
#include "tests/support/TransferTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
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

// The threads of this process, as the kernel counts them.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    }
    return -1;
}

// An image cut short by a failed burn still listed every file of the order,
// the name file included, though their data was cut: it goes. libburn's
// writing thread of a failed run goes on for a while after the drive is
// idle; the program must live on after the strategy let go of the drive and
// the library, until that thread is gone.
TEST_F(DiscImageFaultTest, AFailedBurnRemovesItsImageAndTheProgramLivesOn)
{
    std::string packageBytes;
    for (unsigned i = 0; i < 600000; ++i)
        packageBytes += static_cast<char>(i * 7919 % 256);
    const std::string package = folder.Write("in/1.tmp", packageBytes);
    const std::string nameFile = folder.Write("in/N.tmp", "vl-1-0.dat");
    ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
    int threadsBefore = 0;
    {
        CDStrategy strategy;
        strategy.AddFile(wxString::FromUTF8(package), "vl-1-1.dat");
        strategy.AddFile(wxString::FromUTF8(nameFile), "vl-1-N.dat");
        ASSERT_EQ(strategy.SelectFile(0), kTransferReady);
        threadsBefore = ThreadCount();
        {
            // The image's disk is full half-way.
            FileSizeLimit full(300000);
            ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100),
                      kTransferReady);
            ASSERT_TRUE(log.WaitForFinished());
        }
        EXPECT_EQ(log.finished, std::vector<int>{0}) << "the burn did not fail";
        EXPECT_FALSE(FileExists(image)) << "the image of the failed burn is left";
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (ThreadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(ThreadCount(), threadsBefore) << "a thread of the run is left";
}

// libburn's writing thread tells its end by its last message only. A
// burner whose run never sent it (or never went idle after it) held the
// export page for good. Once one sign of the end came, the other must follow
// within the layer's bound; here the message is taken as never sent and the
// bound is short, so the failed burn ends at once, says what failed, and
// removes its image.
TEST_F(DiscImageFaultTest, ABurnerThatNeverTellsItsEndEndsTheRunAndSaysSo)
{
    // Large enough that libburn's thread is still writing when the layer
    // first looks at the drive: a run that failed before that look cannot be
    // told from one libburn refused, which sends no end message to wait for.
    std::string packageBytes;
    for (unsigned i = 0; i < 16000000; ++i)
        packageBytes += static_cast<char>(i * 7919 % 256);
    const std::string package = folder.Write("in/1.tmp", packageBytes);
    ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
    LibBurnLayer::SetWriterEndWaitForTesting(1, true);
    {
        CDStrategy strategy;
        strategy.AddFile(wxString::FromUTF8(package), "vl-1-1.dat");
        ASSERT_EQ(strategy.SelectFile(0), kTransferReady);
        const int threadsBefore = ThreadCount();
        {
            FileSizeLimit full(8000000);
            ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100),
                      kTransferReady);
            ASSERT_TRUE(log.WaitForFinished());
            // libburn's thread goes on writing after the run has ended: the
            // disk stays full until it is gone.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (ThreadCount() > threadsBefore && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(log.finished, std::vector<int>{0});
        EXPECT_EQ(ErrorTexts(strategy.GetErrors()),
                  std::vector<wxString>{wxString::FromUTF8(
                      "Der Brenner hat das Ende des Brennvorgangs nicht gemeldet: Die CD/DVD ist "
                      "vermutlich unbrauchbar. Bitte starten Sie den Designer neu, bevor Sie noch "
                      "einmal brennen; bis dahin bleibt der Brenner belegt.")});
        EXPECT_FALSE(FileExists(image)) << "the image of the failed burn is left";
    }
    LibBurnLayer::SetWriterEndWaitForTesting(0, false);
}

} // namespace
