#pragma once
// The scene light: one light handed to the render system when it is enabled.
#include "qmxcore/RenderTypes.h"
#include "qmxgame/BaseObject.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {

class CLight : public CBaseObject {
public:
    explicit CLight(CGameCore* gameCore);
    ~CLight() override;

    void SetType(int type) { mLight.type = type; }
    void SetDiffuse(const qmxcore::SColorValue& color) { mLight.diffuse = color; }
    void SetAmbient(const qmxcore::SColorValue& color) { mLight.ambient = color; }
    void SetSpecular(const qmxcore::SColorValue& color) { mLight.specular = color; }
    void SetDirection(const qmxmath::Vec3& direction);
    void SetPosition(const qmxmath::Vec3& position);
    void SetRange(float range) { mLight.range = range; }
    void SetAttenuation(float a0, float a1, float a2);
    // Enabling hands the light to the render system.
    void SetEnable(int enable);
    const qmxcore::SLight& GetLight() const { return mLight; }

private:
    qmxcore::SLight mLight;
};

}  // namespace qmxgame
