/*
 * Turns the method names sent by the game into nodes drawn above the scene, and answers through
 * the native callbacks. The host finds or installs the overlay, which keeps two independent
 * banners and at most one card. The card_ field is the gate: each card function tests it, has
 * makeCard build the nodes, then sets it, and closeCard is the one place that resets it. The node
 * tree owns the nodes and the overlay holds plain pointers, so these are cleared whenever the
 * nodes are removed.
 */
#include "bridge/desktop_host.h"

#include <cstring>
#include <memory>

#include "bridge/native_callbacks.h"
#include "bridge/picture_copy.h"
#include "engine/actions/interval_actions.h"
#include "engine/assets/text_painter.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener.h"
#include "engine/platform/user_download.h"
#include "engine/render/texture.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace bridge {

namespace {

// The card's z is above both banners, so its dimming layer covers them too.
constexpr int kBannerZ = 10;
constexpr int kRectBannerZ = 11;
constexpr int kCardZ = 100;
constexpr float kRectBannerWidth = 300, kRectBannerHeight = 250;
constexpr float kCloseButtonSide = 56, kCloseButtonMargin = 12;

constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kBannerColor{38, 44, 56, 255};
constexpr engine::Color4B kRectBannerColor{62, 74, 104, 255};
constexpr engine::Color4B kDimColor{0, 0, 0, 170};
constexpr engine::Color4B kInterstitialColor{28, 96, 150, 255};
constexpr engine::Color4B kRewardedColor{120, 60, 140, 255};
constexpr engine::Color4B kThankYouColor{40, 130, 80, 255};
constexpr engine::Color4B kCloseColor{190, 50, 50, 255};
constexpr engine::Color4B kProgressColor{240, 200, 80, 255};

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

// Text on a transparent picture of width x height design units (one unit = one pixel of the
// picture), centred. Without a font the picture stays empty.
std::unique_ptr<engine::Sprite> makeLabel(const std::string& text, float width, float height, int pixelSize) {
  engine::Image image(static_cast<int>(width), static_cast<int>(height));
  engine::placeholder::drawFittedText(image, text, {0, 0, image.width, image.height}, kWhite, pixelSize);
  auto texture = std::make_shared<engine::Texture>("host label: " + text, std::move(image));
  return engine::Sprite::createWithTexture(std::move(texture));
}

// A label centred in `parent`'s content rectangle, at `y` from its bottom.
engine::Node* addLabel(engine::Node* parent, const std::string& text, float height, float y, int pixelSize) {
  // A margin is kept on each side: a parent 300 wide gets a picture 276 wide, the close button of
  // 56 gets one of 32.
  const engine::Size size = parent->getContentSize();
  engine::Sprite* label =
      parent->addChild(makeLabel(text, size.width - 2 * kCloseButtonMargin, height, pixelSize));
  // The label is placed by its centre, whereas the colour layers in this code are placed by their
  // lower left corner.
  label->setPosition(size.width * 0.5f, y);
  return label;
}

}  // namespace

// --- DesktopHost ----------------------------------------------------------------------------------

bool DesktopHost::callStaticVoid(const char* method) {
  HostOverlay* overlay = HostOverlay::install();
  auto is = [method](const char* name) { return std::strcmp(method, name) == 0; };
  if (is("showAd")) {
    overlay->showBanner();
  } else if (is("showAd_rect")) {
    overlay->showRectBanner();
  } else if (is("hide_banner")) {
    overlay->hideBanner();
  } else if (is("hide_banner_rect")) {
    overlay->hideRectBanner();
  } else if (is("ShowInterstitialAd")) {
    if (!overlay->showInterstitial()) engine::log("host: a card is up; the interstitial is not shown");
  } else if (is("loadInterstitialAd")) {
    // Always ready: the card is drawn when it is shown.
  } else if (is("ShowRewardedVideo")) {
    if (!overlay->showRewardedVideo()) engine::log("host: a card is up; the rewarded video is not shown");
  } else if (is("RateUs")) {
    if (!overlay->showThankYou()) engine::log("host: a card is up; the thank-you card is not shown");
  } else {
    // False means that the name is unknown. A card refused because another is up is logged and
    // still counts as a call that was handled.
    return false;
  }
  return true;
}

bool DesktopHost::callStaticVoidString(const char* method, const std::string& argument, std::string* savedAs) {
  if (std::strcmp(method, "SharePicture") != 0) return false;
  // The folder given at launch; else, in a browser, a download; else the user's pictures folder.
  std::string copy = picturesFolder_.empty() && engine::canOfferDownloads()
                         ? downloadPictureCopy(argument)
                         : savePictureCopy(argument, picturesFolder_.empty() ? userPicturesFolder() : picturesFolder_);
  // The caller may pass no savedAs. The result is true whatever path came back, as it tells only
  // that the method exists.
  if (savedAs) *savedAs = copy;
  return true;
}

// --- HostOverlay ----------------------------------------------------------------------------------

HostOverlay* HostOverlay::find() {
  // The cast gives nullptr both for no overlay and for an overlay of another type, and install()
  // replaces either.
  return dynamic_cast<HostOverlay*>(engine::Director::getInstance()->getOverlay());
}

HostOverlay* HostOverlay::install() {
  if (HostOverlay* overlay = find()) return overlay;
  auto overlay = std::make_unique<HostOverlay>();
  // Taken before the move, which leaves the unique_ptr empty; the director owns the node from then
  // on.
  HostOverlay* raw = overlay.get();
  engine::Director::getInstance()->setOverlay(std::move(overlay));
  return raw;
}

// The strip is built once, but the report is scheduled at every call. With a design height of 1280
// the strip is 120 high and the reported share is 0.90625.
void HostOverlay::showBanner() {
  const engine::Size win = winSize();
  const float height = win.height * kBannerShare;
  if (!banner_) {
    engine::Node* strip = addChild(engine::LayerColor::create(kBannerColor, win.width, height), kBannerZ);
    addLabel(strip, "Advertisement", height, height * 0.5f, static_cast<int>(height * 0.45f));
    banner_ = strip;
  }
  // A banner reports its placement once it has loaded; showing it again reports again, so a
  // newly created scene makes room for it too.
  banner_->scheduleOnce([](float) { callScaleMyView(gameHeightShare()); },
                        static_cast<float>(kBannerLoadSeconds), "report placement");
}

void HostOverlay::hideBanner() {
  if (!banner_) return;
  // The report timer is scheduled on the strip itself, so it goes with the strip and no placement
  // is reported for a hidden banner.
  banner_->removeFromParent();
  banner_ = nullptr;
}

void HostOverlay::showRectBanner() {
  if (rectBanner_) return;
  const engine::Size win = winSize();
  engine::Node* rect = addChild(
      engine::LayerColor::create(kRectBannerColor, kRectBannerWidth, kRectBannerHeight), kRectBannerZ);
  // The strip's height is left free below even when no strip is shown. In a 720 x 1280 window the
  // corner is at (210, 136), 16 above the strip.
  rect->setPosition((win.width - kRectBannerWidth) * 0.5f, win.height * kBannerShare + 16);
  addLabel(rect, "Advertisement 300 x 250", 60, kRectBannerHeight * 0.5f, 28);
  rectBanner_ = rect;
}

void HostOverlay::hideRectBanner() {
  if (!rectBanner_) return;
  rectBanner_->removeFromParent();
  rectBanner_ = nullptr;
}

// Builds the nodes and input listeners common to all cards. It does not look at card_, so the
// caller must have checked that no card is up, or the pointers to the earlier one would be
// overwritten; the caller also sets card_ afterwards.
engine::Node* HostOverlay::makeCard(const std::string& title, engine::Color4B panelColor, bool fullWindow) {
  const engine::Size win = winSize();
  engine::Node* root = addChild(engine::LayerColor::create(kDimColor, win.width, win.height), kCardZ);

  // Adverts take the whole window, as on a phone; the thank-you card is a dialog.
  const float panelWidth = fullWindow ? win.width : win.width * 0.7f;
  // In a 720 x 1280 window the dialog is 504 x 768 with its corner at (108, 256).
  const float panelHeight = fullWindow ? win.height : win.height * 0.6f;
  engine::Node* panel = root->addChild(engine::LayerColor::create(panelColor, panelWidth, panelHeight));
  panel->setPosition((win.width - panelWidth) * 0.5f, (win.height - panelHeight) * 0.5f);
  // The 45 is half the label's height of 90, which puts the title's top one margin below the close
  // button: on a panel 1280 high it spans 1110 to 1200, and the button starts at 1212.
  addLabel(panel, title, 90, panelHeight - kCloseButtonSide - 2 * kCloseButtonMargin - 45, 52);

  engine::Node* close =
      panel->addChild(engine::LayerColor::create(kCloseColor, kCloseButtonSide, kCloseButtonSide), 1);
  close->setPosition(panelWidth - kCloseButtonSide - kCloseButtonMargin,
                     panelHeight - kCloseButtonSide - kCloseButtonMargin);
  addLabel(close, "X", kCloseButtonSide, kCloseButtonSide * 0.5f, 36);

  // The card takes every touch while it is up: claimed and swallowed, so nothing below sees it.
  auto touches = engine::EventListenerTouchOneByOne::create();
  touches->setSwallowTouches(true);
  touches->onTouchBegan = [](engine::Touch*) { return true; };
  // The card closes on release, judged by where the finger lifts, not where it went down. The
  // thank-you card accepts any point.
  touches->onTouchEnded = [this](engine::Touch* touch) {
    if (card_ == Card::ThankYou || closeButtonRect().containsPoint(touch->getLocation())) closeCard();
  };
  engine::Director::getInstance()->getEventDispatcher().addListener(std::move(touches), root);

  // And every key: the back key closes the card, as it closes an advert on a phone.
  auto keys = engine::EventListenerKeyboard::create();
  keys->setSwallowKeys(true);
  // Other keys are swallowed without effect. Back also works during the countdown, and the video
  // then closes without a reward.
  keys->onKeyReleased = [this](engine::KeyCode key) {
    if (key == engine::KeyCode::Back) closeCard();
  };
  engine::Director::getInstance()->getEventDispatcher().addListener(std::move(keys), root);

  cardRoot_ = root;
  cardPanel_ = panel;
  closeButton_ = close;
  // The new panel has no line yet; setCardLine removes whatever this points to, so it must not
  // refer to an earlier card.
  cardLine_ = nullptr;
  return root;
}

// The text is painted into a texture, so a change of text means a new label in place of the old
// one.
void HostOverlay::setCardLine(const std::string& text) {
  if (!cardPanel_) return;
  if (cardLine_) cardLine_->removeFromParent();
  cardLine_ = addLabel(cardPanel_, text, 80, cardPanel_->getContentSize().height * 0.45f, 44);
}

bool HostOverlay::showInterstitial() {
  if (card_ != Card::None) return false;
  // makeCard must come before setCardLine, which does nothing without a panel.
  makeCard("Advertisement", kInterstitialColor, true);
  card_ = Card::Interstitial;
  setCardLine("Close it with the X");
  return true;
}

bool HostOverlay::showRewardedVideo() {
  if (card_ != Card::None) return false;
  makeCard("Rewarded video", kRewardedColor, true);
  card_ = Card::RewardedVideo;
  rewardEarned_ = false;
  // The number is drawn at once, and the first tick comes a second later: 5 is shown at the start,
  // 4 to 1 on the next four ticks, and the fifth tick earns the reward.
  countdown_ = kRewardedVideoSeconds;
  setCardLine(std::to_string(countdown_));

  // A bar that runs out with the video.
  const engine::Size panel = cardPanel_->getContentSize();
  engine::Node* bar = cardPanel_->addChild(engine::LayerColor::create(kProgressColor, panel.width - 80, 16));
  bar->setPosition(40, 60);
  bar->runAction(engine::ScaleTo::create(kRewardedVideoSeconds, 0.0f, 1.0f));
  // Scheduled on the card's root, so closing the card early also stops the countdown.
  cardRoot_->schedule([this](float) { tickCountdown(); }, 1.0f, "countdown");
  return true;
}

void HostOverlay::tickCountdown() {
  if (--countdown_ > 0) {
    setCardLine(std::to_string(countdown_));
    return;
  }
  // Without this the timer would go on, and as the count stays at or below zero, each further
  // second would report completion again.
  cardRoot_->unschedule("countdown");
  // The card stays up after this; closeCard later passes the flag on as the closing report.
  rewardEarned_ = true;
  setCardLine("Reward earned");
  callSetRewardedVideoCompleted(true);
}

bool HostOverlay::showThankYou() {
  if (card_ != Card::None) return false;
  makeCard("Thank you for rating us!", kThankYouColor, false);
  card_ = Card::ThankYou;
  // The timer sits on this card's root, so after an early touch it cannot fire and close a later
  // card.
  cardRoot_->scheduleOnce([this](float) { closeCard(); }, static_cast<float>(kThankYouSeconds), "close");
  return true;
}

void HostOverlay::closeCard() {
  if (card_ == Card::None) return;
  // Both values are copied because the state is reset before the report goes out; the callback
  // thus runs with no card up. Only the rewarded video reports its closing.
  const Card closed = card_;
  const bool rewarded = rewardEarned_;
  cardRoot_->removeFromParent();
  cardRoot_ = cardPanel_ = cardLine_ = closeButton_ = nullptr;
  card_ = Card::None;
  rewardEarned_ = false;
  if (closed == Card::RewardedVideo) callSetRewardedVideoClosed(rewarded);
}

// Worked out from the button's current transform, in the same coordinates as the touch locations
// it is compared with.
engine::Rect HostOverlay::closeButtonRect() const {
  if (!closeButton_) return {};
  return closeButton_->getNodeToWorldTransform().applyRect(engine::Rect{{}, closeButton_->getContentSize()});
}

}  // namespace bridge
