// Reads the camera's orientation code from the Exif data of one JPEG APP1
// segment. Used by the JPEG loader; free of any image library so that it can
// be tested and fuzzed on raw bytes.
#pragma once

#include <cstddef>
#include <cstdint>

// `data` is the segment's payload (after the marker and length bytes),
// `length` its size. Returns the value of the orientation entry (tag 0x0112,
// type SHORT, count 1) of the first image directory, the last such entry
// winning, or 0 when the segment is not Exif, is cut short or holds none.
// Never reads outside [data, data + length).
uint16_t ReadExifOrientation(const uint8_t* data, size_t length);
