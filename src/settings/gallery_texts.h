#pragma once
// The words of the gallery picker, by the stored language code: the title
// the app asks it to show and the window program's own picker screen.
#include <cstdint>

namespace duelboard {

enum class GalleryWord : std::uint8_t { Title, Cancel, Looking, NoneIn, CannotShow, Previous, Next };

const char* GalleryText(GalleryWord word, std::int32_t language);

}  // namespace duelboard
