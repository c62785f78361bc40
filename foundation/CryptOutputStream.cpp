#include "foundation/CryptOutputStream.h"

#include "foundation/StreamHelpers.h"

#include <algorithm>
#include <cstring>

CryptOutputStream::CryptOutputStream(wxOutputStream& target, int level, const unsigned char* key)
    : wxFilterOutputStream(target), cipher(level), buffer(new unsigned char[kBufferSize])
{
    cipher.SetKey(key);
}

CryptOutputStream::~CryptOutputStream()
{
    Close();
}

void CryptOutputStream::WriteBlocks(const unsigned char* data, size_t length)
{
    if (WriteFully(*m_parent_o_stream, data, length) < length)
        m_lasterror = wxSTREAM_WRITE_ERROR;
}

size_t CryptOutputStream::OnSysWrite(const void* data, size_t length)
{
    const unsigned char* source = static_cast<const unsigned char*>(data);
    size_t remaining = length;
    size_t filled = pendingCount;
    std::memcpy(buffer.get(), pending, pendingCount);
    pendingCount = 0;
    for (;;) {
        const size_t take = std::min(remaining, kBufferSize - filled);
        std::memcpy(buffer.get() + filled, source, take);
        source += take;
        remaining -= take;
        filled += take;
        const size_t whole = filled - filled % 8;
        if (whole != 0) {
            cipher.EncryptBlocks(buffer.get(), whole);
            WriteBlocks(buffer.get(), whole);
        }
        if (remaining == 0) {
            // Only the last fill can end inside a block: a full buffer is a
            // whole number of blocks.
            pendingCount = filled - whole;
            std::memcpy(pending, buffer.get() + whole, pendingCount);
            break;
        }
        filled = 0;
    }
    accepted += length;
    return length;
}

wxFileOffset CryptOutputStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(accepted);
}

bool CryptOutputStream::Close()
{
    if (pendingCount != 0) {
        std::memset(pending + pendingCount, padByte, 8 - pendingCount);
        cipher.Encrypt(pending, pending);
        m_parent_o_stream->Write(pending, 8);
        if (m_parent_o_stream->LastWrite() != 8)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        pendingCount = 0;
    }
    const bool closed = wxFilterOutputStream::Close();
    return closed && m_lasterror != wxSTREAM_WRITE_ERROR;
}
