// The step engine's fader: one second to black over the main menu or the game, and one
// second back to clear over the main menu.
#include "Logic/Logic.h"
#include "qmxgame/StaticObject3D.h"

void CLogic::FadeOut() {
    FaderDirection = 1;
    FaderAlpha = 0.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(0.0f);
}

void CLogic::FadeIn() {
    FaderDirection = -1;
    FaderAlpha = 1.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(1.0f);
}

bool CLogic::UpdateFade(float dt) {
    if (FaderDirection == 0)
        return false;
    bool running = true;
    if (FaderDirection == 1) {
        FaderAlpha += dt;
        if (FaderAlpha >= 1.0f) {
            FaderAlpha = 1.0f;
            FaderDirection = 0;
            running = false;
        }
    } else {
        FaderAlpha -= dt;
        if (FaderAlpha <= 0.0f) {
            FaderAlpha = 0.0f;
            FaderDirection = 0;
            running = false;
        }
    }
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(FaderAlpha);
    return running;
}

void CLogic::RenderFade() {
    if (FaderDirection != 0 && FaderQuad != nullptr)
        FaderQuad->Render();
}
