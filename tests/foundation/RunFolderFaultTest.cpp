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

#include <algorithm>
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

// What is left below `folder`, relative to it and sorted, without looking
// into `mountPoint`.
std::vector<std::string> LeftBelow(const std::string& folder, const std::string& mountPoint)
{
    std::vector<std::string> names;
    const fs::path stop(mountPoint);
    for (auto entry = fs::recursive_directory_iterator(folder);
         entry != fs::recursive_directory_iterator(); ++entry) {
        names.push_back(fs::relative(entry->path(), folder).string());
        if (entry->path() == stop)
            entry.disable_recursion_pending();
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The walk that removes a left folder used to enter a file system mounted
// inside it (a stick, a network share, a folder of the customer's bound
// there) and empty it. It now stays on the folder's own file system, and
// the folder goes once nothing is mounted in it. And it stopped at the
// mount, so that whatever the folders listed after it went only bit by bit,
// a few entries at each start: it now goes on past it, and only the way
// down to the mount is left.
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
        // More of the run beside the mount, listed before and after it
        // whatever order the file system lists in.
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(WriteFileBytes(left + "paket/vli" + std::to_string(i) + ".jpg", "Bild"));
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
            // The walk went round the mount: only the way down to it is
            // still there for the next start.
            EXPECT_EQ(LeftBelow(left, mountPoint),
                      (std::vector<std::string>{"paket", "paket/stick"}));
        }
        EXPECT_EQ(ReadFileBytes(picture), "Strand");

        RunFolder::RemoveLeftovers(wxString::FromUTF8(c.prefix));
        EXPECT_FALSE(fs::exists(left));
    }
}

} // namespace
