#include "garage/WheelModelBuilder.h"

#include "garage/RimMesh.h"
#include "garage/TireWidth.h"
#include "garage/TyreMesh.h"

using namespace platform;

WheelModelPtr WheelModelBuilder::Make(const WheelEntry& entry, MaterialPtr rimMaterial,
                                      MaterialPtr tireMaterial) {
    return Make(entry, WheelShapes::Make(entry), std::move(rimMaterial), std::move(tireMaterial));
}

WheelModelPtr WheelModelBuilder::Make(const WheelEntry& entry, WheelShapes shapes, MaterialPtr rimMaterial,
                                      MaterialPtr tireMaterial) {
    // Meshes are made once and shared by every copy of the model.
    MeshPtr rim = std::move(shapes.rim);
    MeshPtr brake = std::move(shapes.brake);
    static MaterialPtr brakeMaterial = [] {
        auto m = std::make_shared<Material>("Brake");
        m->SetColor(Color(0.3f, 0.3f, 0.32f, 1));
        m->SetFloat("_Glossiness", 0.4f);
        return m;
    }();
    std::vector<MeshPtr> tyres = std::move(shapes.tyres), sidewalls = std::move(shapes.sidewalls);

    Template build = [name = entry.name, rim, brake, tyres, sidewalls, rimMaterial, tireMaterial]() {
        GameObject* root = GameObject::Create("Wheel_" + name);
        auto* width = root->AddComponent<TireWidth>();
        GameObject* rimObj = GameObject::Create("Rim", root);
        auto* rr = rimObj->AddComponent<MeshRenderer>();
        rr->mesh = rim;
        rr->SetMaterial(rimMaterial);
        width->Rim = rimObj;
        GameObject* disc = GameObject::Create("BrakeDisc", rimObj);
        auto* dr = disc->AddComponent<MeshRenderer>();
        dr->mesh = brake;
        dr->SetMaterial(brakeMaterial);
        for (size_t level = 0; level < tyres.size(); ++level) {
            GameObject* t = GameObject::Create("Tyre_" + std::to_string(level), root);
            auto* tr = t->AddComponent<MeshRenderer>();
            tr->mesh = tyres[level];
            tr->SetMaterial(tireMaterial);
            auto* sr = GameObject::Create("Sidewall", t)->AddComponent<MeshRenderer>();
            sr->mesh = sidewalls[level];
            sr->SetMaterial(TyreMesh::SidewallMaterial());
            t->SetActive(level == 0);
            width->Width.emplace_back(t);
        }
        return root;
    };
    auto model = std::make_shared<WheelModel>(entry.name, std::move(build));
    model->style = entry.style;
    model->spokes = entry.spokes;
    return model;
}
