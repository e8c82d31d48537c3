#include "scenery/EnvironmentLoader.h"

#include "platform/GameObject.h"
#include "platform/Resources.h"

using namespace platform;

void EnvironmentLoader::Start() {
    Template environment = Resources::Load(environmentPath);
    if (!environment) return;
    // A template that builds nothing is not a scene object: nothing to place.
    GameObject::Instantiate(environment);
}
