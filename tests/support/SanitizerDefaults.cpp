// Default options of the sanitizer runtimes. They are read before main(), so
// they live in every binary that may run under a sanitizer build.

extern "C" {

const char* __asan_default_options()
{
    return "halt_on_error=1:detect_leaks=1:strict_string_checks=1"
           ":detect_stack_use_after_return=1:check_initialization_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Races inside third-party libraries with threads of their own are listed
// in the checked-in suppressions file; our own code is never suppressed.
const char* __tsan_default_options()
{
    return "suppressions=" VELLORA_TSAN_SUPPRESSIONS;
}

// Leaks inside GTK, GLib, fontconfig and wx's own toolkit start-up are listed
// in the checked-in suppressions file; our own code is never suppressed.
const char* __lsan_default_options()
{
    return "suppressions=" VELLORA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

}
