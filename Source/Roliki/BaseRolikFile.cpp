// The cut-scene's description file "Data\Roliki\<File>": the clip, its sounds, the timed
// subtitles and how the cut-scene ends. Every element is optional; names ignore case.
#include <algorithm>
#include <string>

#include "AppSetting.h"
#include "BaseRolikParts.h"
#include "Interface/RolikInterfaceMenu.h"
#include "Roliki/BaseRolik.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/TextManager.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

constexpr const wchar_t* kFolder = L"Data\\Roliki\\";
constexpr const wchar_t* kTextTable = L"Video";

// The caller passes its own __LINE__, since taken here it would be the same for every message. The
// text goes in as an argument, so a percent sign in it is not read as a format.
void LogRolikInfo(int line, const wchar_t* message) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Info, rolik_parts::kLogSource, line, L"%s", message);
}

std::wstring LookUpText(const qmxgame::CGameCore* core, const qmxgame::SInitInfoKeyText& key) {
    const qmxgame::CTextManager* texts = core != nullptr ? core->GetTextManager() : nullptr;
    return texts != nullptr ? texts->GetText(key) : std::wstring();
}

// The "Value" of a child element, or the value as it was when the element is absent.
float ChildFloat(const TiXmlElement* root, const char* name, float value) {
    const TiXmlElement* child = qmxxml::FirstChildElementUpper(root, name);
    return child != nullptr ? qmxxml::GetAttributeFloat(child, "Value", value) : value;
}

int32_t ChildInt(const TiXmlElement* root, const char* name, int32_t value) {
    const TiXmlElement* child = qmxxml::FirstChildElementUpper(root, name);
    return child != nullptr ? qmxxml::GetAttributeInt(child, "Value", value) : value;
}

// Unlike the number readers, this falls back to the old value only when the element is absent, not
// when its attribute is.
std::wstring ChildName(const TiXmlElement* root, const char* name, const std::wstring& value) {
    const TiXmlElement* child = qmxxml::FirstChildElementUpper(root, name);
    return child != nullptr ? qmxxml::GetAttributeText(child, "Name") : value;
}

void ReadVideo(const TiXmlElement* root, CBaseRolik& rolik) {
    const TiXmlElement* video = qmxxml::FirstChildElementUpper(root, "Video");
    if (video == nullptr)
        return;
    rolik.VideoName = qmxxml::GetAttributeText(video, "Name");
    rolik.VideoFile = qmxxml::GetAttributeText(video, "File");
    // Both sides must be given and positive, which also rules out a division by zero; otherwise
    // Ratio stays as it was. 1024 by 576 gives 0.5625.
    const float width = qmxxml::GetAttributeFloat(video, "Width", 0.0f);
    const float height = qmxxml::GetAttributeFloat(video, "Height", 0.0f);
    if (width > 0.0f && height > 0.0f)
        rolik.Ratio = height / width;
}

// A Text without Time1 or Time2 takes the preceding Text's; the first one takes 0 (without
// Time2 it never shows).
void ReadSubtitles(const TiXmlElement* root, CBaseRolik& rolik, const qmxgame::CGameCore* core) {
    // Kept across the loop so that times carry over: after a Text from 2 to 5, one with only Time1
    // = 5 runs from 5 to 5 and never shows, since SubtitleAt wants a time strictly between the
    // two.
    float time1 = 0.0f;
    float time2 = 0.0f;
    for (const TiXmlElement* text = qmxxml::IterateChildrenElementUpper(root, "Text", nullptr);
         text != nullptr; text = qmxxml::IterateChildrenElementUpper(root, "Text", text)) {
        SRolikText subtitle;
        subtitle.Key.Set(kTextTable, qmxxml::GetAttributeText(text, "Key"));
        subtitle.Text = LookUpText(core, subtitle.Key);
        time1 = qmxxml::GetAttributeFloat(text, "Time1", time1);
        time2 = qmxxml::GetAttributeFloat(text, "Time2", time2);
        subtitle.Time1 = time1;
        subtitle.Time2 = time2;
        // File order matters: where times overlap, SubtitleAt picks the later entry.
        rolik.Subtitles.push_back(std::move(subtitle));
    }
}

}  // namespace

// Returns 0 when the file cannot be read or has no Rolik element, leaving no clip and no
// subtitles. A result of 1 means only that the description was read: Video may still be null, and
// IsFinished then reports the end at once.
int CBaseRolik::LoadFromXML(const wchar_t* file, uint32_t) {
    UpdateLayout();
    LogRolikInfo(__LINE__, L"CBaseRolik::LoadFromXML Start");
    // The old clip and subtitles must go first, as new subtitles are appended and the Video
    // pointer is overwritten below.
    Release();
    if (file != nullptr)
        File = file;
    const std::wstring path = kFolder + File;
    TiXmlDocument document;
    const qmxfile::CFileSystem* files = mGameCore != nullptr ? mGameCore->GetFileSystem() : nullptr;
    const bool read = files != nullptr ? qmxxml::LoadDocument(document, path, *files)
                                       : qmxxml::LoadDocument(document, path);
    const TiXmlElement* root = read ? qmxxml::FirstChildElementUpper(&document, "Rolik") : nullptr;
    if (root == nullptr)
        return 0;

    // Must come before CreateVideo, which reads the clip's name and file from the object; the
    // height also depends on Ratio.
    ReadVideo(root, *this);
    SoundName = ChildName(root, "Sound", SoundName);
    MusicName = ChildName(root, "Music", MusicName);
    TimeEnd = ChildFloat(root, "TimeEnd", TimeEnd);
    TimeEnd2 = ChildFloat(root, "TimeEnd2", TimeEnd2);
    HideOnLevel = ChildInt(root, "HideOnLevel", HideOnLevel);
    TimeToHide = ChildFloat(root, "TimeToHide", TimeToHide);
    BlackEnd = ChildInt(root, "BlackEnd", BlackEnd);
    Loop = ChildInt(root, "Loop", Loop);
    VolumeAmbienBack = ChildFloat(root, "VolumeAmbienBack", VolumeAmbienBack);
    ReadSubtitles(root, *this, mGameCore);
    Loaded = 1;

    // The clip is as wide as the screen shows, up to the whole design width.
    const qmxcore::CRenderSystem* render =
        mGameCore != nullptr ? mGameCore->GetRenderSystem() : nullptr;
    // A visible width of 1280 gives a scale of 1.25 and a clip 1280 wide; with Ratio 0.5 it is 640
    // high. A width of 1400 is capped to the same size.
    const float wide = (render != nullptr ? render->GetWideKoefX() : 1.0f) * Width2D;
    const float scale = std::min(1280.0f, wide) / 1024.0f;
    LogRolikInfo(__LINE__, L"CBaseRolik::LoadFromXML Video->CreateClip");
    Video = rolik_parts::CreateVideo(*this, rolik_parts::ClipSide(1024.0f * scale),
                                     rolik_parts::ClipSide(Ratio * 1024.0f * scale));
    LogRolikInfo(__LINE__, L"CBaseRolik::LoadFromXML Video->CreateClip OK");
    return 1;
}

int CBaseRolik::LoadByName(uint32_t flags) {
    return LoadFromXML(File.c_str(), flags);
}

void CBaseRolik::ReLoadTexts() {
    for (SRolikText& subtitle : Subtitles)
        if (!subtitle.Key.IsEmpty())
            subtitle.Text = LookUpText(mGameCore, subtitle.Key);
    // Update sends a text to the menu only when the subtitle changes, so the one on screen must be
    // replaced here. The range test covers an index left from before Release emptied the list.
    if (Subtitle >= 0 && Subtitle < static_cast<int>(Subtitles.size()) &&
        RolikInterfaceMenu != nullptr)
        RolikInterfaceMenu->SetSubtitle(Subtitles[static_cast<size_t>(Subtitle)].Text);
}
