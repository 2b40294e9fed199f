/*
 * Declares the render classes by name, with shared pointers to four of them, so that headers need
 * not include the full definitions.
 */
#pragma once

#include <memory>

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class RenderTexture;
class Shader;
class Texture;

using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;
using RenderTexturePtr = std::shared_ptr<RenderTexture>;
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
