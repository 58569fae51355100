// anim_cache_writer DATA_ROOT FILE_ANIM NAME_ANIM [FILE_MODEL NAME_MODEL]
// Writes the ".anim" cache of one node of a keyframe animation beside its XML (paths relative
// to DATA_ROOT, e.g. "Data\Animation\wharf.xml"). The animation is read from the XML as the
// game reads it, on the model the effect moves (its vertex keys need it), so a cache written
// here loads equal to the XML.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "DataTool.h"
#include "Objects/MaxAnim.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace {

std::string OnDisk(const std::wstring& gamePath) {
    std::string path = qmxcore::ToUtf8(gamePath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

std::string Attribute(const char* name, const std::wstring& value) {
    std::string text = qmxcore::ToUtf8(value);
    std::string escaped;
    for (char c : text)
        escaped += c == '"'   ? std::string("&quot;")
                   : c == '&' ? std::string("&amp;")
                              : std::string(1, c);
    return std::string(" ") + name + "=\"" + escaped + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "anim_cache_writer DATA_ROOT FILE_ANIM NAME_ANIM [FILE_MODEL NAME_MODEL]";
    std::vector<std::wstring> args;
    if (!EnterDataRoot(argc, argv, usage, args))
        return 2;
    if (args.size() != 2 && args.size() != 4) {
        std::cerr << "usage: " << usage << "\n";
        return 2;
    }
    qmxgame::CGameCore core;
    qmxfile::CFileSystem& files = *core.GetFileSystem();
    files.SetRootFolder(qmxcore::FromUtf8(std::filesystem::current_path().string()));
    files.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
    files.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});

    // The XML is what is read: a cache already there would be read in its place.
    const std::wstring cache = CMaxAnim::CacheName(args[0], args[1]);
    std::error_code ignored;
    std::filesystem::remove(OnDisk(cache), ignored);

    std::string properties = "<Properties";
    if (args.size() == 4)
        properties += Attribute("FileModel", args[2]) + Attribute("NameModel", args[3]);
    properties += "><Anim" + Attribute("FileAnim", args[0]) + Attribute("NameAnim", args[1]) +
                  "/></Properties>";
    TiXmlDocument document;
    if (!qmxxml::ParseDocument(document, properties.data(), properties.size(), L"arguments"))
        return 2;
    CMaxAnim animation(&core);
    if (animation.Load(document.RootElement(), L"", 0, 0) < 0) {
        std::cerr << OnDisk(args[0]) << ": cannot read the animation\n";
        return 1;
    }
    if (args.size() == 4 && animation.GetOwnModel() == nullptr) {
        std::cerr << OnDisk(args[2]) << ": no model " << qmxcore::ToUtf8(args[3]) << "\n";
        return 1;
    }
    if (animation.GetSamples().empty()) {
        std::cerr << OnDisk(args[0]) << ": no samples for " << qmxcore::ToUtf8(args[1]) << "\n";
        return 1;
    }
    const std::vector<uint8_t> bytes = animation.CacheBytes();
    std::ofstream out(OnDisk(cache), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << OnDisk(cache) << ": cannot write\n";
        return 1;
    }
    std::cout << "wrote " << OnDisk(cache) << "\n";
    return 0;
}
