#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QRX::Relay {

/// The named texts of one request. All are valid UTF-8.
class Fields {
public:
    /// Leaves out what is malformed, is no UTF-8 or is too much, so that the refusal can still name
    /// its request.
    static Fields FromForm(std::string_view body);
    /// Nothing for a frame that is anything but an id and sound fields.
    static std::optional<Fields> FromControlFrame(std::string_view frame, int& id);

    /// False when something was left out.
    bool Complete() const { return complete; }
    /// Empty for an absent field.
    std::string_view operator[](std::string_view name) const;
    /// `fallback` for a field that is absent or no whole number.
    int Number(std::string_view name, int fallback = 0) const;
    bool Flag(std::string_view name) const { return (*this)[name] == "1"; }

    /// For a request passed on to another relay.
    void Set(std::string name, std::string value) { values[std::move(name)] = std::move(value); }
    /// As the "fields" of a control frame.
    std::string ToJson() const;

private:
    bool Add(std::string name, std::string value);

    std::map<std::string, std::string, std::less<>> values;
    bool complete = true;
};

/// One upload of a member's state, as it came. It points into the request.
struct Upload {
    static Upload FromFields(const Fields& fields);
    /// From "U?sequence|revision|generation|full^data".
    static std::optional<Upload> FromFrame(std::string_view frame);

    int sequence = 0;
    int knownRevision = 0;
    std::string_view knownGeneration;
    bool wantsFull = false;
    std::string_view data;
};

/// The parts of an upload's data, fit to be passed on to other players.
struct OnlineData {
    /// Nothing when any part could spoil a snapshot or would not decode.
    static std::optional<OnlineData> Check(std::string_view data);

    std::string_view profile, motion, roomState;
};

/// Why a request is refused. Thrown by whoever finds out, and sent as the error body.
struct Refusal {
    std::string code;
    std::string message;
    std::string_view recovery = {};  ///< "reauth", "rejoin", "retry", "backoff", or none
    int retryAfterMs = 0;
};

}  // namespace QRX::Relay
