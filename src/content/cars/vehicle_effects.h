#pragma once

#include "engine/core/color.h"
#include "engine/scene/template.h"

/// The particles and marks that tyres and bodywork leave.
namespace Tarmavion::Content::VehicleEffects {

engine::TemplatePtr TyreSmoke();
engine::TemplatePtr Dust(engine::Color color);
/// Bits of turf or gravel that are flung up and fall back.
engine::TemplatePtr Clods(engine::Color color);
engine::TemplatePtr RimSparks();
engine::TemplatePtr ImpactSparks();
engine::TemplatePtr ScrapeSparks();
/// `darkness` is the opacity of the hardest skid, 0..1.
engine::TemplatePtr Skidmarks(float darkness);

}  // namespace Tarmavion::Content::VehicleEffects
