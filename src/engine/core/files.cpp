/*
 * Reads whole files, and replaces them by writing a draft beside the target and renaming it over.
 */
#include "engine/core/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream) return std::nullopt;
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::move(bytes).str();
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes, Readers readers) {
    const std::string draft = file.string() + ".new";
    // A draft left by an earlier failure must go, as `O_EXCL` refuses an existing file and the
    // mode applies only to a newly created one.
    unlink(draft.c_str());
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                readers == Readers::Owner ? 0600 : 0644);
    if (descriptor < 0) return false;
    const bool written = write(descriptor, bytes.data(), bytes.size()) == std::ssize(bytes) &&
                         fsync(descriptor) == 0;
    // `close` comes first so that the descriptor is released even after a failed write; the rename
    // waits until the bytes are synced.
    return close(descriptor) == 0 && written && rename(draft.c_str(), file.c_str()) == 0;
}

}  // namespace engine
