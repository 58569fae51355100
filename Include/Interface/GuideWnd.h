#pragma once
// The strategy guide over the paused game: numbered walkthrough pages with up to four
// screenshots each, a screenshot opening to a big view over the darkened page, and a table of
// contents with one button per chapter. Pages past the main story stay closed until the bonus
// chapter is unlocked.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "Interface/GuidePages.h"
#include "qmxgame/GUIForm.h"
#include "qmxmath/Vec3.h"

namespace qmxcore {
class CTexture;
}
namespace qmxgame {
class CStaticObject3D;
}

class CGuideWnd : public qmxgame::CGUIForm {
public:
    static constexpr int kShotCount = 4;
    // Units per second of the big view's way between its screenshot and its place.
    static constexpr float kGrowSpeed = 1000.0f;
    static constexpr float kShrinkSpeed = 2000.0f;

    CGuideWnd(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGuideWnd() override;

    // Shows the guide as the last visit left it (the contents on the first).
    virtual void Show(int fromGame);
    virtual void Hide();

    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    // The flag only: the game controller resumes the episode when it sees it cleared.
    void SetVisible(int visible) override;
    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;

    // The commands' work.
    void ClearPage(bool contents);
    void ShowPage(int& page);
    void OpenBigPic(int shot);
    void OpenChapter(int chapter);
    void TurnPage(int step);
    void SelectSmallPic(int shot) { mHighlighted = shot; }
    void CloseBigPic();
    void SetMouseOverBigPic() { mMouseOverBigPic = true; }

    const std::vector<SGuidePage>& GetPages() const { return mContents.pages; }
    const std::map<int, int>& GetChapters() const { return mContents.chapters; }
    int GetBonusLimit() const { return mContents.bonusLimit; }
    int GetPage() const { return mPage; }
    int GetOpened() const { return mOpened; }
    int GetHighlighted() const { return mHighlighted; }
    bool IsClosing() const { return mClosing; }
    float GetProgress() const { return mProgress; }
    float GetScaleRatio() const { return mScaleRatio; }
    qmxcore::CTexture* GetShotTexture(int shot) const { return mTextures[shot]; }
    qmxgame::CStaticObject3D* GetSmallPic(int shot) const { return mSmall[shot].get(); }
    qmxgame::CStaticObject3D* GetBigPic() const { return mBig.get(); }
    const qmxmath::Vec3& GetSmallHome(int shot) const { return mHome[shot]; }
    const qmxmath::Vec3& GetBigPlace() const { return mBigPlace; }

private:
    // One frame of the big view's way; false when there is nothing to move.
    void StepBigPic(float dt);
    void PlaceBigPic();
    void ReleaseTextures();

    qmxgame::CGUIBaseObject* mBtMenu = nullptr;
    qmxgame::CGUIBaseObject* mBgSubstratePage = nullptr;
    qmxgame::CGUIBaseObject* mLPage = nullptr;
    qmxgame::CGUIBaseObject* mBtOpenContent = nullptr;
    SGuideContents mContents;
    std::vector<qmxgame::CGUIBaseObject*> mChapterButtons;
    qmxgame::CGUIBaseObject* mBtBonusLevel = nullptr;
    qmxgame::CGUIBaseObject* mBtNextImg = nullptr;
    qmxgame::CGUIBaseObject* mBtPrevImg = nullptr;
    qmxgame::CGUIBaseObject* mLGuideText = nullptr;
    int mHighlighted = -1;
    int mOpened = -1;
    bool mClosing = false;
    std::array<qmxcore::CTexture*, kShotCount> mTextures{};
    std::array<std::unique_ptr<qmxgame::CStaticObject3D>, kShotCount> mSmall;
    std::array<qmxgame::CGUIBaseObject*, kShotCount> mLSmallPic{};
    std::array<qmxmath::Vec3, kShotCount> mHome{};
    std::unique_ptr<qmxgame::CStaticObject3D> mBig;
    qmxgame::CGUIBaseObject* mBkgBlack = nullptr;
    qmxmath::Vec3 mBigPlace;
    float mProgress = 0.0f;
    float mScaleRatio = 1.0f;
    qmxgame::CGUIBaseObject* mLCloseBigPic = nullptr;
    bool mMouseOverBigPic = false;
    int mPage = 0;
    int mPageCount = 0;
};

extern CGuideWnd* GuideWnd;
