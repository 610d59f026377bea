// Setting up the director's services for a run: where assets and saved keys live, and the
// renderer, texture cache, store and audio engine that every backend installs the same way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/application/launch_options.h"
#include "engine/assets/asset_paths.h"
#include "engine/render/renderer.h"

namespace engine {

class AudioEngine;
class Director;

// The bundled asset folder: the first existing of the source tree's assets folder (compiled in)
// and <executable's folder>/../share/<app name>/assets (an installed program). Empty if neither
// exists.
std::vector<std::string> findBundledAssetDirs(const AppIdentity& app);
// Every manifest*.txt file in the folders and their sub-folders; a folder's own files come
// before its sub-folders', each level in name order.
std::vector<std::string> findManifests(const std::vector<std::string>& dirs);
// The override folder (--assets or the environment), then the bundled folder's standard layout
// (AssetPaths::standard) and its manifests: manifest.txt, manifests/*.txt, then every other
// manifest*.txt below it (findManifests order).
AssetPaths makeAssetPaths(const LaunchOptions& options);
// --data or the environment, else the user's data folder for the app.
std::string resolveDataFolder(const LaunchOptions& options);

// Installs `renderer` (the CPU renderer when null), a texture cache over `paths`, the file store
// in the data folder and `audio` (a silent engine when null); sets the frame size from the
// options and seeds the random source if asked to. Problems with folders are logged; the run
// goes on (a store that cannot be written keeps its values in memory).
void installServices(Director& director, const LaunchOptions& options, const AssetPaths& paths,
                     std::unique_ptr<AudioEngine> audio, std::unique_ptr<Renderer> renderer = nullptr);

// What every backend does when the run is over: flush the store, release the audio device, and
// destroy the scenes while the services they use still exist.
void shutDownServices(Director& director);

}  // namespace engine
