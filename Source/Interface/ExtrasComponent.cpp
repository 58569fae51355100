/*
 * Reads the Component element of the extras window's XML into an SExtrasComponent: named
 * cut-scenes and mini-games, music tracks and the progress bar element. An entry that cannot be
 * used is left out and reading goes on; refused tracks are logged with their file and row, other
 * items are skipped without a word. Tracks are checked alone, then against those already kept, and
 * last for gaps in their numbers. ProgressBar points into the caller's XML tree, so it is good
 * only as long as that tree lives.
 */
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
    // A sign is stepped over, and a sign with nothing after it is refused. Nine digits at most
    // keep the result within a 32-bit int: 999999999 is below 2147483647.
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

// A number listed twice keeps the name read last, unlike the tracks, where the first one stays.
// The number's range is not checked here; ListedCount in the window ignores numbers outside its
// slots.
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

// Fills the caller's string and returns a reference to it, so the result lives as long as that
// string. A node outside a document gives an empty name.
const std::wstring& DocumentName(const TiXmlNode* node, std::wstring& name) {
    const TiXmlDocument* document = node != nullptr ? node->GetDocument() : nullptr;
    name = qmxcore::FromUtf8(document != nullptr ? document->Value() : "");
    return name;
}

void RefuseTrack(const std::wstring& file, int row, const std::wstring& why) {
    qmxcore::LogMessage(qmxcore::ELogSeverity::Error, kExtrasComponentSource, __LINE__,
                        L"Music track in %s, row %d, refused: %s", file.c_str(), row, why.c_str());
}

void RefuseTrack(const TiXmlElement* item, const std::wstring& why) {
    std::wstring file;
    RefuseTrack(DocumentName(item, file), item->Row(), why);
}

// Why a track that is whole on its own cannot stand beside the tracks kept before it (their
// numbers by sound in `sounds`), or empty when it can.
std::wstring ClashWithKept(const std::map<int, SMusicTrack>& kept,
                           const std::map<std::wstring, int>& sounds, int number,
                           const SMusicTrack& track) {
    if (const auto same = kept.find(number); same != kept.end())
        return L"its Number " + std::to_wstring(number) + L" is the track of row " +
               std::to_wstring(same->second.Row);
    // A row finds the track it plays by its sound: two of one sound would play one row.
    if (const auto same = sounds.find(track.LoadName); same != sounds.end())
        return L"its MTrackLoadName " + track.LoadName + L" is track " +
               std::to_wstring(same->second) + L"'s";
    return {};
}

void ReadTracks(TiXmlElement* container, std::map<int, SMusicTrack>& out,
                const FTitleKnown& titleKnown) {
    if (container == nullptr)
        return;
    // Holds kept tracks only, so a refused track does not block a later one with the same sound.
    std::map<std::wstring, int> sounds;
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
        // An empty titleKnown means titles cannot be checked, and then they are accepted as they
        // are.
        if (titleKnown && !titleKnown(track.TitleName)) {
            RefuseTrack(item, L"its MTrackTitleName " + track.TitleName + L" has no text");
            continue;
        }
        track.Duration = float(duration);
        track.Row = item->Row();
        if (const std::wstring clash = ClashWithKept(out, sounds, number, track); !clash.empty()) {
            RefuseTrack(item, clash);
            continue;
        }
        sounds[track.LoadName] = number;
        out[number] = track;
    }
    // The page and its buttons count the tracks 1 to N; a number past a gap would give its row
    // a number no button reaches, and its Play the track chosen before.
    std::wstring file;
    DocumentName(container, file);
    // The map runs in ascending order, so one pass finds the first gap. With tracks 1, 2, 4 and 5,
    // next stops at 3: 4 is refused, next stays 3, and 5 is refused too, leaving 1 and 2.
    int next = 1;
    for (auto track = out.begin(); track != out.end();) {
        if (track->first == next) {
            ++next;
            ++track;
            continue;
        }
        // Logged before the erase, which destroys the row and number the message needs.
        RefuseTrack(file, track->second.Row,
                    L"its Number " + std::to_wstring(track->first) + L" leaves out track " +
                        std::to_wstring(next));
        track = out.erase(track);
    }
}

}  // namespace
}  // namespace extras_component

// Fails only when there is no root or no Component element. A missing list inside it still counts
// as success and leaves its map empty.
bool ReadExtrasComponent(TiXmlElement* root, SExtrasComponent& out, const FTitleKnown& titleKnown) {
    // Cleared first, so a failed or repeated read leaves nothing of an earlier one in the result.
    out = SExtrasComponent();
    TiXmlElement* component = root ? root->FirstChildElement("Component") : nullptr;
    if (component == nullptr)
        return false;
    extras_component::ReadNamedItems(component->FirstChildElement("Cutscenes"), "Cutscene",
                                     "NameCutscene", out.Cutscenes);
    extras_component::ReadNamedItems(component->FirstChildElement("Minigames"), "Minigame",
                                     "NameMinigame", out.Minigames);
    extras_component::ReadTracks(component->FirstChildElement("MusicTracks"), out.Tracks,
                                 titleKnown);
    TiXmlElement* bar = component->FirstChildElement("ProgressBar");
    if (bar != nullptr && qmxxml::GetAttributeText(bar, "Name") == L"ExtrMExt_PrBMusic")
        out.ProgressBar = bar;
    return true;
}
