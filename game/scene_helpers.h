// The helpers every scene uses to build sprites and give feedback. Main thread only.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

// Makes a sprite from `file`, adds it to `parent` with z-order `z`, places it and scales it.
// The parent owns the sprite; the returned pointer is non-owning.
engine::Sprite* createSprite(engine::Node* parent, const std::string& file, engine::Vec2 position, int z,
                             float scaleX, float scaleY);
// A scale pulse: to s + 0.1 over 0.2 s and back to s over 0.2 s (s read once, now).
void ScaleInOutEffectOnce(engine::Node* node);
// The standard button click.
void TapButtonSound();
// Plays a one-shot effect (loop off, pitch 1, pan 0, gain 1); its id goes to SFX.
void PlaySound(const std::string& file);
// Stops the effect whose id is in SFX.
void StopSFX();
// A completion burst with a random sparkle sound: a tool-complete burst at `position`, or with
// `isPhase` the phase-complete shower at the top centre.
void setParticle(engine::Node* parent, engine::Vec2 position, bool isPhase);
// Has `layer` hold the pictures of both bursts, so that setParticle decodes nothing while its
// scene runs. Called while the layer is made.
void preloadParticles(engine::Layer* layer);
// A random praise voice (heard six times in ten).
void AppriciationSound(engine::Node* node);
