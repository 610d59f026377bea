#include "levels/frame/soak_way_back.h"

#include <cstdio>

#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "levels/frame/level_frame.h"
#include "screens/album_screen.h"
#include "screens/loading_screen.h"
#include "screens/main_screen.h"

namespace {

using engine::ReplayCommand;
using engine::Vec2;
using Step = engine::SoakWayBack::Step;

constexpr double kFrame = 1.0 / 60.0;
// Between two tries on a scene that did not start to leave.
constexpr double kRetrySeconds = 1.0;

Vec2 onScreen(const engine::Node& node) { return node.getParent()->convertToWorldSpace(node.getPosition()); }

void tap(double now, Vec2 point, std::vector<ReplayCommand>& out) {
  ReplayCommand c;
  c.kind = ReplayCommand::Kind::Down;
  c.time = now;
  c.point = point;
  out.push_back(c);
  c.kind = ReplayCommand::Kind::Up;
  c.time = now + kFrame;
  out.push_back(c);
}

void backKey(double now, std::vector<ReplayCommand>& out) {
  ReplayCommand c;
  c.kind = ReplayCommand::Kind::Key;
  c.key = engine::KeyCode::Back;
  c.time = now;
  out.push_back(c);
}

bool hasLoadingOverlay(const engine::Node& layer) {
  for (const auto& child : layer.getChildren())
    if (dynamic_cast<const LoadingScreen*>(child.get())) return true;
  return false;
}

std::string seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

}  // namespace

Step GameSoakWayBack::next(double now, const engine::Scene* scene, std::vector<ReplayCommand>& out,
                           std::string& why) {
  const engine::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
  if (layer && layer->className() == "LevelScreen") return Step::Back;
  if (layer != layer_) {  // a new scene (or the first look): its own times
    layer_ = layer;
    layerSince_ = now;
    leavingSince_ = -1.0;
    lastTry_ = -1.0e9;
    tries_ = 0;
  }
  const std::string name = layer ? layer->className() : std::string("no scene");

  const auto* level = dynamic_cast<const LevelFrame*>(layer);
  const bool leaving = level ? level->isLeaving() : layer && hasLoadingOverlay(*layer);
  if (leaving) {
    if (leavingSince_ < 0.0) leavingSince_ = now;
    if (now - leavingSince_ > kLeaveSeconds) {
      why = name + " is still leaving " + seconds(now - leavingSince_) + " after its leave began (a stuck leave)";
      return Step::Lost;
    }
    return Step::More;
  }
  if (now - layerSince_ > kGiveUpSeconds) {
    why = name + " started no leave in " + seconds(now - layerSince_) + " (" + std::to_string(tries_) +
          " touches or back keys tried)";
    return Step::Lost;
  }
  if (now - lastTry_ < kRetrySeconds) return Step::More;

  if (level) {
    if (!level->touchListener()) return Step::More;  // the deaf start
    // The menu button while touches are open, else (and every other try) the back key, which a
    // listener gate lets through while touches are held.
    const bool touchOpen = level->isTouchGateOn();
    const bool keyOpen = touchOpen || level->touchGate() == TouchGate::Listener;
    if (touchOpen && tries_ % 2 == 0 && level->menuButton())
      tap(now, onScreen(*level->menuButton()), out);
    else if (keyOpen)
      backKey(now, out);
    else
      return Step::More;
  } else if (const auto* album = dynamic_cast<const AlbumScreen*>(layer)) {
    // The back key closes the album to the main screen, once it listens.
    if (!album->touchListener() || !album->isTouchGateOn()) return Step::More;
    backKey(now, out);
  } else if (const auto* main = dynamic_cast<const MainScreen*>(layer)) {
    // Never the back key here: it ends the program.
    if (!main->touchListener() || !main->isTouchGateOn() || !main->playButton()) return Step::More;
    tap(now, onScreen(*main->playButton()), out);
  } else {
    return Step::More;  // the splash, a stand-in: they move on by themselves
  }
  lastTry_ = now;
  ++tries_;
  return Step::More;
}

void installGameSoakWayBack() {
  engine::setSoakWayBack([] { return std::make_unique<GameSoakWayBack>(); });
}
