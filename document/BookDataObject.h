// The payload of a drag from a chooser's list onto a page: a kind (what the
// list holds: 2 picture, 3 content layout, 4 background of the format,
// 6 template background; 1 recent document, never dropped) and a text (a
// path or a key), in the designer's own data format. Used for drag and drop
// only; copy and paste of boxes goes through the document's copy list.
//
// Block layout, little-endian: kind (int32), n (uint32), n UTF-16 code units,
// a 0 terminator and two unused bytes: 12 + 2n bytes in all.
//
// The block may come from any X client, so the readers check it: a block
// shorter than 12 bytes, or one whose n does not fit its size, reads as
// kind 0 and an empty text.
#pragma once

#include <wx/dataobj.h>
#include <wx/string.h>

#include <cstdint>

class BookDataObject : public wxCustomDataObject {
public:
    // An empty object (no block) in the designer's format.
    BookDataObject();

    // Replaces the block with one for this kind and text.
    void SetContent(int32_t kind, const wxString& text);

    // 0 when there is no block or the block is malformed.
    int32_t GetKind() const;
    // Empty when there is no block or the block is malformed.
    wxString GetText() const;

    // The one format object of the process, made on first use and kept until
    // the process ends.
    static const wxDataFormat& GetBookDataFormat();

private:
    // The number of text code units, or -1 when the block is missing or
    // does not hold what its length field announces.
    int64_t CheckedTextLength() const;
};
