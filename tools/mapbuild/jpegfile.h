// Baseline JPEG files of RGB pixels (libjpeg): written for the map tiles, read back by the checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace MapBuild {

class JpegFile {
public:
    /// Writes width x height RGB pixels (rows of 3 * width bytes) as a baseline JPEG; with
    /// `fullColour` the colour keeps every pixel (no subsampling), for thin coloured lines and text.
    static bool Write(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height,
                      int quality, std::string& error, bool fullColour = false);
    /// Decodes a JPEG; fills its size and component count. False on a missing or corrupt file.
    static bool Read(const std::string& path, int& width, int& height, int& components, std::string& error);
};

}  // namespace MapBuild
