// The keyframe animation's readers on arbitrary bytes: an ".anim" cache (anything not
// starting as XML) or a <MaxAnimation> file, read for the wharf crane's nodes on its pennant
// model, then played a few steps in every mode, a long frame among them, and drawn. No crash,
// no leak, no read outside a table.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Objects/MaxAnim.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

// A scratch folder of this process for the input's file.
const std::string& ScratchFolder() {
    static const std::string folder = [] {
        // mkdtemp overwrites the six X's in this buffer and returns a pointer into it, so the
        // string must be writable and the result is copied before the lambda ends.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lw_max_anim_fuzz_XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        return std::string(made != nullptr ? made : "/tmp");
    }();
    return folder;
}

// The stream is a temporary, destroyed at the end of the statement, so the bytes are flushed and
// the file closed before a loader opens it. Truncation keeps no tail of a longer earlier input.
void WriteScratch(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream(ScratchFolder() + "/" + name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// One loaded object goes through all the kinds without a reload, so each start meets the state
// left by the kind before, after about 30.07 seconds of updates.
void Play(CMaxAnim& animation) {
    for (int kind = 0; kind < 4; ++kind) {
        animation.PlayAnim(kind);
        animation.Update(0.016f);
        animation.Update(0.05f);
        animation.Update(30.0f);
        animation.Render();
        animation.RenderTruncateTexture();
    }
    animation.SetAlpha(0.5f);
    animation.PlayLoop();
    animation.Update(1.0e6f);
    animation.StopAnim();
    (void)animation.GetCurrentPosition();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qmxgame::CGameCore core;
    // The core outlives the call, so its root folder and search paths are set up once per process,
    // not again for each input.
    static const bool ready = [] {
        qmxfile::CFileSystem& files = *core.GetFileSystem();
        files.SetRootFolder(qmxcore::FromUtf8(LW_SOURCE_DIR));
        files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
        files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
        return true;
    }();
    (void)ready;
    qmxcore::CoreLog().ClearEntries();

    // Leading blanks and byte order mark bytes are skipped, in any order: EF BB BF 20 3C stops at
    // index 4 and counts as XML. Empty or all-blank input ends with first equal to size and goes
    // to the cache reader.
    size_t first = 0;
    while (first < size && (data[first] == ' ' || data[first] == '\n' || data[first] == '\r' ||
                            data[first] == '\t' || data[first] == 0xEF || data[first] == 0xBB ||
                            data[first] == 0xBF))
        ++first;
    const bool xml = first < size && data[first] == '<';
    const std::string folder = ScratchFolder();
    std::error_code ignored;
    // Only one of the two files is written per input, so both are removed first; otherwise a file
    // from the previous input could be read along with this one.
    std::filesystem::remove(folder + "/fuzz.xml", ignored);
    std::filesystem::remove(folder + "/fuzz.S_crane_hook.anim", ignored);
    if (xml)
        WriteScratch("fuzz.xml", data, size);
    else
        WriteScratch("fuzz.S_crane_hook.anim", data, size);

    // A cache input is stored under the first node's name only, while an XML input is named by
    // both nodes' properties.
    for (const char* node : {"S_crane_hook", "S_crane_pennant"}) {
        const std::string properties =
            std::string(R"(<Properties NameModel="S_crane_pennant" FileModel="Back_Wharf.qmxm">)") +
            R"(<Anim FileAnim=")" + folder + R"(/fuzz.xml" NameAnim=")" + node +
            R"(" OverlayAlpha="0.5" OverlayWithNormal="1"/></Properties>)";
        TiXmlDocument document;
        if (!qmxxml::ParseDocument(document, properties.data(), properties.size(), L"fuzz"))
            return 0;
        CMaxAnim animation(&core);
        // A negative result means the load failed: nothing is played, but Release still runs on
        // whatever was partly loaded.
        if (animation.Load(document.RootElement(), L"Back_Wharf.qmxm", 0, 0) >= 0)
            Play(animation);
        animation.Release();
    }
    return 0;
}
