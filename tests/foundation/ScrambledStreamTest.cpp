/*
 * Round-trips payloads through the scrambling output stream and the matching input stream, and
 * pins the byte layout between them. A scrambled file is an optional six-byte header, the eight
 * key bytes in clear, then the payload as encrypted eight-byte blocks, the last one padded.
 * Scramble and Unscramble drive the two streams, while DecryptWith goes to the cipher directly, so
 * the layout can be checked without relying on the reader. The later cases cut files short, alter
 * headers or use scripted streams that fail or trickle, to fix what callers see then.
 */
#include "foundation/Arithmetic.h"
#include "foundation/IceCipher.h"
#include "foundation/ScrambledStream.h"
#include "tests/foundation/TestStreams.h"
#include "tests/support/TextFixtures.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace {

using fixtures::Bytes;
using fixtures::ReadAll;

// A fixed key makes runs repeatable, so two scrambled files can be compared byte for byte.
const unsigned char kKey[8] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0};

// Scrambles `payload` with the fixed key, written in pieces of `chunk`.
std::string Scramble(const std::string& payload, bool withHeader, unsigned char pad = 0x20,
                     size_t chunk = SIZE_MAX)
{
    // wxMemoryOutputStream grows by each write's size: quadratic under the
    // sanitizer for many small writes.
    ScriptedOutputStream out;
    {
        // A length of 0 asks for no header, so an empty payload gets none even when withHeader is
        // set.
        auto stream = OpenScrambledOutput(out, withHeader ? uint32_t(payload.size()) : 0, pad, kKey);
        EXPECT_TRUE(stream);
        // With the default chunk the first step already ends the loop, giving one write; an empty
        // payload gives none.
        for (size_t at = 0; at < payload.size(); at += chunk)
            stream->Write(payload.data() + at, std::min(chunk, payload.size() - at));
        // Close pads and writes a last partial block, so it has to come before the data is taken.
        EXPECT_TRUE(stream->Close());
    }
    return out.Data();
}

std::string Unscramble(const std::string& file, bool withHeader, size_t chunk = 4096)
{
    wxMemoryInputStream source(file.data(), file.size());
    auto stream = OpenScrambledInput(source, withHeader);
    EXPECT_TRUE(stream);
    // A null stream has already been recorded as a failure; the empty string just lets the test go
    // on.
    return stream ? ReadAll(*stream, chunk) : std::string();
}

// Takes the blocks by value because the cipher decrypts in place. Their size must be a multiple of
// eight.
std::string DecryptWith(const unsigned char* key, std::string blocks)
{
    IceCipher cipher(0);
    cipher.SetKey(key);
    cipher.DecryptBlocks(reinterpret_cast<unsigned char*>(&blocks[0]), blocks.size());
    return blocks;
}

// The length is explicit because the key array has no terminating zero.
const std::string kKeyBytes(reinterpret_cast<const char*>(kKey), 8);

} // namespace

TEST(ScrambledOutputTest, FileLayoutWithoutHeader)
{
    // A payload that fills its last block gets no extra padding block: 8 bytes stay 8, while 9
    // become 16.
    const struct {
        std::string payload;
        std::string clearBlocks;   // the payload as padded before scrambling
    } cases[] = {
        {"", ""},
        {"12345678", "12345678"},
        {"123456789", "123456789       "},   // pad byte 0x20
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload.size());
        const std::string file = Scramble(c.payload, false);
        ASSERT_EQ(file.size(), 8 + c.clearBlocks.size());
        EXPECT_EQ(file.substr(0, 8), kKeyBytes);
        EXPECT_EQ(DecryptWith(kKey, file.substr(8)), c.clearBlocks);
    }
}

TEST(ScrambledOutputTest, HeaderCarriesTheLengthPlusEight)
{
    const std::string file = Scramble("123456789", true);
    ASSERT_EQ(file.size(), 6u + 8 + 16);
    // The number is big-endian and counts key plus payload but not the seven padding bytes. The
    // explicit length keeps the embedded zeros in the string.
    EXPECT_EQ(file.substr(0, 6), std::string("VL\0\0\0\x11", 6));   // 9 + 8 = 17
    EXPECT_EQ(file.substr(6, 8), kKeyBytes);
    EXPECT_EQ(DecryptWith(kKey, file.substr(14)), "123456789       ");
}

TEST(ScrambledOutputTest, PiecesGiveTheSameFileAsOneWrite)
{
    EXPECT_EQ(Scramble("abcdefgh", false, 0x20, 3), Scramble("abcdefgh", false));
    const std::string payload = PatternBytes(300000, 7);
    // 65531 is no multiple of eight, so blocks span two writes. The differing pad bytes don't
    // matter: 300000 is a multiple of eight, so nothing is padded.
    EXPECT_EQ(Scramble(payload, true, 0, 65531), Scramble(payload, true));
}

TEST(ScrambledOutputTest, SecondCloseWritesNothing)
{
    wxMemoryOutputStream out;
    auto stream = OpenScrambledOutput(out, 0, 0x20, kKey);
    ASSERT_TRUE(stream);
    stream->Write("abc", 3);
    // The position counts payload bytes accepted, not the key or padding.
    EXPECT_EQ(stream->TellO(), 3);
    EXPECT_TRUE(stream->Close());
    // Eight key bytes plus "abc" padded to one block.
    EXPECT_EQ(Bytes(out).size(), 16u);
    EXPECT_TRUE(stream->Close());
    stream.reset();   // the destructor closes once more
    EXPECT_EQ(Bytes(out).size(), 16u);
}

TEST(ScrambledOutputTest, KeyBytesComeFromRandomInt)
{
    SeedRandomIntForTesting(4711);
    unsigned char expected[8];
    // Draws the expected bytes first; seeding again with the same value makes the stream draw the
    // same eight numbers in the same order.
    for (unsigned char& byte : expected)
        byte = static_cast<unsigned char>((RandomInt() / 127) & 0xff);
    SeedRandomIntForTesting(4711);
    wxMemoryOutputStream out;
    // Destroying the stream unused leaves just the key in the target.
    OpenScrambledOutput(out, 0, 0x20).reset();
    EXPECT_EQ(Bytes(out), std::string(reinterpret_cast<const char*>(expected), 8));
}

TEST(ScrambledOutputTest, BadTargetGivesNull)
{
    // With no room at all, the first write puts the target into its error state before any stream
    // is opened on it.
    ScriptedOutputStream broken(SIZE_MAX, 0);
    broken.Write("x", 1);
    ASSERT_FALSE(broken.IsOk());
    EXPECT_FALSE(OpenScrambledOutput(broken, 5, 0x20, kKey));
    EXPECT_FALSE(OpenScrambledOutput(broken, 5, 0x20));
}

TEST(ScrambledOutputTest, FailingTargetShowsAsWriteError)
{
    // Room for the key and one block only.
    ScriptedOutputStream target(SIZE_MAX, 16);
    auto stream = OpenScrambledOutput(target, 0, 0x20, kKey);
    ASSERT_TRUE(stream);
    // Key and first block use up the 16 bytes, so the error appears with the second block, during
    // Write and not only at Close.
    stream->Write("12345678", 8);
    EXPECT_TRUE(stream->IsOk());
    stream->Write("abcdefgh", 8);
    EXPECT_EQ(stream->LastWrite(), 8u);   // still accepted as a whole
    EXPECT_EQ(stream->GetLastError(), wxSTREAM_WRITE_ERROR);
    stream->Write("x", 1);
    // The count goes on after the error: 8 + 8 + 1.
    EXPECT_EQ(stream->TellO(), 17);
    EXPECT_FALSE(stream->Close());
}

TEST(ScrambledInputTest, HeaderLimitsToThePayload)
{
    const std::string file = Scramble("123456789", true);
    wxMemoryInputStream source(file.data(), file.size());
    auto stream = OpenScrambledInput(source, true);
    ASSERT_TRUE(stream);
    char buffer[64];
    // Asks for more than there is. The header's 17 less 8 gives a limit of 9, so the seven padding
    // bytes are held back and the short read reports the end.
    stream->Read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, stream->LastRead()), "123456789");
    EXPECT_TRUE(stream->Eof());
    EXPECT_EQ(stream->TellI(), 9);
    stream->Read(buffer, sizeof buffer);
    EXPECT_EQ(stream->LastRead(), 0u);
}

TEST(ScrambledInputTest, WithoutHeaderTheHeaderBecomesKey)
{
    const std::string file = Scramble("123456789", true);
    // The first eight bytes ("VL", the number, two key bytes) are taken as
    // the key; the rest, 22 bytes, gives two whole blocks.
    const std::string expected = DecryptWith(reinterpret_cast<const unsigned char*>(file.data()),
                                             file.substr(8, 16));
    EXPECT_EQ(Unscramble(file, false), expected);
    // Makes sure the wrong key really gives something other than the payload, so the comparison
    // above means something.
    EXPECT_NE(expected.substr(0, 9), "123456789");
}

TEST(ScrambledInputTest, WithoutHeaderThePaddingIsDelivered)
{
    // Without a stored length the reader can't tell padding from data, so callers get all 16
    // bytes.
    EXPECT_EQ(Unscramble(Scramble("123456789", false), false), "123456789       ");
}

TEST(ScrambledInputTest, OneByteReadsDeliverEverything)
{
    const std::string payload = PatternBytes(1001, 3);
    EXPECT_EQ(Unscramble(Scramble(payload, true), true, 1), payload);
    // 1001 bytes are padded to 1008, hence the cut before comparing.
    EXPECT_EQ(Unscramble(Scramble(payload, false), false, 1).substr(0, 1001), payload);
}

TEST(ScrambledInputTest, CutInsideABlockDeliversWholeBlocksOnly)
{
    const std::string payload = "0123456789abcdef";
    const std::string file = Scramble(payload, false);
    // After the key, 12 bytes hold one whole block and four bytes that can't be decrypted, which
    // are dropped. With only seven bytes the stream still opens but delivers nothing.
    EXPECT_EQ(Unscramble(file.substr(0, 8 + 12), false), "01234567");
    EXPECT_EQ(Unscramble(file.substr(0, 8 + 12), false, 1), "01234567");
    EXPECT_EQ(Unscramble(file.substr(0, 8 + 7), false), "");
    // With a header that promises more than the file holds.
    EXPECT_EQ(Unscramble(Scramble(payload, true).substr(0, 6 + 8 + 12), true), "01234567");
}

TEST(ScrambledInputTest, HeaderNumbers)
{
    const std::string payload = "0123456789abcdef";
    // Made without a header so that each case can put its own in front.
    const std::string body = Scramble(payload, false);   // key + two blocks
    const struct {
        std::string header;
        // The limit is the header's number less the eight key bytes. When that comes to 0 it means
        // no limit, not an empty payload.
        std::string delivered;
    } cases[] = {
        {std::string("VL\0\0\0\x0d", 6), "01234"},             // 13: five bytes
        {std::string("VL\0\0\0\x08", 6), payload},             // 8: no limit
        {std::string("VL\0\0\0\x03", 6), payload},             // below 8: wraps, in effect none
        {std::string("VL\0\0\0\x00", 6), payload},
        {std::string("VL\xff\xff\xff\xff", 6), payload},        // more than there is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delivered);
        EXPECT_EQ(Unscramble(c.header + body, true), c.delivered);
    }
}

TEST(ScrambledInputTest, WrongHeaderIsConsumedWithoutLimit)
{
    // The number 13 would limit the output to five bytes if it were honoured; getting all 16 shows
    // that it is ignored.
    const std::string body = Scramble("0123456789abcdef", false);
    // Six bytes go, "XY....", then the key is read from what follows.
    EXPECT_EQ(Unscramble(std::string("XY\0\0\0\x0d", 6) + body, true), "0123456789abcdef");
}

TEST(ScrambledInputTest, ShortKeyOrBadSourceGivesNull)
{
    // The key must be complete: seven bytes are one too few, with or without a header before them.
    // In the last case the header itself is cut short.
    const struct {
        std::string file;
        bool withHeader;
    } cases[] = {
        {"", false},
        {"1234567", false},
        {std::string("VL\0\0\0\x11", 6) + "1234567", true},
        {std::string("VL\0\0", 4), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.size());
        wxMemoryInputStream source(c.file.data(), c.file.size());
        EXPECT_FALSE(OpenScrambledInput(source, c.withHeader));
    }
    // The source holds enough bytes for a key, so the null result comes from its error state,
    // which the failed read sets beforehand.
    ScriptedInputStream broken(std::string(32, 'k'));
    broken.FailReads();
    char c;
    broken.Read(&c, 1);
    ASSERT_FALSE(broken.IsOk());
    EXPECT_FALSE(OpenScrambledInput(broken, false));
}

TEST(ScrambledStreamTest, LargeRoundTripAcrossBufferEdges)
{
    // 200 KB in odd pieces, so writes and reads straddle the 64 KiB work
    // buffers and the 8-byte blocks in every way.
    const std::string payload = PatternBytes(200000, 11);
    const std::string whole = Scramble(payload, true);
    // 65535 and 65537 lie on either side of the buffer size, and 70001 exceeds it.
    const size_t pieces[] = {1, 7, 13, 4099, 65535, 65537, 70001};
    for (size_t piece : pieces) {
        SCOPED_TRACE(piece);
        // 200000 is a multiple of eight, so pad 0 gives the same file as the default pad.
        EXPECT_EQ(Scramble(payload, true, 0, piece), whole);
        EXPECT_EQ(Unscramble(whole, true, piece), payload);
        EXPECT_EQ(Unscramble(whole, true, piece + 5), payload);
    }
    // A source that delivers a few bytes per call.
    ScriptedInputStream trickle(whole, 5);
    // Five bytes per call never fill a block, so the reader has to gather blocks over several
    // calls and must not take a short read for the end.
    auto stream = OpenScrambledInput(trickle, true);
    ASSERT_TRUE(stream);
    EXPECT_EQ(ReadAll(*stream, 65536 + 3), payload);
}
