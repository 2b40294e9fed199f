/*
 * Declares the UI types by name, so that a header which only points or refers to them need not
 * include their definitions; `SpritePtr` shares a sprite read-only.
 */
#pragma once

#include <memory>

namespace engine::ui {

class Box;
class Button;
class Canvas;
class CanvasGroup;
class Control;
class DropDown;
class Font;
class Graphic;
class GridLayout;
class Image;
class InputField;
class Joystick;
class Label;
class Layout;
class LayoutSize;
class Mask;
class Outline;
class PointerEvents;
class ScrollBar;
class ScrollView;
class ShapeMesh;
class Slider;
class StackLayout;
class Toggle;
class Window;
class WorldLabel;
struct PointerEvent;
struct Sprite;

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine::ui
