#pragma once
// The one-second fade the book windows (library, diary) open and close with. Their state:
// 1 or more opening, 0 open, -1 or less closing.
enum class EWindowFadeStep { Resting, Moving, Opened, Closed };

// Moves the fade by dt; an opening that ends sets the state to 0 (open).
inline EWindowFadeStep StepWindowFade(float& fade, int& state, float dt) {
    if (state >= 1) {
        fade += dt;
        if (fade <= 1.0f)
            return EWindowFadeStep::Moving;
        fade = 1.0f;
        state = 0;
        return EWindowFadeStep::Opened;
    }
    if (state <= -1) {
        fade -= dt;
        if (fade >= 0.0f)
            return EWindowFadeStep::Moving;
        fade = 0.0f;
        return EWindowFadeStep::Closed;
    }
    return EWindowFadeStep::Resting;
}
