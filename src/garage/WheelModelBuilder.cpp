/*
 * Turns a catalogue entry into a WheelModel whose template builds the wheel's object tree on
 * demand. The template holds a shared LazyShapes, so the first build makes the meshes and later
 * builds reuse them, unless they were supplied ahead. Each tree gives its TireWidth the rim and
 * the tyre objects that wheel fitting later scales and switches.
 */
#include "garage/WheelModelBuilder.h"

#include "garage/RimMesh.h"
#include "garage/TireWidth.h"
#include "garage/TyreMesh.h"

using namespace platform;

namespace {
// The wheel's meshes are made when the wheel is first built and shared by every copy of the model.
struct LazyShapes {
    WheelEntry entry;
    bool made = false;
    WheelShapes shapes;

    const WheelShapes& Get() {
        if (!made) {
            shapes = WheelShapes::Make(entry);
            made = true;
        }
        return shapes;
    }
};
}  // namespace

WheelModelPtr WheelModelBuilder::Make(const WheelEntry& entry, MaterialPtr rimMaterial,
                                      MaterialPtr tireMaterial,
                                      std::shared_ptr<const WheelShapes> madeAhead) {
    // Made on the first call and shared by the wheels of every model, so changing it changes all
    // their discs.
    static MaterialPtr brakeMaterial = [] {
        auto m = std::make_shared<Material>("Brake");
        m->SetColor(Color(0.3f, 0.3f, 0.32f, 1));
        m->SetFloat("_Glossiness", 0.4f);
        return m;
    }();
    // Held by pointer so that copies of the template share one set of meshes; captured by value,
    // each copy would carry its own made flag.
    auto lazy = std::make_shared<LazyShapes>();
    lazy->entry = entry;
    if (madeAhead) {
        lazy->shapes = *madeAhead;
        lazy->made = true;
    }

    Template build = [name = entry.name, lazy, rimMaterial, tireMaterial]() {
        const WheelShapes& shapes = lazy->Get();
        const std::vector<MeshPtr>& tyres = shapes.tyres;
        const std::vector<MeshPtr>& sidewalls = shapes.sidewalls;
        GameObject* root = GameObject::Create("Wheel_" + name);
        auto* width = root->AddComponent<TireWidth>();
        GameObject* rimObj = GameObject::Create("Rim", root);
        auto* rr = rimObj->AddComponent<MeshRenderer>();
        rr->mesh = shapes.rim;
        rr->SetMaterial(rimMaterial);
        width->Rim = rimObj;
        // Parented to the rim, so the disc follows the rim's scale when the width level changes.
        GameObject* disc = GameObject::Create("BrakeDisc", rimObj);
        auto* dr = disc->AddComponent<MeshRenderer>();
        dr->mesh = shapes.brake;
        dr->SetMaterial(brakeMaterial);
        for (size_t level = 0; level < tyres.size(); ++level) {
            GameObject* t = GameObject::Create("Tyre_" + std::to_string(level), root);
            auto* tr = t->AddComponent<MeshRenderer>();
            tr->mesh = tyres[level];
            tr->SetMaterial(tireMaterial);
            auto* sr = GameObject::Create("Sidewall", t)->AddComponent<MeshRenderer>();
            // Sidewalls are looked up by tyre level, so that list must be at least as long as the
            // tyres list.
            sr->mesh = sidewalls[level];
            sr->SetMaterial(TyreMesh::SidewallMaterial());
            t->SetActive(level == 0);
            // Pushed in level order, so the position in Width equals the width level.
            width->Width.emplace_back(t);
        }
        return root;
    };
    auto model = std::make_shared<WheelModel>(entry.name, std::move(build));
    model->style = entry.style;
    model->spokes = entry.spokes;
    return model;
}
