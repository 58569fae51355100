#pragma once
// The in-game panel: inventory, hidden-object lists, hint and skip with their recharge,
// cursor modes and items, personage dialogs, and the overlays it lends to the scenes. Its
// behaviour comes with the interface's own work; these are the operations the scenes, the
// episode and the player data call.
#include <string>

#include "qmxgame/GUIForm.h"
#include "qmxmath/Mat4.h"
#include "qmxmath/Vec3.h"

class CBaseEpisod;

namespace qmxgame {
class CBaseGeometryObject;
class CParticleSystem;
class CStaticObject3D;
}  // namespace qmxgame

class CGamePanel : public qmxgame::CGUIForm {
public:
    CGamePanel(qmxgame::CGameCore* gameCore, qmxgame::CGUIForm* parent);
    ~CGamePanel() override;

    int Load(const wchar_t* path, uint32_t flags, int extra) override;
    using CGUIForm::Load;
    int ReInit() override;
    int Update(float dt, qmxgame::CMouseCursor* cursor = nullptr) override;
    int Render() override;

    // Chapter, episode and level.
    virtual void ClearItems();
    virtual void Start();
    virtual void SetMode(const std::wstring& mode, const std::wstring& text);
    virtual void SetEpisode(CBaseEpisod* episod);
    virtual void UpdateMotion(float dt);
    virtual void RenderHintsAndItems();
    virtual void RenderCursorItem();
    // 0 when no hint marker is left to draw.
    virtual int RenderHintEffects(const qmxmath::Mat4& world);

    // Overlays and particle systems lent to the scenes (owned by the panel).
    virtual qmxgame::CStaticObject3D* GetAlphaEkran();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran2();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran3();
    virtual qmxgame::CStaticObject3D* GetAlphaEkran4();
    virtual qmxgame::CStaticObject3D* GetDirka();
    virtual qmxgame::CParticleSystem* GetLevelParticles();
    virtual qmxgame::CParticleSystem* GetLevelSparkles();
    virtual qmxgame::CParticleSystem* GetRegionParticles();
    virtual qmxgame::CParticleSystem* GetRegionSparkles();

    // The item pop-up: -1 when the player took the item, -2 when it is gone.
    virtual bool ShowPredmetMenu(const std::wstring& item);
    virtual int UpdatePredmetMenu(float dt, qmxgame::CMouseCursor* cursor);
    virtual void RenderPredmetMenu();

    // Cursor modes and the item on the cursor.
    virtual void SetCursorByType(const std::wstring& keyword, qmxgame::CBaseGeometryObject* object,
                                 qmxgame::CBaseGeometryObject* target);
    virtual void SetCursorMode(int mode, qmxgame::CBaseGeometryObject* object,
                               qmxgame::CBaseGeometryObject* target);
    virtual void SetCursorItem(const std::wstring& item, qmxgame::CBaseGeometryObject* object);
    virtual void ReturnCursorItem(int how);
    virtual bool IsCursorEmpty() const;
    virtual bool IsCursorItem(const std::wstring& name) const;
    virtual std::wstring GetCursorItemName() const;
    virtual bool HasCursorItemObject() const;
    virtual bool IsCursorOverPanel(qmxgame::CMouseCursor* cursor, int flag);

    // Inventory and hidden-object lists.
    virtual void AddItem(const std::wstring& item, qmxgame::CBaseGeometryObject* source, int flag1,
                         int flag2);
    virtual void RemoveItem(const std::wstring& item);
    virtual void AddHogPushItem(const std::wstring& name);
    virtual void AddHog2Item(const std::wstring& name, int flag, const qmxmath::Vec3& position);
    virtual bool HasHog2Item(const std::wstring& name) const;
    virtual void SetHogList(const std::wstring& taskName);
    virtual bool OnHogItemFound(const std::wstring& taskName, int piece,
                                qmxgame::CBaseGeometryObject* object);
    virtual void AddGhost();
    virtual void AddCollectible();

    // Hints.
    virtual void ShowHintAt(const qmxmath::Vec3& position, int a, int b);
    virtual void ShowHintOnItem(const std::wstring& name);
    virtual void StopHintEffects();
    virtual void ClearMovingTexts();
    virtual void OnDiaryUpdated(bool playSound);

    // Personage dialogs.
    virtual void StartDialog(const std::wstring& name);
    virtual void StopDialog();
    virtual void PlayDialog(int play);
};

extern CGamePanel* GamePanel;
