#pragma once

namespace Tarmavion {

/// Runs the game as its command line asks, and gives the process's exit code.
int RunApplication(int argc, const char* const* argv);

}  // namespace Tarmavion
