#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace QRX::Relay {

/// Reads the frames that a client sends on the WebSocket: masked, text only, with its pings,
/// pongs and close. A message may come in fragments and is handed on whole.
class FrameReader {
public:
    struct Event {
        enum class Kind { Text, Ping, Pong, Close, Fault };
        Kind kind;
        /// A text message, or a ping's payload, until the next call.
        std::string_view payload;
    };

    /// `mostBytes` bounds a message, fragments and all.
    explicit FrameReader(std::size_t mostBytes) : mostBytes(mostBytes) {}

    /// Takes bytes as they came.
    void Append(std::string_view bytes) { buffer.append(bytes); }
    /// The next thing the client said, or nothing until more bytes have come. After a Fault, or
    /// a close, nothing more is read.
    std::optional<Event> Next();
    /// Bytes taken and not yet read.
    std::size_t Waiting() const { return buffer.size() - offset; }
    /// Gives back the memory of an empty buffer that once held more than a little.
    void Shrink();

private:
    /// One frame, or nothing when it is incomplete or, with `fragment` set, a fragment that
    /// leaves its message open.
    std::optional<Event> Read(bool& fragment);
    std::optional<Event> Fail();

    const std::size_t mostBytes;
    std::string buffer;
    std::size_t offset = 0;  ///< read up to here
    std::string message;     ///< fragments of a text message so far
    bool inMessage = false;
    bool ended = false;
};

/// Appends one unmasked frame as a server sends it: 0x1 text, 0x8 close, 0x9 ping, 0xA pong.
void AppendFrame(std::string& out, std::uint8_t opcode, std::string_view payload);
/// The same, for a payload that is these pieces one after the other.
void AppendFrame(std::string& out, std::uint8_t opcode, std::span<const std::string_view> payload);
/// The Sec-WebSocket-Accept of a client's Sec-WebSocket-Key.
std::string AcceptKey(std::string_view clientKey);

}  // namespace QRX::Relay
