// Dictionary pairs for the spell-checker tests: Debian's German dictionary
// (the tests that need it skip without it) and small pairs written by the
// tests themselves.
#pragma once

#include <string>

namespace dictfix {

// Debian's de_DE pair.
extern const char kDebianAffix[];    // "/usr/share/hunspell/de_DE.aff"
extern const char kDebianWordList[]; // "/usr/share/hunspell/de_DE.dic"
bool DebianDictionaryInstalled();

// The affix file of a tiny German dictionary in ISO-8859-1, with a header
// comment that names source, version, copyright and licence; its word list
// holds the words a usable dictionary must accept and a few more.
std::string Latin1Affix();
std::string Latin1WordList();

// The first `bytes` bytes of a file.
std::string FileStart(const std::string& path, size_t bytes);

} // namespace dictfix

// Skips the test when Debian's German dictionary is missing.
#define SKIP_WITHOUT_DEBIAN_DICTIONARY()                                                     \
    do {                                                                                       \
        if (!dictfix::DebianDictionaryInstalled())                                           \
            GTEST_SKIP() << "Debian's German dictionary is not installed "                   \
                            "(apt-get install hunspell-de-de)";                             \
    } while (false)
