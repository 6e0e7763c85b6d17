#pragma once
// Where the gallery screen looks for pictures, and which files it offers.
#include <string>
#include <vector>

namespace duelboard::sdl {

// The user's pictures folder: XDG_PICTURES_DIR from the environment or from
// the user-dirs.dirs file of the XDG configuration folder, else ~/Pictures.
// Empty when there is no home folder either.
std::string DefaultPicturesFolder();

// The PNG and JPEG files directly in `folder` (by their ending, any case),
// newest first; empty when the folder cannot be read. Never follows into
// sub-folders.
std::vector<std::string> ListPictures(const std::string& folder);

}  // namespace duelboard::sdl
