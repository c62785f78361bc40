#include "foundation/IceCipher.h"

#include <atomic>
#include <mutex>

namespace {

// Per S-box and row: the modulus of GF(2^8) and the XOR applied to the
// column before exponentiation.
const int kSBoxModulus[4][4] = {
    {333, 313, 505, 369},
    {379, 375, 319, 391},
    {361, 445, 451, 397},
    {397, 425, 395, 505},
};

const int kSBoxXor[4][4] = {
    {0x83, 0x85, 0x9b, 0xcd},
    {0xcc, 0xa7, 0xad, 0x41},
    {0x4b, 0x2e, 0xd4, 0x33},
    {0xea, 0xcb, 0x2e, 0x04},
};

// Where each of the 32 S-box output bits lands.
const uint32_t kPermutation[32] = {
    0x00000001, 0x00000080, 0x00000400, 0x00002000, 0x00080000, 0x00200000, 0x01000000, 0x40000000,
    0x00000008, 0x00000020, 0x00000100, 0x00004000, 0x00010000, 0x00800000, 0x04000000, 0x20000000,
    0x00000004, 0x00000010, 0x00000200, 0x00008000, 0x00020000, 0x00400000, 0x08000000, 0x10000000,
    0x00000002, 0x00000040, 0x00000800, 0x00001000, 0x00040000, 0x00100000, 0x02000000, 0x80000000,
};

// Key rotation: the first eight entries for the forward half of the
// schedule, the last eight for the mirrored half of levels 1 and up.
const int kKeyRotation[16] = {0, 1, 2, 3, 2, 1, 3, 0, 1, 3, 2, 0, 3, 1, 0, 2};

uint32_t g_sbox[4][1024];
std::once_flag g_sboxOnce;
std::atomic<int> g_sboxBuilds{0};

// Carry-less multiplication of a and b modulo the polynomial m.
unsigned GfMultiply(unsigned a, unsigned b, unsigned m)
{
    unsigned result = 0;
    while (b != 0) {
        if (b & 1)
            result ^= a;
        a <<= 1;
        b >>= 1;
        if (a >= 256)
            a ^= m;
    }
    return result;
}

// b to the 7th power in GF(2^8) modulo m.
unsigned GfSeventhPower(unsigned b, unsigned m)
{
    if (b == 0)
        return 0;
    unsigned x = GfMultiply(b, b, m);   // b^2
    x = GfMultiply(b, x, m);            // b^3
    x = GfMultiply(x, x, m);            // b^6
    return GfMultiply(b, x, m);         // b^7
}

uint32_t Permute(uint32_t x)
{
    uint32_t result = 0;
    for (int bit = 0; x != 0; ++bit, x >>= 1)
        if (x & 1)
            result |= kPermutation[bit];
    return result;
}

void BuildSBoxes()
{
    for (int i = 0; i < 1024; ++i) {
        // The outer two bits of the 10-bit input pick the row, the inner
        // eight the column.
        const unsigned column = (i >> 1) & 0xff;
        const int row = (i & 0x1) | ((i & 0x200) >> 8);
        for (int box = 0; box < 4; ++box) {
            const uint32_t value = GfSeventhPower(column ^ kSBoxXor[box][row],
                                                  kSBoxModulus[box][row]);
            g_sbox[box][i] = Permute(value << (24 - 8 * box));
        }
    }
    g_sboxBuilds.fetch_add(1);
}

inline uint32_t LoadBE(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

inline void StoreBE(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// The round function: expand 32 bits to two 20-bit halves, swap bits between
// them where the salt subkey word says so, mix in the other two subkey words,
// then four 10-bit S-box lookups whose outputs are already permuted.
inline uint32_t Round(uint32_t p, const uint32_t* subkey)
{
    const uint32_t tl = ((p >> 16) & 0x3ff) | (((p >> 14) | (p << 18)) & 0xffc00);
    const uint32_t tr = (p & 0x3ff) | ((p << 2) & 0xffc00);
    uint32_t al = subkey[2] & (tl ^ tr);
    uint32_t ar = al ^ tr;
    al ^= tl;
    al ^= subkey[0];
    ar ^= subkey[1];
    return g_sbox[0][al >> 10] | g_sbox[1][al & 0x3ff] | g_sbox[2][ar >> 10] |
           g_sbox[3][ar & 0x3ff];
}

} // namespace

IceCipher::IceCipher(int level)
    : size_(level < 1 ? 1 : level), rounds_(level < 1 ? 8 : 16 * level)
{
    std::call_once(g_sboxOnce, BuildSBoxes);
    schedule_.reset(new Subkey[rounds_]());
}

IceCipher::~IceCipher()
{
    volatile uint32_t* words = &schedule_[0].word[0];
    for (int i = 0; i < rounds_ * 3; ++i)
        words[i] = 0;
}

int IceCipher::SBoxBuildCount()
{
    return g_sboxBuilds.load();
}

void IceCipher::BuildSchedule(uint16_t keyWords[4], int first, const int* rotation)
{
    for (int i = 0; i < 8; ++i) {
        const int rotate = rotation[i];
        Subkey& subkey = schedule_[first + i];
        subkey.word[0] = subkey.word[1] = subkey.word[2] = 0;
        // 60 key bits per round, taken one at a time from the four 16-bit
        // key words in rotated order; each taken bit is fed back inverted.
        for (int j = 0; j < 15; ++j) {
            uint32_t& word = subkey.word[j % 3];
            for (int k = 0; k < 4; ++k) {
                uint16_t& source = keyWords[(rotate + k) & 3];
                const unsigned bit = source & 1;
                word = (word << 1) | bit;
                source = static_cast<uint16_t>((source >> 1) | ((bit ^ 1) << 15));
            }
        }
    }
}

void IceCipher::SetKey(const unsigned char* key)
{
    uint16_t keyWords[4];
    if (rounds_ == 8) {
        for (int i = 0; i < 4; ++i)
            keyWords[3 - i] = static_cast<uint16_t>((key[2 * i] << 8) | key[2 * i + 1]);
        BuildSchedule(keyWords, 0, kKeyRotation);
    } else {
        for (int unit = 0; unit < size_; ++unit) {
            const unsigned char* part = key + 8 * unit;
            for (int i = 0; i < 4; ++i)
                keyWords[3 - i] = static_cast<uint16_t>((part[2 * i] << 8) | part[2 * i + 1]);
            BuildSchedule(keyWords, 8 * unit, kKeyRotation);
            BuildSchedule(keyWords, rounds_ - 8 - 8 * unit, kKeyRotation + 8);
        }
    }
    volatile uint16_t* wipe = keyWords;
    for (int i = 0; i < 4; ++i)
        wipe[i] = 0;
}

void IceCipher::Encrypt(const unsigned char* in, unsigned char* out) const
{
    uint32_t l = LoadBE(in);
    uint32_t r = LoadBE(in + 4);
    const Subkey* keys = schedule_.get();
    for (int i = 0; i < rounds_; i += 2) {
        l ^= Round(r, keys[i].word);
        r ^= Round(l, keys[i + 1].word);
    }
    StoreBE(out, r);
    StoreBE(out + 4, l);
}

void IceCipher::Decrypt(const unsigned char* in, unsigned char* out) const
{
    uint32_t l = LoadBE(in);
    uint32_t r = LoadBE(in + 4);
    const Subkey* keys = schedule_.get();
    for (int i = rounds_ - 1; i > 0; i -= 2) {
        l ^= Round(r, keys[i].word);
        r ^= Round(l, keys[i - 1].word);
    }
    StoreBE(out, r);
    StoreBE(out + 4, l);
}

void IceCipher::EncryptBlocks(unsigned char* data, size_t length) const
{
    for (size_t offset = 0; offset + 8 <= length; offset += 8)
        Encrypt(data + offset, data + offset);
}

void IceCipher::DecryptBlocks(unsigned char* data, size_t length) const
{
    for (size_t offset = 0; offset + 8 <= length; offset += 8)
        Decrypt(data + offset, data + offset);
}
