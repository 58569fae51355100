// The player folder as a hostile or damaged disk may leave it: a few files with fuzzed
// names and bytes in "Users". The input is a list of files, each a name length byte, the
// name, a two-byte little-endian length and the content. Loading the list twice gives the
// same players, every lookup answers within the list, and loading never changes a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "Player/UserList.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace {

namespace fs = std::filesystem;

void Check(bool condition) {
    if (!condition)
        std::abort();
}

// name -> bytes; names keep every byte but the two no file name may hold.
std::map<std::string, std::string> ReadFiles(const uint8_t* data, size_t size) {
    std::map<std::string, std::string> files;
    size_t at = 0;
    while (at < size && files.size() < 5) {
        const size_t nameLength = data[at++] % 48;
        if (at + nameLength + 2 > size)
            break;
        std::string name(reinterpret_cast<const char*>(data + at), nameLength);
        at += nameLength;
        for (char& c : name)
            c = (c == '/' || c == '\0') ? '_' : c;
        const size_t length = size_t(data[at]) | (size_t(data[at + 1]) << 8);
        at += 2;
        const size_t take = length < size - at ? length : size - at;
        if (!name.empty() && name != "." && name != "..")
            files[name].assign(reinterpret_cast<const char*>(data + at), take);
        at += take;
    }
    return files;
}

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::wstring> Names(const CUserList& list) {
    std::vector<std::wstring> names;
    list.GetNames(names);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path users = fuzzsupport::ScratchFolder() / "save" / "Users";
    std::error_code ignored;
    fs::remove_all(users.parent_path(), ignored);
    fs::create_directories(users);
    qmxcore::CoreLog().ClearEntries();
    const std::map<std::string, std::string> files = ReadFiles(data, size);
    for (const auto& [name, bytes] : files)
        std::ofstream(users / name, std::ios::binary).write(bytes.data(), bytes.size());

    CUserList list;
    list.SetSaveFolder(qmxcore::FromUtf8(users.parent_path().string()));
    list.LoadAll();
    const std::vector<std::wstring> names = Names(list);
    Check(static_cast<int>(names.size()) == list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        SUserInfo record;
        Check(list.GetByIndex(i, record) != 0);
        SUserInfo found;
        list.FindByName(record.Name, found);
        list.NameExists(record.Name);
    }
    if (list.HasBadFiles())
        list.GetFirstBadFile();
    list.Reload();
    Check(Names(list) == names);

    for (const auto& [name, bytes] : files)
        Check(Bytes(users / name) == bytes);
    return 0;
}
