#pragma once
// A personage dialog read from its XML file: when the personage talks, the subtitles with
// their fades, the voice lines and scene actions at their times, and the skip points a
// click jumps to. The game panel owns one while a dialog runs and plays it in its mode 3.
#include <string>
#include <vector>

#include "qmxgame/TextManager.h"

class CBaseEpisod;
class TiXmlDocument;

namespace qmxgame {
class CGameCore;
}

class CDialogTimeline {
public:
    struct STalk {
        float start = 0.0f;
        float end = 0.0f;
    };
    struct SSubtitle {
        float start = 0.0f;
        float end = 0.0f;
        std::wstring text;
        qmxgame::SInitInfoKeyText key;
    };
    // A voice line or an action; each fires once.
    struct SEvent {
        float time = 0.0f;
        std::wstring name;
        bool fired = false;
    };

    explicit CDialogTimeline(qmxgame::CGameCore* gameCore) : mGameCore(gameCore) {}

    // 1 on success; 0 when the file cannot be read or parsed or has no Dialog root.
    int Load(const std::wstring& path);
    // The same from bytes in memory (the fuzz target's way in); `name` labels errors.
    int LoadFromMemory(const char* bytes, size_t size, const std::wstring& name);
    void Update(float dt, CBaseEpisod* episod);
    void Skip();
    void Finish();
    std::wstring GetCurrentText() const;
    float GetTextAlpha() const;
    void ReLoadTexts();
    void Release();

    void SetPlaying(int playing) { mPlaying = playing; }
    int IsPlaying() const { return mPlaying; }
    int IsFinished() const { return mFinished; }
    int HasTalkStarted() const { return mTalkStarted; }
    int HasTalkStopped() const { return mTalkStopped; }
    int GetCurrentTalk() const { return mCurrentTalk; }
    float GetTime() const { return mTime; }
    float GetEndTime() const { return mEndTime; }
    const std::vector<STalk>& GetTalks() const { return mTalks; }
    const std::vector<SSubtitle>& GetSubtitles() const { return mSubtitles; }
    const std::vector<SEvent>& GetSounds() const { return mSounds; }
    const std::vector<SEvent>& GetActions() const { return mActions; }
    const std::vector<float>& GetSkipPoints() const { return mSkipPoints; }

private:
    int Read(TiXmlDocument& document);
    void StopSounds(float fade);

    qmxgame::CGameCore* mGameCore = nullptr;
    int mCurrentTalk = -1;
    std::vector<STalk> mTalks;
    std::vector<SSubtitle> mSubtitles;
    std::vector<SEvent> mSounds;
    std::vector<SEvent> mActions;
    std::vector<float> mSkipPoints;
    float mTime = 0.0f;
    float mEndTime = 0.0f;
    int mPlaying = 1;
    int mTalkStarted = 0;
    int mTalkStopped = 0;
    int mFinished = 0;
};
