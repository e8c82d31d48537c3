#include <gtest/gtest.h>

#include <memory>

#include "WindowTest.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "render/ImageCheck.h"
#include "render/SceneTarget.h"
#include "render/Window.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Two red labels in the world, one behind a wall and one in the open, drawn through the window at every
// way the 3D picture can be made: at the window's size, scaled down, multisampled, and both. The label
// behind the wall must stay hidden and the other must show, whichever way.
struct WorldLabelDepth : testing_support::WindowTest {
    void SetUp() override {
        host = testing_support::StartEngineForWindow();
        PlaceCamera(Vec3(0, 1, -10), Vec3(0, 1, 0), Color(0.1f, 0.1f, 0.4f, 1));
        PlaceBox("Wall", Vec3(-2.5f, 1, 0), Vec3(3, 3, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
        hidden = Label("Hidden", Vec3(-2.5f, 1, 3));
        open = Label("Open", Vec3(2.5f, 1, 3));
        render::WindowOptions options = Scripted();
        options.adaptiveScale = false;
        OpenWindow(0, options);
    }
    static GameObject* Label(const std::string& name, const Vec3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        go->AddComponent<Canvas>()->worldSpace = true;
        go->AddComponent<RectTransform>()->sizeDelta = Vec2(60, 60);
        go->AddComponent<Image>()->color = Color(1, 0, 0, 1);
        return go;
    }
    // The picture's colour where the label's centre is projected.
    static const uint8_t* PixelAt(const render::RgbaImage& img, const GameObject* label) {
        const Vec3 s =
            Camera::main()->WorldToScreenPoint(label->transform().position(), img.width, img.height);
        const int x = static_cast<int>(s.x), y = img.height - 1 - static_cast<int>(s.y);
        return &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
    }
    static bool Red(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

    GameObject* hidden = nullptr;
    GameObject* open = nullptr;
    testing_support::TempDir shots;
};

TEST_F(WorldLabelDepth, ALabelBehindAWallStaysHiddenAtAnyRenderScaleAndSampleCount) {
    const struct {
        int level;  // 5: full size; 0: half size
        int samples;
        const char* what;
    } cases[] = {
        {5, 0, "window size"}, {0, 0, "half size"}, {5, 4, "4x at window size"}, {0, 4, "4x at half"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QualitySettings::SetQualityLevel(c.level);
        QualitySettings::SetAntiAliasing(c.samples);
        const std::string path =
            shots.str() + "/labels_" + std::to_string(c.level) + "_" + std::to_string(c.samples) + ".png";
        ASSERT_NO_FATAL_FAILURE(Frames(3, path));
        ASSERT_TRUE(window->sceneDrawn());
        EXPECT_EQ(window->sceneWidth() < window->width(), c.level == 0);
        render::RgbaImage img;
        ASSERT_TRUE(render::ReadPng(path, img));
        const uint8_t* h = PixelAt(img, hidden);
        const uint8_t* o = PixelAt(img, open);
        EXPECT_FALSE(Red(h)) << "behind the wall: " << int(h[0]) << "," << int(h[1]) << "," << int(h[2]);
        EXPECT_TRUE(Red(o)) << "in the open: " << int(o[0]) << "," << int(o[1]) << "," << int(o[2]);
        // The picture keeps its colours on the way into the window: the blue sky in a corner.
        const uint8_t* sky = &img.pixels[(size_t(img.width) * 8 + 8) * 4];
        EXPECT_GT(int(sky[2]), int(sky[0]) + 25)
            << "sky: " << int(sky[0]) << "," << int(sky[1]) << "," << int(sky[2]);
    }
}

// The window looks once at whether the fast stretch keeps the picture's colours on this host. Programs
// that mix up the channels the way the software renderer was seen to must be caught.
TEST_F(WorldLabelDepth, TheStretchCheckCatchesAStretchThatMixesUpTheChannels) {
    const char* faulty[] = {
        "#version 330 core\nin vec2 vUv;\nout vec4 fragColor;\nuniform sampler2D uPicture;\nuniform vec3 uMul;\n"
        "void main() { fragColor = vec4(texture(uPicture, vUv).bgr * uMul, 1.0); }\n",
        "#version 330 core\nin vec2 vUv;\nout vec4 fragColor;\nuniform sampler2D uPicture;\nuniform vec3 uMul;\n"
        "void main() { fragColor = vec4(texture(uPicture, vUv).bgb * uMul, 1.0); }\n",
    };
    for (const char* fragment : faulty) {
        render::SceneTarget target;
        ASSERT_TRUE(target.Init(fragment));
        EXPECT_FALSE(target.CheckStretch(window->width(), window->height())) << fragment;
        EXPECT_FALSE(target.fastStretch());
    }
}

}  // namespace
