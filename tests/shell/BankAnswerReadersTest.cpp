/*
 * Feeds short XML answers to two SAX readers and compares the text each one ends up with. The
 * readers follow exact element paths, so another root or an extra level in between gives an empty
 * result. The table tests go through Read, which hands back the gathered text whatever the parse
 * said; the last test goes through ReadAccountAnswer, which turns the answer into a number and has
 * to give up early on an oversized element.
 */
#include "shell/CheckBICResultParser.h"
#include "shell/CheckResultParser.h"
#include "shell/ServiceQueries.h"
#include "foundation/SAXParser.h"
#include "foundation/StatefulParser.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>

namespace {

// The outcome of Parse is not looked at, so a document cut before its root closes still returns
// what the reader held by then. The parser is given the reader's address, so the reader must be
// declared first and outlive it.
template <class Reader>
wxString Read(const std::string& xml)
{
    Reader reader;
    StatefulParser parser(&reader);
    wxMemoryInputStream stream(xml.data(), xml.size());
    parser.Parse(stream);
    return reader.GetResult();
}

struct Case {
    const char* xml;
    const char* result;
};

TEST(BankAnswerReadersTest, AccountCheckVerdict)
{
    const Case kCases[] = {
        {"<CheckResult><CheckResultType>VALID</CheckResultType></CheckResult>", "VALID"},
        {"<CheckResult a=\"1\"><CheckResultType b=\"2\">INVALID</CheckResultType></CheckResult>",
         "INVALID"},
        {"<Other><CheckResultType>VALID</CheckResultType></Other>", ""},        // another root
        {"<CheckResultType>VALID</CheckResultType>", ""},                       // outside
        {"<CheckResult><X><CheckResultType>VALID</CheckResultType></X></CheckResult>", ""},
        {"<CheckResult><CheckResultType><CheckResultType>VALID</CheckResultType>"
         "</CheckResultType></CheckResult>",
         ""}, // nested deeper
        {"<CheckResult><CheckResultType>DELETED&#95;BANK&#x5F;CODE</CheckResultType>"
         "</CheckResult>",
         "DELETED_BANK_CODE"}, // pieces around the entities are joined
        {"<CheckResult><CheckResultType>UNKNOWN<![CDATA[_BANK_]]>CODE</CheckResultType>"
         "</CheckResult>",
         "UNKNOWN_BANK_CODE"},
        {"<CheckResult><CheckResultType>INVALID</CheckResultType>"
         "<CheckResultType>VALID</CheckResultType><CheckResultType/></CheckResult>",
         "VALID"}, // the last non-empty one
        {"<checkresult><checkresulttype>VALID</checkresulttype></checkresult>", ""},
        {"<CheckResult><CheckResultType>VALID</CheckResultType>", "VALID"}, // cut: caller sees the failed parse
        {"", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(Read<CheckResultParser>(c.xml), wxString::FromUTF8(c.result));
    }
}

TEST(BankAnswerReadersTest, BankRecordsKeepTheLastCode)
{
    // An empty code does not clear an earlier one: the second row meets 1, then 2, then an empty
    // element and a record without any code, and 2 stays.
    const Case kCases[] = {
        {"<BankRecords><BankRecord><BankCode>37040044</BankCode></BankRecord></BankRecords>",
         "37040044"},
        {"<BankRecords><BankRecord><BankCode>1</BankCode></BankRecord>"
         "<BankRecord><BankCode>2</BankCode></BankRecord>"
         "<BankRecord><BankCode></BankCode></BankRecord><BankRecord/></BankRecords>",
         "2"},
        {"<BankRecords><BankCode>1</BankCode></BankRecords>", ""},
        {"<BankRecord><BankCode>1</BankCode></BankRecord>", ""},
        {"<BankRecords><BankRecord><X><BankCode>1</BankCode></X></BankRecord></BankRecords>", ""},
        {"<BankRecords><BankRecord><BankCode>10&amp;20</BankCode></BankRecord></BankRecords>",
         "10&20"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.xml);
        EXPECT_EQ(Read<CheckBICResultParser>(c.xml), wxString::FromUTF8(c.result));
    }
}

// A five-letter verdict sent as 64 MiB of text cut by comments cost close to
// a gigabyte: the answer is now a damaged one, read only up to the parser's
// bound on an element's text.
TEST(BankAnswerReadersTest, EndlessVerdictInShortRunsIsUndecided)
{
    fixtures::RepeatingStream endless = fixtures::CutTextDocument(
        "<CheckResult><CheckResultType>", "</CheckResultType></CheckResult>", 64u << 20);
    EXPECT_EQ(ReadAccountAnswer(endless), 2);
    // The extra eighth leaves room for bytes that are read but are not element text, such as tags.
    // Without this check a reader that took in all 64 MiB and only then gave up would pass as
    // well.
    EXPECT_LT(endless.Delivered(), static_cast<size_t>(SAXParser::kMaxElementTextBytes) * 9 / 8);

    // Here the verdict arrives as "VA" and "LID" and still counts as VALID, answer 0. Being cut by
    // a comment is therefore not what makes the long answer above undecided; its size is.
    const std::string cut = "<CheckResult><CheckResultType>VA<!---->LID</CheckResultType></CheckResult>";
    wxMemoryInputStream stream(cut.data(), cut.size());
    EXPECT_EQ(ReadAccountAnswer(stream), 0);
}

} // namespace
