/*
 * Queries the open descriptor itself through statx, with no path lookup, and fills `*folder` only
 * on success.
 */
#include "foundation/platform/FolderDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

bool ReadFolderDevice(int fd, FolderDevice* folder)
{
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0)
        return false;
    folder->device = makedev(info.stx_dev_major, info.stx_dev_minor);
    // The mask bit says whether the attribute bit means anything, so both must be set.
    folder->mountRoot = (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
                        (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return true;
}
