#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "WindowTest.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Quality.h"
#include "platform/UI.h"
#include "render/ImageCheck.h"
#include "render/Window.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// A lit, shadowed box behind the interface: a veil and a sprite, a dim over the window, the dialog's
// opaque box, a second dim and dialog over the first and a translucent strip across its edge. Skipping
// what the dialogs hide (the interface under them, the 3D pixels under their boxes) and folding the dims
// into what lies under them must leave the picture as it was (to the rounding of a blend or two), at
// every way the 3D picture is made.
struct HiddenPixels : testing_support::WindowTest {
    void SetUp() override {
        host = testing_support::StartEngineForWindow();
        PlaceCamera(Vec3(0, 2, -8), Vec3(0, 0.5f, 0), Color(0.3f, 0.5f, 0.8f, 1));
        GameObject* sun = GameObject::Create("Sun");
        sun->transform().SetRotation(glm::angleAxis(0.9f, glm::normalize(Vec3(1, 0.3f, 0))));
        sun->AddComponent<Light>()->shadows = true;
        PlaceBox("Floor", Vec3(0, -0.5f, 0), Vec3(20, 1, 20), Color(0.4f, 0.45f, 0.4f, 1));
        PlaceBox("Box", Vec3(-1, 0.75f, 0), Vec3(1.5f, 1.5f, 1.5f), Color(0.8f, 0.2f, 0.1f, 1));

        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        // A tinted veil over the whole view, then a striped sprite, both under the dialogs' dims.
        Panel(canvas, "Veil", Vec2(0), Vec2(0), Color(0.06f, 0.08f, 0.12f, 0.45f), true);
        auto stripes = std::make_shared<Texture>("stripes", 8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                stripes->SetPixel(x, y, x < 4 ? Color(1, 0.8f, 0.1f, 1) : Color(0.1f, 0.3f, 1, 1));
        GameObject* sprite = Panel(canvas, "Sprite", Vec2(-500, 250), Vec2(160, 120), Color::White(), false);
        sprite->GetComponent<Image>()->sprite = std::make_shared<Sprite>(Sprite{"stripes", stripes});
        Panel(canvas, "Dim", Vec2(0), Vec2(0), Color(0, 0, 0, 0.5f), true);
        Panel(canvas, "Dialog", Vec2(0, 0), Vec2(600, 360), Color(0.15f, 0.17f, 0.2f, 1), false);
        Panel(canvas, "Dim2", Vec2(0), Vec2(0), Color(0.05f, 0, 0.1f, 0.4f), true);
        Panel(canvas, "Dialog2", Vec2(0, 0), Vec2(600, 360), Color(0.2f, 0.2f, 0.25f, 1), false);
        Panel(canvas, "Strip", Vec2(300, 0), Vec2(80, 600), Color(1, 1, 1, 0.3f), false);
    }
    static GameObject* Panel(GameObject* canvas, const char* name, Vec2 at, Vec2 size, Color c,
                             bool stretch) {
        GameObject* go = GameObject::Create(name, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        stretch ? rt->SetStretch() : rt->SetCentered(at, size);
        go->AddComponent<Image>()->color = c;
        return go;
    }
    // Each way of making the 3D picture, drawn by one window with or without skipping what is hidden:
    // the third frame at each, read back.
    void ShootEveryWay(bool skipHidden, std::vector<render::RgbaImage>& images) {
        render::WindowOptions options = Scripted();
        options.adaptiveScale = false;
        options.skipHidden = skipHidden;
        OpenWindow(0, options);
        if (IsSkipped()) return;
        for (const Way& w : kWays) {
            QualitySettings::SetQualityLevel(w.level);
            QualitySettings::SetAntiAliasing(w.samples);
            const std::string path = shots.str() + "/" + std::to_string(w.level) + "_" +
                                     std::to_string(w.samples) + (skipHidden ? "_skipped.png" : "_all.png");
            ASSERT_NO_FATAL_FAILURE(Frames(3, path));
            images.emplace_back();
            ASSERT_TRUE(render::ReadPng(path, images.back())) << w.what;
        }
        window.reset();
    }

    struct Way {
        int level;  // 5: the window's size; 0: half size
        int samples;
        const char* what;
    };
    static constexpr Way kWays[] = {
        {5, 0, "window size"}, {0, 0, "half size"}, {5, 4, "4x at window size"}, {0, 4, "4x at half"}};
    testing_support::TempDir shots;
};

TEST_F(HiddenPixels, SkippingWhatTheDialogsHideLeavesThePictureAsItWas) {
    std::vector<render::RgbaImage> all, skipped;
    ASSERT_NO_FATAL_FAILURE(ShootEveryWay(false, all));
    if (IsSkipped()) return;
    ASSERT_NO_FATAL_FAILURE(ShootEveryWay(true, skipped));
    for (size_t k = 0; k < std::size(kWays); ++k) {
        SCOPED_TRACE(kWays[k].what);
        EXPECT_EQ(render::ScreenshotProblem(skipped[k], 1280, 720), "");
        ASSERT_EQ(all[k].pixels.size(), skipped[k].pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < all[k].pixels.size(); ++i)
            differing += std::abs(all[k].pixels[i] - skipped[k].pixels[i]) > 3;
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
