/*
 * Builds a simple level scene from a background picture and a painted name card. The createScene
 * that takes only a level number looks up the frame row and passes both to the other overload,
 * which wraps the node made by create. createLevel adds the pictures and publishes the level
 * number through whichLevel.
 */
#include "levels/frame/pending_level.h"

#include <string>
#include <string_view>

#include "app/game_state.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "levels/kit/layout.h"
#include "screens/level_table.h"

namespace {

constexpr int kNameCardZ = 1;
constexpr int kNameCardWidth = 520;
constexpr int kNameCardHeight = 180;

// A card with the level's number and class written on it, painted like a placeholder picture.
engine::TexturePtr nameCard(int level, std::string_view className) {
  const std::string text = "Level " + std::to_string(level) + " \u2013 " + std::string(className);
  engine::TextureCache& cache = engine::Director::getInstance()->getTextureCache();
  // The key holds the whole text, so two classes standing in for the same level get separate
  // textures. The card is painted only when the cache has no texture under the key.
  const std::string key = "PendingLevel:" + text;
  if (engine::TexturePtr cached = cache.getTextureForKey(key)) return cached;
  return cache.addImage(key, engine::paintPlaceholder(text, kNameCardWidth, kNameCardHeight, "card"));
}

}  // namespace

PendingLevel::PendingLevel(const LevelFrameRow& row, int level) : LevelFrame(row), level_(level) {}

std::unique_ptr<engine::Scene> PendingLevel::createScene(const LevelFrameRow& row, int level) {
  return engine::Scene::createWith(create(row, level));
}

std::unique_ptr<engine::Scene> PendingLevel::createScene(int level) {
  // A number without an entry in the level table gives a null entry; the CardView row then stands
  // in, and the scene still carries the number asked for.
  const LevelEntry* entry = findLevel(level);
  return createScene(entry ? *entry->row : rows::CardView, level);
}

std::unique_ptr<PendingLevel> PendingLevel::create(const LevelFrameRow& row, int level) {
  return engine::createNode<PendingLevel>(row, level);
}

bool PendingLevel::createLevel() {
  createBackground("level bg.jpg");
  whichLevel = level_;
  auto card = engine::Sprite::createWithTexture(nameCard(level_, frameRow().className));
  card->setPosition(designCentre());
  addChild(std::move(card), kNameCardZ);
  return true;
}
