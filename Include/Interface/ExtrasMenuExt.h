#pragma once
// The extras, opened from the main menu: five pages with a page button each on the left.
// Wallpapers and concept art show one at a time and are copied into the documents folder
// (a wallpaper also goes onto the desktop); cut-scenes and mini-games stay locked until
// seen or passed and are played again from here; the music page is a small player whose
// rows are views of template controls placed on the points of "Track_spline_6".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Interface/ExtrasComponent.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/GUIPropertyViewer.h"

class CBaseRolik;

namespace qmxgame {
class CGUIProgressBar;
class CPointObject3D;
}  // namespace qmxgame

class CExtrasMenuExt : public qmxgame::CGUIForm {
public:
    enum EPage : int { kWallpapers = 2, kConcept = 3, kVideo = 4, kMusic = 5, kMinigames = 6 };
    static constexpr int kWallpaperCount = 9;
    static constexpr int kConceptCount = 14;
    static constexpr int kVideoCount = 16;
    static constexpr int kMinigameCount = 15;

    CExtrasMenuExt(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CExtrasMenuExt() override;

    virtual void Show(int unused);
    virtual void Hide();

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using qmxgame::CGUIForm::LoadProperty;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;

    // The commands of the screen's buttons.
    void CloseWindow();
    void OpenPage(int page);
    void StepShownItem(bool forward);
    void SetSaveEtc();
    void PlayTrackOfRow(qmxgame::CGUIBaseObject* row);
    void StopTrackOfRow(qmxgame::CGUIBaseObject* row);

    // What tests and the desktop read back.
    int GetPage() const { return mPage; }
    int GetShownItem(int page) const;
    // How many items the video and mini-game pages step through.
    int GetItemCount(int page) const;
    const std::wstring& GetItemPath() const { return mItemPath; }
    bool IsCutscenePlaying() const { return mCutscenePlaying != 0; }
    int GetSelectedTrack() const { return mSelectedTrack; }
    int GetTrackCount() const { return mTrackCount; }
    const std::map<int, SMusicTrack>& GetTracks() const { return mTracks; }
    const std::map<int, std::wstring>& GetMinigameNames() const { return mMinigameNames; }
    const std::map<int, std::wstring>& GetCutsceneNames() const { return mCutsceneNames; }
    size_t GetMusicRowCount() const { return mRows.size(); }
    const qmxgame::CGUIPropertyViewer<void*>* GetMusicRow(size_t index) const;
    qmxgame::CGUIProgressBar* GetProgressBar() const { return mProgressBar.get(); }

protected:
    void SwitchPage(int page);
    void StepItem(std::vector<qmxgame::CGUIBaseObject*>& thumbnails, int count, int& index,
                  bool forward);
    void SetPageLabel(int index, int count);
    void ShowPageButtons(bool show);
    void UpdateItemPath();
    // True when the item's file is in the documents folder afterwards.
    bool ExportItemFile();
    // True when the desktop took the picture.
    bool ApplyWallpaper();
    void PlayCutscene();
    void ReplayMiniGame();

    // Music (the rows of the music page).
    void SelectTrack(int& number);
    void BuildMusicRows();
    void ReleaseMusicRows();
    void AddMusicRowViews(qmxgame::CGUIPropertyViewer<void*>& row, SMusicTrack& track);
    void ShowMusicTemplates(bool show);
    void UpdateMusic(float dt, qmxgame::CMouseCursor* cursor);
    void StopCurrentTrack();
    void ClearMusicState();

private:
    struct SPageControls {
        qmxgame::CGUIBaseObject* button = nullptr;
        qmxgame::CGUIBaseObject* active = nullptr;
    };

    bool BindChildren();
    qmxgame::CGUIBaseObject* NeedChild(const std::wstring& name);
    bool BindThumbnails(std::vector<qmxgame::CGUIBaseObject*>& out, const wchar_t* format,
                        int count);
    bool LoadMusic(const SExtrasComponent& component, uint32_t flags);
    void ShowThumbnail(int page, bool show);
    void UpdateLock();
    bool IsShownItemLocked() const;
    const std::wstring& ShownName(int page) const;
    void PlayMenuSounds();
    void StopMenuSounds();
    void ShowMessage(const wchar_t* titleKey, const wchar_t* textKey);
    // What a save into the documents folder came to, naming what was saved.
    void ShowSaveResult(bool saved, bool track);
    void EndCutscene();

    int mPage = kWallpapers;
    std::map<int, std::wstring> mPageTitles;
    qmxgame::CGUIBaseObject* mTitle = nullptr;
    qmxgame::CGUIBaseObject* mBtMenu = nullptr;
    std::map<int, SPageControls> mPageControls;
    SPageControls mCurrent;
    std::map<int, std::wstring> mActionCaptions;
    qmxgame::CGUIBaseObject* mBtSetSaveEtc = nullptr;
    std::wstring mItemPath;
    std::vector<qmxgame::CGUIBaseObject*> mWallpapers;
    std::vector<qmxgame::CGUIBaseObject*> mConcept;
    std::vector<qmxgame::CGUIBaseObject*> mVideos;
    std::vector<qmxgame::CGUIBaseObject*> mMinigames;
    qmxgame::CGUIBaseObject* mLock = nullptr;
    CBaseRolik* mCutscene = nullptr;
    unsigned char mCutscenePlaying = 0;
    std::map<int, std::wstring> mCutsceneNames;
    std::map<int, std::wstring> mMinigameNames;
    qmxgame::CGUIBaseObject* mPageSubstrate = nullptr;
    qmxgame::CGUIBaseObject* mPageLabel = nullptr;
    int mShownWallpaper = 1;
    int mShownConcept = 1;
    int mShownVideo = 1;
    int mShownMinigame = 1;
    int mVideoCount = kVideoCount;
    int mMinigameCount = kMinigameCount;

    // Music.
    std::unique_ptr<qmxgame::CPointObject3D> mTrackSpline;
    qmxgame::CGUIBaseObject* mRowBack = nullptr;
    qmxgame::CGUIBaseObject* mRowPlaying = nullptr;
    qmxgame::CGUIBaseObject* mRowTitle = nullptr;
    qmxgame::CGUIBaseObject* mRowPlay = nullptr;
    qmxgame::CGUIBaseObject* mRowStop = nullptr;
    std::unique_ptr<qmxgame::CGUIProgressBar> mProgressBar;
    std::map<int, SMusicTrack> mTracks;
    unsigned char mRebuildRows = 0;
    unsigned char mTrackPlaying = 0;
    SMusicTrack* mCurrentTrack = nullptr;
    SMusicTrack* mPreviousTrack = nullptr;
    std::vector<std::unique_ptr<qmxgame::CGUIPropertyViewer<void*>>> mRows;
    int mSelectedTrack = 0;
    int mTrackCount = 0;
};

extern CExtrasMenuExt* ExtrasMenuExt;
