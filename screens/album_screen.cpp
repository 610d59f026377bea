#include "screens/album_screen.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "bridge/bridge_class.h"
#include "game/album.h"
#include "game/game_state.h"
#include "game/scene_helpers.h"
#include "engine/actions/actions.h"
#include "engine/assets/text_painter.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "screens/main_screen.h"
#include "ui/layout.h"

namespace {

using engine::Vec2;

constexpr float kDeafSeconds = 1.0f;
constexpr float kTurnHoldSeconds = 0.3f;
constexpr float kShareHoldSeconds = 0.5f;
constexpr float kLeaveHoldSeconds = 2.0f;
constexpr float kLeaveFadeSeconds = 0.5f;
constexpr double kNoteSeconds = 3.0;
constexpr double kNoteFadeSeconds = 0.5;
constexpr uint8_t kDimOpacity = 150;
// A level's card on its empty page.
constexpr uint8_t kEmptyPageCardOpacity = 90;

// The book (page, picture, mount, labels) is laid out for portrait, about the design centre, and
// made smaller in landscape so that the page fits the height.
constexpr float kBookScalePortrait = 1.0f;
constexpr float kBookScaleLandscape = 0.72f;
constexpr float kPageY = 8.0f;
constexpr float kPageHalfWidth = 280.0f;
constexpr float kPictureY = 78.0f;
// The picture's room on the screen, in pixels as it shows.
constexpr float kPictureWidth = 420.0f;
constexpr float kPictureHeight = 560.0f;
constexpr float kMountMarginX = 14.0f;
constexpr float kMountMarginY = 20.0f;
constexpr float kNumberY = -312.0f;
constexpr float kNameY = -377.0f;
// The arrows beside the page, the buttons above it, the note below it (layer coordinates).
constexpr float kArrowGap = 49.0f;
constexpr float kArrowY = 8.0f;
constexpr float kNoteYPortrait = -60.0f, kNoteYLandscape = 40.0f;

constexpr int kBookZ = 1, kButtonZ = 5, kNoteZ = 10;
constexpr int kPageZ = 0, kPictureZ = 1, kMountZ = 2, kLabelZ = 2;

const engine::Color4B kInk{90, 30, 24, 255};
const engine::Color4B kGoldInk{150, 96, 20, 255};

std::string cardPicture(int level) { return "Level" + std::to_string(level) + ".png"; }

// A label of `text`, `width` x `height` pixels as it shows. Pure: the shelf's worker paints them.
std::pair<std::string, engine::Image> paintLabel(const std::string& text, int width, int height, int pixelSize,
                                                 engine::Color4B colour) {
  engine::Image image(width, height);
  engine::placeholder::drawFittedText(image, text, {0, 0, image.width, image.height}, colour, pixelSize);
  return {"album label: " + text, std::move(image)};
}

// The page's number and the level's name.
std::vector<std::pair<std::string, engine::Image>> paintPageLabels(int level, bool finished) {
  char number[64];
  if (finished)
    std::snprintf(number, sizeof number, "Level %d of %d", level, album::kLevels);
  else
    std::snprintf(number, sizeof number, "Level %d of %d - not finished yet", level, album::kLevels);
  std::vector<std::pair<std::string, engine::Image>> labels;
  labels.push_back(paintLabel(number, 440, 40, 26, kGoldInk));
  // Narrow enough to clear the page's corner paisleys.
  labels.push_back(paintLabel(album::levelName(level), 380, 52, 36, kInk));
  return labels;
}

}  // namespace

AlbumScreen::AlbumScreen() : shelf_(paintPageLabels) {}

std::unique_ptr<engine::Scene> AlbumScreen::createScene() { return engine::Scene::createWith(create()); }

std::unique_ptr<AlbumScreen> AlbumScreen::create() { return engine::createNode<AlbumScreen>(); }

bool AlbumScreen::init() {
  if (!Layer::init()) return false;
  T_ = applyTallScreenFit(*this);
  const Vec2 centre = designCentre();
  const float x = centre.x;
  background_ = createSprite(this, "album-bg.jpg", centre, 0, 1.0f, 1.0f);
  if (isIphone5) background_->setScaleY(kTallScaleY);
  const float bookScale = byOrientation(kBookScaleLandscape, kBookScalePortrait);
  book_ = addChild(engine::Node::create(), kBookZ);
  book_->setPosition(centre);
  book_->setScale(bookScale);
  page_ = createSprite(book_, "album-page.png", {0.0f, kPageY}, kPageZ, 1.0f, 1.0f);

  const float arrowX = kPageHalfWidth * bookScale + kArrowGap;
  const float arrowY = centre.y + kArrowY * bookScale;
  next_ = createSprite(this, "setting_next.png", {x + arrowX, arrowY}, kButtonZ, 1.0f, 1.0f);
  previous_ = createSprite(this, "setting_next.png", {x - arrowX - 1.0f, arrowY}, kButtonZ, 1.0f, 1.0f);
  previous_->setFlippedX(true);
  // The level frame's top row in portrait; in landscape just inside the top edge.
  const float top = byOrientation(700.0f, 934.0f + T_);
  close_ = createSprite(this, "album-close.png", {70.0f, top}, kButtonZ, 1.0f, 1.0f);
  share_ = createSprite(this, "album-share.png", {2 * x - 70.0f, top}, kButtonZ, 1.0f, 1.0f);

  showPage(1);
  touchEndCount_ = 0;
  registerTouchesAfter(kDeafSeconds);
  return true;
}

engine::Sprite* AlbumScreen::addLabel(engine::TexturePtr label, Vec2 position) {
  engine::Sprite* sprite = book_->addChild(engine::Sprite::createWithTexture(std::move(label)), kLabelZ);
  sprite->setPosition(position);
  // Drawn for the screen's pixels: the layer's squeeze along the height is undone (a landscape
  // layer's squeeze along the width stays, as on the page under it).
  sprite->setScaleY(1.0f / getScaleY());
  return sprite;
}

void AlbumScreen::showPage(int level) {
  if (level < 1 || level > album::kLevels) return;
  level_ = level;
  const float x = 0.0f;  // in the book
  for (engine::Sprite* old : {picture_, mount_, numberLabel_, nameLabel_})
    if (old) book_->removeChild(old);
  picture_ = mount_ = numberLabel_ = nameLabel_ = nullptr;

  const album::Page& page = shelf_.page(level);
  engine::TexturePtr kept = page.picture;
  std::vector<engine::TexturePtr> labels = page.labels;
  // The pages beside this one are made on the worker while it shows.
  shelf_.centreOn(level);
  finished_ = kept != nullptr;
  if (finished_) {
    const float w = kept->size().width, h = kept->size().height;
    picture_ = book_->addChild(engine::Sprite::createWithTexture(std::move(kept)), kPictureZ);
    picture_->setPosition(x, kPictureY);
    // The picture keeps its proportions on the screen, whatever the layer's squeeze.
    const float s = std::min(kPictureWidth / w, kPictureHeight / h);
    picture_->setScaleX(s / getScaleX());
    picture_->setScaleY(s / getScaleY());
    mount_ = createSprite(book_, "album-mount.png", {x, kPictureY}, kMountZ, 1.0f, 1.0f);
    const engine::Size mountSize = mount_->getContentSize();
    mount_->setScaleX((w * s + 2 * kMountMarginX) / mountSize.width / getScaleX());
    mount_->setScaleY((h * s + 2 * kMountMarginY) / mountSize.height / getScaleY());
  } else {
    picture_ = createSprite(book_, cardPicture(level), {x, kPictureY}, kPictureZ, 1.0f, 1.0f);
    picture_->setOpacity(kEmptyPageCardOpacity);
  }
  if (labels.size() == 2) {
    numberLabel_ = addLabel(labels[0], {x, kNumberY});
    nameLabel_ = addLabel(labels[1], {x, kNameY});
  }

  previous_->setOpacity(level == 1 ? kDimOpacity : 255);
  next_->setOpacity(level == album::kLevels ? kDimOpacity : 255);
  share_->setOpacity(finished_ ? 255 : kDimOpacity);
}

void AlbumScreen::onTouchBegan(engine::Touch& touch) {
  const Vec2 point = storeTouchPoint(touch);
  if (leaving_) return;
  if (close_->getBoundingBox().containsPoint(point)) {
    TapButtonSound();
    ScaleInOutEffectOnce(close_);
    leave();
  } else if (share_->getBoundingBox().containsPoint(point) && share_->getOpacity() == 255) {
    onShare();
  } else if (next_->getBoundingBox().containsPoint(point) && next_->getOpacity() == 255) {
    turn(+1, next_);
  } else if (previous_->getBoundingBox().containsPoint(point) && previous_->getOpacity() == 255) {
    turn(-1, previous_);
  }
}

void AlbumScreen::turn(int step, engine::Sprite* arrow) {
  TapButtonSound();
  ScaleInOutEffectOnce(arrow);
  HoldTouchOFF(kTurnHoldSeconds);
  showPage(level_ + step);
}

void AlbumScreen::onShare() {
  TapButtonSound();
  ScaleInOutEffectOnce(share_);
  HoldTouchOFF(kShareHoldSeconds);
  const std::string savedAs = BridgeClass::SharePicture(album::picturePath(level_));
  if (savedAs.empty()) return;  // the host took it (a share sheet, a download) or could not
  engine::log("album: %s saved as %s", album::pictureName(level_).c_str(), savedAs.c_str());
  showNote("Saved to " + savedAs);
}

void AlbumScreen::showNote(const std::string& text) {
  if (note_) removeChild(note_);
  noteText_ = text;
  // A dark strip with the text, as wide as the screen allows.
  const int w = 700, h = 64;
  engine::Image image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = image.at(x, y);
      p[0] = p[1] = p[2] = 0;
      p[3] = 190;
    }
  engine::placeholder::drawFittedText(image, text, {12, 6, w - 24, h - 12}, engine::Color4B{255, 255, 255, 255}, 24);
  auto texture = std::make_shared<engine::Texture>("album note", std::move(image));
  note_ = addChild(engine::Sprite::createWithTexture(std::move(texture)), kNoteZ);
  note_->setPosition(designCentre().x, byOrientation(kNoteYLandscape, kNoteYPortrait));
  note_->setScaleX(1.0f / getScaleX());
  note_->setScaleY(1.0f / getScaleY());
  note_->runAction(engine::Sequence::create(engine::DelayTime::create(kNoteSeconds),
                                            engine::FadeOut::create(kNoteFadeSeconds),
                                            engine::CallFunc::create([this] {
                                              removeChild(note_);
                                              note_ = nullptr;
                                              noteText_.clear();
                                            })));
}

void AlbumScreen::leave() {
  if (leaving_) return;
  leaving_ = true;
  HoldTouchOFF(kLeaveHoldSeconds);
  engine::Director::getInstance()->replaceSceneWithFade(MainScreen::createScene(), kLeaveFadeSeconds);
}

void AlbumScreen::onKeyReleased(engine::KeyCode key) {
  if (key == engine::KeyCode::Back) leave();
}
