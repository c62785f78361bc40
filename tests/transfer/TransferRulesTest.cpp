/*
 * Pins down small rules as tables of input and result: which response codes mean success, how a
 * proxy text splits into host and port, and how text is reduced to ASCII. The functions are called
 * directly, without a server or a fixture.
 */
#include "transfer/TransferRules.h"

#include <gtest/gtest.h>

TEST(TransferRulesTest, SuccessRanges)
{
    struct Case {
        long code;
        bool success;
        bool probeSuccess;
    };
    // 199 and 300 lie just outside the range, 200 and 299 are its ends. libcurl reports 0 when no
    // response came, which must not count as success.
    const Case kCases[] = {
        {0, false, false},   {199, false, false}, {200, true, true},
        {226, true, true},   {250, true, true},   {298, true, true},
        {299, true, false},  // the FTP probe's range ends one short
        {300, false, false}, {301, false, false}, {404, false, false},
        {530, false, false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(IsSuccessResponse(c.code), c.success) << c.code;
        EXPECT_EQ(IsProbeSuccessResponse(c.code), c.probeSuccess) << c.code;
    }
}

TEST(TransferRulesTest, ProxyTextSplitsAtTheLastColon)
{
    struct Case {
        const char* text;
        const char* host;
        long port;
    };
    // Port 0 means that no number was found. For the long number, reading stops at 99999, the
    // first value above 65535; 9999 was still within the range.
    const Case kCases[] = {
        {"host:8080", "host", 8080},
        {"http://p:3128", "http://p", 3128},
        {"p", "p", 0},
        {"a:b:c", "a:b", 0},     // no digits after the last ':'
        {"h:80x", "h", 80},      // digits up to the first non-digit
        {"h:", "h", 0},
        {"http=a:1;https=b:2", "http=a:1;https=b", 2},
        {"h:99999999999999999999", "h", 99999}, // stops once past any port: no overflow
    };
    for (const Case& c : kCases) {
        const ProxySetting setting = SplitProxyText(c.text);
        EXPECT_EQ(setting.host, c.host) << c.text;
        EXPECT_EQ(setting.port, c.port) << c.text;
    }
}

TEST(TransferRulesTest, AsciiTextReplacesEveryOtherCharacter)
{
    EXPECT_EQ(ToAsciiText("plain-name_1.zip"), "plain-name_1.zip");
    // One '_' stands for one character, not for one byte: the two characters below take six bytes
    // in UTF-8 but give only two.
    EXPECT_EQ(ToAsciiText(wxString::FromUTF8("Müller Straße")), "M_ller Stra_e");
    EXPECT_EQ(ToAsciiText(wxString::FromUTF8("日本")), "__");
    EXPECT_EQ(ToAsciiText(""), "");
}
