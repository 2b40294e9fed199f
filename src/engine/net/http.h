#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Named texts, in order.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// The fields as the body of a form post.
std::string EncodeForm(const FormFields& fields);

/// Only http and https are ever spoken, redirects included, and a server's certificate and name
/// are always checked.
struct HttpRequest {
    std::string address;
    std::optional<FormFields> form;    ///< makes it a POST
    std::vector<std::string> headers;  ///< such as "Accept: text/plain"
    float timeoutSeconds = 10.0f;      ///< of real time, for the whole exchange
    bool followRedirects = false;
    std::size_t mostReplyBytes = 4 << 20;
    std::filesystem::path trustedCertificate;  ///< a PEM file, trusted beside the system's
};

enum class HttpResult {
    Success,
    ConnectionError,      ///< no connection, no name, an untrusted server, or out of time
    ProtocolError,        ///< an error status; the body is there
    DataProcessingError,  ///< the reply was too long or could not be decoded
};

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    int status = 0;
    std::string body;
    std::string error;  ///< for the log; empty on success
};

/// One request under way, off the frame's thread. Destroying it aborts the request.
///
///     HttpExchange exchange({.address = feed});
///     while (!exchange.Done()) co_await NextFrame();
class HttpExchange {
public:
    explicit HttpExchange(HttpRequest request);
    HttpExchange(const HttpExchange&) = delete;
    ~HttpExchange();

    bool Done() const;
    /// Only once it is done.
    const HttpResponse& Response() const;

    struct Transfer;

private:
    std::shared_ptr<Transfer> transfer;
};

}  // namespace engine
