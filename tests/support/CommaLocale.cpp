/*
 * Compiles a small comma locale with localedef into a temporary folder and loads its LC_NUMERIC
 * over a "C" base, or takes de_DE.UTF-8 when that fails. The constructor only makes the handle; no
 * thread's locale changes until a caller applies it. The compiled files live in `dir_`, so loading
 * by name needs the CommaLocale object alive as well as a LoadScope.
 */
#include "tests/support/CommaLocale.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <vector>

extern char** environ;

// LeakSanitizer's switches, present only in sanitizer builds.
extern "C" __attribute__((weak)) void __lsan_disable();
// Weak symbols are null when the sanitizer is not linked in, so each is tested before it is
// called.
extern "C" __attribute__((weak)) void __lsan_enable();

namespace {

// A definition of LC_NUMERIC only; localedef (with -c) fills the other
// categories from "POSIX".
const char kDefinition[] =
    "LC_NUMERIC\n"
    "decimal_point \"<U002C>\"\n"
    "thousands_sep \"\"\n"
    "grouping -1\n"
    "END LC_NUMERIC\n";

// An ASCII character map, so localedef needs none of the locales package.
std::string AsciiCharmap()
{
    // With "/" as the escape character, the loop's line for 65 is "<U0041> /x41", mapping the
    // letter A to its byte.
    std::string map = "<code_set_name> VELLORA-TEST-ASCII\n<escape_char> /\n"
                      "<mb_cur_max> 1\n<mb_cur_min> 1\nCHARMAP\n";
    char line[32];
    for (int c = 0; c < 128; ++c) {
        std::snprintf(line, sizeof line, "<U%04X> /x%02x\n", c, c);
        map += line;
    }
    return map + "END CHARMAP\n";
}

// True only says that the program ran and exited; the constructor looks for the LC_NUMERIC file to
// learn whether it produced a locale.
bool RunLocaledef(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // localedef warns about every category the definition leaves out.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The p variant searches PATH, as the program is given by its bare name.
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    // With -c, localedef writes the locale but still exits 1 for the warnings.
    return WIFEXITED(status);
}

} // namespace

CommaLocale::CommaLocale()
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    dir_.Write("comma.def", kDefinition);
    dir_.Write("ascii.map", AsciiCharmap());
    const std::string out = dir_.File("vellora-comma");
    if (RunLocaledef({"localedef", "-c", "-f", dir_.File("ascii.map"), "-i", dir_.File("comma.def"),
                      out})
        && FileExists(out + "/LC_NUMERIC")) {
        name_ = "vellora-comma";
        locPath_ = dir_.Path();
        LoadScope scope(locPath_);
        // On success newlocale takes over the base `c`, which must not be used or freed
        // afterwards; on failure `c` stays valid for the second attempt.
        handle_ = newlocale(LC_NUMERIC_MASK, name_.c_str(), c);
    }
    if (handle_ == static_cast<locale_t>(nullptr)) {
        name_ = "de_DE.UTF-8";
        // An empty path makes UseLocPath set nothing, so the installed locale is looked up in the
        // usual place.
        locPath_.clear();
        handle_ = newlocale(LC_NUMERIC_MASK, name_.c_str(), c);
    }
    // Still ours only when both attempts failed.
    if (handle_ == static_cast<locale_t>(nullptr))
        freelocale(c);
}

CommaLocale::~CommaLocale()
{
    if (handle_ != static_cast<locale_t>(nullptr))
        freelocale(handle_);
}

CommaLocale::LoadScope::LoadScope(const std::string& locPath)
{
    if (locPath.empty())
        return;
    // `env_` also tells the destructor whether leak checking was paused and has to be resumed.
    env_ = std::make_unique<ScopedEnv>("LOCPATH", locPath.c_str());
    if (__lsan_disable)
        __lsan_disable();
}

CommaLocale::LoadScope::~LoadScope()
{
    if (env_ && __lsan_enable)
        __lsan_enable();
}

std::unique_ptr<CommaLocale::LoadScope> CommaLocale::UseLocPath() const
{
    return std::make_unique<LoadScope>(locPath_);
}

// snprintf takes the separator from the calling thread's locale, so this shows whether a switch
// took effect.
std::string FormatOneAndAHalf()
{
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return text;
}
