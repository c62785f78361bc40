#include "tests/support/PrivateTempDirectory.h"

#include "foundation/PlatformHelpers.h"

PrivateTempDirectory::PrivateTempDirectory() : tmpdir_("TMPDIR", folder_.Path().c_str())
{
    ResetTempDirectoryCacheForTesting();
}

PrivateTempDirectory::~PrivateTempDirectory()
{
    ResetTempDirectoryCacheForTesting();
}
