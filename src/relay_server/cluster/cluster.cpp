/*
 * Ties relays together through keys and channels of one Redis server. Each relay has an expiring
 * alive key that holds its rooms, a place in a shared set of relays, and room codes whose value is
 * its id; a code counts as held only while its owner's alive key exists. Send queues a message,
 * the publisher thread sends it to the other relay's inbox channel, and the subscriber thread
 * there decodes it for the receiver. One mutex and one condition variable serve the queue, the
 * stop flag and the wait in Start.
 */
#include "relay_server/cluster/cluster.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/log.h"
#include "relay_server/service/secrets.h"
#include "relay_server/store/url_text.h"

namespace QRX::Relay {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view prefix = "tarmavion:";
/// Codes outlive a relay's stall; a dead relay's are free at once all the same, by its heartbeat.
constexpr int codeKeptMs = 30'000;

std::string AliveKey(std::string_view relay) {
    return fmt::format("{}alive:{}", prefix, relay);
}

std::string InboxOf(std::string_view relay) {
    return fmt::format("{}inbox:{}", prefix, relay);
}

const std::string relaysKey = fmt::format("{}relays", prefix);
// The scripts append an owner's id to this, so it must give the same keys as AliveKey.
const std::string alivePrefix = fmt::format("{}alive:", prefix);

// A code held by a relay that is no longer alive is free.
constexpr const char* claimScript = R"(
local owner = redis.call('GET', KEYS[1])
if owner and owner ~= ARGV[1] and redis.call('EXISTS', ARGV[2] .. owner) == 1 then
    return owner
end
redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[3])
return ARGV[1])";

// Lua's false reaches the caller as a nil reply, which Owner turns into nullopt.
constexpr const char* ownerScript = R"(
local owner = redis.call('GET', KEYS[1])
if owner and redis.call('EXISTS', ARGV[1] .. owner) == 1 then return owner end
return false)";

// Compares and deletes in one script, so that a code which ran out and was claimed by another
// relay meanwhile is not taken from it.
constexpr const char* releaseScript = R"(
if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end
return 0)";

std::string Encode(const RelayMessage& message) {
    return fmt::format("{}\n{}\n{}\n{}", static_cast<char>(message.kind), message.from, message.id,
                       message.body);
}

std::optional<RelayMessage> Decode(std::string_view text) {
    RelayMessage message;
    // The body comes last and may hold newlines itself, as just the first three split the text. In
    // "c\nab\n7\nhi" they stand at 1, 4 and 6, which gives kind c, sender ab, id 7 and body hi.
    const std::size_t first = text.find('\n'), second = text.find('\n', first + 1),
                      third = text.find('\n', second + 1);
    if (first != 1 || second == text.npos || third == text.npos) return std::nullopt;
    message.kind = static_cast<RelayMessage::Kind>(text[0]);
    message.from = text.substr(first + 1, second - first - 1);
    if (std::from_chars(text.data() + second + 1, text.data() + third, message.id).ptr !=
        text.data() + third)
        return std::nullopt;
    message.body = text.substr(third + 1);
    return message;
}

}  // namespace

std::string Cluster::CodeOf(int matchVersion, std::string_view room) {
    return fmt::format("{}room:{}:{}", prefix, matchVersion, room);
}

Cluster::Cluster(const std::string& url) : url(url), id(RandomText(9)), link(url) {
    // The first beat comes before the thread starts: if Redis cannot be reached, it throws while
    // there is no thread to join.
    Beat("[]", {});
    publisher = std::thread([this] { Publish(); });
}

Cluster::~Cluster() {
    // A relay that stops says so, so that the others drop its rooms at once.
    try {
        link.Pipeline(
            std::vector<std::vector<std::string>>{{"DEL", AliveKey(id)}, {"SREM", relaysKey, id}});
    } catch (const std::exception&) {
        // They will find out when its heartbeat runs out.
    }
    {
        const std::lock_guard guard(lock);
        stopping = true;
        // The subscriber waits in a read without a timeout, which the condition variable cannot
        // end.
        if (listening) listening->Interrupt();
    }
    wake.notify_all();
    for (std::thread* thread : {&publisher, &subscriber}) {
        // The subscriber is joinable only if Start was called.
        if (thread->joinable()) thread->join();
    }
}

void Cluster::Start(std::function<void(RelayMessage)> receiver) {
    receive = std::move(receiver);
    subscriber = std::thread([this] { Subscribe(); });
    // Subscribed before it returns, so that no answer to what is sent from now on is missed.
    std::unique_lock guard(lock);
    if (!wake.wait_for(guard, 10s, [&] { return listening != nullptr; }))
        throw std::runtime_error("The relay could not subscribe to its messages on Redis.");
}

void Cluster::Send(const std::string& relay, RelayMessage message) {
    message.from = id;
    {
        const std::lock_guard guard(lock);
        outgoing.emplace_back(InboxOf(relay), Encode(message));
    }
    wake.notify_one();
}

// All that piled up while the last went out goes out in one round trip.
void Cluster::Publish() {
    RedisLink publishing(url);
    std::vector<std::pair<std::string, std::string>> batch;
    std::vector<std::vector<std::string>> commands;
    bool failing = false;
    while (true) {
        {
            std::unique_lock guard(lock);
            wake.wait(guard, [&] { return stopping || !outgoing.empty(); });
            if (stopping) return;
            // The batch is empty here, so the swap empties the queue, and the lock is not held
            // while Redis is waited for.
            batch.swap(outgoing);
        }
        commands.clear();
        for (auto& [channel, message] : batch)
            commands.push_back({"PUBLISH", std::move(channel), std::move(message)});
        batch.clear();
        try {
            publishing.Pipeline(commands);
            failing = false;
        } catch (const std::exception& failure) {
            // Logs the first failure in a row; the batch is not sent again.
            if (!std::exchange(failing, true))
                engine::LogError("Messages to other relays were lost: {}", failure.what());
        }
    }
}

void Cluster::Subscribe() {
    bool failing = false;
    while (true) {
        try {
            RedisLink subscription(url);
            subscription.Subscribe(InboxOf(id));
            {
                const std::lock_guard guard(lock);
                // Tested under the same lock that sets `listening`: a destructor that came earlier
                // found nothing to interrupt, and Next would wait on.
                if (stopping) return;
                listening = &subscription;
            }
            wake.notify_all();
            failing = false;
            // Only an exception ends this loop; one from the receiver also drops the subscription
            // and leads to a new one.
            while (true) {
                const RedisReply reply = subscription.Next();
                // A published message arrives as three items: the word message, the channel and
                // the payload.
                if (reply.items.size() != 3 || reply.items[0].text != "message") continue;
                if (std::optional<RelayMessage> message = Decode(reply.items[2].text))
                    receive(std::move(*message));
            }
        } catch (const std::exception& failure) {
            {
                const std::lock_guard guard(lock);
                listening = nullptr;
                if (stopping) return;
            }
            if (!std::exchange(failing, true))
                engine::LogError("Messages from other relays cannot be heard: {}", failure.what());
            std::unique_lock guard(lock);
            wake.wait_for(guard, 1s, [&] { return stopping; });
            if (stopping) return;
        }
    }
}

std::vector<Listing> Cluster::Beat(const std::string& rooms, std::span<const std::string> codes) {
    // SET goes before SADD, so that another relay does not find a new id in the set without its
    // alive key and strike it off.
    std::vector<std::vector<std::string>> commands{
        {"SET", AliveKey(id), rooms, "PX", std::to_string(aliveMs)},
        {"SADD", relaysKey, id},
    };
    for (const std::string& code : codes)
        commands.push_back({"PEXPIRE", code, std::to_string(codeKeptMs)});
    // Stays last, since its reply is taken from the back.
    commands.push_back({"SMEMBERS", relaysKey});
    const std::vector<RedisReply> replies = link.Pipeline(commands);

    std::vector<std::vector<std::string>> reads;
    std::vector<std::string> others;
    for (const RedisReply& member : replies.back().items) {
        if (member.text == id) continue;
        others.push_back(member.text);
        reads.push_back({"GET", AliveKey(member.text)});
    }
    std::vector<Listing> listings;
    std::vector<std::vector<std::string>> forget;
    const std::vector<RedisReply> heard = link.Pipeline(reads);
    // A relay whose alive key has run out leaves the set; if it lives after all, its next beat
    // adds it again.
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (heard[i].kind == RedisReply::Kind::Text)
            listings.push_back({others[i], heard[i].text});
        else
            forget.push_back({"SREM", relaysKey, others[i]});
    }
    if (!forget.empty()) link.Pipeline(forget);
    return listings;
}

// The script runs as one step on the server, so two relays cannot both get a free code. Claiming a
// code that is already this relay's renews its 30 seconds.
std::string Cluster::Claim(const std::string& code) {
    return link
        .Command({"EVAL", claimScript, "1", code, id, alivePrefix, std::to_string(codeKeptMs)})
        .text;
}

std::optional<std::string> Cluster::Owner(const std::string& code) {
    const RedisReply reply = link.Command({"EVAL", ownerScript, "1", code, alivePrefix});
    if (reply.kind != RedisReply::Kind::Text) return std::nullopt;
    return reply.text;
}

void Cluster::Release(const std::string& code) {
    link.Command({"EVAL", releaseScript, "1", code, id});
}

}  // namespace QRX::Relay
