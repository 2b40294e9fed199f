#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// The career's screen: its panel, objective, buttons and toast.
void BuildCareerHud(engine::Object& root);

}  // namespace Tarmavion::Content
