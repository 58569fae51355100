#pragma once
// The circle of 18 sectors two scene classes share: sectors selected in pairs turn about the
// picture's centre the shorter way and change places; one that faces its home direction
// (pi/2) locks. Each class keeps a circle of its own in static storage.
#include <string>

namespace qmxgame {
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CBaseBack;

struct SPuzzleSector {
    float homeAngle = 0.0f;
    float startAngle = 0.0f;
    // The model faces (cos angle, 0, sin angle).
    float angle = 0.0f;
    float targetAngle = 0.0f;
    // 0 when idle.
    float turnTime = 0.0f;
    float glow = 0.0f;
    // 1 unselected; falls while selected and drives the wobble.
    float rest = 1.0f;
    float speed = 3.0f;
    int hover = 0;
    int selected = 0;
    int locked = 0;
    int slot = 0;
    qmxgame::CStaticObject3D* model = nullptr;
    qmxgame::CStaticObject3D* highlight = nullptr;
    qmxgame::CTriangleObject3D* mesh = nullptr;

    bool IsTurning() const { return turnTime > 0.0f; }
};

// What one scene's circle is called by.
struct SSectorCircleNames {
    const wchar_t* marker;
    const wchar_t* completedRegister;
    const wchar_t* activeRegister;
    const wchar_t* key;
    const wchar_t* completeAction;
};

class CSectorCircle {
public:
    static constexpr int kSectors = 18;
    static constexpr float kHome = 1.5707964f;
    static constexpr float kLockTolerance = 0.01f;

    explicit CSectorCircle(const SSectorCircleNames& names) : mNames(names) {}
    ~CSectorCircle() { Delete(); }
    CSectorCircle(const CSectorCircle&) = delete;
    CSectorCircle& operator=(const CSectorCircle&) = delete;

    // Makes the records that are missing; Delete frees them.
    void Create();
    void Delete();
    bool Exists() const { return mSectors[0] != nullptr; }

    // Binds slot i's sector (before Start) and takes its home angle from the model.
    void Bind(int slot, qmxgame::CStaticObject3D* model, qmxgame::CStaticObject3D* highlight,
              qmxgame::CTriangleObject3D* mesh);
    // The start layout and the registers; the sectors must be bound.
    void Start(CBaseBack& scene);
    void Skip();
    void Update(CBaseBack& scene, float dt, qmxgame::CMouseCursor* cursor);
    void Render();

    // Swaps the sectors of two slots, with a turn or at once.
    void Swap(int a, int b, bool instant);

    SPuzzleSector* At(int slot) const {
        return slot >= 0 && slot < kSectors ? mSectors[slot] : nullptr;
    }
    int Selection(int k) const { return mSelection[k]; }
    int active = 0;
    int completed = 0;
    // Which click sound comes next; kept across starts.
    int clickToggle = 0;
    int skipping = 0;
    int skipSoundPlayed = 0;

private:
    void StartTurn(SPuzzleSector& sector, float target, bool evenWhileTurning);
    void UpdateSector(CBaseBack& scene, SPuzzleSector& sector, float dt,
                      qmxgame::CMouseCursor* cursor);
    void Select(SPuzzleSector& sector);
    void Deselect(SPuzzleSector& sector);
    void LockArrivals(CBaseBack& scene);

    const SSectorCircleNames& mNames;
    SPuzzleSector* mSectors[kSectors] = {};
    int mSelection[2] = {-1, -1};
};
