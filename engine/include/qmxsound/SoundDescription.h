#pragma once
// One entry of a sound description file ("DataLoc\Sounds\Sounds.xml"): the name the game
// plays it by, its file and how it plays. The reader is shared by the sound system and the
// fuzz target, so it takes a parsed document and never touches the disk.
#include <functional>
#include <string>
#include <vector>

class TiXmlDocument;

namespace qmxsound {

// Volume groups: 0 sounds, 1 music, 2 effects and ambience, 3 video.
constexpr int kSoundGroupCount = 4;

struct SSoundDescription {
    std::wstring name;
    std::wstring file;  // game path, backslashes, resolved against the description's folder
    int group = 0;
    bool loop = false;
    float volume = 1.0f;    // 0..1, multiplied with the play volume and the group volume
    bool streamed = false;  // read while playing instead of held in memory
    float length = 0.0f;    // seconds, used when the file's header does not tell; 0 unknown
};

// Called once per entry read; returning 0 aborts the load.
using SoundLoadProgress = std::function<int()>;

// Appends the entries of a parsed description document. `folder` (with a trailing
// backslash, or empty) is put before every relative file name. Bad entries are skipped
// with a warning in the sound log; a missing root fails. false also when the progress
// callback aborts.
bool ReadSoundDescriptions(const TiXmlDocument& document, const std::wstring& folder,
                           std::vector<SSoundDescription>& out,
                           const SoundLoadProgress& progress = {});

}  // namespace qmxsound
