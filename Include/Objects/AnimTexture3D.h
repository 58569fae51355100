#pragma once
// Scene effect "ANIMTEXTURE3D": a mesh of its own drawn with frame after frame of a numbered
// texture series (BaseTexture01, 02, ... until a file is missing, at most 99) at a fixed
// interval, for ever.
#include <vector>

#include "qmxgame/BaseGeometryObject.h"

namespace qmxcore {
class CMesh;
class CTexture;
}  // namespace qmxcore

class CAnimTexture3D : public qmxgame::CBaseGeometryObject {
public:
    static constexpr int kMaxFrames = 99;

    explicit CAnimTexture3D(qmxgame::CGameCore* gameCore);
    ~CAnimTexture3D() override;

    // E_FAIL (logged) without render system, element, NameModel or BaseTexture; a mesh that
    // does not load leaves an empty effect and 0.
    int Load(TiXmlElement* properties, const wchar_t* modelFile, uint32_t flags,
             int extra) override;
    int Load(uint32_t flags) override;
    using qmxgame::CBaseGeometryObject::Load;
    int UnLoad(uint32_t flags) override;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    void SetAlpha(float alpha) override;

    int GetFrameCount() const { return mFrameCount; }
    int GetFrameIndex() const { return mFrameIndex; }
    float GetTimer() const { return mTimer; }
    float GetInterval() const { return mInterval; }
    qmxcore::CMesh* GetMesh() const { return mMesh; }
    const std::vector<qmxcore::CTexture*>& GetFrames() const { return mFrames; }

private:
    std::vector<qmxcore::CTexture*> mFrames;
    float mTimer = 0.0f;
    float mInterval = 0.0f;
    int mFrameIndex = 0;
    int mFrameCount = 0;
    qmxcore::CMesh* mMesh = nullptr;
};
