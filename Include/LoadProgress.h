#pragma once
// The loading screen. There is no loading thread: every loading step calls Update, which
// pumps the window's messages, plays the logos, moves the bar by the time the previous
// start-up took (CProgressTracker) and draws a frame of its own.
#include <vector>

#include "qmxcore/Timer.h"

namespace qmxgame {
class CGameCore;
class CStaticObject3D;
}  // namespace qmxgame

class CLogo;
class CProgressTracker;

class CLoadProgress {
public:
    explicit CLoadProgress(qmxgame::CGameCore* gameCore);
    ~CLoadProgress();
    CLoadProgress(const CLoadProgress&) = delete;
    CLoadProgress& operator=(const CLoadProgress&) = delete;

    bool Init();
    // A loading step (fromRender 0) or the loading screen's frame (1). 0 only when the
    // player closed the window: loading must stop.
    int Update(int fromRender);
    void UpdateLogo();
    // 0 loading, 1 the logos are over (or the bar is full), 2 nothing more to show.
    int GetState() const;
    void Finish();
    void Release();

    void SetAbort() { abort = 1; }
    int IsAbort() const { return abort; }
    float GetShown() const { return shown; }
    float GetTarget() const { return target; }
    float GetStartPercent() const { return startPercent; }
    CLogo* GetLogo() const { return logo; }
    CProgressTracker* GetTracker() const { return tracker; }
    int GetModelCount() const { return modelCount; }
    int GetBarIndex() const { return barIndex; }
    qmxgame::CStaticObject3D* GetModel(int i) const;

private:
    void CheckLostDevice();
    void Draw(int fromRender, float elapsed);
    bool DrawDue() const;

    qmxgame::CGameCore* gameCore;
    float shown = 0.0f;
    float startPercent = 0.0f;
    int started = 0;
    float target = 0.0f;
    std::vector<qmxgame::CStaticObject3D*> models;
    CProgressTracker* tracker = nullptr;
    CLogo* logo = nullptr;
    qmxcore::CTimer timer;
    // What a loading step drew last (a logo's image and fade, the bar) and when that frame
    // ended, so a step draws only what changed and at most every 40 ms.
    int drawnPicture = -1;
    float drawnShown = -1.0f;
    double lastDrawEnd = -1.0;
    int abort = 0;
    int modelCount = 0;
    int barIndex = 0;
};
