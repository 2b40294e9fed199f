#pragma once

namespace engine {
class Object;
}

namespace Tarmavion::Content {

/// Makes `root` a screen of its own with the telemetry in its top left corner.
void BuildTelemetryPanel(engine::Object& root);

}  // namespace Tarmavion::Content
