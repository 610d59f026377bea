// The game's placeholder painters (see placeholder_art.h), each painting `name` into a
// transparent image of its manifest size, and the colours they pick from the name.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace art {

inline constexpr float kPiF = 3.14159265f;

// True when the picture's name holds `part` anywhere: the painters choose what to draw by the
// words in a name ("HM_Mehandi7.png", "MSV_PanelShower.png").
inline bool has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }
// The gold of borders and trims on the wedding's pictures.
inline constexpr engine::Color4B kTrimGold{226, 180, 70, 255};

// people.cpp
void paintFigure(engine::Image& image, const std::string& name);  // a woman in a sari
engine::Color3B sariColor(const std::string& name);

// album.cpp: the wedding album's hall, page and picture mount
void paintAlbumHall(engine::Image& image, const std::string& name);
void paintAlbumPage(engine::Image& image, const std::string& name);
void paintAlbumMount(engine::Image& image, const std::string& name);

// buttons.cpp
void paintIconButton(engine::Image& image, const std::string& name);  // a round button with its sign

// furniture.cpp
void paintRug(engine::Image& image, const std::string& name);
void paintStand(engine::Image& image, const std::string& name);  // a small table
engine::Color3B rugColor(const std::string& name);
engine::Color3B woodColor(const std::string& name);

// kitchen.cpp
void paintDish(engine::Image& image, const std::string& name);
void paintBowl(engine::Image& image, const std::string& name);
void paintStove(engine::Image& image, const std::string& name);
void paintTool(engine::Image& image, const std::string& name);  // a spoon or ladle
engine::Color3B foodColor(const std::string& name);
engine::Color3B metalColor(const std::string& name);

// mehandi.cpp: a hand or a leg with the mask or dust on it, henna designs, nails, a saree hem
void paintLimb(engine::Image& image, const std::string& name);
void paintHenna(engine::Image& image, const std::string& name);
void paintNails(engine::Image& image, const std::string& name);
void paintHem(engine::Image& image, const std::string& name);

// care_tools.cpp: the care levels' tools and props
void paintCareTool(engine::Image& image, const std::string& name);
void paintLeaf(engine::Image& image, const std::string& name);
void paintSign(engine::Image& image, const std::string& name);  // a page arrow or a close cross
void paintTabletop(engine::Image& image, const std::string& name);
// Colours the worship painters share (worship.cpp, offerings.cpp).
namespace worship {
inline constexpr engine::Color4B kLeaf{70, 146, 52, 255};
inline constexpr engine::Color4B kLeafDark{40, 104, 34, 255};
inline constexpr engine::Color4B kMarigold[] = {
    {250, 160, 20, 255}, {242, 104, 24, 255}, {252, 204, 44, 255}, {214, 30, 50, 255}};
}  // namespace worship

// worship.cpp
void paintToporGroom(engine::Image& image, const std::string& name);  // standing, with his topor
void paintSeated(engine::Image& image, const std::string& name);  // the bride or the groom
void paintPriest(engine::Image& image, const std::string& name);
void paintRelatives(engine::Image& image, const std::string& name);  // to both sides of the middle
void paintSwags(engine::Image& image, const std::string& name);
// The frame number before the extension ("x2.png" gives 2), 1 without one.
namespace worship {
int frameNumber(const std::string& name);
}  // namespace worship

// offerings.cpp
void paintThali(engine::Image& image, const std::string& name);
void paintLamp(engine::Image& image, const std::string& name);
void paintConch(engine::Image& image, const std::string& name);
void paintFlowers(engine::Image& image, const std::string& name);
void paintFruit(engine::Image& image, const std::string& name);
void paintSweets(engine::Image& image, const std::string& name);
void paintRice(engine::Image& image, const std::string& name);
void paintBetel(engine::Image& image, const std::string& name);
void paintPot(engine::Image& image, const std::string& name);
void paintPasteBowl(engine::Image& image, const std::string& name);
void paintBananaLeaf(engine::Image& image, const std::string& name);
void paintFirePit(engine::Image& image, const std::string& name);
void paintFire(engine::Image& image, const std::string& name);
void paintHand(engine::Image& image, const std::string& name);
void paintTilak(engine::Image& image, const std::string& name);

// drishti.cpp
void paintHall(engine::Image& image, const std::string& name);  // the wedding hall
void paintAlpona(engine::Image& image, const std::string& name);
void paintGarland(engine::Image& image, const std::string& name);
void paintCanopy(engine::Image& image, const std::string& name);
void paintMoon(engine::Image& image, const std::string& name);
void paintLamps(engine::Image& image, const std::string& name);
void paintArch(engine::Image& image, const std::string& name);
void paintLights(engine::Image& image, const std::string& name);
void paintPlank(engine::Image& image, const std::string& name);
void paintBride(engine::Image& image, const std::string& name);
void paintFace(engine::Image& image, const std::string& name);
void paintCouple(engine::Image& image, const std::string& name);
void paintMotif(engine::Image& image, const std::string& name);
void paintMotifBoard(engine::Image& image, const std::string& name);
void paintBackdrop(engine::Image& image, const std::string& name);
void paintTray(engine::Image& image, const std::string& name);
void paintFrame(engine::Image& image, const std::string& name);
void paintCorners(engine::Image& image, const std::string& name);
void paintPanel(engine::Image& image, const std::string& name);
void paintCloth(engine::Image& image, const std::string& name);
// haldi_girls.cpp: the haldi scenes' girls and their paste, their room and things, the flower garlands
void paintHaldiGirl(engine::Image& image, const std::string& name);
void paintHaldiProp(engine::Image& image, const std::string& name);
void paintHaldiGarland(engine::Image& image, const std::string& name);

// wedding_card.cpp
void paintWeddingCard(engine::Image& image, const std::string& name);  // a part of the card, by design
void paintCardTool(engine::Image& image, const std::string& name);
// The numbers in a name, in order: "Card_Use_3_Item_7.png" gives 3, 7.
std::vector<int> numbersIn(const std::string& name);
// The colour of design 1..10 of a card or a decoration, and its pattern (0..4).
engine::Color3B designColor(int design);
int designPattern(int design);

// welcome.cpp
void paintGate(engine::Image& image, const std::string& name);
void paintGateDecoration(engine::Image& image, const std::string& name);  // flowers, pots, lights, ribbon
void paintScissors(engine::Image& image, const std::string& name);
void paintWelcomeTool(engine::Image& image, const std::string& name);

// groom.cpp
void paintGroom(engine::Image& image, const std::string& name);
void paintParty(engine::Image& image, const std::string& name);    // the groom's guests
void paintEyelids(engine::Image& image, const std::string& name);  // closed eyes for a blink
// spa.cpp: the spa room, the faces with what the facial removes, the masks; the spa tools
void paintSpaFace(engine::Image& image, const std::string& name);
void paintSpaTool(engine::Image& image, const std::string& name);

// haldi.cpp
void paintJar(engine::Image& image, const std::string& name);     // the glass jar and its contents
void paintSpice(engine::Image& image, const std::string& name);   // the ingredients of the paste
void paintStream(engine::Image& image, const std::string& name);  // a pour of powder
// bridal_room.cpp: the wedding night's room, its decorations, the couple, the closing curtains
void paintBridalRoom(engine::Image& image, const std::string& name);
void paintDrapes(engine::Image& image, const std::string& name);
void paintFairyLights(engine::Image& image, const std::string& name);
void paintBed(engine::Image& image, const std::string& name);
void paintCandles(engine::Image& image, const std::string& name);
void paintPhoolSajja(engine::Image& image, const std::string& name);  // the canopy of flower strings
void paintBedspread(engine::Image& image, const std::string& name);
void paintBedGarland(engine::Image& image, const std::string& name);
void paintPetals(engine::Image& image, const std::string& name);
void paintPillows(engine::Image& image, const std::string& name);
void paintLantern(engine::Image& image, const std::string& name);
void paintFlowerHeart(engine::Image& image, const std::string& name);
void paintNightCurtain(engine::Image& image, const std::string& name);  // frames 1 to 7, closing
void paintNewlywed(engine::Image& image, const std::string& name);      // the groom or the bride
// wardrobe.cpp
void paintGroomWear(engine::Image& image, const std::string& name);     // his outfit, by part and design
void paintGroomFace(engine::Image& image, const std::string& name);
void paintDressingRoom(engine::Image& image, const std::string& name);
void paintWearCard(engine::Image& image, const std::string& name);      // behind tools and thumbnails
// wedding.cpp: the wedding ceremony
void paintMandap(engine::Image& image, const std::string& name);
void paintWeddingBride(engine::Image& image, const std::string& name);  // standing, crowned
void paintRounds(engine::Image& image, const std::string& name);        // the couple, frames 1 to 3
void paintWeddingPhoto(engine::Image& image, const std::string& name);
void paintFireBowl(engine::Image& image, const std::string& name);
void paintFirewood(engine::Image& image, const std::string& name);
void paintJewelleryBox(engine::Image& image, const std::string& name);
void paintKnot(engine::Image& image, const std::string& name);
void paintSindoorBox(engine::Image& image, const std::string& name);
void paintFootsteps(engine::Image& image, const std::string& name);
void paintAdornBride(engine::Image& image, const std::string& name);  // with the ornaments' outlines
void paintOrnament(engine::Image& image, const std::string& name);    // by number, worn or on a badge
void paintBrideFace(engine::Image& image, const std::string& name);
void paintSindoor(engine::Image& image, const std::string& name);
void paintSindoorHand(engine::Image& image, const std::string& name);

// bride_dress.cpp: the bride's dressing room
void paintBrideRoom(engine::Image& image, const std::string& name);
void paintBrideBody(engine::Image& image, const std::string& name);   // below her head
void paintBrideDress(engine::Image& image, const std::string& name);  // a dress by design, its thumbnail, the tool
void paintDressStrip(engine::Image& image, const std::string& name);  // the upright panel

// bride_face.cpp, bride_panel.cpp: the makeup level's bride (her body, head and every part by
// design, bride_face.h), her room and item board, the tools and the item thumbnails
void paintMakeupBride(engine::Image& image, const std::string& name);
void paintMakeupRoom(engine::Image& image, const std::string& name);
void paintMakeupBoard(engine::Image& image, const std::string& name);
void paintMakeupThumb(engine::Image& image, const std::string& name);
void paintMakeupTool(engine::Image& image, const std::string& name);

// menus.cpp: the splash, the main screen's courtyard, title banner and bottom panel, the level
// selection's hall and level cards, the loading pictures, the lock popup and its two buttons
void paintSplash(engine::Image& image, const std::string& name);
void paintMenuHall(engine::Image& image, const std::string& name);
void paintTitleBanner(engine::Image& image, const std::string& name);
void paintMenuPanel(engine::Image& image, const std::string& name);
void paintLevelHall(engine::Image& image, const std::string& name);
void paintLevelCard(engine::Image& image, const std::string& name);    // by the level's number
void paintLoading(engine::Image& image, const std::string& name);      // frames 1 to 4
void paintLockPopup(engine::Image& image, const std::string& name);
void paintVideoButton(engine::Image& image, const std::string& name);  // 1 watch, 2 close

// backdrops.cpp: the levels' rooms and the shared tool board
void paintFeastRoom(engine::Image& image, const std::string& name);
void paintKitchenTable(engine::Image& image, const std::string& name);
void paintHaldiRoom(engine::Image& image, const std::string& name);
void paintWelcomeHall(engine::Image& image, const std::string& name);
void paintPujaRoom(engine::Image& image, const std::string& name);  // NMG: the bride's house
void paintCardDesk(engine::Image& image, const std::string& name);
void paintLane(engine::Image& image, const std::string& name);
void paintToolBoard(engine::Image& image, const std::string& name);

}  // namespace art
