/*
 * Serves canned pages to the code under test from the same thread, with no background work. A test
 * fills `pages`, hands out an address, then keeps calling Serve while the client runs; `requests`
 * records what was asked for, in order of arrival.
 */
#pragma once

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace support {

/// A web server on loopback that answers only while `Serve` is called.
class WebServer {
public:
    // The port is left at 0, so the system picks a free one and tests running side by side do not
    // collide. getsockname then reads back which port it was.
    WebServer() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        listen(listener, 8);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    // The object owns its socket; a copy would close the same descriptor a second time.
    WebServer(const WebServer&) = delete;
    ~WebServer() { close(listener); }

    std::string Address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    /// Answers a waiting request, if there is one.
    void Serve() {
        // The listener does not block, so with nobody waiting this fails at once and the game can
        // go on.
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0) return;
        std::string head;
        // Reads up to the blank line that ends the headers, or until the client stops sending.
        for (char byte; !head.ends_with("\r\n\r\n") && read(client, &byte, 1) == 1;) head += byte;
        // Takes the word between the first two spaces: "GET /feed?v=1 HTTP/1.1" gives "/feed?v=1".
        // The query is stripped for the lookup but kept in `requests`.
        const std::size_t start = head.find(' ') + 1;
        const std::string& target =
            requests.emplace_back(head.substr(start, head.find(' ', start) - start));

        const auto page = pages.find(target.substr(0, target.find('?')));
        const std::string reply = page == pages.end() ? "HTTP/1.0 404 Not Found\r\n\r\n"
                                                      : "HTTP/1.0 200 OK\r\n\r\n" + page->second;
        // The reply states no length, so closing the connection is what ends the body.
        // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
        // SIGPIPE.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    std::map<std::string, std::string> pages;  ///< by path
    std::vector<std::string> requests;         ///< paths with their queries

private:
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    int port = 0;
};

}  // namespace support
