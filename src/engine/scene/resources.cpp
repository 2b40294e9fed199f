/*
 * Keeps a table for the run from path to a maker and the thing it made. Loading makes the thing on
 * first request and shares it afterwards.
 */
#include "engine/scene/resources.h"

#include <map>

#include "engine/scene/per_run.h"

namespace engine {
namespace {

struct Resource {
    const std::type_info* type;
    std::function<std::shared_ptr<void>()> make;
    std::shared_ptr<void> made;
};

using ResourceTable = std::map<std::string, Resource, std::less<>>;

}  // namespace

void Resources::AddUntyped(std::string path, const std::type_info& type,
                           std::function<std::shared_ptr<void>()> make) {
    PerRun<ResourceTable>()[std::move(path)] = {&type, std::move(make), nullptr};
}

void Resources::AddTemplate(std::string path, Template::Builder builder) {
    // Taken before the path is moved away. "Props/Crate" gives "Crate"; with no slash, npos + 1
    // wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    Add<Template>(std::move(path), [name, builder] { return MakeTemplate(name, builder); });
}

void Resources::Remove(std::string_view path) {
    PerRun<ResourceTable>().erase(std::string(path));
}

std::shared_ptr<void> Resources::LoadUntyped(std::string_view path, const std::type_info& type) {
    ResourceTable& table = PerRun<ResourceTable>();
    const auto found = table.find(path);
    if (found == table.end() || *found->second.type != type) return nullptr;
    Resource& resource = found->second;
    // A maker that returned null is called again at the next load.
    if (!resource.made) resource.made = resource.make();
    return resource.made;
}

void Resources::ReleaseUnused() {
    for (auto& [path, resource] : PerRun<ResourceTable>()) {
        // A count of 1 means that the table is the sole holder; the maker stays for the next load.
        if (resource.made.use_count() == 1) resource.made.reset();
    }
}

}  // namespace engine
