/*
 * Checks that pixels come back unchanged from a PNG and that bad input gives an empty pointer, or
 * an exception from the constructor.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

using namespace engine;

namespace {

TexturePtr Noisy() {
    // The fixed seed gives the same pixels on each run.
    Random random(1);
    return Texture::Generate(33, 17, [&](Vec2) {
        return Color{random.Value(), random.Value(), random.Value(), random.Value()};
    });
}

TEST(Texture, SurvivesAPngRoundTrip) {
    const TexturePtr original = Noisy();
    const TexturePtr decoded = Texture::Decode(original->EncodePng());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->Width(), 33);
    EXPECT_TRUE(std::ranges::equal(decoded->Bytes(), original->Bytes()));
}

TEST(Texture, DamagedAndOversizedImagesGiveNothing) {
    const std::vector<uint8_t> png = Noisy()->EncodePng();
    // Nothing at all, one byte less than the eight-byte PNG signature, a cut inside the header
    // chunk, and half the file.
    for (const size_t length : {size_t{0}, size_t{7}, size_t{30}, png.size() / 2}) {
        EXPECT_FALSE(Texture::Decode(std::span(png).first(length))) << length;
    }
    EXPECT_FALSE(Texture::Decode(Texture(4097, 1).EncodePng()));

    const std::vector<uint8_t> hugeJpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0,    11, 8,    0xF0, 0,
                                           0xF0, 0,    1,    1,    0x11, 0,  0xFF, 0xD9};
    EXPECT_FALSE(Texture::Decode(hugeJpeg));
    EXPECT_FALSE(Texture::Load("no/such/file.png"));
    EXPECT_THROW(Texture(0, 4), std::invalid_argument);
}

}  // namespace
