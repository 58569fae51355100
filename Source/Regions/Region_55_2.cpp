#include "Regions/Region_55_2.h"

#include "qmxgame/StaticObject3D.h"

CRegion_55_2::CRegion_55_2(qmxgame::CGameCore* gameCore) : CBaseRegion(gameCore) {}

CRegion_55_2::~CRegion_55_2() {
    Release();
}

int CRegion_55_2::OnAction(const std::wstring& /*name*/, int /*type*/) {
    return 1;
}

void CRegion_55_2::CCustomButton::Render() {
    switch (mState) {
        case 0:
            if (mModel != nullptr)
                mModel->Render();
            break;
        case 1:
            if (mModelOver != nullptr) {
                mModelOver->Render();
            } else if (mModel != nullptr) {
                mModel->Render();
                if (glowRedraw == 1)
                    mModel->RenderAsOverlay(mGlow);
            }
            break;
        case 2:
            if (mModelPressed != nullptr)
                mModelPressed->Render();
            break;
        default:
            break;
    }
}
