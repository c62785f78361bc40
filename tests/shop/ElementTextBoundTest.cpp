// An element's text cut into short runs by comments passed the bound on a
// token, and the shop's readers collected it whole: 64 MiB of it in a price
// list's message was accepted, at a cost of more than a gigabyte. Each
// reader now takes such a document as a damaged file, and stops reading it
// once the parser's bound on an element's text is passed.

#include "foundation/SAXParser.h"
#include "foundation/StatefulParser.h"
#include "shop/PriceParser.h"
#include "shop/SimplePriceModel.h"
#include "shop/UserPrefsParser.h"

#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Reads the stream as "vellora.xml"; the option's text, or nothing when the
// file was refused.
bool ReadPreferences(wxInputStream& stream, size_t* optionLength)
{
    UserPrefsParser reader;
    StatefulParser parser(&reader);
    if (!parser.Parse(stream))
        return false;
    std::unique_ptr<UserPrefs> prefs = reader.TakeUserPrefs();
    *optionLength = prefs ? prefs->GetOption("notiz").length() : 0;
    return prefs != nullptr;
}

bool ReadPriceList(wxInputStream& stream, size_t* textLength, bool address)
{
    std::unique_ptr<SimplePriceModel> model = ParsePriceList(stream);
    *textLength = model ? (address ? model->GetAddress() : model->GetMessage()).length() : 0;
    return model != nullptr;
}

} // namespace

TEST(ElementTextBoundTest, EndlessTextInShortRunsIsADamagedFile)
{
    const struct {
        const char* reader;
        std::string open, close;
        std::function<bool(wxInputStream&, size_t*)> read;
    } kCases[] = {
        {"price list message", "<PriceList currency=\"EUR\"><Message>", "</Message></PriceList>",
         [](wxInputStream& s, size_t* n) { return ReadPriceList(s, n, false); }},
        {"price list address", "<PriceList currency=\"EUR\"><Address>", "</Address></PriceList>",
         [](wxInputStream& s, size_t* n) { return ReadPriceList(s, n, true); }},
        {"preferences option", "<UserPrefs><Options><Option name=\"notiz\">",
         "</Option></Options></UserPrefs>", &ReadPreferences},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reader);
        // The same document with a text of ordinary length reads.
        fixtures::RepeatingStream shortText = fixtures::CutTextDocument(c.open, c.close, 3 * 8192);
        size_t length = 0;
        EXPECT_TRUE(c.read(shortText, &length));
        EXPECT_EQ(3u * 8192, length);

        fixtures::RepeatingStream endless = fixtures::CutTextDocument(c.open, c.close, 64u << 20);
        EXPECT_FALSE(c.read(endless, &length));
        // Read up to the bound and one block further, never to its end.
        EXPECT_LT(endless.Delivered(), static_cast<size_t>(SAXParser::kMaxElementTextBytes) * 9 / 8);
    }
}
