#pragma once
// One item of the panel's rows (the inventory strip and the two hidden-object rows). The
// panel allocates all of them once and reuses them.
#include <string>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CGUIBaseObject;
class CStaticObject3D;
}  // namespace qmxgame

struct SPanelItem {
    qmxgame::CStaticObject3D* model = nullptr;       // owned; shares the item's mesh
    qmxgame::CStaticObject3D* smallModel = nullptr;  // owned; hidden-object row only
    std::wstring name;
    std::wstring panelText;
    qmxmath::Vec3 slot;
    qmxmath::Vec3 start;
    qmxmath::Vec3 target;
    qmxmath::Vec3 position;
    int state = 0;  // 0 arriving, 1 resting, 2 being removed, 3 removed, 4 on the cursor
    float time = 0.0f;
    int hovered = 0;
    float glow = 0.0f;

    // Deletes both models.
    void DropModels();
};

// A line of a hidden-object list and a text flying from a found object to its line.
struct SHogLine {
    qmxgame::CGUIBaseObject* label = nullptr;  // "L_Hog_L1".."L_Hog_L8", borrowed
};

struct SMovingText {
    std::wstring text;
    qmxmath::Vec3 from;
    qmxmath::Vec3 to;
    float time = 0.0f;
};
