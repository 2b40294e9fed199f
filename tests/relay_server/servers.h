#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace support {

/// A program that a test starts, with its output in a file, and ends when it is done.
class Child {
public:
    /// Runs `arguments` with its output in `log`; as `user` when the test runs as root and the
    /// program refuses root.
    Child(std::vector<std::string> arguments, const std::filesystem::path& log,
          const std::string& user = "");
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child();

    /// Sends the signal and waits for the end. Its exit status.
    int Stop(int signal);
    bool Running();
    pid_t Id() const { return pid; }

private:
    pid_t pid = -1;
};

/// A free TCP port on the loopback address.
int FreePort();

/// A folder of its own in the temporary folder, owned by `user` (when the test runs as root) and
/// removed with all it holds when this goes.
class OwnedFolder {
public:
    explicit OwnedFolder(const std::string& user = "");
    OwnedFolder(const OwnedFolder&) = delete;
    ~OwnedFolder();

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// A PostgreSQL server of the test's own on loopback, in a temporary folder, run as its own user
/// since it refuses root. Throws when PostgreSQL is not installed.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();

    /// A new, empty database's URL.
    std::string NewDatabase();
    std::string Url(const std::string& database) const;

private:
    OwnedFolder folder;
    int port = 0;
    int databases = 0;
    std::unique_ptr<Child> server;
};

/// The one server of this test program, started when first asked for.
PostgresServer& SharedPostgres();

/// A Redis server of the test's own on loopback, which asks for `password` when it is given.
/// Throws when Redis is not installed.
class RedisServer {
public:
    explicit RedisServer(std::string password = "");

    std::string Url() const;
    void Stop();

private:
    OwnedFolder folder;
    std::string password;
    int port = 0;
    std::unique_ptr<Child> server;
};

}  // namespace support
