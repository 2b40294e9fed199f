#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/change_stamp.h"
#include "engine/render/render_fwd.h"

namespace engine {

/// The name of a shader property or keyword. Keep one in a constant where it is used often.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& Name() const { return *name; }
    bool operator==(const PropertyId&) const = default;

private:
    const std::string* name;
};

/// Named values for a shader. They reach it as they are given; the shader decodes colours.
class PropertyBlock {
public:
    using Value = std::variant<Vec4, TexturePtr, std::vector<Mat4>>;

    void SetFloat(PropertyId id, float value) { SetVector(id, Vec4(value, 0.0f, 0.0f, 0.0f)); }
    void SetInt(PropertyId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetColor(PropertyId id, const Color& c) { SetVector(id, Vec4(c.r, c.g, c.b, c.a)); }
    void SetVector(PropertyId id, Vec4 value);
    void SetTexture(PropertyId id, TexturePtr texture);
    void SetMatrices(PropertyId id, std::span<const Mat4> matrices);

    /// A value that was never set reads as zero, null or empty.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    int GetInt(PropertyId id) const { return static_cast<int>(GetFloat(id)); }
    Color GetColor(PropertyId id) const;
    Vec4 GetVector(PropertyId id) const;
    TexturePtr GetTexture(PropertyId id) const;
    std::span<const Mat4> GetMatrices(PropertyId id) const;

    const Value* Find(PropertyId id) const;
    bool Empty() const { return entries.empty(); }
    void Clear() {
        entries.clear();
        changes.Touch();
    }
    /// Takes the values of `other` that this block lacks.
    void AddMissing(const PropertyBlock& other);
    /// Moves whenever a value is set, and whenever a texture among them changes its pixels.
    std::uint64_t LastChange() const;

private:
    struct Entry {
        PropertyId id;
        Value value;
    };

    Value& FindOrAdd(PropertyId id);

    std::vector<Entry> entries;
    ChangeStamp changes;
};

/// The switches that choose a shader's variant.
class KeywordSet {
public:
    void Set(PropertyId keyword, bool enabled);
    void Enable(PropertyId keyword) { Set(keyword, true); }
    void Disable(PropertyId keyword) { Set(keyword, false); }
    bool Has(PropertyId keyword) const;
    std::uint64_t LastChange() const { return changes.Read(); }

private:
    std::vector<PropertyId> keywords;
    ChangeStamp changes;
};

}  // namespace engine
