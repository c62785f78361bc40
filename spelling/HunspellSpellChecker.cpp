#include "spelling/HunspellSpellChecker.h"

#include "foundation/UTF8.h"

#include <hunspell/hunspell.hxx>
#include <wx/filename.h>
#include <wx/strconv.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

wxIMPLEMENT_CLASS(HunspellSpellChecker, SpellChecker);

namespace {

// The credit comes from the comment at the top of the affix file; no more
// of it is read here (the engine reads the files itself).
constexpr size_t kAffixHeadBytes = 64u << 10;
// Longest header value taken into the credit line, in characters.
constexpr size_t kMaxCreditPart = 120;

// Words any German dictionary accepts. Beyond the everyday words, "für"
// shows that umlauts reach the engine in its encoding (an affix file cut
// before its "SET" line leaves the engine in ISO-8859-1), and "gehst" that
// the affix rules were read: the word list holds only "gehen", and an affix
// file cut short fails to load its rules as a whole.
const char* const kProbeWords[] = {"und", "der", "Haus", "für", "gehst"};

// Reads the first `limit` bytes (at most) of the regular file at `path`;
// false when it is no regular file, cannot be read or is empty. Checking
// here keeps the engine from ever meeting a file it cannot open (it would
// complain on stderr).
bool ReadDictionaryFile(const wxString& path, size_t limit, std::string& bytes)
{
    const int fd = open(path.utf8_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    bytes.clear();
    bytes.resize(limit);
    size_t filled = 0;
    while (ok && filled < limit) {
        const ssize_t got = read(fd, &bytes[filled], limit - filled);
        if (got < 0)
            ok = false;
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    close(fd);
    return ok && !bytes.empty();
}

// A header value as shown: control characters dropped, spaces trimmed, cut
// to kMaxCreditPart characters.
wxString CreditPart(const wxString& raw)
{
    wxString part;
    for (wxUniChar c : raw) {
        if (c.GetValue() >= 0x20 && c.GetValue() != 0x7F)
            part += c;
    }
    part.Trim(true).Trim(false);
    if (part.length() > kMaxCreditPart)
        part = part.Left(kMaxCreditPart);
    return part;
}

// True when `line` starts with `prefix` (ASCII, compared without letter
// case); `rest` then holds the text after it.
bool AfterPrefix(const wxString& line, const wxString& prefix, wxString& rest)
{
    if (!line.Lower().StartsWith(prefix))
        return false;
    rest = line.Mid(prefix.length());
    return true;
}

// The credit line from the comment lines at the top of the affix file.
wxString MakeCredit(const std::string& affix, const wxString& affixPath)
{
    wxString source, version, copyright, licence;
    std::istringstream in(affix);
    for (std::string bytes; std::getline(in, bytes);) {
        if (bytes.empty() || bytes[0] != '#')
            break;
        // Header comments are ASCII in practice; bytes that are no UTF-8 are
        // taken as Latin-1.
        wxString line = FromUTF8(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
        if (line.empty() && bytes.size() > 1)
            line = wxString(bytes.data() + 1, wxConvISO8859_1, bytes.size() - 1);
        line.Trim(false);
        wxString rest;
        const int derived = line.Lower().Find(L"derived from ");
        if (derived != wxNOT_FOUND && source.empty()) {
            rest = line.Mid(derived + 13);
            AfterPrefix(rest, L"the ", rest);
            if (rest.Lower().EndsWith(L" dictionary"))
                rest.RemoveLast(11);
            source = CreditPart(rest);
        }
        else if (AfterPrefix(line, L"version:", rest) && version.empty())
            version = CreditPart(rest);
        else if (AfterPrefix(line, L"copyright", rest) && copyright.empty())
            copyright = CreditPart(line);
        else if (AfterPrefix(line, L"license:", rest) && licence.empty())
            licence = CreditPart(rest);
    }
    wxString credit = L"Wörterbuch der Rechtschreibprüfung: ";
    credit += source.empty() ? wxFileName(affixPath).GetFullName() : source;
    if (!version.empty())
        credit += L", Version " + version;
    if (!copyright.empty())
        credit += L", " + copyright;
    if (!licence.empty())
        credit += L", Lizenz: " + licence;
    return credit;
}

} // namespace

HunspellSpellChecker::HunspellSpellChecker(const wxString& affixPath,
                                           const wxString& wordListPath)
    : affixPath_(affixPath), wordListPath_(wordListPath)
{
    std::string affixHead, wordListHead;
    if (!ReadDictionaryFile(affixPath, kAffixHeadBytes, affixHead)
        || !ReadDictionaryFile(wordListPath, 64, wordListHead))
        return;

    auto engine = std::make_unique<Hunspell>(affixPath.utf8_str(), wordListPath.utf8_str());
    const std::string& encoding = engine->get_dict_encoding();
    utf8_ = encoding == "UTF-8" || encoding == "utf-8";
    if (!utf8_) {
        auto conversion = std::make_unique<wxCSConv>(wxString::FromAscii(encoding.c_str()));
        if (!conversion->IsOk())
            return;
        conversion_ = std::move(conversion);
    }
    engine_ = std::move(engine);
    for (const char* probe : kProbeWords) {
        if (!CheckWord(wxString::FromUTF8(probe))) {
            engine_.reset();
            return;
        }
    }
    credit_ = MakeCredit(affixHead, affixPath);
}

HunspellSpellChecker::~HunspellSpellChecker() = default;

bool HunspellSpellChecker::Encode(const wxString& word, std::string& bytes) const
{
    bytes.clear();
    if (!utf8_) {
        size_t length = 0;
        const wxCharBuffer converted = conversion_->cWC2MB(word.wc_str(), word.length(), &length);
        if (length == 0 || length == wxCONV_FAILED)
            return false;
        bytes.assign(converted.data(), length);
        return true;
    }
    // By hand rather than through the toolkit: no buffer per word, and a
    // character that is no Unicode scalar value fails the word.
    for (wxUniChar c : word) {
        const wxUniChar::value_type v = c.GetValue();
        if (v < 0x80) {
            bytes += static_cast<char>(v);
        }
        else if (v < 0x800) {
            bytes += static_cast<char>(0xC0 | (v >> 6));
            bytes += static_cast<char>(0x80 | (v & 0x3F));
        }
        else if (v < 0x10000) {
            if (v >= 0xD800 && v <= 0xDFFF)
                return false;
            bytes += static_cast<char>(0xE0 | (v >> 12));
            bytes += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (v & 0x3F));
        }
        else if (v < 0x110000) {
            bytes += static_cast<char>(0xF0 | (v >> 18));
            bytes += static_cast<char>(0x80 | ((v >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (v & 0x3F));
        }
        else {
            return false;
        }
    }
    return true;
}

wxString HunspellSpellChecker::Decode(const std::string& bytes) const
{
    if (utf8_)
        return FromUTF8(bytes.data(), static_cast<int>(bytes.size()));
    return wxString(bytes.data(), *conversion_, bytes.size());
}

bool HunspellSpellChecker::CheckWord(const wxString& word)
{
    std::string bytes;
    if (!engine_ || word.empty() || !Encode(word, bytes))
        return true;
    return engine_->spell(bytes);
}

wxArrayString HunspellSpellChecker::GetSuggestions(const wxString& word)
{
    wxArrayString suggestions;
    std::string bytes;
    if (!engine_ || word.empty() || !Encode(word, bytes))
        return suggestions;
    for (const std::string& suggestion : engine_->suggest(bytes)) {
        const wxString decoded = Decode(suggestion);
        if (!decoded.empty())
            suggestions.Add(decoded);
        if (suggestions.GetCount() == kMaxSuggestions)
            break;
    }
    return suggestions;
}

wxString HunspellSpellChecker::GetDictionaryCredit() const
{
    return credit_;
}
