// Value noise over map pixels: octaves finer than the image can show are replaced by their
// mean, so that every level of the pyramid gets the same average colour.
#include "terrain.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace MapBuild {

namespace {

uint32_t Hash(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

double Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xffffff) / double(0x1000000); }

double Fade(double t) { return t * t * t * (t * (t * 6.0 - 15.0) + 10.0); }

// Smooth noise in 0..1 with features of the given wavelength (map pixels).
double ValueNoise(double x, double y, double wavelength, uint32_t seed)
{
    x /= wavelength;
    y /= wavelength;
    double fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    double u = Fade(x - fx), v = Fade(y - fy);
    double a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
    double c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
    return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

// Octaves from `coarsest` down to `finest` wavelength, halving, each `gain` times as strong as
// the one before; those below `visible` count with their mean. Result in 0..1.
double Fractal(double x, double y, double coarsest, double finest, double gain, double visible, uint32_t seed)
{
    double sum = 0.0, norm = 0.0, amplitude = 1.0;
    uint32_t octave = 0;
    for (double w = coarsest; w >= finest; w /= 2.0, amplitude *= gain, ++octave) {
        sum += amplitude * (w >= visible ? ValueNoise(x, y, w, seed + octave) : 0.5);
        norm += amplitude;
    }
    return sum / norm;
}

// Blurs an 8-bit mask with a box of the given radius, rows then columns (twice, near Gaussian).
void Blur(std::vector<double>& mask, int width, int height, int radius)
{
    std::vector<double> line(std::max(width, height));
    for (int pass = 0; pass < 2; ++pass) {
        for (int axis = 0; axis < 2; ++axis) {
            int count = axis == 0 ? height : width;
            int length = axis == 0 ? width : height;
            int step = axis == 0 ? 1 : width;
            for (int k = 0; k < count; ++k) {
                double* start = &mask[axis == 0 ? static_cast<size_t>(k) * width : k];
                double sum = 0.0;
                for (int i = -radius; i <= radius; ++i) {
                    sum += start[std::clamp(i, 0, length - 1) * step];
                }
                for (int i = 0; i < length; ++i) {
                    line[i] = sum / (2 * radius + 1);
                    sum += start[std::min(i + radius + 1, length - 1) * step] - start[std::max(i - radius, 0) * step];
                }
                for (int i = 0; i < length; ++i) {
                    start[i * step] = line[i];
                }
            }
        }
    }
}

constexpr double HillBlurMapPixels = 128.0;
constexpr int SampleSpacing = 4;
constexpr double HillR = 0.84, HillG = 0.80, HillB = 0.72;

}  // namespace

Terrain::Terrain(const GeoSource& source)
{
    for (const Shape& area : source.areas) {
        if (area.kind == "hills") {
            this->hills.push_back(&area.points);
        }
    }
}

void Terrain::Shade(cairo_surface_t* image, double scale, double left, double top, uint32_t water) const
{
    cairo_surface_flush(image);
    int width = cairo_image_surface_get_width(image);
    int height = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    unsigned char* data = cairo_image_surface_get_data(image);

    // The mountain mask, drawn with a margin so that its blur continues across tile edges.
    int radius = std::max(1, static_cast<int>(std::lround(HillBlurMapPixels / scale)));
    int margin = 2 * radius + 2;
    int maskWidth = width + 2 * margin, maskHeight = height + 2 * margin;
    cairo_surface_t* maskSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, maskWidth, maskHeight);
    cairo_t* cr = cairo_create(maskSurface);
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    cairo_translate(cr, -left + margin * scale, -top + margin * scale);
    cairo_new_path(cr);
    for (const std::vector<Point>* hill : this->hills) {
        cairo_new_sub_path(cr);
        for (size_t i = 0; i < hill->size(); ++i) {
            (i == 0 ? cairo_move_to : cairo_line_to)(cr, (*hill)[i].x, (*hill)[i].y);
        }
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(maskSurface);
    std::vector<double> mask(static_cast<size_t>(maskWidth) * maskHeight);
    const unsigned char* maskData = cairo_image_surface_get_data(maskSurface);
    int maskStride = cairo_image_surface_get_stride(maskSurface);
    for (int y = 0; y < maskHeight; ++y) {
        for (int x = 0; x < maskWidth; ++x) {
            mask[static_cast<size_t>(y) * maskWidth + x] = maskData[y * maskStride + x] / 255.0;
        }
    }
    cairo_surface_destroy(maskSurface);
    Blur(mask, maskWidth, maskHeight, radius);

    // The noise is smooth at the scale of a few image pixels: it is evaluated on a coarser grid
    // of samples (shared by neighbouring tiles along their edges) and interpolated.
    double step = std::max(scale, 4.0);
    // Only slopes some 20 image pixels long are shown: shorter bumps read as blotches.
    double visible = 5.0 * SampleSpacing * scale;
    int columns = width / SampleSpacing + 2, rows = height / SampleSpacing + 2;
    std::vector<double> reliefSamples(static_cast<size_t>(columns) * rows);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            double mx = left + i * SampleSpacing * scale, my = top + j * SampleSpacing * scale;
            double a = Fractal(mx - step, my - step, 512.0, 16.0, 0.55, visible, 29);
            double b = Fractal(mx + step, my + step, 512.0, 16.0, 0.55, visible, 29);
            reliefSamples[static_cast<size_t>(j) * columns + i] = (a - b) * 8.0 / std::sqrt(step);
        }
    }
    auto sample = [columns](const std::vector<double>& grid, double gx, double gy) {
        int i = static_cast<int>(gx), j = static_cast<int>(gy);
        double u = gx - i, v = gy - j;
        const double* p = &grid[static_cast<size_t>(j) * columns + i];
        return p[0] + (p[1] - p[0]) * u + (p[columns] - p[0]) * v + (p[0] - p[1] - p[columns] + p[columns + 1]) * u * v;
    };
    for (int py = 0; py < height; ++py) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(py) * stride);
        double gy = (py + 0.5) / SampleSpacing;
        for (int px = 0; px < width; ++px) {
            if ((row[px] | 0xff000000u) == water) {
                continue;
            }
            double gx = (px + 0.5) / SampleSpacing;
            double hill = mask[static_cast<size_t>(py + margin) * maskWidth + px + margin];
            double shade = 0.14 * std::tanh(sample(reliefSamples, gx, gy) * (0.06 + 0.9 * hill) / 0.14);
            uint32_t pixel = row[px];
            double r = ((pixel >> 16) & 0xff) / 255.0, g = ((pixel >> 8) & 0xff) / 255.0, bl = (pixel & 0xff) / 255.0;
            double rock = 0.3 * hill;
            r += (HillR - r) * rock;
            g += (HillG - g) * rock;
            bl += (HillB - bl) * rock;
            auto channel = [shade](double c) {
                return static_cast<uint32_t>(std::clamp(c * (1.0 + shade), 0.0, 1.0) * 255.0 + 0.5);
            };
            row[px] = 0xff000000u | channel(r) << 16 | channel(g) << 8 | channel(bl);
        }
    }
    cairo_surface_mark_dirty(image);
}

}  // namespace MapBuild
