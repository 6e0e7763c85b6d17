#pragma once
// Which object a finger lands on. Only the topmost shown object under the
// point counts (objects drawn later lie on top); the press then goes to the
// nearest button or slider at or above it, so a button's picture or caption
// child passes the press to its button, and a panel lying on top of a button
// keeps it from being pressed.
#include "platform/scene.h"

namespace duelboard {

// Whether the point (scene coordinates) lies in the object's turned and
// scaled rectangle.
bool Contains(const Object& object, Vec2 point);

// The topmost shown object carrying an image, a button or a slider, or being
// a scroll view, whose rectangle holds the point; null when there is none. Rows of a scroll view
// count only where the view shows them.
Object* TopmostAt(const Scene& scene, Vec2 point);
// The same among `shown`, the scene's shown objects in drawing order
// (ShownInDrawingOrder), for a caller that asks of many points.
Object* TopmostAmong(const std::vector<Object*>& shown, Vec2 point);

// The control a press at the point reaches: an enabled button or a slider;
// null when the topmost object leads to neither, or to a disabled button.
//
// `reach` (scene units) is the least touch size: a control drawn smaller
// than `reach` on a side still takes a press within a `reach` wide square
// around its middle, as phone toolkits grow small touch targets. The grown
// area lies only over what the control sits on (the panel or surface drawn
// before it), never over another control beside or above it, and only a
// control a press at its own middle reaches can grow. A press on the drawn
// rectangle of a control always goes to it.
Object* ControlAt(const Scene& scene, Vec2 point, float reach = 0);

// The rectangle (in the object's own frame, lower and upper corner) that a
// press reaches the control in: its drawn rectangle grown to `reach` scene
// units on each side around its middle.
void TouchBounds(const Object& control, float reach, Vec2* lo, Vec2* hi);

// The value the point gives a slider: its place along the slider's longer
// side, left to right or bottom to top, in 0 ... 1.
float SliderValueAt(const Object& slider, Vec2 point);

// The scroll view a drag or the wheel at the point moves: the nearest one
// at or above the topmost object there; null when there is none.
Object* ScrollViewAt(const Scene& scene, Vec2 point);

// Scroll-view units (the view's own frame) that a drag of `pixels` down the
// screen moves its content by.
float ScrollUnits(const Object& view, float pixels);

// Whether `object` is still one of the scene's live objects. Compares
// addresses only, so it is safe on a pointer kept from an earlier screen.
bool InScene(const Scene& scene, const Object* object);

}  // namespace duelboard
