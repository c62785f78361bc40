#include "bench/RawJpeg.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace bench {

int DecodeJpegScaled(const std::string& path, int minWidth, int minHeight)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    info.scale_denom = 8;
    for (unsigned num = 1; num <= 8; ++num) {
        info.scale_num = num;
        jpeg_calc_output_dimensions(&info);
        if (int(info.output_width) >= minWidth && int(info.output_height) >= minHeight)
            break;
    }
    jpeg_start_decompress(&info);
    std::vector<unsigned char> row(size_t(info.output_width) * info.output_components);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
    }
    const int width = int(info.output_width);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return width;
}

bool DecodeJpegAt(const std::string& path, int scaleNumerator, std::vector<unsigned char>& rgb,
                  int& width, int& height)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    jpeg_decompress_struct in;
    jpeg_error_mgr inErrors;
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_stdio_src(&in, file);
    jpeg_read_header(&in, TRUE);
    in.out_color_space = JCS_RGB;
    in.scale_num = unsigned(scaleNumerator);
    in.scale_denom = 8;
    jpeg_start_decompress(&in);
    const size_t stride = size_t(in.output_width) * 3;
    rgb.resize(stride * in.output_height);
    while (in.output_scanline < in.output_height) {
        JSAMPROW rows[1] = {rgb.data() + stride * in.output_scanline};
        jpeg_read_scanlines(&in, rows, 1);
    }
    width = int(in.output_width);
    height = int(in.output_height);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    std::fclose(file);
    return true;
}

} // namespace bench
