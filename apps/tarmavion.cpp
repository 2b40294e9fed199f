/*
 * Starts the game; RunApplication's result becomes the process's exit code.
 */
#include "game/application.h"

int main(int argc, char** argv) {
    return Tarmavion::RunApplication(argc, argv);
}
