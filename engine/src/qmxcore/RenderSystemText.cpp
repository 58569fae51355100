// The render system's fonts and text: registrations feed the font library, fonts are
// made from it, and texts are drawn through the text renderer.
#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"

namespace qmxcore {

namespace {
std::wstring Text(const wchar_t* text) {
    return text ? std::wstring(text) : std::wstring();
}
}  // namespace

int CRenderSystem::AddResourceFont(const wchar_t* name, const wchar_t* fileFont,
                                   const wchar_t* fileMetrik, const wchar_t* language) {
    mText.GetLibrary().SetFileSystem(mFileSystem);
    mFonts.push_back({Text(name), Text(fileFont), L"", Text(fileMetrik), Text(language)});
    return mText.GetLibrary().AddResourceFont(Text(name), Text(fileFont), Text(fileMetrik),
                                              Text(language))
               ? 1
               : -1;
}

int CRenderSystem::AddResourceFontEffect(const wchar_t* name, const wchar_t* fileFont,
                                         const wchar_t* fileEffect, const wchar_t* fileMetrik,
                                         const wchar_t* language) {
    mText.GetLibrary().SetFileSystem(mFileSystem);
    mFonts.push_back(
        {Text(name), Text(fileFont), Text(fileEffect), Text(fileMetrik), Text(language)});
    return mText.GetLibrary().AddResourceFontEffect(Text(name), Text(fileFont), Text(fileEffect),
                                                    Text(fileMetrik), Text(language))
               ? 1
               : -1;
}

int CRenderSystem::AddResourceFont(const wchar_t* fileFont, const wchar_t* fileMetrik,
                                   const wchar_t* language) {
    mText.GetLibrary().SetFileSystem(mFileSystem);
    mFonts.push_back({L"", Text(fileFont), L"", Text(fileMetrik), Text(language)});
    return mText.GetLibrary().AddResourceFont(Text(fileFont), Text(fileMetrik), Text(language))
               ? 1
               : -1;
}

int CRenderSystem::AddResourceFontEffect(const wchar_t* fileFont, const wchar_t* fileEffect,
                                         const wchar_t* fileMetrik, const wchar_t* language) {
    mText.GetLibrary().SetFileSystem(mFileSystem);
    mFonts.push_back({L"", Text(fileFont), Text(fileEffect), Text(fileMetrik), Text(language)});
    return mText.GetLibrary().AddResourceFontEffect(Text(fileFont), Text(fileEffect),
                                                    Text(fileMetrik), Text(language))
               ? 1
               : -1;
}

int CRenderSystem::CreateFontW(CFont* font, const wchar_t* name, int height, int bold,
                               int /*dynamic*/, int /*resource*/, unsigned /*maxChar*/,
                               unsigned /*flags*/) {
    // Glyphs always go into the atlas as texts need them, so the dynamic flag, the
    // resource flag and the character budget of a description change nothing here.
    mText.GetLibrary().SetFileSystem(mFileSystem);
    return mText.CreateFont(font, name, height, bold);
}

int CRenderSystem::Draw2DText2D(CFont* font, const std::wstring& text, const qmxmath::Rect2& rect,
                                int mode, int count, unsigned format, uint32_t color) {
    return mText.Draw(font, text, rect, mode, count, format, color);
}

}  // namespace qmxcore
