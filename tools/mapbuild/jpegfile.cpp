// JPEG writing and decoding through libjpeg, with its fatal-error exit turned into a failure.
#include "jpegfile.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace MapBuild {

namespace {

// `base` must come first: libjpeg hands the handler only its jpeg_error_mgr pointer, and OnError
// casts that pointer back to the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which ends the process. It formats the message into the
// manager, then jumps back to the setjmp in Write or Read.
void OnError(j_common_ptr info)
{
    ErrorManager* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

}  // namespace

bool JpegFile::Write(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
                     int quality, std::string& error, bool fullColour)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = path + ": cannot create";
        return false;
    }
    jpeg_compress_struct info;
    ErrorManager manager;
    // jpeg_std_error fills every handler first; only error_exit is replaced, so warnings keep
    // libjpeg's default handling.
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = OnError;
    // setjmp returns non-zero only when OnError jumps back. The codec and the file are then
    // released, and the message is returned as the error.
    if (setjmp(manager.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        error = path + ": " + manager.message;
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Setting the luma factors to 1x1 matches the chroma factors, so colour is stored for every
    // pixel instead of every 2x2 block.
    if (fullColour) {
        info.comp_info[0].h_samp_factor = 1;
        info.comp_info[0].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Row r starts at byte r * width * 3, so `rgb` must hold width * height * 3 bytes.
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[static_cast<size_t>(info.next_scanline) * width * 3]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The result of fclose is checked, because buffered data may fail to reach the disk only at
    // close.
    if (std::fclose(file) != 0) {
        error = path + ": cannot write";
        return false;
    }
    return true;
}

bool JpegFile::Read(const std::string& path, int& width, int& height, int& components, std::string& error)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = path + ": missing";
        return false;
    }
    jpeg_decompress_struct info;
    ErrorManager manager;
    info.err = jpeg_std_error(&manager.base);
    manager.base.error_exit = OnError;
    if (setjmp(manager.jump)) {
        jpeg_destroy_decompress(&info);
        std::fclose(file);
        error = path + ": " + manager.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    components = info.output_components;
    // The row lives in libjpeg's pool, so that an error's long jump leaks nothing.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * info.output_components, 1);
    // Every scanline is decoded, so errors in the image data are caught, not only those in the
    // header.
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(&info, rows, 1);
    }
    // Asked after all scans have been read; a progressive file decodes without error but is still
    // refused.
    bool progressive = jpeg_has_multiple_scans(&info);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    if (progressive) {
        error = path + ": progressive, not baseline";
        return false;
    }
    return true;
}

}  // namespace MapBuild
