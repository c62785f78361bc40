/*
 * Makes a uniquely named folder under TMPDIR, or /tmp when that is unset or empty, and deletes its
 * whole tree in the destructor. Write resolves a name inside the folder, creates the sub-folders
 * and passes the bytes to WriteFileBytes; the free helpers take full paths and need no
 * ScopedTempDir. Only the constructor throws its own error.
 */
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScopedTempDir::ScopedTempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = (base && *base) ? base : "/tmp";
    if (pattern.back() != '/')
        pattern += '/';
    pattern += "vellora-test-XXXXXX";
    // mkdtemp replaces the six X in place, so `pattern` holds the real name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary test folder");
    path_ = pattern + "/";
}

ScopedTempDir::~ScopedTempDir()
{
    std::error_code ec;
    // Tests may leave read-only folders behind; make them writable first.
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // is_directory follows links, hence the second test: a link's target outside the folder
        // must keep its permissions. The iterator enters a folder only on increment, after this
        // has opened it.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string ScopedTempDir::Write(const std::string& name, const std::string& bytes) const
{
    const std::string full = File(name);
    std::error_code ec;
    fs::create_directories(fs::path(full).parent_path(), ec);
    WriteFileBytes(full, bytes);
    return full;
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    // symlink_status does not follow the link, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

void SetModificationTime(const std::string& path, time_t seconds)
{
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
}
