/*
 * Claims a folder for one process: the constructor creates it, tests that it can be written and
 * takes a `flock` on a file inside. The destructor closes that file, which lets the lock go.
 */
#include "engine/core/data_folder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace engine {
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::runtime_error Unwritable(const std::filesystem::path& path, std::error_code error) {
    return std::runtime_error(
        fmt::format("The data folder {} cannot be written: {}", path.string(), error.message()));
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path folder) : path(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) throw Unwritable(path, error);
    if (access(path.c_str(), W_OK) != 0) throw Unwritable(path, LastError());

    // Close-on-exec matters here: a program started by this process would otherwise inherit the
    // descriptor and could keep the lock after the game ends.
    lockFile = open((path / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFile < 0) throw Unwritable(path, LastError());
    if (flock(lockFile, LOCK_EX | LOCK_NB) == 0) return;

    // Taken before `close`, which may change `errno`. The constructor is about to throw, so the
    // destructor will not run and the file is closed by hand.
    error = LastError();
    close(lockFile);
    if (error != std::errc::operation_would_block) throw Unwritable(path, error);
    throw std::runtime_error(
        fmt::format("Tarmavion is already running on the data folder {}", path.string()));
}

DataFolder::~DataFolder() {
    close(lockFile);
}

}  // namespace engine
