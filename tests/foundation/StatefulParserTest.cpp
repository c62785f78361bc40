/*
 * Feeds XML from memory to StatefulParser and checks what its delegates are told and what the
 * error record holds after a failure. A delegate answers a start tag with the state for the
 * element's content; it may also name a child delegate to take over the element, or return 0 to
 * skip it. RecordingDelegate turns that exchange into lines for comparison, and CollectingDelegate
 * gathers text pieces and attributes. CountingStream shows how the input is read and can break it
 * off early. Parsers are created per document, because one that has finished accepts no further
 * input.
 */
#include "foundation/ParserDelegate.h"
#include "foundation/StatefulParser.h"
#include "tests/support/ScopedTempDir.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using fixtures::U8;

// Logs every call as one line "<id> <event> <state> <name or text>". What it
// answers to a start tag comes from rules; an element without a rule gets
// the state passed in plus one.
class RecordingDelegate : public ParserDelegate {
public:
    // The log is held by reference and shared between delegates, so the order of calls across
    // parent and child stays visible. It must outlive them.
    RecordingDelegate(std::string id, std::vector<std::string>& log)
        : id_(std::move(id)), log_(log) {}

    void Answer(const std::string& element, int32_t state, ParserDelegate* child = nullptr)
    {
        // A second rule for the same element replaces the first.
        rules_[element] = {state, child};
    }

    int32_t StartElement(int32_t state, const wxString& name, const wxArrayString&,
                         ParserDelegate*& child) override
    {
        // Logged before the rule is looked up and with the incoming state, so an element that is
        // then skipped still leaves its start line.
        Add("start", state, U8(name));
        auto rule = rules_.find(U8(name));
        // Without a rule the child pointer stays as the caller set it, which leaves the element
        // with this delegate.
        if (rule == rules_.end())
            return state + 1;
        child = rule->second.child;
        return rule->second.state;
    }

    void EndElement(int32_t state, const wxString& name) override { Add("end", state, U8(name)); }

    // Pieces of one run of text are joined into one line.
    void Characters(int32_t state, const wxString& text) override
    {
        // Text may arrive in pieces, so a piece is appended when the last line is text from the
        // same delegate in the same state. An element in between breaks the run. The closing blank
        // in the prefix keeps state 1 from matching a line of state 12.
        const std::string prefix = id_ + " text " + std::to_string(state) + " ";
        if (!log_.empty() && log_.back().compare(0, prefix.size(), prefix) == 0)
            log_.back() += U8(text);
        else
            log_.push_back(prefix + U8(text));
    }

private:
    struct Rule {
        int32_t state;
        ParserDelegate* child;
    };

    void Add(const char* event, int32_t state, const std::string& what)
    {
        log_.push_back(id_ + " " + event + " " + std::to_string(state) + " " + what);
    }

    std::string id_;
    std::vector<std::string>& log_;
    std::map<std::string, Rule> rules_;
};

// The last line also ends in a newline, so expected texts must end in one too, and an empty log
// gives an empty string.
std::string Join(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

// The memory stream reads the string in place, which is fine because Parse has ended before the
// string can go. The length is passed on, so NUL bytes in the document count as content.
bool ParseText(SAXParser& parser, const std::string& xml)
{
    wxMemoryInputStream stream(xml.data(), xml.size());
    return parser.Parse(stream);
}

// Rules: "R:name=state" for the root delegate R, "C:name=state" for the child
// delegate C; "R:name=state>C" also hands the element over to C.
struct ProtocolCase {
    // Shown by SCOPED_TRACE when a case fails.
    const char* what;
    const char* xml;
    std::vector<std::string> rules;
    const char* expected;
};

// The root delegate starts in state 0. An element without a rule answers one more, so after "start
// 0 doc" the text and child tags inside doc carry 1. An end tag carries the state that its own
// start tag was answered with. In the second case R answers 5 for part and C hears the same tag
// afresh in state 0 and answers 1, so the end arrives as "C end 1 part" and then "R end 5 part".
// The third case shows that 0 does not mean skip when the child gives it for the element it was
// handed.
const ProtocolCase kProtocolCases[] = {
    {"state 0 skips the element with its sub-tree, text and end tag",
     "<doc>x<skip a='1'>y<in>z</in>y</skip>w</doc>",
     {"R:skip=0"},
     "R start 0 doc\nR text 1 x\nR start 1 skip\nR text 1 w\nR end 1 doc\n"},
    {"a child gets start, sub-tree and end; then the parent the same end tag",
     "<doc><part n='1'><a>t</a></part><b/></doc>",
     {"R:part=5>C"},
     "R start 0 doc\nR start 1 part\nC start 0 part\nC start 1 a\nC text 2 t\nC end 2 a\n"
     "C end 1 part\nR end 5 part\nR start 1 b\nR end 2 b\nR end 1 doc\n"},
    {"a child whose first answer is 0 is still pushed and hears the sub-tree",
     "<doc><part><a>t</a></part></doc>",
     {"R:part=5>C", "C:part=0"},
     "R start 0 doc\nR start 1 part\nC start 0 part\nC start 0 a\nC text 1 t\nC end 1 a\n"
     "C end 0 part\nR end 5 part\nR end 1 doc\n"},
    {"a child handed out together with 0 is ignored",
     "<doc><part><a/></part></doc>",
     {"R:part=0>C"},
     "R start 0 doc\nR start 1 part\nR end 1 doc\n"},
    {"a child skips inside its own sub-tree",
     "<doc><part><a>no</a><b>yes</b></part></doc>",
     {"R:part=5>C", "C:a=0"},
     "R start 0 doc\nR start 1 part\nC start 0 part\nC start 1 a\nC start 1 b\nC text 2 yes\n"
     "C end 2 b\nC end 1 part\nR end 5 part\nR end 1 doc\n"},
    {"a skipped root parses successfully and delivers nothing more",
     "<doc><a>t</a></doc>",
     {"R:doc=0"},
     "R start 0 doc\n"},
    {"comments, processing instructions and the declaration reach no delegate",
     "<?xml version='1.0'?><!-- c --><doc><?pi data?>t<!-- c --></doc>",
     {},
     "R start 0 doc\nR text 1 t\nR end 1 doc\n"},
};

TEST(StatefulParserTest, DelegateProtocol)
{
    for (const ProtocolCase& c : kProtocolCases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        RecordingDelegate root("R", log);
        RecordingDelegate child("C", log);
        for (const std::string& rule : c.rules) {
            RecordingDelegate& who = rule[0] == 'R' ? root : child;
            // For "R:part=5>C" the '=' is at 6 and the '>' at 8, so the name is the 4 characters
            // from 2 and the state the one character from 7. Without a '>' hand is npos, the
            // computed length becomes huge, and substr takes the rest of the string.
            const size_t eq = rule.find('=');
            const size_t hand = rule.find('>');
            const std::string element = rule.substr(2, eq - 2);
            const int32_t state = std::stoi(rule.substr(eq + 1, hand - eq - 1));
            who.Answer(element, state, hand == std::string::npos ? nullptr : &child);
        }
        StatefulParser parser(&root);
        EXPECT_TRUE(ParseText(parser, c.xml));
        EXPECT_EQ(c.expected, Join(log));
    }
}

// Keeps every piece of text and the attributes of every start tag.
class CollectingDelegate : public ParserDelegate {
public:
    // Answers start at 1 and grow with depth, so no element is skipped and no child takes over.
    int32_t StartElement(int32_t state, const wxString&, const wxArrayString& attributes,
                         ParserDelegate*&) override
    {
        std::vector<std::string> list;
        for (const wxString& a : attributes)
            list.push_back(U8(a));
        attributeLists.push_back(list);
        return state + 1;
    }
    // Pieces are kept apart so that a test can also see how the text was divided; Text() joins
    // them.
    void Characters(int32_t, const wxString& text) override { pieces.push_back(U8(text)); }

    std::string Text() const
    {
        std::string all;
        for (const std::string& piece : pieces)
            all += piece;
        return all;
    }

    std::vector<std::string> pieces;
    std::vector<std::vector<std::string>> attributeLists;
};

TEST(StatefulParserTest, TextPiecesJoinToTheText)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // The entity, the line break, the character reference and the CDATA section may each split the
    // text, so the joined result is compared. &#x41; is the letter A.
    ASSERT_TRUE(ParseText(parser, "<t>a&amp;b\nc&#x41;<![CDATA[d]]>e</t>"));
    EXPECT_EQ("a&b\ncAde", reader.Text());
}

TEST(StatefulParserTest, CDataArrivesRawAsText)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // Inside CDATA nothing is decoded: the tags and &amp; stay as written, whereas outside it
    // &amp; would become a single ampersand.
    ASSERT_TRUE(ParseText(parser, "<t>x<![CDATA[<b>&amp;</b> & >]]>y</t>"));
    EXPECT_EQ("x<b>&amp;</b> & >y", reader.Text());
}

TEST(StatefulParserTest, TextIsDecodedFromUTF8)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // The literals are split before "e" because a hex escape takes in all hex digits that follow,
    // and \x9Fe would be one escape. The input mixes raw two-byte and four-byte characters with a
    // reference: &#x20AC; must come out as the bytes E2 82 AC.
    ASSERT_TRUE(ParseText(parser, "<t a='\xC3\xA4'>Gr\xC3\xB6\xC3\x9F" "e &#x20AC; \xF0\x9F\x93\xB7</t>"));
    EXPECT_EQ("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x93\xB7", reader.Text());
    EXPECT_EQ((std::vector<std::string>{"a", "\xC3\xA4"}), reader.attributeLists.at(0));
}

TEST(StatefulParserTest, AttributesArriveFlatInStartTagOrder)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    ASSERT_TRUE(ParseText(parser, "<r z='1' a=\"2\" m='&lt;3'><e/><f k='' j='x'/></r>"));
    // Start tags are counted in document order: r, e, f. Names and values alternate in one flat
    // list, so r gives six strings. An empty value keeps its place, as with k, or later names and
    // values would change roles.
    ASSERT_EQ(3u, reader.attributeLists.size());
    EXPECT_EQ((std::vector<std::string>{"z", "1", "a", "2", "m", "<3"}), reader.attributeLists[0]);
    EXPECT_TRUE(reader.attributeLists[1].empty());
    EXPECT_EQ((std::vector<std::string>{"k", "", "j", "x"}), reader.attributeLists[2]);
}

TEST(StatefulParserTest, NamesKeepTheirPrefixes)
{
    std::vector<std::string> log;
    RecordingDelegate root("R", log);
    StatefulParser parser(&root);
    // No namespace processing takes place: names arrive with the prefix as written and are not
    // replaced by the URI.
    ASSERT_TRUE(ParseText(parser, "<x:doc xmlns:x='urn:a'><x:a/></x:doc>"));
    EXPECT_EQ("R start 0 x:doc\nR start 1 x:a\nR end 2 x:a\nR end 1 x:doc\n", Join(log));
}

// A stream of `size` bytes that records the size of every block it hands out
// (and so what the parser hands on to expat), and can fail after `failAfter`
// bytes.
class CountingStream : public wxInputStream {
public:
    // The default npos is larger than any position, so the stream then ends normally and does not
    // fail.
    CountingStream(std::string bytes, size_t failAfter = std::string::npos)
        : bytes_(std::move(bytes)), failAfter_(failAfter) {}

    std::vector<size_t> blocks;

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Tested first, so that a read after the limit is an error and not an end of stream. A
        // failed read is not recorded in blocks.
        if (position_ >= failAfter_) {
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        // Delivers up to the limit before failing: with failAfter 12 and a longer text the first
        // read gives 12 bytes and the next one the error. The subtraction cannot go below zero,
        // since position_ is under failAfter_ here and does not pass the size of the text.
        size_t count = std::min(size, std::min(bytes_.size(), failAfter_) - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        // The empty read at the end is recorded as well, which accounts for the closing 0 in the
        // expected list of blocks.
        blocks.push_back(count);
        if (count == 0)
            m_lasterror = wxSTREAM_EOF;
        return count;
    }

private:
    std::string bytes_;
    size_t failAfter_;
    size_t position_ = 0;
};

std::string DocumentOfSize(size_t size)
{
    std::string xml = "<doc>";
    const std::string end = "</doc>";
    // Fills up to the exact size, with a line break wherever the length so far is a multiple of
    // 50. Sizes below 11, the length of the two tags, still give the bare tags.
    while (xml.size() + end.size() < size)
        xml += xml.size() % 50 == 0 ? '\n' : 'x';
    return xml + end;
}

TEST(StatefulParserTest, ReadsTheStreamIn64KiBBlocks)
{
    // 200000 is 3 * 65536 + 3392, so it needs three full blocks and a partial one.
    const std::string xml = DocumentOfSize(200000);
    ASSERT_EQ(200000u, xml.size());
    CountingStream stream(xml);
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    ASSERT_TRUE(parser.Parse(stream));
    // Four blocks, then the stream's end; the parser then ends the input with
    // an empty final block, which is what completes the document.
    EXPECT_EQ((std::vector<size_t>{65536, 65536, 65536, 3392, 0}), stream.blocks);
    // The text crosses block boundaries, so it arrives in several pieces.
    EXPECT_GT(reader.pieces.size(), 1u);
    // The 11 bytes are the start and end tag. The rest is ASCII, so bytes and characters agree in
    // number.
    EXPECT_EQ(xml.size() - 11, reader.Text().size());
}

struct ErrorCase {
    const char* what;
    std::string xml;
    size_t failAfter;
    XML_Error code;
    // Lines count from 1 and columns from 0, so an error at the very start is 1, 0.
    uint32_t line;
    uint32_t column;
};

TEST(StatefulParserTest, FailuresFillTheErrorRecord)
{
    const ErrorCase cases[] = {
        {"an empty stream", "", std::string::npos, XML_ERROR_NO_ELEMENTS, 1, 0},
        {"a mismatched tag", "<a>\n  <b></c>\n</a>", std::string::npos, XML_ERROR_TAG_MISMATCH, 2, 7},
        {"an encoding expat does not know",
         "<?xml version='1.0' encoding='EBCDIC-XY'?><a/>", std::string::npos,
         XML_ERROR_UNKNOWN_ENCODING, 1, 30},
        {"a stream that fails mid-way", "<a>\n<b>text</b>\n<c>more</c></a>", 12,
         XML_ERROR_UNCLOSED_TOKEN, 2, 7},
        {"a truncated tag", "<a><b", std::string::npos, XML_ERROR_UNCLOSED_TOKEN, 1, 3},
        {"an undefined entity", "<a>&nope;</a>", std::string::npos, XML_ERROR_UNDEFINED_ENTITY, 1, 3},
        {"junk after the root", "<a/><b/>", std::string::npos, XML_ERROR_JUNK_AFTER_DOC_ELEMENT, 1, 4},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        CountingStream stream(c.xml, c.failAfter);
        CollectingDelegate reader;
        StatefulParser parser(&reader);
        ASSERT_FALSE(parser.Parse(stream));
        const SAXParser::ErrorRecord& error = parser.GetError();
        EXPECT_EQ(static_cast<uint32_t>(c.code), error.errorCode);
        EXPECT_FALSE(error.errorMessage.empty());
        EXPECT_EQ(c.line, error.errorLine);
        EXPECT_EQ(c.column, error.errorColumn);
    }
}

TEST(StatefulParserTest, EmptyStreamSaysNoElementFound)
{
    CountingStream stream("");
    // A null root delegate is enough here, because no element arrives that would have to be
    // reported.
    StatefulParser parser(nullptr);
    ASSERT_FALSE(parser.Parse(stream));
    EXPECT_EQ("no element found", U8(parser.GetError().errorMessage));
}

// expat answers a buffer request with null once it cannot give one; Parse
// must then fail with the error record filled rather than read into null.
TEST(StatefulParserTest, ParseFailsWhenExpatGivesNoBuffer)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // The same parser is used twice on purpose: the first document finishes it, which brings about
    // the missing buffer for the second.
    ASSERT_TRUE(ParseText(parser, "<a/>"));
    // A finished parser gives no buffer.
    ASSERT_FALSE(ParseText(parser, "<a/>"));
    EXPECT_EQ(static_cast<uint32_t>(XML_ERROR_FINISHED), parser.GetError().errorCode);
    EXPECT_EQ(nullptr, parser.GetBuffer(-1));
}

TEST(StatefulParserTest, EntityAmplificationIsRefused)
{
    std::string xml = "<!DOCTYPE l [<!ENTITY l0 'lollollollollollollollollollollollollol'>";
    // Each entity is ten of the one before, so l1 is 10 copies of l0, l2 is 100 and l9 is 10^9,
    // from a document that stays small.
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j)
            xml += "&l" + std::to_string(i - 1) + ";";
        xml += "'>";
    }
    xml += "]><l>&l9;</l>";
    class Counter : public ParserDelegate {
    public:
        int32_t StartElement(int32_t, const wxString&, const wxArrayString&, ParserDelegate*&) override
        {
            // A fixed non-zero state keeps the element from being skipped; with 0 its text would
            // not be delivered and nothing would be counted.
            return 1;
        }
        // Counts the text without storing it, so the test itself does not take up the memory in
        // question.
        void Characters(int32_t, const wxString& text) override { length += text.length(); }
        size_t length = 0;
    } reader;
    StatefulParser parser(&reader);
    // Some text may be delivered before expat stops the expansion, so the length below has an
    // upper bound and is not expected to be 0.
    EXPECT_FALSE(ParseText(parser, xml));
    EXPECT_EQ(static_cast<uint32_t>(XML_ERROR_AMPLIFICATION_LIMIT_BREACH), parser.GetError().errorCode);
    // The full expansion would be 3 * 10^10 characters.
    EXPECT_LT(reader.length, 100000000u);
}

TEST(StatefulParserTest, ExternalEntitiesAreNeverLoaded)
{
    ScopedTempDir dir;
    const std::string secret = dir.Write("secret.txt", "SECRET-CONTENT");
    const std::string xml = "<!DOCTYPE a [<!ENTITY x SYSTEM 'file://" + secret + "'>]><a>[&x;]</a>";
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // The result is left open, since the point is that the file's content does not reach the
    // delegate.
    ParseText(parser, xml);
    EXPECT_EQ(std::string::npos, reader.Text().find("SECRET"));
}

TEST(StatefulParserTest, ByteOrderMarkAndUTF16AreRead)
{
    CollectingDelegate reader;
    StatefulParser parser(&reader);
    // "<a>\u00e4</a>" in UTF-16LE with its byte-order mark.
    const std::string xml("\xFF\xFE<\0a\0>\0\xE4\0<\0/\0a\0>\0", 18);
    // The document is 18 bytes: 2 for the mark and 8 characters of 2 bytes each. Its length is
    // given explicitly because a plain literal would end at the first NUL.
    ASSERT_TRUE(ParseText(parser, xml));
    // The mark itself is not delivered as text, and the character U+00E4 comes back as the UTF-8
    // bytes C3 A4.
    EXPECT_EQ("\xC3\xA4", reader.Text());
}

} // namespace
