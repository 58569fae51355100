#pragma once
// What a caller gives a particle system to add one emitter: the template kind, the look
// (texture, render setting, quad rectangle), where it spawns, and over what region.
#include <string>

#include "qmxmath/AABBox3.h"
#include "qmxmath/Rect2.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {

// Spawn areas (mType).
constexpr int kEmiterSpawnPoint = 0;   // at the start position (plus the template's area)
constexpr int kEmiterSpawnRegion = 8;  // anywhere over the region's x/z extent, at the start height

class CBaseParamInitEmiter {
public:
    std::wstring mKind = L"TBaseEmiter";             // template in "Data\Particles\Emiters.xml"
    std::wstring mTexture;                           // empty: the template's
    std::wstring mRenderSeting;                      // empty: the template's
    qmxmath::Rect2 mRect{-8.0f, -8.0f, 8.0f, 8.0f};  // one particle's quad at size factor 1
    int mType = kEmiterSpawnPoint;
    qmxmath::Vec3 mStartPosition;
    qmxmath::AABBox3 mRegion;
};

}  // namespace qmxgame
