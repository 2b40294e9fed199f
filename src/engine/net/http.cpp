/*
 * Carries out HTTP requests on a single worker thread driven by a curl multi handle. An
 * HttpExchange puts its request in a shared Transfer and queues it; the worker prepares an easy
 * handle for it, drives it beside the others, and finishes it with a result. From then on the
 * caller may read the response, because setting `done` is the worker's last act on a transfer.
 * Dropping the exchange just raises `abandoned`, and the worker's share of the Transfer keeps it
 * alive until the worker lets go.
 */
#include "engine/net/http.h"

#include <curl/curl.h>
#include <fmt/format.h>
#include <openssl/x509.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/net/web_address.h"
#include "engine/scene/per_run.h"

namespace engine {

/// Until `done` is set, all but the two flags belongs to the worker.
struct HttpExchange::Transfer {
    void Prepare();
    void Finish(CURLcode code);
    static std::size_t Receive(char* bytes, std::size_t, std::size_t count, void* self);

    HttpRequest request;
    HttpResponse response;
    // Curl does not copy this list, so it has to outlive the handle. Members are destroyed in
    // reverse order, which is why it stands before `handle`.
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, void (*)(CURL*)> handle{nullptr, curl_easy_cleanup};
    std::atomic<bool> done = false;
    std::atomic<bool> abandoned = false;
};

namespace {

using Transfer = HttpExchange::Transfer;

/// Runs every transfer of the World on one thread, which keeps connections open between them.
class HttpWorker {
public:
    // The global setup must come before any other curl call, and the static runs it once however
    // many workers are made. The thread starts last, when `multi` is ready for it.
    HttpWorker() {
        [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
        multi.reset(curl_multi_init());
        thread = std::thread([this] { Work(); });
    }
    ~HttpWorker() {
        // Set before the wake-up: a worker that woke first could see false and go back to sleep
        // for up to a minute.
        stopping = true;
        curl_multi_wakeup(multi.get());
        thread.join();
    }

    void Start(std::shared_ptr<Transfer> transfer) {
        const std::lock_guard guard(arrivalsLock);
        arrivals.push_back(std::move(transfer));
        // A wake-up sent while the worker is not polling is kept for its next poll, so an arrival
        // just after TakeArrivals is not left waiting.
        curl_multi_wakeup(multi.get());
    }

private:
    void Work() {
        // Raising `abandoned` wakes nobody, so while transfers run the poll lasts at most 100 ms
        // to notice it. With none running, only an arrival or the end matters, and both wake the
        // poll.
        constexpr int busyWaitMs = 100, idleWaitMs = 60'000;
        while (!stopping) {
            TakeArrivals();
            int count = 0;
            curl_multi_perform(multi.get(), &count);
            while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
                // The handle and the result are copied out of the message first, since it does not
                // survive curl_multi_remove_handle.
                Remove([easy = message->easy_handle](
                           const Transfer& t) { return t.handle.get() == easy; },
                       message->data.result);
            }
            Remove([](const Transfer& t) { return t.abandoned.load(); }, CURLE_ABORTED_BY_CALLBACK);
            curl_multi_poll(multi.get(), nullptr, 0, running.empty() ? idleWaitMs : busyWaitMs,
                            nullptr);
        }
        // Takes the remaining handles out of `multi` before it is cleaned up.
        Remove([](const Transfer&) { return true; }, CURLE_ABORTED_BY_CALLBACK);
    }

    void TakeArrivals() {
        const std::lock_guard guard(arrivalsLock);
        for (const std::shared_ptr<Transfer>& transfer : std::exchange(arrivals, {})) {
            transfer->Prepare();
            curl_multi_add_handle(multi.get(), transfer->handle.get());
            running.push_back(transfer);
        }
    }

    template <class Matches>
    void Remove(Matches matches, CURLcode code) {
        std::erase_if(running, [&](const std::shared_ptr<Transfer>& transfer) {
            if (!matches(*transfer)) return false;
            // The handle must leave `multi` before Finish frees it.
            curl_multi_remove_handle(multi.get(), transfer->handle.get());
            transfer->Finish(code);
            return true;
        });
    }

    std::unique_ptr<CURLM, CURLMcode (*)(CURLM*)> multi{nullptr, curl_multi_cleanup};
    std::mutex arrivalsLock;
    std::vector<std::shared_ptr<Transfer>> arrivals;
    std::vector<std::shared_ptr<Transfer>> running;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

void AppendEscaped(std::string& body, std::string_view text) {
    for (unsigned char c : text) {
        // The bound of 128 keeps the locale from letting other bytes through. A space becomes
        // "%20", and "é" in UTF-8 becomes "%C3%A9".
        const bool plain =
            (c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
        plain ? body += static_cast<char>(c) : body += fmt::format("%{:02X}", c);
    }
}

}  // namespace

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Each field writes at least its '=', so an empty body means the first field. {q, "a b"},
        // {n, "1"} gives "q=a%20b&n=1".
        if (!body.empty()) body += '&';
        AppendEscaped(body, name);
        AppendEscaped(body += '=', value);
    }
    return body;
}

void Transfer::Prepare() {
    handle.reset(curl_easy_init());
    // curl_easy_setopt is variadic and converts nothing, so numbers must be passed as long. The
    // timeout is kept to at least 1 ms because curl takes 0 as no limit: 0.0002 s would round to
    // 0.
    const auto set = [&](CURLoption option, auto value) {
        curl_easy_setopt(handle.get(), option, value);
    };
    set(CURLOPT_URL, request.address.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, long{request.followRedirects});
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(request.timeoutSeconds * 1000.0f)));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, &Receive);
    set(CURLOPT_WRITEDATA, this);
    // An empty proxy also overrides one named in the environment, which could not reach this
    // device's own loopback.
    if (const auto address = WebAddress::Parse(request.address); address && address->IsLoopback())
        set(CURLOPT_PROXY, "");
    // CAINFO replaces curl's default bundle, so the system's certificates are brought back through
    // OpenSSL's default directory.
    if (!request.trustedCertificate.empty()) {
        set(CURLOPT_CAINFO, request.trustedCertificate.c_str());
        set(CURLOPT_CAPATH, X509_get_default_cert_dir());
    }
    // The copying option is needed because the encoded text is a temporary. Curl measures it up to
    // the first zero byte, which is fine here: a zero in a field is written as "%00".
    if (request.form) set(CURLOPT_COPYPOSTFIELDS, EncodeForm(*request.form).c_str());
    for (const std::string& header : request.headers)
        headers.reset(curl_slist_append(headers.release(), header.c_str()));
    set(CURLOPT_HTTPHEADER, headers.get());
}

std::size_t Transfer::Receive(char* bytes, std::size_t, std::size_t count, void* self) {
    Transfer& transfer = *static_cast<Transfer*>(self);
    // Taking fewer bytes than were offered makes curl end the transfer with CURLE_WRITE_ERROR,
    // which Finish reports as too long. A body of exactly `mostReplyBytes` still passes.
    if (transfer.response.body.size() + count > transfer.request.mostReplyBytes) return 0;
    transfer.response.body.append(bytes, count);
    return count;
}

void Transfer::Finish(CURLcode code) {
    long status = 0;
    // Must be read before the handle is freed. The status stays 0 when no response came.
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    handle.reset();
    response.status = static_cast<int>(status);
    if (code == CURLE_OK) {
        // A redirect that was not followed counts as an error too: 302 gives ProtocolError, with
        // its body kept.
        response.result = status < 300 ? HttpResult::Success : HttpResult::ProtocolError;
        if (status >= 300) response.error = fmt::format("HTTP status {}", status);
    } else {
        const bool tooLong = code == CURLE_WRITE_ERROR;
        const bool unreadable = tooLong || code == CURLE_BAD_CONTENT_ENCODING;
        response.result =
            unreadable ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
        response.error = tooLong ? "The reply is too long" : curl_easy_strerror(code);
        // Part of a reply may have arrived before the failure; it is not handed on.
        response.body.clear();
    }
    // Must stay last: this atomic store is what makes the response above visible to a thread that
    // sees Done() return true.
    done = true;
}

HttpExchange::HttpExchange(HttpRequest request) : transfer(std::make_shared<Transfer>()) {
    transfer->request = std::move(request);
    PerRun<HttpWorker>().Start(transfer);
}

HttpExchange::~HttpExchange() {
    transfer->abandoned = true;
}

bool HttpExchange::Done() const {
    return transfer->done;
}

const HttpResponse& HttpExchange::Response() const {
    return transfer->response;
}

}  // namespace engine
