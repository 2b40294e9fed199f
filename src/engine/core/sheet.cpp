/*
 * Turns JSON text into typed settings, and any mismatch into an AssetError that says where it
 * occurred. Parse builds the root sheet; indexing, Items and Members step down from it, each new
 * sheet pointing at a deeper value of the same document and carrying a longer path. The Into
 * overloads check the JSON type before they write to the field, so a refused value leaves it
 * untouched. Failures end in Fail, which puts the file name and path before the problem.
 */
#include "engine/core/sheet.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"

namespace engine {

// Shared by every sheet made from one document. Sheets hold bare pointers into `root`, so this
// must stay alive and unchanged while any of them exists.
struct Sheet::File {
    std::string name;
    Json root;
};

Sheet::Sheet(std::shared_ptr<const File> file, const Json& value, std::string place)
    : file(std::move(file)), value(&value), place(std::move(place)) {}

Sheet Sheet::Load(std::string_view asset) {
    return Parse(ReadAsset(asset), fmt::format("assets/{}", asset));
}

Sheet Sheet::Parse(std::string_view text, std::string_view name) {
    std::string error;
    std::optional<Json> root = ParseJson(text, &error);
    if (!root) throw AssetError(fmt::format("{}: {}", name, error));
    const auto file = std::make_shared<File>();
    file->name = name;
    file->root = std::move(*root);
    // The reference must be to the root inside the shared file, since the local `root` has been
    // moved from and dies here.
    return {file, file->root, ""};
}

bool Sheet::Has(std::string_view key) const {
    if (!value->is_object()) Fail("must be an object");
    return value->contains(key);
}

Sheet Sheet::operator[](std::string_view key) const {
    // The failing sheet borrows the parent's value, as the key has none, so that the message still
    // names the missing key's path.
    if (!Has(key)) Sheet(file, *value, PlaceOf(key)).Fail("is missing");
    return {file, value->at(key), PlaceOf(key)};
}

std::vector<Sheet> Sheet::Items() const {
    if (!value->is_array()) Fail("must be a list");
    std::vector<Sheet> items;
    items.reserve(value->size());
    for (const Json& item : *value) {
        // The size before the push is the item's index, so the first item of `waves` is placed at
        // `waves[0]`.
        items.push_back({file, item, fmt::format("{}[{}]", place, items.size())});
    }
    return items;
}

std::vector<std::pair<std::string, Sheet>> Sheet::Members() const {
    if (!value->is_object()) Fail("must be an object");
    std::vector<std::pair<std::string, Sheet>> members;
    for (const auto& [key, member] : value->items()) {
        members.emplace_back(key, Sheet(file, member, PlaceOf(key)));
    }
    return members;
}

void Sheet::Fail(std::string_view problem) const {
    if (place.empty()) throw AssetError(fmt::format("{}: the file {}.", file->name, problem));
    throw AssetError(fmt::format("{}: \"{}\" {}.", file->name, place, problem));
}

void Sheet::FailRange(std::string_view key, std::int64_t low, std::int64_t high) const {
    FailRange(key, fmt::format("{} to {}", low, high));
}

void Sheet::FailRange(std::string_view key, float low, float high) const {
    FailRange(key, fmt::format("{} to {}", low, high));
}

void Sheet::FailRange(std::string_view key, double low, double high) const {
    FailRange(key, fmt::format("{} to {}", low, high));
}

void Sheet::FailRange(std::string_view key, std::string_view range) const {
    // The key may be absent when the field kept a default that is out of range; the error then
    // still names the key.
    const Sheet at = Has(key) ? (*this)[key] : Sheet(file, *value, PlaceOf(key));
    at.Fail(fmt::format("must be from {}", range));
}

std::string Sheet::PlaceOf(std::string_view key) const {
    return place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
}

// The result is a position that OneOf casts to the enumeration, so the names must be listed in the
// enumerators' order, counting from 0.
int Sheet::IndexIn(std::initializer_list<std::string_view> names) const {
    const auto found = std::ranges::find(names, As<std::string>());
    if (found == names.end()) Fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
    return static_cast<int>(found - names.begin());
}

Vec4 Sheet::Numbers(std::size_t fewest, std::size_t most) const {
    const std::vector<Sheet> items = Items();
    if (items.size() < fewest || items.size() > most)
        Fail(fmt::format("must hold {} numbers", most));
    // Components that the list leaves out stay 1, which makes a colour of three channels opaque.
    Vec4 numbers(1.0f);
    for (std::size_t i = 0; i < items.size(); ++i) items[i].Into(numbers[i]);
    return numbers;
}

void Sheet::Into(bool& field) const {
    if (!value->is_boolean()) Fail("must be true or false");
    field = value->get<bool>();
}

void Sheet::Into(int& field) const {
    // ToInt saturates, so 3000000000 comes back as 2147483647, differs from the original and is
    // refused instead of wrapping. A number written as 5.0 is refused too, being stored as
    // floating point.
    if (!value->is_number_integer() || ToInt(value->get<double>()) != value->get<double>()) {
        Fail("must be a whole number");
    }
    field = value->get<int>();
}

void Sheet::Into(float& field) const {
    // The check is made after narrowing to float, so a number too large for one, such as 1e39, is
    // refused.
    if (!value->is_number() || !IsFinite(value->get<float>())) Fail("must be a number");
    field = value->get<float>();
}

void Sheet::Into(std::string& field) const {
    if (!value->is_string()) Fail("must be a text");
    field = value->get<std::string>();
}

void Sheet::Into(Color& field) const {
    if (value->is_array()) {
        const Vec4 channels = Numbers(3, 4);
        field = {channels.r, channels.g, channels.b, channels.a};
        return;
    }
    const std::optional<Color> color = Color::Parse(As<std::string>());
    if (!color) Fail("must be a colour such as #FF8800");
    field = *color;
}

}  // namespace engine
