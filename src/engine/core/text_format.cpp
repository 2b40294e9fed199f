#include "engine/core/text_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/text.h"

namespace engine {
namespace {

struct NumberLayout {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

NumberLayout ParsePattern(std::string_view pattern) {
    constexpr int allDecimals = 99;
    if (pattern.empty()) return {.maxDecimals = allDecimals};

    const char kind = pattern.front();
    if (kind == 'F' || kind == 'N' || kind == 'D') {
        const int count =
            std::clamp(ParseInt(pattern.substr(1)).value_or(kind == 'D' ? 1 : 2), 0, allDecimals);
        if (kind == 'D') return {.minIntegerDigits = count};
        return {.minDecimals = count, .maxDecimals = count, .grouped = kind == 'N'};
    }

    const std::size_t point = std::min(pattern.find('.'), pattern.size());
    const std::string_view whole = pattern.substr(0, point);
    const std::string_view decimals = pattern.substr(std::min(point + 1, pattern.size()));
    return {.minIntegerDigits = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<int>(std::ranges::count(decimals, '0')),
            .maxDecimals = static_cast<int>(decimals.size()),
            .grouped = whole.find(',') != std::string_view::npos};
}

/// A number as decimal digits: 0.d1d2d3... times ten to the power of `point`.
class Decimal {
public:
    explicit Decimal(std::int64_t value) : negative(value < 0) {
        const auto bits = static_cast<std::uint64_t>(value);
        const char* end = std::to_chars(digits.begin(), digits.end(), negative ? -bits : bits).ptr;
        point = count = static_cast<int>(end - digits.data());
        DropTrailingZeros();
    }
    explicit Decimal(float value) : Decimal(value, 7) {}
    explicit Decimal(double value) : Decimal(value, 15) {}

    void RoundTo(int decimals) {
        const int kept = point + decimals;
        if (kept >= count) return;
        const bool up = DigitAt(kept) >= '5';
        count = std::max(kept, 0);
        if (up) AddOneToLastDigit();
        DropTrailingZeros();
    }

    void AppendTo(std::string& text, const NumberLayout& layout, NumberMarks marks) const {
        if (negative && count > 0) text += '-';
        for (int left = std::max({point, layout.minIntegerDigits, 1}); left > 0; --left) {
            text += DigitAt(point - left);
            if (layout.grouped && left > 1 && left % 3 == 1) text += marks.group;
        }
        const int decimals = std::max(count - point, layout.minDecimals);
        if (decimals > 0) text += marks.decimal;
        for (int i = 0; i < decimals; ++i) text += DigitAt(point + i);
    }

private:
    Decimal(double value, int significantDigits) : negative(value < 0) {
        std::array<char, 32> buffer;
        const char* end = std::to_chars(buffer.begin(), buffer.end(), std::abs(value),
                                        std::chars_format::scientific, significantDigits - 1)
                              .ptr;
        const char* at = buffer.data();
        for (; *at != 'e'; ++at) {
            if (*at != '.') digits[count++] = *at;
        }
        std::from_chars(at + (at[1] == '+' ? 2 : 1), end, point);
        ++point;
        DropTrailingZeros();
    }

    char DigitAt(int index) const { return index >= 0 && index < count ? digits[index] : '0'; }

    void AddOneToLastDigit() {
        while (count > 0 && digits[count - 1] == '9') --count;
        if (count > 0) {
            ++digits[count - 1];
        } else {
            digits[count++] = '1';
            ++point;
        }
    }

    void DropTrailingZeros() {
        while (count > 0 && digits[count - 1] == '0') --count;
        if (count == 0) point = 0;
    }

    std::array<char, 20> digits{};
    int count = 0;
    int point = 0;
    bool negative = false;
};

/// Appends what `placeholder`, the text between two braces, stands for; false when nothing does.
bool AppendPlaceholder(std::string& text, std::string_view placeholder,
                       std::span<const FormatArgument> arguments, NumberMarks marks) {
    const std::size_t colon = placeholder.find(':');
    const auto index = ParseInt(placeholder.substr(0, colon));
    if (!index || *index < 0 || *index >= std::ssize(arguments)) return false;

    const FormatArgument& argument = arguments[*index];
    if (const auto* number = std::get_if<FormattedNumber>(&argument)) {
        AppendNumber(text, *number, colon == placeholder.npos ? "" : placeholder.substr(colon + 1),
                     marks);
    } else {
        text += std::get<std::string_view>(argument);
    }
    return true;
}

}  // namespace

std::string FormatNumber(FormattedNumber number, std::string_view pattern,
                         std::string_view groupSeparator) {
    return FormatNumber(number, pattern, NumberMarks{.group = groupSeparator});
}

void AppendNumber(std::string& text, FormattedNumber number, std::string_view pattern,
                  std::string_view groupSeparator) {
    AppendNumber(text, number, pattern, NumberMarks{.group = groupSeparator});
}

std::string FormatNumber(FormattedNumber number, std::string_view pattern, NumberMarks marks) {
    std::string text;
    AppendNumber(text, number, pattern, marks);
    return text;
}

void AppendNumber(std::string& text, FormattedNumber number, std::string_view pattern,
                  NumberMarks marks) {
    std::visit(
        [&](auto value) {
            if (!std::isfinite(value)) {
                text += std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
                return;
            }
            const NumberLayout layout = ParsePattern(pattern);
            Decimal decimal(value);
            decimal.RoundTo(layout.maxDecimals);
            decimal.AppendTo(text, layout, marks);
        },
        number.value);
}

std::string FormatCompositeList(std::string_view format, std::span<const FormatArgument> arguments,
                                NumberMarks marks) {
    std::string text;
    while (!format.empty()) {
        if (format.starts_with("{{") || format.starts_with("}}")) {
            text += format.front();
            format.remove_prefix(2);
            continue;
        }
        const std::size_t close = format.front() == '{' ? format.find('}') : format.npos;
        if (close != format.npos &&
            AppendPlaceholder(text, format.substr(1, close - 1), arguments, marks)) {
            format.remove_prefix(close + 1);
        } else {
            text += format.front();
            format.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace engine
