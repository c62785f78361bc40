/*
 * Pins down the bytes that XMLWriter produces and checks that a parser gets the same text back.
 * The byte tests write into a memory stream and compare its content with a literal that begins
 * with kDeclaration. Start tags built piece by piece are held against the attribute-list form. The
 * round trip writes awkward texts, parses them with StatefulParser and collects the result in
 * EchoReader. A test may read the stream while its writer lives if the outermost element is
 * complete or Flush was called.
 */
#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "foundation/XMLExportable.h"
#include "foundation/XMLWriter.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using fixtures::Bytes;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(XMLWriterTest, TheDocumentFormByteForByte)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    // With false the tag stays open and no line break follows it, so Q sits directly behind P. The
    // raw and number forms write their content plainly, while the text form wraps it in a CDATA
    // section.
    writer.StartElement(L"P", nullptr, false);
    writer.WriteRawElement(L"Q", L"12", nullptr);
    writer.WriteLongElement(L"R", 3, nullptr);
    writer.WriteTextElement(L"S", nullptr, L"xy");
    writer.EndElement(L"P");
    EXPECT_EQ(kDeclaration + "<P><Q>12</Q>\n<R>3</R>\n<S><![CDATA[xy]]></S>\n</P>\n", Bytes(stream));
}

TEST(XMLWriterTest, AttributeValuesAreEscapedOnce)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    // A pair with a null name ends the list. A null value under a real name does not end it:
    // "none" comes out with an empty value.
    const XMLAttribute attributes[] = {
        {L"all", L"&<>\"'&amp;"},
        {L"none", nullptr},
        {L"space", L"a\tb\nc\rd e"},
        {nullptr, nullptr},
    };
    writer.StartElement(L"e", attributes, true);
    // Entities already in the input are not recognised, so their ampersand is escaped again and
    // the value reads back as given. TAB, LF and CR become character references because a parser
    // would otherwise normalise them to spaces; the plain space stays.
    EXPECT_EQ(kDeclaration
                  + "<e all=\"&amp;&lt;&gt;&quot;&apos;&amp;amp;\" none=\"\" "
                    "space=\"a&#9;b&#10;c&#13;d e\"/>\n",
              Bytes(stream));
}

TEST(XMLWriterTest, EmptyAndOptionalTextElements)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    const XMLAttribute attributes[] = {{L"k", L"v"}, {nullptr, nullptr}};
    writer.StartElement(L"r");
    // Empty text and a null pointer both give the self-closing form, and attributes are kept. The
    // optional form drops the whole element for empty text, attributes included, so "c" and "d"
    // leave no trace.
    writer.WriteTextElement(L"a", attributes, L"");
    writer.WriteTextElement(L"b", nullptr, static_cast<const wchar_t*>(nullptr));
    writer.WriteOptionalTextElement(L"c", attributes, L"");
    writer.WriteOptionalTextElement(L"d", nullptr, wxString());
    writer.WriteOptionalTextElement(L"e", nullptr, wxString(L"t"));
    writer.EndElement(L"r");
    EXPECT_EQ(kDeclaration + "<r><a k=\"v\"/>\n<b/>\n<e><![CDATA[t]]></e>\n</r>\n", Bytes(stream));
}

TEST(XMLWriterTest, CDataCallsInARowShareOneSection)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    writer.StartElement(L"t");
    writer.WriteCData(L"ab");
    writer.WriteCData(static_cast<const wchar_t*>(nullptr));
    writer.WriteCData(wxString(L"cd"));
    writer.EndElement(L"t");
    EXPECT_EQ(kDeclaration + "<t><![CDATA[abcd]]></t>\n", Bytes(stream));
}

TEST(XMLWriterTest, TextCarryingTheSectionEndSplitsTheSection)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    writer.WriteTextElement(L"t", nullptr, L"a]]>b");
    // The text is cut between "]]" and ">": the first section holds "a]]", the second ">b", so
    // neither contains the end mark and a parser joins them to "a]]>b".
    EXPECT_EQ(kDeclaration + "<t><![CDATA[a]]]]><![CDATA[>b]]></t>\n", Bytes(stream));
}

TEST(XMLWriterTest, TextIsWrittenAsUTF8)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    const XMLAttribute attributes[] = {{L"n", L"\u00DF"}, {nullptr, nullptr}};
    // Where wchar_t has 16 bits the last character is a surrogate pair, and the expected four
    // bytes F0 9F 93 B7 come out only if the writer joins both halves.
    writer.WriteTextElement(L"t", attributes, L"\u00E4\u20AC\U0001F4F7");
    EXPECT_EQ(kDeclaration
                  + "<t n=\"\xC3\x9F\"><![CDATA[\xC3\xA4\xE2\x82\xAC\xF0\x9F\x93\xB7]]></t>\n",
              Bytes(stream));
}

TEST(XMLWriterTest, TypedElements)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    const XMLAttribute attributes[] = {{L"u", L"1"}, {nullptr, nullptr}};
    const wxDateTime when(1, wxDateTime::Feb, 2023, 4, 5, 6);
    writer.StartElement(L"r");
    writer.WriteLongElement(L"n", -2147483647 - 1);
    writer.WriteLongElement(L"m", -42, attributes);
    writer.WriteBoolElement(L"b", true);
    writer.WriteBoolElement(L"c", false);
    writer.WriteDateElement(L"d", when);
    writer.WriteTimeElement(L"t", when);
    writer.WriteDateTimeElement(L"dt", when);
    // An invalid date still writes its element, with a start and an end tag rather than the
    // self-closing form that empty text gets.
    writer.WriteDateElement(L"none", wxInvalidDateTime);
    writer.EndElement(L"r");
    EXPECT_EQ(kDeclaration
                  + "<r><n>-2147483648</n>\n<m u=\"1\">-42</m>\n<b>true</b>\n<c>false</c>\n"
                    "<d>2023-02-01</d>\n<t>04:05:06</t>\n<dt>2023-02-01T04:05:06</dt>\n"
                    "<none></none>\n</r>\n",
              Bytes(stream));
}

TEST(XMLWriterTest, EachWriterWritesItsOwnDeclarationOnce)
{
    wxMemoryOutputStream first;
    wxMemoryOutputStream second;
    XMLWriter a(first);
    XMLWriter b(second);
    a.StartElement(L"x", nullptr, true);
    a.StartElement(L"y", nullptr, true);
    b.StartElement(L"z", nullptr, true);
    EXPECT_EQ(kDeclaration + "<x/>\n<y/>\n", Bytes(first));
    EXPECT_EQ(kDeclaration + "<z/>\n", Bytes(second));
}

// The start tag built piece by piece must give exactly the bytes of the
// list form, whatever the values hold.
TEST(XMLWriterTest, PiecewiseStartTagsMatchTheListForm)
{
    // Holds the escaped characters plus three that need special care: 0x01 and U+FFFE are dropped,
    // and the lone surrogate 0xD800 becomes U+FFFD, the EF BF BD in the last check.
    const wxString wide = wxString(L"a&b<c>\"d'e\tf\ng\rh") + wxUniChar(0x01) + L"\u00DF\U0001F4F7"
                          + wxUniChar(0xD800) + wxUniChar(0xFFFE);
    wxMemoryOutputStream listForm;
    {
        XMLWriter writer(listForm);
        const XMLAttribute attributes[] = {
            {L"min", L"-2147483648"}, {L"max", L"4294967295"}, {L"yes", L"true"},
            {L"no", L"false"},        {L"ascii", L"x&y"},      {L"none", L""},
            {L"utf8", L"\u00E4\u20AC"}, {L"wide", wide.wc_str()}, {nullptr, nullptr},
        };
        writer.StartElement(L"e", attributes, false);
        writer.StartElement(L"f", attributes, true);
        writer.EndElement(L"e");
    }
    wxMemoryOutputStream piecewise;
    {
        XMLWriter writer(piecewise);
        for (const bool empty : {false, true}) {
            writer.BeginStartTag(empty ? "f" : "e");
            writer.AddAttribute("min", int32_t(-2147483647 - 1));
            writer.AddAttribute("max", uint32_t(4294967295u));
            writer.AddAttribute("yes", true);
            writer.AddAttribute("no", false);
            writer.AddAttribute("ascii", "x&y");
            writer.AddAttribute("none", static_cast<const char*>(nullptr));
            writer.AddAttribute("utf8", std::string_view("\xC3\xA4\xE2\x82\xAC"));
            writer.AddAttribute("wide", wide);
            writer.EndStartTag(empty);
        }
        writer.EndElement("e");
    }
    EXPECT_EQ(Bytes(listForm), Bytes(piecewise));
    // Equality alone would also hold if both forms were wrong in the same way, so the bytes of the
    // hardest value are checked against a literal too.
    EXPECT_NE(std::string::npos, Bytes(piecewise).find("wide=\"a&amp;b&lt;c&gt;&quot;d&apos;e&#9;f"
                                                        "&#10;g&#13;h\xC3\x9F\xF0\x9F\x93\xB7"
                                                        "\xEF\xBF\xBD\"/>"));
}

TEST(XMLWriterTest, CharTextsThatAreNotUTF8StillGiveAWellFormedDocument)
{
    struct Case {
        std::string_view value;
        std::string written;
    };
    const std::string mark = "\xEF\xBF\xBD"; // U+FFFD
    // Each byte that is not part of valid UTF-8 gives one replacement mark: the overlong pair
    // gives two, the encoded surrogate three, the value beyond the range four. Validly encoded
    // characters that XML forbids vanish without a mark.
    const Case cases[] = {
        {"ok \xC3\xA4", "ok \xC3\xA4"},
        {"\xFF", mark},
        {"a\xC3", "a" + mark},                    // cut short
        {"\xC0\xAF", mark + mark},               // overlong '/'
        {"\xED\xA0\x80", mark + mark + mark},    // a surrogate
        {"\xF4\x90\x80\x80", mark + mark + mark + mark}, // beyond U+10FFFF
        {"x\x01\xEF\xBF\xBEy", "xy"},           // forbidden in XML: dropped
        {std::string_view("n\0ul", 4), "nul"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        wxMemoryOutputStream stream;
        {
            XMLWriter writer(stream);
            writer.BeginStartTag("e");
            writer.AddAttribute("v", c.value);
            writer.EndStartTag(true);
        }
        EXPECT_EQ(kDeclaration + "<e v=\"" + c.written + "\"/>\n", Bytes(stream));
    }
}

// The bytes reach the stream once the document's outermost element is
// complete, on Flush and when the writer goes; a long document does not
// pile up in the writer.
TEST(XMLWriterTest, WhenTheBytesReachTheStream)
{
    wxMemoryOutputStream stream;
    {
        XMLWriter writer(stream);
        writer.StartElement(L"doc");
        writer.WriteTextElement(L"a", nullptr, L"x");
        writer.Flush();
        EXPECT_EQ(kDeclaration + "<doc><a><![CDATA[x]]></a>\n", Bytes(stream));
        writer.EndElement(L"doc");
        EXPECT_EQ(kDeclaration + "<doc><a><![CDATA[x]]></a>\n</doc>\n", Bytes(stream));

        // "next" is never closed, so no complete outermost element triggers the output. Each "b"
        // takes 12 + 1000 + 8 = 1020 bytes, 204000 for all 200; with more than 100000 in the
        // stream already, the writer must pass bytes on as it goes.
        writer.BeginStartTag("next");
        writer.EndStartTag(false);
        const wxString line(L'y', 1000);
        for (int i = 0; i < 200; ++i)
            writer.WriteTextElement(L"b", nullptr, line);
        EXPECT_GT(stream.GetSize(), 100000u);
    }
    const std::string bytes = Bytes(stream);
    // The last 1020 bytes are exactly the last element, so the destructor hands over the remainder
    // and adds no end tag for "next".
    EXPECT_EQ("<b><![CDATA[" + std::string(1000, 'y') + "]]></b>\n",
              bytes.substr(bytes.size() - 1020));
}

class Point : public XMLExportable {
public:
    bool WriteXML(XMLWriter& writer) const override
    {
        writer.StartElement(L"point");
        writer.WriteLongElement(L"x", 3);
        writer.WriteLongElement(L"y", -4);
        writer.EndElement(L"point");
        return true;
    }
};

TEST(XMLWriterTest, ExportableObjectsWriteThemselves)
{
    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    const Point point;
    // The call goes through a const base reference, so WriteXML has to stay virtual and const.
    const XMLExportable& exportable = point;
    ASSERT_TRUE(exportable.WriteXML(writer));
    EXPECT_EQ(kDeclaration + "<point><x>3</x>\n<y>-4</y>\n</point>\n", Bytes(stream));
}

// Reads back what the round trip wrote: every element's text and attributes.
class EchoReader : public ParserDelegate {
public:
    // The index of the new element is pushed before the three vectors grow, so it names the slot
    // they are about to fill. The state is counted up but not read in this class.
    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString& attributes,
                         ParserDelegate*&) override
    {
        open_.push_back(names.size());
        names.push_back(name);
        texts.emplace_back();
        attributeLists.emplace_back(attributes);
        return state + 1;
    }
    void EndElement(int32_t, const wxString&) override { open_.pop_back(); }
    // Text is appended because it may arrive in pieces, for example from a value split over two
    // CDATA sections. It belongs to the innermost open element, so open_ must not be empty here.
    void Characters(int32_t, const wxString& text) override { texts[open_.back()] += text; }

    std::vector<wxString> names;
    std::vector<wxString> texts;
    std::vector<wxArrayString> attributeLists;

private:
    std::vector<size_t> open_;
};

TEST(XMLWriterTest, AnyTextReadsBackUnchanged)
{
    // Forbidden characters are dropped; everything else must come back.
    const wxString forbidden = wxString(L"x") + wxUniChar(0x01) + L"y" + wxUniChar(0x0B)
                               + wxUniChar(0x1F) + wxUniChar(0xFFFE) + wxUniChar(0xFFFF) + L"z";
    struct Text {
        wxString written;
        wxString read;
    };
    // None of these texts holds a CR, since a parser turns a raw CR in character data into LF; the
    // attribute values below can bring one back because it is written there as a reference.
    const Text texts[] = {
        {L"&<>\"'", L"&<>\"'"},
        {L"]]>", L"]]>"},
        {L"a]]>b]]]>>c]]", L"a]]>b]]]>>c]]"},
        {L"Gr\u00F6\u00DFe \u20AC \U0001F4F7", L"Gr\u00F6\u00DFe \u20AC \U0001F4F7"},
        {L"tab\tline\nfeed", L"tab\tline\nfeed"},
        {L"<![CDATA[x]]>", L"<![CDATA[x]]>"},
        {forbidden, L"xyz"},
        {wxString(L"]]") + wxUniChar(0x01) + L">", L"]]>"}, // no "]]>" once the control is gone
        {wxString(L"lone ") + wxUniChar(0xD800) + L" surrogate", L"lone \uFFFD surrogate"},
    };

    wxMemoryOutputStream stream;
    XMLWriter writer(stream);
    writer.StartElement(L"doc");
    for (const Text& t : texts) {
        // Attribute values also carry TAB, CR and LF.
        const wxString value = t.written + L"\t\r\n";
        const XMLAttribute attributes[] = {{L"v", value.wc_str()}, {nullptr, nullptr}};
        writer.WriteTextElement(L"t", attributes, t.written);
    }
    // A "]]>" split over two calls into one section.
    writer.StartElement(L"split");
    // No single call contains the end mark, so the writer has to remember trailing brackets from
    // one call to the next.
    writer.WriteCData(L"a]");
    writer.WriteCData(L"]");
    writer.WriteCData(L">b");
    writer.EndElement(L"split");
    writer.EndElement(L"doc");

    const std::string bytes = Bytes(stream);
    wxMemoryInputStream input(bytes.data(), bytes.size());
    EchoReader reader;
    StatefulParser parser(&reader);
    ASSERT_TRUE(parser.Parse(input)) << bytes;
    // The two extra elements are "doc" at index 0 and "split" at the end, which puts text i at i +
    // 1.
    ASSERT_EQ(std::size(texts) + 2, reader.names.size());
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i].read, reader.texts[i + 1]);
        ASSERT_EQ(2u, reader.attributeLists[i + 1].GetCount());
        EXPECT_EQ(texts[i].read + L"\t\r\n", reader.attributeLists[i + 1][1]);
    }
    EXPECT_EQ(L"a]]>b", reader.texts.back());
}

} // namespace
