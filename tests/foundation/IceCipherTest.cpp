/*
 * Checks the block cipher against known results, on a whole buffer in place, and from several
 * threads at once. FromHex turns the written keys and blocks into bytes for the calls and the
 * comparisons. Each cipher gets its key before it encrypts or decrypts.
 */
#include "foundation/IceCipher.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Takes two digits at a time, so "de24" gives 0xde and 0x24. An odd last digit is dropped, and
// std::stoi throws on a pair that holds no number.
std::vector<unsigned char> FromHex(const std::string& hex)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

struct Triplet {
    int level;
    const char* key;
    const char* plain;
    const char* cipher;
};

// The certification triplets published with the cipher.
const Triplet kTriplets[] = {
    {0, "deadbeef01234567", "fedcba9876543210", "de240d83a00a9cc0"},
    {1, "deadbeef01234567", "fedcba9876543210", "7d6ef1ef30d47a96"},
    {2, "00112233445566778899aabbccddeeff", "fedcba9876543210", "f94840d86972f21c"},
};

} // namespace

TEST(IceCipherTest, PublishedTriplets)
{
    for (const Triplet& t : kTriplets) {
        SCOPED_TRACE(t.level);
        IceCipher cipher(t.level);
        const auto key = FromHex(t.key);
        // SetKey gets a pointer without a length, so a wrong size must end the test here. Sixteen
        // hex digits make 8 bytes, the 32 of level 2 make 16.
        ASSERT_EQ(cipher.KeySize(), key.size());
        cipher.SetKey(key.data());

        const auto plain = FromHex(t.plain);
        unsigned char block[8];
        cipher.Encrypt(plain.data(), block);
        EXPECT_EQ(std::vector<unsigned char>(block, block + 8), FromHex(t.cipher));
        cipher.Decrypt(block, block);   // in place
        EXPECT_EQ(std::vector<unsigned char>(block, block + 8), plain);
    }
}

TEST(IceCipherTest, SizesAndNegativeLevels)
{
    EXPECT_EQ(IceCipher(-3).KeySize(), 8u);
    EXPECT_EQ(IceCipher(0).KeySize(), 8u);
    EXPECT_EQ(IceCipher(1).KeySize(), 8u);
    EXPECT_EQ(IceCipher(3).KeySize(), 24u);
    EXPECT_EQ(IceCipher::BlockSize(), 8u);

    // Level -3 is thin ICE.
    IceCipher thin(-3);
    const auto key = FromHex("deadbeef01234567");
    thin.SetKey(key.data());
    unsigned char block[8];
    const auto plain = FromHex("fedcba9876543210");
    thin.Encrypt(plain.data(), block);
    // The same result as the level 0 triplet with this key and block.
    EXPECT_EQ(std::vector<unsigned char>(block, block + 8), FromHex("de240d83a00a9cc0"));
}

TEST(IceCipherTest, DecryptUndoesEncryptInPlace)
{
    IceCipher cipher(0);
    const unsigned char key[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    cipher.SetKey(key);
    // 4096 bytes are 512 whole blocks of 8.
    std::vector<unsigned char> data(4096);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<unsigned char>(i * 7 + 3);
    const auto original = data;
    cipher.EncryptBlocks(data.data(), data.size());
    EXPECT_NE(data, original);
    cipher.DecryptBlocks(data.data(), data.size());
    EXPECT_EQ(data, original);
}

TEST(IceCipherTest, SBoxesAreBuiltOnceAcrossThreads)
{
    // The first ciphers of the process may be created on several threads at
    // once; the shared tables must still be built exactly once, and every
    // cipher must see them complete.
    std::vector<std::thread> threads;
    // Each thread writes its own int; the elements of a vector<bool> could share a byte and would
    // race.
    std::vector<int> correct(8, 0);
    for (int i = 0; i < 8; ++i) {
        // The index is captured by value, because the loop changes it while the threads run.
        threads.emplace_back([i, &correct] {
            IceCipher cipher(0);
            const auto key = FromHex("deadbeef01234567");
            cipher.SetKey(key.data());
            const auto plain = FromHex("fedcba9876543210");
            unsigned char block[8];
            cipher.Encrypt(plain.data(), block);
            correct[i] = std::vector<unsigned char>(block, block + 8) == FromHex("de240d83a00a9cc0");
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Read after all joins, so no thread can still be building.
    EXPECT_EQ(IceCipher::SBoxBuildCount(), 1);
    EXPECT_EQ(correct, std::vector<int>(8, 1));
}
