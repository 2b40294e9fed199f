#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace QRX::Relay {

/// One reply of Redis.
struct RedisReply {
    enum class Kind { Nothing, Text, Number, List, Error };

    Kind kind = Kind::Nothing;
    std::string text;  ///< of a text, a status or an error
    long long number = 0;
    std::vector<RedisReply> items;
};

/// One connection to a Redis server, for one thread at a time. Every failure throws; a broken
/// connection is made again by the next command.
class RedisLink {
public:
    /// `url` is redis://[[user]:password@]host[:port][/database]. Throws, naming the server
    /// without its password, when it cannot be reached or refuses the password.
    explicit RedisLink(const std::string& url);
    ~RedisLink();

    /// An error reply is thrown too.
    RedisReply Command(std::initializer_list<std::string_view> arguments);
    /// Sends all at once and gives their replies in order, errors among them.
    std::vector<RedisReply> Pipeline(std::span<const std::vector<std::string>> commands);
    /// From now on the connection only waits for what is published to `channel`.
    void Subscribe(std::string_view channel);
    /// The next reply that the server pushes, as to a subscriber; waits for it.
    RedisReply Next();
    /// Makes a thread that waits in `Next` give up, from any thread.
    void Interrupt();

private:
    struct Closer {
        void operator()(redisContext* context) const;
    };

    void Connect();
    void Send(std::span<const std::string_view> arguments);
    RedisReply Read();
    [[noreturn]] void Fail(std::string_view what);

    std::string host;
    int port = 6379;
    std::string user, password;
    int database = 0;
    std::string server;  ///< for messages: the URL without its password
    std::unique_ptr<redisContext, Closer> context;
};

}  // namespace QRX::Relay
