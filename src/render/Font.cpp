/*
 * Turns UTF-8 text into textured quads, using stb_truetype to rasterise glyphs into one texture
 * per pixel size. Measuring, wrapping and drawing all get their atlas from AtlasFor, which on
 * first use of a size fixes every glyph's place and advance. Only Draw and WarmSnappedSize
 * rasterise glyphs; measuring needs just the advances. When an atlas's size differs from the size
 * asked for, lengths are scaled by the ratio of the two. Load must succeed before any text has a
 * width, and it discards the atlases of the font before.
 */
#include "render/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace render {

namespace {

// A run of consecutive code points. Index, CodePoint and AtlasFor walk the runs in the same order,
// so an atlas has 224 + 48 + 32 + 16 + 32 + 6 = 358 slots.
struct Range {
    uint32_t first;
    int count;
};
// Latin-1, punctuation, currency, arrows and a few symbols the screens use (stars, ticks).
constexpr Range kRanges[] = {{32, 224},      {0x2010, 0x30}, {0x20A0, 0x20},
                             {0x2190, 0x10}, {0x2600, 0x20}, {0x2713, 0x6}};
// Has to lie inside kRanges, or characters outside the ranges would have no glyph to fall back on.
constexpr uint32_t kFallback = '?';
constexpr int kAscii = 127 - 32;  // the first range starts with space and printable ASCII
// The sizes snapped text is rasterised at. Larger labels scale the largest up: by then the label is
// passing the camera, and a bigger atlas would be several megabytes to upload.
constexpr int kSnapSizes[] = {8, 12, 16, 20, 24, 32, 40, 48, 64, 80, 96};

}  // namespace

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 110 is two bytes, 1110 three, 11110 four. A
        // stray continuation byte gets 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the string is refused here, so the loop below never
        // reads past it.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload. For E2 82 AC, len is 3: E2 & 0F = 2, then 82
        // adds 02 and AC adds 2C, giving U+20AC.
        uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Advancing one byte, not len, lets a valid character that follows a broken lead byte
            // still be decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// One pixel size's glyphs. The vectors chars, rects, alias and drawn share the slot number that
// Index returns. Copying is off because pack holds a raw pointer into alpha and memory that the
// destructor frees.
struct Font::Atlas {
    platform::TexturePtr texture;
    std::vector<stbtt_packedchar> chars;  // kRanges laid end to end
    std::vector<stbrp_rect> rects;        // each glyph's place in the texture, kept from the start
    std::vector<int> alias;               // a glyph the font lacks: the one drawn for it (-1: its own)
    std::vector<bool> drawn;              // rasterised into the texture yet
    std::vector<unsigned char> alpha;
    stbtt_pack_context pack{};
    bool packing = false;
    float pixelSize = 0;
    float ascent = 0, descent = 0, lineGap = 0;

    Atlas() = default;
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas() {
        if (packing) stbtt_PackEnd(&pack);
    }
    // Where a code point's glyph is kept, or -1 outside the ranges.
    static int Index(uint32_t cp) {
        // U+20AC lies in the third run: base is 224 + 48 = 272 and the offset 12, so its slot is
        // 284.
        int base = 0;
        for (const Range& r : kRanges) {
            if (cp >= r.first && cp < r.first + r.count) return base + int(cp - r.first);
            base += r.count;
        }
        return -1;
    }
    // The inverse of Index: slot 284 less 224 and 48 leaves 12, which is U+20A0 + 12 = U+20AC.
    static uint32_t CodePoint(int k) {
        for (const Range& r : kRanges) {
            if (k < r.count) return r.first + uint32_t(k);
            k -= r.count;
        }
        return kFallback;
    }

    // A code point's glyph (the fallback's outside the ranges); with draw, rasterised if it was not yet.
    const stbtt_packedchar* Glyph(uint32_t cp, const stbtt_fontinfo& info, bool draw) {
        int k = Index(cp);
        // Recurses once at most, since '?' itself has a slot; the null return only matters if the
        // ranges stop covering it.
        if (k < 0) return cp == kFallback ? nullptr : Glyph(kFallback, info, draw);
        if (alias[size_t(k)] >= 0) k = alias[size_t(k)];
        if (draw && !drawn[size_t(k)]) {
            // Printable ASCII goes in at once: a new word then rarely needs the atlas sent again.
            if (k < kAscii)
                for (int i = 0; i < kAscii; ++i) Rasterise(i, info);
            else
                Rasterise(k, info);
        }
        return &chars[size_t(k)];
    }

    void RasteriseAll(const stbtt_fontinfo& info) {
        for (size_t k = 0; k < chars.size(); ++k)
            if (alias[k] < 0) Rasterise(int(k), info);
    }

    void Rasterise(int k, const stbtt_fontinfo& info) {
        if (drawn[size_t(k)]) return;
        // Marked before the attempt, so a glyph that can't be rasterised is not tried again on
        // every draw.
        drawn[size_t(k)] = true;
        if (!texture || !packing) return;
        stbtt_pack_range pr{};
        pr.font_size = pixelSize;
        pr.first_unicode_codepoint_in_range = int(CodePoint(k));
        pr.num_chars = 1;
        pr.chardata_for_range = &chars[size_t(k)];
        pr.h_oversample = pr.v_oversample = 1;
        // On failure the slot keeps its advance and an empty box, so the text still leaves room
        // for the glyph.
        if (!stbtt_PackFontRangesRenderIntoRects(&pack, &info, &pr, 1, &rects[size_t(k)])) return;
        const stbtt_packedchar& g = chars[size_t(k)];
        const int side = texture->width;
        // Copies coverage into the alpha byte alone. The texture and alpha have the same side, so
        // with side 256 the pixel (3, 2) goes from alpha[515] to byte 515 * 4 + 3 = 2063.
        for (int y = g.y0; y < g.y1; ++y)
            for (int x = g.x0; x < g.x1; ++x)
                texture->pixels[(size_t(y) * side + x) * 4 + 3] = alpha[size_t(y) * side + x];
        // GpuCache compares this number with the one it uploaded, so each glyph added makes it
        // send the texture again.
        ++texture->version;
    }
};

struct Font::Impl {
    // stb_truetype reads glyphs straight from these bytes, so they must stay unchanged for as long
    // as info is in use.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool loaded = false;
    std::map<int, Atlas> atlases;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::string Font::FindSystemFont(bool bold) {
    // Returned without checking the file, and for both weights, so bold and regular text then
    // share one font.
    if (const char* env = std::getenv("GAME_FONT"); env && *env) return env;
    const char* regular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                             "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
    const char* heavy[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};
    for (const char* p : bold ? heavy : regular)
        if (std::ifstream(p).good()) return p;
    // Without a bold file the regular one serves; the second call has bold false, so it ends
    // there.
    return bold ? FindSystemFont(false) : "";
}

// A path that can't be opened leaves the current font as it was. Once the file opens, the old font
// is gone even if the new bytes turn out not to be a font.
bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    impl_->atlases.clear();
    impl_->loaded =
        !impl_->data.empty() &&
        stbtt_InitFont(&impl_->info, impl_->data.data(), stbtt_GetFontOffsetForIndex(impl_->data.data(), 0));
    return impl_->loaded;
}

bool Font::loaded() const {
    return impl_->loaded;
}

int Font::SnappedSize(float pixelSize) {
    // Picks the first size not below the one asked for: 20.5 gives 24, and anything above 96 gives
    // 96.
    for (int size : kSnapSizes)
        if (pixelSize <= float(size)) return size;
    return kSnapSizes[std::size(kSnapSizes) - 1];
}

platform::TexturePtr Font::WarmSnappedSize() {
    // Each call builds at most one atlas, so the cost can be spread over frames by calling until
    // null comes back.
    if (!impl_->loaded) return nullptr;
    for (int size : kSnapSizes)
        if (!impl_->atlases.count(size)) {
            // Whole, so a label drawn with it mid-drive never sends the atlas again.
            Atlas& a = AtlasFor(float(size));
            a.RasteriseAll(impl_->info);
            return a.texture;
        }
    return nullptr;
}

// Finds or builds the atlas for a size. Map nodes don't move, so the reference stays valid while
// other sizes are added, until Load clears them. Unsnapped, 30.4 uses the atlas of 30 at scale
// 1.013; snapped, it uses 32 at 0.95.
Font::Atlas& Font::AtlasFor(float pixelSize) {
    int key =
        snapping_ ? SnappedSize(pixelSize) : std::clamp(static_cast<int>(std::lround(pixelSize)), 6, 160);
    auto it = impl_->atlases.find(key);
    if (it != impl_->atlases.end()) return it->second;
    Atlas& a = impl_->atlases[key];
    a.pixelSize = float(key);
    int total = 0;
    for (const Range& r : kRanges) total += r.count;
    a.chars.assign(total, stbtt_packedchar{});
    a.alias.assign(total, -1);
    a.drawn.assign(total, false);
    // With no font the metrics and advances stay zero and the texture null, which Draw checks for.
    if (!impl_->loaded) return a;

    const stbtt_fontinfo& info = impl_->info;
    float scale = stbtt_ScaleForPixelHeight(&info, a.pixelSize);
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // The font's descent is normally negative, which is why line heights subtract it.
    a.ascent = asc * scale, a.descent = desc * scale, a.lineGap = gap * scale;

    // Every glyph's place is settled now, so one drawn later never moves those drawn before; but a glyph
    // is rasterised only when first drawn: most screens use a few dozen of the several hundred.
    for (int side = 256; side <= 4096; side *= 2) {
        // The packer keeps this buffer's address, so alpha must not be resized again until
        // PackEnd.
        a.alpha.assign(size_t(side) * side, 0);
        if (!stbtt_PackBegin(&a.pack, a.alpha.data(), side, side, 0, 1, nullptr)) break;
        a.packing = true;
        a.rects.assign(size_t(total), stbrp_rect{});
        size_t base = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range pr{};
            pr.font_size = a.pixelSize;
            pr.first_unicode_codepoint_in_range = int(r.first);
            pr.num_chars = r.count;
            pr.chardata_for_range = &a.chars[base];
            // One range per call: the font's missing-glyph box is kept once per range, as drawn before.
            stbtt_PackFontRangesGatherRects(&a.pack, &info, &pr, 1, &a.rects[base]);
            base += size_t(r.count);
        }
        stbtt_PackFontRangesPackRects(&a.pack, a.rects.data(), total);
        const bool fits =
            std::all_of(a.rects.begin(), a.rects.end(), [](const stbrp_rect& r) { return r.was_packed; });
        // Doubles the side until every glyph fits. At 4096 the result is kept regardless, and
        // glyphs left without a place show as gaps.
        if (!fits && side < 4096) {
            stbtt_PackEnd(&a.pack);
            a.packing = false;
            continue;
        }
        a.texture = std::make_shared<platform::Texture>("font" + std::to_string(key), side, side);
        a.texture->repeat = false;
        for (size_t i = 3; i < a.texture->pixels.size(); i += 4) a.texture->pixels[i] = 0;
        break;
    }
    // Advances for measuring without drawing; a glyph the font lacks stands for the range's box glyph.
    size_t base = 0;
    for (const Range& r : kRanges) {
        int box = -1;
        for (int j = 0; j < r.count; ++j) {
            const int k = int(base) + j, glyph = stbtt_FindGlyphIndex(&info, int(r.first) + j);
            int advance = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
            a.chars[size_t(k)].xadvance = scale * advance;
            if (glyph != 0) continue;
            // The first missing glyph of a run that was given a rectangle becomes its box, and
            // later missing ones point to it. The search restarts for each run, matching the one
            // box packed per run.
            if (box < 0 && !a.rects.empty() && a.rects[size_t(k)].w > 0)
                box = k;
            else
                a.alias[size_t(k)] = box;
        }
        base += size_t(r.count);
    }
    return a;
}

float Font::LineHeight(float pixelSize) {
    Atlas& a = AtlasFor(pixelSize);
    float s = pixelSize / a.pixelSize;
    return (a.ascent - a.descent + a.lineGap) * s;
}

float Font::MeasureLine(const std::string& utf8, float pixelSize) {
    Atlas& a = AtlasFor(pixelSize);
    float s = pixelSize / a.pixelSize, w = 0;
    for (uint32_t cp : DecodeUtf8(utf8))
        if (const stbtt_packedchar* g = a.Glyph(cp, impl_->info, false)) w += g->xadvance * s;
    return w;
}

// Counts code points, not bytes: in "año", chars = 2 gives the width of "añ", though that is three
// bytes. Counts past the end give the full width, negative ones 0.
float Font::CaretOffset(const std::string& utf8, int chars, float pixelSize) {
    Atlas& a = AtlasFor(pixelSize);
    float s = pixelSize / a.pixelSize, w = 0;
    auto cps = DecodeUtf8(utf8);
    for (int i = 0; i < chars && i < int(cps.size()); ++i)
        if (const stbtt_packedchar* g = a.Glyph(cps[i], impl_->info, false)) w += g->xadvance * s;
    return w;
}

std::vector<std::string> Font::WrapLines(const std::string& utf8, float pixelSize, float width, bool wrap) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each newline starts a paragraph, and empty ones are kept, so an empty string gives one empty
    // line.
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || MeasureLine(para, pixelSize) <= width) {
            lines.push_back(para);
        } else {
            // Greedy word wrap; a single word wider than the box stays on its own line.
            std::string line;
            size_t p = 0;
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                std::string candidate = line.empty() ? word : line + " " + word;
                // With characters 10 wide and a box of 80, "one two" (70) fits but "one two three"
                // (130) does not, so "three" starts a new line.
                if (!line.empty() && MeasureLine(candidate, pixelSize) > width) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

void Font::Draw(UiDrawList& list, const std::string& utf8, float pixelSize, const Rect& box,
                platform::TextAnchor anchor, const Color& color, bool wrap) {
    if (utf8.empty() || pixelSize <= 0 || !impl_->loaded) return;
    Atlas& a = AtlasFor(pixelSize);
    if (!a.texture) return;
    float s = pixelSize / a.pixelSize;
    float lineH = (a.ascent - a.descent + a.lineGap) * s;
    auto lines = WrapLines(utf8, pixelSize, box.size().x, wrap);
    // The gap below the last line is left out, so centred text sits evenly: three lines of 20 with
    // a gap of 2 make 58.
    float blockH = lineH * lines.size() - a.lineGap * s;

    // Relies on the anchors being numbered row by row, left to right: 5 gives column 2 and row 1,
    // right-aligned at mid-height.
    int col = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;  // row 0 is upper
    float top = row == 0 ? box.max.y : row == 1 ? box.center().y + blockH / 2 : box.min.y + blockH;
    float tw = float(a.texture->width), th = float(a.texture->height);

    for (size_t li = 0; li < lines.size(); ++li) {
        float w = MeasureLine(lines[li], pixelSize);
        float x = col == 0 ? box.min.x : col == 1 ? box.center().x - w / 2 : box.max.x - w;
        float baseline = top - a.ascent * s - lineH * li;
        for (uint32_t cp : DecodeUtf8(lines[li])) {
            const stbtt_packedchar* g = a.Glyph(cp, impl_->info, true);
            if (!g) continue;
            // Glyphs without ink, such as the space, add no quad and only move x on.
            if (g->x1 > g->x0) {
                // The font's offsets and the texture run downwards while the box runs upwards, so
                // yoff2 gives the lower edge and y1 goes with it in the texture coordinates.
                Rect r{{x + g->xoff * s, baseline - g->yoff2 * s},
                       {x + g->xoff2 * s, baseline - g->yoff * s}};
                list.Quad(r, color, a.texture, {g->x0 / tw, g->y1 / th}, {g->x1 / tw, g->y0 / th});
            }
            x += g->xadvance * s;
        }
    }
}

}  // namespace render
