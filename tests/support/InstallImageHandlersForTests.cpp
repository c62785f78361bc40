// Linked into every test binary that uses render/: installs the program's
// image handlers once the test main has initialised wx, as the programs do at
// start-up. (A gtest environment set up by RUN_ALL_TESTS, so it runs after
// wxInitializer or wxEntryStart and before the first test.)

#include "render/ImageLoading.h"

#include <gtest/gtest.h>

namespace {

class ImageHandlersEnvironment : public testing::Environment {
public:
    void SetUp() override { InstallImageHandlers(); }
};

const testing::Environment* const g_imageHandlers =
    testing::AddGlobalTestEnvironment(new ImageHandlersEnvironment);

} // namespace
