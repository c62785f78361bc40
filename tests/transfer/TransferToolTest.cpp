// The developer tool vellora-transfer run as a user runs it. deliver used to
// ignore its own --timeout: against an upload server that reads the whole
// order and never answers it waited until it was killed.

#include "tests/support/UploadConfiguration.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

TEST(TransferToolTest, DeliverGivesUpOnAServerThatNeverAnswersAfterItsTimeout)
{
    const fixtures::LoopbackServer& server = fixtures::LoopbackServer::Get();
    ASSERT_TRUE(server.IsRunning());
    server.Reset();
    server.Set("upload-silent", "1");
    UploadParameters parameters;
    for (const char* kind : {"order", "data", "finish"}) {
        const std::string suffix = std::string(kind) + "-0";
        parameters.push_back({"host-" + suffix, "127.0.0.1:" + std::to_string(server.HttpPort())});
        parameters.push_back({"dir-" + suffix, "upload"});
        parameters.push_back({"proto-" + suffix, "http"});
    }
    const ScopedUploadConfiguration configuration(parameters);
    ScopedTempDir dir;
    const std::string order = dir.Write("auftrag.dat", "Auftrag");

    ChildProcess tool;
    ASSERT_TRUE(tool.Start({VELLORA_TRANSFER_TOOL, "deliver", "--timeout", "1",
                            configuration.Folder(), order},
                           {}, false));
    // A guard only: the server stays silent far longer, so only the tool's
    // own time-out ends it in time.
    EXPECT_EQ(tool.WaitForExit(std::chrono::seconds(60)), 1);
    // The order reached the server, whose answer never came: the upload and
    // its one restart.
    EXPECT_EQ(server.Hits("upload"), 2);
}
