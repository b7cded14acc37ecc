// staffportraits: draws the staff photos the game picks for applicants, by gender and age class.
//
// Usage: staffportraits <folder> [per class]
// Writes GAnn.jpg into the folder: G the gender (0 male, 1 female), A the age class (0..3) and nn
// the number within the class from 00 without gaps, as the game counts and names them.
#include "jpegfile.h"
#include "portrait.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 256;
constexpr int Height = 320;
constexpr int JpegQuality = 90;
constexpr int NumGenders = 2;
constexpr int NumAgeClasses = 4;
constexpr int DefaultPerClass = 4;
constexpr int MaxPerClass = 99;  // the game accepts 1..99 pictures per class

// Cairo keeps a pixel as one native-endian 32-bit word 0x00RRGGBB; the JPEG writer takes RGB bytes.
std::vector<uint8_t> PackedRgb(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> rgb;
    rgb.reserve(static_cast<size_t>(Width) * Height * 3);
    for (int y = 0; y < Height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < Width; ++x) {
            rgb.insert(rgb.end(), {static_cast<uint8_t>(row[x] >> 16), static_cast<uint8_t>(row[x] >> 8),
                                   static_cast<uint8_t>(row[x])});
        }
    }
    return rgb;
}

int Usage()
{
    std::fprintf(stderr, "usage: staffportraits <folder> [pictures per class, 1..%d]\n", MaxPerClass);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        return Usage();
    }
    const std::string folder = argv[1];
    int perClass = DefaultPerClass;
    if (argc == 3) {
        char* end = nullptr;
        const long value = std::strtol(argv[2], &end, 10);
        if (end == argv[2] || *end != '\0' || value < 1 || value > MaxPerClass) {
            return Usage();
        }
        perClass = static_cast<int>(value);
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* cr = cairo_create(surface);
    int failures = 0;
    for (int gender = 0; gender < NumGenders; ++gender) {
        for (int age = 0; age < NumAgeClasses; ++age) {
            for (int n = 0; n < perClass; ++n) {
                StaffPortraits::Portrait(gender, age, n).Draw(cr, Width, Height);
                char name[32];
                std::snprintf(name, sizeof name, "%d%d%02d.jpg", gender, age, n);
                std::string error;
                if (!MapBuild::JpegFile::Write(folder + "/" + name, PackedRgb(surface), Width, Height, JpegQuality,
                                               error)) {
                    std::fprintf(stderr, "staffportraits: %s\n", error.c_str());
                    ++failures;
                }
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return failures == 0 ? 0 : 1;
}
