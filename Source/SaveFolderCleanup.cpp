/*
 * Removes temporary files that unfinished saves left behind and returns how many went. One pass
 * covers the save folder itself, for the ini and progress files, and a second its Users subfolder,
 * for .dat files. In each, RemoveAndLog hands a test on the target name to RemoveStaleTempFiles
 * and logs every name that comes back.
 */
#include "SaveFolderCleanup.h"

#include <functional>
#include <string_view>
#include <vector>

#include "platform/SafeFile.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/WideText.h"

namespace {

constexpr const char* kSaveFolderCleanupSource = "Source/SaveFolderCleanup";
// The progress file's name in the save folder.
constexpr std::wstring_view kProgressFile = L"progressInfo";
constexpr std::wstring_view kCleanupProfileExtension = L".dat";

int RemoveAndLog(const std::wstring& folder,
                 const std::function<bool(const std::wstring&)>& owned) {
    const std::vector<std::wstring> removed = platform::RemoveStaleTempFiles(folder, owned);
    for (const std::wstring& name : removed)
        qmxcore::LogMessage(qmxcore::ELogSeverity::Info, kSaveFolderCleanupSource, __LINE__,
                            L"Removed %s, left by a save that did not finish", name.c_str());
    return static_cast<int>(removed.size());
}

}  // namespace

int RemoveStaleSaveTempFiles(const std::wstring& saveFolder, const std::wstring& iniFileName) {
    // An empty folder would turn the second path into /Users at the root.
    if (saveFolder.empty())
        return 0;
    // Targets spelt as the writers spell them: the writer keeps the spelling of the file
    // it replaces, so compare ignoring case.
    const int own = RemoveAndLog(saveFolder, [&](const std::wstring& target) {
        // An empty ini name is left out so that it cannot match an empty target.
        return (!iniFileName.empty() && qmxcore::EqualNoCase(target, iniFileName)) ||
               qmxcore::EqualNoCase(target, kProgressFile);
    });
    const int profiles = RemoveAndLog(saveFolder + L"/Users", [](const std::wstring& target) {
        // The size test comes first so that the substr offset cannot wrap below zero; a bare .dat
        // is refused, while a.dat passes.
        return target.size() > kCleanupProfileExtension.size() &&
               qmxcore::EqualNoCase(std::wstring_view(target).substr(
                                        target.size() - kCleanupProfileExtension.size()),
                                    kCleanupProfileExtension);
    });
    return own + profiles;
}
