#include "delivery/FileStrategy.h"

#include "tests/support/TransferTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char kCopyFailed[] = "Fehler beim Kopieren der Datei.";

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The entries that are not hidden.
std::set<std::string> VisibleEntries(const std::string& folder)
{
    std::set<std::string> names;
    for (const std::string& name : Entries(folder))
        if (name[0] != '.')
            names.insert(name);
    return names;
}

class FileStrategyTest : public testing::Test {
protected:
    // A strategy into the target folder over the files "vl-1-<i>.dat" of
    // the given contents.
    std::unique_ptr<FileStrategy> MakeStrategy(const std::vector<std::string>& contents)
    {
        auto strategy = std::make_unique<FileStrategy>(target.WxPath());
        for (size_t i = 0; i < contents.size(); ++i) {
            const std::string name = "vl-1-" + std::to_string(i) + ".dat";
            strategy->AddFile(wxString::FromUTF8(sources.Write(name, contents[i])),
                              wxString::FromUTF8(name));
        }
        return strategy;
    }

    // StartFile for `log`, which must answer kTransferReady; then the queued
    // finished event is handled.
    void RunCurrent(FileStrategy& strategy)
    {
        const size_t before = log.finished.size();
        ASSERT_EQ(strategy.StartFile(&log, kFinishedEvent, kProgressEvent, 10000), kTransferReady);
        EXPECT_EQ(log.finished.size(), before) << "the finished event must be queued";
        ASSERT_TRUE(log.WaitForFinished(before + 1));
    }

    ScopedTempDir sources;
    ScopedTempDir target;
    TransferEventLog log;
};

} // namespace

TEST_F(FileStrategyTest, CopiesArriveUnderTheirNames)
{
    const std::vector<std::string> contents = {"order", EveryByteContent(700000), "", "finish"};
    const auto strategy = MakeStrategy(contents);
    EXPECT_FALSE(strategy->Cancel());
    for (unsigned i = 0; i < contents.size(); ++i) {
        ASSERT_EQ(strategy->SelectFile(i), kTransferReady);
        EXPECT_EQ(strategy->GetStatusText(), wxString::Format("Schreibe Datei %u von 4", i + 1));
        RunCurrent(*strategy);
        // The first file (the order document) takes its name last.
        EXPECT_EQ(FileExists(target.File("vl-1-0.dat")), i + 1 == contents.size()) << i;
    }
    for (unsigned i = 0; i < contents.size(); ++i) {
        const std::string name = "vl-1-" + std::to_string(i) + ".dat";
        EXPECT_TRUE(ReadFileBytes(target.File(name)) == contents[i]) << name;
    }
    EXPECT_EQ(log.finished, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(log.progress.empty());
    EXPECT_FALSE(log.nonZeroId);
    EXPECT_TRUE(strategy->GetErrors().IsEmpty());
    EXPECT_EQ(Entries(target.Path()), (std::set<std::string>{"vl-1-0.dat", "vl-1-1.dat",
                                                              "vl-1-2.dat", "vl-1-3.dat"}));
}

TEST_F(FileStrategyTest, FailedCopiesReportAndLeaveTheFolderAlone)
{
    const auto strategy = MakeStrategy({"new order", "package"});
    // A file of the destination's name is never replaced.
    target.Write("vl-1-0.dat", "the customer's own file");
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    RunCurrent(*strategy);
    EXPECT_EQ(ReadFileBytes(target.File("vl-1-0.dat")), "the customer's own file");

    // A source that is gone.
    ASSERT_EQ(std::remove(sources.File("vl-1-1.dat").c_str()), 0);
    ASSERT_EQ(strategy->SelectFile(1), kTransferReady);
    RunCurrent(*strategy);

    EXPECT_EQ(log.finished, (std::vector<int>{0, 0}));
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()), (std::vector<wxString>{kCopyFailed, kCopyFailed}));
    // The failed run takes back what it put there, its claim included.
    strategy->RemoveDelivered();
    EXPECT_EQ(Entries(target.Path()), std::set<std::string>{"vl-1-0.dat"});

    const auto empty = MakeStrategy({});
    EXPECT_EQ(empty->StartFile(&log, kFinishedEvent, kProgressEvent, 10000), kTransferFailed);
    EXPECT_EQ(ErrorTexts(empty->GetErrors()),
              std::vector<wxString>{wxString::FromUTF8("Ungültiger Zustand.")});
    PumpPendingEvents();
    EXPECT_EQ(log.finished.size(), 2u);
}

// A copy that breaks off half-way (a full stick) must leave no partial file
// under the final name, or the repeated step would fail on it for ever.
TEST_F(FileStrategyTest, CopyThatFailsHalfWayCanBeRepeated)
{
    const std::string content = EveryByteContent(600000);
    const auto strategy = MakeStrategy({content});
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    {
        FileSizeLimit full(200000);
        RunCurrent(*strategy);
    }
    EXPECT_EQ(log.finished, std::vector<int>{0});
    EXPECT_EQ(ErrorTexts(strategy->GetErrors()), std::vector<wxString>{kCopyFailed});
    // Only the run's hidden claim, nothing under a file's name.
    EXPECT_TRUE(VisibleEntries(target.Path()).empty());

    strategy->GetErrors().Clear();
    ASSERT_EQ(strategy->SelectFile(0), kTransferReady);
    RunCurrent(*strategy);
    EXPECT_EQ(log.finished, (std::vector<int>{0, 1}));
    EXPECT_TRUE(strategy->GetErrors().IsEmpty());
    EXPECT_TRUE(ReadFileBytes(target.File("vl-1-0.dat")) == content);
    EXPECT_EQ(Entries(target.Path()), std::set<std::string>{"vl-1-0.dat"});
}
