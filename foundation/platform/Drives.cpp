// The drive list on Linux: the mounted volumes a user may save to, read from
// the kernel's mount table.

#include "foundation/platform/Drives.h"

#include "foundation/platform/UserFolders.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Longer lines are no mount line the kernel writes; they are skipped whole.
constexpr size_t kMaxMountLine = 8192;

// The first three fields of a mount-table line with their escapes decoded. Once ParseMountLine has
// accepted the line, the folder is an absolute path.
struct Mount {
    std::string device;
    std::string folder;
    std::string type;
};

bool IsOneOf(const std::string& value, std::initializer_list<const char*> list)
{
    for (const char* item : list)
        if (value == item)
            return true;
    return false;
}

// Types are compared whole, so a FUSE file system needs its full "fuse." name here. The caller
// exempts "/" from this test, because a container's root is often an overlay.
bool IsPseudoFileSystem(const std::string& type)
{
    return IsOneOf(type, {"proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "overlay", "cgroup",
                          "cgroup2", "securityfs", "pstore", "debugfs", "tracefs", "configfs",
                          "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc",
                          "rpc_pipefs", "nsfs", "efivarfs", "ramfs", "squashfs", "selinuxfs",
                          "nfsd", "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs"});
}

bool IsNetworkFileSystem(const std::string& type)
{
    return IsOneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph",
                          "glusterfs", "fuse.sshfs", "fuse.glusterfs", "davfs", "fuse.davfs2",
                          "fuse.rclone", "lustre", "ocfs2", "gfs2"});
}

// Strictly below: a folder is not below itself. The check for the slash keeps "/mnt/data2" from
// counting as below "/mnt/data". Except for "/", `folder` must come without a trailing slash, or
// the slash would be looked for one place too far.
bool IsBelow(const std::string& path, const std::string& folder)
{
    if (folder == "/")
        return path.size() > 1 && path[0] == '/';
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0
        && path[folder.size()] == '/';
}

bool IsAtOrBelow(const std::string& path, const std::string& folder)
{
    return path == folder || IsBelow(path, folder);
}

// Folders of the system itself; volumes mounted there are not for saving.
bool IsSystemFolder(const std::string& folder)
{
    // Must come before the list, whose "/run" would otherwise reject the volumes mounted below
    // /run/media.
    if (IsBelow(folder, "/run/media"))
        return false;
    for (const char* system : {"/boot", "/efi", "/proc", "/sys", "/dev", "/run", "/snap", "/var",
                               "/usr", "/tmp", "/etc", "/opt", "/lib", "/bin", "/sbin"})
        if (IsAtOrBelow(folder, system))
            return true;
    return false;
}

// Decodes the octal escapes ("\040" for a blank) of a mount-table field;
// false for a broken escape.
bool Unescape(const std::string& field, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        // Three digits must follow the backslash, so the last of them, at i + 3, has to lie inside
        // the field.
        if (i + 3 >= field.size())
            return false;
        int value = 0;
        for (size_t k = 1; k <= 3; ++k) {
            const char digit = field[i + k];
            if (digit < '0' || digit > '7')
                return false;
            // For "\040" the value goes 0, 4, 32, which is the blank.
            value = value * 8 + (digit - '0');
        }
        // Three octal digits reach 511, but a byte ends at 255 ("\377"). A zero byte would cut the
        // path short in system calls.
        if (value == 0 || value > 255)
            return false;
        out += static_cast<char>(value);
        // Skips the digits; the loop's own step then passes the backslash.
        i += 3;
    }
    return true;
}

// Takes device, folder and type and ignores the rest of the line. The line is split before
// anything is decoded, so an escaped blank in a folder name doesn't end its field. False for fewer
// than three fields, a broken escape or a folder that is not absolute.
bool ParseMountLine(const std::string& line, Mount& mount)
{
    std::vector<std::string> fields;
    size_t start = 0;
    while (start < line.size() && fields.size() < 3) {
        const size_t begin = line.find_first_not_of(" \t", start);
        if (begin == std::string::npos)
            break;
        size_t end = line.find_first_of(" \t", begin);
        if (end == std::string::npos)
            end = line.size();
        fields.push_back(line.substr(begin, end - begin));
        start = end;
    }
    if (fields.size() < 3)
        return false;
    if (!Unescape(fields[0], mount.device) || !Unescape(fields[1], mount.folder)
        || !Unescape(fields[2], mount.type))
        return false;
    return !mount.folder.empty() && mount.folder[0] == '/';
}

// The environment comes first, then the password entry of the effective user. When both fail the
// name is empty, and KindOf leaves out its test for the user's media folders.
std::string UserName()
{
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    return {};
}

// Without trailing slashes, as IsAtOrBelow compares whole paths: "/home/user/" would not equal a
// mount on "/home/user".
std::string HomeFolder()
{
    std::string folder(GetHomeFolder().utf8_str().data());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

// A file that is missing or holds no number counts as a flag not set.
bool ReadFlag(const std::string& path)
{
    std::ifstream in(path);
    int flag = 0;
    return (in >> flag) && flag == 1;
}

// A block device the kernel marks as removable (the flag sits on the disk,
// one level above a partition).
bool IsRemovableDevice(const std::string& device)
{
    if (device.compare(0, 5, "/dev/") != 0)
        return false;
    const std::string name = device.substr(5);
    // The name becomes one path component below /sys/class/block, so anything with a slash, such
    // as "/dev/mapper/data", is not looked up.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    const std::string sys = "/sys/class/block/" + name;
    // The entry in /sys/class/block is a symbolic link into the device tree, and the system
    // resolves it before "..". For a partition such as sdb1 the second path therefore reaches the
    // folder of its disk sdb.
    return ReadFlag(sys + "/removable") || ReadFlag(sys + "/../removable");
}

bool IsOpticalDevice(const std::string& device)
{
    return device.compare(0, 7, "/dev/sr") == 0;
}

// The first match decides. The optical test precedes the media folders, so a disc mounted below
// "/media/" and the user's name is optical, not removable. A stick mounted elsewhere is still
// recognised by the kernel's flag.
int32_t KindOf(const Mount& mount, const std::string& user)
{
    if (IsNetworkFileSystem(mount.type))
        return kDriveNetwork;
    if (mount.type == "iso9660" || mount.type == "udf" || IsOpticalDevice(mount.device))
        return kDriveOptical;
    if (!user.empty()
        && (IsBelow(mount.folder, "/media/" + user) || IsBelow(mount.folder, "/run/media/" + user)))
        return kDriveRemovable;
    if (IsRemovableDevice(mount.device))
        return kDriveRemovable;
    return kDriveFixed;
}

} // namespace

// Appends to the three lists, which stay parallel: index i describes the same volume in each.
// Nothing is cleared first, and a file that cannot be opened leaves them as they were.
void ListDrivesFromMounts(const std::string& mountsFile, std::vector<std::string>& roots,
                          wxArrayString& labels, std::vector<int32_t>& kinds)
{
    std::ifstream in(mountsFile);
    if (!in)
        return;

    std::vector<Mount> mounts;
    std::string line;
    while (std::getline(in, line)) {
        Mount mount;
        if (line.size() > kMaxMountLine || !ParseMountLine(line, mount))
            continue;
        mounts.push_back(mount);
    }

    // The volume of the home folder: the mount point that holds it most closely.
    const std::string home = HomeFolder();
    std::string homeVolume;
    // The longest matching folder wins: for the home "/home/user" with mounts on "/" and "/home",
    // it is "/home". It stays empty when no mount holds the home folder.
    for (const Mount& mount : mounts)
        if (!home.empty() && IsAtOrBelow(home, mount.folder)
            && mount.folder.size() > homeVolume.size())
            homeVolume = mount.folder;

    const std::string user = UserName();
    std::vector<Mount> chosen;
    std::vector<int32_t> chosenKinds;
    for (const Mount& mount : mounts) {
        // The root is always a place to save to, whatever a container mounts it as.
        const bool root = mount.folder == "/";
        if (!root && IsPseudoFileSystem(mount.type))
            continue;
        // The home volume is kept even below a system folder, for example a home on a volume
        // mounted at "/var/home".
        if (!root && mount.folder != homeVolume && IsSystemFolder(mount.folder))
            continue;
        const int32_t kind = KindOf(mount, user);
        // A later mount on the same folder hides the earlier one.
        bool replaced = false;
        for (size_t i = 0; i < chosen.size(); ++i) {
            if (chosen[i].folder == mount.folder) {
                // The new mount takes the earlier one's place, so the order follows each folder's
                // first accepted line. The kind must change with it, as both vectors share the
                // index.
                chosen[i] = mount;
                chosenKinds[i] = kind;
                replaced = true;
            }
        }
        if (!replaced) {
            chosen.push_back(mount);
            chosenKinds.push_back(kind);
        }
    }

    for (size_t i = 0; i < chosen.size(); ++i) {
        const std::string& folder = chosen[i].folder;
        const bool root = folder == "/";
        // Roots end in exactly one slash, and "/" already has its own.
        const std::string rootBytes = root ? folder : folder + "/";
        // A mount point that is not UTF-8 cannot be named by a text path.
        if (wxString::FromUTF8(rootBytes).empty())
            continue;
        roots.push_back(rootBytes);
        // The label is the last part of the folder: "/media/user/STICK" gives "STICK". For "/"
        // that part would be empty, so the root is shown as "/".
        labels.Add(wxString::FromUTF8(root ? folder : folder.substr(folder.rfind('/') + 1)));
        kinds.push_back(chosenKinds[i]);
    }
}

void ListDrives(std::vector<std::string>& roots, wxArrayString& labels,
                std::vector<int32_t>& kinds)
{
    // This table shows the mounts as the calling process sees them, in its own mount namespace.
    ListDrivesFromMounts("/proc/self/mounts", roots, labels, kinds);
}
