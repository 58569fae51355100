#include "Interface/ExtrasComponent.h"

#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace extras_component {
namespace {

constexpr const char* kExtrasComponentSource = "Source/Interface/ExtrasComponent";

// A whole number written as such: a value with other characters is not one.
bool ReadWholeNumber(const TiXmlElement* element, const char* name, int& value) {
    const std::wstring text = qmxxml::GetAttributeText(element, name);
    if (text.empty())
        return false;
    size_t i = (text[0] == L'-' || text[0] == L'+') ? 1 : 0;
    if (i == text.size() || text.size() - i > 9)
        return false;
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        number = number * 10 + (text[i] - L'0');
    }
    value = int(text[0] == L'-' ? -number : number);
    return true;
}

bool ReadNonEmpty(const TiXmlElement* element, const char* name, std::wstring& value) {
    value = qmxxml::GetAttributeText(element, name);
    return !value.empty();
}

void ReadNamedItems(TiXmlElement* container, const char* element, const char* nameAttribute,
                    std::map<int, std::wstring>& out) {
    if (container == nullptr)
        return;
    for (TiXmlElement* item = qmxxml::IterateChildrenElementUpper(container, element, nullptr);
         item != nullptr; item = qmxxml::IterateChildrenElementUpper(container, element, item)) {
        int number = 0;
        std::wstring name;
        if (ReadWholeNumber(item, "Number", number) && ReadNonEmpty(item, nameAttribute, name))
            out[number] = name;
    }
}

void RefuseTrack(const TiXmlElement* item, const wchar_t* why) {
    const TiXmlDocument* document = item->GetDocument();
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kExtrasComponentSource, __LINE__,
                        L"Music track in %s, row %d, refused: %s",
                        qmxcore::FromUtf8(document != nullptr ? document->Value() : "").c_str(),
                        item->Row(), why);
}

void ReadTracks(TiXmlElement* container, std::map<int, SMusicTrack>& out) {
    if (container == nullptr)
        return;
    for (TiXmlElement* item = qmxxml::IterateChildrenElementUpper(container, "MusicTrack", nullptr);
         item != nullptr;
         item = qmxxml::IterateChildrenElementUpper(container, "MusicTrack", item)) {
        int number = 0;
        int duration = 0;
        SMusicTrack track;
        if (!ReadWholeNumber(item, "Number", number) || number < 1) {
            RefuseTrack(item, L"its Number is not a whole number from 1");
            continue;
        }
        if (!ReadNonEmpty(item, "MTrackLoadName", track.LoadName) ||
            !ReadNonEmpty(item, "MTrackTitleName", track.TitleName)) {
            RefuseTrack(item, L"no MTrackLoadName or MTrackTitleName");
            continue;
        }
        // A track of no length would have no progress to show.
        if (!ReadWholeNumber(item, "MTrackDuration", duration) || duration < 1) {
            RefuseTrack(item, L"its MTrackDuration is not a whole number of seconds from 1");
            continue;
        }
        track.Duration = float(duration);
        out[number] = track;
    }
}

}  // namespace
}  // namespace extras_component

bool ReadExtrasComponent(TiXmlElement* root, SExtrasComponent& out) {
    out = SExtrasComponent();
    TiXmlElement* component = root ? root->FirstChildElement("Component") : nullptr;
    if (component == nullptr)
        return false;
    extras_component::ReadNamedItems(component->FirstChildElement("Cutscenes"), "Cutscene",
                                     "NameCutscene", out.Cutscenes);
    extras_component::ReadNamedItems(component->FirstChildElement("Minigames"), "Minigame",
                                     "NameMinigame", out.Minigames);
    extras_component::ReadTracks(component->FirstChildElement("MusicTracks"), out.Tracks);
    TiXmlElement* bar = component->FirstChildElement("ProgressBar");
    if (bar != nullptr && qmxxml::GetAttributeText(bar, "Name") == L"ExtrMExt_PrBMusic")
        out.ProgressBar = bar;
    return true;
}
