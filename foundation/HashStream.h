// An output stream that writes nowhere and computes the MD5 digest of
// everything written to it. Copy a file or a buffer into it, then call
// GetDigest for the MD5 text: 32 lower-case hexadecimal digits.
//
// The stream never enters an error state. TellO() gives the number of bytes
// written since construction (GetDigest does not reset it).
#pragma once

#include <wx/stream.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class HashStream : public wxOutputStream {
public:
    HashStream();
    ~HashStream() override;

    // The MD5 text of the bytes written since construction or since the
    // previous call. Finishes the digest and starts a fresh one, so a second
    // call without writes between gives the digest of no data.
    wxString GetDigest();

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;
    wxFileOffset OnSysTell() const override;

private:
    struct MD5State;
    std::unique_ptr<MD5State> state_;
    uint64_t total_ = 0;

    wxDECLARE_NO_COPY_CLASS(HashStream);
};
