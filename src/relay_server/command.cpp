/*
 * Turns the command line and two environment variables into ServerOptions, then builds the server
 * from them and runs it until it stops. Parsing comes first and ends the run with success when
 * only help or the version was asked for. A standard exception thrown on the way becomes a message
 * on stderr and a failing exit code.
 */
#include "relay_server/command.h"

#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/core/log.h"
#include "engine/core/version.h"
#include "relay_server/store/store.h"
#include "relay_server/store/url_text.h"
#include "relay_server/transport/server.h"

namespace QRX::Relay {
namespace {

/// Nothing once --help or --version has been answered.
std::optional<ServerOptions> ParseOptions(int argc, const char* const* argv) {
    ServerOptions options;
    // Bound to the options by reference; they hold what was given only after app.parse.
    std::string dataFolder, certificate, key, config;

    CLI::App app("The relay that hosts Tarmavion's online rooms.", "tarmavion-relay");
    app.set_version_flag("--version",
                         "Tarmavion relay " + std::string(engine::ApplicationVersion()));
    app.add_option("--data-dir", dataFolder, "Where accounts are kept")
        ->required()
        ->option_text("DIR");
    app.add_option("--port", options.port, "The TLS port (default: 8443; 0 for any)")
        ->check(CLI::Range(0, 65535))
        ->option_text("N");
    app.add_option("--bind", options.bind, "The address to listen on (default: 127.0.0.1)")
        ->option_text("ADDRESS");
    CLI::Option* certOption =
        app.add_option("--cert", certificate,
                       "A PEM certificate chain (default: one made for localhost)")
            ->option_text("FILE");
    // Each needs the other, so a certificate without its key is refused, and so is a key without
    // its certificate.
    certOption->needs(
        app.add_option("--key", key, "Its PEM key")->option_text("FILE")->needs(certOption));
    app.add_option("--config", config, "A JSON file of limits and modules")->option_text("FILE");
    // Also from the environment, so that a password in them need not be on the command line.
    app.add_option("--database", options.database,
                   "A PostgreSQL server for accounts, shared by relays (default: a file in DIR)")
        ->option_text("postgresql://...")
        ->envname("TARMAVION_RELAY_DATABASE")
        ->check([](const std::string& url) {
            // For CLI11 an empty string means that the value passes.
            return Store::IsServerUrl(url) ? "" : "must be a postgresql:// URL";
        });
    app.add_option("--cluster", options.cluster,
                   "A Redis server that joins the relays that share it and --database into one")
        ->option_text("redis://...")
        ->envname("TARMAVION_RELAY_CLUSTER")
        ->needs("--database")
        ->check([](const std::string& url) {
            return url.starts_with("redis://") ? "" : "must be a redis:// URL";
        });
    // Help and version arrive as CLI::Success, and app.exit prints their text. Other parse errors
    // are not caught here and go on to RunCommand.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& answer) {
        app.exit(answer);
        return std::nullopt;
    }

    options.dataFolder = dataFolder;
    options.certificate = {certificate, key};
    if (!config.empty()) options.settings = Settings::Load(config);
    return options;
}

void AllowManyConnections() {
    // Each connection takes a file descriptor. A process may raise its soft limit up to the hard
    // one without privileges.
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

}  // namespace

int RunCommand(int argc, const char* const* argv) {
    // Otherwise writing to a connection that the peer has closed could end the whole process; now
    // the write fails with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const std::optional<ServerOptions> options = ParseOptions(argc, argv);
        if (!options) return EXIT_SUCCESS;
        AllowManyConnections();
        Server server(*options);
        server.StopOnSignals();
        // Asks the server for its port, since port 0 in the options means any free one.
        engine::LogInfo("The relay is ready on {} port {}", options->bind, server.Port());
        if (!options->database.empty())
            engine::LogInfo("Its accounts are in {}", WithoutPassword(options->database));
        if (!options->cluster.empty())
            engine::LogInfo("It is one of the cluster at {}", WithoutPassword(options->cluster));
        server.Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        fmt::print(stderr, "tarmavion-relay: {}\n", failure.what());
        return EXIT_FAILURE;
    }
}

}  // namespace QRX::Relay
