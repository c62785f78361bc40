/*
 * Computes MD5 incrementally behind the output stream interface. Each write goes to the state's
 * Update, which feeds full 64-byte blocks to Transform and keeps the remainder in a buffer.
 * GetDigest runs Finish, which pushes the padding and length through the same Update, then resets
 * the state for the next digest. The stream's own byte total is kept apart from the state's count,
 * so it survives that reset.
 */
#include "foundation/HashStream.h"

#include <algorithm>
#include <cstring>

// MD5 as RFC 1321 defines it: 64-byte blocks, four 32-bit chaining values,
// little-endian words, a 64-bit bit count in the padding.
struct HashStream::MD5State {
    uint32_t chain[4];
    // Bytes since the last Reset; modulo 64 it also tells how much of the block buffer is filled.
    uint64_t byteCount;
    unsigned char block[64];

    MD5State() { Reset(); }

    void Reset()
    {
        chain[0] = 0x67452301u;
        chain[1] = 0xefcdab89u;
        chain[2] = 0x98badcfeu;
        chain[3] = 0x10325476u;
        // The block buffer needs no clearing, since a count of zero marks all its bytes as unused.
        byteCount = 0;
    }

    void Update(const unsigned char* data, size_t length);
    void Finish(unsigned char digest[16]);
    void Transform(const unsigned char* block);
};

namespace {

// Assembles the word byte by byte, so neither host byte order nor alignment matters. The casts
// come before the shifts because a byte promoted to int could overflow when shifted by 24.
inline uint32_t LoadLE(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline void StoreLE(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// Valid for shifts of 1 to 31 only, as 0 would shift right by the full width of 32; the callers
// use 4 to 23.
inline uint32_t Rotl(uint32_t v, int s) { return (v << s) | (v >> (32 - s)); }

// The four auxiliary functions, F and G in the forms that need one
// operation less than the RFC's own.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return z ^ (x & (y ^ z)); }
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return y ^ (z & (x ^ y)); }
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// Taking the auxiliary function as a template argument lets the four rounds share one body. Only a
// changes; the callers rotate the argument order so that each variable is updated in turn.
template <uint32_t (*Fn)(uint32_t, uint32_t, uint32_t)>
inline void Step(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t word,
                 uint32_t constant, int shift)
{
    a = b + Rotl(a + Fn(b, c, d) + word + constant, shift);
}

} // namespace

void HashStream::MD5State::Transform(const unsigned char* p)
{
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLE(p + 4 * i);

    // The rounds work on copies because the old chaining values are still needed for the additions
    // at the end.
    uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];

    Step<F>(a, b, c, d, x[0], 0xd76aa478u, 7);
    Step<F>(d, a, b, c, x[1], 0xe8c7b756u, 12);
    Step<F>(c, d, a, b, x[2], 0x242070dbu, 17);
    Step<F>(b, c, d, a, x[3], 0xc1bdceeeu, 22);
    Step<F>(a, b, c, d, x[4], 0xf57c0fafu, 7);
    Step<F>(d, a, b, c, x[5], 0x4787c62au, 12);
    Step<F>(c, d, a, b, x[6], 0xa8304613u, 17);
    Step<F>(b, c, d, a, x[7], 0xfd469501u, 22);
    Step<F>(a, b, c, d, x[8], 0x698098d8u, 7);
    Step<F>(d, a, b, c, x[9], 0x8b44f7afu, 12);
    Step<F>(c, d, a, b, x[10], 0xffff5bb1u, 17);
    Step<F>(b, c, d, a, x[11], 0x895cd7beu, 22);
    Step<F>(a, b, c, d, x[12], 0x6b901122u, 7);
    Step<F>(d, a, b, c, x[13], 0xfd987193u, 12);
    Step<F>(c, d, a, b, x[14], 0xa679438eu, 17);
    Step<F>(b, c, d, a, x[15], 0x49b40821u, 22);

    // From here the word index starts at 1 and advances by 5 modulo 16: 1, 6, 11, 0 and so on.
    Step<G>(a, b, c, d, x[1], 0xf61e2562u, 5);
    Step<G>(d, a, b, c, x[6], 0xc040b340u, 9);
    Step<G>(c, d, a, b, x[11], 0x265e5a51u, 14);
    Step<G>(b, c, d, a, x[0], 0xe9b6c7aau, 20);
    Step<G>(a, b, c, d, x[5], 0xd62f105du, 5);
    Step<G>(d, a, b, c, x[10], 0x02441453u, 9);
    Step<G>(c, d, a, b, x[15], 0xd8a1e681u, 14);
    Step<G>(b, c, d, a, x[4], 0xe7d3fbc8u, 20);
    Step<G>(a, b, c, d, x[9], 0x21e1cde6u, 5);
    Step<G>(d, a, b, c, x[14], 0xc33707d6u, 9);
    Step<G>(c, d, a, b, x[3], 0xf4d50d87u, 14);
    Step<G>(b, c, d, a, x[8], 0x455a14edu, 20);
    Step<G>(a, b, c, d, x[13], 0xa9e3e905u, 5);
    Step<G>(d, a, b, c, x[2], 0xfcefa3f8u, 9);
    Step<G>(c, d, a, b, x[7], 0x676f02d9u, 14);
    Step<G>(b, c, d, a, x[12], 0x8d2a4c8au, 20);

    // The index now starts at 5 and advances by 3 modulo 16.
    Step<H>(a, b, c, d, x[5], 0xfffa3942u, 4);
    Step<H>(d, a, b, c, x[8], 0x8771f681u, 11);
    Step<H>(c, d, a, b, x[11], 0x6d9d6122u, 16);
    Step<H>(b, c, d, a, x[14], 0xfde5380cu, 23);
    Step<H>(a, b, c, d, x[1], 0xa4beea44u, 4);
    Step<H>(d, a, b, c, x[4], 0x4bdecfa9u, 11);
    Step<H>(c, d, a, b, x[7], 0xf6bb4b60u, 16);
    Step<H>(b, c, d, a, x[10], 0xbebfbc70u, 23);
    Step<H>(a, b, c, d, x[13], 0x289b7ec6u, 4);
    Step<H>(d, a, b, c, x[0], 0xeaa127fau, 11);
    Step<H>(c, d, a, b, x[3], 0xd4ef3085u, 16);
    Step<H>(b, c, d, a, x[6], 0x04881d05u, 23);
    Step<H>(a, b, c, d, x[9], 0xd9d4d039u, 4);
    Step<H>(d, a, b, c, x[12], 0xe6db99e5u, 11);
    Step<H>(c, d, a, b, x[15], 0x1fa27cf8u, 16);
    Step<H>(b, c, d, a, x[2], 0xc4ac5665u, 23);

    // The index now starts at 0 and advances by 7 modulo 16.
    Step<I>(a, b, c, d, x[0], 0xf4292244u, 6);
    Step<I>(d, a, b, c, x[7], 0x432aff97u, 10);
    Step<I>(c, d, a, b, x[14], 0xab9423a7u, 15);
    Step<I>(b, c, d, a, x[5], 0xfc93a039u, 21);
    Step<I>(a, b, c, d, x[12], 0x655b59c3u, 6);
    Step<I>(d, a, b, c, x[3], 0x8f0ccc92u, 10);
    Step<I>(c, d, a, b, x[10], 0xffeff47du, 15);
    Step<I>(b, c, d, a, x[1], 0x85845dd1u, 21);
    Step<I>(a, b, c, d, x[8], 0x6fa87e4fu, 6);
    Step<I>(d, a, b, c, x[15], 0xfe2ce6e0u, 10);
    Step<I>(c, d, a, b, x[6], 0xa3014314u, 15);
    Step<I>(b, c, d, a, x[13], 0x4e0811a1u, 21);
    Step<I>(a, b, c, d, x[4], 0xf7537e82u, 6);
    Step<I>(d, a, b, c, x[11], 0xbd3af235u, 10);
    Step<I>(c, d, a, b, x[2], 0x2ad7d2bbu, 15);
    Step<I>(b, c, d, a, x[9], 0xeb86d391u, 21);

    // Adds modulo 2^32, by unsigned wrap-around, so each block's result depends on all blocks
    // before it.
    chain[0] += a;
    chain[1] += b;
    chain[2] += c;
    chain[3] += d;
}

void HashStream::MD5State::Update(const unsigned char* data, size_t length)
{
    // Must be read before the count is advanced, as it is the fill level left by the previous
    // call. With 60 bytes buffered and 100 arriving, 4 complete the buffer, 64 are hashed directly
    // from the input and 32 are stored for later.
    size_t used = static_cast<size_t>(byteCount % 64);
    byteCount += length;
    if (used != 0) {
        const size_t take = std::min(length, 64 - used);
        std::memcpy(block + used, data, take);
        data += take;
        length -= take;
        // Still short of a full block, so the input is used up and nothing may be hashed yet.
        if (used + take < 64)
            return;
        Transform(block);
    }
    // Whole blocks are hashed where they lie, without passing through the buffer.
    for (; length >= 64; data += 64, length -= 64)
        Transform(data);
    if (length != 0)
        std::memcpy(block, data, length);
}

void HashStream::MD5State::Finish(unsigned char digest[16])
{
    // Saved first, because the Update calls below advance the byte count, while the length field
    // must cover the message alone.
    const uint64_t bits = byteCount * 8;
    // A 0x80 byte, zeros up to 56 bytes into a block, then the bit count.
    static const unsigned char kPadding[64] = {0x80};
    const size_t used = static_cast<size_t>(byteCount % 64);
    // Fills up to byte 56 of a block, leaving room for the 8 length bytes. With 3 bytes used it
    // adds 53; with 60 used the length no longer fits, so it adds 60 and runs into the next block.
    // The amount lies between 1 and 64, so it never exceeds the padding array.
    Update(kPadding, used < 56 ? 56 - used : 120 - used);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<unsigned char>(bits >> (8 * i));
    // These 8 bytes complete the last block, so Update transforms it and the chaining values are
    // final.
    Update(length, 8);
    for (int i = 0; i < 4; ++i)
        StoreLE(digest + 4 * i, chain[i]);
}

HashStream::HashStream() : state_(new MD5State) {}

// Defined here, where MD5State is complete, since the unique_ptr must be able to delete it.
HashStream::~HashStream() = default;

size_t HashStream::OnSysWrite(const void* buffer, size_t size)
{
    state_->Update(static_cast<const unsigned char*>(buffer), size);
    total_ += size;
    return size;
}

wxFileOffset HashStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(total_);
}

wxString HashStream::GetDigest()
{
    unsigned char digest[16];
    state_->Finish(digest);
    state_->Reset();
    static const char kHex[] = "0123456789abcdef";
    char text[33];
    for (int i = 0; i < 16; ++i) {
        // The high half of the byte comes first: 0x4f becomes "4f".
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    text[32] = '\0';
    return wxString::FromAscii(text);
}
