/*
 * Loads shader sources by name and turns their own directives into plain GLSL plus a description
 * of properties, keywords and state. `Find` caches what it loads; the constructor runs `Parse`,
 * which expands includes and hands the other lines to `ParseLine`. For every line of `code` an
 * entry in `origins` records its source file and line, and `ReportFailure` uses these to translate
 * compiler messages back.
 */
#include "engine/render/shader.h"

#include <cctype>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/scene/per_run.h"

namespace engine {
namespace {

constexpr size_t MaxKeywordsAndTextures = 24;

/// "CarLamp" is "shaders/car_lamp.glsl", and "UI/Text" is "shaders/ui/text.glsl".
std::string FileOf(std::string_view name) {
    std::string file = "shaders/";
    bool afterLower = false;
    // Unsigned, since the character functions are undefined for negative values.
    for (const unsigned char letter : name) {
        // Only a capital after a small letter starts a new word, so the "I" in "UI" gets no
        // underscore.
        if (afterLower && std::isupper(letter)) file += '_';
        afterLower = std::islower(letter);
        file += static_cast<char>(std::tolower(letter));
    }
    return file + ".glsl";
}

/// The numbers after the "=" of a declaration.
Vec4 DefaultValue(const std::string& line) {
    Vec4 value(0.0f);
    // Without an "=" the position is the largest `size_t`, so the test fails and the value stays
    // zero.
    if (const size_t equals = line.find('='); equals < line.find(';')) {
        std::istringstream numbers(line.substr(equals + 1));
        char separator = ',';
        // Goes on only after a comma: "= 1, 2;" gives (1, 2, 0, 0), as the semicolon ends the
        // loop.
        for (int i = 0; i < 4 && separator == ','; ++i) {
            if (!(numbers >> value[i] >> separator)) break;
        }
    }
    return value;
}

}  // namespace

ShaderGlobals& ShaderGlobals::Current() {
    return PerRun<ShaderGlobals>();
}

const Shader* Shader::Find(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, Shader, std::less<>> loaded;
    // Held while loading too, so two threads cannot load the same shader twice. Map nodes do not
    // move, so returned pointers stay valid as more shaders load.
    const std::scoped_lock lock(mutex);
    if (const auto known = loaded.find(name); known != loaded.end()) return &known->second;

    const std::string file = FileOf(name);
    // A missing file is not remembered, so the next call looks for it again.
    if (!std::filesystem::exists(AssetPath(file))) return nullptr;
    const std::string key(name);
    return &loaded.try_emplace(key, key, file, ReadAsset(file)).first->second;
}

const Shader& Shader::Get(std::string_view name) {
    const Shader* shader = Find(name);
    if (!shader) throw AssetError(fmt::format("The shader {} is missing.", FileOf(name)));
    return *shader;
}

Shader::Shader(std::string name, std::string fileName, std::string_view source)
    : name(std::move(name)) {
    Parse(std::move(fileName), source);
    if (keywords.size() + textures.size() > MaxKeywordsAndTextures) {
        throw AssetError(fmt::format("{} has too many keywords and textures.", files.front()));
    }
}

void Shader::Parse(std::string fileName, std::string_view source) {
    Origin origin{files.size(), 0};
    // Listed before its lines are read, so a file that includes itself, directly or through
    // others, is not parsed again.
    files.push_back(std::move(fileName));

    std::istringstream lines{std::string(source)};
    for (std::string line; std::getline(lines, line);) {
        ++origin.line;
        if (line.starts_with("#include \"")) {
            const size_t start = line.find('"') + 1;
            const std::string file = "shaders/" + line.substr(start, line.rfind('"') - start);
            if (std::ranges::find(files, file) == files.end()) Parse(file, ReadAsset(file));
            continue;
        }
        code += ParseLine(line) + '\n';
        // Must stay paired with the line added to `code`; otherwise later errors would point to
        // the wrong place.
        origins.push_back(origin);
    }
}

void Shader::ParsePragma(std::string_view kind, std::istream& words) {
    std::string word;
    float value = 0.0f;
    if (kind == "lit") lit = true;
    if (kind == "queue") words >> queue;
    if (kind == "state" && words >> word >> value) defaults.SetFloat(word, value);
    while (kind == "keywords" && words >> word) keywords.emplace_back(word);
}

std::string Shader::ParseLine(const std::string& line) {
    std::istringstream words(line);
    std::string first, second, third;
    words >> first >> second;
    if (first == "#pragma") {
        ParsePragma(second, words);
        // An empty line still takes its place in `code`, in step with `origins`.
        return "";
    }
    // The third word is read only for uniforms, which leaves it in the stream for properties
    // below.
    if (first == "uniform" && words >> third && third.starts_with('_')) readsGlobals = true;
    if (first != "property") return line;

    words >> third;
    const std::string declared = third.substr(0, third.find_first_of("=;"));
    // The id drops an array size that the declaration keeps: "_Bones[32]" is declared in full but
    // set as "_Bones".
    const PropertyId id = declared.substr(0, declared.find('['));
    if (second == "sampler2D") {
        // Even a null default records that the shader has this property.
        defaults.SetTexture(id, nullptr);
        textures.push_back(id);
    } else if (second == "mat4") {
        defaults.SetMatrices(id, {});
    } else {
        defaults.SetVector(id, DefaultValue(line));
    }
    return fmt::format("uniform {} {};", second, declared);
}

void Shader::ReportFailure(std::string_view compilerLog) const {
    supported = false;
    std::string report;
    std::istringstream lines{std::string(compilerLog)};
    for (std::string line; std::getline(lines, line);) {
        // Drivers write "0:12(5): error: ..." or "ERROR: 0:12: ...".
        const size_t place = line.find("0:");
        const int number = place == std::string::npos ? 0 : std::atoi(line.c_str() + place + 2);
        // Messages without a usable line number are reported whole, under the shader's main file.
        if (number < 1 || number > std::ssize(origins)) {
            report += fmt::format("\n{}: {}", files.front(), line);
            continue;
        }
        const Origin& origin = origins[number - 1];
        // "0:12(5): error: x" looks up the twelfth origin and keeps ": error: x". The limit to the
        // line's size covers messages with no further ": ".
        const size_t message = std::min(line.find(": ", place + 2), line.size());
        report += fmt::format("\n{}:{}{}", files[origin.file], origin.line, line.substr(message));
    }
    LogError("The shader \"{}\" does not compile:{}", name, report);
}

}  // namespace engine
