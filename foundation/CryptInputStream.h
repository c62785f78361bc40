// Reads ICE blocks (electronic-codebook mode) from a source stream and
// delivers the unscrambled bytes. Normally created by OpenScrambledInput,
// which reads the clear header and key first and sets the limit.
//
// A limit, when set, is the number of clear bytes the file holds: reading
// stops there and the padding of the last block is dropped. Without a limit
// every decrypted block is delivered, padding included. A source that ends
// inside a block loses that incomplete block. The source is not owned and
// must outlive the stream.
#pragma once

#include "foundation/IceCipher.h"

#include <wx/stream.h>

#include <cstdint>
#include <memory>

class CryptInputStream : public wxFilterInputStream {
public:
    static constexpr uint64_t kNoLimit = ~uint64_t(0);

    // `key` holds 8 bytes per key unit of the level (8 for level 0).
    CryptInputStream(wxInputStream& source, int level, const unsigned char* key);
    ~CryptInputStream() override;

    void SetLimit(uint64_t clearBytes) { limit_ = clearBytes; }
    uint64_t GetLimit() const { return limit_; }

protected:
    wxFileOffset OnSysTell() const override;
    size_t OnSysRead(void* destination, size_t length) override;

private:
    static constexpr size_t kBufferSize = 65536;

    IceCipher cipher_;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned char carry_[8];
    size_t carryCount_ = 0;
    uint64_t position_ = 0;
    uint64_t limit_ = kNoLimit;

    wxDECLARE_NO_COPY_CLASS(CryptInputStream);
};
