/*
 * Wraps the blocking calls of hiredis in one connection that throws on failure. The constructor
 * takes the URL apart and connects; after that Send adds commands to the output buffer of hiredis,
 * and Read writes the buffer out and waits for one reply. Command and Pipeline pair the two, and
 * replies must be read in the order of their commands. Fail drops the context, and its absence is
 * what makes the next Command or Pipeline connect again.
 */
#include "relay_server/cluster/redis_link.h"

#include <fmt/format.h>
#include <hiredis/hiredis.h>
#include <sys/socket.h>

#include <charconv>
#include <stdexcept>

#include "relay_server/store/url_text.h"

namespace QRX::Relay {
namespace {

struct ReplyDeleter {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};

RedisReply Convert(const redisReply& reply) {
    RedisReply converted;
    switch (reply.type) {
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            converted.kind = RedisReply::Kind::Text;
            converted.text.assign(reply.str, reply.len);
            break;
        case REDIS_REPLY_ERROR:
            converted.kind = RedisReply::Kind::Error;
            converted.text.assign(reply.str, reply.len);
            break;
        case REDIS_REPLY_INTEGER:
            converted.kind = RedisReply::Kind::Number;
            converted.number = reply.integer;
            break;
        case REDIS_REPLY_ARRAY:
            converted.kind = RedisReply::Kind::List;
            for (std::size_t i = 0; i < reply.elements; ++i)
                converted.items.push_back(Convert(*reply.element[i]));
            break;
        // A nil reply ends here and stays Nothing, which is how a missing key shows.
        default: break;
    }
    return converted;
}

/// Percent escapes, as a password may need them in a URL.
std::string Unescaped(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = 0;
        // Both digits must be there and be read as hex: %40 becomes @, while a lone % at the end
        // stays as it is.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr ==
                text.data() + i + 3) {
            plain += static_cast<char>(value);
            i += 2;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

}  // namespace

void RedisLink::Closer::operator()(redisContext* context) const {
    redisFree(context);
}

RedisLink::RedisLink(const std::string& url) : server(WithoutPassword(url)) {
    std::string_view rest = url;
    if (!rest.starts_with("redis://"))
        throw std::runtime_error(fmt::format("{} is no redis:// URL.", server));
    rest.remove_prefix(8);
    // The last @ ends the credentials and the first colon in them ends the user, so a password may
    // hold either sign unescaped.
    if (const std::size_t at = rest.rfind('@'); at != rest.npos) {
        const std::string_view credentials = rest.substr(0, at);
        const std::size_t colon = credentials.find(':');
        user = Unescaped(credentials.substr(0, colon));
        if (colon != credentials.npos) password = Unescaped(credentials.substr(colon + 1));
        rest.remove_prefix(at + 1);
    }
    // From here the rest is cut from the back: host:6380/2 loses database 2 first, then port 6380,
    // and what is left is the host.
    const std::size_t slash = rest.find('/');
    if (slash != rest.npos) {
        const std::string_view number = rest.substr(slash + 1);
        if (!number.empty() &&
            std::from_chars(number.data(), number.data() + number.size(), database).ptr !=
                number.data() + number.size())
            throw std::runtime_error(fmt::format("{} names no database by number.", server));
        rest = rest.substr(0, slash);
    }
    std::string_view portText;
    // An IPv6 address has colons of its own, so with brackets the port is looked for only after
    // the closing one.
    if (rest.starts_with('[')) {
        const std::size_t close = rest.find(']');
        if (close == rest.npos) throw std::runtime_error(fmt::format("{} has no host.", server));
        if (rest.substr(close + 1).starts_with(':')) portText = rest.substr(close + 2);
        rest = rest.substr(1, close - 1);
    } else if (const std::size_t colon = rest.rfind(':'); colon != rest.npos) {
        portText = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    if (!portText.empty() &&
        std::from_chars(portText.data(), portText.data() + portText.size(), port).ptr !=
            portText.data() + portText.size())
        throw std::runtime_error(fmt::format("{} has no port by number.", server));
    host = rest.empty() ? "127.0.0.1" : std::string(rest);
    Connect();
}

RedisLink::~RedisLink() = default;

void RedisLink::Connect() {
    context.reset(redisConnectWithTimeout(host.c_str(), port, {5, 0}));
    if (!context || context->err) Fail("Cannot reach Redis");
    // Bounds each later read and write as well, until Subscribe lifts it.
    redisSetTimeout(context.get(), {5, 0});
    if (!password.empty()) {
        const RedisReply reply =
            user.empty() ? Command({"AUTH", password}) : Command({"AUTH", user, password});
        (void)reply;
    }
    if (database) Command({"SELECT", std::to_string(database)});
}

void RedisLink::Fail(std::string_view what) {
    // Copied first, since the text belongs to the context. A context that failed midway must go: a
    // late reply could be taken for the answer to a later command.
    const std::string why = context ? context->errstr : "out of memory";
    context.reset();
    throw std::runtime_error(fmt::format("{} at {}: {}", what, server, why));
}

void RedisLink::Send(std::span<const std::string_view> arguments) {
    std::vector<const char*> pointers;
    std::vector<std::size_t> lengths;
    for (std::string_view argument : arguments) {
        pointers.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    // Pointers go with lengths, so arguments may hold spaces, newlines or zero bytes without
    // quoting.
    if (redisAppendCommandArgv(context.get(), static_cast<int>(pointers.size()), pointers.data(),
                               lengths.data()) != REDIS_OK)
        Fail("A command could not be sent");
}

RedisReply RedisLink::Read() {
    void* raw = nullptr;
    if (redisGetReply(context.get(), &raw) != REDIS_OK || !raw) Fail("Redis did not answer");
    const std::unique_ptr<redisReply, ReplyDeleter> reply(static_cast<redisReply*>(raw));
    return Convert(*reply);
}

RedisReply RedisLink::Command(std::initializer_list<std::string_view> arguments) {
    if (!context) Connect();
    Send({arguments.begin(), arguments.size()});
    RedisReply reply = Read();
    // The refusal was read whole, so the connection stays in use.
    if (reply.kind == RedisReply::Kind::Error)
        throw std::runtime_error(fmt::format("Redis at {} refused: {}", server, reply.text));
    return reply;
}

std::vector<RedisReply> RedisLink::Pipeline(std::span<const std::vector<std::string>> commands) {
    if (!context) Connect();
    for (const std::vector<std::string>& command : commands) {
        std::vector<std::string_view> arguments(command.begin(), command.end());
        Send(arguments);
    }
    std::vector<RedisReply> replies;
    replies.reserve(commands.size());
    // The first read sends all the commands. There must be as many reads as commands, or a reply
    // left over would be taken for the answer to the next one.
    for (std::size_t i = 0; i < commands.size(); ++i) replies.push_back(Read());
    return replies;
}

void RedisLink::Subscribe(std::string_view channel) {
    // Command waits for the confirmation, so the subscription stands when this returns.
    Command({"SUBSCRIBE", channel});
    // Messages may be far apart.
    redisSetTimeout(context.get(), {0, 0});
}

RedisReply RedisLink::Next() {
    // No new connection is made here, as it would not be subscribed.
    if (!context) Fail("The subscription has ended");
    return Read();
}

void RedisLink::Interrupt() {
    // Shutting the socket down ends the blocked read, yet leaves the descriptor open for the
    // context, which still owns it.
    if (context) shutdown(context->fd, SHUT_RDWR);
}

}  // namespace QRX::Relay
