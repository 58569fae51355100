/*
 * Converts a scene's XML logic into a .dat twin beside it. WriteBackTwin first builds all bytes in
 * memory through BuildBackTwin and SaveBackTwin and only then writes the file, so a failed
 * conversion does not touch an existing twin. Failures return false with the reason in problem.
 */
#include "Levels/BackTwin.h"

#include "Levels/BaseBack.h"
#include "Utils/Utils.h"
#include "platform/SafeFile.h"
#include "qmxcore/BinaryStream.h"

std::wstring BackTwinPath(const std::wstring& xmlPath) {
    wchar_t drive[kMaxPathChars];
    wchar_t dir[kMaxPathChars];
    wchar_t name[kMaxPathChars];
    SplitPath(xmlPath.c_str(), drive, dir, name, nullptr);
    // For example, "levels/room.xml" gives "levels/room.dat".
    return std::wstring(drive) + dir + name + L".dat";
}

bool SaveBackTwin(const CBaseBack& back, std::vector<uint8_t>& bytes, std::wstring& problem) {
    qmxcore::CBinaryWriter out;
    out.WriteBytes(kBackTwinHeader.data(), kBackTwinHeader.size());
    if (back.SaveObjectsDat(&out) == 0) {
        problem = L"a file or object name cannot be written as a twin line";
        return false;
    }
    if (back.SaveLogicInfoDat(&out) == 0) {
        problem = L"a prefix or logic object name cannot be written as a twin line";
        return false;
    }
    // Handed over only after the header, objects and logic info are all written; on failure the
    // caller's buffer is unchanged.
    bytes = std::move(out.Bytes());
    return true;
}

bool BuildBackTwin(qmxgame::CGameCore* core, const std::wstring& xmlPath,
                   std::vector<uint8_t>& bytes, std::wstring& problem) {
    CBaseBack back(core);
    if (back.LoadLogicXml(xmlPath) == 0) {
        problem = L"the logic file cannot be read (see the log)";
        return false;
    }
    return SaveBackTwin(back, bytes, problem);
}

bool WriteBackTwin(const std::wstring& xmlPath, std::wstring& datPath, std::wstring& problem) {
    std::vector<uint8_t> bytes;
    // The scene is built with a null game core here, so loading its logic must not depend on one.
    if (!BuildBackTwin(nullptr, xmlPath, bytes, problem))
        return false;
    datPath = BackTwinPath(xmlPath);
    if (!platform::WriteFileAtomically(datPath, bytes.data(), bytes.size())) {
        problem = L"the twin cannot be written";
        return false;
    }
    return true;
}
