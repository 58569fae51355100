#pragma once
// "Back_1_reg_1.xml": the luggage close-up on the ferry landing. Tutorial boxes on a click,
// the diary button, a find, the found key in the panel and the key used on the case.
#include "Regions/BaseRegion.h"

class CRegion_1_1 : public CBaseRegion {
public:
    explicit CRegion_1_1(qmxgame::CGameCore* gameCore);
    ~CRegion_1_1() override;

    int OnAction(const std::wstring& name, int type) override;
    int ShowHint(const std::wstring& hintName) override;
    void OnItemUsed(const std::wstring& item) override;
    bool HoldsStripOpen() const override;

private:
    // The box on the key in the strip was shown, and the key has not been taken since.
    bool mKeyLessonStands = false;
};
