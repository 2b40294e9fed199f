#include "fuzz_driver.h"

// A target that reads a file format starts from the seed files beside it alone.
std::vector<std::string> FuzzSeeds() {
    return {};
}
