// The game's placeholder painters (see placeholder_art.h), each painting `name` into a
// transparent image of its manifest size, and the colours they pick from the name.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/render/image.h"

namespace art {

// people.cpp
void paintFigure(engine::Image& image, const std::string& name);  // a woman in a sari
engine::Color3B sariColor(const std::string& name);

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

}  // namespace art
