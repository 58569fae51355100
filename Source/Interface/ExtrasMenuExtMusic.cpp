// The music page of the extras: one row per point of "Track_spline_6", each a view of the
// row templates bound to a track, and one track playing at a time.
#include <algorithm>

#include "Interface/ExtrasMenuExt.h"
#include "Interface/MenuWindowTools.h"
#include "qmxcore/DebugLog.h"
#include "qmxgame/GUIProgressBar.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/PointObject3D.h"
#include "qmxsound/SoundSystem.h"

namespace extras_music {
namespace {

constexpr const char* kExtrasMusicSource = "Source/Interface/ExtrasMenuExt";
constexpr const wchar_t* kSplineFile = L"Extras_window.QMXP";
constexpr const wchar_t* kSplineName = L"Track_spline_6";
constexpr uint32_t kSplineFlags = 9;

// Gives null without a core, so callers can test one pointer and still bring the track state up to
// date when there is nothing to play sound with.
qmxsound::CSoundSystem* SoundOf(qmxgame::CGameCore* core) {
    return core ? core->GetSoundSystem() : nullptr;
}

// Puts a track back to its beginning and marks it as not playing; names and Duration stay. Since
// Playing is cleared too, SelectTrack has to set it after this call.
void ResetTrack(SMusicTrack& track) {
    track.Position = 0.0f;
    track.Progress = 0.0f;
    track.Playing = 0;
}

}  // namespace
}  // namespace extras_music

// Succeeds only with a progress bar and all five row templates. A missing spline is merely logged:
// the page then loads, and BuildMusicRows leaves it without rows.
bool CExtrasMenuExt::LoadMusic(const SExtrasComponent& component, uint32_t flags) {
    mTracks = component.Tracks;
    mTrackCount = int(mTracks.size());
    mProgressBar.reset();
    if (component.ProgressBar != nullptr) {
        // The bar stays in a local pointer until its load succeeds, so a non-null mProgressBar
        // means a loaded bar.
        auto bar = std::make_unique<qmxgame::CGUIProgressBar>(GetGameCore(), nullptr);
        if (bar->Load(component.ProgressBar, flags, 0) >= 0) {
            bar->SetProgress(0.0f);
            mProgressBar = std::move(bar);
        }
    }
    // The bar is drawn around every update and render: without it the page cannot stand.
    if (!mProgressBar) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, extras_music::kExtrasMusicSource,
                            __LINE__, L"No load _prbProgressMusic in ExtrasMenuExt.");
        return false;
    }
    mTrackSpline = std::make_unique<qmxgame::CPointObject3D>(GetGameCore());
    if (mTrackSpline->LoadModel(extras_music::kSplineFile, extras_music::kSplineName,
                                extras_music::kSplineFlags, 0) <= 0) {
        qmxcore::LogMessage(qmxcore::ELogSeverity::Error, extras_music::kExtrasMusicSource,
                            __LINE__, L"Load from %s model %s", extras_music::kSplineFile,
                            extras_music::kSplineName);
        mTrackSpline.reset();
    }
    mRowBack = NeedChild(L"ExtrMExt_BkgSubstrateMusic1");
    mRowPlaying = NeedChild(L"ExtrMExt_BkgSubstrateMusic2");
    mRowTitle = NeedChild(L"ExtrMExt_LMusicName");
    mRowPlay = NeedChild(L"ExtrMExt_BtPlay");
    mRowStop = NeedChild(L"ExtrMExt_BtStop");
    return mRowBack && mRowPlaying && mRowTitle && mRowPlay && mRowStop;
}

// An index past the last row gives null. The row still belongs to mRows and dies with the next
// BuildMusicRows, so callers must not keep the pointer.
const qmxgame::CGUIPropertyViewer<void*>* CExtrasMenuExt::GetMusicRow(size_t index) const {
    return index < mRows.size() ? mRows[index].get() : nullptr;
}

// Forgets the playing state without touching the sound system. A sounding track has to be stopped
// first with StopCurrentTrack, which finds it through mCurrentTrack, the pointer cleared here.
void CExtrasMenuExt::ClearMusicState() {
    for (auto& [number, track] : mTracks)
        extras_music::ResetTrack(track);
    mCurrentTrack = mPreviousTrack = nullptr;
    mSelectedTrack = 0;
    mTrackPlaying = 0;
    mRebuildRows = 1;
}

// Stops the sound but keeps mCurrentTrack and mSelectedTrack, so the page still knows which track
// was chosen. Menu sounds are left as they are; StopTrackOfRow is the one that starts them again.
void CExtrasMenuExt::StopCurrentTrack() {
    if (mCurrentTrack != nullptr) {
        if (qmxsound::CSoundSystem* sound = extras_music::SoundOf(GetGameCore()))
            sound->Stop(mCurrentTrack->LoadName, 0.0f);
        extras_music::ResetTrack(*mCurrentTrack);
    }
    mTrackPlaying = 0;
    mRebuildRows = 1;
}

// Wraps the number round the list and writes the result back to the caller: with 12 tracks, 0
// becomes 12 and 13 becomes 1.
void CExtrasMenuExt::SelectTrack(int& number) {
    if (number < 1)
        number = mTrackCount;
    else if (number > mTrackCount)
        number = 1;
    // The old track is silenced before the new one is looked up. Choosing the track that already
    // plays therefore restarts it from zero.
    mPreviousTrack = mCurrentTrack;
    qmxsound::CSoundSystem* sound = extras_music::SoundOf(GetGameCore());
    if (mPreviousTrack != nullptr) {
        if (sound != nullptr)
            sound->Stop(mPreviousTrack->LoadName, 0.0f);
        extras_music::ResetTrack(*mPreviousTrack);
        mTrackPlaying = 0;
        mRebuildRows = 1;
    }
    mSelectedTrack = number;
    const auto found = mTracks.find(number);
    if (found != mTracks.end()) {
        // Points into mTracks, not at a copy: the Progress that UpdateMusic writes through it is
        // the same float whose address the row's bar view received. Tracks must stay in place
        // while rows exist.
        mCurrentTrack = &found->second;
        extras_music::ResetTrack(*mCurrentTrack);
        mCurrentTrack->Playing = 1;
        mRebuildRows = 1;
        mTrackPlaying = 1;
        SetPageLabel(number, mTrackCount);
        StopMenuSounds();
        if (sound != nullptr)
            sound->Play(mCurrentTrack->LoadName, 0.0f, 1);
    } else {
        mCurrentTrack = nullptr;
    }
    UpdateItemPath();
}

void CExtrasMenuExt::ReleaseMusicRows() {
    mRows.clear();
}

// Play, stop and highlight visibility is fixed from track.Playing when the row is built, with
// exactly one of the two buttons shown. That is why a change of Playing must be followed by
// mRebuildRows.
void CExtrasMenuExt::AddMusicRowViews(qmxgame::CGUIPropertyViewer<void*>& row, SMusicTrack& track) {
    row.AddView(nullptr, 0, mRowBack, 1, 0, 0);
    const std::wstring title = LookUpText(L"k_extras", track.TitleName);
    row.AddView(const_cast<wchar_t*>(title.c_str()), 3, mRowTitle, 1, 0, 0);
    const bool playing = track.Playing != 0;
    row.AddView(nullptr, 0, mRowStop, playing ? 1 : 0, 0, 1);
    row.AddView(nullptr, 0, mRowPlay, playing ? 0 : 1, 0, 1);
    row.AddView(nullptr, 0, mRowPlaying, playing ? 1 : 0, 0, 0);
    row.AddView(&track.Progress, 8, mProgressBar.get(), 1, 0, 1);
}

void CExtrasMenuExt::BuildMusicRows() {
    ReleaseMusicRows();
    if (!mTrackSpline)
        return;
    // One row a point, but never more rows than tracks.
    const int rows = std::min(mTrackSpline->GetCountPoint(), int(mTracks.size()));
    // With 12 tracks and 10 spline points this makes 10 rows, for the first ten entries in the
    // map's order; the other two can still be reached by number through SelectTrack.
    auto track = mTracks.begin();
    for (int i = 0; i < rows; ++i, ++track) {
        // The row's value is the address of its track, which PlayTrackOfRow and StopTrackOfRow
        // cast back from void*.
        auto row =
            std::make_unique<qmxgame::CGUIPropertyViewer<void*>>(GetGameCore(), &track->second);
        AddMusicRowViews(*row, track->second);
        row->SetVisible(1);
        row->SetPosition3D(mTrackSpline->GetPoint(i));
        mRows.push_back(std::move(row));
    }
}

void CExtrasMenuExt::ShowMusicTemplates(bool show) {
    for (qmxgame::CGUIBaseObject* control :
         {mRowBack, mRowPlaying, mRowTitle, mRowPlay, mRowStop}) {
        if (control != nullptr)
            control->SetVisible(show ? 1 : 0);
    }
    if (mProgressBar)
        mProgressBar->SetVisible(show ? 1 : 0);
}

// A row knows its track but not the number, so the number is found by comparing LoadName over 1 to
// mTrackCount, the lowest match winning. Without a match the selected number is used again. The
// local copy is needed because SelectTrack may change its argument.
void CExtrasMenuExt::PlayTrackOfRow(qmxgame::CGUIBaseObject* row) {
    auto* viewer = dynamic_cast<qmxgame::CGUIPropertyViewer<void*>*>(row);
    if (viewer == nullptr || viewer->GetValue() == nullptr)
        return;
    const auto* rowTrack = static_cast<const SMusicTrack*>(viewer->GetValue());
    int number = mSelectedTrack;
    for (int i = 1; i <= mTrackCount; ++i) {
        const auto found = mTracks.find(i);
        if (found != mTracks.end() && found->second.LoadName == rowTrack->LoadName) {
            number = i;
            break;
        }
    }
    SelectTrack(number);
}

void CExtrasMenuExt::StopTrackOfRow(qmxgame::CGUIBaseObject* row) {
    auto* viewer = dynamic_cast<qmxgame::CGUIPropertyViewer<void*>*>(row);
    if (viewer == nullptr || viewer->GetValue() == nullptr)
        return;
    mCurrentTrack = static_cast<SMusicTrack*>(viewer->GetValue());
    extras_music::ResetTrack(*mCurrentTrack);
    mTrackPlaying = 0;
    mRebuildRows = 1;
    // Counterpart of the StopMenuSounds call in SelectTrack.
    PlayMenuSounds();
    if (qmxsound::CSoundSystem* sound = extras_music::SoundOf(GetGameCore()))
        sound->Stop(mCurrentTrack->LoadName, 0.0f);
}

void CExtrasMenuExt::UpdateMusic(float dt, qmxgame::CMouseCursor* cursor) {
    // Rebuilding waits for this point because the row handlers only raise the flag: the row passed
    // to them stays alive until they return.
    if (mRebuildRows != 0) {
        BuildMusicRows();
        mRebuildRows = 0;
    }
    for (size_t i = 0; i < mRows.size(); ++i)
        mRows[i]->Update(dt, cursor);
    if (mTrackPlaying == 0 || mCurrentTrack == nullptr)
        return;
    // Position is counted from frame time and held at Duration. With a Duration of 60, a Position
    // of 59.9 and a dt of 0.5, it becomes 60 and Progress is exactly 1, never more.
    mCurrentTrack->Position += dt;
    if (mCurrentTrack->Duration <= mCurrentTrack->Position)
        mCurrentTrack->Position = mCurrentTrack->Duration;
    // A track of no length is over as soon as it starts.
    mCurrentTrack->Progress =
        mCurrentTrack->Duration > 0.0f ? mCurrentTrack->Position / mCurrentTrack->Duration : 1.0f;
}
