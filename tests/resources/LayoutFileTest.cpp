// The layout templates read from the resource store's archive, as the
// start-up reads them: LoadPageLayouts and ComputeLayoutHash.

#include "foundation/HashStream.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "tests/resources/StoreTestBase.h"
#include "tests/support/LayoutFixtures.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::U8;
using fixtures::ResourceArchiveBuilder;

wxString MD5(const std::string& bytes)
{
    HashStream hash;
    hash.Write(bytes.data(), bytes.size());
    return hash.GetDigest();
}

std::string ImageBackgroundFile()
{
    FormatFixture format;
    format.backgrounds =
        R"(<Backgrounds><Background name="Papier" type="image" )"
        R"(content="backgrounds\papier.jpg" for="content"/></Backgrounds>)";
    return LayoutFile({format.Xml(), FormatFixture("Zweit").Xml()});
}

class LayoutFileTest : public StoreTestBase {
protected:
    // A fresh store over an archive with `layoutXml` as "layout.xml" (none
    // when null), as if the program started anew.
    void Install(const std::string* layoutXml)
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        ResourceArchiveBuilder archive;
        if (layoutXml != nullptr)
            archive.Entry("layout.xml", *layoutXml);
        WriteArchive(archive);
    }
};

} // namespace

TEST_F(LayoutFileTest, ReadsTheArchiveEntryWithBackgroundsInTheInstallationFolder)
{
    const std::string xml = ImageBackgroundFile();
    Install(&xml);
    const auto layouts = LoadPageLayouts(1);
    ASSERT_NE(nullptr, layouts);
    EXPECT_EQ(2u, layouts->GetCount());
    const PageLayout* layout = layouts->Find(L"F");
    ASSERT_NE(nullptr, layout);
    const Background* paper = layout->FindBackground(L"Papier");
    ASSERT_NE(nullptr, paper);
    EXPECT_EQ(dir_.Path() + "backgrounds/papier.jpg", U8(paper->GetContent()));
    EXPECT_EQ(300u, layout->GetDpi());

    // Every call inflates the entry anew; the scale applies to that read.
    const auto doubled = LoadPageLayouts(2);
    ASSERT_NE(nullptr, doubled);
    EXPECT_EQ(600u, doubled->Find(L"F")->GetDpi());
    EXPECT_EQ(200u, doubled->Find(L"F")->GetPageWidth());
}

TEST_F(LayoutFileTest, ArchivesWithoutAUsableLayoutFileGiveNull)
{
    const std::string wrongRoot = "<Layouts>" + FormatFixture().Xml() + "</Layouts>";
    const std::string broken = LayoutFile({FormatFixture().Xml()}).substr(0, 100);
    FormatFixture invalid;
    invalid.covers = "";
    const std::string noValidFormat = LayoutFile({invalid.Xml()});
    struct Case {
        const char* what;
        const std::string* layoutXml;
    };
    const Case kCases[] = {
        {"no layout.xml", nullptr},
        {"wrong root", &wrongRoot},
        {"XML error", &broken},
        {"no valid format", &noValidFormat},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Install(c.layoutXml);
        EXPECT_EQ(nullptr, LoadPageLayouts(1));
    }

    // No archive at all.
    ResourceStore::ResetForTesting();
    ResourceStore::SetInstallDirectory(dir_.WxPath() + L"missing/");
    EXPECT_EQ(nullptr, LoadPageLayouts(1));
    EXPECT_EQ(wxString(), ComputeLayoutHash());
}

TEST_F(LayoutFileTest, TheHashIsTheMD5OfTheEntryAndStableOverLoads)
{
    const std::string xml = ImageBackgroundFile();
    Install(&xml);
    const wxString first = ComputeLayoutHash();
    EXPECT_EQ(MD5(xml), first);
    EXPECT_EQ(first, ComputeLayoutHash());

    Install(&xml); // a new start of the program
    EXPECT_EQ(first, ComputeLayoutHash());

    // One changed byte (a digit of a size, so the file still reads).
    std::string changed = xml;
    changed[changed.find("pageWidth=\"100\"") + 11] = '2';
    Install(&changed);
    ASSERT_NE(nullptr, LoadPageLayouts(1));
    EXPECT_NE(first, ComputeLayoutHash());
    EXPECT_EQ(MD5(changed), ComputeLayoutHash());

    Install(nullptr);
    EXPECT_EQ(wxString(), ComputeLayoutHash());
}
