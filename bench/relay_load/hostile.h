#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

namespace load {

/// Starts so many hostile clients, each of them at its attack until the loop stops: in turn one
/// floods a room with uploads and pings, one trickles a request a byte at a time, and one holds
/// sockets open without ever signing in. Each begins again whenever the relay drops it.
void StartHostileClients(boost::asio::io_context& events, boost::asio::ssl::context& tls, int port,
                         int count);

}  // namespace load
