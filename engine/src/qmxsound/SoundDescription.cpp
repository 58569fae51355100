/*
 * Turns the Sound elements of an XML document into sound descriptions appended to the caller's
 * list. Entries lacking a name or file, and repeated names, are logged and skipped, while
 * out-of-range numbers are replaced by usable values. A skipped entry doesn't make the read fail;
 * a missing root element or a progress callback returning 0 does.
 */
#include "qmxsound/SoundDescription.h"

#include <cmath>
#include <set>

#include "qmxcore/WideText.h"
#include "qmxsound/SoundLogEntry.h"
#include "qmxxml/XmlUpper.h"

namespace qmxsound {

namespace {

constexpr const char* kSoundDescriptionSource = "qmxsound/SoundDescription";

bool IsRelative(const std::wstring& file) {
    if (file.empty()) {
        return true;
    }
    if (file[0] == L'\\' || file[0] == L'/') {
        return false;
    }
    // A colon in second place marks a drive, so "C:\a.wav" keeps its path while "a.wav" gets the
    // folder in front.
    return file.size() < 2 || file[1] != L':';
}

float Clamp01(float value) {
    // Infinity is caught here too and becomes 0, not 1.
    if (!std::isfinite(value) || value < 0.0f) {
        return 0.0f;
    }
    return value > 1.0f ? 1.0f : value;
}

}  // namespace

bool ReadSoundDescriptions(const TiXmlDocument& document, const std::wstring& folder,
                           std::vector<SSoundDescription>& out, const SoundLoadProgress& progress) {
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Sounds");
    if (root == nullptr) {
        QMX_SOUND_ERROR(kSoundDescriptionSource, L"Sound description without Sounds element");
        return false;
    }
    // Seeded with the names already in out, so an earlier call's entries also win over later
    // duplicates. The comparison ignores case.
    std::set<std::wstring, qmxcore::LessNoCase> seen;
    for (const SSoundDescription& known : out) {
        seen.insert(known.name);
    }
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Sound", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, "Sound", element)) {
        SSoundDescription sound;
        sound.name = qmxxml::GetAttributeText(element, "Name");
        sound.file = qmxxml::GetAttributeText(element, "File");
        if (sound.name.empty() || sound.file.empty()) {
            QMX_SOUND_WARNING(kSoundDescriptionSource,
                              L"Sound entry without Name or File (row %d) skipped", element->Row());
        } else if (seen.count(sound.name) != 0) {
            QMX_SOUND_WARNING(kSoundDescriptionSource,
                              L"Sound %s described twice; the first one stays", sound.name.c_str());
        } else {
            sound.group = qmxxml::GetAttributeInt(element, "Group", 0);
            if (sound.group < 0 || sound.group >= kSoundGroupCount) {
                QMX_SOUND_WARNING(kSoundDescriptionSource,
                                  L"Sound %s: group %d out of range, group 0 used",
                                  sound.name.c_str(), sound.group);
                sound.group = 0;
            }
            sound.loop = qmxxml::GetAttributeInt(element, "Loop", 0) != 0;
            sound.volume = Clamp01(qmxxml::GetAttributeFloat(element, "Volume", 1.0f));
            sound.streamed = qmxxml::GetAttributeInt(element, "Stream", 0) != 0;
            const float length = qmxxml::GetAttributeFloat(element, "Length", 0.0f);
            // 0 stands in for a missing, negative or non-finite length.
            sound.length = std::isfinite(length) && length > 0.0f ? length : 0.0f;
            if (IsRelative(sound.file)) {
                // Plain concatenation: folder must bring its own trailing separator.
                sound.file = folder + sound.file;
            }
            seen.insert(sound.name);
            out.push_back(std::move(sound));
        }
        // Called for skipped entries too. Stopping here leaves the descriptions read so far in
        // out.
        if (progress && progress() == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace qmxsound
