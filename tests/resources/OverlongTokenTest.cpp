// Every reader of client and server files meets a document with one
// attribute value beyond the parser's bound on a token: each must treat
// it as it treats a damaged file, and read the same document with a short
// value as usual.

#include "foundation/SAXParser.h"
#include "resources/LayoutFile.h"
#include "resources/PageLayoutMap.h"
#include "resources/TemplateCatalogue.h"
#include "resources/UpdateList.h"
#include "tests/resources/StoreTestBase.h"
#include "tests/support/LayoutFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <functional>
#include <string>

namespace {

using fixtures::ResourceArchiveBuilder;

// Each helper puts the value into one attribute of an otherwise usable document, hands it to one
// reader and returns whether that reader delivered anything. The documents go into dir_ or a
// memory stream.
class OverlongTokenTest : public StoreTestBase {
protected:
    // True when the reader took the document as a usable file.
    bool ReadResourceFile(const std::string& value)
    {
        // The store is reached through static calls, so every read resets it first; otherwise the
        // outcome for the short value could carry over into the read with the long one.
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        ResourceArchiveBuilder archive;
        archive.Append("<Extra note=\"" + value + "\"/>");
        EXPECT_TRUE(archive.Write(dir_.File("resource.db")));
        return ResourceStore::IsValid();
    }

    bool ReadLayoutFile(const std::string& value)
    {
        ResourceStore::ResetForTesting();
        ResourceStore::SetInstallDirectory(dir_.WxPath());
        ResourceArchiveBuilder archive;
        // The extra element follows a complete format in the same entry, so a null result means
        // that the good part before it was given up too.
        archive.Entry("layout.xml",
                      LayoutFile({FormatFixture().Xml() + "<Extra note=\"" + value + "\"/>"}));
        EXPECT_TRUE(archive.Write(dir_.File("resource.db")));
        return LoadPageLayouts(1) != nullptr;
    }

    bool ReadTemplateList(const std::string& value)
    {
        dir_.Write("tcache.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Packages>\n<Package name=\"P\" "
                   "displayName=\"" + value + "\" baseURL=\"u\" lastMod=\"1\"/>\n</Packages>\n");
        TemplateCatalogue catalogue(dir_.WxFile("templates.xml"), dir_.WxFile("tcache.xml"),
                                    dir_.WxFile("Vorlagen"), &TemplateCatalogue::ReadSystemClock);
        // Reload is expected to succeed for a damaged cache as well, so only the empty package
        // list tells the two outcomes apart.
        EXPECT_TRUE(catalogue.Reload());
        return !catalogue.GetPackages().IsEmpty();
    }

    static bool ReadUpdates(const std::string& value)
    {
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Updates>"
                                "<Update platform=\"linux64\" note=\"" + value + "\"/></Updates>";
        // The stream reads from the string's own buffer, so xml has to outlive it.
        wxMemoryInputStream in(xml.data(), xml.size());
        return ReadUpdateList(in, 7) != nullptr;
    }
};

} // namespace

TEST_F(OverlongTokenTest, EveryReaderTakesItAsADamagedFile)
{
    // The value alone is 1,048,576 bytes over the bound, however the markup around it is counted.
    const std::string overlong(SAXParser::kMaxTokenBytes + (1 << 20), 'x');
    const struct {
        const char* reader;
        std::function<bool(const std::string&)> read;
    } kCases[] = {
        {"resource file", [this](const std::string& v) { return ReadResourceFile(v); }},
        {"layout file", [this](const std::string& v) { return ReadLayoutFile(v); }},
        {"template list", [this](const std::string& v) { return ReadTemplateList(v); }},
        {"update list", [](const std::string& v) { return ReadUpdates(v); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.reader);
        // The short value goes first and proves the document usable, so the refusal that follows
        // can only come from the length.
        EXPECT_TRUE(c.read("kurz"));
        EXPECT_FALSE(c.read(overlong));
    }
}
