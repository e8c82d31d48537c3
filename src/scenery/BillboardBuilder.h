#pragma once
#include <array>
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "scenery/OperationDirection.h"

class RotatingBillboardScript;

// A roadside billboard of turning slats on two legs, showing three adverts. The picture faces the
// billboard's back (-z), where a viewer standing in front of it is.
class BillboardBuilder {
public:
    struct Options {
        int slats = 5;
        float width = 10;  // of the whole picture, metres
        float height = 4;
        float legHeight = 3;
        ::OperationDirection order = ::OperationDirection::LeftToRight;
        std::array<int, 3> adverts{0, 8, 9};  // SceneryArt::Advert indexes
        bool cycleOrders = true;              // step through every order, one a turn
        bool showOrder = false;               // name the order on a label over the billboard
        float waitBeforeTurn = 5;
    };
    static RotatingBillboardScript* Build(platform::GameObject* parent, const std::string& name,
                                          const platform::Vec3& position, float yaw, const Options& options);
    // The slat mesh for slat i of n: three faces (sub-meshes 0, 1, 2), each showing its strip of a picture.
    static platform::MeshPtr SlatMesh(int n, int i, float faceWidth, float height);
};
