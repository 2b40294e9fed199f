#pragma once

namespace Tarmavion::Content {

/// The catalogue of wheels that a car's customization kit swaps in: the wheel library's models.
void AddChangableWheels();

}  // namespace Tarmavion::Content
