/*
 * Makes names for work files and private folders that can later be recognised from the name alone,
 * with no record kept. A name carries eight random letters followed by eight check letters
 * computed from them and from the name or prefix it was made for. Recognition cuts the name up by
 * fixed lengths, computes the check letters again and compares. Making and recognising therefore
 * have to agree on the alphabet, the part lengths, the hash and its purpose text; changing one of
 * them makes existing names unrecognisable.
 */
#include "foundation/platform/WorkFileNames.h"

#include "foundation/Arithmetic.h"

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The order matters as well as the set: check letters are picked by index, and the tests for
// letters and digits accept exactly these characters.
const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Leaves out the terminating zero, giving 62.
constexpr size_t kAlphabetSize = sizeof kAlphabet - 1;

constexpr size_t kRandomPart = 8;
constexpr size_t kCheckPart = 8;
constexpr size_t kCode = kRandomPart + kCheckPart;

bool IsLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Eight letters computed from the random part and the name: FNV-1a over
// both, spread by a 64-bit finaliser so that every input bit reaches every
// letter. Not a secret: it only has to be something no one writes by
// chance. 62^8 fits into 64 bits.
std::string CheckLetters(const std::string& random, const std::string& name,
                         const char* purpose = "vellora work file")
{
    uint64_t hash = 14695981039346656037ull;
    const auto addByte = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    // Each part ends with a zero byte, which no name holds.
    const auto add = [&addByte](const std::string& bytes) {
        for (const char c : bytes)
            addByte(static_cast<unsigned char>(c));
        addByte(0);
    };
    // The purpose goes in first, so the same two strings give unrelated letters for work file
    // names and for identities.
    add(purpose);
    add(random);
    add(name);
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebull;
    hash ^= hash >> 31;
    std::string letters;
    for (size_t i = 0; i < kCheckPart; ++i) {
        // Takes the hash's base-62 digits, lowest first.
        letters += kAlphabet[hash % kAlphabetSize];
        hash /= kAlphabetSize;
    }
    return letters;
}

} // namespace

std::string ShortenForWorkFileName(const std::string& name)
{
    if (name.size() <= kMaxNameInWorkFile)
        return name;
    // name[end] is the first byte dropped. While it is a UTF-8 continuation byte, the cut would
    // split a character, so it moves back: a two-byte character straddling the limit is dropped
    // whole and the result is one byte shorter than the limit.
    size_t end = kMaxNameInWorkFile;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string RandomLetters(size_t count)
{
    std::vector<unsigned char> random(count);
    size_t got = 0;
    while (got < count) {
        // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, hence
        // the loop.
        const ssize_t n = ::getrandom(random.data() + got, count - got, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (got < count) {
        // No kernel randomness: names stay unpredictable enough for an
        // exclusive create, which refuses anything that already exists.
        for (unsigned char& c : random)
            c = static_cast<unsigned char>(RandomInt());
    }
    std::string letters;
    for (const unsigned char c : random)
        letters += kAlphabet[c % kAlphabetSize];
    return letters;
}

// The check letters cover the full name, not the shortened one, so two long names with the same
// kept part still get different check letters.
std::string MakeWorkFileName(const std::string& name, const char* suffix)
{
    const std::string random = RandomLetters(kRandomPart);
    return "." + ShortenForWorkFileName(name) + "." + random + CheckLetters(random, name) + suffix;
}

size_t WorkFileNameLength(const std::string& name, const char* suffix)
{
    // "." + the name's kept part + "." + the code + the suffix.
    return ShortenForWorkFileName(name).size() + 2 + kCode + std::strlen(suffix);
}

bool IsWorkFileName(const std::string& entry, const std::string& name, const char* suffix)
{
    const std::string prefix = "." + ShortenForWorkFileName(name) + ".";
    const size_t suffixSize = std::strlen(suffix);
    // The length is compared first, which keeps the offsets used below inside the entry.
    if (entry.size() != prefix.size() + kCode + suffixSize ||
        entry.compare(0, prefix.size(), prefix) != 0 ||
        entry.compare(prefix.size() + kCode, suffixSize, suffix) != 0)
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + kCode; ++i) {
        if (!IsLetterOrDigit(entry[i]))
            return false;
    }
    return CheckLetters(entry.substr(prefix.size(), kRandomPart), name) ==
           entry.substr(prefix.size() + kRandomPart, kCheckPart);
}

// The work file's name takes the place of the random part, so equal arguments give equal letters
// and a caller can verify them by computing them again.
std::string MakeIdentityLetters(const std::string& workFileName, const std::string& identity)
{
    return CheckLetters(workFileName, identity, "vellora replaced by");
}

// Tests the form only, not which file or identity the letters belong to.
bool IsIdentityLetters(const std::string& letters)
{
    return letters.size() == kCheckPart &&
           std::all_of(letters.begin(), letters.end(), IsLetterOrDigit);
}

// The prefix serves as the name in the check and is kept whole, without dots or shortening.
std::string MakeOwnFolderName(const std::string& prefix)
{
    const std::string random = RandomLetters(kRandomPart);
    return prefix + random + CheckLetters(random, prefix);
}

bool IsOwnFolderName(const std::string& name, const std::string& prefix)
{
    if (name.size() != prefix.size() + kCode || name.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (!IsLetterOrDigit(name[i]))
            return false;
    }
    return CheckLetters(name.substr(prefix.size(), kRandomPart), prefix) ==
           name.substr(prefix.size() + kRandomPart);
}

std::string GetWorkFileNameOwner(const std::string& entry, const char* suffix)
{
    const size_t suffixSize = std::strlen(suffix);
    // "." + a name of one byte at least + "." + the code + the suffix.
    if (entry.size() < 3 + kCode + suffixSize || entry[0] != '.')
        return std::string();
    // Counting from the end lets the name itself contain dots. For ".a.b." plus 16 code letters
    // and ".tmp", 25 bytes, the code starts at 25 - 4 - 16 = 5 and the owner is the three bytes
    // "a.b".
    const size_t code = entry.size() - suffixSize - kCode;
    if (entry[code - 1] != '.')
        return std::string();
    std::string owner = entry.substr(1, code - 2);
    // A name that was shortened does not pass, because its check letters came from the full name,
    // which the entry no longer holds.
    return IsWorkFileName(entry, owner, suffix) ? owner : std::string();
}

bool IsSelfProvingWorkFileName(const std::string& entry, const char* suffix)
{
    return !GetWorkFileNameOwner(entry, suffix).empty();
}
