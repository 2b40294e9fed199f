/*
 * Runs the board component inside a scene: text goes in through the heading and SetText, is
 * painted into a texture of the component's own, and is read back from the face's material. A
 * second test links two displays with a mirror and follows the text across.
 */
#include "modes/drag/drag_texture_display.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "modes/drag/drag_board_painter.h"
#include "modes/drag/drag_display_mirror.h"
#include "support/world_test.h"

namespace Tarmavion::DragRacing {
namespace {

using namespace engine;
using DragTextureDisplayTest = support::WorldTest;

TEST_F(DragTextureDisplayTest, ABoardPaintsItsOwnSurfaceAndRedrawsOnlyOnANewText) {
    auto atlas =
        std::make_shared<Texture>(DragBoardPainter::AtlasWidth, DragBoardPainter::AtlasHeight);
    atlas->Fill(Colors::White);
    Object& object = Object::Create("Board");
    // The object stays inactive while its fields are filled in, so the board starts up with its
    // atlas, renderer and heading already set.
    object.SetActive(false);
    auto& face = object.Add<MeshRenderer>();
    face.SetMaterial(Material::Unlit(Colors::White));
    auto& board = object.Add<DragTextureDisplay>();
    board.glyphAtlas = atlas;
    board.faceRenderer = face;
    board.heading = "LANE 1";
    object.SetActive(true);
    Frames();

    // The face was given a plain unlit material above; by now the board has put its own in that
    // place.
    const MaterialPtr material = face.GetMaterial();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name, "Drag board surface");
    const TexturePtr surface = material->GetTexture("_MainTex");
    ASSERT_TRUE(surface);
    const Color32 amber(surface->GetPixel(160, 134));
    EXPECT_EQ(amber, DragBoardPainter::AmberInk);  // the heading, and no value yet
    EXPECT_EQ(Color32(surface->GetPixel(256, 70)), DragBoardPainter::Background);

    board.SetText("GO!");
    // Both the material and the texture pointer were taken before SetText, so the new pixels prove
    // that the existing surface was repainted. No frame runs in between: the paint happens within
    // the call.
    EXPECT_EQ(face.GetMaterial(), material);  // the same surface, painted anew
    EXPECT_EQ(Color32(surface->GetPixel(256, 70)), DragBoardPainter::WhiteInk);
}

TEST_F(DragTextureDisplayTest, AMirrorCopiesTheTextToTheOtherFace) {
    Object& object = Object::Create("Sign");
    auto& front = object.Add<DragTextureDisplay>();
    auto& back = Object::Create("Back").Add<DragTextureDisplay>();
    auto& mirror = object.Add<DragDisplayMirror>();
    mirror.source = front;
    mirror.target = back;
    front.SetText("STAGED");
    // Nothing calls the mirror directly; it has to pick up the text by its own updates during
    // these 0.2 seconds.
    Advance(0.2);
    EXPECT_EQ(back.Text(), "STAGED");
}

}  // namespace
}  // namespace Tarmavion::DragRacing
