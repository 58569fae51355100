/*
 * Reads the XML configuration into a CConfigApp, then hands the result to the file system, the
 * render system and the text manager. Load has to run first: it resets the object, fills the
 * global lists and builds one record per language, which the const Init methods then only read.
 * Each Init method applies the global entries and asks FindLanguage for the record to add, so a
 * language that is not configured gets the default one in all three. The helpers at the top serve
 * both the global section and the language records, which share one layout.
 */
#include "AppConfig.h"

#include "platform/Paths.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderRegistration.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/DefaultInit.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace {

using qmxxml::FirstChildElementUpper;
using qmxxml::GetAttributeText;
using qmxxml::HasAttribute;
using qmxxml::IterateChildrenElementUpper;

// The format must hold exactly one %s, filled by the argument. The caller passes its own __LINE__,
// so the log points at the step that failed and not at this helper.
void LogConfigError(int line, const wchar_t* format, const std::wstring& argument) {
    qmxcore::InitError(format, argument.c_str());
    qmxcore::ErrorAddFileAndLine("Source/AppConfig", line);
    qmxcore::AddDebugError();
}

// Every `child` of `parent` with the attribute, in document order.
void ReadNames(const TiXmlElement* parent, const char* child, const char* attribute,
               std::vector<std::wstring>& out) {
    // Names are appended to what the list already holds, and duplicates are kept. Elements without
    // the attribute are skipped without a message.
    for (const TiXmlElement* e = FirstChildElementUpper(parent, child); e;
         e = IterateChildrenElementUpper(parent, child, e)) {
        if (HasAttribute(e, attribute))
            out.push_back(GetAttributeText(e, attribute));
    }
}

// <Textures><Path Value="..."/></Textures> and its siblings.
void ReadTypedPaths(const TiXmlElement* path, const char* type, std::vector<std::wstring>& out) {
    ReadNames(FirstChildElementUpper(path, type), "Path", "Value", out);
}

// A Font element has two forms: a FontName with SubFont children, or a plain font whose files
// stand on the element itself. The named form is tried first; if it yields no usable sub-font, the
// same element is read again as a plain one. An element that fits neither form adds nothing.
void ReadFonts(const TiXmlElement* fonts, std::vector<SFontInfo>& out) {
    for (const TiXmlElement* e = FirstChildElementUpper(fonts, "Font"); e;
         e = IterateChildrenElementUpper(fonts, "Font", e)) {
        SFontInfo font;
        if (HasAttribute(e, "FontName")) {
            font.FontName = GetAttributeText(e, "FontName");
            for (const TiXmlElement* s = FirstChildElementUpper(e, "SubFont"); s;
                 s = IterateChildrenElementUpper(e, "SubFont", s)) {
                if (!HasAttribute(s, "FileFont"))
                    continue;
                SSubFont sub;
                sub.FileFont = GetAttributeText(s, "FileFont");
                sub.FileEffect = GetAttributeText(s, "FileEffect");
                // FileFont and FileMetrik are required and FileEffect is optional. Leaving here
                // drops the half-filled local record, so a sub-font in the list has both required
                // names.
                if (!HasAttribute(s, "FileMetrik"))
                    continue;
                sub.FileMetrik = GetAttributeText(s, "FileMetrik");
                font.SubFonts.push_back(std::move(sub));
            }
            // The continue matters: the font has just been moved out, and going on would read the
            // same element a second time as a plain font.
            if (!font.FontName.empty() && !font.SubFonts.empty()) {
                out.push_back(std::move(font));
                continue;
            }
        }
        // Not a usable named font: the element's own files make a plain one.
        font = SFontInfo();
        if (!HasAttribute(e, "FileFont"))
            continue;
        font.FileFont = GetAttributeText(e, "FileFont");
        font.FileEffect = GetAttributeText(e, "FileEffect");
        if (!HasAttribute(e, "FileMetrik"))
            continue;
        font.FileMetrik = GetAttributeText(e, "FileMetrik");
        // FontName is empty here, and that is how RegisterFont later tells a plain font from a
        // named one.
        out.push_back(std::move(font));
    }
}

void ReadText(const TiXmlElement* text, std::vector<std::wstring>& files,
              std::vector<std::wstring>& roots) {
    ReadNames(text, "File", "Name", files);
    ReadNames(text, "AddRoot", "Name", roots);
}

// A negative result of the render system is the failure the caller logs.
int RegisterFont(qmxcore::IRenderSettingsSink& render, const SFontInfo& font,
                 const std::wstring& language, std::wstring& failedFile, bool& withEffect) {
    const wchar_t* lang = language.c_str();
    // The sub-fonts of a named font are all registered under the one FontName. The first failure
    // ends the loop, but the sub-fonts added before it are not taken back.
    if (!font.FontName.empty()) {
        for (const SSubFont& sub : font.SubFonts) {
            // Both outputs are set before the call, so that on a negative result the caller
            // already has the file name and knows which of the two messages to log.
            withEffect = !sub.FileEffect.empty();
            failedFile = sub.FileFont;
            const int result =
                withEffect ? render.AddResourceFontEffect(
                                 font.FontName.c_str(), sub.FileFont.c_str(),
                                 sub.FileEffect.c_str(), sub.FileMetrik.c_str(), lang)
                           : render.AddResourceFont(font.FontName.c_str(), sub.FileFont.c_str(),
                                                    sub.FileMetrik.c_str(), lang);
            if (result < 0)
                return result;
        }
        return 1;
    }
    withEffect = !font.FileEffect.empty();
    failedFile = font.FileFont;
    return withEffect
               ? render.AddResourceFontEffect(font.FileFont.c_str(), font.FileEffect.c_str(),
                                              font.FileMetrik.c_str(), lang)
               : render.AddResourceFont(font.FileFont.c_str(), font.FileMetrik.c_str(), lang);
}

}  // namespace

// Assigning a fresh object resets every field to its initial value, so a field added to the class
// later needs no line here.
void CConfigApp::Clear() {
    *this = CConfigApp();
}

// Returns true only when the document was read and has a Config element. After false the object
// holds its cleared defaults, not the settings of an earlier Load.
bool CConfigApp::Load(const std::wstring& path) {
    Clear();
    // Both calls come before the first early return, so they happen even without a configuration
    // file. A DefaultInit element found further down calls the same functions again with its own
    // values.
    qmxgame::LoadDefaultInitFont(nullptr);
    qmxgame::LoadDefaultInitText(nullptr);
    // A missing configuration is not an error: the defaults stand.
    if (!platform::FileExists(path))
        return false;
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path))
        return false;
    const TiXmlElement* config = FirstChildElementUpper(&document, "Config");
    if (!config)
        return false;

    SaveDir = GetAttributeText(FirstChildElementUpper(config, "SaveDir"), "Value");
    DefaultLanguage = GetAttributeText(FirstChildElementUpper(config, "DefaultLanguage"), "Name");

    // Inside this block `path` is the XML element and hides the parameter of the same name.
    if (const TiXmlElement* path = FirstChildElementUpper(config, "Path")) {
        ReadTypedPaths(path, "Textures", PathTextures);
        ReadTypedPaths(path, "Models", PathModels);
        ReadTypedPaths(path, "Sounds", PathSounds);
        ReadTypedPaths(path, "Videos", PathVideos);
        ReadTypedPaths(path, "Xml", PathXml);
        ReadTypedPaths(path, "Animations", PathAnimations);
    }
    // Only the first render-setting file counts.
    const TiXmlElement* setings = FirstChildElementUpper(config, "RenderSetings");
    // If the first File has no Name, the list stays empty; a second File is not tried in its
    // place.
    if (const TiXmlElement* file = FirstChildElementUpper(setings, "File");
        file && HasAttribute(file, "Name"))
        RenderSetings.push_back(GetAttributeText(file, "Name"));
    ReadNames(FirstChildElementUpper(config, "Data"), "File", "Name", Packs);
    if (const TiXmlElement* fonts = FirstChildElementUpper(config, "Fonts")) {
        ReadFonts(fonts, Fonts);
        if (const TiXmlElement* init = FirstChildElementUpper(fonts, "DefaultInit"))
            qmxgame::LoadDefaultInitFont(init);
    }
    if (const TiXmlElement* text = FirstChildElementUpper(config, "Text")) {
        ReadText(text, TextFiles, TextRoots);
        if (const TiXmlElement* init = FirstChildElementUpper(text, "DefaultInit"))
            qmxgame::LoadDefaultInitText(init);
    }
    GuideUrl = GetAttributeText(FirstChildElementUpper(config, "Guide"), "URL");
    // Only the presence of the element counts: <GuideOn Value="0"/> still gives 1.
    GuideOn = FirstChildElementUpper(config, "GuideOn") ? 1 : 0;
    if (const TiXmlElement* logo = FirstChildElementUpper(config, "Logo")) {
        // The member's current value is passed as the fallback. Because of the Clear above, that
        // is the class default.
        TimePlus = qmxxml::GetAttributeFloat(logo, "TimePlus", TimePlus);
        TimeVisible = qmxxml::GetAttributeFloat(logo, "TimeVisible", TimeVisible);
        TimeMinus = qmxxml::GetAttributeFloat(logo, "TimeMinus", TimeMinus);
        Skip = qmxxml::GetAttributeInt(logo, "Skip", Skip);
    }
    const TiXmlElement* languages = FirstChildElementUpper(config, "Languages");
    for (const TiXmlElement* e = FirstChildElementUpper(languages, "Language"); e;
         e = IterateChildrenElementUpper(languages, "Language", e)) {
        if (!HasAttribute(e, "name"))
            continue;
        const std::wstring name = GetAttributeText(e, "name");
        if (Languages.count(name))
            continue;  // the first of one name wins
        SLanguageInfo record;
        if (LoadLanguage(e, record))
            Languages.emplace(name, std::move(record));
    }
    return true;
}

// Wipes the record first, then fills it; a missing section just leaves its list empty. False comes
// back only for a null element. There are no Xml or Animations paths per language, which matches
// the four types InitFileSystem inserts from a record.
bool CConfigApp::LoadLanguage(const TiXmlElement* element, SLanguageInfo& record) {
    record = SLanguageInfo();
    if (!element)
        return false;
    record.SaveDir = GetAttributeText(FirstChildElementUpper(element, "SaveDir"), "Value");
    if (const TiXmlElement* path = FirstChildElementUpper(element, "Path")) {
        ReadTypedPaths(path, "Textures", record.PathTextures);
        ReadTypedPaths(path, "Models", record.PathModels);
        ReadTypedPaths(path, "Sounds", record.PathSounds);
        ReadTypedPaths(path, "Videos", record.PathVideos);
    }
    ReadNames(FirstChildElementUpper(element, "Data"), "File", "Name", record.Packs);
    ReadFonts(FirstChildElementUpper(element, "Fonts"), record.Fonts);
    ReadText(FirstChildElementUpper(element, "Text"), record.TextFiles, record.TextRoots);
    return true;
}

// A null or unknown language falls back to DefaultLanguage: asking for "fr" when only "en" is
// configured and is the default gives the "en" record. The result is null when the default has no
// record either. The pointer leads into Languages, so it must not be kept across Clear or Load.
const SLanguageInfo* CConfigApp::FindLanguage(const wchar_t* language) const {
    if (language) {
        if (const auto found = Languages.find(language); found != Languages.end())
            return &found->second;
    }
    const auto found = Languages.find(DefaultLanguage);
    return found == Languages.end() ? nullptr : &found->second;
}

// Packs go in before paths and global entries before the language's. The second argument of
// InsertPath is 0 for global paths and 1 for the language's. Without any language record the
// global entries alone still count as success.
bool CConfigApp::InitFileSystem(qmxfile::CFileSystem* fileSystem, const wchar_t* language) const {
    if (!fileSystem)
        return false;
    for (const auto& pack : Packs)
        fileSystem->InsertPack(pack);
    const std::pair<const std::vector<std::wstring>*, int> global[] = {
        {&PathModels, qmxfile::FILE_TYPE_MODEL}, {&PathTextures, qmxfile::FILE_TYPE_TEXTURE},
        {&PathSounds, qmxfile::FILE_TYPE_SOUND}, {&PathXml, qmxfile::FILE_TYPE_XML},
        {&PathVideos, qmxfile::FILE_TYPE_VIDEO}, {&PathAnimations, qmxfile::FILE_TYPE_ANIMATION},
    };
    for (const auto& [paths, mask] : global) {
        for (const auto& path : *paths)
            fileSystem->InsertPath(path, 0, mask);
    }
    if (const SLanguageInfo* record = FindLanguage(language)) {
        for (const auto& pack : record->Packs)
            fileSystem->InsertPack(pack);
        const std::pair<const std::vector<std::wstring>*, int> local[] = {
            {&record->PathModels, qmxfile::FILE_TYPE_MODEL},
            {&record->PathTextures, qmxfile::FILE_TYPE_TEXTURE},
            {&record->PathSounds, qmxfile::FILE_TYPE_SOUND},
            {&record->PathVideos, qmxfile::FILE_TYPE_VIDEO},
        };
        for (const auto& [paths, mask] : local) {
            for (const auto& path : *paths)
                fileSystem->InsertPath(path, 1, mask);
        }
    }
    return true;
}

// Setting files are loaded before fonts, and the first failure of either is logged and ends the
// call with false. What was loaded or registered up to then stays in the render system.
bool CConfigApp::InitRenderSystem(qmxcore::IRenderSettingsSink* renderSystem,
                                  const wchar_t* language) const {
    if (!renderSystem)
        return false;
    for (const auto& file : RenderSetings) {
        if (renderSystem->LoadSetingsFromXml(file.c_str(), 1) < 0) {
            LogConfigError(__LINE__, L"Init render setings. File %s", file);
            return false;
        }
    }
    const SLanguageInfo* record = FindLanguage(language);
    // The pointers lead into Fonts and the language record; both stay put because this const
    // method changes neither. Global fonts come first and are registered under "en" whatever
    // language was asked for.
    std::vector<std::pair<const SFontInfo*, std::wstring>> fonts;
    for (const auto& font : Fonts)
        fonts.emplace_back(&font, L"en");
    if (record) {
        // This repeats the choice FindLanguage made, because the record does not carry its own
        // name. With "fr" unknown and "de" as default, the fonts of the "de" record are registered
        // as "de". A change to the fallback there has to be made here too.
        const std::wstring name =
            language && Languages.count(language) ? language : DefaultLanguage;
        for (const auto& font : record->Fonts)
            fonts.emplace_back(&font, name);
    }
    for (const auto& [font, lang] : fonts) {
        std::wstring failedFile;
        bool withEffect = false;
        if (RegisterFont(*renderSystem, *font, lang, failedFile, withEffect) < 0) {
            LogConfigError(
                __LINE__,
                withEffect ? L"No add ResourceFontEffect %s." : L"No add ResourceFont %s.",
                failedFile);
            return false;
        }
    }
    return true;
}

// Group roots add up, the global ones first and then the language's, while text files come from
// one list only. A record that names no text files therefore loads none, since the global list is
// used only when there is no record at all.
bool CConfigApp::InitTextManager(qmxgame::CTextManager* textManager,
                                 const wchar_t* language) const {
    if (!textManager)
        return false;
    for (const auto& root : TextRoots) {
        if (!root.empty())
            textManager->AddGroupRoot(root);
    }
    const SLanguageInfo* record = FindLanguage(language);
    if (record) {
        for (const auto& root : record->TextRoots) {
            if (!root.empty())
                textManager->AddGroupRoot(root);
        }
    }
    // A language's own text files replace the global ones.
    for (const auto& file : record ? record->TextFiles : TextFiles) {
        // Unlike a font, a text file that fails to load is only logged; the remaining files are
        // still tried and the result stays true.
        if (!textManager->Load(file))
            LogConfigError(__LINE__, L"Load text from file %s", file);
    }
    return true;
}
