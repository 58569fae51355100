#pragma once
// The map of the locations. Its behaviour comes with the interface's own work; these are the
// operations the episode and the scenes call.
#include <string>

#include "qmxgame/GUIForm.h"

class CBaseEpisod;

class CMap : public qmxgame::CGUIForm {
public:
    CMap(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CMap() override;

    // Prepares the contents from the player's record and starts the opening fade.
    virtual void Open(CBaseEpisod* episod);
    // Starts the closing fade with its sound.
    virtual void Close();
    // Non-zero when the player closed the window.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // 1 in the update in which the opening or the closing ends, else 0.
    virtual int UpdateFade(float dt);
    int Render() override;
    // After the map closed to travel: runs the stored location action and clears it.
    virtual void RunPendingAction();
    // The location whose scene file matches the path becomes the player's current one.
    virtual void SetCurrentLocation(const std::wstring& backFile);
    // The object of the current level that leads towards the nearest location with
    // something to do; the route's step count stays in the window (GetRouteSteps).
    virtual std::wstring FindRoute(CBaseEpisod* episod);
    virtual void ResetArrowTarget();
    int GetRouteSteps() const { return mRouteSteps; }

private:
    int mRouteSteps = 1;
};

extern CMap* Map;
