#pragma once
// One item of the panel's rows (the inventory strip and the two hidden-object rows). The
// panel allocates all of them once and reuses them.
#include <string>
#include <vector>

#include "qmxmath/Vec3.h"

namespace qmxgame {
class CBaseGeometryObject;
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

// A line of a hidden-object list.
struct SHogLine {
    qmxgame::CGUIBaseObject* label = nullptr;  // "L_Hog_L1".."L_Hog_L8" (or "L_Hog2_L%i"), borrowed
    std::wstring text;
    int empty = 1;
    std::vector<int> pieces;  // numbers of the pieces still to find
    float alpha = 1.0f;
    std::wstring key;  // the object's name in the scene: "THK_" + list + "_%.2d"
};

// The animation of one find: the object pops, the line is struck through, both fade.
struct SMovingText {
    int state = 0;  // 0 pop, 1 strike, 2 fade, 3 finished
    float time = 0.0f;
    float duration = 0.5f;
    std::wstring text;
    qmxmath::Vec3 position;  // of the line's label, with the panel's slide at the find
    qmxgame::CBaseGeometryObject* object = nullptr;  // borrowed
};
