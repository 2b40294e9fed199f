#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_table.h"
#include "engine/core/json.h"

namespace engine {

/// A place in a JSON asset, for reading settings. Whatever does not fit throws an AssetError that
/// names the file and the key.
///
/// It reads bool, int, float, string, vectors as [x, y, z], colours as "#RRGGBB" or [r, g, b, a],
/// enumerations by number, std::vector of any of these, and any record `R` that has a function
/// `void ReadSheet(const engine::Sheet&, R&)` beside it, or else a table of `Fields`.
class Sheet {
public:
    /// Opens an asset, such as "settings/online.json".
    static Sheet Load(std::string_view asset);
    static Sheet Parse(std::string_view text, std::string_view name);

    bool Has(std::string_view key) const;
    /// A member that must be there.
    Sheet operator[](std::string_view key) const;
    std::vector<Sheet> Items() const;
    /// In the order of their keys.
    std::vector<std::pair<std::string, Sheet>> Members() const;

    /// Overwrites `field` when the key is present: an absent key keeps the default.
    template <class T>
    void Read(std::string_view key, T& field) const {
        if (Has(key)) (*this)[key].Into(field);
    }
    template <class T>
    T Get(std::string_view key, T fallback) const {
        Read(key, fallback);
        return fallback;
    }
    template <class T>
    T Require(std::string_view key) const {
        return (*this)[key].template As<T>();
    }
    template <class T>
    T As() const {
        T result{};
        Into(result);
        return result;
    }
    /// Reads each field of the record's table whose key is present.
    template <HasFields Record>
    void ReadFields(Record& record) const {
        ForEachField<Record>([&](const auto& field) { Read(field.key, record.*field.member); });
    }
    /// Refuses the first field that is out of the range that its table gives it.
    template <HasFields Record>
    void CheckRanges(const Record& record) const {
        ForEachField<Record>([&](const auto& field) {
            if (field.InRange(record)) return;
            FailRange(field.key, Widened(field.range->low.Of(record)),
                      Widened(field.range->high.Of(record)));
        });
    }
    /// Refuses a key that is none of the record's fields, as in "is not a setting".
    template <HasFields Record>
    void RefuseOtherKeys(std::string_view problem) const {
        for (const auto& [key, member] : Members()) {
            bool known = false;
            ForEachField<Record>([&](const auto& field) { known = known || field.key == key; });
            if (!known) member.Fail(problem);
        }
    }

    /// The enumerator whose place in `names` this text has.
    template <class Enum>
    Enum OneOf(std::initializer_list<std::string_view> names) const {
        return static_cast<Enum>(IndexIn(names));
    }

    /// Refuses this value, as in `Fail("must be above 0")`.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    struct File;

    Sheet(std::shared_ptr<const File> file, const Json& value, std::string place);
    std::string PlaceOf(std::string_view key) const;
    // Each number is written in its own type, so that 0.1f reads "0.1" and 10^9 reads in full.
    static std::int64_t Widened(std::integral auto number) { return number; }
    static float Widened(float number) { return number; }
    static double Widened(double number) { return number; }
    [[noreturn]] void FailRange(std::string_view key, std::int64_t low, std::int64_t high) const;
    [[noreturn]] void FailRange(std::string_view key, float low, float high) const;
    [[noreturn]] void FailRange(std::string_view key, double low, double high) const;
    [[noreturn]] void FailRange(std::string_view key, std::string_view range) const;
    int IndexIn(std::initializer_list<std::string_view> names) const;
    Vec4 Numbers(std::size_t fewest, std::size_t most) const;

    void Into(bool& field) const;
    void Into(int& field) const;
    void Into(float& field) const;
    void Into(std::string& field) const;
    void Into(Vec2& field) const { field = Numbers(2, 2); }
    void Into(Vec3& field) const { field = Numbers(3, 3); }
    void Into(Vec4& field) const { field = Numbers(4, 4); }
    void Into(Color& field) const;
    template <class T>
    void Into(std::vector<T>& field) const {
        field.clear();
        for (const Sheet& item : Items()) field.push_back(item.As<T>());
    }
    template <class T>
    void Into(T& field) const {
        if constexpr (requires { ReadSheet(*this, field); }) {
            ReadSheet(*this, field);
        } else if constexpr (HasFields<T>) {
            ReadFields(field);
        } else {
            static_assert(std::is_enum_v<T>, "This type needs a ReadSheet function.");
            field = static_cast<T>(As<int>());
        }
    }

    std::shared_ptr<const File> file;
    const Json* value;
    std::string place;
};

}  // namespace engine
