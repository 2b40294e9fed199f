#pragma once

namespace engine {

/// The general categories of Unicode.
enum class UnicodeCategory {
    Unassigned,            ///< Cn
    UppercaseLetter,       ///< Lu
    LowercaseLetter,       ///< Ll
    TitlecaseLetter,       ///< Lt
    ModifierLetter,        ///< Lm
    OtherLetter,           ///< Lo
    NonspacingMark,        ///< Mn
    SpacingMark,           ///< Mc
    EnclosingMark,         ///< Me
    DecimalNumber,         ///< Nd
    LetterNumber,          ///< Nl
    OtherNumber,           ///< No
    ConnectorPunctuation,  ///< Pc
    DashPunctuation,       ///< Pd
    OpenPunctuation,       ///< Ps
    ClosePunctuation,      ///< Pe
    InitialPunctuation,    ///< Pi
    FinalPunctuation,      ///< Pf
    OtherPunctuation,      ///< Po
    MathSymbol,            ///< Sm
    CurrencySymbol,        ///< Sc
    ModifierSymbol,        ///< Sk
    OtherSymbol,           ///< So
    SpaceSeparator,        ///< Zs
    LineSeparator,         ///< Zl
    ParagraphSeparator,    ///< Zp
    Control,               ///< Cc
    Format,                ///< Cf
    Surrogate,             ///< Cs
    PrivateUse,            ///< Co
};

// Each of these takes a code point or a single UTF-16 unit; half of a pair is a `Surrogate`.

UnicodeCategory CategoryOf(char32_t character);
bool IsLetter(char32_t character);
bool IsMark(char32_t character);
/// A decimal digit of any script.
bool IsDigit(char32_t character);
bool IsNumber(char32_t character);
bool IsLetterOrDigit(char32_t character);
bool IsPunctuation(char32_t character);
bool IsSymbol(char32_t character);
bool IsWhiteSpace(char32_t character);
bool IsControl(char32_t character);

constexpr bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

/// The simple one-to-one case maps, the same in every language.
char32_t ToLower(char32_t character);
char32_t ToUpper(char32_t character);

}  // namespace engine
