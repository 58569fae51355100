#pragma once
// "Back_15_reg_4.xml", the cottage window's close-up: the dark clips fade in over the light
// ones and out again on every look, the class drawing all four; the fade's end opens the
// close-up's find.
#include <array>
#include <cstdint>

#include "Regions/BaseRegion.h"

namespace qmxgame {
class CVideoObject3D;
}

class CRegion_15_4 : public CBaseRegion {
public:
    static constexpr int kVideos = 4;
    // The two light clips, then the two dark ones.
    static const std::array<const wchar_t*, kVideos> kVideoNames;

    explicit CRegion_15_4(qmxgame::CGameCore* gameCore);
    ~CRegion_15_4() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;
    // The clips go: they are forgotten until the next "a_back_start".
    int UnLoad(uint32_t flags) override;

    bool IsRunning() const { return mRunning != 0; }
    // The dark clips' alpha; the region's own alpha stays the base's.
    float GetFadeAlpha() const { return mAlpha; }
    uint8_t GetStep() const { return mStep; }
    qmxgame::CVideoObject3D* GetVideo(int index) const { return mVideos[index]; }

private:
    std::array<qmxgame::CVideoObject3D*, kVideos> mVideos{};
    int mRunning = 0;
    float mAlpha = 0.0f;
    uint8_t mStep = 0;
};
