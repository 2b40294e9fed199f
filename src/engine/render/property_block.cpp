/*
 * Stores shader values and keywords in small vectors that are searched linearly by `PropertyId`.
 * Setters go through `FindOrAdd`, which also moves the change stamp, and getters go through `Find`
 * and `As`. Whoever caches the contents can compare `LastChange` instead of the values.
 */
#include "engine/render/property_block.h"

#include "engine/render/texture.h"

#include <mutex>
#include <set>

namespace engine {
namespace {

template <class T>
const T* As(const PropertyBlock::Value* value) {
    // A value of another type also gives null, so reading a texture as a vector returns zero just
    // as an unset value does.
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

PropertyId::PropertyId(std::string_view text) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> names;
    // Ids may be made on several threads, and they all share this one set.
    const std::scoped_lock lock(mutex);
    const auto known = names.find(text);
    // Nodes of a `std::set` keep their address and nothing is erased here, so the pointer stays
    // valid. Equal texts share one node, which lets ids be compared by pointer alone.
    name = known != names.end() ? &*known : &*names.emplace(text).first;
}

const PropertyBlock::Value* PropertyBlock::Find(PropertyId id) const {
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    return entry != entries.end() ? &entry->value : nullptr;
}

PropertyBlock::Value& PropertyBlock::FindOrAdd(PropertyId id) {
    // The stamp moves even if the caller then writes the same value again.
    changes.Touch();
    const auto entry = std::ranges::find(entries, id, &Entry::id);
    // The reference points into the vector, so it must be used before another entry is added.
    return entry != entries.end() ? entry->value : entries.emplace_back(Entry{id, {}}).value;
}

void PropertyBlock::SetVector(PropertyId id, Vec4 value) {
    FindOrAdd(id) = value;
}

void PropertyBlock::SetTexture(PropertyId id, TexturePtr texture) {
    FindOrAdd(id) = std::move(texture);
}

void PropertyBlock::SetMatrices(PropertyId id, std::span<const Mat4> matrices) {
    FindOrAdd(id) = std::vector(matrices.begin(), matrices.end());
}

Vec4 PropertyBlock::GetVector(PropertyId id) const {
    const Vec4* value = As<Vec4>(Find(id));
    return value ? *value : Vec4(0.0f);
}

Color PropertyBlock::GetColor(PropertyId id) const {
    const Vec4 value = GetVector(id);
    return {value.r, value.g, value.b, value.a};
}

TexturePtr PropertyBlock::GetTexture(PropertyId id) const {
    const TexturePtr* value = As<TexturePtr>(Find(id));
    return value ? *value : nullptr;
}

std::span<const Mat4> PropertyBlock::GetMatrices(PropertyId id) const {
    const auto* value = As<std::vector<Mat4>>(Find(id));
    // The span looks into this block's own storage; setting or clearing values can leave it
    // dangling.
    return value ? std::span<const Mat4>(*value) : std::span<const Mat4>();
}

void PropertyBlock::AddMissing(const PropertyBlock& other) {
    changes.Touch();
    for (const Entry& entry : other.entries) {
        // Values already here win, and the stamp moves even when nothing is added.
        if (!Find(entry.id)) entries.push_back(entry);
    }
}

std::uint64_t PropertyBlock::LastChange() const {
    std::uint64_t latest = changes.Read();
    for (const Entry& entry : entries) {
        const TexturePtr* texture = std::get_if<TexturePtr>(&entry.value);
        // Null textures are skipped. With an own stamp of 7 and textures at 5 and 9, the result is
        // 9.
        if (texture && *texture) latest = std::max(latest, (*texture)->LastChange());
    }
    return latest;
}

void KeywordSet::Set(PropertyId keyword, bool enabled) {
    changes.Touch();
    // Erasing first keeps a keyword in the list at most once, however often it is enabled.
    std::erase(keywords, keyword);
    if (enabled) keywords.push_back(keyword);
}

bool KeywordSet::Has(PropertyId keyword) const {
    return std::ranges::find(keywords, keyword) != keywords.end();
}

}  // namespace engine
