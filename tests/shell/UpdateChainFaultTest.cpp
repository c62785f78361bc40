// The folders of update chains (copies of the updater and the setup
// launcher, tens of MB each) that the designer's start removes from the
// temporary folder, beside folders named alike that are none of them or
// whose chain is still being set up.

#include "shell/ProgramUpdate.h"
#include "tests/support/OtherRun.h"
#include "tests/support/PrivateTempDirectory.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>

namespace {

class UpdateChainFaultTest : public testing::Test {
protected:
    PrivateTempDirectory privateTemp;
    const ScopedTempDir& temp = privateTemp.Folder();
};

// The start used to remove every folder of the user named
// "vellora-update-*" from which no program ran: a folder of the customer's
// own of that name, and the folder of a second designer (on another
// profile) that was just copying its updater there, whose required update
// then failed ("Fehler beim Starten des Update-Programms."). Only folders
// the program made, whose chain has ended, go now.
TEST_F(UpdateChainFaultTest, OnlyFoldersOfChainsThatHaveEndedGo)
{
    // The customer's own, one of them holding copies of the programs.
    temp.Write("vellora-update-2024/Urlaub.jpg", "Urlaub");
    temp.Write("vellora-update-kopie/VelloraSetup", "eine Kopie");
    // A second designer copying its chain's programs, and a chain of an
    // earlier start whose programs were killed.
    ForkedProcess secondDesigner;
    const std::string settingUp = StartRunWithFolder(
        secondDesigner, "vellora-update-", {{"VelloraUpdater", "halb kopiert"}});
    ASSERT_FALSE(settingUp.empty());
    ForkedProcess earlierChain;
    const std::string ended = StartRunWithFolder(
        earlierChain, "vellora-update-",
        {{"VelloraUpdater", "Updater"}, {"VelloraSetup", "Starter"}});
    ASSERT_FALSE(ended.empty());
    earlierChain.Kill();

    RemoveEndedUpdateFolders();

    EXPECT_EQ(ReadFileBytes(temp.File("vellora-update-2024/Urlaub.jpg")), "Urlaub");
    EXPECT_EQ(ReadFileBytes(temp.File("vellora-update-kopie/VelloraSetup")), "eine Kopie");
    EXPECT_EQ(ReadFileBytes(temp.File(settingUp + "/VelloraUpdater")), "halb kopiert");
    EXPECT_FALSE(wxDirExists(temp.WxFile(ended)));

    // Once the second designer's chain has ended too, its folder goes.
    secondDesigner.Kill();
    RemoveEndedUpdateFolders();
    EXPECT_FALSE(wxDirExists(temp.WxFile(settingUp)));
    EXPECT_EQ(ReadFileBytes(temp.File("vellora-update-2024/Urlaub.jpg")), "Urlaub");
    EXPECT_EQ(ReadFileBytes(temp.File("vellora-update-kopie/VelloraSetup")), "eine Kopie");
}

} // namespace
