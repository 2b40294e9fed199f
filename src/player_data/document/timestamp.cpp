/*
 * Turns UTC times into fixed-width text and parses date text back into them. Parsing is a single
 * pass over one scanner that the helpers share by reference, so they must run in the order of the
 * text. A mismatch is remembered rather than returned, and is checked once at the end.
 */
#include "player_data/document/timestamp.h"

#include <fmt/format.h>

#include "engine/core/text.h"

namespace QRX::UserData {
namespace {

using namespace std::chrono;

/// Takes a text apart from the front. After a mismatch it gives zeros and never counts as finished.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    bool Finished() const { return matched && rest.empty(); }
    bool AtDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

    bool Skip(char character) {
        if (!rest.starts_with(character)) return false;
        rest.remove_prefix(1);
        return true;
    }

    void Expect(char character) { matched = Skip(character) && matched; }

    // Needs exactly `digits` digits, so "5" fails where two are asked for. A value above `limit`
    // fails too, while a zero month or day passes here.
    int Number(int digits, int limit) {
        int value = 0;
        for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) {
            value = value * 10 + (rest.front() - '0');
        }
        matched = matched && digits == 0 && value <= limit;
        return matched ? value : 0;
    }

private:
    std::string_view rest;
    bool matched = true;
};

year_month_day ScanIsoDate(Scanner& text) {
    const int years = text.Number(4, 9999);
    text.Expect('-');
    const int months = text.Number(2, 12);
    text.Expect('-');
    return year(years) / months / text.Number(2, 31);
}

year_month_day ScanMonthFirstDate(Scanner& text) {
    // Month and day go into locals first, because the text gives them before the year that starts
    // the expression.
    const int months = text.Number(2, 12);
    text.Expect('/');
    const int dayOfMonth = text.Number(2, 31);
    text.Expect('/');
    return year(text.Number(4, 9999)) / months / dayOfMonth;
}

minutes ScanHoursAndMinutes(Scanner& text) {
    const hours whole(text.Number(2, 23));
    text.Expect(':');
    return whole + minutes(text.Number(2, 59));
}

microseconds ScanTimeOfDay(Scanner& text) {
    microseconds time = ScanHoursAndMinutes(text);
    if (text.Skip(':')) time += seconds(text.Number(2, 59));
    if (text.Skip('.')) {
        // Digits beyond the sixth are consumed but add nothing, as `place` has by then divided
        // down to zero: .1234567 gives 123456 microseconds.
        for (microseconds place = 100ms; text.AtDigit(); place /= 10) {
            time += place * text.Number(1, 9);
        }
    }
    return time;
}

minutes ScanZoneOffset(Scanner& text) {
    if (text.Skip('+')) return ScanHoursAndMinutes(text);
    if (text.Skip('-')) return -ScanHoursAndMinutes(text);
    text.Skip('Z');
    return 0min;
}

}  // namespace

std::string FormatUtc(engine::UtcTime time) {
    // `floor` rounds down before 1970 too, which keeps the time of day from being negative.
    const sys_days midnight = floor<days>(time);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time - midnight);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}0Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(),
                       clock.subseconds().count());
}

std::optional<engine::UtcTime> TryParseUtc(std::string_view text) {
    Scanner scanner(engine::Trim(text));
    const bool monthFirst = text.find('/') != text.npos;
    const year_month_day date = monthFirst ? ScanMonthFirstDate(scanner) : ScanIsoDate(scanner);
    microseconds time{0};
    if (scanner.Skip('T') || scanner.Skip(' ')) time = ScanTimeOfDay(scanner);
    // Local time minus its offset is UTC: 01:00+04:00 becomes -3 hours, which lands at 21:00 the
    // day before.
    time -= ScanZoneOffset(scanner);
    // `ok` rejects dates such as 02-30, whose parts each pass their limits.
    if (!scanner.Finished() || !date.ok()) return std::nullopt;
    return sys_days(date) + time;
}

}  // namespace QRX::UserData
