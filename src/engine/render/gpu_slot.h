#pragma once

#include <memory>

namespace engine {

namespace gl {
struct Resource;
}

/// Where an asset keeps its copy on the graphics device. Assets outlive devices, and need none.
class GpuSlot {
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        stale = true;
        return *this;
    }

    std::shared_ptr<gl::Resource> resource;
    bool stale = true;  ///< the asset changed since it was uploaded
};

}  // namespace engine
