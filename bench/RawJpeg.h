// The plain libjpeg decode the picture benchmarks compare with: one file,
// in this process, at a reduced scale.
#pragma once

#include <string>
#include <vector>

namespace bench {

// Decodes the JPEG file with libjpeg at the smallest scale N/8 whose output
// still reaches minWidth x minHeight (1 x 1: at 1/8), into RGB rows that are
// dropped; answers the decoded width, 0 when the file cannot be opened.
int DecodeJpegScaled(const std::string& path, int minWidth, int minHeight);

// DecodeJpegScaled keeping the rows in `rgb`, three bytes a pixel, with the
// decoded size; false when the file cannot be opened.
bool DecodeJpegCovering(const std::string& path, int minWidth, int minHeight,
                        std::vector<unsigned char>& rgb, int& width, int& height);

} // namespace bench
