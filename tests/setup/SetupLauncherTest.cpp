// The setup launcher started the way the designer starts it: a copy in a
// temporary folder, a stub updater beside it and a stub designer in a
// temporary installation. The stubs log their arguments and leave markers,
// so the order of the starts shows without looking at clocks.

#include "foundation/platform/RunFolder.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PrivateTempDirectory.h"
#include "tests/support/RunForStatus.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Waits for a stub's file; false when it does not come in a generous time.
bool WaitForFile(const std::string& path)
{
    for (int i = 0; i < 600; ++i) {
        if (FileExists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::string Executable(const ScopedTempDir& folder, const std::string& name,
                       const std::string& bytes)
{
    const std::string path = folder.Write(name, bytes);
    EXPECT_EQ(chmod(path.c_str(), 0755), 0);
    return path;
}

// One launch: the launcher's folder, the installation, the stubs' log.
struct Launch {
    ScopedTempDir launcherFolder;
    ScopedTempDir installRoot;
    ScopedTempDir log;
    std::string launcher;
    std::string installDir; // with blanks and quotes, ending with '/'

    // The stub updater, when there is one, ends with `updaterStatus`.
    explicit Launch(bool withUpdater, int updaterStatus = 0)
    {
        launcher = Executable(launcherFolder, "VelloraSetup", ReadFileBytes(VELLORA_SETUP_PROGRAM));
        installDir = installRoot.Path() + "Meine \"Fotobücher\" 'neu'/";
        const std::string logDir = log.Path();
        if (withUpdater) {
            // Logs its arguments, then leaves the end marker just before it exits.
            Executable(launcherFolder, "VelloraUpdater",
                       "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + logDir + "updater.args'\n"
                       "sleep 0.2\n: > '" + logDir + "updater.ended'\nexit " +
                           std::to_string(updaterStatus) + "\n");
        }
        // Records its argument count and whether the updater had ended, then
        // waits for the test's release.
        Executable(installRoot, "Meine \"Fotobücher\" 'neu'/Vellora",
                   "#!/bin/sh\nif [ -e '" + logDir + "updater.ended' ]; then s=after; "
                   "else s=before; fi\n"
                   "printf '%s %s\\n' \"$#\" \"$s\" > '" + logDir + "designer.tmp'\n"
                   "mv '" + logDir + "designer.tmp' '" + logDir + "designer.started'\n"
                   "while [ ! -e '" + logDir + "release' ]; do sleep 0.05; done\n"
                   ": > '" + logDir + "designer.ended'\n");
    }

    // Runs the launcher with no display; answers its exit status.
    int Run(const std::vector<std::string>& args) const
    {
        std::vector<std::string> argv = {launcher};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunForStatus(argv, {"DISPLAY", "WAYLAND_DISPLAY"});
    }

    std::string Log(const std::string& name) const { return log.File(name); }
};

const std::string kListFile = "/tmp/Liste \"mit\" 'Anführung' $HOME.xml";

} // namespace

// The launcher ends with the updater's status (0: the update is complete);
// the designer starts again either way.
TEST(SetupLauncherTest, RunsTheUpdaterThenTheDesignerWhichOutlivesIt)
{
    for (int updaterStatus : {0, 1, 7}) {
        SCOPED_TRACE(updaterStatus);
        Launch launch(true, updaterStatus);
        EXPECT_EQ(launch.Run({kListFile, launch.installDir}), updaterStatus);
        // The launcher has ended; the designer still waits for its release.
        ASSERT_TRUE(WaitForFile(launch.Log("designer.started")));
        EXPECT_FALSE(FileExists(launch.Log("designer.ended")));

        EXPECT_EQ(Lines(ReadFileBytes(launch.Log("updater.args"))),
                  std::vector<std::string>({launch.launcherFolder.Path() + "VelloraUpdater",
                                            kListFile, launch.installDir}));
        EXPECT_EQ(ReadFileBytes(launch.Log("designer.started")), "0 after\n");

        WriteFileBytes(launch.Log("release"), "");
        EXPECT_TRUE(WaitForFile(launch.Log("designer.ended")));
    }
}

TEST(SetupLauncherTest, WithoutAnUpdaterTheDesignerStartsAtOnce)
{
    Launch launch(false);
    EXPECT_EQ(launch.Run({kListFile, launch.installDir}), 1);
    ASSERT_TRUE(WaitForFile(launch.Log("designer.started")));
    EXPECT_EQ(ReadFileBytes(launch.Log("designer.started")), "0 before\n");
    WriteFileBytes(launch.Log("release"), "");
    EXPECT_TRUE(WaitForFile(launch.Log("designer.ended")));
}

TEST(SetupLauncherTest, OneArgumentStartsNothing)
{
    Launch launch(true);
    EXPECT_EQ(launch.Run({kListFile}), 255);
    // The updater runs to its end before the launcher goes on, and the
    // designer only after it: no log of the updater means neither started.
    EXPECT_FALSE(FileExists(launch.Log("updater.args")));
    EXPECT_FALSE(FileExists(launch.Log("designer.started")));
    WriteFileBytes(launch.Log("release"), "");
}

// The designer hands the claim of the chain's folder to the launcher it
// starts: the folder counts as in use (its lock is held) while the updater
// runs, and the launcher lets go before it starts the designer, which holds
// nothing of it, so the designer's start removes the folder.
TEST(SetupLauncherTest, TheChainsFolderIsInUseUntilTheDesignerStarts)
{
    const PrivateTempDirectory privateTemp;
    const ScopedTempDir& temp = privateTemp.Folder();
    std::unique_ptr<RunFolder> chain = RunFolder::Create("vellora-update-");
    ASSERT_NE(chain, nullptr);
    const std::string folder(chain->GetPath().utf8_str());
    ScopedTempDir log;
    ScopedTempDir installRoot;
    // "belegt" when some process holds the folder's lock, else "frei".
    const std::string look =
        "if flock -n '" + folder + "' true; then echo frei; else echo belegt; fi";
    const std::string inTemp = folder.substr(temp.Path().size());
    const std::string launcher =
        Executable(temp, inTemp + "VelloraSetup", ReadFileBytes(VELLORA_SETUP_PROGRAM));
    // The updater goes on once the designer that started the chain is gone.
    Executable(temp, inTemp + "VelloraUpdater",
               "#!/bin/sh\n" + look + " > '" + log.File("updater") + "'\nwhile [ ! -e '" +
                   log.File("weiter") + "' ]; do sleep 0.05; done\n");
    Executable(installRoot, "Vellora",
               "#!/bin/sh\n" + look + " > '" + log.File("designer.tmp") + "'\nmv '" +
                   log.File("designer.tmp") + "' '" + log.File("designer") + "'\n");

    ChildProcess started;
    ASSERT_TRUE(chain->HandOver([&] {
        return started.Start({launcher, kListFile, installRoot.Path()}, {}, false);
    }));
    chain.reset();
    WriteFileBytes(log.File("weiter"), "");
    EXPECT_EQ(started.WaitForExit(std::chrono::minutes(5)), 0);
    ASSERT_TRUE(WaitForFile(log.File("designer")));
    EXPECT_EQ(ReadFileBytes(log.File("updater")), "belegt\n");
    EXPECT_EQ(ReadFileBytes(log.File("designer")), "frei\n");

    RunFolder::RemoveLeftovers("vellora-update-");
    EXPECT_FALSE(FileExists(launcher));
}
