// Scrambles everything written to it with ICE in electronic-codebook mode
// and passes the blocks on to a target stream. Obfuscation only: the key
// travels in clear in every file. Normally created by OpenScrambledOutput,
// which writes the clear header and key first.
//
// Use: Write as often as needed; Close (or destroy) the stream before the
// target, which stays open and is not owned. Close pads the last block with
// the pad byte and writes it once; a second Close writes nothing.
// Write always reports the whole length as accepted; a failing target shows
// as this stream's write-error state.
#pragma once

#include "foundation/IceCipher.h"

#include <wx/stream.h>

#include <cstdint>
#include <memory>

class CryptOutputStream : public wxFilterOutputStream {
public:
    // `key` holds 8 bytes per key unit of the level (8 for level 0).
    CryptOutputStream(wxOutputStream& target, int level, const unsigned char* key);
    ~CryptOutputStream() override;

    void SetPadByte(unsigned char pad) { padByte_ = pad; }

    // Writes the padded last block if one is pending; false when a write to
    // the target has failed.
    bool Close() override;

protected:
    wxFileOffset OnSysTell() const override;
    size_t OnSysWrite(const void* data, size_t length) override;

private:
    static constexpr size_t kBufferSize = 65536;

    IceCipher cipher_;
    std::unique_ptr<unsigned char[]> buffer_;
    unsigned char pending_[8];
    size_t pendingCount_ = 0;
    unsigned char padByte_ = 0;
    uint64_t accepted_ = 0;

    void WriteBlocks(const unsigned char* data, size_t length);

    wxDECLARE_NO_COPY_CLASS(CryptOutputStream);
};
