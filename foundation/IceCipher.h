// The ICE block cipher (Information Concealment Engine): 64-bit blocks,
// level n with 16n rounds and a key of 8n bytes; level 0 is "thin" ICE with 8
// rounds and an 8-byte key. Round function, S-boxes, permutation, key
// schedule and byte order are those of the published reference, so its
// certification triplets hold.
//
// Use: construct with a level, SetKey with KeySize() bytes, then Encrypt or
// Decrypt one block at a time (in place is allowed). The scrambled streams
// use it at level 0 in electronic-codebook mode.
//
// The S-boxes are shared by all instances and built once per process, safely
// also when the first ciphers are created on several threads at once. One
// instance belongs to one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class IceCipher {
public:
    // A level of 0 or below gives level 0.
    explicit IceCipher(int level);
    ~IceCipher();   // wipes the key schedule

    IceCipher(const IceCipher&) = delete;
    IceCipher& operator=(const IceCipher&) = delete;

    // Builds the key schedule from KeySize() bytes.
    void SetKey(const unsigned char* key);

    void Encrypt(const unsigned char* in, unsigned char* out) const;
    void Decrypt(const unsigned char* in, unsigned char* out) const;

    // Whole blocks, in place: `length` must be a multiple of BlockSize().
    void EncryptBlocks(unsigned char* data, size_t length) const;
    void DecryptBlocks(unsigned char* data, size_t length) const;

    size_t KeySize() const { return 8 * size_; }
    static constexpr size_t BlockSize() { return 8; }

    // How many times the shared S-boxes were built in this process (1 once
    // any cipher exists). For tests of the one-time set-up.
    static int SBoxBuildCount();

private:
    struct Subkey {
        uint32_t word[3];
    };

    int size_;     // 8-byte key units: 1 for level 0, else the level
    int rounds_;   // 8 for level 0, else 16 per level
    std::unique_ptr<Subkey[]> schedule_;

    void BuildSchedule(uint16_t keyWords[4], int first, const int* rotation);
};
