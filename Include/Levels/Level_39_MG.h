#pragma once
// "Back_39_MG.xml": two pictures side by side with fifteen differences. A cursor model
// mirrors the mouse into the other picture; a difference clicked in either picture is marked
// in both and a mark flies to the next free counter; a click elsewhere shows a miss mark.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_39_MG : public CBaseLevel {
public:
    static constexpr int kPairs = 15;
    static constexpr int kPlaying = 3;
    static constexpr int kFrozen = 2;
    static constexpr int kSkipping = 1;
    static constexpr int kAllFound = 0;

    struct SDiffPair {
        qmxgame::CStaticObject3D* left = nullptr;
        qmxgame::CStaticObject3D* right = nullptr;
        qmxgame::CTriangleObject3D* meshLeft = nullptr;
        qmxgame::CTriangleObject3D* meshRight = nullptr;
        int found = 0;
    };

    struct SDiffCounter {
        qmxgame::CStaticObject3D* left = nullptr;
        qmxgame::CStaticObject3D* right = nullptr;
        int shown = 0;
        int taken = 0;
    };

    // The cursor model shown in the other picture than the mouse.
    struct SDiffCursor {
        qmxgame::CTriangleObject3D* poleLeft = nullptr;
        qmxgame::CTriangleObject3D* poleRight = nullptr;
        qmxgame::CStaticObject3D* model = nullptr;
        float distance = 0.0f;
        float offset = 0.0f;
        int hovering = 0;
        int side = 2;  // 0 left, 1 right, 2 none

        void Update(const qmxmath::Vec3& point);
    };

    // A hit or miss mark: an effect object of the scene, drawn in both pictures.
    struct SDiffMark {
        qmxgame::CBaseGeometryObject* object = nullptr;
        qmxmath::Vec3 start{};
        qmxmath::Vec3 target{};
        qmxmath::Vec3 current{};
        float progress = 0.0f;
        int flying = 0;
        int* counterShown = nullptr;
        float showTimer = 0.0f;
        int visible = 0;
        float mirrorOffset = 0.0f;

        void Clear();
        void PlaceAt(const qmxmath::Vec3& point, float offset);
        void Show();
        void Hide();
        void StartFlight(const qmxmath::Vec3& to, int* shown);
        void Update(float dt);
        void Render();
    };

    struct SDiffGame {
        std::vector<SDiffPair> pairs;
        std::vector<SDiffCounter> counters;
        SDiffCursor cursor;
        int state = kPlaying;
        float skipTimer = 0.0f;
        SDiffMark hit;
        SDiffMark miss;
    };

    explicit CLevel_39_MG(qmxgame::CGameCore* gameCore);
    ~CLevel_39_MG() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    const SDiffGame& Game() const { return mGame; }
    int Finished() const { return mFinished; }

private:
    void ResetGame();
    void BindGame();
    void Skip();
    void GameStep(float dt, qmxgame::CMouseCursor* cursor);
    void Hit(SDiffPair& pair, const qmxmath::Vec3& point);
    void Miss(const qmxmath::Vec3& point);
    void RenderGame();

    SDiffGame mGame;
    int mFinished = 0;
};
