/*
 * Compares a cached world position with the one the transform computes, while objects move, turn,
 * grow and change parent. The two caches live through the whole list of changes, so a value that
 * is not refreshed shows up as a mismatch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "missions/CachedPosition.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

TEST(CachedPositionTest, FollowsEveryChangeUpTheChain) {
    Engine engine;
    GameObject* root = GameObject::Create("Course");
    GameObject* mid = GameObject::Create("Section", root);
    GameObject* gate = GameObject::Create("Gate", mid);
    GameObject* other = GameObject::Create("Elsewhere");
    // Placed far from the course, so that moving the gate under it really changes the gate's world
    // position.
    other->transform().SetPosition(Vec3(-40, 2, 9));
    // Eight levels down: deeper than the cache holds.
    GameObject* deep = gate;
    for (int i = 0; i < 6; ++i) {
        deep = GameObject::Create("Level", deep);
        // Each level adds an offset of its own, so a turn or a change of scale higher up also
        // shows at the deep end.
        deep->transform().SetLocalPosition(Vec3(1, 0, 0));
    }
    gate->transform().SetLocalPosition(Vec3(3, 0, 7));
    CachedPosition atGate, atDeep;
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"nothing", [] {}},
        {"the gate moves", [&] { gate->transform().SetLocalPosition(Vec3(5, 1, 7)); }},
        {"its parent turns", [&] { mid->transform().SetLocalRotation(math::Euler(0, 90, 0)); }},
        {"the course moves", [&] { root->transform().SetPosition(Vec3(100, 0, -20)); }},
        {"the course grows", [&] { root->transform().SetLocalScale(Vec3(2, 2, 2)); }},
        {"the gate changes parent", [&] { gate->transform().SetParent(&other->transform()); }},
        {"its new parent moves", [&] { other->transform().SetPosition(Vec3(0, 0, 0)); }},
        {"the old course moves", [&] { root->transform().SetPosition(Vec3(7, 7, 7)); }},
    };
    // The changes add up and their order matters: by the last one the gate has left the course, so
    // moving the course must no longer carry it along.
    for (const auto& [what, change] : changes) {
        change();
        // The first read has to notice the change, and the second repeats it with nothing changed
        // in between.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(atGate.Of(gate->transform()), gate->transform().position()) << what;
            EXPECT_EQ(atDeep.Of(deep->transform()), deep->transform().position()) << what;
        }
    }
}
