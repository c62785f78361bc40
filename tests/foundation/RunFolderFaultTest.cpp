// The removal of what runs that were killed left in the temporary folder
// (an order's pictures and documents, an update chain's program copies),
// hit by what happens on customers' machines: the removal itself killed at
// each of its file steps, and a file system mounted inside a left folder.

#include "foundation/platform/RunFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileStepFaults.h"
#include "tests/support/PrivateTempDirectory.h"
#include "tests/support/ScopedMount.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class RunFolderFaultTest : public testing::Test {
protected:
    // The folder of a run with `prefix` that ended without removing it, as
    // a killed run leaves it; its path, "" when the helper failed.
    std::string LeaveRun(const std::string& prefix)
    {
        ChildProcess helper;
        std::string path;
        if (!helper.Start({RUN_FOLDER_HELPER, "leave", prefix}) ||
            !helper.ReadLine(path, std::chrono::minutes(2)) ||
            helper.WaitForExit(std::chrono::minutes(2)) != 0)
            return std::string();
        return path;
    }

    // The entries of the temporary folder.
    std::vector<std::string> TempEntries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    PrivateTempDirectory privateTemp;
    const ScopedTempDir& temp = privateTemp.Folder();
};

// A removal killed midway used to leave part of the run (the customer's
// pictures) for good: its owner file went early, and the rest counted as a
// folder being made. The next start now finishes what a killed removal
// began, whichever step the kill hit.
TEST_F(RunFolderFaultTest, ARemovalKilledAtEachStepIsFinishedByTheNextStart)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::vector<std::string> remove = {RUN_FOLDER_HELPER, "remove", "vellora-order-"};
    ASSERT_FALSE(LeaveRun("vellora-order-").empty());
    std::string error;
    const std::vector<FileStep> steps = ListFileSteps(remove, "entfernen", &error);
    ASSERT_TRUE(error.empty()) << error;
    // Eight files, the package's folder and the run's folder at the least.
    ASSERT_GE(steps.size(), 10u);
    ASSERT_TRUE(TempEntries().empty()) << "the traced removal removed the run";

    for (const FileStep& step : steps) {
        SCOPED_TRACE("killed at " + step.line);
        const std::string left = LeaveRun("vellora-order-");
        ASSERT_FALSE(left.empty());
        const StepRun killed = RunKilledAt(remove, step);
        EXPECT_TRUE(killed.killed) << "the step was not reached: " << killed.output;

        RunFolder::RemoveLeftovers("vellora-order-");
        EXPECT_EQ(TempEntries(), std::vector<std::string>());
        if (testing::Test::HasFailure())
            return;
    }
}

// The walk that removes a left folder used to enter a file system mounted
// inside it (a stick, a network share, a folder of the customer's bound
// there) and empty it. It now stays on the folder's own file system, and
// the folder goes once nothing is mounted in it.
TEST_F(RunFolderFaultTest, AMountInsideALeftFolderIsLeftWhole)
{
    struct Case {
        const char* what;
        const char* prefix;
        bool bind;
    };
    const Case kCases[] = {
        {"an order's folder with a small file system in it", "vellora-order-", false},
        {"an order's folder with the customer's pictures bound into it", "vellora-order-", true},
        {"an update chain's folder with a small file system in it", "vellora-update-", false},
        {"an update chain's folder with the customer's pictures bound into it", "vellora-update-",
         true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::string left = LeaveRun(c.prefix);
        ASSERT_FALSE(left.empty());
        const std::string mountPoint = left + "paket/stick";
        ASSERT_TRUE(fs::create_directory(mountPoint));
        ScopedTempDir customer;
        const std::string picture = customer.Write("Fotos/Strand.jpg", "Strand");
        {
            const ScopedMount mount = c.bind ? ScopedMount::Bind(customer.File("Fotos"), mountPoint)
                                             : ScopedMount::Tmpfs(mountPoint, 1024 * 1024);
            if (!mount.IsMounted()) {
                GTEST_SKIP() << mount.WhyNot();
            }
            if (!c.bind) {
                ASSERT_TRUE(WriteFileBytes(mountPoint + "/Strand.jpg", "Strand"));
            }

            RunFolder::RemoveLeftovers(wxString::FromUTF8(c.prefix));
            EXPECT_EQ(ReadFileBytes(mountPoint + "/Strand.jpg"), "Strand");
            // The walk stopped at the mount: the folder is still there for
            // the next start.
            EXPECT_TRUE(fs::is_directory(left));
        }
        EXPECT_EQ(ReadFileBytes(picture), "Strand");

        RunFolder::RemoveLeftovers(wxString::FromUTF8(c.prefix));
        EXPECT_FALSE(fs::exists(left));
    }
}

} // namespace
