#include "engine/core/unicode.h"

#include <utf8proc.h>

namespace engine {
namespace {

using enum UnicodeCategory;

// `CategoryOf` is a plain cast, so both lists must run in the same order.
static_assert(static_cast<int>(Unassigned) == UTF8PROC_CATEGORY_CN);
static_assert(static_cast<int>(DecimalNumber) == UTF8PROC_CATEGORY_ND);
static_assert(static_cast<int>(SpaceSeparator) == UTF8PROC_CATEGORY_ZS);
static_assert(static_cast<int>(PrivateUse) == UTF8PROC_CATEGORY_CO);

bool IsIn(char32_t character, UnicodeCategory first, UnicodeCategory last) {
    const UnicodeCategory category = CategoryOf(character);
    return category >= first && category <= last;
}

}  // namespace

UnicodeCategory CategoryOf(char32_t character) {
    return static_cast<UnicodeCategory>(
        utf8proc_category(static_cast<utf8proc_int32_t>(character)));
}

bool IsLetter(char32_t character) {
    return IsIn(character, UppercaseLetter, OtherLetter);
}

bool IsMark(char32_t character) {
    return IsIn(character, NonspacingMark, EnclosingMark);
}

bool IsDigit(char32_t character) {
    return CategoryOf(character) == DecimalNumber;
}

bool IsNumber(char32_t character) {
    return IsIn(character, DecimalNumber, OtherNumber);
}

bool IsLetterOrDigit(char32_t character) {
    return IsLetter(character) || IsDigit(character);
}

bool IsPunctuation(char32_t character) {
    return IsIn(character, ConnectorPunctuation, OtherPunctuation);
}

bool IsSymbol(char32_t character) {
    return IsIn(character, MathSymbol, OtherSymbol);
}

bool IsWhiteSpace(char32_t character) {
    constexpr char32_t nextLine = 0x85;
    return (character >= U'\t' && character <= U'\r') || character == nextLine ||
           IsIn(character, SpaceSeparator, ParagraphSeparator);
}

bool IsControl(char32_t character) {
    return CategoryOf(character) == Control;
}

char32_t ToLower(char32_t character) {
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(character)));
}

char32_t ToUpper(char32_t character) {
    // The library adds a capital sharp s, which the simple map does not have.
    if (character == U'ß') return character;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(character)));
}

}  // namespace engine
