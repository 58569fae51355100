#pragma once
// A push button made of scene models: normal, hover and pressed models drawn by state and
// a click mesh that decides whether the cursor is over it. The scene class owns it,
// updates it in its frame hook and draws it in its draw hook.
namespace qmxgame {
class CGameCore;
class CMouseCursor;
class CStaticObject3D;
class CTriangleObject3D;
}  // namespace qmxgame

class CButton {
public:
    CButton();
    virtual ~CButton();

    // Every button reads the mouse through this core; set at each scene start.
    static void SetGameCore(qmxgame::CGameCore* core);
    // Once a frame before the buttons update: only one button a frame takes the hover.
    static void ResetHover();

    void SetModel(qmxgame::CStaticObject3D* model) { mModel = model; }
    void SetModelOver(qmxgame::CStaticObject3D* model) { mModelOver = model; }
    void SetModelPressed(qmxgame::CStaticObject3D* model) { mModelPressed = model; }
    void SetHitMesh(qmxgame::CTriangleObject3D* mesh) { mHitMesh = mesh; }
    void SetCursorOnHover(int on) { mSetCursorOnHover = on; }

    void Update(float dt, qmxgame::CMouseCursor* cursor);
    // The frame the button went down; the frame it was released over its mesh.
    bool IsPressed() const { return mState == 2 && mPrevState != 2; }
    bool IsClicked() const { return mPrevState == 2 && mState != 2; }
    void Render();

    int GetState() const { return mState; }
    bool HasModel() const { return mModel != nullptr; }
    bool HasHitMesh() const { return mHitMesh != nullptr; }
    float GetGlow() const { return mGlow; }

protected:
    qmxgame::CStaticObject3D* mModel = nullptr;
    qmxgame::CStaticObject3D* mModelOver = nullptr;
    qmxgame::CStaticObject3D* mModelPressed = nullptr;
    qmxgame::CTriangleObject3D* mHitMesh = nullptr;
    int mPrevState = 0;
    int mState = 0;  // 0 idle, 1 hovered, 2 pressed
    int mHovered = 0;
    int mSetCursorOnHover = 1;
    float mGlow = 0.0f;

private:
    static qmxgame::CGameCore* sGameCore;
    static int sHoverTaken;
};
