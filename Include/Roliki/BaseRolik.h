#pragma once
// One video cut-scene: a clip with optional sound and music, timed subtitles, a skip button
// and a fade to black at its end, shown through the cut-scene overlay. The description file
// is read only when the cut-scene is about to play.
#include <string>
#include <vector>

#include "qmxgame/BaseObject.h"
#include "qmxgame/TextManager.h"

namespace qmxgame {
class CGameCore;
class CVideoObject3D;
}  // namespace qmxgame

struct SRolikText {
    std::wstring Text;
    qmxgame::SInitInfoKeyText Key;
    float Time1 = 0.0f;
    float Time2 = 0.0f;
};

class CBaseRolik : public qmxgame::CBaseObject {
public:
    CBaseRolik(qmxgame::CGameCore* gameCore, const std::wstring& name, const std::wstring& file);
    ~CBaseRolik() override;

    int Load(uint32_t flags) override;
    using qmxgame::CBaseObject::Load;
    int Render() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Release() override;
    int UnLoad(uint32_t flags) override;
    void SetAlpha(float alpha) override;
    int Pause() override;
    int UnPause() override;

    virtual int UpdateLayout();
    virtual void ReLoadTexts();
    // Reads the description file (File when null); 1 when read.
    virtual int LoadFromXML(const wchar_t* file, uint32_t flags);
    virtual int LoadByName(uint32_t flags);
    virtual int Start();

    int IsLoaded() const { return Loaded; }
    void StopPlayback(int stopSounds);
    bool IsFinished();

    std::wstring File;
    int32_t Loaded = 0;
    qmxgame::CVideoObject3D* Video = nullptr;
    float Time = 0.0f;
    int32_t Loop = 0;
    std::vector<SRolikText> Subtitles;
    int32_t Subtitle = -1;
    float TimeEnd = 1000.0f;
    float TimeEnd2 = 0.0f;
    std::wstring SoundName;
    std::wstring MusicName;
    float Ratio = 0.5f;
    int32_t State = 0;
    std::wstring VideoName;
    std::wstring VideoFile;
    float OffsetY = 0.0f;
    float PrevOffsetY = 0.0f;
    float OffsetX = 0.0f;
    float PrevOffsetX = 0.0f;
    int32_t HideOnLevel = 0;
    int32_t BlackEnd = 1;
    float TimeToHide = 2.0f;
    int32_t KeepMusic = 0;
    float VolumeAmbienBack = 0.0f;
};
