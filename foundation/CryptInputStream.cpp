/*
 * Decrypts a source stream block by block while callers read any number of bytes. Whatever a read
 * leaves over from its last block is carried to the next one, so the source is read in whole
 * blocks. The position counts clear bytes delivered, and the limit is checked against it.
 */
#include "foundation/CryptInputStream.h"

#include "foundation/StreamHelpers.h"

#include <algorithm>
#include <cstring>

CryptInputStream::CryptInputStream(wxInputStream& source, int level, const unsigned char* key)
    : wxFilterInputStream(source), cipher_(level), buffer_(new unsigned char[kBufferSize])
{
    cipher_.SetKey(key);
}

CryptInputStream::~CryptInputStream() = default;

wxFileOffset CryptInputStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(position_);
}

size_t CryptInputStream::OnSysRead(void* destination, size_t length)
{
    unsigned char* out = static_cast<unsigned char*>(destination);

    // Compares with the remaining bytes because position_ + length could overflow. With limit 10
    // and position 8, a read of 5 is cut to 2 and marked as end of file.
    if (limit_ != kNoLimit && (position_ > limit_ || length > limit_ - position_)) {
        m_lasterror = wxSTREAM_EOF;
        length = position_ < limit_ ? static_cast<size_t>(limit_ - position_) : 0;
    }

    if (carryCount_ >= length) {
        std::memcpy(out, carry_, length);
        std::memmove(carry_, carry_ + length, carryCount_ - length);
        carryCount_ -= length;
        position_ += length;
        return length;
    }

    size_t delivered = carryCount_;
    std::memcpy(out, carry_, carryCount_);
    carryCount_ = 0;

    while (delivered < length) {
        const size_t wanted = length - delivered;
        // Rounds up to whole blocks: 13 wanted bytes ask for 16. The buffer size is itself a
        // multiple of 8.
        const size_t ask = wanted > kBufferSize ? kBufferSize : (wanted + 7) & ~size_t(7);
        const size_t got = ReadFully(*m_parent_i_stream, buffer_.get(), ask);
        const size_t decrypted = got - got % 8;   // an incomplete block is dropped
        cipher_.DecryptBlocks(buffer_.get(), decrypted);
        const size_t take = std::min(decrypted, wanted);
        std::memcpy(out + delivered, buffer_.get(), take);
        delivered += take;
        if (delivered == length) {
            // At most 7 bytes remain, since the request was rounded up by less than a block; in
            // the example above, 3.
            carryCount_ = decrypted - take;
            std::memcpy(carry_, buffer_.get() + take, carryCount_);
            break;
        }
        // A short read means the source has ended or failed, so asking again would not help.
        if (got < ask) {
            m_lasterror = m_parent_i_stream->Eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
            break;
        }
    }
    position_ += delivered;
    return delivered;
}
