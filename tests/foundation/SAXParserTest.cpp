// The bound on a single token: a document whose one tag, comment or run of
// text grows past it fails as soon as the bound is passed, without reading
// the rest; documents of many ordinary tokens read whatever their size. The
// bound on an element's text: short runs that add up past it fail the same
// way.

#include "foundation/SAXParser.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t kBlock = 65536; // what Parse(stream) asks for per read

// `head`, then `count` copies of `fill`, then `tail`, made as they are read,
// so that a 64 MiB document costs no 64 MiB of memory. Counts what it gave.
class GeneratedStream : public wxInputStream {
public:
    GeneratedStream(std::string head, char fill, size_t count, std::string tail)
        : head_(std::move(head)), fill_(fill), count_(count), tail_(std::move(tail)) {}

    size_t Delivered() const { return offset_; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        char* out = static_cast<char*>(buffer);
        const size_t start = offset_;
        const size_t fillEnd = head_.size() + count_;
        if (offset_ < head_.size() && size > 0) {
            const size_t n = std::min(size, head_.size() - offset_);
            std::memcpy(out, head_.data() + offset_, n);
            offset_ += n;
        }
        if (offset_ >= head_.size() && offset_ < fillEnd && offset_ - start < size) {
            const size_t n = std::min(size - (offset_ - start), fillEnd - offset_);
            std::memset(out + (offset_ - start), fill_, n);
            offset_ += n;
        }
        if (offset_ >= fillEnd && offset_ - start < size) {
            const size_t from = offset_ - fillEnd;
            const size_t n = std::min(size - (offset_ - start), tail_.size() - from);
            std::memcpy(out + (offset_ - start), tail_.data() + from, n);
            offset_ += n;
        }
        if (offset_ == start)
            m_lasterror = wxSTREAM_EOF;
        return offset_ - start;
    }

private:
    std::string head_;
    char fill_;
    size_t count_;
    std::string tail_;
    size_t offset_ = 0;
};

class TextCounter : public SAXParser {
public:
    size_t characters = 0;
    size_t elements = 0;

protected:
    void StartElement(const wxString&, const wxArrayString&) override { ++elements; }
    void Characters(const wxString& text) override { characters += text.length(); }
};

TEST(SAXParserTest, AHugeTokenFailsOnceTheBoundIsPassed)
{
    struct Case {
        const char* what;
        std::string head;
        char fill;
        std::string tail;
        uint32_t line; // where the error record places the failure
    };
    const Case kCases[] = {
        {"an attribute value", "<?xml version=\"1.0\"?>\n<r>\n<a x=\"", 'v', "\"/></r>", 3},
        {"a run of text", "<r>\n<a>", 't', "</a></r>", 2},
        {"a comment", "<r>\n\n<!--", 'c', "--></r>", 3},
        {"a CDATA section", "<r><![CDATA[", 'd', "]]></r>", 1},
        {"an element name", "<r>\n<", 'n', "/></r>", 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        GeneratedStream stream(c.head, c.fill, 64u << 20, c.tail);
        TextCounter parser;
        ASSERT_FALSE(parser.Parse(stream));
        const SAXParser::ErrorRecord& error = parser.GetError();
        EXPECT_EQ(SAXParser::kErrorTokenTooLarge, error.errorCode);
        EXPECT_EQ("token too large", error.errorMessage);
        EXPECT_EQ(c.line, error.errorLine);
        // The bound was reached, and passed by no more than one block.
        EXPECT_GT(stream.Delivered(), static_cast<size_t>(SAXParser::kMaxTokenBytes));
        EXPECT_LE(stream.Delivered(), c.head.size() + SAXParser::kMaxTokenBytes + kBlock);
        // The parser stays failed, and its record stays the bound's.
        EXPECT_FALSE(parser.Parse("x", 1, false));
        EXPECT_EQ(nullptr, parser.GetBuffer(16));
        EXPECT_EQ(SAXParser::kErrorTokenTooLarge, parser.GetError().errorCode);
    }
}

TEST(SAXParserTest, ManyTokensBelowTheBoundReadWhateverTheirSum)
{
    // Two runs of text just below the bound: the document is twice the
    // bound, each token stays under it.
    const size_t run = SAXParser::kMaxTokenBytes - 2 * kBlock;
    const std::string between = "</a>\n<a x=\"" + std::string(1 << 20, 'v') + "\">";
    std::string xml = "<r><a>" + std::string(run, 't') + between + std::string(run, 't') + "</a></r>";
    GeneratedStream stream(xml, ' ', 0, "");
    TextCounter parser;
    ASSERT_TRUE(parser.Parse(stream)) << parser.GetError().errorMessage;
    EXPECT_EQ(2 * run + 1, parser.characters);
    EXPECT_EQ(3u, parser.elements);
}

// Readers collect an element's text whole: 64 MiB cut into short runs by
// comments passed the token bound and cost memory without end. Text in
// several elements, each below the bound, still reads.
TEST(SAXParserTest, AnElementsTextIsBoundAsAWholeHoweverItIsCut)
{
    const std::string run(8190, 'x');
    // Two runs, each below the token bound, make an element's text below
    // its own bound.
    const std::string longRun(SAXParser::kMaxTokenBytes * 3 / 4, 'y');
    struct Case {
        const char* what;
        std::string head;
        std::string unit;
        size_t count;
        std::string tail;
        bool accepted;
        // A run of text cut only by references is one token: the token
        // bound, lower than the text bound, ends it first.
        uint32_t code = SAXParser::kErrorTextTooLarge;
    };
    const Case kCases[] = {
        {"runs between comments", "<r><a>", run + "<!---->", 8192, "</a></r>", false},
        {"CDATA sections", "<r><a>", "<![CDATA[" + run + "]]>", 8192, "</a></r>", false},
        {"character references", "<r><a>", run + "&#120;", 8192, "</a></r>", false,
         SAXParser::kErrorTokenTooLarge},
        {"runs between child elements", "<r><a>", run + "<b/>", 8192, "</a></r>", false},
        {"runs between processing instructions", "<r>\n", run + "<?p?>", 8192, "</r>", false},
        {"below the bound in each of three elements", "<r>",
         "<a>" + longRun + "<!---->" + longRun + "</a>", 3, "</r>", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fixtures::RepeatingStream stream(c.head, c.unit, c.count, c.tail);
        TextCounter parser;
        if (c.accepted) {
            EXPECT_TRUE(parser.Parse(stream)) << parser.GetError().errorMessage;
            EXPECT_EQ(c.count * 2 * longRun.size(), parser.characters);
            continue;
        }
        ASSERT_FALSE(parser.Parse(stream));
        EXPECT_EQ(c.code, parser.GetError().errorCode);
        EXPECT_EQ(c.code == SAXParser::kErrorTextTooLarge ? "text too large" : "token too large",
                  parser.GetError().errorMessage);
        // Nothing beyond the bound was handed out, and the rest was never
        // read: a block past the bound at most.
        EXPECT_LE(parser.characters, static_cast<size_t>(SAXParser::kMaxElementTextBytes));
        EXPECT_LE(stream.Delivered(), static_cast<size_t>(SAXParser::kMaxElementTextBytes) +
                                          SAXParser::kMaxElementTextBytes / 8 + kBlock);
        EXPECT_FALSE(parser.Parse("x", 1, false));
        EXPECT_EQ(c.code, parser.GetError().errorCode);
    }
}

} // namespace
