/*
 * Moves its object to the player's position plus offset on each update.
 */
#include "missions/ArrowFollow.h"

#include "platform/GameObject.h"

using namespace platform;

void ArrowFollow::Update() {
    if (GameObject* player = GameObject::FindWithTag("Player"))
        transform().SetPosition(player->transform().position() + offset);
}
