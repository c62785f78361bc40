// Default options and suppressions of the sanitizer runtimes. They are read
// before main(), so they live in every binary of a sanitizer build. The
// suppressions are compiled in rather than named by path, so a binary finds
// them wherever the checkout and the build folder are.

extern "C" {

const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1"
           ":detect_stack_use_after_return=1:check_initialization_order=1";
}

// libcurl parses a server's numeric replies (FTP) with strtol straight from
// its receive buffer, which holds no terminating zero; strtol stops at the
// first non-digit, but strict_string_checks measures the whole string and
// reads past the buffer whenever no zero happens to follow in the heap.
const char* __asan_default_suppressions()
{
    return "interceptor_via_lib:libcurl.so\n";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

// Leaks that LeakSanitizer reports inside third-party start-up code (GTK,
// GLib, fontconfig, FreeType's font loading under GTK, wx's toolkit set-up).
// These libraries keep process-lifetime caches on purpose. Never list our
// own code.
const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libX11.so\n"
           "leak:libdbus-1.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libatspi.so\n";
}

// Races that ThreadSanitizer reports inside third-party libraries which run
// threads of their own (GLib's worker thread, fontconfig's cache), seen as
// soon as wx draws on a device context under GTK. These libraries are not
// built with ThreadSanitizer, so their own locking is invisible to it. Never
// list our own code. libburn writes a disc on a detached thread of its own
// and tells its end through the drive's status, which our watcher polls; that
// field is plain memory to ThreadSanitizer, so libburn freeing the run's data
// once the drive is idle looks unordered (both sides inside libburn).
const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so\n"
           "race:libglib-2.0.so\n"
           "race:libburn.so\n";
}

}
