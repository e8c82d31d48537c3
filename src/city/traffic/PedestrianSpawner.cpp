/*
 * Gathers the graph's links once at Start as ordered node pairs, then gives each new walker a link
 * drawn at random. Draws are independent, so several walkers can share a link.
 */
#include "city/traffic/PedestrianSpawner.h"

#include "city/traffic/LaneGraph.h"
#include "city/traffic/Pedestrian.h"
#include "platform/Engine.h"

namespace platform {

void PedestrianSpawner::Start() {
    LaneGraph* g = paths.get();
    if (!g || g->nodeCount() < 2) return;
    std::vector<std::pair<int, int>> links;
    for (int a = 0; a < g->nodeCount(); ++a)
        for (int b : g->Links(a)) links.emplace_back(a, b);
    if (links.empty()) return;
    for (int i = 0; i < count; ++i) {
        auto [a, b] = links[static_cast<size_t>(Random::Range(0, static_cast<int>(links.size())))];
        GameObject* p = pedestrianTemplate ? GameObject::Instantiate(pedestrianTemplate, gameObject())
                                           : GameObject::Create("Pedestrian", gameObject());
        if (!p) continue;
        auto* walker = p->GetComponent<Pedestrian>();
        // A template that brings its own walker keeps it, and its ragdoll too unless
        // ragdollTemplate is set.
        if (!walker) walker = p->AddComponent<Pedestrian>();
        walker->paths = paths;
        walker->walkSpeed = walkSpeed;
        walker->sideOffset = g->laneOffset;
        if (ragdollTemplate) walker->ragdoll = ragdollTemplate;
        // A random fraction spreads walkers along links instead of bunching them at the nodes.
        walker->PlaceOnLink(a, b, Random::Range(0.0f, 1.0f));
    }
}

}  // namespace platform
