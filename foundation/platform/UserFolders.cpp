/*
 * Works out the user's folders as byte strings and converts them to wxString only on return.
 * Defaults are built on the home folder, and an XDG variable replaces one only when it holds an
 * absolute path. Desktop, documents and pictures come from a line of the user-dirs file, read anew
 * on each call, with a fallback when no line is usable. Asking for the data folder also creates it
 * on disk; the other lookups create nothing.
 */
#include "foundation/platform/UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

const char* KeyOf(UserFolder which)
{
    switch (which) {
    case UserFolder::Desktop:
        return "XDG_DESKTOP_DIR";
    case UserFolder::Documents:
        return "XDG_DOCUMENTS_DIR";
    case UserFolder::Pictures:
        return "XDG_PICTURES_DIR";
    }
    return "";
}

// An empty HOME counts as unset; the account entry is then found by effective user id. The result
// has no trailing slash unless it is "/" itself, so code that appends a part tests for "/" first
// to avoid a double slash.
std::string HomeBytes()
{
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env)
        home = env;
    else if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_dir)
        home = entry->pw_dir;
    while (home.size() > 1 && home.back() == '/')
        home.pop_back();
    return home.empty() ? "/" : home;
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

// The value of `key` in a user-dirs.dirs file: a line KEY="$HOME/..." or
// KEY="/...", with '\' escaping the next character. Other forms are ignored,
// as the format allows nothing else; "" when the key is not set usably.
std::string ReadUserDirsEntry(const std::string& file, const std::string& key,
                              const std::string& home)
{
    std::ifstream in(file);
    std::string line;
    std::string result;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#')
            continue;
        if (line.compare(i, key.size(), key) != 0)
            continue;
        // Only blanks may stand between the key and "=", so a longer key that merely begins with
        // this one is skipped.
        i = line.find_first_not_of(" \t", i + key.size());
        if (i == std::string::npos || line[i] != '=')
            continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line[i] != '"')
            continue;
        ++i;
        std::string value;
        bool closed = false;
        for (; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed)
            continue;
        // With home "/home/u", "$HOME/Bilder" becomes "/home/u/Bilder". "$HOMEX/a" fails the test
        // of the sixth character and is not absolute, so it leaves an earlier result in place.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
            result = (home == "/" ? "" : home) + value.substr(5);
        else if (!value.empty() && value[0] == '/')
            result = value;
        // A later line for the same key wins, as when the shell sources the file.
    }
    return result;
}

} // namespace

wxString GetHomeFolder()
{
    return wxString::FromUTF8(WithSlash(HomeBytes()));
}

wxString GetUserFolder(UserFolder which)
{
    const std::string home = HomeBytes();
    std::string config;
    if (const char* env = std::getenv("XDG_CONFIG_HOME"); env && env[0] == '/')
        config = env;
    else
        config = (home == "/" ? "" : home) + "/.config";
    std::string folder = ReadUserDirsEntry(config + "/user-dirs.dirs", KeyOf(which), home);
    // A file that cannot be opened yields no lines and ends up here too, like a missing entry.
    if (folder.empty())
        folder = which == UserFolder::Desktop ? (home == "/" ? "" : home) + "/Desktop" : home;
    return wxString::FromUTF8(WithSlash(folder));
}

wxString GetUserDataFolder()
{
    std::string data;
    if (const char* env = std::getenv("XDG_DATA_HOME"); env && env[0] == '/')
        data = env;
    else if (const std::string home = HomeBytes(); home != "/")
        data = home + "/.local/share";
    else
        data = "/.local/share";
    while (data.size() > 1 && data.back() == '/')
        data.pop_back();
    const std::string folder = data + "/vellora";
    // Parents as the desktop would make them; the data folder itself private.
    for (size_t at = data.find('/', 1); ; at = data.find('/', at + 1)) {
        // For "/home/u/.local/share" the parts are "/home", "/home/u", "/home/u/.local" and, once
        // no slash is left, the whole path.
        const std::string part = at == std::string::npos ? data : data.substr(0, at);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            break;
        if (at == std::string::npos)
            break;
    }
    ::mkdir(folder.c_str(), 0700);
    return wxString::FromUTF8(folder + "/");
}
