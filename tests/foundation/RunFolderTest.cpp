// Folders of one run in the temporary folder: removed when the run ends,
// kept while a program that took the folder over lives, and removed once
// the last program holding it has let go.
#include "foundation/platform/RunFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateTempDirectory.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

class RunFolderTest : public testing::Test {
protected:
    // A new run's folder, handed over to what `start` starts; its path, ""
    // when it could not be made or handed over.
    static wxString HandOverNew(const std::function<bool()>& start)
    {
        std::unique_ptr<RunFolder> run = RunFolder::Create("vellora-test-");
        if (!run)
            return wxString();
        const wxString path = run->GetPath();
        return run->HandOver(start) ? path : wxString();
    }

    PrivateTempDirectory temp;
};

TEST_F(RunFolderTest, TheFolderGoesWithItsRunAndALivingRunsStays)
{
    std::unique_ptr<RunFolder> run = RunFolder::Create("vellora-test-");
    ASSERT_NE(run, nullptr);
    const wxString path = run->GetPath();
    EXPECT_TRUE(path.StartsWith(temp.Folder().WxPath() + "vellora-test-")) << path;
    ASSERT_TRUE(WriteFileBytes(std::string(path.utf8_str()) + "bild.jpg", "bild"));

    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_TRUE(wxFileExists(path + "bild.jpg"));
    run.reset();
    EXPECT_FALSE(wxDirExists(path));
}

// The update chain: the designer hands its folder to the setup launcher it
// starts and ends; the folder counts as in use until the programs that took
// it over are gone.
TEST_F(RunFolderTest, AHandedOverFolderLivesAsLongAsTheProgramsHoldingIt)
{
    ChildProcess program;
    // cat waits for its input, which the test holds open until Stop.
    const wxString path =
        HandOverNew([&program] { return program.Start({"/bin/cat"}, {}, false); });
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(wxDirExists(path));
    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_TRUE(wxDirExists(path)) << "the program holds it";

    program.Stop();
    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_FALSE(wxDirExists(path));

    // A start that fails hands nothing over: the folder goes with its run.
    EXPECT_TRUE(HandOverNew([] { return false; }).empty());
    EXPECT_TRUE(std::filesystem::is_empty(temp.Folder().Path()));
}

// The setup launcher inherited the folder's lock from the designer; it lets
// go before it starts the designer again, whose start then removes the
// folder. A descriptor of the folder taken here plays the inherited one.
TEST_F(RunFolderTest, LettingGoOfAnInheritedClaimEndsTheRun)
{
    const wxString path = HandOverNew([] { return true; });
    ASSERT_FALSE(path.empty());
    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_FALSE(wxDirExists(path)) << "nobody took it over";

    std::unique_ptr<RunFolder> run = RunFolder::Create("vellora-test-");
    ASSERT_NE(run, nullptr);
    const wxString folder = run->GetPath();
    const int inherited = ::open(folder.utf8_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_TRUE(run->HandOver([] { return true; }));
    run.reset();
    // The launcher holds it: locked, by a descriptor of its own.
    ASSERT_EQ(::flock(inherited, LOCK_EX | LOCK_NB), 0);
    const int unrelated = ::open(temp.Folder().Path().c_str(), O_RDONLY | O_DIRECTORY);
    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_TRUE(wxDirExists(folder));

    RunFolder::LetGoOfInherited(folder);
    EXPECT_EQ(::fcntl(inherited, F_GETFD), -1) << "closed";
    EXPECT_NE(::fcntl(unrelated, F_GETFD), -1) << "another folder's stays open";
    ::close(unrelated);
    RunFolder::RemoveLeftovers("vellora-test-");
    EXPECT_FALSE(wxDirExists(folder));
}

} // namespace
