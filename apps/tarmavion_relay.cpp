/*
 * Runs a relay command; what RunCommand returns becomes the exit code.
 */
#include "relay_server/command.h"

int main(int argc, char** argv) {
    return QRX::Relay::RunCommand(argc, argv);
}
