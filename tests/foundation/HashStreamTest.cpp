#include "foundation/FileMD5.h"
#include "foundation/HashStream.h"
#include "tests/support/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

struct DigestCase {
    const char* text;
    const char* md5;
};

// The test suite of RFC 1321, appendix A.5.
const DigestCase kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

wxString DigestOf(const std::string& bytes, size_t chunk)
{
    HashStream hash;
    for (size_t at = 0; at < bytes.size(); at += chunk)
        hash.Write(bytes.data() + at, std::min(chunk, bytes.size() - at));
    return hash.GetDigest();
}

// Bytes read by this process so far (every read() counts, cached or not).
long long BytesReadByProcess()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

} // namespace

TEST(HashStreamTest, Rfc1321TestSuite)
{
    for (const DigestCase& c : kRfc1321) {
        SCOPED_TRACE(c.text);
        // Whole, and byte by byte (block boundaries inside the writes).
        EXPECT_EQ(DigestOf(c.text, 1000), c.md5);
        EXPECT_EQ(DigestOf(c.text, 1), c.md5);
    }
}

TEST(HashStreamTest, PaddingAroundTheBlockEdges)
{
    // Lengths around 56 and 64 bytes need one or two padding blocks; writes
    // of 7 bytes cross every boundary. Expected digests from md5sum.
    const struct {
        size_t length;
        const char* md5;
    } cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},
        {56, "3b0c8ac703f828b04c6c197006d17218"},
        {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},
        {65, "c743a45e0d2e6a95cb859adae0248435"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(DigestOf(std::string(c.length, 'a'), 7), c.md5);
    }
}

TEST(HashStreamTest, GetDigestStartsAfresh)
{
    HashStream hash;
    hash.Write("abc", 3);
    EXPECT_EQ(hash.GetDigest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(hash.GetDigest(), "d41d8cd98f00b204e9800998ecf8427e");
    // The byte count goes on across digests.
    hash.Write("a", 1);
    EXPECT_EQ(hash.TellO(), 4);
    EXPECT_EQ(hash.GetDigest(), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(HashStreamTest, PositionIsTheByteCount)
{
    HashStream hash;
    EXPECT_EQ(hash.TellO(), 0);
    const std::string data(100000, 'x');
    hash.Write(data.data(), data.size());
    EXPECT_EQ(hash.LastWrite(), data.size());
    hash.Write(data.data(), 17);
    EXPECT_EQ(hash.TellO(), 100017);
    EXPECT_TRUE(hash.IsOk());
}

TEST(FileMD5Test, DigestsOfFiles)
{
    ScopedTempDir dir;
    EXPECT_EQ(GetFileMD5(dir.WxFile("missing")), "");
    EXPECT_EQ(GetFileMD5(wxString::FromUTF8(dir.Write("empty", ""))),
              "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(GetFileMD5(wxString::FromUTF8(dir.Write("abc", "abc"))),
              "900150983cd24fb0d6963f7d28e17f72");
    // A non-ASCII name crosses to the file system as UTF-8.
    EXPECT_EQ(GetFileMD5(wxString::FromUTF8(dir.Write("Größe.txt", "abc"))),
              "900150983cd24fb0d6963f7d28e17f72");
    // A folder opens but cannot be read: no digest of "nothing".
    EXPECT_EQ(GetFileMD5(dir.WxPath()), "");
}

TEST(FileMD5Test, CheckFileMD5ComparesSizeAndDigestExactly)
{
    ScopedTempDir dir;
    const wxString abc = wxString::FromUTF8(dir.Write("abc", "abc"));
    const wxString ten = wxString::FromUTF8(dir.Write("ten", "0123456789"));
    const char* abcDigest = "900150983cd24fb0d6963f7d28e17f72";
    const char* tenDigest = "781e5e245d69b566979b86e28d23f2c7";

    EXPECT_TRUE(CheckFileMD5(abc, 3, abcDigest));
    EXPECT_TRUE(CheckFileMD5(ten, 10, tenDigest));
    // Expected digests come from downloaded lists and are compared exactly.
    EXPECT_FALSE(CheckFileMD5(abc, 3, wxString(abcDigest).Upper()));
    EXPECT_FALSE(CheckFileMD5(abc, 3, wxString(abcDigest) + " "));
    EXPECT_FALSE(CheckFileMD5(abc, 3, "0x" + wxString(abcDigest)));
    EXPECT_FALSE(CheckFileMD5(abc, 3, ""));
    EXPECT_FALSE(CheckFileMD5(ten, 11, tenDigest));
    EXPECT_FALSE(CheckFileMD5(ten, 9, tenDigest));
    EXPECT_FALSE(CheckFileMD5(dir.WxFile("missing"), 0, "d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(FileMD5Test, SizeMismatchAnswersFalseWithoutReading)
{
    ScopedTempDir dir;
    // 4 GiB + 10 bytes, sparse: cut to 32 bits its size would read as 10.
    const std::string sparse = dir.Write("sparse", "");
    {
        const int fd = open(sparse.c_str(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, (1LL << 32) + 10), 0);
        close(fd);
    }
    const std::string large = dir.Write("large", std::string(100000, 'x'));
    const struct {
        std::string path;
        uint64_t size;
    } cases[] = {
        {sparse, 10},
        {large, 100001},
        {large, 99999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(c.size));
        const long long before = BytesReadByProcess();
        ASSERT_GE(before, 0);
        EXPECT_FALSE(CheckFileMD5(wxString::FromUTF8(c.path), c.size,
                                  "d41d8cd98f00b204e9800998ecf8427e"));
        // Nothing of the file was read (the allowance covers /proc/self/io).
        EXPECT_LT(BytesReadByProcess() - before, 4096);
    }
}
