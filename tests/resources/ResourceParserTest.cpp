/*
 * Checks how resource XML becomes a set of ResourceTables, including input that is incomplete,
 * repeated or unknown. The table-driven cases pair a document body with a check: the body is
 * wrapped in a root element, StatefulParser drives a ResourceParser over it, and the finished
 * tables go to the check. One test supplies a different root, and another calls the reader's
 * callbacks itself for input that no XML parser would pass on. The last tests cover the export
 * classes directly, without any XML.
 */
#include "foundation/StatefulParser.h"
#include "resources/ResourceParser.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// The two members are independent: a document can parse without error and still leave the tables
// unset, as one with another root element does.
struct ParseResult {
    bool ok = false;
    ResourceTables tables;
};

ParseResult ParseDocument(const std::string& document)
{
    // The parser holds a pointer to the reader, so the reader is declared first and destroyed
    // last.
    ResourceParser reader;
    StatefulParser parser(&reader);
    wxMemoryInputStream stream(document.data(), document.size());
    ParseResult result;
    result.ok = parser.Parse(stream);
    // The tables are taken only after the parse has ended, and whether or not it succeeded;
    // callers have to look at ok before they rely on them.
    result.tables = reader.TakeTables();
    return result;
}

// `body` inside the "Resources" root.
ParseResult Parse(const std::string& body)
{
    return ParseDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Resources>" + body
                         + "</Resources>");
}

// Enough for a Mandant to give a record; id and displayName may be missing. The leading blank lets
// the text follow directly after the element name or another attribute.
const char kMandantAttributes[] =
    " name=\"lab\" origin=\"O\" updateURL=\"u\" priceURL=\"p\" couponURL=\"c\" templateURL=\"t\"";

// The check runs only when the document parsed without error, so a case describes what is
// accepted, skipped or replaced, not a failed parse.
struct Case {
    const char* title;
    std::string body;
    std::function<void(const ResourceTables&)> check;
};

// An ASSERT inside a check leaves only that lambda, which is why the checks return nothing and
// test a table before they dereference it. Each case gets a parser of its own, so their order has
// no influence.
const Case kCases[] = {
    {"a Shape without displayName is skipped",
     "<Shapes><Shape name=\"a\">a.svg</Shape><Shape name=\"b\" displayName=\"B\">b.svg</Shape>"
     "</Shapes>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.shapes);
         EXPECT_EQ(t.shapes->GetCount(), 1u);
         EXPECT_EQ(t.shapes->Find("a"), nullptr);
         ASSERT_NE(t.shapes->Find("b"), nullptr);
         EXPECT_EQ(t.shapes->Find("b")->GetSVGEntry(), "b.svg");
         // For a Shape, a missing flag means false. A Font treats its missing flags the other way
         // round.
         EXPECT_FALSE(t.shapes->Find("b")->IsColored());
         EXPECT_FALSE(t.shapes->Find("b")->IsOnTop());
     }},
    {"a Shape keeps its interior and flags",
     "<Shapes><Shape name=\"g\" displayName=\"Gold\" interior=\"in.svg\" colored=\"yes\""
     " onTop=\"1\">g.svg</Shape></Shapes>",
     [](const ResourceTables& t) {
         const ShapeDefinition* shape = t.shapes->Find("g");
         ASSERT_NE(shape, nullptr);
         EXPECT_EQ(shape->GetDisplayName(), "Gold");
         EXPECT_EQ(shape->GetInteriorEntry(), "in.svg");
         EXPECT_TRUE(shape->IsColored());
         EXPECT_TRUE(shape->IsOnTop());
     }},
    {"a Graphic with colored=\"false\" still gets both flags",
     "<Graphics><Graphic name=\"s\" displayName=\"Stern\" colored=\"false\" onTop=\"false\""
     " interior=\"i.svg\">s.svg</Graphic></Graphics>",
     [](const ResourceTables& t) {
         const ShapeDefinition* graphic = t.graphics->Find("s");
         ASSERT_NE(graphic, nullptr);
         // A Graphic has both flags set whatever its attributes say: \"false\" here still gives
         // true, while a Shape takes its flags from the file.
         EXPECT_TRUE(graphic->IsColored());
         EXPECT_TRUE(graphic->IsOnTop());
         EXPECT_EQ(graphic->GetSVGEntry(), "s.svg");
     }},
    {"shapes keep the order of first appearance; a repeated key replaces in place",
     "<Shapes><Shape name=\"b\" displayName=\"1\">1</Shape><Shape name=\"a\" displayName=\"2\">2"
     "</Shape><Shape name=\"b\" displayName=\"3\">3</Shape></Shapes>",
     [](const ResourceTables& t) {
         // Keys b, a, b give two entries. The third element overwrites the first one's data but
         // keeps its position, so b stays ahead of a with the display name 3.
         ASSERT_EQ(t.shapes->GetKeys().size(), 2u);
         EXPECT_EQ(t.shapes->GetKeys()[0], "b");
         EXPECT_EQ(t.shapes->GetKeys()[1], "a");
         EXPECT_EQ(t.shapes->Find("b")->GetDisplayName(), "3");
     }},
    {"two ftp Methods leave the second",
     "<ExportOptions><Method name=\"one\" type=\"ftp\"><Param name=\"host-order-0\">a</Param>"
     "</Method><Method name=\"two\" type=\"ftp\" displayName=\"Zwei\"/></ExportOptions>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.exportOptions);
         // There is one slot for each type, so the second ftp method takes the place of the first.
         EXPECT_EQ(t.exportOptions->GetMethodCount(), 1);
         const ExportMethod* method = t.exportOptions->GetMethod(kExportUpload);
         ASSERT_NE(method, nullptr);
         EXPECT_EQ(method->GetName(), "two");
         EXPECT_EQ(method->GetDisplayName(), "Zwei");
         // The replacement is complete: the first method's parameters are not merged into the
         // second.
         EXPECT_FALSE(method->HasParameter("host-order-0"));
     }},
    {"an unknown Method type is skipped with its Params",
     "<ExportOptions><Method name=\"x\" type=\"FTP\"><Param name=\"p\">v</Param></Method>"
     "<Method name=\"cd\" type=\"cdr\"><Param name=\"q\">w</Param></Method></ExportOptions>",
     [](const ResourceTables& t) {
         EXPECT_EQ(t.exportOptions->GetMethodCount(), 1);
         // Type names are compared with case, so \"FTP\" is not ftp, and no upload method is
         // stored.
         EXPECT_EQ(t.exportOptions->GetMethod(kExportUpload), nullptr);
         const ExportMethod* disc = t.exportOptions->GetMethod(kExportDisc);
         ASSERT_NE(disc, nullptr);
         // Without a displayName the method falls back to its name.
         EXPECT_EQ(disc->GetDisplayName(), "cd");
         // A count of one shows that p, from the skipped method, did not end up in the next one.
         EXPECT_EQ(disc->GetParameterCount(), 1u);
         EXPECT_EQ(disc->GetParameter("q"), "w");
     }},
    {"heading, description and a Method without a name",
     "<ExportOptions><Heading>H</Heading><Description> D </Description>"
     "<Method type=\"local\"/></ExportOptions>",
     [](const ResourceTables& t) {
         EXPECT_EQ(t.exportOptions->GetHeading(), "H");
         // The blanks around the text are part of the value; nothing is trimmed.
         EXPECT_EQ(t.exportOptions->GetDescription(), " D ");
         EXPECT_EQ(t.exportOptions->GetMethodCount(), 0);
     }},
    {"a Mandant without couponURL gives no record",
     "<Mandant name=\"lab\" origin=\"O\" updateURL=\"u\" priceURL=\"p\" templateURL=\"t\"/>",
     [](const ResourceTables& t) { EXPECT_FALSE(t.mandant); }},
    {"a Mandant with empty values, without id and displayName",
     "<Mandant name=\"lab\" origin=\"\" updateURL=\"\" priceURL=\"\" couponURL=\"\""
     " templateURL=\"\"/>",
     [](const ResourceTables& t) {
         // The required attributes only have to be present; empty values still give a record,
         // unlike the missing couponURL in the case above.
         ASSERT_TRUE(t.mandant);
         // A missing id reads as 0.
         EXPECT_EQ(t.mandant->GetId(), 0u);
         EXPECT_EQ(t.mandant->GetDisplayName(), "lab");
         EXPECT_EQ(t.mandant->GetOrigin(), "");
     }},
    {"a second valid Mandant replaces the first; its content is not read",
     std::string("<Mandant id=\"5\"") + kMandantAttributes + "/><Mandant id=\"6\""
         + kMandantAttributes + " displayName=\"Labor\"><Strings/></Mandant>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.mandant);
         EXPECT_EQ(t.mandant->GetId(), 6u);
         EXPECT_EQ(t.mandant->GetDisplayName(), "Labor");
         EXPECT_EQ(t.mandant->GetCouponURL(), "c");
         // Strings inside a Mandant does not count as a section. Even an empty section would have
         // created a table, so an unset pointer proves that it was never opened.
         EXPECT_FALSE(t.strings);
     }},
    {"text in pieces and mixed with CDATA is joined, blanks kept",
     "<Strings><String name=\"a\">  eins &amp; <![CDATA[<zwei>]]>\n drei <b>x</b>vier  "
     "</String></Strings>",
     [](const ResourceTables& t) {
         // The pieces are \"  eins & \", the CDATA text \"<zwei>\", \"\\n drei \" and \"vier  \".
         // The x belongs to the unknown element b and is dropped with it, while the text after b
         // is still collected.
         EXPECT_EQ(U8(t.strings->at("a")), "  eins & <zwei>\n drei vier  ");
     }},
    {"a String without a name is skipped, an empty one kept",
     "<Strings><String>x</String><String name=\"e\"/><String name=\"ü\">Grüße</String>"
     "</Strings>",
     [](const ResourceTables& t) {
         EXPECT_EQ(t.strings->size(), 2u);
         EXPECT_EQ(t.strings->at("e"), "");
         // The key goes through FromUTF8 because wxString converts a plain narrow literal with the
         // current locale, which need not be UTF-8.
         EXPECT_EQ(U8(t.strings->at(wxString::FromUTF8("ü"))), "Grüße");
     }},
    {"colours: 00ff80, an empty text, a repeated key",
     "<Colors><Color name=\"c\">00ff80</Color><Color name=\"none\"></Color>"
     "<Color name=\"d\">1</Color><Color name=\"d\">ff0000</Color></Colors>",
     [](const ResourceTables& t) {
         const wxColour& c = t.colours->at("c");
         ASSERT_TRUE(c.IsOk());
         EXPECT_EQ(c.Red(), 0);
         EXPECT_EQ(c.Green(), 255);
         // Hex 80 is 128, and six digits without an alpha part give an opaque colour.
         EXPECT_EQ(c.Blue(), 128);
         EXPECT_EQ(c.Alpha(), 255);
         // An empty text still stores the key, with an invalid colour. Code that looks a colour up
         // has to test IsOk and not just whether the key exists.
         EXPECT_FALSE(t.colours->at("none").IsOk());
         EXPECT_EQ(t.colours->at("d"), wxColour(255, 0, 0));
     }},
    {"a repeated section replaces the earlier one",
     "<Strings><String name=\"a\">1</String></Strings><Images><Image name=\"i\">x.png</Image>"
     "</Images><Strings><String name=\"b\">2</String></Strings><Images/>",
     [](const ResourceTables& t) {
         // Sections are not merged: the second Strings drops a, and the empty Images removes i but
         // leaves a table behind.
         EXPECT_EQ(t.strings->count("a"), 0u);
         EXPECT_EQ(t.strings->at("b"), "2");
         ASSERT_TRUE(t.images);
         EXPECT_TRUE(t.images->empty());
     }},
    {"unknown elements are skipped with everything inside",
     "<Extra><Strings><String name=\"a\">x</String></Strings></Extra>"
     "<Strings><Other><String name=\"b\">y</String></Other></Strings>",
     [](const ResourceTables& t) {
         // The table exists because of the second, top-level Strings. It is empty because the
         // first Strings lies inside Extra and String b inside Other.
         ASSERT_TRUE(t.strings);
         EXPECT_TRUE(t.strings->empty());
     }},
    {"a Country without a usable zipLength is skipped with its payment methods",
     "<Countries><Country name=\"A\"><PaymentMethod name=\"Rechnung\"/></Country>"
     "<Country name=\"B\" zipLength=\"0\"/><Country name=\"C\" zipLength=\"x\">"
     "<PaymentMethod name=\"Rechnung\"/></Country><Country name=\"D\" zipLength=\"4\"/>"
     "</Countries>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.countries);
         // A has no zipLength, B has 0 and C has no number, so only D remains.
         ASSERT_EQ(t.countries->GetKeys().size(), 1u);
         EXPECT_EQ(t.countries->GetKeys()[0], "D");
         EXPECT_EQ(t.countries->Find("D")->GetZipLength(), 4);
         // D follows C directly, so an empty list shows that the payment method of a skipped
         // country is not credited to the next one.
         EXPECT_TRUE(t.countries->Find("D")->GetPaymentTypes().empty());
     }},
    {"an unlisted PaymentMethod adds nothing and keeps the country",
     "<Countries><Country name=\"Schweiz\" zipLength=\"4\" displayName=\"Die Schweiz\">"
     "<PaymentMethod name=\"Bar\"/><PaymentMethod name=\"Giropay\"/>"
     "<PaymentMethod name=\"rechnung\"/><PaymentMethod name=\"Rechnung\"/></Country>"
     "</Countries>",
     [](const ResourceTables& t) {
         const Country* country = t.countries->Find("Schweiz");
         ASSERT_NE(country, nullptr);
         EXPECT_EQ(country->GetDisplayName(), "Die Schweiz");
         // Bar is not a listed name and \"rechnung\" fails on its case, which leaves Giropay and
         // Rechnung. Neither miss costs the country its record.
         const std::vector<PaymentType> expected = {kPaymentGiropay, kPaymentInvoice};
         EXPECT_EQ(country->GetPaymentTypes(), expected);
     }},
    {"countries keep file order; a repeated name replaces in place",
     "<Countries><Country name=\"B\" zipLength=\"1\"/><Country name=\"A\" zipLength=\"2\"/>"
     "<Country name=\"B\" zipLength=\"3\"/></Countries>",
     [](const ResourceTables& t) {
         ASSERT_EQ(t.countries->GetKeys().size(), 2u);
         EXPECT_EQ(t.countries->GetKeys()[0], "B");
         // The later B keeps the first position but brings its own zipLength, 3 in place of 1.
         EXPECT_EQ(t.countries->Find("B")->GetZipLength(), 3);
     }},
    {"a Font without attributes is bold and italic, file \"\" and index 0",
     "<Fonts><Font>Eins</Font><Font bold=\"false\" italic=\"no\" filename=\"sub\\a.ttf\""
     " index=\"2\">Zwei</Font><Font/></Fonts>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.fontDefinitions);
         ASSERT_EQ(t.fontDefinitions->size(), 3u);
         const FontDefinition* first = t.fontDefinitions->front();
         EXPECT_EQ(first->GetName(), "Eins");
         // Missing bold and italic count as true; it takes a value such as \"false\" or \"no\" to
         // switch them off.
         EXPECT_TRUE(first->bold);
         EXPECT_TRUE(first->italic);
         EXPECT_EQ(first->fileName, "");
         EXPECT_EQ(first->faceIndex, 0);
         // Reading the section only records the file name and index; no font data is attached at
         // this point.
         EXPECT_EQ(first->fontData, nullptr);
         const FontDefinition* second = t.fontDefinitions->Item(1)->GetData();
         EXPECT_FALSE(second->bold);
         EXPECT_FALSE(second->italic);
         EXPECT_EQ(second->fileName, "sub/a.ttf"); // written on Windows
         EXPECT_EQ(second->faceIndex, 2);
         // An empty Font element is kept with an empty name, so it counts towards the size of the
         // list.
         EXPECT_EQ(t.fontDefinitions->back()->GetName(), "");
         // The document has no FontMappings; the Fonts section alone creates the alias table.
         ASSERT_TRUE(t.fontMappings);
         EXPECT_TRUE(t.fontMappings->empty());
     }},
    {"FontMappings before Fonts have no effect; incomplete mappings are skipped",
     "<FontMappings><FontMapping alias=\"Early\" font=\"Sans\" scale=\"100\"/></FontMappings>"
     "<Fonts/><FontMappings>"
     "<FontMapping alias=\"Zero\" font=\"Sans\" scale=\"0\"/>"
     "<FontMapping alias=\"NoFont\" scale=\"100\"/>"
     "<FontMapping alias=\"EmptyFont\" font=\"\" scale=\"100\"/>"
     "<FontMapping alias=\"\" font=\"Sans\" scale=\"100\"/>"
     "<FontMapping alias=\"Text\" font=\"Sans\" scale=\"x\"/>"
     "<FontMapping alias=\"Verdana\" font=\"DejaVu Sans\" scale=\"90\"/>"
     "</FontMappings>",
     [](const ResourceTables& t) {
         ASSERT_TRUE(t.fontMappings);
         // Of seven mappings only Verdana is left: Early comes ahead of Fonts, and the others lack
         // an alias, a font or a scale above 0.
         ASSERT_EQ(t.fontMappings->size(), 1u);
         const FontAlias& alias = t.fontMappings->at("Verdana");
         EXPECT_EQ(alias.target, "DejaVu Sans");
         EXPECT_EQ(alias.percentage, 90);
     }},
    {"a second Fonts section starts new definitions and aliases",
     "<Fonts><Font>A</Font></Fonts><FontMappings><FontMapping alias=\"x\" font=\"A\""
     " scale=\"1\"/></FontMappings><Fonts><Font>B</Font></Fonts>",
     [](const ResourceTables& t) {
         ASSERT_EQ(t.fontDefinitions->size(), 1u);
         EXPECT_EQ(t.fontDefinitions->front()->GetName(), "B");
         // The alias x was valid when it was read, but the second Fonts discards it together with
         // font A. Mappings therefore have to follow the Fonts section they belong to.
         EXPECT_TRUE(t.fontMappings->empty());
     }},
    {"font settings: a size of 0 or a missing name sets nothing",
     "<Fonts defaultName=\"Serif\" defaultSize=\"0\" guiSize=\"9\"/>"
     "<Fonts defaultName=\"Sans\" defaultSize=\"11pt\" guiName=\"Mono\" guiSize=\"x\"/>",
     [](const ResourceTables& t) {
         EXPECT_EQ(t.defaultFontName, "Sans");
         // Leading digits are enough, so \"11pt\" gives 11.
         EXPECT_EQ(t.defaultFontSize, 11u);
         // Name and size are set only as a pair. The first section has a guiSize without a name
         // and the second a name with the unusable size x, so both GUI values keep their defaults.
         EXPECT_EQ(t.guiFontName, "");
         EXPECT_EQ(t.guiFontSize, 0u);
     }},
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Case. Without it, a failure would print the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.title;
}

class ResourceParserCases : public testing::TestWithParam<Case> {};

TEST_P(ResourceParserCases, ReadsAsTheFileFormatSays)
{
    const Case& c = GetParam();
    SCOPED_TRACE(c.title);
    const ParseResult result = Parse(c.body);
    // Every case expects a successful parse: skipped elements and unusable values are not errors.
    ASSERT_TRUE(result.ok);
    c.check(result.tables);
}

// Without a name generator the tests are numbered by position, so a case inserted in the middle
// renumbers those after it; the title is what identifies a case.
INSTANTIATE_TEST_SUITE_P(EdgeCases, ResourceParserCases, testing::ValuesIn(kCases));

TEST(ResourceParserTest, AnotherRootYieldsNothing)
{
    const ParseResult result = ParseDocument(
        "<Resource><Strings><String name=\"a\">x</String></Strings></Resource>");
    // An unknown root is not an error either, but everything below it is skipped, including a
    // section that would count under Resources.
    EXPECT_TRUE(result.ok);
    EXPECT_FALSE(result.tables.strings);
}

TEST(ResourceParserTest, ALaterDuplicateAttributeWins)
{
    // XML forbids duplicate attributes, so the reader is driven directly.
    ResourceParser reader;
    ParserDelegate* child = nullptr;
    wxArrayString attributes;
    // Attributes arrive as a flat list of alternating names and values, here with name at
    // positions 0 and 4.
    for (const char* text : {"name", "first", "displayName", "A", "name", "second"})
        attributes.Add(text);
    ASSERT_NE(reader.StartElement(0, "Resources", wxArrayString(), child), 0);
    const int32_t shapes = reader.StartElement(1, "Shapes", wxArrayString(), child);
    // The value returned for an element is passed on as the parent state of its children and to
    // its own Characters and EndElement calls. Zero would mean that the element is skipped.
    const int32_t shape = reader.StartElement(shapes, "Shape", attributes, child);
    ASSERT_NE(shape, 0);
    reader.Characters(shape, "s.svg");
    // Elements are closed from the inside out, and the tables are taken only after that, as in a
    // real parse.
    reader.EndElement(shape, "Shape");
    reader.EndElement(shapes, "Shapes");
    // The reader handles these elements itself and names no other delegate for them.
    EXPECT_EQ(child, nullptr);

    const ResourceTables tables = reader.TakeTables();
    // The last value becomes the key, and no entry is left under the earlier one.
    EXPECT_EQ(tables.shapes->Find("first"), nullptr);
    ASSERT_NE(tables.shapes->Find("second"), nullptr);
    EXPECT_EQ(tables.shapes->Find("second")->GetSVGEntry(), "s.svg");
}

TEST(ExportMethodTest, TypeNamesBothWays)
{
    // The type column only matters for known names. The unknown ones differ by case, by being
    // empty or by a trailing blank, so the match has to be exact.
    const struct {
        const char* text;
        bool known;
        int32_t type;
    } kTypes[] = {
        {"ftp", true, 0}, {"cdr", true, 1}, {"local", true, 2},
        {"Ftp", false, 0}, {"", false, 0}, {"local ", false, 0},
    };
    for (const auto& entry : kTypes) {
        SCOPED_TRACE(entry.text);
        // 42 is none of the types, so finding it unchanged afterwards shows that a failed
        // ParseType leaves the output alone.
        int32_t type = 42;
        EXPECT_EQ(ExportMethod::ParseType(entry.text, &type), entry.known);
        EXPECT_EQ(type, entry.known ? entry.type : 42);
        if (entry.known) {
            EXPECT_EQ(ExportMethod::GetTypeName(entry.type), entry.text);
        }
    }
    // Valid types run from 0 to 2; the values just outside give an empty name.
    EXPECT_EQ(ExportMethod::GetTypeName(3), "");
    EXPECT_EQ(ExportMethod::GetTypeName(-1), "");
}

TEST(ExportOptionsTest, SlotsHoldOneMethodEach)
{
    ExportOptions options;
    EXPECT_EQ(options.GetMethodCount(), 0);
    options.SetMethod(kExportFolder, std::make_unique<ExportMethod>("a"));
    options.SetMethod(kExportFolder, std::make_unique<ExportMethod>("b"));
    // Type 7 has no slot, so the method is dropped. The count stays at 1 because b has already
    // replaced a in the folder slot.
    options.SetMethod(7, std::make_unique<ExportMethod>("c"));
    EXPECT_EQ(options.GetMethodCount(), 1);
    EXPECT_EQ(options.GetMethod(kExportFolder)->GetName(), "b");
    // Lookups outside the range return null, so callers can pass a type without checking it first.
    EXPECT_EQ(options.GetMethod(-1), nullptr);
    EXPECT_EQ(options.GetMethod(3), nullptr);
}

} // namespace
