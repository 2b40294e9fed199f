#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A number to be written as text, with the precision of its type.
class FormattedNumber {
public:
    template <std::integral Integer>
    FormattedNumber(Integer number) : value(static_cast<std::int64_t>(number)) {}
    FormattedNumber(float number) : value(number) {}
    FormattedNumber(double number) : value(number) {}

    std::variant<std::int64_t, float, double> value;
};

/// The marks that part a number's digits: between groups of three, and before the decimals.
struct NumberMarks {
    std::string_view group = ",";
    std::string_view decimal = ".";
};

/// Writes a number the same way on every device, with "." as the decimal point unless `marks`
/// name another.
///
/// Patterns: "" (as short as it can be); "0", "00", "0.0", "0.##", where 0 is a digit always
/// written and # a decimal written when it matters; "#,0" (digits grouped by three); "F1" (one
/// decimal); "N0" (grouped, no decimals); "D3" (at least three digits). "F" and "N" mean two.
///
/// A float is first cut to 7 significant digits and a double to 15, then halves round away from
/// zero, so 2.345f is "2.35" as a reader expects. What rounds to zero has no sign.
std::string FormatNumber(FormattedNumber number, std::string_view pattern = {},
                         std::string_view groupSeparator = ",");
void AppendNumber(std::string& text, FormattedNumber number, std::string_view pattern = {},
                  std::string_view groupSeparator = ",");
std::string FormatNumber(FormattedNumber number, std::string_view pattern, NumberMarks marks);
void AppendNumber(std::string& text, FormattedNumber number, std::string_view pattern,
                  NumberMarks marks);

/// What fills one placeholder of a composite format. A text is not copied.
using FormatArgument = std::variant<std::string_view, FormattedNumber>;

/// Fills the placeholders of a phrase: "{0}", or "{1:00}" with a pattern of `FormatNumber`.
/// "{{" and "}}" are braces. A placeholder that is malformed or has no argument stays as it is.
/// Numbers are written with `marks`.
std::string FormatCompositeList(std::string_view format, std::span<const FormatArgument> arguments,
                                NumberMarks marks = {});

template <typename... Arguments>
std::string FormatComposite(std::string_view format, const Arguments&... arguments) {
    const std::initializer_list<FormatArgument> list{FormatArgument(arguments)...};
    return FormatCompositeList(format, {list.begin(), list.size()});
}

}  // namespace engine
