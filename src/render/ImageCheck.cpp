/*
 * Writes and reads RGBA8 images as PNG through stb and judges whether a captured frame can serve
 * as a screenshot. The judgement runs from cheap to costly: size, then buffer length, then the
 * count of coarse colours.
 */
#include "render/ImageCheck.h"

#include <set>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace render {

bool WritePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() < size_t(image.width) * image.height * 4)
        return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4) !=
           0;
}

bool ReadPng(const std::string& path, RgbaImage& image) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb expand grey or RGB files, so the buffer holds w * h * 4
    // bytes whatever n reports.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return false;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + size_t(w) * h * 4);
    stbi_image_free(data);
    return true;
}

int DistinctColours(const RgbaImage& image) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        // Packs the top 4 bits of red, green and blue into a 12-bit key and ignores alpha: (255,
        // 16, 0) gives 15 | 1 << 4 | 0 = 31, and so does (240, 31, 15).
        uint32_t c =
            (image.pixels[i] >> 4) | ((image.pixels[i + 1] >> 4) << 4) | ((image.pixels[i + 2] >> 4) << 8);
        seen.insert(c);
        if (seen.size() > 4096) break;
    }
    return int(seen.size());
}

std::string ScreenshotProblem(const RgbaImage& image, int expectedWidth, int expectedHeight) {
    if (image.width != expectedWidth || image.height != expectedHeight)
        return "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + ", expected " +
               std::to_string(expectedWidth) + "x" + std::to_string(expectedHeight);
    if (image.pixels.size() < size_t(image.width) * image.height * 4) return "truncated pixels";
    int colours = DistinctColours(image);
    if (colours <= 1) return "a single colour";
    // A few colours only means little more than a cleared frame with a stray element.
    if (colours < 8) return "nearly blank (" + std::to_string(colours) + " colours)";
    return "";
}

}  // namespace render
