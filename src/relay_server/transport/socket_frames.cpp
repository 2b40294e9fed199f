/*
 * Turns the raw bytes of a client's WebSocket stream into events and writes the server's own
 * frames and handshake key. Bytes gather in one buffer, and each call to Next parses from the read
 * offset, unmasks the payload in place and hands back a view of it, or joins fragments in a second
 * buffer until the last one comes. A broken rule or a close frame sets a flag that ends reading
 * for good. The writing functions share no state with the reader.
 */
#include "relay_server/transport/socket_frames.h"

#include <openssl/evp.h>

#include <array>
#include <cstring>

#include "engine/core/base64.h"
#include "engine/core/text.h"

namespace QRX::Relay {
namespace {

constexpr std::uint8_t continuation = 0x0, text = 0x1, close = 0x8, ping = 0x9, pong = 0xA;
constexpr std::size_t mostControlBytes = 125;
/// A buffer this large or more is let go once it is empty.
constexpr std::size_t keptCapacity = 4096;

/// Undoes a client's mask a word at a time.
void Unmask(char* payload, std::size_t length, const std::uint8_t* mask) {
    std::uint32_t quarter = 0;
    std::memcpy(&quarter, mask, 4);
    // The four mask bytes stand twice in the word. Loading mask and payload both by memcpy makes
    // the result the same in either byte order.
    const std::uint64_t word = (std::uint64_t{quarter} << 32) | quarter;
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, payload + i, 8);
        bytes ^= word;
        std::memcpy(payload + i, &bytes, 8);
    }
    // The words covered a multiple of 8 bytes, so i % 4 is still in step with the mask here.
    for (; i < length; ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
}

/// Uploads are plain ASCII, which is checked a word at a time before any closer look.
bool IsText(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        // One set high bit means a byte outside ASCII. Everything before i was ASCII, so i is a
        // character boundary and the full check can start there.
        if (word & 0x8080808080808080u) return engine::IsValidUtf8(bytes.substr(i));
    }
    for (; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) & 0x80)
            return engine::IsValidUtf8(bytes.substr(i));
    }
    return true;
}

}  // namespace

void FrameReader::Shrink() {
    // Swapping with a fresh string releases the memory, which clear() need not do. A payload view
    // from the last event may not be used after this.
    if (Waiting() == 0 && buffer.capacity() > keptCapacity) std::string().swap(buffer);
    if (!inMessage && message.capacity() > keptCapacity) std::string().swap(message);
}

std::optional<FrameReader::Event> FrameReader::Fail() {
    ended = true;
    return Event{Event::Kind::Fault, {}};
}

std::optional<FrameReader::Event> FrameReader::Next() {
    // Fragments are read on until their message is whole.
    bool fragment = true;
    while (fragment && !ended) {
        fragment = false;
        if (std::optional<Event> event = Read(fragment)) return event;
    }
    return std::nullopt;
}

std::optional<FrameReader::Event> FrameReader::Read(bool& fragment) {
    // Rewinds only once everything is read. This is also where the last event's view into the
    // buffer ends.
    if (offset == buffer.size()) {
        buffer.clear();
        offset = 0;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer.data()) + offset;
    const std::size_t available = buffer.size() - offset;
    if (available < 2) return std::nullopt;

    const bool final = (bytes[0] & 0x80) != 0, masked = (bytes[1] & 0x80) != 0;
    const std::uint8_t opcode = bytes[0] & 0x0F;
    // No extension was agreed, so no reserved bit may be set; and a client always masks.
    if ((bytes[0] & 0x70) != 0 || !masked) return Fail();
    std::uint64_t length = bytes[1] & 0x7F;
    std::size_t header = 2;
    if (length == 126) {
        header = 4;
        if (available < header) return std::nullopt;
        length = (std::uint64_t{bytes[2]} << 8) | bytes[3];
        // A length must use its shortest form: 126 to 65535 belong here, so a length of 5 sent in
        // two bytes is a fault.
        if (length < 126) return Fail();
    } else if (length == 127) {
        header = 10;
        if (available < header) return std::nullopt;
        length = 0;
        for (int i = 2; i < 10; ++i) length = (length << 8) | bytes[i];
        // The eight-byte form must exceed 65535 and leave its top bit clear.
        if (length <= 0xFFFF || length >> 63) return Fail();
    }

    const bool control = (opcode & 0x8) != 0;
    if (control) {
        // Control frames may arrive between the fragments of a message, but are never fragments
        // themselves. They leave message and inMessage alone.
        if (!final || length > mostControlBytes ||
            (opcode != close && opcode != ping && opcode != pong))
            return Fail();
    } else if (opcode == text ? inMessage : (opcode != continuation || !inMessage)) {
        // A binary frame, a new message inside another, or a continuation of nothing.
        return Fail();
    }
    // Checked from the header alone, before the payload is awaited or room reserved for it. With a
    // limit of 1000 and 900 bytes joined so far, a fragment of 101 fails.
    if (!control && (inMessage ? message.size() : 0) + length > mostBytes) return Fail();

    header += 4;
    if (available < header + length) {
        // Room enough for the frame, so that it is copied at most once more.
        buffer.reserve(offset + header + length);
        // The offset has not moved, so the next call parses this header again from its start.
        return std::nullopt;
    }
    const std::uint8_t* mask = bytes + header - 4;
    char* payload = buffer.data() + offset + header;
    // Runs once for each frame, since a frame gets here only when whole and the offset then passes
    // it. A second pass would mask the bytes again.
    Unmask(payload, length, mask);
    offset += header + length;
    const std::string_view data(payload, length);

    if (control) {
        if (opcode == close) {
            ended = true;
            return Event{Event::Kind::Close, {}};
        }
        return Event{opcode == ping ? Event::Kind::Ping : Event::Kind::Pong, data};
    }
    if (final && !inMessage) {
        if (!IsText(data)) return Fail();
        return Event{Event::Kind::Text, data};
    }
    // Cleared when a new message starts, not when the last one ends, because the event just
    // returned still points into it.
    if (!inMessage) message.clear();
    message.append(data);
    inMessage = !final;
    if (inMessage) {
        fragment = true;
        return std::nullopt;
    }
    // Checked on the joined text, because a fragment may end in the middle of a character.
    if (!IsText(message)) return Fail();
    return Event{Event::Kind::Text, message};
}

void AppendFrame(std::string& out, std::uint8_t opcode, std::string_view payload) {
    AppendFrame(out, opcode, std::span(&payload, 1));
}

void AppendFrame(std::string& out, std::uint8_t opcode, std::span<const std::string_view> payload) {
    std::size_t length = 0;
    for (const std::string_view piece : payload) length += piece.size();
    // At once, as for one piece: growing for each would leave up to twice the room.
    out.reserve(out.size() + 10 + length);
    // The high bit marks the frame as final. A payload of 300 bytes then gets the length bytes
    // 126, 1 and 44, as 1 * 256 + 44 = 300.
    out += static_cast<char>(0x80 | opcode);
    if (length < 126) {
        out += static_cast<char>(length);
    } else if (length <= 0xFFFF) {
        out += static_cast<char>(126);
        out += static_cast<char>(length >> 8);
        out += static_cast<char>(length & 0xFF);
    } else {
        out += static_cast<char>(127);
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((static_cast<std::uint64_t>(length) >> shift) & 0xFF);
    }
    for (const std::string_view piece : payload) out += piece;
}

std::string AcceptKey(std::string_view clientKey) {
    // The protocol fixes this suffix and the SHA-1 hash; the 20 bytes of the digest become 28
    // Base64 characters.
    const std::string joined = std::string(clientKey) + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(joined.data(), joined.size(), digest.data(), &length, EVP_sha1(), nullptr);
    return engine::EncodeBase64(std::span(digest.data(), length));
}

}  // namespace QRX::Relay
