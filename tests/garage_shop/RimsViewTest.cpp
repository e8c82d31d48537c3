#include <gtest/gtest.h>

#include <set>

#include "GarageHost.h"
#include "garage/UltimateGarageCam.h"
#include "garage/VehicleDataManager.h"
#include "platform/Graphics.h"
#include "platform/PlayerPrefs.h"
#include "platform/UI.h"

using namespace platform;

// Opening the rims panel takes the garage camera to the car's front wheel, close enough to see the rim,
// with the wheel in the upper middle of the picture; going back lets the orbit carry on.
TEST(RimsView, TheRimsPanelMovesTheCameraToTheFrontWheelAndBack) {
    for (int car : {0, 1}) {
        SCOPED_TRACE(car);
        GarageHost g;
        g.Browse(car);
        g.Press("Customization_Btn");
        g.Press("RimsCustomization_Btn");
        g.Wait(3);
        Camera* cam = UltimateGarageCam::instance->gameObject()->GetComponent<Camera>();
        ASSERT_NE(cam, nullptr);
        Transform* wheel = VehicleDataManager::instance->transform().Find("WheelModel_FL");
        ASSERT_NE(wheel, nullptr);
        EXPECT_LT(glm::length(cam->transform().position() - wheel->position()), 4.0f);
        Vec3 s = cam->WorldToScreenPoint(wheel->position());
        EXPECT_GT(s.z, 0);
        EXPECT_NEAR(s.x, 640, 200);
        EXPECT_GT(s.y, 300) << "the wheel hides behind the item strip";
        EXPECT_LT(s.y, 620);

        g.Press("RimsCustomizationBack_Btn");
        g.Wait(6);
        EXPECT_GT(glm::length(cam->transform().position() - wheel->position()), 4.5f) << "still at the wheel";
    }
}

// Every rim, tyre, spoiler and scoop button shows a picture of its item, and no two rims look the same.
TEST(RimsView, ShopButtonsShowAPictureOfTheirItem) {
    GarageHost g;
    g.Browse(1);
    g.Press("Customization_Btn");
    std::set<std::vector<uint8_t>> rims;
    const struct {
        const char *panel, *back, *prefix;
    } shops[] = {{"RimsCustomization_Btn", "RimsCustomizationBack_Btn", "Rim_"},
                 {"TiresCustomization_Btn", "TiresCustomizationBack_Btn", "Tire_"},
                 {"SpoilerCustomization_Btn", "SpoilerCustomizationBack_Btn", "Spoiler_"},
                 {"SkooperCustomization_Btn", "SkooperCustomizationBack_Btn", "Skooper_"}};
    for (const auto& shop : shops) {
        SCOPED_TRACE(shop.prefix);
        g.Press(shop.panel);
        int shown = 0;
        for (int i = 0; GameObject* btn = GameObject::Find(shop.prefix + std::to_string(i)); ++i, ++shown) {
            Transform* picture = btn->transform().Find("Picture");
            ASSERT_NE(picture, nullptr) << btn->name;
            auto* image = picture->gameObject()->GetComponent<Image>();
            ASSERT_TRUE(image && image->sprite && image->sprite->texture) << btn->name;
            // Headless nothing is drawn, so nothing is painted yet; the renderer paints it before upload.
            Texture& art = *image->sprite->texture;
            EXPECT_FALSE(art.realised()) << btn->name << " painted when the menu was built";
            art.Realise();
            EXPECT_EQ(art.pixels.size(), size_t(art.width) * art.height * 4) << btn->name;
            if (std::string(shop.prefix) == "Rim_") {
                EXPECT_TRUE(rims.insert(art.pixels).second) << btn->name;
            }
        }
        EXPECT_GT(shown, 0);
        g.Press(shop.back);
    }
}
