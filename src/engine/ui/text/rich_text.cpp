/*
 * Splits marked-up UTF-8 into characters and runs of equal markup. The main loop offers what
 * stands between angle brackets to the parser, which either changes its stacks of open values or
 * refuses, and then the bracket goes in as an ordinary character. Each character added takes the
 * markup on top of the stacks at that moment. A sprite becomes one placeholder character with a
 * run of its own.
 */
#include "engine/ui/text/rich_text.h"

#include "engine/core/text.h"
#include "engine/ui/graphics/sprite.h"

namespace engine::ui {
namespace {

constexpr size_t LongestTag = 128;
constexpr float LargestScale = 20.0f;

/// The values that nested tags set, of which the innermost holds. Deeper ones replace the last.
template <class T>
class TagStack {
public:
    explicit TagStack(T outermost) : values{outermost} {}

    const T& Top() const { return values[depth]; }
    // Slot 0 is the outermost value, which leaves room for seven open tags; an eighth overwrites
    // the seventh.
    void Open(T value) { values[depth = std::min(depth + 1, values.size() - 1)] = value; }
    // At depth 0 nothing is subtracted, since the unsigned depth would wrap round and index past
    // the array.
    void Close() { depth -= depth > 0 ? 1 : 0; }

private:
    std::array<T, 8> values;
    size_t depth = 0;
};

/// The value after `key`, such as "size=", in a tag: in quotes, or up to the next blank.
std::string_view ValueOf(std::string_view tag, std::string_view key) {
    const size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    tag.remove_prefix(at + key.size());
    const bool quoted = tag.starts_with('"');
    if (quoted) tag.remove_prefix(1);
    // Without a closing quote or blank, `find` gives npos and the value runs to the end of the
    // tag.
    return tag.substr(0, tag.find(quoted ? '"' : ' '));
}

class Parser {
public:
    Parser(RichText& result, float fontSize) : result(result), fontSize(fontSize) {}

    void AddCharacter(char32_t character) {
        if (character == '\t') character = ' ';
        if (character != '\n' && IsControl(character)) return;
        const Markup markup = Current();
        std::vector<RichText::Run>& runs = result.runs;
        // A run grows only while the markup stays equal, and never from a sprite's run, which
        // covers exactly its placeholder.
        if (runs.empty() || runs.back().isSprite || runs.back().markup != markup) {
            runs.push_back({.begin = result.characters.size(), .markup = markup});
        }
        result.characters.push_back(character);
        runs.back().end = result.characters.size();
    }

    /// Takes what stands between the angle brackets. False when it is no tag of ours.
    bool Obey(std::string_view tag) {
        if (tag.starts_with('/')) return Close(tag.substr(1));
        if (tag.starts_with("color=")) return OpenColor(ValueOf(tag, "color="));
        if (tag.starts_with("size=")) return OpenSize(ValueOf(tag, "size="));
        if (tag.starts_with("sprite=")) {
            AddSprite(tag);
        } else if (tag == "b") {
            bold.Open(true);
        } else if (tag == "nobr") {
            noBreak.Open(true);
        } else {
            return false;
        }
        return true;
    }

private:
    Markup Current() const { return {bold.Top(), noBreak.Top(), scale.Top(), color.Top()}; }

    bool Close(std::string_view name) {
        // Closing counts as obeyed even when nothing is open, which is how a stray closing tag
        // vanishes from the text.
        if (name == "b") return bold.Close(), true;
        if (name == "nobr") return noBreak.Close(), true;
        if (name == "size") return scale.Close(), true;
        if (name == "color") return color.Close(), true;
        return false;
    }

    bool OpenColor(std::string_view value) {
        const std::optional<Color> parsed = Color::Parse(value);
        // Only a colour that parses is opened; otherwise the tag is refused and shows as text.
        if (parsed) color.Open(parsed);
        return parsed.has_value();
    }

    bool OpenSize(std::string_view value) {
        const bool percent = value.ends_with('%');
        // `percent` counts as 1 here and cuts off the sign.
        const std::optional<float> size = ParseFloat(value.substr(0, value.size() - percent));
        if (!size || *size <= 0.0f) return false;
        // At a font size of 28, "14" gives 0.5 and "150%" gives 1.5. The value is relative to the
        // label, so a nested size replaces the outer one and does not multiply it.
        scale.Open(std::min(*size / (percent ? 100.0f : fontSize), LargestScale));
        return true;
    }

    void AddSprite(std::string_view tag) {
        Markup markup = Current();
        // White keeps the picture's own colours. With tint=1 the open colour tag applies, or the
        // label's colour when there is none.
        if (ValueOf(tag, " tint=") != "1") markup.color = Colors::White;
        const size_t at = result.characters.size();
        result.characters.push_back(RichText::SpriteCharacter);
        result.runs.push_back({at, at + 1, markup, true,
                               FindTextSprite(ValueOf(tag, "sprite="), ValueOf(tag, " name="))});
    }

    RichText& result;
    float fontSize;
    TagStack<bool> bold{false};
    TagStack<bool> noBreak{false};
    TagStack<float> scale{1.0f};
    TagStack<std::optional<Color>> color{std::nullopt};
};

}  // namespace

void RichText::Parse(std::string_view text, bool obeyTags, float fontSize) {
    characters.clear();
    runs.clear();
    Parser parser(*this, fontSize);
    for (size_t offset = 0; offset < text.size();) {
        if (obeyTags && text[offset] == '<') {
            // The view is cut to a fixed length, so a lone "<" costs a short search and not a scan
            // of the whole text.
            const std::string_view rest = text.substr(offset + 1, LongestTag);
            const size_t end = rest.find_first_of("<>");
            // Meeting another "<" first means this one is plain text; in "a < b <b>" only the
            // second opens a tag.
            if (end != rest.npos && rest[end] == '>' && parser.Obey(rest.substr(0, end))) {
                // Skips the tag and both brackets: for "<b>" `end` is 1 and the offset moves by 3.
                offset += end + 2;
                continue;
            }
        }
        parser.AddCharacter(NextCodePoint(text, offset));
    }
}

}  // namespace engine::ui
