/*
 * Reads a JPEG file into RGB rows at a scale between 1/8 and full size. Both public functions go
 * through Decode and differ in the target: one passes null and gets only the width, the other
 * passes a vector that receives the rows. The steps follow libjpeg's order: header, then scale,
 * then start, then all rows, then finish.
 */
#include "bench/RawJpeg.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace bench {

namespace {

// Decodes the file at the smallest scale N/8 whose output reaches
// minWidth x minHeight. The rows go into `rgb` one after the other, or are
// dropped when it is null.
bool Decode(const std::string& path, int minWidth, int minHeight,
            std::vector<unsigned char>* rgb, int& width, int& height)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct in;
    jpeg_error_mgr inErrors;
    // Set before the decompressor is created, because creating it can already report errors.
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_stdio_src(&in, file);
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_RGB;
    in.scale_denom = 8;
    // For a 4000 x 3000 picture and a minimum of 900 x 600, 1/8 gives 500 x 375, too small, and
    // 2/8 gives 1000 x 750, which is taken. If no scale reaches the minimum, the loop ends at 8/8
    // and the picture stays at full size.
    for (unsigned num = 1; num <= 8; ++num) {
        in.scale_num = num;
        jpeg_calc_output_dimensions(&in);
        if (int(in.output_width) >= minWidth && int(in.output_height) >= minHeight)
            break;
    }
    jpeg_start_decompress(&in);
    const size_t stride = size_t(in.output_width) * 3;
    std::vector<unsigned char> row;
    if (rgb)
        rgb->resize(stride * in.output_height);
    else
        row.resize(stride);
    while (in.output_scanline < in.output_height) {
        // jpeg_read_scanlines advances output_scanline, which is therefore both the loop's counter
        // and the row's index. Without a target, each row overwrites the one before.
        JSAMPROW rows[1] = {rgb ? rgb->data() + stride * in.output_scanline : row.data()};
        jpeg_read_scanlines(&in, rows, 1);
    }
    width = int(in.output_width);
    height = int(in.output_height);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::fclose(file);
    return true;
}

} // namespace

int DecodeJpegScaled(const std::string& path, int minWidth, int minHeight)
{
    int width = 0;
    int height = 0;
    return Decode(path, minWidth, minHeight, nullptr, width, height) ? width : 0;
}

bool DecodeJpegCovering(const std::string& path, int minWidth, int minHeight,
                        std::vector<unsigned char>& rgb, int& width, int& height)
{
    return Decode(path, minWidth, minHeight, &rgb, width, height);
}

} // namespace bench
