// The network layer for the app binary's download dialogs and lab-route
// tests, set up once; requests to the loopback server never go through a
// proxy of the machine running the tests.
#include "transfer/TransferSetup.h"

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class AppNetworkEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        InitNetwork();
        static const char* const kProxyVariables[] = {
            "http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
        for (const char* name : kProxyVariables)
            unset.push_back(std::make_unique<ScopedEnv>(name, nullptr));
        ResetSystemProxyForTesting();
    }
    void TearDown() override
    {
        unset.clear();
        ShutdownNetwork();
    }

private:
    std::vector<std::unique_ptr<ScopedEnv>> unset;
};

const testing::Environment* const appNetworkEnvironment =
    testing::AddGlobalTestEnvironment(new AppNetworkEnvironment);

} // namespace
