#include "transfer/Url.h"

#include <gtest/gtest.h>

namespace {

wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

} // namespace

TEST(UrlTest, ParsesIntoPartsAndWritesThemEncoded)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* host;
        const char* port;
        const char* path;
        const char* query;
        const char* written;
    };
    const Case kCases[] = {
        {"https://www.lab.example/vorlagen/liste.xml", "https", "www.lab.example", "",
         "vorlagen/liste.xml", "", "https://www.lab.example/vorlagen/liste.xml"},
        {"ftp://host:8080/", "ftp", "host", "8080", "", "", "ftp://host:8080/"},
        {"ftp://host:8080", "ftp", "host", "8080", "", "", "ftp://host:8080/"},
        // A ':' behind the first '/' belongs to the path.
        {"http://host/a:b/c", "http", "host", "", "a:b/c", "", "http://host/a%3Ab/c"},
        // Without a '/' after the host, a query is part of the host.
        {"http://host?x=1", "http", "host?x=1", "", "", "", "http://host%3Fx%3D1/"},
        {"mailto:word", "mailto", "", "", "word", "", "mailto:word"},
        {"no colon at all", "", "", "", "", "", ":"},
        {"http://h/my file.xml", "http", "h", "", "my file.xml", "", "http://h/my%20file.xml"},
        {"http://h/\xC3\xA4.xml", "http", "h", "", "\xC3\xA4.xml", "", "http://h/%C3%A4.xml"},
        // A stored query is encoded again, never decoded.
        {"http://h/p?a=%20", "http", "h", "", "p", "a=%20", "http://h/p?a=%2520"},
        {"http://h/p?a+b&c=d", "http", "h", "", "p", "a+b&c=d", "http://h/p?a%2Bb&c=d"},
        {"FTP://Host/Dir", "FTP", "Host", "", "Dir", "", "FTP://Host/Dir"},
        {"http://user:pw@host/x", "http", "user", "pw@host", "x", "", "http://user:pw%40host/x"},
        // Without a host, a path that begins with "//" must not read back as
        // a host.
        {"s://///evil.example/x", "s", "", "", "//evil.example/x", "", "s:/%2Fevil.example/x"},
    };
    for (const Case& c : kCases) {
        const Url url(U(c.text));
        EXPECT_EQ(url.scheme, U(c.scheme)) << c.text;
        EXPECT_EQ(url.host, U(c.host)) << c.text;
        EXPECT_EQ(url.port, U(c.port)) << c.text;
        EXPECT_EQ(url.path, U(c.path)) << c.text;
        EXPECT_EQ(url.query, U(c.query)) << c.text;
        EXPECT_EQ(url.ToString(), U(c.written)) << c.text;
    }
}

TEST(UrlTest, EveryPartIsEncodedByItsOwnSet)
{
    struct Case {
        Url url;
        const char* written;
    };
    const Case kCases[] = {
        // A host value cannot add a path, a query, a port or a login.
        {Url("ftp", "a/b?c", "", "dir", ""), "ftp://a%2Fb%3Fc/dir"},
        {Url("ftp", "name:2121", "", "", ""), "ftp://name%3A2121/"},
        {Url("ftp", "user@host", "21/x", "", ""), "ftp://user%40host:21%2Fx/"},
        {Url("http", "h", "", "a/b c/", ""), "http://h/a/b%20c/"},
        {Url("http", "h", "", "", "a b&c=~"), "http://h/?a%20b&c=~"},
        // A port without a host is not written.
        {Url("http", "", "8080", "x", ""), "http:x"},
        // Real schemes stay; anything else in one is encoded, so the text
        // is always ASCII.
        {Url("svn+ssh", "h", "", "", ""), "svn+ssh://h/"},
        {Url(U("\xC3\xA4/x"), "h", "", "", ""), "%C3%A4%2Fx://h/"},
        // Every character as UTF-8, four bytes too; one UTF-8 cannot carry
        // goes as U+FFFD and leaves the rest of the part as it is.
        {Url("http", "h", "", U("\xF0\x9F\x98\x80"), ""), "http://h/%F0%9F%98%80"},
        {Url("http", "h", "", wxString(wxUniChar(0xD800)) + "x", ""), "http://h/%EF%BF%BDx"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(c.url.ToString(), U(c.written)) << c.written;
}

TEST(UrlTest, ParametersReplaceTheStoredQuery)
{
    Url url("https://coupon.lab.example/check?old=1");
    url.params["code"] = "a b&c";
    url.params["seiten"] = "24";
    url.params[U("gr\xC3\xB6\xC3\x9F" "e")] = "x=y+z";
    EXPECT_EQ(url.GetQuery(), "code=a+b%26c&gr%C3%B6%C3%9Fe=x%3Dy%2Bz&seiten=24");
    EXPECT_EQ(url.ToString(),
              "https://coupon.lab.example/check?code=a+b%26c&gr%C3%B6%C3%9Fe=x%3Dy%2Bz&seiten=24");
    EXPECT_EQ(url.query, "old=1"); // kept, only not written

    url.Parse("http://h/p?q=1");
    EXPECT_TRUE(url.params.empty());
    EXPECT_EQ(url.GetQuery(), "q=1");
}

// The coupon answers are cached by this text: equal maps must give it alike
// however they were filled.
TEST(UrlTest, EqualParametersGiveOneQueryText)
{
    Url forwards;
    forwards.params["b"] = "2";
    forwards.params["a"] = "1";
    forwards.params["B"] = "3";
    Url backwards;
    backwards.params["B"] = "3";
    backwards.params["a"] = "0";
    backwards.params["b"] = "2";
    backwards.params["a"] = "1";
    EXPECT_EQ(forwards.GetQuery(), backwards.GetQuery());
    EXPECT_EQ(forwards.GetQuery(), "B=3&a=1&b=2");
}

TEST(UrlTest, PlainHttpOnlyFromLoopbackOrTheConfiguredHost)
{
    const wxString configured = "http://updates.lab.example:8080/liste.xml";
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case kCases[] = {
        {"https://cdn.elsewhere.example/paket.zip", true},
        {"HTTPS://cdn.elsewhere.example/paket.zip", true},
        {"http://127.0.0.1:41234/paket.zip", true},
        {"http://127.8.9.10/paket.zip", true},
        {"http://localhost/paket.zip", true},
        {"http://LocalHost:80/paket.zip", true},
        {"http://updates.lab.example/paket.zip", true},
        {"HTTP://Updates.Lab.Example:9000/paket.zip", true},
        {"http://cdn.elsewhere.example/paket.zip", false},
        {"http://127.0.0.1.elsewhere.example/paket.zip", false},
        {"http://127.0.0.256/paket.zip", false},
        {"http://updates.lab.example.elsewhere.example/paket.zip", false},
        {"http://someone@updates.lab.example/paket.zip", false},
        {"http:/updates.lab.example/paket.zip", false},
        {"ftp://updates.lab.example/paket.zip", false},
        {"file:///etc/passwd", false},
        {"sftp://updates.lab.example/paket.zip", false},
        {"paket.zip", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(IsAllowedSource(c.url, configured), c.allowed) << c.url;
}
