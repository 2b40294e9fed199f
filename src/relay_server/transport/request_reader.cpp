/*
 * Gathers the bytes of a connection in one capped buffer and feeds them to a Beast parser until a
 * request is whole or must be refused. Take appends bytes and Next starts a fresh parser; both
 * then run the same loop over what the buffer holds. The state they leave decides whether further
 * bytes are accepted. The accessors read straight from the parser or the buffer, so their views
 * last only until the next Take or Next.
 */
#include "relay_server/transport/request_reader.h"

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <optional>

#include "relay_server/transport/wire_limits.h"

namespace QRX::Relay {

namespace beast = boost::beast;
namespace http = beast::http;

struct RequestReader::Impl {
    explicit Impl(const Settings& settings) : settings(settings) {}

    void Begin() {
        // A parser serves one message, so each request gets a new one, and the limits must be set
        // again on it.
        parser.emplace();
        WireLimits::Limit(*parser, settings);
    }
    const http::request<http::string_body>& Request() const { return parser->get(); }

    // Held by reference, so the settings must outlive the reader.
    const Settings& settings;
    beast::flat_buffer incoming{WireLimits::BufferBytes(settings)};
    std::optional<http::request_parser<http::string_body>> parser;
    State state = State::More;
};

RequestReader::RequestReader(const Settings& settings) : impl(std::make_unique<Impl>(settings)) {
    impl->Begin();
}

RequestReader::~RequestReader() = default;

RequestReader::State RequestReader::Take(std::string_view bytes) {
    // Bytes given in any other state are dropped, not kept for later: call Next first.
    if (impl->state != State::More) return impl->state;
    beast::flat_buffer& incoming = impl->incoming;
    // With room for 100 bytes and 90 held, 11 more are a Fault; without this check prepare would
    // throw.
    if (bytes.size() > incoming.max_size() - incoming.size()) return impl->state = State::Fault;
    const auto space = incoming.prepare(bytes.size());
    std::memcpy(space.data(), bytes.data(), bytes.size());
    incoming.commit(bytes.size());
    return Read();
}

// A further request already in the buffer may make this return Whole at once, with no Take
// between.
RequestReader::State RequestReader::Next() {
    impl->Begin();
    impl->state = State::More;
    return Read();
}

RequestReader::State RequestReader::Read() {
    auto& parser = *impl->parser;
    beast::flat_buffer& incoming = impl->incoming;
    while (incoming.size() > 0 && !parser.is_done()) {
        const bool hadHeader = parser.is_header_done();
        beast::error_code failure;
        const std::size_t used = parser.put(incoming.data(), failure);
        incoming.consume(used);
        // Not a fault: the unused bytes stay in the buffer and are parsed again together with what
        // comes next.
        if (failure == http::error::need_more) break;
        if (failure) return impl->state = State::Fault;
        // No client of ours sends a body in chunks, and nothing bounds their extensions and
        // trailers.
        if (!hadHeader && parser.is_header_done() && !WireLimits::MayReadBody(parser))
            return impl->state = State::Chunked;
        if (used == 0) break;
    }
    if (parser.is_done()) impl->state = State::Whole;
    return impl->state;
}

std::string_view RequestReader::Target() const {
    return impl->Request().target();
}

bool RequestReader::IsPost() const {
    return impl->Request().method() == http::verb::post;
}

bool RequestReader::KeepAlive() const {
    return impl->Request().keep_alive();
}

std::string_view RequestReader::Version() const {
    return impl->Request().version() == 10 ? "HTTP/1.0" : "HTTP/1.1";
}

std::string_view RequestReader::Body() const {
    return impl->Request().body();
}

bool RequestReader::IsUpgrade() const {
    return beast::websocket::is_upgrade(impl->Request());
}

bool RequestReader::Offers(std::string_view subprotocol) const {
    // A missing header reads as an empty list, so nothing is offered; names must match in case
    // too.
    const http::token_list offered(impl->Request()[http::field::sec_websocket_protocol]);
    return std::find(offered.begin(), offered.end(), subprotocol) != offered.end();
}

std::string_view RequestReader::Field(std::string_view name) const {
    return impl->Request()[name];
}

std::string_view RequestReader::Rest() const {
    return {static_cast<const char*>(impl->incoming.data().data()), impl->incoming.size()};
}

}  // namespace QRX::Relay
