// The mounted volumes a user may save to: the order export offers them as
// targets, the image chooser shows them beside the home folder. Roots are
// UTF-8 bytes like the platform layer's other paths; labels are texts to
// show.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>
#include <string>
#include <vector>

// Drive kinds of ListDrives.
enum DriveKind : int32_t {
    kDriveFixed = 0,     // "/" and the volume of the home folder, other local disks
    kDriveNetwork = 1,   // network file systems
    kDriveOptical = 2,   // CD/DVD (iso9660, udf, /dev/sr*)
    kDriveRemovable = 3, // USB sticks and cards: /media/$USER, /run/media/$USER
                         // or a block device marked removable
};

// Appends one entry per mounted volume a user may save to: its root (the
// mount point with a trailing '/'), its label (the mount point's last part,
// "/" for the root) and its kind. Pseudo file systems and system folders are
// left out. Existing entries of the lists stay.
void ListDrives(std::vector<std::string>& roots, wxArrayString& labels,
                std::vector<int32_t>& kinds);
// The same over a mounts file in the format of /proc/self/mounts. Malformed
// or overlong lines are skipped.
void ListDrivesFromMounts(const std::string& mountsFile, std::vector<std::string>& roots,
                          wxArrayString& labels, std::vector<int32_t>& kinds);
