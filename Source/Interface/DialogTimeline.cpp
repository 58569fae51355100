/*
 * Plays a dialog script read from XML: talk spans, subtitles, timed sounds and actions, and points
 * to skip to. Load and LoadFromMemory parse a document and hand it to Read, which fills the lists
 * and sets the clock to 0. Update advances mTime, fires the events it passes and tracks whether a
 * talk span is active, while the text getters look up the subtitle for the same mTime. Skip jumps
 * to a later point or ends the dialog.
 */
#include "Interface/DialogTimeline.h"

#include "Logic/BaseEpisod.h"
#include "qmxgame/GameCore.h"
#include "qmxsound/SoundSystem.h"
#include "qmxxml/XmlUpper.h"

namespace {

// Each kind of element takes a missing time from the element of its kind before it; the
// first of a kind starts from 0.
float TimeOf(const TiXmlElement* element, const char* name, float& last) {
    // The reference carries the time on to the next call: times 2, missing, 5 are read as 2, 2, 5.
    last = qmxxml::GetAttributeFloat(element, name, last);
    return last;
}

template <class F>
void EachChild(const TiXmlElement* root, const char* name, F&& read) {
    // The element just read is the position from which the next one is sought, so the callback
    // must leave it in the tree.
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, name, nullptr);
         element != nullptr; element = qmxxml::IterateChildrenElementUpper(root, name, element)) {
        read(element);
    }
}

}  // namespace

int CDialogTimeline::Load(const std::wstring& path) {
    TiXmlDocument document;
    const bool loaded = mGameCore != nullptr && mGameCore->GetFileSystem() != nullptr
                            ? qmxxml::LoadDocument(document, path, *mGameCore->GetFileSystem())
                            : qmxxml::LoadDocument(document, path);
    return loaded ? Read(document) : 0;
}

int CDialogTimeline::LoadFromMemory(const char* bytes, size_t size, const std::wstring& name) {
    TiXmlDocument document;
    return qmxxml::ParseDocument(document, bytes, size, name) ? Read(document) : 0;
}

int CDialogTimeline::Read(TiXmlDocument& document) {
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Dialog");
    if (root == nullptr) {
        return 0;
    }
    // The old lists go only after the root is found, so a document that fails to parse or has no
    // Dialog root leaves the previous timeline as it was.
    Release();
    // Without the attribute the end time keeps the value it had before this call.
    mEndTime = qmxxml::GetAttributeFloat(root, "EndTime", mEndTime);
    mCurrentTalk = -1;
    float time1 = 0.0f;
    float time2 = 0.0f;
    EachChild(root, "Talk", [&](const TiXmlElement* element) {
        STalk talk;
        talk.start = TimeOf(element, "Time1", time1);
        talk.end = TimeOf(element, "Time2", time2);
        mTalks.push_back(talk);
    });
    // Subtitles start their own chain of times; otherwise a first Text without times would take
    // those of the last Talk.
    time1 = time2 = 0.0f;
    qmxgame::CTextManager* texts = mGameCore != nullptr ? mGameCore->GetTextManager() : nullptr;
    EachChild(root, "Text", [&](const TiXmlElement* element) {
        SSubtitle subtitle;
        subtitle.start = TimeOf(element, "Time1", time1);
        subtitle.end = TimeOf(element, "Time2", time2);
        if (qmxxml::HasAttribute(element, "Text")) {
            // The key is kept beside the text so that ReLoadTexts can look the text up again.
            subtitle.key.Set(L"k_dialog", qmxxml::GetAttributeText(element, "Text"));
            if (texts != nullptr) {
                subtitle.text = texts->GetText(subtitle.key);
            }
        }
        mSubtitles.push_back(std::move(subtitle));
    });
    auto readEvents = [root](const char* kind, std::vector<SEvent>& events) {
        // Being local to the call, the time starts from 0 for sounds and again for actions.
        float time = 0.0f;
        EachChild(root, kind, [&](const TiXmlElement* element) {
            SEvent event;
            event.time = TimeOf(element, "Time", time);
            event.name = qmxxml::GetAttributeText(element, "Name");
            events.push_back(std::move(event));
        });
    };
    readEvents("Sound", mSounds);
    readEvents("Action", mActions);
    EachChild(root, "SkipTime", [&](const TiXmlElement* element) {
        // Just before the moment, so what starts there is heard after the jump.
        mSkipPoints.push_back(qmxxml::GetAttributeFloat(element, "Time", 0.0f) - 0.1f);
    });
    mTime = 0.0f;
    mPlaying = 1;
    mFinished = 0;
    return 1;
}

void CDialogTimeline::Update(float dt, CBaseEpisod* episod) {
    if (mPlaying == 0) {
        return;
    }
    mTalkStarted = mTalkStopped = 0;
    const float previous = mTime;
    mTime += dt;
    // An event exactly at a frame's end lies in the next frame's interval too: the flag
    // keeps a voice from restarting and an action from changing the story twice.
    auto due = [previous, this](SEvent& event) {
        // Both ends count, so an event at time 0 fires in the first update, when previous is still
        // 0.
        if (event.fired || event.time < previous || event.time > mTime) {
            return false;
        }
        event.fired = true;
        return true;
    };
    qmxsound::CSoundSystem* sounds = mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
    for (SEvent& sound : mSounds) {
        // The test marks the sound as fired even when there is no sound system, so it is not made
        // up for later.
        if (due(sound) && sounds != nullptr) {
            sounds->Play(sound.name, 0.0f, 1);
        }
    }
    for (SEvent& action : mActions) {
        if (due(action) && episod != nullptr) {
            episod->RunAction(action.name, 0, nullptr, -1);
        }
    }
    int talk = -1;
    // There is no early exit, so where spans overlap the last one in the list wins.
    for (int i = 0; i < static_cast<int>(mTalks.size()); ++i) {
        if (mTalks[i].start <= mTime && mTime <= mTalks[i].end) {
            talk = i;
        }
    }
    // The flags mark the change between silence and talk and hold for one update. Passing straight
    // from one span to another raises neither, as mCurrentTalk is not -1 on either side.
    if (mCurrentTalk == -1 && talk != -1) {
        mTalkStarted = 1;
    } else if (mCurrentTalk != -1 && talk == -1) {
        mTalkStopped = 1;
    }
    mCurrentTalk = talk;
    // Only the flag is set here: mPlaying stays on, and later updates still advance the clock.
    if (mEndTime < mTime) {
        mFinished = 1;
    }
}

void CDialogTimeline::StopSounds(float fade) {
    qmxsound::CSoundSystem* sounds = mGameCore != nullptr ? mGameCore->GetSoundSystem() : nullptr;
    if (sounds == nullptr) {
        return;
    }
    for (const SEvent& sound : mSounds) {
        if (sounds->IsPlaying(sound.name)) {
            sounds->Stop(sound.name, fade);
        }
    }
}

void CDialogTimeline::Skip() {
    if (mPlaying == 0 || mFinished != 0) {
        return;
    }
    // Takes the first point after mTime in list order, which is the nearest one if the file lists
    // them in ascending order. A SkipTime of 5 is stored as 4.9, so a skip at 3 lands on 4.9 and
    // one at 4.95 goes on to the next point.
    for (float point : mSkipPoints) {
        if (point > mTime) {
            // What lies between is passed over: the next update starts from here.
            mTime = point;
            StopSounds(0.3f);
            return;
        }
    }
    Finish();
}

// Ends the dialog without moving mTime. Skip comes here when no point lies ahead, and the flag
// makes further skips do nothing.
void CDialogTimeline::Finish() {
    mFinished = 1;
    StopSounds(1.0f);
}

std::wstring CDialogTimeline::GetCurrentText() const {
    for (const SSubtitle& subtitle : mSubtitles) {
        if (subtitle.start <= mTime && mTime <= subtitle.end) {
            return subtitle.text;
        }
    }
    return std::wstring();
}

// Fades a subtitle in over its first unit of time and out over its last. For one from 2 to 6, time
// 2.25 gives 0.25, time 4 gives 1 and time 5.5 gives 0.5. With no subtitle at mTime the result is
// 1.
float CDialogTimeline::GetTextAlpha() const {
    for (const SSubtitle& subtitle : mSubtitles) {
        if (subtitle.start > mTime || mTime > subtitle.end) {
            continue;
        }
        if (mTime - subtitle.start < 1.0f) {
            return mTime - subtitle.start;
        }
        if (subtitle.end - mTime < 1.0f) {
            return subtitle.end - mTime;
        }
    }
    return 1.0f;
}

void CDialogTimeline::ReLoadTexts() {
    qmxgame::CTextManager* texts = mGameCore != nullptr ? mGameCore->GetTextManager() : nullptr;
    if (texts == nullptr) {
        return;
    }
    for (SSubtitle& subtitle : mSubtitles) {
        // A subtitle whose element had no Text attribute never got a key, and there is nothing to
        // look up for it.
        if (!subtitle.key.IsEmpty()) {
            subtitle.text = texts->GetText(subtitle.key);
        }
    }
}

void CDialogTimeline::Release() {
    mTalks.clear();
    mSubtitles.clear();
    mSounds.clear();
    mActions.clear();
    mSkipPoints.clear();
}
