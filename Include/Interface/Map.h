#pragma once
// The map of the locations: the location table read from the window file, the flags that
// say what the player knows and where there is something to do, the route search the
// scene's hint uses, and the window that draws the marks and takes the clicks that travel.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ParticleEngine/ParticleEffect.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxmath/Vec3.h"

class CBaseBack;
class CBaseEpisod;
class TiXmlElement;

struct SMapNeighbour {
    std::wstring Name;
    std::wstring Portal;  // the object of this location's scene that leads there
};

struct SMapLocation {
    std::wstring Name;
    std::wstring DisplayName;
    std::wstring LevelPath;
    std::wstring ModelName;
    std::wstring AtionBackOpen;
    int Known = 0;
    int HasActions = 0;
    int Current = 0;
    int Shown = 0;
    int Bonus = 0;
    int InMap = 1;
    std::wstring ParentBack;
    std::vector<SMapNeighbour> Neighbours;
    // Links of the last route search.
    int RouteParent = -1;
    float F = 0.0f;
    float G = 0.0f;
    float H = 1.0f;
    // The hit area "<model>_T", the highlight "<model>_viz" and the mark's effect; any of
    // them may be missing.
    std::unique_ptr<qmxgame::CTriangleObject3D> Trigger;
    std::unique_ptr<qmxgame::CStaticObject3D> Picture;
    std::unique_ptr<ParticleEngine::CParticleEffect> Effect;
    float Hover = -1.0f;  // the name plate's fade, -1 to 1.01
};

class CMap : public qmxgame::CGUIForm {
public:
    static constexpr int kMaxLocations = 100;

    CMap(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CMap() override;

    // Refreshes the flags, shows the first-map hint once and starts the opening fade.
    virtual void Open(CBaseEpisod* episod);
    // Starts the closing fade with its sound.
    virtual void Close();
    // 1 in the update in which the opening or the closing ends, else 0.
    virtual int UpdateFade(float dt);
    // The window's parts take the fade times the factor as their alpha.
    virtual void ApplyFade(float factor);
    // Non-zero when the map closes itself in this frame.
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    // The window's own elements, models and effects, then the location table.
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;
    void ReLoadTexts() override;
    int UnLoad(uint32_t flags) override;
    int Release() override;
    // After the map closed to travel: runs the stored location action once; 1 when it ran.
    virtual int RunPendingAction();

    // Reads the Level elements of the window file (the first 100; more are cut with a
    // warning) and replaces the table. With models, the locations drawn on the map load
    // their highlight, hit area and effect with the given load flags.
    void ReadLocations(const TiXmlElement* root, bool models = false, uint32_t flags = 0);
    // Refreshes the known, current, shown and has-actions flags from the player's record
    // and the episode's backs.
    void UpdateLocations(CBaseEpisod* episod);
    // The location whose level file matches the path becomes the player's current one; one
    // without a mark of its own passes to the location that stands for it.
    virtual void SetCurrentLocation(const std::wstring& backFile);
    void SetCurrentLocationByName(const std::wstring& name);
    // The object of the current level that leads towards the nearest location with
    // something to do; the route's step count stays in the window (GetRouteSteps).
    virtual std::wstring FindRoute(CBaseEpisod* episod);
    // The hint arrow becomes pending over the last route's target.
    virtual void ResetArrowTarget();
    int GetRouteSteps() const { return mRouteSteps; }
    int GetTargetLocation() const { return mTargetLocation; }

    bool IsLocationKnown(const std::wstring& name) const;
    int LocationHasActions(const std::wstring& name) const;
    const std::vector<SMapLocation>& GetLocations() const { return mLocations; }

    int GetState() const { return mState; }
    float GetFade() const { return mFade; }
    float GetAlphaFactor() const { return mAlphaFactor; }
    const std::wstring& GetPendingAction() const { return mPendingAction; }
    int GetArrowState() const { return mArrowState; }
    const qmxmath::Vec3& GetArrowPosition() const { return mArrowPosition; }
    qmxgame::CTriangleObject3D* GetBackArea() const { return mBackArea; }
    // The check box of the map being shown (main or bonus).
    qmxgame::CTriangleObject3D* GetCheckBox() const;

protected:
    // Non-zero when the back has something left to hint at.
    virtual int BackHasHintTargets(CBaseBack* back);
    virtual void PlaySound(const wchar_t* name);

private:
    int PopBestOpen();
    void AddToOpen(int location);
    void AddToClosed(int location);
    bool IsClosed(int location) const;
    int LastLocationNamed(const std::wstring& name) const;
    void FollowParents(const std::wstring& name, std::vector<std::wstring>& chain);
    void IndexNames();
    void MarkHasActions(SMapLocation& loc);
    void LoadLocationObjects(SMapLocation& loc, uint32_t flags);
    void ReadDisplayNames();
    void DeleteOwned();
    bool OnBonusMap() const;
    bool CursorHits(const qmxgame::CTriangleObject3D* area, qmxgame::CMouseCursor* cursor) const;
    int UpdateLocationClicks(float dt, qmxgame::CMouseCursor* cursor, bool hintOpen);
    void RenderMarks();
    void RenderNamePlate(SMapLocation& loc);

    std::vector<int> mOpen;
    std::vector<int> mClosed;
    std::vector<SMapLocation> mLocations;
    // First and last location of each name, built once the table is read.
    struct SNamed {
        int first = -1;
        int last = -1;
    };
    std::unordered_map<std::wstring, SNamed> mByName;
    // Per name, whether a location of that name or one standing under it has actions;
    // kept with the has-actions flags.
    std::unordered_map<std::wstring, int> mActionsByName;
    CBaseEpisod* mEpisod = nullptr;

    int mState = 0;  // 1 opening, 0 open, -1 closing
    float mFade = 0.0f;
    qmxgame::CGUIBaseObject* mBClose = nullptr;
    qmxgame::CGUIBaseObject* mLLocation = nullptr;
    static constexpr int kLabelCount = 10;
    qmxgame::CGUIBaseObject* mLabels[kLabelCount] = {};
    // "%i/33" unless the layout's counter label names the demo's own total.
    std::wstring mCounterPattern = L"%i/33";
    qmxgame::CStaticObject3D* mBack = nullptr;
    qmxgame::CStaticObject3D* mWsBack = nullptr;
    qmxgame::CStaticObject3D* mBonusBack = nullptr;
    qmxgame::CStaticObject3D* mBonusWsBack = nullptr;
    qmxgame::CStaticObject3D* mZnachki = nullptr;
    qmxgame::CStaticObject3D* mNameRight = nullptr;
    qmxgame::CStaticObject3D* mNameLeft = nullptr;
    qmxgame::CStaticObject3D* mAlphaRight = nullptr;
    qmxgame::CStaticObject3D* mAlphaLeft = nullptr;
    qmxgame::CStaticObject3D* mNameBack = nullptr;
    qmxgame::CStaticObject3D* mMarkOrange = nullptr;
    qmxgame::CStaticObject3D* mMarkGreen = nullptr;
    qmxgame::CStaticObject3D* mMarkOrange2 = nullptr;
    qmxgame::CStaticObject3D* mMarkGrey = nullptr;
    qmxgame::CStaticObject3D* mGalka = nullptr;
    qmxgame::CStaticObject3D* mBonusGalka = nullptr;
    qmxgame::CStaticObject3D* mBackModel = nullptr;
    qmxgame::CTriangleObject3D* mCheck = nullptr;
    qmxgame::CTriangleObject3D* mBonusCheck = nullptr;
    qmxgame::CTriangleObject3D* mBackArea = nullptr;
    float mAlphaFactor = 1.0f;
    std::wstring mPendingAction;
    int mArrowState = 0;  // 0 off, 1 pending, 2 shown
    float mArrowDelay = 0.0f;
    qmxmath::Vec3 mArrowPosition;
    int mRouteSteps = 0;
    int mTargetLocation = -1;
    ParticleEngine::CParticleEffect* mLegend = nullptr;
    ParticleEngine::CParticleEffect* mCandles = nullptr;
    // The episode that opened the map runs the travel action.
    CBaseEpisod* mOpenedBy = nullptr;
};

extern CMap* Map;
