#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/UI.h"
#include "render/UiDrawList.h"

namespace render {

// A TrueType font rasterised on demand into one atlas per pixel size (white, coverage in alpha).
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The first readable font among the usual system locations (GAME_FONT overrides). Empty if none.
    static std::string FindSystemFont(bool bold);
    bool Load(const std::string& path);
    bool loaded() const;

    // Width of one line of text (no wrapping).
    float MeasureLine(const std::string& utf8, float pixelSize);
    float LineHeight(float pixelSize);
    // Appends the text's glyph quads, wrapped to the box width when wrap is set and aligned in the box.
    void Draw(UiDrawList& list, const std::string& utf8, float pixelSize, const Rect& box,
              platform::TextAnchor anchor, const Color& color, bool wrap = true);
    // Splits text into the lines Draw would produce.
    std::vector<std::string> WrapLines(const std::string& utf8, float pixelSize, float width, bool wrap);
    // x offset of the caret placed before character index `chars` of a single line.
    float CaretOffset(const std::string& utf8, int chars, float pixelSize);

    // Labels in the world change size every frame as the camera moves. While snapping is on, text is
    // rasterised at the nearest larger of a few sizes and scaled to the size asked for, so a label
    // coming closer does not build (and upload) a new atlas for every pixel size it passes through.
    void SetSnapping(bool on) { snapping_ = on; }
    // Builds one atlas of the snapped sizes not yet built and returns its texture (null once every one
    // is built). Frames with time to spare (behind a full-screen panel) call it and upload the texture,
    // so labels never stall a driving frame.
    platform::TexturePtr WarmSnappedSize();
    // The size text of pixelSize is rasterised at while snapping.
    static int SnappedSize(float pixelSize);

private:
    struct Atlas;
    struct Impl;
    Atlas& AtlasFor(float pixelSize);
    std::unique_ptr<Impl> impl_;
    bool snapping_ = false;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace render
