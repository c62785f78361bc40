#include "foundation/CryptInputStream.h"

#include "foundation/StreamHelpers.h"

#include <algorithm>
#include <cstring>

CryptInputStream::CryptInputStream(wxInputStream& source, int level, const unsigned char* key)
    : wxFilterInputStream(source), cipher(level), buffer(new unsigned char[kBufferSize])
{
    cipher.SetKey(key);
}

CryptInputStream::~CryptInputStream() = default;

wxFileOffset CryptInputStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(position);
}

size_t CryptInputStream::OnSysRead(void* destination, size_t length)
{
    unsigned char* out = static_cast<unsigned char*>(destination);

    if (limit != kNoLimit && (position > limit || length > limit - position)) {
        m_lasterror = wxSTREAM_EOF;
        length = position < limit ? static_cast<size_t>(limit - position) : 0;
    }

    if (carryCount >= length) {
        std::memcpy(out, carry, length);
        std::memmove(carry, carry + length, carryCount - length);
        carryCount -= length;
        position += length;
        return length;
    }

    size_t delivered = carryCount;
    std::memcpy(out, carry, carryCount);
    carryCount = 0;

    while (delivered < length) {
        const size_t wanted = length - delivered;
        const size_t ask = wanted > kBufferSize ? kBufferSize : (wanted + 7) & ~size_t(7);
        const size_t got = ReadFully(*m_parent_i_stream, buffer.get(), ask);
        const size_t decrypted = got - got % 8;   // an incomplete block is dropped
        cipher.DecryptBlocks(buffer.get(), decrypted);
        const size_t take = std::min(decrypted, wanted);
        std::memcpy(out + delivered, buffer.get(), take);
        delivered += take;
        if (delivered == length) {
            carryCount = decrypted - take;
            std::memcpy(carry, buffer.get() + take, carryCount);
            break;
        }
        if (got < ask) {
            m_lasterror = m_parent_i_stream->Eof() ? wxSTREAM_EOF : wxSTREAM_READ_ERROR;
            break;
        }
    }
    position += delivered;
    return delivered;
}
