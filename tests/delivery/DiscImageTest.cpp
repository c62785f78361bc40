// Real runs through libburn and libisofs onto a "stdio:" image file, read
// back with xorriso, osirrox and isoinfo; and such runs killed, or held at
// a step of libburn's writer thread, in a helper process.
#include "foundation/platform/WorkFileNames.h"
#include "delivery/CDStrategy.h"
#include "delivery/CDWriterFactory.h"
#include "delivery/LibBurnLayer.h"
#include "tests/support/TransferTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/FileStepFaults.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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

// What is in `folder`, hidden entries included, sorted.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The image is written beside its file and takes the file's name at the
// end: an empty file there is a blank disc, an image there a written one,
// which is never written over.
TEST_F(DiscImageTest, AnEmptyImageFileIsABlankDiscAndAWrittenOneIsNot)
{
    const std::string package = folder.Write("in/vl-1-1.dat", "Paket");
    ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
    ASSERT_TRUE(WriteFileBytes(image, ""));
    {
        CDStrategy strategy;
        strategy.AddFile(wxString::FromUTF8(package), "vl-1-1.dat");
        ASSERT_EQ(strategy.SelectFile(0), kTransferReady);
        ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 100), kTransferReady);
        ASSERT_TRUE(log.WaitForFinished());
        EXPECT_EQ(log.finished, std::vector<int>{1});
    }
    const std::string written = ReadFileBytes(image);
    EXPECT_GT(written.size(), 0u);

    CDStrategy again;
    again.AddFile(wxString::FromUTF8(package), "vl-1-1.dat");
    EXPECT_EQ(again.SelectFile(0), kTransferRepeatable);
    EXPECT_EQ(ErrorTexts(again.GetErrors()),
              std::vector<wxString>{
                  wxString::FromUTF8("Bitte legen Sie eine leere CD/DVD in das Laufwerk ein.")});
    EXPECT_TRUE(ReadFileBytes(image) == written);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"in", "order.iso"}));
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

// A package large enough that libburn's writer makes many writes.
std::string WritePackage(const ScopedTempDir& folder)
{
    std::string bytes;
    for (unsigned i = 0; i < 3000000; ++i)
        bytes += static_cast<char>(i * 7919 % 251);
    return folder.Write("in/vl-1-1.dat", bytes);
}

// A burner that stopped in the middle of writing, or in its last sync, held
// the export page for good: nothing bounded those waits, and the page's
// cancel did not reach the burn. A burner that writes nothing more ends
// the run within the layer's bound, with a message that names it; a run
// asked to stop ends as a failure without a message of its own. When the
// burner stops as asked, its drive is let go, else the message says it
// stays taken. Nothing is left where the image was to go.
TEST_F(DiscImageFaultTest, ABurnThatStallsOrIsCancelledEndsAndLetsGoOfTheDrive)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string package = WritePackage(folder);
    const std::string stalled = "Der Brenner " + image +
                                " schreibt nicht mehr weiter; der Brennvorgang wurde abgebrochen. "
                                "Die CD/DVD ist vermutlich unbrauchbar.";
    const std::string taken = " Bitte starten Sie den Designer neu, bevor Sie noch einmal "
                              "brennen; bis dahin bleibt der Brenner belegt.";
    struct Case {
        const char* what;
        std::vector<std::string> options;
        const char* call; // held, in libburn's writer thread
        unsigned invocation;
        std::chrono::milliseconds held;
        std::string said;
    };
    const Case kCases[] = {
        // Stopped, the writer ends once its write comes back.
        {"a write that stalls", {"--stillstand-ms", "1000", "--ende-ms", "30000"}, "write", 40,
         std::chrono::seconds(5), stalled + "\nBrenner frei\n"},
        // The last sync never comes back within the bounds.
        {"the last sync that stalls", {"--stillstand-ms", "1000", "--ende-ms", "1000"}, "fsync",
         1, std::chrono::seconds(8), stalled + taken + "\nBrenner belegt\n"},
        // The page's cancel, asked as the run starts; a write held for a
        // while keeps the run going until then.
        {"a cancel", {"--abbrechen"}, "write", 40, std::chrono::seconds(3), "Brenner frei\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> argv = {BURN_HELPER};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.insert(argv.end(), {image, package});
        const StepRun run = RunDelayedAtEachThreadsCall(argv, c.call, c.invocation, c.held);
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ("brennen\nfertig: 0\n" + c.said, run.output);
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"in"});
    }
}

// A burn killed in the middle left its cut image under the image's name,
// where it passed for a disc and kept the next burn from starting. Killed
// at any step, a burn leaves there nothing or only its hidden work file,
// which the next start removes, or the next burn to that place.
TEST_F(DiscImageFaultTest, AKilledBurnLeavesOnlyItsWorkFileWhichGoesNextTime)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string package = WritePackage(folder);
    const std::vector<std::string> argv = {BURN_HELPER, image, package};
    struct Kill {
        const char* what;
        const char* call;
        unsigned invocation; // of each thread
    };
    const Kill kKills[] = {
        {"in the middle of writing", "write", 40},
        {"before the last sync", "fsync", 1},
        {"as the image takes its name", "renameat2", 1},
    };
    for (const Kill& kill : kKills) {
        for (const bool byNextBurn : {false, true}) {
            SCOPED_TRACE(std::string(kill.what) +
                         (byNextBurn ? ", then burnt again" : ", then started again"));
            const StepRun run = RunKilledAtEachThreadsCall(argv, kill.call, kill.invocation);
            EXPECT_TRUE(run.killed) << "the step was not reached: " << run.output;
            for (const std::string& name : FolderEntries(folder.Path())) {
                EXPECT_TRUE(name == "in" || IsWorkFileName(name, "order.iso", ".part"))
                    << name << " is left where the image was to go";
            }
            if (byNextBurn) {
                const StepRun again = RunWithoutFault(argv);
                EXPECT_EQ(again.status, 0) << again.output;
                EXPECT_EQ(FolderEntries(folder.Path()),
                          (std::vector<std::string>{"in", "order.iso"}));
                std::remove(image.c_str());
            } else {
                ScopedEnv drive("VELLORA_BURN_DRIVE", ("stdio:" + image).c_str());
                LibBurnLayer::RemoveAbandonedImages();
                EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"in"});
            }
            if (testing::Test::HasFailure())
                return;
        }
    }
}

} // namespace
