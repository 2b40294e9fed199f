#pragma once

#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

/// One end of a field's range: a number, or another field of the same record moved by a step,
/// as in "above the hard resync distance by 0.1".
template <class Owner, class Value>
struct Bound {
    template <class Number>
    requires std::is_arithmetic_v<Number>
    constexpr Bound(Number value) : step(static_cast<Value>(value)) {}
    constexpr Bound(Value Owner::*field, Value step = {}) : step(step), field(field) {}

    constexpr Value Of(const Owner& record) const { return field ? record.*field + step : step; }

    Value step;
    Value Owner::*field = nullptr;
};

/// The end of a range that leans on another field.
template <class Owner, class Value>
constexpr Bound<Owner, Value> FieldPlus(Value Owner::*field, Value step) {
    return {field, step};
}

/// One field of a record as it is read and stored: its key, the member that holds it, and the
/// range that it is held to. A record's fields are a tuple of these, so that every place that
/// reads, checks or writes the record goes by the same list.
template <class Owner, class Value>
struct Field {
    /// Only numbers have ranges; for other fields this stands in, unused.
    using Number = std::conditional_t<std::is_arithmetic_v<Value>, Value, int>;
    struct Range {
        Bound<Owner, Number> low, high;
    };

    std::string_view key;
    Value Owner::*member;
    std::optional<Range> range;
    int digits = -1;           ///< decimals that the stored form keeps; -1 keeps them all
    bool omitDefault = false;  ///< the stored form leaves the key out while the value is {}

    constexpr Field Within(Bound<Owner, Number> low, Bound<Owner, Number> high) const {
        Field field = *this;
        field.range = Range{low, high};
        return field;
    }
    constexpr Field Rounded(int decimals) const {
        Field field = *this;
        field.digits = decimals;
        return field;
    }
    constexpr Field UnlessDefault() const {
        Field field = *this;
        field.omitDefault = true;
        return field;
    }

    /// Whether the record's value lies in the range; one with no range always does.
    template <class Record>
    constexpr bool InRange(const Record& record) const {
        if constexpr (std::is_arithmetic_v<Value>) {
            if (!range) return true;
            const Value value = record.*member;
            return !(value < range->low.Of(record)) && !(range->high.Of(record) < value);
        } else {
            return true;
        }
    }
};

/// A field, as in `Member("maxRooms", &Limits::MaxRooms)`.
template <class Owner, class Value>
constexpr Field<Owner, Value> Member(std::string_view key, Value Owner::*member) {
    return {key, member};
}

/// The fields of `Record`, from the function `Fields(std::type_identity<Record>)` that stands
/// beside it and returns a tuple of `Field`s.
template <class Record>
constexpr auto FieldsOf() {
    return Fields(std::type_identity<std::remove_const_t<Record>>{});
}

template <class Record>
concept HasFields = requires {
    Fields(std::type_identity<std::remove_const_t<Record>>{});
};

/// Calls `visit(field)` for every field of `Record`, in the order of its list.
template <HasFields Record, class Visit>
constexpr void ForEachField(Visit&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, FieldsOf<Record>());
}

}  // namespace engine
