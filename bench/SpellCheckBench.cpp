// Finding the misspelled words of a German text: raw hunspell against the
// checker, on the same dictionary (Debian's de_DE) and the same generated
// text of 2,000 words (dictionary words, some misspelled, punctuation,
// quotation marks, line breaks).
//   (a) the UTF-8 text cut at the 36 separators by a plain loop into
//       std::strings, Hunspell::spell on each;
//   (b) SpellChecker::FindMisspelledWords on the same text.
// Prints both, "ratio spellcheck-vs-hunspell" = (b) / (a), and the time of
// GetSuggestions for ten misspelled words (no reference).

#include "bench/BenchSupport.h"
#include "spelling/HunspellSpellChecker.h"
#include "spelling/SpellCheckerInstance.h"

#include <hunspell/hunspell.hxx>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWordCount = 2000;

const char* const kWords[] = {
    "Haus", "Garten", "Straße", "Größe", "schön", "Mädchen", "Bäume", "über", "für", "und",
    "der", "die", "das", "ein", "eine", "mit", "nicht", "Sommer", "Winter", "Urlaub",
    "Familie", "Kinder", "spielen", "laufen", "gehst", "fahren", "Fotos", "Erinnerung",
    "Hochzeit", "Geburtstag", "Freunde", "Abend", "Morgen", "Himmel", "Wasser", "Strand",
    "Berge", "Wanderung", "fröhlich", "glücklich", "Grüße", "Weihnachten", "Kalender",
    "Buch", "Seite", "Bilder", "zusammen", "wunderbar", "Donaudampfschifffahrt", "Katze",
    "Hund", "Frühling", "Herbst", "Blätter", "wir", "haben", "waren", "Reise", "Stadt",
    "Dorf", "Küste", "Meer", "Sonne", "Regen", "Schnee", "Großeltern", "Oma", "Opa",
    "Jahr", "2025", "Tag", "Nacht", "Essen", "Kuchen", "Feier", "Geschenk", "Liebe",
};

// A word with one letter doubled, or two neighbours swapped.
std::string Misspell(const std::string& word, std::mt19937& random)
{
    std::string wrong = word;
    // Needs a word of at least three bytes: with two, the modulo divides by zero. The range 1 to
    // size - 2 spares the first byte and keeps at + 1 inside the word; for the four bytes of
    // "Haus" it is 1 or 2.
    const size_t at = 1 + random() % (wrong.size() - 2);
    // Only bytes below 0x80 are doubled or swapped, because touching one byte of a multi-byte
    // letter would break the UTF-8. Otherwise an "e" is appended: in "Bäume" position 1 is the
    // first byte of the ä, so the result is "Bäumee".
    if (random() % 2 && static_cast<unsigned char>(wrong[at]) < 0x80)
        wrong.insert(at, 1, wrong[at]);
    else if (static_cast<unsigned char>(wrong[at]) < 0x80
             && static_cast<unsigned char>(wrong[at + 1]) < 0x80)
        std::swap(wrong[at], wrong[at + 1]);
    else
        wrong += "e";
    return wrong;
}

std::string GenerateText(std::vector<std::string>& misspelled)
{
    // Fixed seed, and plain % instead of a standard distribution, whose results may differ between
    // libraries: the text is the same on every run.
    std::mt19937 random(2000);
    std::string text;
    for (int i = 0; i < kWordCount; ++i) {
        std::string word = kWords[random() % (sizeof kWords / sizeof kWords[0])];
        // The length is in bytes, so "für" with its four can be altered while "der" cannot. More
        // than three also satisfies Misspell's minimum.
        if (random() % 12 == 0 && word.size() > 3) {
            word = Misspell(word, random);
            // Stored before the quotation marks go on, so that main can hand the bare word to
            // GetSuggestions.
            misspelled.push_back(word);
        }
        if (random() % 20 == 0)
            word = "\xE2\x80\x9E" + word + "\xE2\x80\x9C"; // „…“
        text += word;
        const unsigned punctuation = random() % 16;
        text += punctuation == 0 ? "." : punctuation == 1 ? "," : punctuation == 2 ? "!" : "";
        text += (i % 13 == 12) ? "\n" : " ";
    }
    return text;
}

// Digits and bytes from 0x80 up are no separators, so "2025" and umlauts stay whole, but the
// three-byte quotation marks also stay attached to their word. The set counts 4 + 15 + 7 + 6 + 4 =
// 36.
bool IsSeparator(unsigned char c)
{
    return c == '\t' || c == '\n' || c == '\r' || c == ' ' || (c >= 0x21 && c <= 0x2F)
           || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

size_t RawMisspelled(Hunspell& engine, const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsSeparator(static_cast<unsigned char>(c))) {
            // Neighbouring separators, such as a comma and the space after it, would otherwise
            // yield empty words.
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else {
            word += c;
        }
    }
    // Catches a last word with no separator behind it; GenerateText ends each word with a space or
    // line break, so its text does not need this.
    if (!word.empty())
        words.push_back(word);
    size_t misspelled = 0;
    for (const std::string& w : words)
        misspelled += engine.spell(w) ? 0 : 1;
    return misspelled;
}

} // namespace

int main()
{
    wxInitializer wx;
    const wxString folder = kSystemDictionaryFolder;
    const std::string affix = (folder + "de_DE.aff").ToStdString();
    const std::string wordList = (folder + "de_DE.dic").ToStdString();
    HunspellSpellChecker checker(folder + "de_DE.aff", folder + "de_DE.dic");
    if (!checker.IsUsable()) {
        std::printf("Debian's German dictionary is missing (apt-get install hunspell-de-de)\n");
        return 1;
    }
    Hunspell engine(affix.c_str(), wordList.c_str());

    std::vector<std::string> misspelledWords;
    const std::string utf8 = GenerateText(misspelledWords);
    // Converted once outside the timing, so the checker's figure does not include decoding the
    // UTF-8.
    const wxString text = wxString::FromUTF8(utf8);
    std::printf("text: %d words, %zu bytes, %zu of them altered (some alterations are words too)\n",
                kWordCount, utf8.size(), misspelledWords.size());

    size_t raw = 0, ours = 0;
    // Each side keeps its fastest result over five blocks of three runs; the starting 1e9 seconds
    // gives way to the first measurement.
    double rawTime = 1e9, oursTime = 1e9;
    // The two sides take turns, so slow phases of a shared machine meet both.
    for (int block = 0; block < 5; ++block) {
        rawTime = std::min(rawTime, bench::TimeBest(3, [&] { raw = RawMisspelled(engine, utf8); }));
        oursTime = std::min(oursTime, bench::TimeBest(3, [&] {
            ours = checker.FindMisspelledWords(text).GetCount();
        }));
    }
    std::printf("misspelled: hunspell %zu, FindMisspelledWords %zu (quoted words are checked "
                "without their marks)\n", raw, ours);
    bench::PrintFigure("hunspell split and spell", rawTime * 1000, "ms");
    bench::PrintFigure("FindMisspelledWords", oursTime * 1000, "ms");
    bench::PrintRatio("spellcheck-vs-hunspell", oursTime / rawTime);

    std::vector<wxString> ten;
    for (size_t i = 0; i < misspelledWords.size() && ten.size() < 10; ++i)
        ten.push_back(wxString::FromUTF8(misspelledWords[i]));
    size_t suggestions = 0;
    const double suggestTime = bench::TimeBest(3, [&] {
        // Reset on each run, so the count printed below is that of one run and not a sum.
        suggestions = 0;
        for (const wxString& word : ten)
            suggestions += checker.GetSuggestions(word).GetCount();
    });
    std::printf("GetSuggestions: %zu suggestions for %zu words\n", suggestions, ten.size());
    bench::PrintFigure("GetSuggestions for ten misspelled words", suggestTime * 1000, "ms");
    return 0;
}
