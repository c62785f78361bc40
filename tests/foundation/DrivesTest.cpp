/*
 * Checks which mounts are listed as drives, and with what root, label and kind. ListFrom runs the
 * parser on a made-up mounts file and joins its three parallel lists into Drive values, so that
 * one comparison covers content and order. The second test covers adding to lists that already
 * hold entries, a missing file and the real system.
 */
#include "foundation/platform/Drives.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Drive {
    std::string root;
    std::string label;
    int32_t kind;
    bool operator==(const Drive& o) const
    {
        return root == o.root && label == o.label && kind == o.kind;
    }
};

// Lets a failed comparison print drives in readable form.
std::ostream& operator<<(std::ostream& out, const Drive& d)
{
    return out << "{" << d.root << ", " << d.label << ", " << d.kind << "}";
}

std::vector<Drive> ListFrom(const std::string& mountsFile)
{
    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    ListDrivesFromMounts(mountsFile, roots, labels, kinds);
    EXPECT_EQ(roots.size(), labels.size());
    EXPECT_EQ(roots.size(), kinds.size());
    std::vector<Drive> drives;
    for (size_t i = 0; i < roots.size() && i < kinds.size(); ++i)
        drives.push_back({roots[i], std::string(labels[i].utf8_str().data()), kinds[i]});
    return drives;
}

} // namespace

TEST(ListDrivesTest, FakeMountsFile)
{
    ScopedTempDir dir;
    // The home folder lies below /srv/homes, which is what gets that mount listed.
    ScopedEnv home("HOME", "/srv/homes/anna");
    ScopedEnv user("USER", "anna");
    // This overlong entry is not expected in the result, but /daten after it is: reading must go
    // on at the next line.
    const std::string longLine = "/dev/sdx1 /mnt/" + std::string(20000, 'l') + " ext4 rw 0 0\n";
    // Mount files write a space as \040, so URLAUB\0402019 becomes "URLAUB 2019". In \09x the 9 is
    // no octal digit, and that line is left out, as are the relative path, the line with too few
    // fields and the path that is not UTF-8.
    const std::string mounts =
        "overlay / overlay rw,relatime 0 0\n"
        "proc /proc proc rw 0 0\n"
        "sysfs /sys sysfs ro 0 0\n"
        "tmpfs /dev/shm tmpfs rw 0 0\n"
        "tmpfs /mnt/ramdisk tmpfs rw 0 0\n"
        "/dev/sda2 /boot ext4 rw 0 0\n"
        "/dev/sda3 /srv/homes ext4 rw 0 0\n"
        "server:/export /mnt/nas nfs4 rw 0 0\n"
        "//nas/share /mnt/smb cifs rw 0 0\n"
        "/dev/sr0 /media/anna/URLAUB\\0402019 iso9660 ro 0 0\n"
        "/dev/sdb1 /media/anna/STICK vfat rw 0 0\n"
        "/dev/sdc1 /run/media/anna/Karte exfat rw 0 0\n"
        "/dev/loop3 /mnt/dvd-image udf ro 0 0\n"
        "broken-line-with-two fields\n"
        "/dev/sdd1 relative/mount ext4 rw 0 0\n"
        "/dev/sde1 /mnt/bad\\09x ext4 rw 0 0\n"
        "/dev/sdg1 /mnt/not-utf8-\xff\xfe ext4 rw 0 0\n"
        + longLine +
        "\n"
        "/dev/sdf1 /daten ext4 rw 0 0\n";
    const std::string file = dir.Write("mounts", mounts);

    // Drives keep the order of the file. Each root ends in a slash and the label is the last part
    // of the path. The file system decides for network and optical drives, so the udf image under
    // /mnt is optical, while vfat and exfat below the media folders count as removable.
    const std::vector<Drive> expected = {
        {"/", "/", kDriveFixed},                     // the root, even on overlay
        {"/srv/homes/", "homes", kDriveFixed},       // the home folder's volume
        {"/mnt/nas/", "nas", kDriveNetwork},
        {"/mnt/smb/", "smb", kDriveNetwork},
        {"/media/anna/URLAUB 2019/", "URLAUB 2019", kDriveOptical},
        {"/media/anna/STICK/", "STICK", kDriveRemovable},
        {"/run/media/anna/Karte/", "Karte", kDriveRemovable},
        {"/mnt/dvd-image/", "dvd-image", kDriveOptical},
        {"/daten/", "daten", kDriveFixed},
    };
    EXPECT_EQ(ListFrom(file), expected);
}

TEST(ListDrivesTest, AppendsAndToleratesMissingFile)
{
    ScopedTempDir dir;
    std::vector<std::string> roots;
    wxArrayString labels;
    std::vector<int32_t> kinds;
    roots.push_back("keep");
    // A missing file adds nothing and leaves the existing entry alone.
    ListDrivesFromMounts(dir.File("missing"), roots, labels, kinds);
    EXPECT_EQ(roots.size(), 1u);

    ListDrives(roots, labels, kinds);
    ASSERT_GE(roots.size(), 2u) << "the root is always listed";
    EXPECT_EQ(roots[0], "keep");
    EXPECT_EQ(roots[1], "/");
    // Only roots began with an entry, so kinds is one shorter.
    EXPECT_EQ(kinds.size(), roots.size() - 1);
}
