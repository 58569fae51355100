/*
 * Draws the strips when S_Kusok_01 comes up for rendering, then that object itself, then the
 * buttons, so the object lies over the strips and under the buttons.
 */
#include "Levels/Level_35_MG1.h"
#include "Levels/SRenderObject.h"
#include "qmxgame/BaseGeometryObject.h"

// Each strip is drawn again a period lower and higher so its pattern wraps seamlessly.
void CLevel_35_MG1::RenderObject(SRenderObject& record) {
    if (!SameName(record.NameModel, L"S_Kusok_01")) {
        CBaseLevel::RenderObject(record);
        return;
    }
    for (SStrip& strip : mStrips) {
        qmxgame::CBaseGeometryObject* model = strip.model.Object;
        if (model == nullptr)
            continue;
        const qmxmath::Vec3 at = model->GetPosition3D();
        model->Render();
        for (const float shift : {-kPeriod, kPeriod}) {
            model->SetPosition3D({at.x, at.y, at.z + shift});
            model->Render();
        }
        // Without putting the model back, a resting strip would start the next frame one kPeriod
        // higher.
        model->SetPosition3D(at);
    }
    CBaseLevel::RenderObject(record);
    for (CMyButton& button : mButtons)
        button.Render();
}
