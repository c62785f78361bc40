// Holds one locale category of the calling thread at a given locale for the
// guard's life, e.g. so that numbers are read and written with "." whatever
// the user's locale:
//     { LocaleGuard guard(LC_NUMERIC, "C"); ... strtod / printf ... }
// Only the calling thread is affected (other threads, such as the GUI or a
// book loader, keep their locale), guards nest, and the previous locale comes
// back when the guard goes away, also when the work ends by an exception.
// An unknown locale name leaves the thread's locale as it was.
#pragma once

#include <wx/string.h>

#include <locale.h>

class LocaleGuard {
public:
    LocaleGuard(int category, const wxString& localeName);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    locale_t saved_ = nullptr; // the thread's locale before the guard
    locale_t own_ = nullptr;   // the locale in force while the guard lives
};
