/*
 * Turns a touch's stored view points into design points on demand, through one shared pointer.
 */
#include "engine/events/touch.h"

namespace engine {
namespace {

// Not owned: clear it before the space is destroyed, or the next location read dereferences a
// dangling pointer.
const ViewSpace* g_viewSpace = nullptr;

Vec2 toDesign(Vec2 view) { return g_viewSpace ? g_viewSpace->viewToDesign(view) : view; }

}  // namespace

void setTouchViewSpace(const ViewSpace* space) { g_viewSpace = space; }
const ViewSpace* touchViewSpace() { return g_viewSpace; }

Vec2 Touch::getLocation() const { return toDesign(current_); }
Vec2 Touch::getPreviousLocation() const { return toDesign(previous_); }
Vec2 Touch::getStartLocation() const { return toDesign(start_); }

}  // namespace engine
