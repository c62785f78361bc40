// The updater program itself, run from a temporary copy as the setup
// launcher runs it.

#include "tests/support/FileStepFaults.h"
#include "tests/support/RunForStatus.h"
#include "tests/updater/UpdaterTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <sys/stat.h>

using namespace updater_test;

namespace {

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    wxDir dir(wxString::FromUTF8(folder));
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name.ToStdString());
    return names;
}

// A copy of the updater in a folder of its own.
std::string CopyProgram(const ScopedTempDir& folder)
{
    const std::string copy = folder.Write("VelloraUpdater", ReadFileBytes(VELLORA_UPDATER_PROGRAM));
    EXPECT_EQ(chmod(copy.c_str(), 0755), 0);
    return copy;
}

} // namespace

TEST(UpdaterProgramTest, ATemporaryCopyUpdatesTheInstallationItIsGiven)
{
    fixtures::LoopbackServer::Get().Reset();
    ScopedTempDir programFolder;
    const std::string program = CopyProgram(programFolder);
    Installation inst;
    const ListedFile file = Serve("bin/neu", "#!/bin/sh\n", true);
    const std::string list = inst.Write("liste.xml", ListXml({file}));

    EXPECT_EQ(RunForStatus({program, list, inst.Path()}), 0);

    EXPECT_EQ(ReadFileBytes(inst.File("bin/neu")), "#!/bin/sh\n");
    EXPECT_EQ(FileMode(inst.File("bin/neu")), 0755);
    EXPECT_NE(ReadFileBytes(inst.File("update.xml")).find("dst=\"bin/neu\""), std::string::npos);
    EXPECT_FALSE(FileExists(list));
    EXPECT_EQ(Names(programFolder.Path()), std::vector<std::string>({"VelloraUpdater"}));
    EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
}

// Runs that fail before any list is looked at end with a status other than
// 0, so that a script can tell them from an update. (A run that finds
// nothing to do ends with 0; it shows its box, so it is tested in process.)
TEST(UpdaterProgramTest, ARunThatInstallsNothingFails)
{
    ScopedTempDir programFolder;
    const std::string program = CopyProgram(programFolder);
    const struct {
        const char* name;
        bool validClient;
        bool bothArguments;
        int status;
    } cases[] = {
        {"one argument", true, false, 255},
        {"no valid client configuration", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        if (!c.validClient)
            inst.Write("resource.db", "kein Archiv");
        const std::string list = inst.Write("liste.xml", ListXml({Serve("a.txt", "a")}));
        const std::vector<std::string> before = Names(inst.Path());

        std::vector<std::string> args = {program, list};
        if (c.bothArguments)
            args.push_back(inst.Path());
        EXPECT_EQ(RunForStatus(args), c.status);

        EXPECT_EQ(Names(inst.Path()), before);
        EXPECT_TRUE(FileExists(list));
        EXPECT_EQ(Names(programFolder.Path()), std::vector<std::string>({"VelloraUpdater"}));
    }
}

// An updater killed midway left its hidden temporary copy in the
// installation (a real update's is a copy of the 87 MB program, one per
// interrupted update) and its download in the temporary folder, and no
// later run removed them. The next run now does, and installs the update.
TEST(UpdaterProgramFaultTest, WhatAKilledRunLeftIsRemovedByTheNextRun)
{
    const std::string why = WhyStraceCannotRun();
    if (!why.empty())
        GTEST_SKIP() << why;
    fixtures::LoopbackServer::Get().Reset();
    ScopedTempDir programFolder;
    const std::string program = CopyProgram(programFolder);
    Installation inst;
    inst.Write("a.txt", "alt");
    const std::string listXml =
        ListXml({Serve("a.txt", "neu"), Serve("bin/b.txt", std::string(100000, 'b'))});
    const std::string list = inst.Write("liste.xml", listXml);
    const std::vector<std::string> argv = {program, list, inst.Path()};

    // Killed where the first installed file is written out: its download
    // and its hidden copy are there, the file itself is not yet replaced.
    std::string error;
    const std::vector<FileStep> steps = ListFileSteps(argv, "", &error);
    ASSERT_TRUE(error.empty()) << error;
    const FileStep* kill = nullptr;
    for (const FileStep& step : steps) {
        if (!kill && step.call == "fchmod" && step.line.find(inst.Path()) != std::string::npos)
            kill = &step;
    }
    ASSERT_NE(kill, nullptr) << "no file of the installation was written";
    inst.Write("a.txt", "alt");
    inst.Write("liste.xml", listXml);
    ::unlink(inst.File("update.xml").c_str());
    ::unlink(inst.File("bin/b.txt").c_str());
    const StepRun killed = RunKilledAt(argv, *kill);
    ASSERT_TRUE(killed.killed) << kill->line;
    ASSERT_NE(Names(inst.Path()).size(), 0u);
    const auto hidden = [&inst] {
        std::vector<std::string> names;
        for (const std::string& name : Names(inst.Path()))
            if (name[0] == '.')
                names.push_back(name);
        return names;
    };
    ASSERT_EQ(hidden().size(), 1u) << "the killed run's copy";
    ASSERT_FALSE(DownloadLeftovers().empty()) << "the killed run's download";
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "alt");

    EXPECT_EQ(RunForStatus(argv), 0);
    EXPECT_EQ(hidden(), std::vector<std::string>());
    EXPECT_EQ(DownloadLeftovers(), std::vector<std::string>());
    EXPECT_EQ(ReadFileBytes(inst.File("a.txt")), "neu");
    EXPECT_EQ(ReadFileBytes(inst.File("bin/b.txt")), std::string(100000, 'b'));
}
