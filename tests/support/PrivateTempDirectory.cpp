/*
 * Points TMPDIR at a fresh folder, which must be declared before the variable that names it.
 */
#include "tests/support/PrivateTempDirectory.h"

#include "foundation/platform/TempFolder.h"

PrivateTempDirectory::PrivateTempDirectory() : tmpdir_("TMPDIR", folder_.Path().c_str())
{
    ResetTempDirectoryCacheForTesting();
}

PrivateTempDirectory::~PrivateTempDirectory()
{
    ResetTempDirectoryCacheForTesting();
}
