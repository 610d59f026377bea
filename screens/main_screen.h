// The title screen: background, title, play, share (rating), the sound switch, the album and the heroine,
// each with its idle animation. Deaf for 2 s after creation; then
//   play   -> sparkle, the loading overlay, and after 8 s the level selection through a 1 s fade
//   share  -> the host's rating request
//   sound  -> toggles Music and both volumes (locked for 0.5 s after each toggle)
//   album  -> the wedding album (AlbumScreen) through a 0.5 s fade
//   title  -> an elastic wobble (locked for 2 s)
//   back   -> ends the main loop (the program exits with status 0)
// Creating it sets whichLevel to 0, so the level selection entered from here opens on card 1.
#pragma once

#include <memory>

#include "screens/menu_layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class MainScreen : public MenuLayer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<MainScreen> create();
  bool init() override;

  engine::Sprite* background() const { return background_; }
  engine::Sprite* title() const { return title_; }
  engine::Sprite* playButton() const { return play_; }
  engine::Sprite* shareButton() const { return share_; }
  engine::Sprite* soundButton() const { return sound_; }
  engine::Sprite* albumButton() const { return album_; }
  engine::Sprite* heroine() const { return heroine_; }

 protected:
  void onTouchBegan(engine::Touch& touch) override;
  void onKeyReleased(engine::KeyCode key) override;

 private:
  void buildTitle();
  void buildPlayButton();
  void onPlay();
  void onShare();
  void onSound();
  void onTitle();
  void onAlbum();

  engine::Sprite* background_ = nullptr;
  engine::Sprite* heroine_ = nullptr;
  engine::Sprite* title_ = nullptr;
  engine::Sprite* play_ = nullptr;
  engine::Sprite* share_ = nullptr;
  engine::Sprite* sound_ = nullptr;
  engine::Sprite* album_ = nullptr;
  bool leaving_ = false;  // play or the album has started the way out
  engine::Sprite* gate_ = nullptr;
  engine::Sprite* panel_ = nullptr;
};
