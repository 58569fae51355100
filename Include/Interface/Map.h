#pragma once
// The map of the locations: the location table read from the window file, the flags that
// say what the player knows and where there is something to do, and the route search the
// scene's hint uses. The window's drawing and clicks come with the interface's later work;
// these are the operations the episode and the scenes call.
#include <string>
#include <vector>

#include "qmxgame/GUIForm.h"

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
    float Hover = -1.0f;
};

class CMap : public qmxgame::CGUIForm {
public:
    static constexpr int kMaxLocations = 100;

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
    // The window's own elements, then the location table.
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;
    // After the map closed to travel: runs the stored location action and clears it.
    virtual void RunPendingAction();

    // Reads the Level elements of the window file (the first 100; more are cut with a
    // warning) and replaces the table.
    void ReadLocations(const TiXmlElement* root);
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
    virtual void ResetArrowTarget();
    int GetRouteSteps() const { return mRouteSteps; }
    int GetTargetLocation() const { return mTargetLocation; }

    bool IsLocationKnown(const std::wstring& name) const;
    int LocationHasActions(const std::wstring& name) const;
    const std::vector<SMapLocation>& GetLocations() const { return mLocations; }

protected:
    // Non-zero when the back has something left to hint at.
    virtual int BackHasHintTargets(CBaseBack* back);

private:
    int PopBestOpen();
    void AddToOpen(int location);
    void AddToClosed(int location);
    bool IsClosed(int location) const;
    int LastLocationNamed(const std::wstring& name) const;
    void FollowParents(const std::wstring& name, std::vector<std::wstring>& chain);

    std::vector<int> mOpen;
    std::vector<int> mClosed;
    std::vector<SMapLocation> mLocations;
    CBaseEpisod* mEpisod = nullptr;
    int mRouteSteps = 0;
    int mTargetLocation = -1;
};

extern CMap* Map;
