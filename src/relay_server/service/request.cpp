/*
 * Turns what a client sends into checked values. Form bodies and control frames become Fields,
 * where `Add` checks the number of fields and their UTF-8. An Upload is read from such Fields or
 * from a "U?" frame, and `OnlineData::Check` then splits and checks its data. Uploads and their
 * parts are views, so the Fields or frame they were read from must outlive them.
 */
#include "relay_server/service/request.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/base64.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "wire/motion/motion_packet_codec.h"
#include "wire/room/online_data.h"
#include "wire/room/text_cutter.h"

namespace QRX::Relay {

using namespace engine;
using namespace Multiplayer;

namespace {

constexpr std::size_t mostFields = 32;
constexpr std::size_t mostRoomStateBytes = 256;

// Undoes form encoding, so "a%2Bb+c" gives "a+b c". Nothing when a "%" lacks its two hex digits.
std::optional<std::string> Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            plain += text[i] == '+' ? ' ' : text[i];
            continue;
        }
        // At the end of the text this is shorter than two characters, or empty, and does not
        // throw, since `i + 1` is at most the size.
        const std::string_view digits = text.substr(i + 1, 2);
        unsigned char byte = 0;
        // Comparing the end pointer refuses "4G", where from_chars reads the 4 and still reports
        // success.
        if (digits.size() != 2 ||
            std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end())
            return std::nullopt;
        plain += static_cast<char>(byte);
        i += 2;
    }
    return plain;
}

/// As ParseInt reads it. Most numbers that come are a few plain digits, read here without the
/// trimming and the checks that others need.
std::optional<int> NumberIn(std::string_view text) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Nine digits make at most 999,999,999, which fits an int, so the loop below needs no overflow
    // check. Signs, spaces and longer texts go to ParseInt.
    if (text.empty() || text.size() > 9 || !std::ranges::all_of(text, isDigit))
        return ParseInt(text);
    int number = 0;
    for (const char digit : text) number = number * 10 + (digit - '0');
    return number;
}

/// Most of what comes is ASCII, which needs no decoding.
bool IsUtf8(std::string_view text) {
    // Skipping the ASCII start changes nothing: the first byte with its high bit set must begin a
    // character in valid UTF-8.
    const auto wide = std::ranges::find_if(text, [](char c) { return c & 0x80; });
    return wide == text.end() || IsValidUtf8(text.substr(wide - text.begin()));
}

bool IsInlineProfile(std::string_view profile) {
    if (!profile.starts_with("J2:")) return false;
    const std::optional<std::string> json = DecodeBase64Text(profile.substr(3));
    return json && IsUtf8(*json);
}

// "^", "#" and "%" part the fields, rows and row parts of a snapshot, so a state holding one would
// shift what readers find after it. The map id is read only to see that there is one.
bool IsRoomState(std::string_view state) {
    std::string map;
    return state.size() <= mostRoomStateBytes && state.find_first_of("^#%") == state.npos &&
           IsUtf8(state) && RoomStateProtocol::TryGetMapId(state, map);
}

/// Reads a control frame as every client of ours writes it, `{"id":N,"fields":{"name":"value"}}`
/// with nothing escaped and no spaces, without building the JSON. False for any other form, even
/// a sound one, which the JSON parser then reads.
class PlainControlFrame {
public:
    explicit PlainControlFrame(std::string_view text) : rest(text) {}

    using Pairs = std::vector<std::pair<std::string_view, std::string_view>>;

    /// The pairs point into the text.
    bool Read(int& id, Pairs& pairs) {
        // The caller's vector still holds the last frame's pairs, which point into text that may
        // be gone.
        pairs.clear();
        if (!Skip(R"({"id":)") || !Number(id) || !Skip(R"(,"fields":{)")) return false;
        if (Skip("}")) return Skip("}") && rest.empty();
        while (true) {
            std::string_view name, value;
            if (!Text(name) || !Skip(":") || !Text(value)) return false;
            pairs.emplace_back(name, value);
            // Another name must follow the comma, so a trailing comma fails in `Text` on the next
            // turn.
            if (Skip(",")) continue;
            return Skip("}}") && rest.empty();
        }
    }

private:
    // Takes nothing away when the text differs, so the caller can go on to try another form.
    bool Skip(std::string_view expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(expected.size());
        return true;
    }
    /// Small enough to be an int whatever it is.
    bool Number(int& number) {
        std::size_t digits = 0;
        while (digits < rest.size() && digits < 10 && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        // The count stops at ten, enough to know a number is too long. "0" is read here, but "07"
        // is not, as JSON forbids leading zeros.
        if (digits == 0 || digits > 9 || (rest[0] == '0' && digits > 1)) return false;
        number = NumberIn(rest.substr(0, digits)).value_or(0);
        rest.remove_prefix(digits);
        return true;
    }
    bool Text(std::string_view& text) {
        if (!Skip("\"")) return false;
        // An escaped quote ends the text too early, but its backslash is then the last character
        // and the check below refuses it.
        const std::size_t end = rest.find('"');
        if (end == rest.npos) return false;
        text = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // Without the cast, bytes of UTF-8 characters would be negative where char is signed, and
        // be taken for control characters.
        return std::ranges::none_of(
            text, [](char c) { return c == '\\' || static_cast<unsigned char>(c) < 0x20; });
    }
    std::string_view rest;
};

}  // namespace

// A bad pair is dropped and the reading goes on: "a=1&b=%G&c=3" keeps a and c, and `Complete` is
// then false. For a name given twice, the later value stays.
Fields Fields::FromForm(std::string_view body) {
    Fields fields;
    for (TextCutter pairs(body, '&'); pairs.More();) {
        TextCutter pair(pairs.Next(), '=');
        std::optional<std::string> name = Unescape(pair.Next());
        std::optional<std::string> value = Unescape(pair.Rest());
        if (!name || !value || !fields.Add(std::move(*name), std::move(*value)))
            fields.complete = false;
    }
    return fields;
}

std::optional<Fields> Fields::FromControlFrame(std::string_view text, int& id) {
    // Kept by each thread for its memory alone; its views mean nothing once this call is over.
    thread_local PlainControlFrame::Pairs pairs;
    if (PlainControlFrame(text).Read(id, pairs)) {
        Fields fields;
        bool sound = true;
        for (const auto& [name, value] : pairs)
            sound = sound && fields.Add(std::string(name), std::string(value));
        // A name given twice, or a field too many or unsound: the parser has the last word.
        if (sound && fields.values.size() == pairs.size()) return fields;
    }
    const std::optional<Json> frame = ParseJson(text, nullptr, 2);
    if (!frame || !frame->is_object()) return std::nullopt;
    const auto number = frame->find("id"), given = frame->find("fields");
    if (number == frame->end() || !number->is_number_integer() || given == frame->end() ||
        !given->is_object())
        return std::nullopt;

    // Set before the fields are read, so the caller has the id even when a field is then refused.
    id = number->get<int>();
    Fields fields;
    for (const auto& [name, value] : given->items()) {
        // One unsound field refuses the whole frame here, whereas a form only loses that field.
        if (!value.is_string() || !fields.Add(name, value.get<std::string>())) return std::nullopt;
    }
    return fields;
}

// The count is checked before the name is looked up, so once 32 fields are held even a name
// already there is refused.
bool Fields::Add(std::string name, std::string value) {
    if (values.size() == mostFields || !IsUtf8(name) || !IsUtf8(value)) return false;
    values[std::move(name)] = std::move(value);
    return true;
}

std::string Fields::ToJson() const {
    Json object = Json::object();
    for (const auto& [name, value] : values) object[name] = value;
    return WriteJson(object);
}

std::string_view Fields::operator[](std::string_view name) const {
    const auto found = values.find(name);
    // The explicit string_view matters: with a bare "" both branches would become a temporary
    // string, and the result would point into it after its end. The view lasts as long as the
    // field is unchanged.
    return found == values.end() ? std::string_view("") : found->second;
}

int Fields::Number(std::string_view name, int fallback) const {
    return NumberIn((*this)[name]).value_or(fallback);
}

// An absent number becomes 0, which `Room::Receive` takes as knowing no revision, or as a sequence
// to refuse.
Upload Upload::FromFields(const Fields& fields) {
    return {fields.Number("ClientSeq"), fields.Number("KnownRoomRev"),
            fields["KnownRoomGeneration"], fields.Flag("FullSnapshot"), fields["ONLINEDATA"]};
}

std::optional<Upload> Upload::FromFrame(std::string_view frame) {
    if (!frame.starts_with("U?")) return std::nullopt;
    TextCutter halves(frame.substr(2), '^');
    TextCutter head(halves.Next(), '|');
    if (!halves.More() || head.PiecesLeft() != 4) return std::nullopt;
    // Braces evaluate from left to right, which these `Next` calls rely on. "U?12|340|abc|0^"
    // gives sequence 12, revision 340, generation "abc" and no full snapshot.
    return Upload{NumberIn(head.Next()).value_or(0), NumberIn(head.Next()).value_or(0), head.Next(),
                  head.Next() == "1", halves.Rest()};
}

// The room state may hold no "%", so two of them part the three.
std::optional<OnlineData> OnlineData::Check(std::string_view data) {
    // A third "%" ends up in the room state, which `IsRoomState` refuses.
    const std::size_t first = data.find('%');
    const std::size_t second = first == data.npos ? data.npos : data.find('%', first + 1);
    if (second == data.npos) return std::nullopt;
    const OnlineData checked{data.substr(0, first), data.substr(first + 1, second - first - 1),
                             data.substr(second + 1)};
    // Profile and motion may be empty, so "%%" and a sound room state pass; the room state itself
    // is checked in any case.
    const bool sound = (checked.profile.empty() || IsInlineProfile(checked.profile)) &&
                       (checked.motion.empty() || MotionPacketCodec::IsSound(checked.motion)) &&
                       IsRoomState(checked.roomState);
    return sound ? std::optional(checked) : std::nullopt;
}

}  // namespace QRX::Relay
