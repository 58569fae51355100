/*
 * Draws the keypad on top of its S_B55TenjKnopki_01 record: first the windows' content, then the
 * buttons. A running error blink flashes eights in the windows and takes precedence over typed
 * digits, which show while the buttons are active; with neither, nothing is added. Each button
 * picks its model by mState.
 */
#include "Levels/PuzzleCommon.h"
#include "Levels/SRenderObject.h"
#include "Regions/Region_55_2.h"
#include "qmxgame/StaticObject3D.h"

void CRegion_55_2::RenderObject(SRenderObject& record) {
    CBaseRegion::RenderObject(record);
    if (!SameName(record.NameModel, L"S_B55TenjKnopki_01"))
        return;
    if (mBlink > 0.0f) {
        if (BlinkShowsEights())
            for (int w = 0; w < kWindows; ++w)
                if (mDigits[w][8] != nullptr)
                    mDigits[w][8]->Render();
    } else if (mButtonsActive == 1) {
        // An empty window holds -1, which must not be used as an index.
        for (int w = 0; w < mCount && w < kWindows; ++w)
            if (mTyped[w] >= 0 && mDigits[w][mTyped[w]] != nullptr)
                mDigits[w][mTyped[w]]->Render();
    } else {
        return;
    }
    for (CCustomButton& button : mDigitButtons)
        button.Render();
    mEnter.Render();
    mBack.Render();
}

void CRegion_55_2::CCustomButton::Render() {
    switch (mState) {
        case 0:
            if (mModel != nullptr)
                mModel->Render();
            break;
        case 1:
            // Without a hover model the normal one stands in, with a second pass at mGlow when
            // glowRedraw is 1.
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
