#pragma once

#include <memory>

namespace Tarmavion {
class CrushLevelCatalog;
}

namespace Tarmavion::Content {

/// The destruction courses in the order they are played, each laid out on the city's flat lot in
/// the lot's own axes.
std::shared_ptr<const CrushLevelCatalog> CrushCatalog();

}  // namespace Tarmavion::Content
