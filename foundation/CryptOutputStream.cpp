/*
 * Encrypts what is written in 8-byte blocks and passes it on to a target stream. Bytes that do not
 * fill a block wait in pending_ and lead the next write. Close pads and writes the last partial
 * block, so the output is complete only after it; the destructor calls it too.
 */
#include "foundation/CryptOutputStream.h"

#include "foundation/StreamHelpers.h"

#include <algorithm>
#include <cstring>

CryptOutputStream::CryptOutputStream(wxOutputStream& target, int level, const unsigned char* key)
    : wxFilterOutputStream(target), cipher_(level), buffer_(new unsigned char[kBufferSize])
{
    cipher_.SetKey(key);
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
    size_t filled = pendingCount_;
    // Earlier leftovers go in front of the new data, which keeps block boundaries independent of
    // how callers split their writes.
    std::memcpy(buffer_.get(), pending_, pendingCount_);
    pendingCount_ = 0;
    for (;;) {
        const size_t take = std::min(remaining, kBufferSize - filled);
        std::memcpy(buffer_.get() + filled, source, take);
        source += take;
        remaining -= take;
        filled += take;
        // With 3 bytes pending and 10 new ones, filled is 13: 8 are encrypted and written, 5 wait
        // for the next call.
        const size_t whole = filled - filled % 8;
        if (whole != 0) {
            cipher_.EncryptBlocks(buffer_.get(), whole);
            WriteBlocks(buffer_.get(), whole);
        }
        if (remaining == 0) {
            // Only the last fill can end inside a block: a full buffer is a
            // whole number of blocks.
            pendingCount_ = filled - whole;
            std::memcpy(pending_, buffer_.get() + whole, pendingCount_);
            break;
        }
        filled = 0;
    }
    // Counts clear bytes taken in, including those still pending, so the told position can be
    // ahead of the target.
    accepted_ += length;
    return length;
}

wxFileOffset CryptOutputStream::OnSysTell() const
{
    return static_cast<wxFileOffset>(accepted_);
}

bool CryptOutputStream::Close()
{
    if (pendingCount_ != 0) {
        // Five pending bytes get three padding bytes, as the cipher works on whole blocks only.
        std::memset(pending_ + pendingCount_, padByte_, 8 - pendingCount_);
        cipher_.Encrypt(pending_, pending_);
        m_parent_o_stream->Write(pending_, 8);
        if (m_parent_o_stream->LastWrite() != 8)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        // Keeps a second Close, such as the destructor's after an explicit one, from writing the
        // block again.
        pendingCount_ = 0;
    }
    // Comes after the padded block, which still needs the target open.
    const bool closed = wxFilterOutputStream::Close();
    return closed && m_lasterror != wxSTREAM_WRITE_ERROR;
}
