#pragma once
// A close-up region: a small scene that opens as a framed window over its level, the
// parent it gets when the level attaches it. It grows out of the place the player
// clicked, plays like any scene inside the shared frame, and asks its level to close it
// (the cross, a Close Region command, or nothing left to do); the level then lets it
// shrink away. Its saved states and counters live inside the parent level's entries.
#include <string>

#include "Levels/BaseBack.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CGUIBaseObject;
class CGUIForm;
}  // namespace qmxgame

// The frame every region shares, with its close cross "B_Close"; the story loaders create
// it from "Data\Regions\FormRegion.xml". Not owned by any region.
extern qmxgame::CGUIForm* RegionForm;

class CBaseRegion : public CBaseBack {
public:
    explicit CBaseRegion(qmxgame::CGameCore* gameCore);
    ~CBaseRegion() override;

    // Called by the level's region modes; Update answers the close request: 0 nothing,
    // 1 close animated, 2 close at once, 3 the region's work is done.
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // Drops the shared form (it is not released here), then the scene's release.
    int Release() override;
    // The region's own runner: nothing else is asked for a name it lacks.
    int RunAction(const std::wstring& name, int type, const SActionCommand* pattern,
                  int mask) override;
    // Adds Run Hint and Close Region.
    int ExecuteCommand(SActionCommand& command, int type, int withDelay) override;
    // The store's actions under (parent level, region, name).
    bool FindAction(const std::wstring& name, SAction*& action) override;
    // Both need the parent and the shared form; 0 without either.
    int AttachEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
    int SetEpisode(CBaseEpisod* episod, CBaseBack* parent) override;
    // Flags 1 when the level opens the region, 0 when the level itself is entered.
    int EnterBack(int flags) override;
    bool CanOpenMenu() const override;
    void UpdateAmbient(float dt) override;
    // Called after the game state changed while the region is open; empty in every region.
    void OnStateChanged() override;

    // Per-frame hook of the per-region classes; an override calls the base, which updates
    // the sparkle system.
    virtual void UpdateRegion(float dt, qmxgame::CMouseCursor* cursor);
    // The hint marker at the named object (model name, else click-mesh name). 0.
    virtual int PointHintAtName(const std::wstring& name);
    // The level's top pass: the whole region when drawn on top, then its top parts.
    virtual int RenderTop();
    virtual void UnLoadObjects();
    // Starts the close animation after delay seconds at full size; 0 while the region is
    // still opening or already closing.
    virtual int BeginClose(float delay);
    // One frame of the close animation; non-zero while it goes on.
    virtual int UpdateClose(float dt, qmxgame::CMouseCursor* cursor);
    // A mini-game window inside the region holds the screen.
    virtual bool IsMiniGameActive() const;
    virtual void SetOpenerName(const std::wstring& name);
    virtual const std::wstring& GetOpenerName() const;
    // The frame is always drawn; kept for the level's Run Region arguments.
    virtual void SetShowForm(int flag);
    virtual void SetFormActive(int flag);
    virtual void SetDrawOnTop(int flag);
    // The next opening grows from this world point instead of from the cursor.
    virtual void SetOpenPoint(float x, float y, float z);

    // Read access for the level's tests and the interface.
    int GetAnimationState() const { return mAnimationState; }
    float GetWindowAlpha() const { return mAlpha; }
    float GetAngle() const { return mAngle; }
    const qmxmath::Vec3& GetOpenPoint() const { return mOpenPoint; }
    int GetCloseCode() const { return mCloseCode; }
    int GetFormActive() const { return mFormActive; }
    int GetDrawOnTop() const { return mDrawOnTop; }
    qmxgame::CGUIForm* GetRegionForm() const { return mRegionForm; }
    qmxgame::CGUIBaseObject* GetCloseCross() const { return mCloseCross; }
    // The scale and place of the window in the world matrix.
    float GetWindowScale() const { return mWorldMatrix.m[0][0]; }
    float GetPositionX() const { return mWorldMatrix.m[3][0]; }
    float GetPositionZ() const { return mWorldMatrix.m[3][2]; }

protected:
    // Scale e between the start and end scales, placed at x, z; frame and objects follow.
    void PlaceWindow(float e, float x, float z);
    // Everything of the window but the frame in the current alpha and matrix.
    void RenderWindow(bool hintEffectsAlways);

    qmxgame::CGUIForm* mRegionForm = nullptr;
    qmxgame::CGUIBaseObject* mCloseCross = nullptr;
    // 2 about to open from the cursor, 1 opening, 0 open (or shrunk), -1 closing.
    int mAnimationState = 0;
    float mAlpha = 0.0f;
    float mAngle = 0.0f;
    float mStartScale = 0.5f;
    float mEndScale = 1.0f;
    qmxmath::Vec3 mOpenPoint;
    int mCloseCode = 0;
    std::wstring mOpenerName;
    int mFormActive = 1;
    int mDrawOnTop = 0;
    int mOpenAtPoint = 0;

public:
    // Hint search inside the region (BaseRegionHint.cpp): 1 shown, 0 refused (paused),
    // -1 nothing to hint here.
    virtual int ShowRegionHint(int probe);
    // "push", "spush", "hpush" or "mouse" work left in the region.
    virtual bool HasHintTarget(const std::wstring& kind);
};
