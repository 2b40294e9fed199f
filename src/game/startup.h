#pragma once

/// The one list that wires the modules together, in the order it runs.
namespace Tarmavion::Startup {

/// Names the layers, resources and scenes, and plugs higher modules into lower ones.
void Earliest();
void BeforeFirstScene();
/// The first scene has woken, and its components have yet to start.
void AfterFirstScene();

}  // namespace Tarmavion::Startup
