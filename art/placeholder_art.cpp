#include "art/placeholder_art.h"

#include "art/painters.h"
#include "engine/assets/placeholder.h"

namespace art {
namespace {

struct PainterRow {
  const char* kind;  // the manifest's KIND word
  void (*paint)(engine::Image& image, const std::string& name);
};

constexpr PainterRow kPainters[] = {
    {"figure", &paintFigure},                        // people.cpp
    {"icon", &paintIconButton},                      // buttons.cpp
    {"rug", &paintRug},                              // furniture.cpp
    {"stand", &paintStand},   {"dish", &paintDish},  // kitchen.cpp
    {"bowl", &paintBowl},     {"stove", &paintStove}, {"tool", &paintTool},
    {"limb", &paintLimb},     {"henna", &paintHenna}, {"nails", &paintNails},  // mehandi.cpp
    {"hem", &paintHem},
    {"care", &paintCareTool}, {"leaf", &paintLeaf},   {"sign", &paintSign},    // care_tools.cpp
    {"tabletop", &paintTabletop},
    {"hall", &paintHall},               // drishti.cpp
    {"alpona", &paintAlpona},
    {"garland", &paintGarland},
    {"canopy", &paintCanopy},
    {"moon", &paintMoon},
    {"lamps", &paintLamps},
    {"arch", &paintArch},
    {"lights", &paintLights},
    {"plank", &paintPlank},
    {"bride", &paintBride},
    {"face", &paintFace},
    {"couple", &paintCouple},
    {"motif", &paintMotif},
    {"motifboard", &paintMotifBoard},
    {"backdrop", &paintBackdrop},
    {"tray", &paintTray},
    {"frame", &paintFrame},
    {"corners", &paintCorners},
    {"panel", &paintPanel},
    {"cloth", &paintCloth},
    {"weddingcard", &paintWeddingCard},                    // wedding_card.cpp
    {"cardtool", &paintCardTool},
    {"gate", &paintGate},                                  // welcome.cpp
    {"decoration", &paintGateDecoration},
    {"scissors", &paintScissors},
    {"welcometool", &paintWelcomeTool},
    {"groom", &paintGroom},                                // groom.cpp
    {"party", &paintParty},
    {"eyelids", &paintEyelids},
    {"spaface", &paintSpaFace}, {"spatool", &paintSpaTool},  // spa.cpp
    {"toporgroom", &paintToporGroom}, {"seated", &paintSeated},   {"priest", &paintPriest},  // worship.cpp
    {"relatives", &paintRelatives},  {"swags", &paintSwags},
    {"thali", &paintThali},          {"lamp", &paintLamp},       {"conch", &paintConch},    // offerings.cpp
    {"flowers", &paintFlowers},      {"fruit", &paintFruit},     {"sweets", &paintSweets},
    {"rice", &paintRice},            {"betel", &paintBetel},     {"pot", &paintPot},
    {"pastebowl", &paintPasteBowl},  {"bananaleaf", &paintBananaLeaf}, {"firepit", &paintFirePit},
    {"fire", &paintFire},            {"hand", &paintHand},       {"tilak", &paintTilak},
    {"jar", &paintJar},       {"spice", &paintSpice}, {"stream", &paintStream},  // haldi.cpp
    {"bridalroom", &paintBridalRoom},                      // bridal_room.cpp
    {"drapes", &paintDrapes},
    {"fairylights", &paintFairyLights},
    {"bed", &paintBed},
    {"candles", &paintCandles},
    {"phoolsajja", &paintPhoolSajja},
    {"bedspread", &paintBedspread},
    {"bedgarland", &paintBedGarland},
    {"petals", &paintPetals},
    {"pillows", &paintPillows},
    {"lantern", &paintLantern},
    {"flowerheart", &paintFlowerHeart},
    {"nightcurtain", &paintNightCurtain},
    {"newlywed", &paintNewlywed},
    {"haldigirl", &paintHaldiGirl}, {"haldiprop", &paintHaldiProp}, {"haldigarland", &paintHaldiGarland},  // haldi_girls.cpp
    {"groomwear", &paintGroomWear},                        // wardrobe.cpp
    {"groomface", &paintGroomFace},
    {"dressingroom", &paintDressingRoom},
    {"wearcard", &paintWearCard},
    {"brideroom", &paintBrideRoom},                        // bride_dress.cpp
    {"bridebody", &paintBrideBody},
    {"bridedress", &paintBrideDress},
    {"dressstrip", &paintDressStrip},
    {"makeupbride", &paintMakeupBride},                    // bride_face.cpp
    {"makeuproom", &paintMakeupRoom},
    {"makeupboard", &paintMakeupBoard},
    {"makeupthumb", &paintMakeupThumb},                    // bride_panel.cpp
    {"makeuptool", &paintMakeupTool},
    {"mandap", &paintMandap},                              // wedding.cpp
    {"weddingbride", &paintWeddingBride},
    {"rounds", &paintRounds},
    {"weddingphoto", &paintWeddingPhoto},
    {"firebowl", &paintFireBowl},
    {"firewood", &paintFirewood},
    {"jewellerybox", &paintJewelleryBox},
    {"knot", &paintKnot},
    {"sindoorbox", &paintSindoorBox},
    {"footsteps", &paintFootsteps},
    {"adornbride", &paintAdornBride},
    {"ornament", &paintOrnament},
    {"brideface", &paintBrideFace},
    {"sindoor", &paintSindoor},
    {"sindoorhand", &paintSindoorHand},
    {"splash", &paintSplash},                              // menus.cpp
    {"menuhall", &paintMenuHall},
    {"titlebanner", &paintTitleBanner},
    {"menupanel", &paintMenuPanel},
    {"levelhall", &paintLevelHall},
    {"levelcard", &paintLevelCard},
    {"loading", &paintLoading},
    {"lockpopup", &paintLockPopup},
    {"videobutton", &paintVideoButton},
    {"feastroom", &paintFeastRoom},                        // backdrops.cpp
    {"kitchentable", &paintKitchenTable},
    {"haldiroom", &paintHaldiRoom},
    {"welcomehall", &paintWelcomeHall},
    {"pujaroom", &paintPujaRoom},
    {"carddesk", &paintCardDesk},
    {"lane", &paintLane},
    {"toolboard", &paintToolBoard},
};

}  // namespace

void registerPlaceholderArt() {
  for (const PainterRow& row : kPainters) engine::registerPlaceholderPainter(row.kind, row.paint);
}

}  // namespace art
