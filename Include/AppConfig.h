#pragma once
// The read-only configuration of the installation, "DataLoc\config.xml": the save folder
// name, the file system's search paths and packs, render settings, fonts, text files, the
// languages, the logo timing and the strategy-guide link.
#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace qmxcore {
class IRenderSettingsSink;
}
namespace qmxfile {
class CFileSystem;
}
namespace qmxgame {
class CTextManager;
}

struct SSubFont {
    std::wstring FileFont;
    std::wstring FileEffect;
    std::wstring FileMetrik;
};

struct SFontInfo {
    std::wstring FileFont;
    std::wstring FileEffect;
    std::wstring FileMetrik;
    std::wstring FontName;
    std::vector<SSubFont> SubFonts;
};

// The search paths, packs, fonts and texts of one language.
struct SLanguageInfo {
    std::wstring SaveDir;  // read, not used
    std::vector<std::wstring> PathTextures;
    std::vector<std::wstring> PathModels;
    std::vector<std::wstring> PathSounds;
    std::vector<std::wstring> PathVideos;
    std::vector<std::wstring> Packs;
    std::vector<std::wstring> TextFiles;
    std::vector<std::wstring> TextRoots;
    std::vector<SFontInfo> Fonts;
};

class CConfigApp {
public:
    // false when the file is missing, unreadable or has no Config root; the defaults stay.
    bool Load(const std::wstring& path);
    void Clear();
    bool LoadLanguage(const TiXmlElement* element, SLanguageInfo& record);

    // Language null or unknown: the DefaultLanguage record, else only the global parts.
    bool InitFileSystem(qmxfile::CFileSystem* fileSystem, const wchar_t* language) const;
    bool InitRenderSystem(qmxcore::IRenderSettingsSink* renderSystem,
                          const wchar_t* language) const;
    bool InitTextManager(qmxgame::CTextManager* textManager, const wchar_t* language) const;

    int IsGuideOn() const { return GuideOn; }
    bool IsGuideUrlEmpty() const { return GuideUrl.empty(); }
    const std::wstring& GetGuideUrl() const { return GuideUrl; }
    // The game has no debug mode: always 0.
    int GetDebugMode() const { return 0; }
    const std::wstring& GetSaveDir() const { return SaveDir; }
    bool IsSaveDirEmpty() const { return SaveDir.empty(); }
    float GetLogoTimePlus() const { return TimePlus; }
    float GetLogoTimeMinus() const { return TimeMinus; }
    float GetLogoTimeVisible() const { return TimeVisible; }
    int GetLogoSkip() const { return Skip; }

    // For tests and the tools that inspect a configuration.
    const std::wstring& GetDefaultLanguage() const { return DefaultLanguage; }
    const std::vector<std::wstring>& GetPathTextures() const { return PathTextures; }
    const std::vector<std::wstring>& GetPathModels() const { return PathModels; }
    const std::vector<std::wstring>& GetPathSounds() const { return PathSounds; }
    const std::vector<std::wstring>& GetPathVideos() const { return PathVideos; }
    const std::vector<std::wstring>& GetPathXml() const { return PathXml; }
    const std::vector<std::wstring>& GetPathAnimations() const { return PathAnimations; }
    const std::vector<std::wstring>& GetPacks() const { return Packs; }
    const std::vector<std::wstring>& GetTextFiles() const { return TextFiles; }
    const std::vector<std::wstring>& GetTextRoots() const { return TextRoots; }
    const std::vector<std::wstring>& GetRenderSetings() const { return RenderSetings; }
    const std::vector<SFontInfo>& GetFonts() const { return Fonts; }
    const std::map<std::wstring, SLanguageInfo>& GetLanguages() const { return Languages; }

private:
    const SLanguageInfo* FindLanguage(const wchar_t* language) const;

    std::wstring SaveDir;
    std::vector<std::wstring> PathTextures;
    std::vector<std::wstring> PathModels;
    std::vector<std::wstring> PathSounds;
    std::vector<std::wstring> PathVideos;
    std::vector<std::wstring> PathXml;
    std::vector<std::wstring> PathAnimations;
    std::vector<std::wstring> Packs;
    std::vector<std::wstring> TextFiles;
    std::vector<std::wstring> TextRoots;
    std::vector<std::wstring> RenderSetings;
    std::vector<SFontInfo> Fonts;
    std::map<std::wstring, SLanguageInfo> Languages;
    int GuideOn = 0;
    std::wstring GuideUrl;
    float TimePlus = 0.5f;
    float TimeMinus = 0.5f;
    float TimeVisible = 2.0f;
    int Skip = 0;
    std::wstring DefaultLanguage;
};
