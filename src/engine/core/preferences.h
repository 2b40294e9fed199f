#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/signal.h"

namespace engine {

/// Typed values by key. By itself it lives in memory; a subclass makes `Flush` durable.
/// Reading a key that is absent, or that holds another type, gives the fallback.
class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    virtual ~Preferences() = default;

    bool Has(std::string_view key) const { return values.contains(key); }
    int GetInt(std::string_view key, int fallback = 0) const { return Get(key, fallback); }
    float GetFloat(std::string_view key, float fallback = 0.0f) const { return Get(key, fallback); }
    std::string GetString(std::string_view key, std::string fallback = {}) const {
        return Get(key, std::move(fallback));
    }

    void SetInt(std::string_view key, int value) { values[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) { values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string value) {
        values[std::string(key)] = std::move(value);
    }
    void Delete(std::string_view key) { values.erase(std::string(key)); }

    /// The value of whichever type, or null; good until the key changes.
    const Value* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }
    void Set(std::string_view key, Value value) { values[std::string(key)] = std::move(value); }

    /// Writes every change, or none. A failure is logged, gives false and can be tried again.
    virtual bool Flush() { return true; }

    /// How many times in this run the file behind the store could not be used, and was set aside
    /// for a fresh one that took everything read of it.
    int FilesSetAside() const { return filesSetAside; }
    /// Raised each time a file is set aside, once the fresh one holds the values.
    Signal<> setAside;

protected:
    using Values = std::map<std::string, Value, std::less<>>;
    Values values;
    int filesSetAside = 0;

private:
    template <class T>
    T Get(std::string_view key, T fallback) const {
        const auto found = values.find(key);
        const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
};

}  // namespace engine
