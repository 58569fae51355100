#pragma once
// "Back_55_MG7.xml": six picture symbols on six places. Each of four buttons turns the
// symbols on a triangle of three places one place on; the triangles share places, so a
// triangle first collects the symbols standing on its places from the others. Solved when
// every symbol stands on its goal.
#include <string>
#include <vector>

#include "Levels/BaseLevel.h"

namespace qmxgame {
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CLevel_55_MG7 : public CBaseLevel {
public:
    static constexpr int kButtons = 4;
    static constexpr int kSymbols = 6;
    static constexpr int kTriangles = 4;

    struct SPlace {
        float x = 0.0f;
        float z = 0.0f;
    };

    struct SSymbolButton {
        int hovered = 0;
        float glow = 0.0f;
        float glowSpeed = 6.0f;
        qmxgame::CStaticObject3D* pressed = nullptr;
        qmxgame::CStaticObject3D* normal = nullptr;
        qmxgame::CStaticObject3D* hover = nullptr;
        qmxgame::CTriangleObject3D* mesh = nullptr;
        int previousUp = 1;
        int up = 1;

        bool WentDown() const { return previousUp == 1 && up == 0; }
    };

    struct SSymbolPiece {
        float progress = 0.0f;
        float glow = 0.0f;
        SPlace start;
        SPlace current;
        SPlace target;
        SPlace goal;
        qmxgame::CStaticObject3D* model = nullptr;

        bool Moving() const { return progress > 0.0f; }
        bool OnGoal() const;
        void MoveTo(const SPlace& place);
        void PlaceAt(const SPlace& place);
    };

    struct SPlaceTriangle {
        SSymbolButton* button = nullptr;
        void* spare = nullptr;
        SPlace places[3];
        SSymbolPiece* slots[3] = {nullptr, nullptr, nullptr};
        // Per place, the other triangles' slots on the same place.
        std::vector<SSymbolPiece**> shared[3];
    };

    explicit CLevel_55_MG7(qmxgame::CGameCore* gameCore);
    ~CLevel_55_MG7() override;

    int OnAction(const std::wstring& name, int type) override;
    void UpdateLevel(float dt, qmxgame::CMouseCursor* cursor) override;
    void RenderObject(SRenderObject& record) override;

    // Place Q1..Q6.
    static SPlace Place(int q);
    static int Started() { return sStarted; }
    static int Done() { return sDone; }
    static int Skipped() { return sSkipped; }
    static int SymbolsHidden() { return sSymbolsHidden; }
    static int AllIdle() { return sAllIdle; }
    // Button 1..4, symbol 1..6 in the order "S_Oblako" .. "S_Chayka", triangle 1..4.
    const SSymbolButton& Button(int k) const { return mButtons[k - 1]; }
    const SSymbolPiece& Symbol(int n) const { return mSymbols[n - 1]; }
    const SPlaceTriangle& Triangle(int t) const { return mTriangles[t - 1]; }
    // The place (1..6) symbol n stands on, 0 between places.
    int PlaceOf(int n) const;

private:
    void BuildTriangles();
    void Bind();
    void ApplyStartLayout();
    void Skip();
    void UpdateSymbol(SSymbolPiece& symbol, float dt);
    void UpdateButton(SSymbolButton& button, float dt, qmxgame::CMouseCursor* cursor);
    void Turn(SPlaceTriangle& triangle);
    void GameStep(float dt, qmxgame::CMouseCursor* cursor);
    void RenderButton(SSymbolButton& button);

    // Shared by every instance of the scene.
    static inline int sStarted = 0;
    static inline int sSymbolsHidden = 0;
    static inline int sDone = 0;
    static inline int sSkipped = 0;
    static inline int sAllIdle = 1;

    SSymbolButton mButtons[kButtons];
    SSymbolPiece mSymbols[kSymbols];
    SPlaceTriangle mTriangles[kTriangles];
};
