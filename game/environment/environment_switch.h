#pragma once

#include "engine/core/asset.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <string>

namespace vantorra {

enum class EnvironmentKind { Snow = 0, Forest = 1 };

// Dresses a scene as a snowy or a forest landscape: the road and roadside looks, the snowfall and
// the dressing objects of the kind, held every frame so nothing else undoes them.
class EnvironmentSwitch : public vt::Component {
    VT_COMPONENT(EnvironmentSwitch)
public:
    void Fields(vt::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    void SnowEnvirement();
    void ForestEnvirement();
    void hideSnowEniverment();

    EnvironmentKind EnvirementName = EnvironmentKind::Snow;
    vt::Asset<vt::Material> SnowSkyBox, ForestSkyBox;
    // Scene materials by name: the world builds its road materials as it loads.
    std::string Road, RoadSides;
    vt::Asset<vt::Texture> SnowRoadTexture, SnowTexture, ForestRoadTexture, ForestSideTexture;
    vt::Ref<vt::GameObject> SnowFall, SnowEnvirementEelemets, ForestEnvirementElements;

    static constexpr vt::Color kSnowRoad{0.55f, 0.55f, 0.55f, 1};
    static constexpr vt::Color kForestRoad{0.4f, 0.4f, 0.4f, 1};

private:
    void dress(const std::string& name, const vt::Asset<vt::Texture>& texture, const vt::Color* colour);
};

} // namespace vantorra
