/*
 * Builds the garage's runtime content from the catalogue: wheel models, tyre and vinyl textures,
 * and for each car its model, record and visual resources. Materials and textures come first
 * because the wheels and cars refer to them. The cars, records and vehicles lists are filled in
 * the same loop, so one index means the same car in all three.
 */
#include "garage/GarageContent.h"

#include "garage/CarBuilder.h"
#include "garage/Data_Info_Handler.h"
#include "garage/WheelModelBuilder.h"

using namespace platform;

namespace {

Color Paint(const CatalogueEntries& catalogue, BodyColorValue c) {
    // A negative value becomes a huge size_t and fails the range test, so it ends in the default
    // colour, as an unreadable colour string does.
    const size_t i = static_cast<size_t>(c);
    return i < catalogue.colours.size()
               ? Data_Info_Handler::GetColorFromString(catalogue.colours[i]).value_or(Color())
               : Color();
}

// A small garage-list icon: the car's paint with a darker cabin band.
SpritePtr MakeIcon(const std::string& name, const Color& paint) {
    // The painter captures the colour by value, so it does not depend on the caller's Color still
    // existing when it runs.
    auto tex = Texture::Deferred("Icon_" + name, 32, 32, [paint](Texture& t) {
        const Color cabin(paint.r * 0.35f, paint.g * 0.35f, paint.b * 0.35f, 1);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                // The body covers 28 by 10 pixels and the cabin 14 by 7 next to it; the rest stays
                // transparent.
                bool body = y >= 8 && y < 18 && x >= 2 && x < 30;
                bool top = y >= 18 && y < 25 && x >= 9 && x < 23;
                t.SetPixel(x, y, body ? paint : top ? cabin : Color(0, 0, 0, 0));
            }
    });
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Icon_" + name;
    sprite->texture = tex;
    return sprite;
}

}  // namespace

std::shared_ptr<GarageContent> GarageContent::Make(const CatalogueEntries& catalogue) {
    return Make(catalogue, CatalogueShapes::Make(catalogue));
}

std::shared_ptr<GarageContent> GarageContent::Make(const CatalogueEntries& catalogue,
                                                   CatalogueShapes shapes) {
    auto content = std::make_shared<GarageContent>();
    content->PathName = catalogue.PathName;
    auto garage = std::make_shared<GarageData>();
    garage->SavedWheelIndex = catalogue.SavedWheelIndex;
    // Filled by position, 0 to BlackColorValue and 8 to YellowColorValue. Paint indexes the same
    // list by BodyColorValue, so the orders must agree.
    std::string* colours[] = {&garage->BlackColorValue,  &garage->WhiteColorValue, &garage->GrayColorValue,
                              &garage->GoldColorValue,   &garage->GreenColorValue, &garage->RedColorValue,
                              &garage->OrangeColorValue, &garage->BlueColorValue,  &garage->YellowColorValue};
    for (size_t i = 0; i < catalogue.colours.size(); ++i) *colours[i] = catalogue.colours[i];

    content->tireMaterial = std::make_shared<Material>("Tyres");
    for (const TreadDesign& t : catalogue.tyres) {
        content->TireTextures.push_back(TreadTextures::MakeAlbedo(t));
        content->TireNormalMap.push_back(TreadTextures::MakeNormalMap(t));
    }
    // Needs at least one tyre in the catalogue, as front() on an empty vector is undefined.
    content->tireMaterial->SetMainTexture(content->TireTextures.front());
    content->rimMaterial = std::make_shared<Material>("Rims");
    content->rimMaterial->SetColor(Color(0.75f, 0.75f, 0.78f, 1));
    content->rimMaterial->SetFloat("_Glossiness", 0.7f);
    for (size_t i = 0; i < catalogue.wheels.size(); ++i) {
        const WheelEntry& w = catalogue.wheels[i];
        // Wheels beyond the prepared shapes get a null pointer here; the cars below have no such
        // fallback and need one shape each.
        std::shared_ptr<const WheelShapes> made = i < shapes.wheels.size() ? shapes.wheels[i] : nullptr;
        garage->wheels.push_back(
            {WheelModelBuilder::Make(w, content->rimMaterial, content->tireMaterial, std::move(made)),
             w.price});
    }

    std::vector<TexturePtr> vinylTextures;
    // Each design is made once; cars that list the same vinyl share its texture.
    for (const VinylDesign& v : catalogue.vinyls) vinylTextures.push_back(VinylTextures::Make(v));

    for (size_t i = 0; i < catalogue.cars.size(); ++i) {
        const CarEntry& car = catalogue.cars[i];
        // A copy, so changes to the record leave the catalogue entry as it was. The same pointer
        // goes to CarBuilder and into records.
        auto record = std::make_shared<VehicleData>(car.record);
        Vehicle v;
        v.Name = car.record.VehicleName;
        v.BodyMaterial = std::make_shared<Material>("Body_" + car.record.name);
        v.BodyMaterial->SetColor(Paint(catalogue, car.record.BodyColor));
        v.icon_PNG = MakeIcon(car.record.name, v.BodyMaterial->color());
        v.SmokeMaterial = std::make_shared<Material>("Smoke_" + car.record.name);
        // Every wheel model carries the one rim material, so a rim colour shows on whichever rims are fitted.
        v.RimMaterial = content->rimMaterial;
        v.NeonMaterial = std::make_shared<Material>("Neon_" + car.record.name);
        // The car's numbers index the catalogue's vinyls and must lie within that list.
        for (int index : car.vinyls) v.Vinyls.push_back(vinylTextures[static_cast<size_t>(index)]);
        garage->Cars.push_back(
            CarBuilder::Make(car, std::move(shapes.cars[i]), record, static_cast<int>(i), v.BodyMaterial));
        content->records.push_back(record);
        // The move comes last because CarBuilder still needs v.BodyMaterial above.
        content->vehicles.push_back(std::move(v));
    }
    content->garageData = garage;
    return content;
}
