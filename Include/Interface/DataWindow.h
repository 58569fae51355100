#pragma once
// The pop-up of a found scroll: its picture and text fly in from where the scroll lay, over a
// darkened screen, and fly off at the next mouse release.
#include <array>
#include <string>

#include "qmxgame/GUIForm.h"
#include "qmxmath/Vec3.h"

namespace qmxgame {
class CStaticObject3D;
}

class CDataWindow : public qmxgame::CGUIForm {
public:
    static constexpr int kScrollCount = 15;

    CDataWindow(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CDataWindow() override;

    virtual void UpdateAnimation(float dt);
    // Opens the scroll `number` at (x, y, z); closed, it flies to the panel's scroll corner
    // when toPanel is not 0, else back to where it came from.
    virtual void Show(float x, float y, float z, int toPanel, int number);
    virtual void Hide();

    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;

    int GetState() const { return mState; }
    int GetNumber() const { return mNumber; }
    const qmxmath::Vec3& GetEndPosition() const { return mEnd; }
    qmxgame::CGUIBaseObject* GetPicture(int number) const;
    qmxgame::CStaticObject3D* GetDimming() const { return mDimming; }

private:
    void HidePictures();

    int mState = 0;  // 1 opening, 0 idle, -1 closing
    float mT = 0.0f;
    qmxmath::Vec3 mStart;
    qmxmath::Vec3 mCentre;
    qmxmath::Vec3 mEnd;
    int mNumber = 0;
    qmxgame::CStaticObject3D* mDimming = nullptr;
    qmxgame::CGUIBaseObject* mText = nullptr;
    int mPictureCount = kScrollCount;
    std::array<qmxgame::CGUIBaseObject*, kScrollCount> mPictures{};
};

extern CDataWindow* DataWindow;
