/*
 * Ties the manifest's kind words to the functions that draw them. A constant table pairs each word
 * with a painter and with the text that tells where that painter lives, and the registration walks
 * the table once, handing the engine a small closure per row. When such a closure runs it lets the
 * row's painter fill the image and then, if name labels are switched on, writes the row's details
 * over the result. The closures keep references into the table rather than copies, so they depend
 * on it living as long as the program. One art version is passed for all the rows, so raising it
 * affects every kind here and not just the one that changed.
 */
#include "art/placeholder_art.h"

#include <string>

#include "art/painters.h"
#include "engine/assets/placeholder.h"
#include "engine/assets/shape_paint.h"

namespace art {
namespace {

// A plain aggregate without constructors, filled by position through PAINTER, so the order of the
// fields must match the order in the macro. Three of the four are const char*, and swapping two of
// those would still compile and only show up as wrong kinds or labels.
struct PainterRow {
  const char* kind;  // the manifest's KIND word
  // Draws into an image that already has its size, since painters such as paintFigure lay
  // everything out from its width and height. The name lets one painter serve many pictures:
  // paintFigure takes the sari's colour from it, and paintSpaFace chooses the face and the layer
  // by it. A plain function pointer is enough, as painters keep no state of their own between
  // calls here.
  void (*paint)(engine::Image& image, const std::string& name);
  // Made by the macro from the same word as the pointer, so renaming a painter in its row changes
  // both together.
  const char* painter;  // the function's name
  // Typed by hand and not checked by the compiler, so it has to be changed when a painter moves.
  // It is the bare file name, because paintedBy puts "art/" in front.
  const char* file;     // the file of art/ it is in
};
// One row: tools/which_painter.py reads these to find a picture's painter, so keep one a line.
#define PAINTER(kind, paint, file) {kind, &paint, #paint, file}

// The row for "limb" expands to {"limb", &paintLimb, "paintLimb", "mehandi.cpp"}. Function
// addresses and string literals are constants, so the table is ready before any code runs and
// registration can't come too early for it. Keep each kind word to a single row, and mind the near
// twins: "lamp" goes to paintLamp in offerings.cpp, "lamps" to paintLamps in drishti.cpp. The
// order of the rows carries no meaning, they are merely grouped by file.
constexpr PainterRow kPainters[] = {
    PAINTER("figure", paintFigure, "people.cpp"),
    PAINTER("icon", paintIconButton, "buttons.cpp"),
    PAINTER("rug", paintRug, "furniture.cpp"),
    PAINTER("stand", paintStand, "furniture.cpp"),
    PAINTER("dish", paintDish, "kitchen.cpp"),
    PAINTER("bowl", paintBowl, "kitchen.cpp"),
    PAINTER("stove", paintStove, "kitchen.cpp"),
    PAINTER("tool", paintTool, "kitchen.cpp"),
    PAINTER("limb", paintLimb, "mehandi.cpp"),
    PAINTER("henna", paintHenna, "mehandi.cpp"),
    PAINTER("nails", paintNails, "mehandi.cpp"),
    PAINTER("hem", paintHem, "mehandi.cpp"),
    PAINTER("care", paintCareTool, "care_tools.cpp"),
    PAINTER("leaf", paintLeaf, "care_tools.cpp"),
    PAINTER("sign", paintSign, "care_tools.cpp"),
    PAINTER("tabletop", paintTabletop, "care_tools.cpp"),
    PAINTER("hall", paintHall, "drishti.cpp"),
    PAINTER("alpona", paintAlpona, "drishti.cpp"),
    PAINTER("garland", paintGarland, "drishti.cpp"),
    PAINTER("canopy", paintCanopy, "drishti.cpp"),
    PAINTER("moon", paintMoon, "drishti.cpp"),
    PAINTER("lamps", paintLamps, "drishti.cpp"),
    PAINTER("arch", paintArch, "drishti.cpp"),
    PAINTER("lights", paintLights, "drishti.cpp"),
    PAINTER("plank", paintPlank, "drishti.cpp"),
    PAINTER("bride", paintBride, "drishti.cpp"),
    PAINTER("face", paintFace, "drishti.cpp"),
    PAINTER("couple", paintCouple, "drishti.cpp"),
    PAINTER("motif", paintMotif, "drishti.cpp"),
    PAINTER("motifboard", paintMotifBoard, "drishti.cpp"),
    PAINTER("backdrop", paintBackdrop, "drishti.cpp"),
    PAINTER("tray", paintTray, "drishti.cpp"),
    PAINTER("frame", paintFrame, "drishti.cpp"),
    PAINTER("corners", paintCorners, "drishti.cpp"),
    PAINTER("panel", paintPanel, "drishti.cpp"),
    PAINTER("cloth", paintCloth, "drishti.cpp"),
    PAINTER("weddingcard", paintWeddingCard, "wedding_card.cpp"),
    PAINTER("cardtool", paintCardTool, "wedding_card.cpp"),
    PAINTER("gate", paintGate, "welcome.cpp"),
    PAINTER("decoration", paintGateDecoration, "welcome.cpp"),
    PAINTER("scissors", paintScissors, "welcome.cpp"),
    PAINTER("welcometool", paintWelcomeTool, "welcome.cpp"),
    PAINTER("groom", paintGroom, "groom.cpp"),
    PAINTER("party", paintParty, "groom.cpp"),
    PAINTER("eyelids", paintEyelids, "groom.cpp"),
    PAINTER("spaface", paintSpaFace, "spa.cpp"),
    PAINTER("spatool", paintSpaTool, "spa.cpp"),
    PAINTER("toporgroom", paintToporGroom, "worship.cpp"),
    PAINTER("seated", paintSeated, "worship.cpp"),
    PAINTER("priest", paintPriest, "worship.cpp"),
    PAINTER("relatives", paintRelatives, "worship.cpp"),
    PAINTER("swags", paintSwags, "worship.cpp"),
    PAINTER("thali", paintThali, "offerings.cpp"),
    PAINTER("lamp", paintLamp, "offerings.cpp"),
    PAINTER("conch", paintConch, "offerings.cpp"),
    PAINTER("flowers", paintFlowers, "offerings.cpp"),
    PAINTER("fruit", paintFruit, "offerings.cpp"),
    PAINTER("sweets", paintSweets, "offerings.cpp"),
    PAINTER("rice", paintRice, "offerings.cpp"),
    PAINTER("betel", paintBetel, "offerings.cpp"),
    PAINTER("pot", paintPot, "offerings.cpp"),
    PAINTER("pastebowl", paintPasteBowl, "offerings.cpp"),
    PAINTER("bananaleaf", paintBananaLeaf, "offerings.cpp"),
    PAINTER("firepit", paintFirePit, "offerings.cpp"),
    PAINTER("fire", paintFire, "offerings.cpp"),
    PAINTER("hand", paintHand, "offerings.cpp"),
    PAINTER("tilak", paintTilak, "offerings.cpp"),
    PAINTER("jar", paintJar, "haldi.cpp"),
    PAINTER("spice", paintSpice, "haldi.cpp"),
    PAINTER("stream", paintStream, "haldi.cpp"),
    PAINTER("bridalroom", paintBridalRoom, "bridal_room.cpp"),
    PAINTER("drapes", paintDrapes, "bridal_room.cpp"),
    PAINTER("fairylights", paintFairyLights, "bridal_room.cpp"),
    PAINTER("bed", paintBed, "bridal_room.cpp"),
    PAINTER("candles", paintCandles, "bridal_room.cpp"),
    PAINTER("phoolsajja", paintPhoolSajja, "bridal_room.cpp"),
    PAINTER("bedspread", paintBedspread, "bridal_room.cpp"),
    PAINTER("bedgarland", paintBedGarland, "bridal_room.cpp"),
    PAINTER("petals", paintPetals, "bridal_room.cpp"),
    PAINTER("pillows", paintPillows, "bridal_room.cpp"),
    PAINTER("lantern", paintLantern, "bridal_room.cpp"),
    PAINTER("flowerheart", paintFlowerHeart, "bridal_room.cpp"),
    PAINTER("nightcurtain", paintNightCurtain, "bridal_room.cpp"),
    PAINTER("newlywed", paintNewlywed, "bridal_room.cpp"),
    PAINTER("haldigirl", paintHaldiGirl, "haldi_girls.cpp"),
    PAINTER("haldiprop", paintHaldiProp, "haldi_girls.cpp"),
    PAINTER("haldigarland", paintHaldiGarland, "haldi_girls.cpp"),
    PAINTER("groomwear", paintGroomWear, "wardrobe.cpp"),
    PAINTER("groomface", paintGroomFace, "wardrobe.cpp"),
    PAINTER("dressingroom", paintDressingRoom, "wardrobe.cpp"),
    PAINTER("wearcard", paintWearCard, "wardrobe.cpp"),
    PAINTER("brideroom", paintBrideRoom, "bride_dress.cpp"),
    PAINTER("bridebody", paintBrideBody, "bride_dress.cpp"),
    PAINTER("bridedress", paintBrideDress, "bride_dress.cpp"),
    PAINTER("dressstrip", paintDressStrip, "bride_dress.cpp"),
    PAINTER("makeupbride", paintMakeupBride, "bride_face.cpp"),
    PAINTER("makeuproom", paintMakeupRoom, "bride_face.cpp"),
    PAINTER("makeupboard", paintMakeupBoard, "bride_face.cpp"),
    PAINTER("makeupthumb", paintMakeupThumb, "bride_panel.cpp"),
    PAINTER("makeuptool", paintMakeupTool, "bride_panel.cpp"),
    PAINTER("mandap", paintMandap, "wedding.cpp"),
    PAINTER("weddingbride", paintWeddingBride, "wedding.cpp"),
    PAINTER("rounds", paintRounds, "wedding.cpp"),
    PAINTER("weddingphoto", paintWeddingPhoto, "wedding.cpp"),
    PAINTER("firebowl", paintFireBowl, "wedding.cpp"),
    PAINTER("firewood", paintFirewood, "wedding.cpp"),
    PAINTER("jewellerybox", paintJewelleryBox, "wedding.cpp"),
    PAINTER("knot", paintKnot, "wedding.cpp"),
    PAINTER("sindoorbox", paintSindoorBox, "wedding.cpp"),
    PAINTER("footsteps", paintFootsteps, "wedding.cpp"),
    PAINTER("adornbride", paintAdornBride, "wedding.cpp"),
    PAINTER("ornament", paintOrnament, "wedding.cpp"),
    PAINTER("brideface", paintBrideFace, "wedding.cpp"),
    PAINTER("sindoor", paintSindoor, "wedding.cpp"),
    PAINTER("sindoorhand", paintSindoorHand, "wedding.cpp"),
    PAINTER("splash", paintSplash, "menus.cpp"),
    PAINTER("menuhall", paintMenuHall, "menus.cpp"),
    PAINTER("titlebanner", paintTitleBanner, "menus.cpp"),
    PAINTER("menupanel", paintMenuPanel, "menus.cpp"),
    PAINTER("levelhall", paintLevelHall, "menus.cpp"),
    PAINTER("levelcard", paintLevelCard, "menus.cpp"),
    PAINTER("loading", paintLoading, "menus.cpp"),
    PAINTER("lockpopup", paintLockPopup, "menus.cpp"),
    PAINTER("videobutton", paintVideoButton, "menus.cpp"),
    PAINTER("albumhall", paintAlbumHall, "album.cpp"),
    PAINTER("albumpage", paintAlbumPage, "album.cpp"),
    PAINTER("albummount", paintAlbumMount, "album.cpp"),
    PAINTER("feastroom", paintFeastRoom, "backdrops.cpp"),
    PAINTER("kitchentable", paintKitchenTable, "backdrops.cpp"),
    PAINTER("haldiroom", paintHaldiRoom, "backdrops.cpp"),
    PAINTER("welcomehall", paintWelcomeHall, "backdrops.cpp"),
    PAINTER("pujaroom", paintPujaRoom, "backdrops.cpp"),
    PAINTER("carddesk", paintCardDesk, "backdrops.cpp"),
    PAINTER("lane", paintLane, "backdrops.cpp"),
    PAINTER("toolboard", paintToolBoard, "backdrops.cpp"),
};

#undef PAINTER

// The label --art-names writes along the bottom of a picture a painter of the table drew: its
// name, kind and painter ("HM_Hand.png limb: paintLimb, art/mehandi.cpp"). Some painters also
// write the name where their shape leaves room; this label is the same on every picture.
std::string paintedBy(const std::string& name, const PainterRow& row) {
  // The chain has to begin with the std::string: each + then yields another string, whereas
  // row.kind + ": " on its own would try to add two pointers and not compile. Two spaces set the
  // name apart from the kind.
  return name + "  " + row.kind + ": " + row.painter + ", art/" + row.file;
}

// The look of every painter of the table: pictures kept in the data folder by an earlier version
// are painted again. Raise it with any change to what a painter of art/ draws.
constexpr uint32_t kArtVersion = 1;

}  // namespace

// Only hands the painters over; no picture is drawn in this function itself, as the drawing sits
// in the closures.
void registerPlaceholderArt() {
  // The row must stay a reference. The closure's own reference then leads to the element of
  // kPainters, which outlives the loop; with a copy per turn it would point to a variable that is
  // gone when a picture is painted.
  for (const PainterRow& row : kPainters)
    engine::registerPlaceholderPainter(
        row.kind,
        [&row](engine::Image& image, const std::string& name) {
          // Goes before the label, since painters such as paintRoom fill the whole image and would
          // cover text already written. The pointer needs no null check because PAINTER always
          // takes the address of a real function.
          row.paint(image, name);
          // Asked at every painting and not once at registration, so the answer that counts is the
          // one at the time the picture is drawn. The label becomes part of the picture's own
          // pixels, placed by the image's height so that it sits at the bottom whatever the size.
          if (engine::paint::nameLabelsShown())
            engine::paint::drawLabel(image, paintedBy(name, row), static_cast<float>(image.height));
        },
        kArtVersion);
}

}  // namespace art
