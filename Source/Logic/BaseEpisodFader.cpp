// The fader that darkens the screen between the chapter's modes: the game panel's
// full-screen dimming model at the fader's opacity.
#include "Logic/BaseEpisod.h"
#include "qmxgame/StaticObject3D.h"

// Starts from full black and lets UpdateFade lower the opacity. A fade already running is
// replaced, not continued.
void CBaseEpisod::FadeIn(float speed) {
    FaderDirection = -1;
    FaderSpeed = speed;
    FaderAlpha = 1.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(1.0f);
}

void CBaseEpisod::FadeOut(float speed) {
    FaderDirection = 1;
    FaderSpeed = speed;
    FaderAlpha = 0.0f;
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(0.0f);
}

// Returns true while the fade has further to go; the step that reaches the limit already returns
// false. Speed is opacity per unit of dt: at speed 2 a dt of 0.1 moves it by 0.2.
bool CBaseEpisod::UpdateFade(float dt) {
    if (FaderDirection == 0)
        return false;
    if (FaderDirection > 0) {
        FaderAlpha += dt * FaderSpeed;
        if (FaderAlpha >= 1.0f) {
            FaderAlpha = 1.0f;
            FaderDirection = 0;
        }
    } else {
        FaderAlpha -= dt * FaderSpeed;
        if (FaderAlpha <= 0.0f) {
            FaderAlpha = 0.0f;
            FaderDirection = 0;
        }
    }
    if (FaderQuad != nullptr)
        FaderQuad->SetAlpha(FaderAlpha);
    return FaderDirection != 0;
}

// Once a fade ends its direction is 0 and nothing is drawn.
void CBaseEpisod::RenderFade() {
    if (FaderDirection != 0 && FaderQuad != nullptr)
        FaderQuad->Render();
}
