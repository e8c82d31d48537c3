#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace render {

// An RGBA8 image, rows top to bottom (as PNG stores them).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

bool WritePng(const std::string& path, const RgbaImage& image);
bool ReadPng(const std::string& path, RgbaImage& image);
// Number of distinct colours after dropping the low 4 bits of each channel (noise-proof).
int DistinctColours(const RgbaImage& image);
// Why an image is unusable as a screenshot ("" when it is fine): wrong size, blank, or one colour.
std::string ScreenshotProblem(const RgbaImage& image, int expectedWidth, int expectedHeight);

}  // namespace render
