#pragma once

namespace QRX::Relay {

/// Runs the relay as its command line asks, and gives the process's exit code.
int RunCommand(int argc, const char* const* argv);

}  // namespace QRX::Relay
