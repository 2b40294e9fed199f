#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gpu_slot.h"
#include "engine/render/property_block.h"

namespace engine {

/// A GLSL ES 3.00 file holding both stages, with its properties and keywords.
/// docs/materials.md describes the format.
class Shader {
public:
    /// Loads "CarLamp" from assets/shaders/car_lamp.glsl, once. Null when there is no such file.
    static const Shader* Find(std::string_view name);
    /// Like `Find`, but throws `AssetError` for a missing file.
    static const Shader& Get(std::string_view name);

    /// `fileName` is what errors call the source.
    Shader(std::string name, std::string fileName, std::string_view source);

    const std::string& Name() const { return name; }
    /// Every declared property, with its default.
    const PropertyBlock& Defaults() const { return defaults; }
    const std::vector<PropertyId>& Keywords() const { return keywords; }
    /// The texture properties: each defines HAS<name> in the variants that are given a texture.
    const std::vector<PropertyId>& Textures() const { return textures; }
    int Queue() const { return queue; }
    /// Whether shadows and lamps reach it, as "#pragma lit" says.
    bool IsLit() const { return lit; }
    /// Whether it declares a `uniform` named like a property, whose value comes from the globals
    /// or from overrides.
    bool ReadsGlobals() const { return readsGlobals; }
    /// False once it has failed to compile.
    bool IsSupported() const { return supported; }

    /// For the device: plain GLSL with the includes expanded, and the means to report on it.
    const std::string& Code() const { return code; }
    void ReportFailure(std::string_view compilerLog) const;
    GpuSlot& Gpu() const { return gpu; }

private:
    struct Origin {
        size_t file = 0;
        int line = 0;
    };

    void Parse(std::string fileName, std::string_view source);
    void ParsePragma(std::string_view kind, std::istream& words);
    std::string ParseLine(const std::string& line);

    std::string name;
    std::string code;
    std::vector<std::string> files;
    std::vector<Origin> origins;  ///< of each line of `code`
    PropertyBlock defaults;
    std::vector<PropertyId> keywords;
    std::vector<PropertyId> textures;
    int queue = 2000;
    bool lit = false;
    bool readsGlobals = false;
    mutable bool supported = true;
    mutable GpuSlot gpu;
};

/// Keywords and values that every shader sees, unless its material or renderer has its own.
struct ShaderGlobals {
    static ShaderGlobals& Current();

    KeywordSet keywords;
    PropertyBlock values;
};

}  // namespace engine
