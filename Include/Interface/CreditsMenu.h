#pragma once
// The credits (screen 4): pages of centred titles and texts, two side columns, the designers'
// line, logos and text logos, turned by "BPlus" and "BMinus". The pages are read from the
// window's own file beside its layout; OK or Esc goes back where the options came from.
#include <string>
#include <vector>

#include "Interface/MenuFrame.h"
#include "qmxcore/Font.h"
#include "qmxgame/GUIForm.h"
#include "qmxgame/TextManager.h"

// One line of a credits page.
struct SCreditItem {
    // The element a line comes from inside a "Page".
    enum EType : int {
        kTitle = 0,
        kText = 1,
        kTextLeft = 2,
        kTextRight = 3,
        kLogo = 4,
        kTextLogo = 5,
        kEmptyLine = 6,
        kDisiners = 7,
    };

    int type = kText;
    qmxgame::CGUIBaseObject* control = nullptr;  // logos: the form's child (borrowed)
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::wstring text;
    qmxgame::SInitInfoKeyText key;
};

class CCreditsMenu : public qmxgame::CGUIForm {
public:
    using TPage = std::vector<SCreditItem>;

    CCreditsMenu(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CCreditsMenu() override;

    int LoadProperty(TiXmlElement* element, const wchar_t* modelFile, uint32_t flags,
                     int extra) override;
    using CGUIForm::LoadProperty;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;
    int ReInit() override;
    void ReLoadTexts() override;
    int Release() override;

    virtual void UpdateAnimation(float dt);
    // Places every line of the pages without logos from the layout's text rectangles.
    virtual void LayoutPages();
    // Hides the logos of the old page and shows those of the new one.
    virtual void ShowPage(int oldPage, int newPage);
    virtual void NextPage();
    virtual void PrevPage();
    virtual void Show();
    virtual void Hide();

    // "CreditsBCOk" (and Esc): back to the pause menu when the options came from the game,
    // else to the main menu.
    static void OnOk();

    const CMenuFrame& GetFrame() const { return mFrame; }
    const std::vector<TPage>& GetPages() const { return mPages; }
    int GetCurrentPage() const { return mPage; }
    float GetDyText() const { return mDyText; }
    float GetDyEmptyLine() const { return mDyEmptyLine; }
    const qmxcore::CFont& GetFontTitle() const { return mFontTitle; }
    const qmxcore::CFont& GetFontText() const { return mFontText; }

private:
    void ReadPages(const TiXmlElement* pages, uint32_t flags);
    void ReadLine(const TiXmlElement* element, TPage& page);
    // The text of a key, and a text logo's label filled with it.
    std::wstring TextOf(const qmxgame::SInitInfoKeyText& key) const;
    void LayoutPage(TPage& page);
    bool IsValidPage(int page) const { return page >= 0 && page < int(mPages.size()); }

    CMenuFrame mFrame;
    qmxcore::CFont mFontTitle;
    qmxcore::CFont mFontText;
    std::vector<TPage> mPages;
    int mPage = 0;
    float mDyText = -5.0f;
    float mDyEmptyLine = 20.0f;
    qmxgame::CGUIBaseObject* mBPlus = nullptr;
    qmxgame::CGUIBaseObject* mBMinus = nullptr;
};

extern CCreditsMenu* CreditsMenu;
