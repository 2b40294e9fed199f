#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/scene/template.h"

namespace engine {

/// Shared things by path, such as settings and templates. Start-up says how each is made; it is
/// made when first asked for, and everyone who asks gets the same one.
class Resources {
public:
    /// Replaces whatever the path had.
    template <class T>
    static void Add(std::string path, std::function<std::shared_ptr<T>()> make) {
        AddUntyped(std::move(path), typeid(T), std::move(make));
    }
    /// A template named after the last part of its path.
    static void AddTemplate(std::string path, Template::Builder builder);
    static void Remove(std::string_view path);

    /// Null when the path holds nothing of exactly this type.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadUntyped(path, typeid(T)));
    }

    /// Frees what nobody else holds; it is made afresh if asked for again. So whoever changes a
    /// resource and counts on the change must hold on to it.
    static void ReleaseUnused();

private:
    static void AddUntyped(std::string path, const std::type_info& type,
                           std::function<std::shared_ptr<void>()> make);
    static std::shared_ptr<void> LoadUntyped(std::string_view path, const std::type_info& type);
};

}  // namespace engine
