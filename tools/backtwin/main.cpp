// back_twin_writer DATA_ROOT [SCENE_XML...]
// Writes the binary twin of each scene logic file beside it: of the files named (paths
// relative to DATA_ROOT, e.g. "Data\Level\Back_Wharf.xml"), or of every scene file in
// DATA_ROOT/Data/Level and DATA_ROOT/Data/Regions (an XML file whose root is <Level>).
#include <string>
#include <vector>

#include "DataTool.h"
#include "Levels/BackTwin.h"
#include "platform/Paths.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace {

// A scene's path file has a <Level> root too; its companions are no logic files.
bool IsCompanionFile(const std::wstring& name) {
    for (const wchar_t* suffix : {L"_anim.xml", L"_form.xml", L"_path.xml"}) {
        const std::wstring tail(suffix);
        if (name.size() > tail.size() &&
            qmxcore::EqualNoCase(name.substr(name.size() - tail.size()), tail))
            return true;
    }
    return false;
}

bool IsSceneFile(const std::wstring& path) {
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path))
        return false;
    const TiXmlElement* root = document.RootElement();
    return root != nullptr && qmxcore::EqualNoCase(std::string(root->Value()), "Level");
}

void ListSceneFiles(const std::wstring& folder, std::vector<std::wstring>& names) {
    for (const platform::SDirEntry& entry : platform::ScanFolder(folder)) {
        const std::wstring& name = entry.name;
        if (entry.isFolder || name.size() < 4 ||
            !qmxcore::EqualNoCase(name.substr(name.size() - 4), L".xml") || IsCompanionFile(name))
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (IsSceneFile(path))
            names.push_back(path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::wstring> names;
    if (!EnterDataRoot(argc, argv, "back_twin_writer DATA_ROOT [SCENE_XML...]", names))
        return 2;
    if (names.empty()) {
        ListSceneFiles(L"Data\\Level", names);
        ListSceneFiles(L"Data\\Regions", names);
    }
    return WriteEach(names, WriteBackTwin);
}
