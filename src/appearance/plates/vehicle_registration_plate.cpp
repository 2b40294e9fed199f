/*
 * Keeps the labels and renderers of one plate in step with a registration. Bind takes the texts
 * that the labels hold at that moment as the stock ones, so it has to run before the first Apply,
 * which writes over them. Apply and SetCovered each change one of two flags, and ShowSurfaces
 * draws the plate when it is shown and not covered.
 */
#include "appearance/plates/vehicle_registration_plate.h"

#include "engine/core/math.h"

namespace Tarmavion {

using namespace engine;

void VehicleRegistrationPlate::Bind(const Object& vehicle) {
    isFront = Dot(Owner().Forward(), vehicle.Forward()) > 0.0f;
    stockNumber = number ? number->Text() : std::string();
    stockRegion = region ? region->Text() : std::string();
}

void VehicleRegistrationPlate::Apply(Country country, std::string_view value, std::string_view area,
                                     bool visible) {
    if (value.empty()) value = stockNumber;
    if (area.empty()) area = stockRegion;
    // displayedCountry starts as Russia, so a template made in that style is not laid out again.
    if (country != displayedCountry) ShowStyle(country);

    VehicleRegistrationStyles::FormatText(country, value, area, mainText, areaText);
    if (number && number->Text() != mainText) number->SetText(mainText);
    if (region && region->Text() != areaText) region->SetText(areaText);

    shown = visible;
    ShowSurfaces();
}

void VehicleRegistrationPlate::SetCovered(bool isCovered) {
    covered = isCovered;
    ShowSurfaces();
}

void VehicleRegistrationPlate::ShowSurfaces() {
    const bool drawn = shown && !covered;
    for (const Ref<Renderer>& surface : surfaces) {
        if (surface && surface->forcedOff == drawn) surface->forcedOff = !drawn;
    }
}

void VehicleRegistrationPlate::ShowStyle(Country country) {
    const VehicleRegistrationStyles::Style* style = styles ? styles->Get(country) : nullptr;
    // displayedCountry stays as it was here, so the next Apply tries the style again.
    if (!style) return;
    displayedCountry = country;
    if (faceMesh && style->mesh) faceMesh->mesh = style->mesh;
    if (!surfaces.empty() && surfaces.front() && style->face) {
        surfaces.front()->materials = {style->face};
    }
    if (number) style->worldNumber.Apply(*number, style->font);
    if (region) style->worldRegion.Apply(*region, style->font);
}

}  // namespace Tarmavion
