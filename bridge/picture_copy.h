// Saving a copy of a shared picture on this machine, as the desktop's share does: into the user's
// pictures folder, under a name that never replaces a file already there.
#pragma once

#include <string>

#include "engine/application/launch_options.h"

namespace bridge {

// The user's pictures folder: XDG_PICTURES_DIR from the environment when it is an absolute path,
// else the XDG_PICTURES_DIR line of $XDG_CONFIG_HOME/user-dirs.dirs (~/.config when unset), else
// $HOME/Pictures. "" when no home folder is known.
std::string userPicturesFolder(const engine::EnvLookup& env = engine::processEnvironment);

// Copies the file `source` into `folder` (made if missing) as "wedding-album-<name>", or, when
// that exists, "wedding-album-<stem>-2<ext>", "-3"... Each name is created exclusively, so no
// file is ever replaced, not even one made by another program at the same moment. Returns the
// copy's path; "" on failure, with one warning naming the reason.
std::string savePictureCopy(const std::string& source, const std::string& folder);

// The name a copy of `source` is given first: "wedding-album-<name>".
std::string pictureCopyName(const std::string& source);

// Where the platform offers downloads (a browser), the picture `source` handed to the user as a
// download named pictureCopyName(source) (the browser keeps it from replacing a file). Returns
// that name; "" when there is no download to offer or it failed, with one warning naming why.
std::string downloadPictureCopy(const std::string& source);

}  // namespace bridge
