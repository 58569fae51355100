#pragma once
// A close-up region: a small scene that opens as a framed window over its level, the
// parent it gets when the level attaches it. Only the hooks of the per-region classes are
// here yet; opening, closing, drawing and the region's own update land with the regions.
#include "Levels/BaseBack.h"

class CBaseRegion : public CBaseBack {
public:
    explicit CBaseRegion(qmxgame::CGameCore* gameCore);
    ~CBaseRegion() override;

    // Per-frame hook of the per-region classes; an override calls the base, which updates
    // the sparkle system.
    virtual void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor);
    // Called after the game state changed while the region is open; empty in every region.
    void OnStateChanged() override;
    // Starts the close animation after delay seconds at full size; 0 while the region is
    // still opening or already closing.
    virtual int BeginClose(float delay);

    // Hint search inside the region (BaseRegionHint.cpp): 1 shown, 0 refused (paused),
    // -1 nothing to hint here.
    virtual int ShowRegionHint(int probe);
    // "push", "spush", "hpush" or "mouse" work left in the region.
    virtual bool HasHintTarget(const std::wstring& kind);
};
