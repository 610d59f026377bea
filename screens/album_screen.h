// The wedding album: one page per level in the story's order, each with the picture the level
// kept when it was finished (game/album.h) in a mount on a paper page, the level's number and
// name below it; a level not finished yet gets an empty page with its card, dimmed. Reached from
// the main screen's album button. Deaf for 1 s after creation; then
//   next / previous  -> the neighbouring page (dim arrows on the last and the first page do
//                       nothing)
//   share            -> on a finished page, BridgeClass::SharePicture with the picture's file;
//                       where the host keeps a copy on this machine (the desktop), a note at the
//                       bottom says where for a few seconds; dim on an empty page
//   close, back key  -> the main screen through a 0.5 s fade (one leave: later presses do
//                       nothing)
// The dispatcher gate of the menus holds touches for a moment after each press. The pictures of
// the pages beside the one shown are decoded ahead on a worker (game/album_shelf.h), so a turn
// decodes nothing.
#pragma once

#include <memory>
#include <string>

#include "game/album_shelf.h"
#include "screens/menu_layer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class AlbumScreen : public MenuLayer {
 public:
  AlbumScreen();
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<AlbumScreen> create();
  bool init() override;

  // The page shown: level 1 to 18.
  int shownLevel() const { return level_; }
  // Shows the page of `level` (1 to 18; others are ignored).
  void showPage(int level);
  // Whether the shown page holds the level's picture (else it is an empty page).
  bool isPageFinished() const { return finished_; }

  engine::Sprite* background() const { return background_; }
  engine::Sprite* page() const { return page_; }
  // The level's picture, or on an empty page the level's card, dimmed.
  engine::Sprite* picture() const { return picture_; }
  engine::Sprite* mount() const { return mount_; }
  engine::Sprite* numberLabel() const { return numberLabel_; }
  engine::Sprite* nameLabel() const { return nameLabel_; }
  engine::Sprite* nextArrow() const { return next_; }
  engine::Sprite* previousArrow() const { return previous_; }
  engine::Sprite* closeButton() const { return close_; }
  engine::Sprite* shareButton() const { return share_; }
  // The note after a share that saved a copy, while it shows; nullptr otherwise.
  engine::Sprite* note() const { return note_; }
  const std::string& noteText() const { return noteText_; }
  bool isLeaving() const { return leaving_; }
  // The pages' pictures, the shown one's neighbours decoded ahead.
  album::PageShelf& shelf() { return shelf_; }

 protected:
  void onTouchBegan(engine::Touch& touch) override;
  void onKeyReleased(engine::KeyCode key) override;

 private:
  void turn(int step, engine::Sprite* arrow);
  void onShare();
  void leave();
  void showNote(const std::string& text);
  // A label the shelf painted, on the book at `position`, drawn for the screen's pixels.
  engine::Sprite* addLabel(engine::TexturePtr label, engine::Vec2 position);

  engine::Sprite* background_ = nullptr;
  engine::Node* book_ = nullptr;  // the page and what lies on it
  engine::Sprite* page_ = nullptr;
  engine::Sprite* picture_ = nullptr;
  engine::Sprite* mount_ = nullptr;
  engine::Sprite* numberLabel_ = nullptr;
  engine::Sprite* nameLabel_ = nullptr;
  engine::Sprite* next_ = nullptr;
  engine::Sprite* previous_ = nullptr;
  engine::Sprite* close_ = nullptr;
  engine::Sprite* share_ = nullptr;
  engine::Sprite* note_ = nullptr;
  std::string noteText_;
  album::PageShelf shelf_;
  int level_ = 1;
  bool finished_ = false;
  bool leaving_ = false;
};
