#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameHost.h"

namespace testing_support {

// The engine alone, for trigger components tried on objects a test makes by hand, with bodies that
// stand in for the player's car (or for anything else) as the triggers see them.
class TaggedBodyTest : public ::testing::Test {
protected:
    // A floating body with a car-sized box, tagged as the player's car or not.
    platform::GameObject* Body(const std::string& tag, const platform::Vec3& at) {
        platform::GameObject* go = platform::GameObject::Create("Body_" + tag);
        go->tag = tag;
        go->AddComponent<platform::Rigidbody>()->useGravity = false;
        go->AddComponent<platform::BoxCollider>()->size = platform::Vec3(1.8f, 1.4f, 4.2f);
        go->transform().SetPosition(at);
        return go;
    }

    GameHost host{GameHost::EngineOnly()};
};

}  // namespace testing_support
