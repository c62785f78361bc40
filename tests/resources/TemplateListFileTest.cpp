/*
 * Checks how template package lists are read from XML text and written back. Reading runs a
 * StatefulParser that drives a TemplateParser, which hands over its table after a successful
 * parse; writing sends each package through a TemplateXMLExport between the root's start and end.
 * The tests after the first build a small XML body as a string, read it and compare the names,
 * order and values that come out. Together they fix which elements are skipped, which values fall
 * back to zero or empty, and when the whole read yields null.
 */
#include "foundation/StatefulParser.h"
#include "foundation/XMLWriter.h"
#include "resources/TemplatePackageTable.h"
#include "resources/TemplateParser.h"
#include "resources/TemplateXMLExport.h"
#include "tests/resources/TemplateTestSupport.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <string>
#include <vector>

using namespace templatetest;

namespace {

// Opens the root element with its default namespace and leaves it open; ReadPackages adds the
// closing tag. Tests that need another root, or none, call ReadTable directly.
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<Packages xmlns=\"http://www.vellora.example/schema/vellora/template\">\n";

// Reads a list; null when the parse failed or the root was wrong.
std::unique_ptr<TemplatePackageTable> ReadTable(const std::string& xml)
{
    // The stream reads the string's own buffer without copying it, so the string has to outlive
    // the parse, which it does here.
    wxMemoryInputStream in(xml.data(), xml.size());
    TemplateParser reader;
    // The parser works on a pointer to the reader, so the reader is declared first and destroyed
    // last. The result collects in the reader, not in the parser.
    StatefulParser parser(&reader);
    if (!parser.Parse(in))
        return nullptr;
    // Ownership moves to the caller. After a well-formed document with a foreign root there is no
    // table to take, so this is null even though the parse succeeded.
    return reader.TakePackages();
}

std::unique_ptr<TemplatePackageTable> ReadPackages(const std::string& body)
{
    return ReadTable(std::string(kHead) + body + "</Packages>\n");
}

// Writes the packages in the order given, as one complete document. The pointers are borrowed, and
// a package is not changed by being exported.
std::string Write(std::vector<TemplatePackage*> packages)
{
    wxStringOutputStream out;
    {
        // The inner block ends the writer's life before the text is taken from the stream, so
        // nothing the writer finishes on destruction can be missed.
        XMLWriter writer(out);
        TemplateXMLExport::WriteRootStart(writer);
        TemplateXMLExport exporter(writer);
        for (TemplatePackage* package : packages)
            package->Accept(exporter);
        TemplateXMLExport::WriteRootEnd(writer);
    }
    return std::string(out.GetString().utf8_str());
}

// Pastes the arguments in unescaped, so they must already be valid attribute text. The hash is
// empty but present, because an image without the attribute is skipped; size is left out and reads
// as 0.
std::string ImageXML(const char* name, const char* preview = "")
{
    return std::string("<Image name=\"") + name + "\" displayName=\"d\" previewImage=\"" + preview
        + "\" hash=\"\"/>";
}

// The names come in the order of GetAllObjects: by kind first, then by name within a kind.
std::vector<wxString> ObjectNames(TemplatePackage& package)
{
    std::vector<wxString> names;
    for (TemplateObject* object : package.GetAllObjects())
        names.push_back(object->GetName());
    return names;
}

// Compares what all kinds have in common, with the class info making sure that a book did not come
// back as an image. Layout, cover and page count belong to single kinds and are left to the
// caller.
void ExpectSameObject(const TemplateObject& a, const TemplateObject& b)
{
    EXPECT_EQ(a.GetClassInfo(), b.GetClassInfo());
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetDisplayName(), b.GetDisplayName());
    EXPECT_EQ(a.GetDescription(), b.GetDescription());
    EXPECT_EQ(a.GetPreviewImage(), b.GetPreviewImage());
    EXPECT_EQ(a.GetSize(), b.GetSize());
    EXPECT_EQ(a.GetHash(), b.GetHash());
}

} // namespace

TEST(TemplateListFileTest, PackageWithAllKindsReadsBackEqualAndNotInstalled)
{
    // The texts hold characters that XML treats specially: an ampersand, quotes, angle brackets,
    // and "]]>", which would end a CDATA section early. The book's size of 4000000000 is above
    // 2147483647, so it survives just if sizes are read as unsigned.
    auto package = std::make_unique<TemplatePackage>(
        U("Sommerurlaub"), U("Sommer & \"Urlaub\" <ä>"), U("Strand, Palmen ]]> und Meer"), false,
        L"http://127.0.0.1:18080/templates/Sommerurlaub/");
    package->SetLastMod(1767225600);
    package->AddBook(std::make_unique<TemplateBook>(
        L"sommer-hart.vl", U("Sommer hart"), U("Ein Buch"), L"sommer-hart.vl.vorschau.png",
        4000000000u, L"0123456789abcdef0123456789abcdef", L"A4 hoch", L"Hardcover", 24,
        L"http://127.0.0.1:18080/detail?id=1&x=2"));
    package->AddBackground(std::make_unique<TemplateBackground>(
        L"strand.jpg", U("Strand"), wxString(), L"strand.jpg.vorschau.png", 1234, L"h1",
        L"A4 hoch"));
    package->AddImage(std::make_unique<TemplateImage>(L"palme.jpg", U("Palme"), U("Grün"),
                                                      L"", 0, L""));
    package->AddGraphic(std::make_unique<TemplateGraphic>(L"muschel.svg", U("Muschel"), wxString(),
                                                          L"m.png", 9, L"h2"));
    package->AddLayout(std::make_unique<TemplateLayout>(L"collage.xml", U("Collage"), wxString(),
                                                        L"c.png", 77, L"h3", L"A4 hoch"));
    package->SetInvalid(false);

    // The package was marked as installed before it is written, so the check of the flag below
    // shows that the reader sets it anew instead of carrying it over.
    auto table = ReadTable(Write({package.get()}));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetCount(), 1u);
    TemplatePackage& read = (*table)[0];
    EXPECT_EQ(read.GetName(), package->GetName());
    EXPECT_EQ(read.GetDisplayName(), package->GetDisplayName());
    EXPECT_EQ(read.GetDescription(), package->GetDescription());
    EXPECT_EQ(read.GetBaseURL(), package->GetBaseURL());
    EXPECT_EQ(read.GetLastMod(), 1767225600);
    EXPECT_TRUE(read.IsInvalid()); // the flag is never written

    const TemplateObjectList expected = package->GetAllObjects();
    const TemplateObjectList actual = read.GetAllObjects();
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        ExpectSameObject(*actual[i], *expected[i]);
        // The owner must be the package inside the returned table, not the original nor some
        // object used during parsing.
        EXPECT_EQ(actual[i]->GetPackage(), &read);
    }
    const TemplateBook& book = *read.GetBooks()[0];
    EXPECT_EQ(book.GetLayout(), L"A4 hoch");
    EXPECT_EQ(book.GetCover(), L"Hardcover");
    EXPECT_EQ(book.GetPageCount(), 24u);
    EXPECT_EQ(book.GetDetailURL(), L"http://127.0.0.1:18080/detail?id=1&x=2");
    EXPECT_EQ(read.GetBackgrounds()[0]->GetLayout(), L"A4 hoch");
    EXPECT_EQ(read.GetLayouts()[0]->GetLayout(), L"A4 hoch");
}

TEST(TemplateListFileTest, WritesAttributesInFixedOrderAndObjectsByName)
{
    // The input is deliberately out of order: images c, a, b come before the book, and detailURL
    // before pageCount. It also omits lastMod, the book's size and the package description, to
    // show what is written in their place.
    auto table = ReadPackages("<Package name=\"p\" displayName=\"P\" baseURL=\"u\">"
                              + ImageXML("c") + ImageXML("a") + ImageXML("b")
                              + "<Book name=\"k\" displayName=\"K\" previewImage=\"\" hash=\"h\""
                                " layout=\"L\" cover=\"C\" detailURL=\"d\" pageCount=\"3\"/>"
                                "</Package>");
    ASSERT_TRUE(table);
    const std::string xml = Write({&(*table)[0]});
    // The missing lastMod is written as 0, and the missing description as an empty element, so
    // both always appear in this output.
    EXPECT_NE(xml.find("<Package name=\"p\" displayName=\"P\" baseURL=\"u\" lastMod=\"0\">"
                       "<Description/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<Book name=\"k\" displayName=\"K\" previewImage=\"\" size=\"0\" hash=\"h\""
                       " layout=\"L\" cover=\"C\" pageCount=\"3\" detailURL=\"d\">"),
              std::string::npos)
        << xml;
    // Text positions stand for the order of writing. The book has to come before the images
    // although it was added last, and the images come out as a, b, c.
    const size_t a = xml.find("<Image name=\"a\"");
    const size_t b = xml.find("<Image name=\"b\"");
    const size_t c = xml.find("<Image name=\"c\"");
    EXPECT_LT(xml.find("<Book"), a);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_EQ(xml.find("invalid"), std::string::npos);
}

TEST(TemplateListFileTest, DescriptionsGoToTheCurrentObjectOrPackage)
{
    // An object stays current after its element has closed, so the description following image "a"
    // belongs to "a". The book lacks a cover and is skipped, and its description must go with it
    // instead of landing on "a" or the package.
    auto table = ReadPackages(
        "<Package name=\"p\" displayName=\"P\" baseURL=\"u\">"
        "<Description>Paket</Description>"
        + ImageXML("a")
        + "<Description>nach <![CDATA[dem]]> Bild</Description>"
          "<Book name=\"no-cover\" displayName=\"d\" previewImage=\"\" hash=\"\" layout=\"L\""
          " detailURL=\"\"><Description>verloren</Description></Book>"
        + ImageXML("b") + "</Package>");
    ASSERT_TRUE(table);
    TemplatePackage& package = (*table)[0];
    EXPECT_EQ(package.GetDescription(), L"Paket");
    ASSERT_EQ(ObjectNames(package), (std::vector<wxString>{"a", "b"})); // book without cover skipped
    // The text arrives as plain, CDATA and plain pieces, which have to be joined, not replaced by
    // the last one.
    EXPECT_EQ(package.GetImages()[0]->GetDescription(), L"nach dem Bild");
    EXPECT_EQ(package.GetImages()[1]->GetDescription(), L"");
}

TEST(TemplateListFileTest, LaterPackageOfOneNameReplacesTheEarlierAtItsPlace)
{
    // Packages A, B, A give two entries: the second A takes index 0 and B stays at 1. The contents
    // are not merged, so image "old" disappears with the first A.
    auto table = ReadPackages("<Package name=\"A\" displayName=\"first\" baseURL=\"u\">"
                              + ImageXML("old") + "</Package>"
                              + "<Package name=\"B\" displayName=\"B\" baseURL=\"u\"/>"
                              + "<Package name=\"A\" displayName=\"second\" baseURL=\"u\">"
                              + ImageXML("new") + "</Package>");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetCount(), 2u);
    EXPECT_EQ((*table)[0].GetDisplayName(), L"second");
    EXPECT_EQ(ObjectNames((*table)[0]), (std::vector<wxString>{"new"}));
    EXPECT_EQ((*table)[1].GetName(), L"B");
    // Lookup by name has to lead to the replacement, not to the entry it displaced.
    EXPECT_EQ(table->Find(L"A"), &(*table)[0]);
}

TEST(TemplateListFileTest, NumbersThatAreNotNumbersReadAsZero)
{
    // Covers text without digits, a missing attribute, digits followed by text, and a negative
    // number. None of them causes the element to be skipped.
    auto table = ReadPackages("<Package name=\"p\" displayName=\"P\" baseURL=\"u\" lastMod=\"x\">"
                              "<Image name=\"i\" displayName=\"d\" previewImage=\"\" hash=\"\"/>"
                              "<Image name=\"j\" displayName=\"d\" previewImage=\"\" hash=\"\""
                              " size=\"12kB\"/>"
                              "<Book name=\"k\" displayName=\"d\" previewImage=\"\" hash=\"\""
                              " layout=\"L\" cover=\"C\" detailURL=\"\" pageCount=\"viele\"/>"
                              "</Package>"
                              "<Package name=\"q\" displayName=\"Q\" baseURL=\"u\""
                              " lastMod=\"-5\"/>");
    ASSERT_TRUE(table);
    TemplatePackage& p = (*table)[0];
    EXPECT_EQ(p.GetLastMod(), 0);
    EXPECT_EQ(p.GetImages()[0]->GetSize(), 0u);
    // Leading digits count: "12kB" reads as 12, while "viele" for the page count reads as 0.
    EXPECT_EQ(p.GetImages()[1]->GetSize(), 12u);
    EXPECT_EQ(p.GetBooks()[0]->GetPageCount(), 0u);
    // The time stamp is signed, so -5 is kept as it is and not turned into 0.
    EXPECT_EQ((*table)[1].GetLastMod(), -5);
}

TEST(TemplateListFileTest, ElementsWithoutRequiredAttributesAreSkippedWithTheirContent)
{
    // An attribute has to be present but may be empty: "p" is kept with an empty displayName and
    // baseURL, and "bg" with an empty layout. The graphic is dropped because it has no
    // previewImage, and unknown elements are passed over without failing the read.
    auto table = ReadPackages(
        "<Package displayName=\"no name\" baseURL=\"u\">" + ImageXML("lost") + "</Package>"
        "<Package name=\"no-url\" displayName=\"d\"/>"
        "<Package name=\"p\" displayName=\"\" baseURL=\"\">"
        "<Image name=\"no-hash\" displayName=\"d\" previewImage=\"\"/>"
        "<Background name=\"no-layout\" displayName=\"d\" previewImage=\"\" hash=\"\"/>"
        "<Layout name=\"no-layout\" displayName=\"d\" previewImage=\"\" hash=\"\"/>"
        "<Graphic name=\"g\" displayName=\"d\" hash=\"\"/>"
        "<Unknown name=\"u\" displayName=\"d\" previewImage=\"\" hash=\"\"/>"
        "<Background name=\"bg\" displayName=\"d\" previewImage=\"\" hash=\"\" layout=\"\"/>"
        "</Package><Other/>");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->GetCount(), 1u);
    // Image "lost" must not turn up here: it goes with its nameless package and is not attached to
    // the next one.
    EXPECT_EQ(ObjectNames((*table)[0]), (std::vector<wxString>{"bg"}));
}

TEST(TemplateListFileTest, WrongRootGivesNoTableAndBrokenXMLFails)
{
    // This document is well-formed and its package complete; the root name alone makes the result
    // null.
    EXPECT_EQ(ReadTable("<?xml version=\"1.0\"?><Updates><Package name=\"p\" displayName=\"P\""
                   " baseURL=\"u\"/></Updates>"),
              nullptr);
    // The first package is complete before the text breaks off, yet nothing of it is returned: a
    // read succeeds as a whole or not at all.
    EXPECT_EQ(ReadPackages("<Package name=\"p\" displayName=\"P\" baseURL=\"u\">" + ImageXML("a")
                           + "</Package><Package"),
              nullptr);
    EXPECT_EQ(ReadTable(""), nullptr);
    // A correct root without packages gives an empty table, not null, so callers can tell an empty
    // list from a failed read.
    auto empty = ReadPackages("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->IsEmpty());
}

// Package names become folders and object and preview names files below
// them; all come from the template server.
TEST(TemplateListFileTest, HostileNamesAreRefused)
{
    // Each refused package carries an image "x", so its content has to vanish along with it.
    const char* const kPackageNames[] = {"..", "a/b", "", "C:", ".", "a\\b", "/etc", "\\\\host"};
    std::string body;
    for (const char* name : kPackageNames)
        body += std::string("<Package name=\"") + name + "\" displayName=\"d\" baseURL=\"u\">"
            + ImageXML("x") + "</Package>";
    body += "<Package name=\"ok\" displayName=\"d\" baseURL=\"u\">";
    // Covers climbing out of the folder, absolute paths in Unix and Windows form, and names that
    // denote no file. "sub/../../x" starts in a harmless folder but ends above the package, so
    // looking at the first part is not enough.
    const char* const kObjectNames[] = {"../../x", "/etc/passwd", "sub/../../x", "..\\..\\x",
                                        "C:\\x", "\\\\host\\share\\x", ".", ""};
    for (const char* name : kObjectNames)
        body += ImageXML(name);
    // A bad preview name drops the object even if its own name is fine. Unlike package names,
    // object and preview names may contain a forward slash, so "sub/in-folder.jpg" with
    // "sub/p.png" is kept.
    body += ImageXML("bad-preview", "..\\..\\x") + ImageXML("abs-preview", "/tmp/x")
        + ImageXML("fine.jpg", "fine.jpg.vorschau.png") + ImageXML("sub/in-folder.jpg", "sub/p.png")
        + "<Book name=\"../b.vl\" displayName=\"d\" previewImage=\"\" hash=\"\" layout=\"L\""
          " cover=\"C\" detailURL=\"\"/>"
          "<Background name=\"bg\" displayName=\"d\" previewImage=\"../p.png\" hash=\"\""
          " layout=\"L\"/>"
          "</Package>";
    auto table = ReadPackages(body);
    ASSERT_TRUE(table);
    // Just the package "ok" remains: the refused names do not fail the read, they are left out of
    // the table.
    ASSERT_EQ(table->GetCount(), 1u);
    EXPECT_EQ((*table)[0].GetName(), L"ok");
    EXPECT_EQ(ObjectNames((*table)[0]),
              (std::vector<wxString>{"fine.jpg", "sub/in-folder.jpg"}));

    // A NUL cannot stand in XML text; a character reference to it is an error.
    EXPECT_EQ(ReadPackages("<Package name=\"a&#0;b\" displayName=\"d\" baseURL=\"u\"/>"),
              nullptr);
}
