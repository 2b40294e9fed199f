#pragma once

#include <memory>
#include <string>

#include "engine/core/assets.h"
#include "engine/scene/per_run.h"
#include "engine/scene/resources.h"

namespace Tarmavion {

/// The base of a resource that lies at `T::ResourcePath` and, once loaded, is kept for the run.
template <class T>
class SettingsAsset {
public:
    /// Null while the resource is missing.
    static T* Find() {
        struct Cache {
            std::shared_ptr<T> asset;
        };
        std::shared_ptr<T>& asset = engine::PerRun<Cache>().asset;
        if (!asset) asset = engine::Resources::Load<T>(T::ResourcePath);
        return asset.get();
    }

    /// Throws AssetError when the resource is missing.
    static T& Instance() {
        if (T* asset = Find()) return *asset;
        throw engine::AssetError(std::string("Missing resource: ") + T::ResourcePath);
    }
};

}  // namespace Tarmavion
