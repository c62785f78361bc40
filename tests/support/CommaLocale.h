// A numeric locale whose decimal separator is a comma, for tests that show
// numbers are read and written with "." whatever the user's locale. It is
// built for the test with glibc's localedef from a tiny definition of our
// own, so no installed locales are needed; without localedef it falls back
// to an installed German locale. IsOk() is false when neither works.
//
// Loading it by name (newlocale, setlocale, LocaleGuard) needs the scope
// from UseLocPath() alive while the call runs.
#pragma once

#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedTempDir.h"

#include <locale.h>

#include <memory>
#include <string>

class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool IsOk() const { return handle_ != static_cast<locale_t>(nullptr); }
    // "C" with LC_NUMERIC from the comma locale, for uselocale.
    locale_t Handle() const { return handle_; }
    // The locale's name, for newlocale, setlocale and LocaleGuard.
    const std::string& Name() const { return name_; }
    // Sets LOCPATH so that Name() can be loaded, for the scope's life.
    // glibc keeps a copy of LOCPATH per load that it never frees, so
    // LeakSanitizer is paused on the calling thread meanwhile.
    class LoadScope {
    public:
        explicit LoadScope(const std::string& locPath);
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;

    private:
        std::unique_ptr<ScopedEnv> env_;
    };
    std::unique_ptr<LoadScope> UseLocPath() const;

private:
    ScopedTempDir dir_;
    std::string name_;
    std::string locPath_; // empty for an installed locale
    locale_t handle_ = nullptr;
};

// The text snprintf makes of 1.5 on the calling thread ("1.5" or "1,5").
std::string FormatOneAndAHalf();
