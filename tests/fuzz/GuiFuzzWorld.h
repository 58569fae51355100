#pragma once
// What the interface fuzz targets share: the engine world their forms run in (the null device
// keeping no draw records, the demo font held open at the heights a target draws with, the
// demo texts), and the forms' model files pinned to the GUI fixtures, so an input never makes
// us read other files.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/null/NullRenderDevice.h"
#include "qmxcore/Font.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

namespace gui_fuzz {

inline std::string SourceFolder() {
    std::string file = __FILE__;
    return file.substr(0, file.find_last_of('/'));
}

inline const std::string& Fixtures() {
    static const std::string folder = SourceFolder() + "/../fixtures/gui/";
    return folder;
}

// Every FileModel and FileTriangle of the element and its descendants names the fixtures'
// files instead; FileAnim too when an animation file is given.
inline void PinFiles(TiXmlElement* element, const std::string& models,
                     const std::string& anim = {}) {
    const std::string clicks = Fixtures() + "gui_click.qmxt";
    for (TiXmlElement* child = element; child; child = child->NextSiblingElement()) {
        for (const TiXmlAttribute* attribute = child->FirstAttribute(); attribute;
             attribute = attribute->Next()) {
            const std::string_view name = attribute->Name();
            if (qmxcore::EqualNoCase(name, "FileModel")) {
                child->SetAttribute(attribute->Name(), models);
            } else if (qmxcore::EqualNoCase(name, "FileTriangle")) {
                child->SetAttribute(attribute->Name(), clicks);
            } else if (!anim.empty() && qmxcore::EqualNoCase(name, "FileAnim")) {
                child->SetAttribute(attribute->Name(), anim);
            }
        }
        PinFiles(child->FirstChildElement(), models, anim);
    }
}
inline void PinFiles(TiXmlElement* element) {
    PinFiles(element, Fixtures() + "gui_models.qmxm");
}

struct SWorld {
    qmxgame::CGameCore core;
    qmxgame::CMouseCursor cursor{&core};
    // Held so their faces stay open between inputs (faces are shared while in use).
    std::vector<std::unique_ptr<qmxcore::CFont>> kept;

    explicit SWorld(std::initializer_list<int> fontHeights) {
        core.GetRenderSystem()->Init(core.GetWindowSystem(), qmxcore::SDeviceParams{});
        // The world lives for the whole run: keep no draw records, or they pile up.
        static_cast<qmxnull::CNullRenderDevice*>(core.GetRenderSystem()->GetDevice())
            ->SetRecording(false);
        const std::string root = SourceFolder() + "/../../";
        core.GetRenderSystem()->AddResourceFont(
            L"Main", qmxcore::FromUtf8(root + "DataLoc/Fonts/DejaVuSans.ttf").c_str(),
            qmxcore::FromUtf8(root + "DataLoc/Fonts/DejaVuSans.xml").c_str(), L"en");
        for (int height : fontHeights) {
            kept.push_back(std::make_unique<qmxcore::CFont>());
            core.GetRenderSystem()->CreateFontW(kept.back().get(), L"Main", height, 1, 0, 0, 100,
                                                9);
        }
        core.GetTextManager()->Load(qmxcore::FromUtf8(root + "DataLoc/Text/interface.xml"));
    }
};

}  // namespace gui_fuzz
