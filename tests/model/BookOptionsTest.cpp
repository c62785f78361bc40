/*
 * Checks an ordered store of name and value pairs: replacing, lookup, bounds, copying and the trip
 * through XML. Written turns a store into bytes and ReadBack parses them into a fresh one, so a
 * round trip can be compared with its start. Pairs flattens a store into a vector, so that one
 * comparison covers names, values and order.
 */
#include "model/BookOptions.h"

#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes are copied at the stream's exact length, so the string holds what was written and
// nothing behind it.
std::string Written(const BookOptions& options)
{
    wxMemoryOutputStream out;
    XMLWriter writer(out);
    EXPECT_TRUE(options.WriteXML(writer));
    const size_t length = out.GetLength();
    std::string bytes(length, '\0');
    out.CopyTo(bytes.data(), length);
    return bytes;
}

// Reads "Option" elements back the way the book file reader does: one
// SetValue per element.
class OptionsReader : public ParserDelegate {
public:
    int32_t StartElement(int32_t, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*&) override
    {
        if (name == "Option") {
            wxString key, value;
            // Attributes come as one flat list, name then value, hence the step of two; the bound
            // i + 1 keeps an unpaired last entry from being read past the end.
            for (size_t i = 0; i + 1 < attributes.size(); i += 2) {
                if (attributes[i] == "name")
                    key = attributes[i + 1];
                else if (attributes[i] == "value")
                    value = attributes[i + 1];
            }
            options.SetValue(key, value);
        }
        return 1;
    }
    BookOptions options;
};

BookOptions ReadBack(const std::string& bytes)
{
    OptionsReader reader;
    StatefulParser parser(&reader);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(parser.Parse(in)) << bytes;
    return reader.options;
}

std::vector<std::pair<wxString, wxString>> Pairs(const BookOptions& options)
{
    std::vector<std::pair<wxString, wxString>> pairs;
    // Both calls return pointers that are dereferenced unchecked, which relies on each index below
    // GetCount having a name and a value.
    for (size_t i = 0; i < options.GetCount(); ++i)
        pairs.emplace_back(options.GetOption(i)->name, *options.GetValueAt(i));
    return pairs;
}

using PairList = std::vector<std::pair<wxString, wxString>>;

TEST(BookOptionsTest, SettingANameAgainKeepsItsPlace)
{
    BookOptions options;
    options.SetValue("year", "2024");
    options.SetValue("month", "3");
    options.SetValue("year", "2025");
    EXPECT_EQ(Pairs(options), (PairList{{"year", "2025"}, {"month", "3"}}));
    EXPECT_EQ(options.GetValue("year"), "2025");
    // Names are compared exactly.
    EXPECT_EQ(options.GetValue("Year"), "");
    EXPECT_EQ(options.GetValue("year "), "");
    EXPECT_EQ(options.GetValue("missing"), "");
}

TEST(BookOptionsTest, IndexAtTheCountGivesNothing)
{
    BookOptions options;
    EXPECT_EQ(options.GetOption(0), nullptr);
    EXPECT_EQ(options.GetValueAt(0), nullptr);
    options.SetValue("a", "1");
    options.SetValue("b", "2");
    EXPECT_EQ(options.GetOption(2), nullptr);
    EXPECT_EQ(options.GetValueAt(2), nullptr);
    // size_t(-1) is the largest index there is; a check written as index + 1 <= count would wrap
    // to 0 and let it through.
    EXPECT_EQ(options.GetOption(size_t(-1)), nullptr);
    ASSERT_NE(options.GetOption(1), nullptr);
    EXPECT_EQ(options.GetOption(1)->name, "b");
}

TEST(BookOptionsTest, CopiesTakeThePairsInOrder)
{
    BookOptions options;
    options.SetValue("z", "1");
    options.SetValue("a", "2");
    options.SetValue("m", "");

    const BookOptions copy(options);
    EXPECT_EQ(Pairs(copy), Pairs(options));

    BookOptions assigned;
    assigned.SetValue("old", "gone");
    assigned.Assign(options);
    EXPECT_EQ(Pairs(assigned), Pairs(options));

    // The copies are independent of the original.
    options.SetValue("z", "changed");
    EXPECT_EQ(copy.GetValue("z"), "1");
    EXPECT_EQ(assigned.GetValue("z"), "1");

    // An Assign that emptied its target before copying would lose the three pairs here.
    assigned.Assign(assigned);
    EXPECT_EQ(assigned.GetCount(), 3u);
    assigned.Clear();
    EXPECT_EQ(assigned.GetCount(), 0u);
}

TEST(BookOptionsTest, EmptyStoreWritesAnOptionsElementWithoutChildren)
{
    const std::string xml = Written(BookOptions());
    EXPECT_NE(xml.find("<Options></Options>"), std::string::npos) << xml;
    // The blank after "<Option" matters: without it the search would find the "<Options>" tag
    // itself.
    EXPECT_EQ(xml.find("<Option "), std::string::npos) << xml;
}

TEST(BookOptionsTest, AnyTextSurvivesWritingAndReadingBack)
{
    BookOptions options;
    options.SetValue("package", "Tom & Jerry \"Gold\"");
    options.SetValue("<name>", "a < b > c ' d");
    options.SetValue("year", "2025");
    // An XML parser turns a bare tab or line break in an attribute into a space, so both come back
    // only if they were written escaped.
    options.SetValue(wxString::FromUTF8("Größe"), wxString::FromUTF8("Mädchen\tline\nbreak"));
    options.SetValue("", "");

    const std::string xml = Written(options);
    EXPECT_NE(xml.find("<Option name=\"year\" value=\"2025\"/>"), std::string::npos) << xml;
    EXPECT_EQ(Pairs(ReadBack(xml)), Pairs(options)) << xml;
}

} // namespace
