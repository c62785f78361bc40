/*
 * Checks what the resource store answers for found, missing and unusable keys, and which archives
 * it accepts at all. The lookup tests share one archive written by their fixture, while the load
 * tests each write their own or none. The store loads once and keeps the outcome, even a failure,
 * so files must be in place before the first query. Tests that go through a table of cases
 * therefore reset the store and set the install directory again for each case.
 */
#include "render/ImageLoading.h"
#include "tests/resources/StoreTestBase.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

namespace {

using fixtures::U8;
using fixtures::ReadAll;
using fixtures::ResourceArchiveBuilder;

// Holds one image for every outcome of a bitmap lookup: a sound entry, a name with a backslash, an
// entry that is text, an entry that does not exist, an empty name and a large picture. The
// "images/" entry stands for a folder in the archive.
class LookupTest : public StoreTestBase {
protected:
    void SetUp() override
    {
        StoreTestBase::SetUp();
        ResourceArchiveBuilder archive;
        // Only three sections are given. The others, such as the countries that a valid store
        // needs, come from the builder.
        archive
            .Section("Strings",
                     "<Strings><String name=\"greeting\">Grüß Gott</String>"
                     "<String name=\"Key\">upper</String><String name=\"key\">lower</String>"
                     "</Strings>")
            .Section("Colors", "<Colors><Color name=\"teal\">2f7d8c</Color></Colors>")
            .Section("Images",
                     "<Images><Image name=\"red\">images/red.png</Image>"
                     "<Image name=\"back\">images\\blue.png</Image>"
                     "<Image name=\"text\">images/readme.txt</Image>"
                     "<Image name=\"gone\">images/missing.png</Image>"
                     "<Image name=\"empty\"></Image>"
                     "<Image name=\"large\">images/large.png</Image></Images>")
            .Entry("images/red.png", fixtures::MakeSolidPng(6, 4, 255, 0, 0))
            .Entry("images/blue.png", fixtures::MakeSolidPng(3, 5, 0, 0, 255), true)
            .Entry("images/readme.txt", "not an image")
            .Entry("images/large.png", fixtures::MakeSolidPng(100, 100, 0, 255, 0))
            .Entry("images/", "");
        WriteArchive(archive);
    }
};

TEST_F(LookupTest, FoundAndMissingKeys)
{
    EXPECT_TRUE(ResourceStore::IsValid());
    // Compared as UTF-8, because wxString would convert a narrow literal by the current locale.
    EXPECT_EQ(U8(ResourceStore::GetString("greeting")), "Grüß Gott");
    EXPECT_EQ(ResourceStore::GetString("missing"), "");
    // The six hex digits are read in pairs as red, green and blue, so "2f7d8c" becomes 0x2f, 0x7d,
    // 0x8c.
    EXPECT_EQ(ResourceStore::GetColour("teal"), wxColour(0x2f, 0x7d, 0x8c));
    EXPECT_FALSE(ResourceStore::GetColour("missing").IsOk());
    EXPECT_FALSE(ResourceStore::GetColour("Teal").IsOk());
}

TEST_F(LookupTest, KeysThatDifferInCaseDiffer)
{
    EXPECT_EQ(ResourceStore::GetString("Key"), "upper");
    EXPECT_EQ(ResourceStore::GetString("key"), "lower");
    EXPECT_EQ(ResourceStore::GetString("KEY"), "");
    // "Red" is not in the table and gives the placeholder, "red" gives its own bitmap, so the
    // addresses differ.
    EXPECT_NE(&ResourceStore::GetBitmap("Red"), &ResourceStore::GetBitmap("red"));
}

TEST_F(LookupTest, BitmapsAreDecodedOnceAndFailuresShareThePlaceholder)
{
    const wxBitmap& red = ResourceStore::GetBitmap("red");
    ASSERT_TRUE(red.IsOk());
    EXPECT_EQ(red.GetSize(), wxSize(6, 4));
    // GetBitmap returns a reference to a bitmap that the store keeps. The same address on the
    // second call shows that nothing was decoded or copied again.
    EXPECT_EQ(&ResourceStore::GetBitmap("red"), &red);
    const wxImage pixels = red.ConvertToImage();
    EXPECT_EQ(pixels.GetRed(0, 0), 255);
    EXPECT_EQ(pixels.GetBlue(0, 0), 0);

    // Missing key, entry that is no image, missing entry, empty entry name.
    const wxBitmap& placeholder = ResourceStore::GetBitmap("missing");
    ASSERT_TRUE(placeholder.IsOk());
    EXPECT_EQ(placeholder.GetSize(), wxSize(32, 32));
    const wxImage black = placeholder.ConvertToImage();
    // The three channels add up to 0 only if the pixel is black.
    EXPECT_EQ(black.GetRed(16, 16) + black.GetGreen(16, 16) + black.GetBlue(16, 16), 0);
    for (const char* key : {"text", "gone", "empty", "missing"})
        EXPECT_EQ(&ResourceStore::GetBitmap(key), &placeholder) << key;
}

TEST_F(LookupTest, AnImageBeyondThePixelCapGivesThePlaceholder)
{
    // The cap is shared by the whole process. It is put back before the first expectation, so
    // later tests get the old value.
    const uint64_t cap = GetImagePixelCap();
    // The cap is 2500 pixels, while the picture has 100 * 100 = 10000. Only the one lookup below
    // runs under it.
    SetImagePixelCap(50 * 50);
    const wxBitmap& large = ResourceStore::GetBitmap("large");
    SetImagePixelCap(cap);
    EXPECT_EQ(&large, &ResourceStore::GetBitmap("missing"));
    // A failed key is not tried again.
    EXPECT_EQ(&ResourceStore::GetBitmap("large"), &large);
}

TEST_F(LookupTest, EntryNamesWithEitherSeparatorResolveAlike)
{
    // The images table names this entry with a backslash.
    EXPECT_EQ(ResourceStore::GetBitmap("back").GetSize(), wxSize(3, 5));

    const auto forward = ResourceStore::OpenStream("images/red.png");
    const auto backward = ResourceStore::OpenStream("images\\red.png");
    ASSERT_TRUE(forward);
    ASSERT_TRUE(backward);
    const std::string bytes = ReadAll(*forward);
    EXPECT_EQ(bytes, fixtures::MakeSolidPng(6, 4, 255, 0, 0));
    EXPECT_EQ(ReadAll(*backward), bytes);

    // Only the separator is forgiving: the case of an entry name must match. A folder gives no
    // stream, with or without its slash, and neither does an empty name.
    EXPECT_FALSE(ResourceStore::OpenStream("images/RED.png"));
    EXPECT_FALSE(ResourceStore::OpenStream("images/"));
    EXPECT_FALSE(ResourceStore::OpenStream("images"));
    EXPECT_FALSE(ResourceStore::OpenStream(""));
}

TEST_F(LookupTest, EveryOpenStreamIsAFreshSeekableCopy)
{
    const auto first = ResourceStore::OpenStream("resource.xml");
    const auto second = ResourceStore::OpenStream("resource.xml");
    // Both streams are open before either is read. If they shared a position, reading the first to
    // its end would leave nothing for the second.
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsSeekable());
    const std::string text = ReadAll(*first);
    EXPECT_NE(text.find("<Resources>"), std::string::npos);
    EXPECT_EQ(ReadAll(*second), text);
}

TEST_F(LookupTest, OnlyIconZeroExists)
{
    EXPECT_EQ(ResourceStore::GetIcon(1), nullptr);
    EXPECT_EQ(ResourceStore::GetIcon(-1), nullptr);
    const wxIcon* icon = ResourceStore::GetIcon(0);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->IsOk());
    EXPECT_EQ(icon->GetWidth(), 64);
    // The same pointer comes back, so the icon is kept by the store and not made anew for each
    // call.
    EXPECT_EQ(ResourceStore::GetIcon(0), icon);
}

TEST(FileNameTest, TheFixedTable)
{
    // The index is the position in this list, so the order matters as much as the names. The list
    // needs at least kFileNameCount entries, or the loop below would read past its end.
    const char* const kNames[] = {
        "resource.db",        "resource.xml",          "layout.xml",
        "vellora.xml",        "vellora_decoder.xml",   "vellora-cache7.xml",
        "update.xml",         "fonts",                 "origin.db",
        "vellora-tcache.xml", "vellora-templates.xml", "Vellora-Vorlagen",
        "template-manager.xml", "templates.xml",       "winres.db",
        "winres2.db",
    };
    for (int32_t i = 0; i < ResourceStore::kFileNameCount; ++i)
        EXPECT_EQ(ResourceStore::GetFileName(i), kNames[i]) << i;
    // The 16 names have the indexes 0 to 15, so 16 is the first one beyond the table. Out-of-range
    // indexes give an empty name.
    EXPECT_EQ(ResourceStore::GetFileName(16), "");
    EXPECT_EQ(ResourceStore::GetFileName(-1), "");
}

using LoadTest = StoreTestBase;

// Expects the answers of a store whose load failed. "hello" and "Deutschland" are present in the
// builder's default archive, so finding nothing under them points to the load and not to an
// unknown key. Callers with several cases set a trace first, since a failure is reported at a line
// in here.
void ExpectNothingFound()
{
    EXPECT_FALSE(ResourceStore::IsValid());
    EXPECT_EQ(ResourceStore::GetMandant(), nullptr);
    EXPECT_EQ(ResourceStore::GetString("hello"), "");
    EXPECT_FALSE(ResourceStore::GetColour("red").IsOk());
    EXPECT_EQ(ResourceStore::GetBitmap("x").GetSize(), wxSize(32, 32));
    EXPECT_EQ(ResourceStore::GetExportOptions(), nullptr);
    EXPECT_TRUE(ResourceStore::GetShapes().empty());
    EXPECT_TRUE(ResourceStore::GetGraphics().empty());
    EXPECT_TRUE(ResourceStore::GetCountries().empty());
    EXPECT_EQ(ResourceStore::FindCountry("Deutschland"), nullptr);
    EXPECT_EQ(ResourceStore::GetDefaultFontSize(), 0u);
}

TEST_F(LoadTest, WithoutAnArchiveNothingIsFoundAndALaterArchiveIsNotRead)
{
    // The first query happens in here, with no archive in the directory, and fixes the outcome for
    // the rest of the test.
    ExpectNothingFound();
    EXPECT_FALSE(ResourceStore::OpenStream("resource.xml"));

    // A failed load is not retried.
    WriteArchive(ResourceArchiveBuilder());
    ExpectNothingFound();
    EXPECT_FALSE(ResourceStore::OpenStream("resource.xml"));
}

TEST_F(LoadTest, AnXmlErrorInTheLastElementLeavesEveryTableAbsent)
{
    ResourceArchiveBuilder archive;
    // The end tag "</Shap>" does not match its start tag. The sections before it are well formed,
    // yet their tables are dropped too: a load fills all tables or none.
    archive.Append("<Shapes><Shape name=\"a\" displayName=\"A\">a.svg</Shap></Shapes>");
    WriteArchive(archive);
    ExpectNothingFound();
    // The archive itself was opened: its entries still read.
    EXPECT_TRUE(ResourceStore::OpenStream("resource.xml"));
}

TEST_F(LoadTest, TheMinimalClientIsValid)
{
    // The builder's defaults alone make a valid client. The id 7 and the origin "TEST" checked
    // here are also the values that the origin file cases below fall back to.
    WriteArchive(ResourceArchiveBuilder());
    ASSERT_TRUE(ResourceStore::IsValid());
    const Mandant* mandant = ResourceStore::GetMandant();
    ASSERT_NE(mandant, nullptr);
    EXPECT_EQ(mandant->GetName(), "test");
    EXPECT_EQ(mandant->GetDisplayName(), "Testlabor");
    EXPECT_EQ(mandant->GetId(), 7u);
    EXPECT_EQ(mandant->GetOrigin(), "TEST");
    EXPECT_EQ(mandant->GetCouponURL(), "http://127.0.0.1:1/coupon");
    EXPECT_EQ(ResourceStore::GetString("hello"), "Hallo");
    ASSERT_EQ(ResourceStore::GetCountries().size(), 1u);
    EXPECT_EQ(ResourceStore::GetCountries()[0], "Deutschland");
    const Country* country = ResourceStore::FindCountry("Deutschland");
    ASSERT_NE(country, nullptr);
    EXPECT_EQ(country->GetZipLength(), 5);
    EXPECT_EQ(ResourceStore::FindCountry("deutschland"), nullptr);
}

// One section is exchanged or dropped and the builder supplies the rest, so that section alone
// decides the expected result.
struct ValidityCase {
    const char* section; // replaced by `xml`
    const char* xml;     // "" drops the section
    bool valid;
};

// Presence and content are judged differently. An empty countries element is enough, but a missing
// one is not. Export options need at least one usable method: neither the type "mail" nor an "ftp"
// method without a name counts, while a single "local" one does. A client element with only a name
// and an origin is refused.
const ValidityCase kValidityCases[] = {
    {"ExportOptions", "<ExportOptions><Method name=\"x\" type=\"mail\"/></ExportOptions>", false},
    {"ExportOptions", "<ExportOptions><Method type=\"ftp\"/></ExportOptions>", false},
    {"ExportOptions", "", false},
    {"ExportOptions", "<ExportOptions><Method name=\"o\" type=\"local\"/></ExportOptions>", true},
    {"Countries", "", false},
    {"Countries", "<Countries/>", true},
    {"Strings", "", false},
    {"Colors", "", false},
    {"Images", "", false},
    {"Mandant", "", false},
    {"Mandant", "<Mandant name=\"a\" origin=\"b\"/>", false},
    // Shapes, graphics and fonts are not required.
    {"Shapes", "", true},
    {"Graphics", "", true},
    {"Fonts", "", true},
};

TEST_F(LoadTest, ValidityNeedsTheClientExportMethodsAndFourSections)
{
    for (const ValidityCase& c : kValidityCases) {
        // Names the case in the failure message, as all cases share the same expectation.
        SCOPED_TRACE(std::string(c.section) + " = " + c.xml);
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        ResourceArchiveBuilder archive;
        archive.Section(c.section, c.xml);
        WriteArchive(archive);
        EXPECT_EQ(ResourceStore::IsValid(), c.valid);
    }
}

TEST_F(LoadTest, BadArchivesLeaveTheStoreInvalid)
{
    // Source for the cut archives below. A zip file without a comment ends in a directory record
    // of 22 bytes, so cutting exactly those leaves the entries whole but takes away the record by
    // which a reader finds them.
    const std::string good = ResourceArchiveBuilder().Bytes();
    std::string deep;
    // These 100000 start tags are never closed, so the document is both very deep and incomplete.
    for (int i = 0; i < 100000; ++i)
        deep += "<Strings>";
    // Many small tokens, so that the entry limit and not the XML reader's
    // bound on a single token refuses it.
    std::string beyondTheEntryLimit;
    // Each round adds a 9 byte tag and 1 MiB of blanks. The loop also goes on when the size equals
    // the limit, so the text ends up strictly larger than an entry may be.
    while (beyondTheEntryLimit.size() <= ResourceStore::kMaxEntryBytes)
        beyondTheEntryLimit += "<Extra/>" + std::string(1 << 20, ' ');
    const struct {
        const char* title;
        // A string and not a pointer, since archive bytes may contain zeros.
        std::string archive;
    } kCases[] = {
        {"empty file", ""},
        {"not a zip", "PK\3\4 this is no archive at all"},
        {"truncated archive", good.substr(0, good.size() / 2)},
        {"archive without its directory", good.substr(0, good.size() - 22)},
        {"no resource.xml", ResourceArchiveBuilder().WithoutResourceXml().Entry("a", "b").Bytes()},
        {"resource.xml is no XML", ResourceArchiveBuilder().ResourceXml("Hallo\n").Bytes()},
        {"another root",
         ResourceArchiveBuilder().ResourceXml("<Resourcen><Strings/></Resourcen>").Bytes()},
        {"deeply nested and cut off", ResourceArchiveBuilder().Append(deep).Bytes()},
        // Beyond the entry limit, however well formed.
        {"huge", ResourceArchiveBuilder().Append(beyondTheEntryLimit).Bytes()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.title);
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        // Writes raw bytes instead of going through a builder, because several of the cases are
        // not archives at all.
        ASSERT_TRUE(WriteFileBytes(dir_.File("resource.db"), c.archive));
        ExpectNothingFound();
    }
}

TEST_F(LoadTest, DeepNestingThatIsWellFormedIsSkipped)
{
    // 100000 nested elements that the store has no use for, this time all closed. Skipping them
    // must not cost a stack frame for each level, and must not make the load fail.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<Extra>";
    for (int i = 0; i < 100000; ++i)
        deep += "</Extra>";
    WriteArchive(ResourceArchiveBuilder().Append(deep));
    EXPECT_TRUE(ResourceStore::IsValid());
}

TEST_F(LoadTest, AFolderInPlaceOfTheArchiveIsNoArchive)
{
    // The path turns "resource.db" itself into a folder, so something of that name exists but
    // cannot be opened as an archive.
    dir_.Write("resource.db/resource.xml", "<Resources/>");
    ExpectNothingFound();
}

// The content of an origin file, and the id and origin that the client must have afterwards.
struct OriginCase {
    const char* title;
    // Must be able to hold zero bytes, which the UTF-16 case contains.
    std::string bytes;
    uint32_t id;
    std::string origin;
};

// Rows that expect 7 and "TEST" are files that are refused, which leaves the archive's own values.
// An origin of 31 characters passes and one of 32 does not; 4294967296 is one more than 32 bits
// can hold; an id of zero is refused. Some literals are split so that an escape does not swallow
// the digits after it, as "\xBF" would with "99". The UTF-16 row passes its length of 12 because
// the text contains zeros.
const OriginCase kOriginCases[] = {
    {"number and word", "12 ABC", 12, "ABC"},
    {"line ends and tabs around", "\r\n\t 12\tABC\r\n", 12, "ABC"},
    {"a third word is ignored", "12 ABC DEF", 12, "ABC"},
    {"leading digits count", "12x ABC", 12, "ABC"},
    {"31 characters", "3 " + std::string(31, 'o'), 3, std::string(31, 'o')},
    {"UTF-8 with byte-order mark", "\xEF\xBB\xBF" "99 ÖSTERREICH", 99, "ÖSTERREICH"},
    {"UTF-16LE with byte-order mark",
     std::string("\xFF\xFE" "4\0" "2\0" " \0" "W\0" "\xDC\0", 12), 42, "WÜ"},
    {"zero", "0 ABC", 7, "TEST"},
    {"a number alone", "12", 7, "TEST"},
    {"word before number", "ABC 12", 7, "TEST"},
    {"32 characters", "12 " + std::string(32, 'o'), 7, "TEST"},
    {"beyond 32 bits", "4294967296 ABC", 7, "TEST"},
    {"no UTF-8", "12 \xC3", 7, "TEST"},
    {"empty", "", 7, "TEST"},
};

TEST_F(LoadTest, TheOriginFileReplacesIdAndOriginWhenBothAreValid)
{
    for (const OriginCase& c : kOriginCases) {
        SCOPED_TRACE(c.title);
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        WriteArchive(ResourceArchiveBuilder());
        // Both files must exist before GetMandant below, which is the query that loads them.
        dir_.Write("origin.db", c.bytes);
        const Mandant* mandant = ResourceStore::GetMandant();
        ASSERT_NE(mandant, nullptr);
        // Id and origin change together or not at all: for "12" alone the id stays 7 although the
        // number is readable.
        EXPECT_EQ(mandant->GetId(), c.id);
        EXPECT_EQ(U8(mandant->GetOrigin()), c.origin);
        // Everything else stays.
        EXPECT_EQ(mandant->GetName(), "test");
        EXPECT_EQ(mandant->GetDisplayName(), "Testlabor");
        EXPECT_EQ(mandant->GetUpdateURL(), "http://127.0.0.1:1/update");
        EXPECT_EQ(mandant->GetTemplateURL(), "http://127.0.0.1:1/templates");
        EXPECT_TRUE(ResourceStore::IsValid());
    }
}

} // namespace
