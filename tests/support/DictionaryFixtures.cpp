/*
 * Provides paths to an installed German dictionary and the texts of a tiny one, whose non-ASCII
 * letters are written as ISO-8859-1 bytes.
 */
#include "tests/support/DictionaryFixtures.h"

#include "tests/support/ScopedTempDir.h"

#include <unistd.h>

namespace dictfix {

const char kDebianAffix[] = "/usr/share/hunspell/de_DE.aff";
const char kDebianWordList[] = "/usr/share/hunspell/de_DE.dic";

bool DebianDictionaryInstalled()
{
    return access(kDebianAffix, R_OK) == 0 && access(kDebianWordList, R_OK) == 0;
}

std::string Latin1Affix()
{
    return "# affix file of a small test dictionary\n"
           "# derived from the Testwortschatz dictionary\n"
           "#\n"
           "# Version: 20240101\n"
           "# Copyright (C) 2024 Vellora Testteam\n"
           "# License: CC0\n"
           "\n"
           "SET ISO8859-1\n"
           "TRY esianrtolcdugmphbyfvkwz\xE4\xF6\xFC\xDF\n"
           "REP 1\n"
           "REP ss \xDF\n"
           "\n"
           "SFX S Y 1\n"
           "SFX S 0 es .\n";
}

// The leading 8 counts the entries and must follow the list. The /S flag applies the affix file's
// rule S, so Haus also allows Hauses. Literals are split after \xDF because the next "e" would be
// read as another hex digit.
std::string Latin1WordList()
{
    // "für", "Größe" and "Straße" in ISO-8859-1
    return "8\nund\nder\nHaus/S\nf\xFCr\ngehst\nGr\xF6\xDF" "e\nStra\xDF" "e\nBaum/S\n";
}

std::string FileStart(const std::string& path, size_t bytes)
{
    return ReadFileBytes(path).substr(0, bytes);
}

} // namespace dictfix
