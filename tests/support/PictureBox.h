#pragma once
// Where a scene's picture stands on a screen of the given size, in rows counted down from the
// top: its model's own box moved to the model's position, the scene risen by `rise`.
#include "qmxgame/BaseObject.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxmath/AABBox3.h"

namespace testing_support {

struct SScreenBox {
    float left, top, right, bottom;
};

// False for an object that is no loaded model or whose model is empty.
inline bool PictureBoxOf(const qmxgame::CBaseObject* object, float width, float height, float rise,
                         SScreenBox& box) {
    const auto* model = dynamic_cast<const qmxgame::CStaticObject3D*>(object);
    if (model == nullptr || !model->IsLoaded())
        return false;
    const qmxmath::AABBox3 own = model->GetAABBox(1);
    if (own.IsEmpty())
        return false;
    const qmxmath::Vec3 at = model->GetPosition3D();
    box = {own.min.x + at.x + width / 2.0f, height / 2.0f - (own.max.z + at.z + rise),
           own.max.x + at.x + width / 2.0f, height / 2.0f - (own.min.z + at.z + rise)};
    return true;
}

}  // namespace testing_support
