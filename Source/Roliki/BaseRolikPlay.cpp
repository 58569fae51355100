// The cut-scene playing: its start, the frame's update (clock, subtitles, skip, the fade to
// black after the clip) and its drawing under the overlay.
#include <algorithm>

#include "AppSetting.h"
#include "BaseRolikParts.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Logic/StoryLists.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/VideoObject3D.h"

namespace {

// The fade to black begins no earlier than this far into the cut-scene.
constexpr float kEarliestBlack = 2.0f;
// A subtitle fades in over its first and out over its last half second.
constexpr float kSubtitleFade = 0.5f;

// The last subtitle in file order shown at this time, -1 for none.
int SubtitleAt(const std::vector<SRolikText>& subtitles, float time) {
    int found = -1;
    for (size_t i = 0; i < subtitles.size(); ++i)
        if (subtitles[i].Time1 < time && time < subtitles[i].Time2)
            found = static_cast<int>(i);
    return found;
}

float SubtitleAlpha(const SRolikText& subtitle, float time) {
    float alpha = 2.0f * (time - subtitle.Time1);
    if (time + kSubtitleFade > subtitle.Time2)
        alpha = 2.0f * (subtitle.Time2 - time);
    return std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace

int CBaseRolik::Start() {
    Time = 0.0f;
    State = -1;
    Subtitle = -1;
    if (RolikInterfaceMenu != nullptr) {
        RolikInterfaceMenu->Reset();
        RolikInterfaceMenu->SetBarsHeight((Ratio * Width2D - 512.0f) * 0.5f);
    }
    return 0;
}

int CBaseRolik::Update(float dt, qmxgame::CMouseCursor* cursor) {
    if (State == -1) {
        if (Video != nullptr) {
            qmxcore::LogMessage(qmxcore::ELogSeverity::Info, rolik_parts::kLogSource, __LINE__,
                                L"Video->Play()");
            Video->SetSound(SoundName);
            if (Loop != 0)
                Video->PlayLoop(0.0f);
            else
                Video->Play(0.0f);
        }
        State = 1;
        dt = 0.0f;
    }
    // A clip's time stands at its end once it stopped; the cut-scene's own goes on, so a
    // clip shorter than the wait before the fade to black still ends.
    Time = Video != nullptr && !Video->IsStopped() ? Video->GetTimeToDisplay() : Time + dt;
    if (Video != nullptr)
        Video->Update(dt, nullptr);

    const int shown = SubtitleAt(Subtitles, Time);
    if (shown != Subtitle) {
        Subtitle = shown;
        if (RolikInterfaceMenu != nullptr)
            RolikInterfaceMenu->SetSubtitle(shown < 0 ? std::wstring()
                                                      : Subtitles[static_cast<size_t>(shown)].Text);
    }
    if (Subtitle != -1 && RolikInterfaceMenu != nullptr)
        RolikInterfaceMenu->SetSubtitleAlpha(
            SubtitleAlpha(Subtitles[static_cast<size_t>(Subtitle)], Time));

    if (RolikInterfaceMenu == nullptr)
        return 0;
    if (RolikInterfaceMenu->Update(dt, cursor) != 0) {
        if (Video != nullptr)
            Video->Stop(0);
        LevelRolik = nullptr;
    }
    if (Video != nullptr && Video->IsStopped() && Time > kEarliestBlack)
        RolikInterfaceMenu->Skip();
    return 0;
}

int CBaseRolik::Render() {
    if (State == 1 && Video != nullptr)
        Video->Render();
    if (RolikInterfaceMenu == nullptr)
        return 0;
    // Without BlackEnd the fade still runs (the end waits for it) but is not drawn.
    const float black = RolikInterfaceMenu->GetBlackAlpha();
    if (BlackEnd == 0)
        RolikInterfaceMenu->SetBlackAlpha(0.0f);
    // Fading out over the level, the bars, subtitle and button fade with the clip.
    RolikInterfaceMenu->SetStrength(GetAlpha());
    RolikInterfaceMenu->Render();
    RolikInterfaceMenu->SetStrength(1.0f);
    RolikInterfaceMenu->SetBlackAlpha(black);
    return 0;
}
