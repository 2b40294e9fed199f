#pragma once

#include <string>
#include <string_view>

namespace support {

/// One masked WebSocket frame of the given kind (0x1 text, 0x9 ping), as a client sends it.
inline std::string ClientFrame(int opcode, std::string_view payload) {
    std::string frame{static_cast<char>(0x80 | opcode)};
    if (payload.size() < 126) {
        frame += static_cast<char>(0x80 | payload.size());
    } else {
        frame += static_cast<char>(0x80 | 126);
        frame += static_cast<char>(payload.size() >> 8);
        frame += static_cast<char>(payload.size() & 0xFF);
    }
    // A mask of zeros leaves the payload as it is.
    frame.append(4, '\0');
    return frame += payload;
}

}  // namespace support
