// Runs that need a process of their own: the client configuration is read
// once per process.

#include "tests/updater/UpdaterTestSupport.h"
#include "updater/UpdaterApp.h"

#include <gtest/gtest.h>

using namespace updater_test;

TEST(UpdaterFreshProcessTest, AnInvalidClientConfigurationLeavesEverythingAlone)
{
    ScopedTempDir inst;
    inst.Write("resource.db", "kein Archiv");
    const std::string list = inst.Write("list.xml", ListXml({Serve("a.txt", "a")}));
    MessageBoxRecorder boxes;
    EXPECT_FALSE(UpdaterApp::Update(wxString::FromUTF8(list), inst.WxPath()));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(FileExists(list));
    EXPECT_FALSE(FileExists(inst.File("a.txt")));
    EXPECT_FALSE(FileExists(inst.File("update.xml")));
}
