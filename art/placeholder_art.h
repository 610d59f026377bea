// The game's placeholder pictures: painters for the manifest kinds that show the game's own
// subjects (a figure in a sari, a rug, dishes, bowls...), registered with the engine's
// placeholder painter (engine/assets/placeholder.h) before the first scene.
//
// Adding a kind:
//   1. write `void paintThing(engine::Image& image, const std::string& name)` with the shapes of
//      engine/assets/shape_paint.h, in a .cpp of art/ (one file per group of subjects; a new
//      file is picked up by the build), and declare it in art/painters.h;
//   2. add its row PAINTER("thing", paintThing, "file.cpp") to kPainters in
//      art/placeholder_art.cpp (--art-names and tools/which_painter.py show it);
//   3. name the word in the manifests' KIND column (and in assets/manifest.txt's list).
// Changing what a painter draws: raise kArtVersion in art/placeholder_art.cpp, so that the
// pictures an install keeps in its data folder are painted again.
// art/ uses the engine and places/ (the scenes' place tables) only; shared colours are in
// art/palette.h, the name test has() in art/painters.h.
#pragma once

namespace art {

// Registers every painter of the table; calling it again changes nothing.
void registerPlaceholderArt();

}  // namespace art
