// One box of a layout template: an image or a text box with its place on the
// page in layout pixels. A plain record; frame sets, spine variants and the
// full-page frames of formats and covers hold frames by value.
#pragma once

#include <wx/string.h>

#include <cstdint>

struct Frame {
    enum Type : int32_t {
        kImage = 0, // "image"
        kText = 1,  // "text"
    };

    Type type = kText;
    int32_t positionX = 0;
    int32_t positionY = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // Whole degrees as the file gives them; the element made from the frame
    // brings it into 0..359.
    uint32_t angle = 0;

    // "image" or "text"; "" for any other number.
    static wxString GetFrameTypeName(int32_t type);
    // False, leaving `type` as it was, for any text but the two keywords.
    static bool ParseFrameType(const wxString& text, Type& type);
};
