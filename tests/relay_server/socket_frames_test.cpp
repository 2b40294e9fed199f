#include "relay_server/transport/socket_frames.h"

#include <gmock/gmock.h>

#include <vector>

#include "support/socket_frame.h"

using namespace QRX::Relay;
using support::ClientFrame;
using Kind = FrameReader::Event::Kind;

namespace {

constexpr std::size_t mostBytes = 200;

/// A client's frame with its first byte, its length and its mask as given.
std::string RawFrame(std::uint8_t first, std::string_view payload, bool masked = true) {
    std::string frame{static_cast<char>(first),
                      static_cast<char>((masked ? 0x80 : 0) | payload.size())};
    if (masked) frame.append(4, '\0');
    return frame += payload;
}

/// What a reader makes of the bytes, given in pieces of `piece` bytes: "T:text", "P:", "O", "C",
/// "F" for a text, ping, pong, close and fault.
std::vector<std::string> Read(std::string_view bytes, std::size_t piece) {
    FrameReader reader(mostBytes);
    std::vector<std::string> heard;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.Append(bytes.substr(at, piece));
        while (const auto event = reader.Next()) {
            switch (event->kind) {
                case Kind::Text: heard.push_back("T:" + std::string(event->payload)); break;
                case Kind::Ping: heard.push_back("P:" + std::string(event->payload)); break;
                case Kind::Pong: heard.emplace_back("O"); break;
                case Kind::Close: heard.emplace_back("C"); break;
                case Kind::Fault: heard.emplace_back("F"); break;
            }
        }
    }
    return heard;
}

struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> heard;
};

TEST(SocketFrames, AClientIsReadFrameByFrameHoweverItsBytesArrive) {
    const std::string big(mostBytes, 'b');
    const Case cases[] = {
        {"texts and control frames",
         ClientFrame(0x1, "U?1|0||1^%%") + ClientFrame(0x9, "hi") + ClientFrame(0xA, "") +
             ClientFrame(0x1, "{}"),
         {"T:U?1|0||1^%%", "P:hi", "O", "T:{}"}},
        {"fragments with a ping between them",
         RawFrame(0x01, "ab") + RawFrame(0x89, "") + RawFrame(0x00, "cd") + RawFrame(0x80, "e"),
         {"P:", "T:abcde"}},
        {"a letter split between fragments",
         RawFrame(0x01, "\xC3") + RawFrame(0x80, "\xA7"),
         {"T:\xC3\xA7"}},
        {"as long as allowed, with a 16-bit length", ClientFrame(0x1, big), {"T:" + big}},
        {"nothing after a close", ClientFrame(0x8, "") + ClientFrame(0x1, "late"), {"C"}},
        {"unmasked", RawFrame(0x81, "x", false), {"F"}},
        {"binary", RawFrame(0x82, "x"), {"F"}},
        {"a reserved bit", RawFrame(0xC1, "x"), {"F"}},
        {"a continuation of nothing", RawFrame(0x80, "x"), {"F"}},
        {"a new message inside another", RawFrame(0x01, "a") + RawFrame(0x81, "b"), {"F"}},
        {"a fragmented ping", RawFrame(0x09, ""), {"F"}},
        {"an unknown opcode", RawFrame(0x83, "x"), {"F"}},
        {"too long", ClientFrame(0x1, big + "b"), {"F"}},
        {"too long in fragments", RawFrame(0x01, big) + RawFrame(0x80, "b"), {"F"}},
        {"a short length written long", std::string("\x81\xFE\x00\x05\0\0\0\0hello", 13), {"F"}},
        {"not UTF-8", ClientFrame(0x1, "ok \xFF"), {"F"}},
        {"and nothing after a fault", RawFrame(0x82, "x") + ClientFrame(0x1, "late"), {"F"}},
    };
    for (const Case& given : cases) {
        for (std::size_t piece : {std::size_t{1}, std::size_t{3}, given.bytes.size()})
            EXPECT_EQ(Read(given.bytes, piece), given.heard) << given.name << ", " << piece;
    }
}

TEST(SocketFrames, TheServerWritesUnmaskedFramesAndAnswersTheKeyAsTheStandardSays) {
    std::string written;
    AppendFrame(written, 0x1, "hi");
    EXPECT_EQ(written, "\x81\x02hi");
    written.clear();
    AppendFrame(written, 0x1, std::string(300, 'x'));
    EXPECT_EQ(written.substr(0, 4), "\x81\x7E\x01\x2C");
    EXPECT_EQ(written.size(), 304u);
    EXPECT_EQ(AcceptKey("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
