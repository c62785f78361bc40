// Which file system an open folder lies on, and whether a mount begins
// there: the folder walks of the platform layer enter no other file system
// and no folder bound onto their own.
#pragma once

#include <sys/types.h>

struct FolderDevice {
    dev_t device = 0;
    // Another file system, or a folder bound onto this one (which has this
    // one's device: only the kernel's mark tells it), begins here. Kernels
    // without the mark see a bound folder as a plain one.
    bool mountRoot = false;
};

// False when the system cannot say; the walks then leave the folder alone.
bool ReadFolderDevice(int fd, FolderDevice* folder);
