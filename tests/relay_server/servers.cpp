#include "servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

#include "relay_server/store/postgres_link.h"

namespace support {
namespace {

using namespace std::chrono_literals;

/// Only PostgreSQL refuses root; a test run by anyone else runs it as that user.
const passwd* AccountFor(const std::string& user) {
    if (user.empty() || geteuid() != 0) return nullptr;
    const passwd* account = getpwnam(user.c_str());
    if (!account)
        throw std::runtime_error(
            fmt::format("There is no user {} to run the server as: scripts/install-packages "
                        "installs the packages that make it.",
                        user));
    return account;
}

std::filesystem::path Installed(const std::vector<std::filesystem::path>& candidates,
                                const std::string& what) {
    for (const auto& candidate : candidates) {
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    throw std::runtime_error(
        fmt::format("{} is not installed: scripts/install-packages installs it.", what));
}

/// The newest PostgreSQL server on this machine.
std::filesystem::path PostgresBinaries() {
    std::vector<std::filesystem::path> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ignored))
        found.push_back(entry.path() / "bin" / "postgres");
    std::ranges::sort(found, std::greater{});
    return Installed(found, "The PostgreSQL server").parent_path();
}

bool Answers(int port, const std::string& greeting, const std::string& answer) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool answered = false;
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        write(socket, greeting.data(), greeting.size()) == std::ssize(greeting)) {
        char buffer[64] = {};
        answered =
            read(socket, buffer, sizeof buffer - 1) > 0 && std::string(buffer).starts_with(answer);
    }
    close(socket);
    return answered;
}

template <class Ready>
void AwaitStart(Child& child, const std::string& what, const std::filesystem::path& log,
                Ready ready) {
    for (const auto end = std::chrono::steady_clock::now() + 60s; !ready();
         std::this_thread::sleep_for(50ms)) {
        if (!child.Running() || std::chrono::steady_clock::now() > end)
            throw std::runtime_error(fmt::format("{} did not start; see {}", what, log.string()));
    }
}

}  // namespace

Child::Child(std::vector<std::string> arguments, const std::filesystem::path& log,
             const std::string& user) {
    const passwd* account = AccountFor(user);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output < 0) throw std::runtime_error("Cannot write " + log.string());
    if (account && fchown(output, account->pw_uid, account->pw_gid) != 0)
        throw std::runtime_error("Cannot hand " + log.string() + " over");

    pid = fork();
    if (pid == 0) {
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
        setpgid(0, 0);
        if (account && (setgroups(0, nullptr) != 0 || setgid(account->pw_gid) != 0 ||
                        setuid(account->pw_uid) != 0))
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(output);
    if (pid < 0) throw std::runtime_error("Cannot start " + arguments.front());
}

Child::~Child() {
    if (pid > 0) Stop(SIGKILL);
}

int Child::Stop(int signal) {
    if (pid <= 0) return -1;
    kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return status;
}

bool Child::Running() {
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("No port is free.");
    close(socket);
    return ntohs(address.sin_port);
}

OwnedFolder::OwnedFolder(const std::string& user) {
    std::string name = std::filesystem::temp_directory_path() / "tarmavion-server-XXXXXX";
    if (!mkdtemp(name.data())) throw std::runtime_error("Cannot make a temporary folder.");
    path = name;
    if (const passwd* account = AccountFor(user);
        account && chown(path.c_str(), account->pw_uid, account->pw_gid) != 0)
        throw std::runtime_error("Cannot hand " + name + " over.");
}

OwnedFolder::~OwnedFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

PostgresServer::PostgresServer() : folder("postgres"), port(FreePort()) {
    const std::filesystem::path bin = PostgresBinaries(), log = folder.Path() / "server.log";
    const std::string data = (folder.Path() / "data").string();
    {
        Child initdb({(bin / "initdb").string(), "--pgdata", data, "--auth", "trust", "--username",
                      "relay", "--encoding", "UTF8", "--locale", "C", "--no-sync"},
                     log, "postgres");
        for (int waited = 0; initdb.Running(); ++waited) {
            if (waited > 1200) throw std::runtime_error("initdb did not end; see " + log.string());
            std::this_thread::sleep_for(50ms);
        }
    }
    // A test's database need not outlive a power cut.
    server = std::make_unique<Child>(
        std::vector<std::string>{(bin / "postgres").string(), "-D", data, "-k",
                                 folder.Path().string(), "-p", std::to_string(port), "-c",
                                 "listen_addresses=127.0.0.1", "-c", "fsync=off", "-c",
                                 "synchronous_commit=off", "-c", "full_page_writes=off"},
        log, "postgres");
    AwaitStart(*server, "PostgreSQL", log, [&] {
        try {
            QRX::Relay::PostgresLink(Url("postgres"));
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    });
}

PostgresServer::~PostgresServer() {
    // Its fast shutdown: it ends the sessions still open.
    server->Stop(SIGINT);
}

std::string PostgresServer::Url(const std::string& database) const {
    return fmt::format("postgresql://relay@127.0.0.1:{}/{}", port, database);
}

std::string PostgresServer::NewDatabase() {
    const std::string name = fmt::format("relay{}", ++databases);
    QRX::Relay::PostgresLink(Url("postgres")).Execute("CREATE DATABASE " + name);
    return Url(name);
}

PostgresServer& SharedPostgres() {
    static PostgresServer server;
    return server;
}

RedisServer::RedisServer(std::string password) : password(std::move(password)), port(FreePort()) {
    const std::filesystem::path log = folder.Path() / "server.log";
    const std::filesystem::path program =
        Installed({"/usr/bin/redis-server", "/usr/local/bin/redis-server"}, "Redis");
    std::vector<std::string> arguments{program.string(),
                                       "--port",
                                       std::to_string(port),
                                       "--bind",
                                       "127.0.0.1",
                                       "--save",
                                       "",
                                       "--appendonly",
                                       "no",
                                       "--dir",
                                       folder.Path().string()};
    if (!this->password.empty())
        arguments.insert(arguments.end(), {"--requirepass", this->password});
    server = std::make_unique<Child>(std::move(arguments), log);
    // Asked for a password or not, it answers once it is up.
    AwaitStart(*server, "Redis", log, [&] {
        return Answers(port, "PING\r\n", this->password.empty() ? "+PONG" : "-NOAUTH");
    });
}

std::string RedisServer::Url() const {
    return password.empty() ? fmt::format("redis://127.0.0.1:{}", port)
                            : fmt::format("redis://:{}@127.0.0.1:{}", password, port);
}

void RedisServer::Stop() {
    server->Stop(SIGKILL);
}

}  // namespace support
