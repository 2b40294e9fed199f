/*
 * Fills a car's running gear from a sheet, first the fields in the table, then the four optional
 * figures, which are read apart because each must be above 0 if given.
 */
#include "procedural/cars/running_gear.h"

#include "engine/core/sheet.h"

using namespace engine;

namespace Tarmavion::Content {
namespace {

// A missing key leaves the field as it was, so unset stays distinct from 0, which fails.
void ReadOptional(const Sheet& sheet, std::string_view key, std::optional<float>& field) {
    if (!sheet.Has(key)) return;
    field = sheet.Require<float>(key);
    if (*field <= 0.0f) sheet[key].Fail("must be above 0");
}

}  // namespace

constexpr auto Fields(std::type_identity<RunningGear>) {
    using engine::Member;
    using R = RunningGear;
    return std::tuple{
        Member("setup", &R::setup),
        Member("voice", &R::voice),
        Member("centerOfMass", &R::centerOfMass),
        Member("frontGrip", &R::frontGrip),
        Member("rearGrip", &R::rearGrip),
        Member("traction", &R::traction),
    };
}

void ReadSheet(const Sheet& sheet, RunningGear& gear) {
    sheet.ReadFields(gear);
    ReadOptional(sheet, "mass", gear.mass);
    ReadOptional(sheet, "spring", gear.spring);
    ReadOptional(sheet, "damper", gear.damper);
    ReadOptional(sheet, "travel", gear.travel);
}

}  // namespace Tarmavion::Content
