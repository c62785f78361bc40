// The plain libjpeg decode the picture benchmarks compare with: one file,
// in this process, at a reduced scale.
#pragma once

#include <string>

namespace bench {

// Decodes the JPEG file with libjpeg at the smallest scale N/8 whose output
// still reaches minWidth x minHeight (1 x 1: at 1/8), into RGB rows that are
// dropped; answers the decoded width, 0 when the file cannot be opened.
int DecodeJpegScaled(const std::string& path, int minWidth, int minHeight);

// Decodes the JPEG file at the scale N/8 (numerator 1 to 8) and encodes the
// top-left `width` x `height` pixels of it (fewer where the decode is
// smaller) again as a JPEG of `quality`; answers the new file's bytes, empty
// when the file cannot be opened.
std::string RecodeJpeg(const std::string& path, int scaleNumerator, int width, int height,
                       int quality);

} // namespace bench
