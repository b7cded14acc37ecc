// Writes a cairo image surface as a baseline JPEG file through libjpeg.
#include "jpegwriter.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace StaffPortraits {

// Only the two 32-bit cairo formats are accepted, and the check comes before fopen, so an
// unsupported surface never creates or truncates the file.
bool WriteJpeg(cairo_surface_t* surface, const std::string& path, int quality, std::string& error)
{
    // Flushing makes any pending cairo drawing reach the pixel memory before it is read.
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        error = "unsupported surface format";
        return false;
    }
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);

    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg's standard error manager ends the process on a fatal error instead of returning, so
    // no libjpeg failure reaches the error string.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // TRUE keeps the quantization tables in the baseline range for low quality values.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);

    // Cairo keeps a pixel as one native-endian 32-bit word 0xAARRGGBB.
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        // Rows are found by stride, which can be larger than width * 4. The top byte is alpha for
        // ARGB32 and unused for RGB24, and is dropped either way.
        const auto* source = reinterpret_cast<const uint32_t*>(pixels + info.next_scanline * stride);
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = static_cast<JSAMPLE>((source[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<JSAMPLE>((source[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<JSAMPLE>(source[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    // The stream error is read before fclose, because the stream cannot be queried after it is
    // closed; strerror is used only when fclose itself failed.
    const bool writeFailed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || writeFailed) {
        error = writeFailed ? std::string("write error") : std::string(std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace StaffPortraits
