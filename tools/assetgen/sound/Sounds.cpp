#include "tools/assetgen/sound/Sounds.h"

namespace assetgen {

bool writeSounds(const std::string&) { return true; }

}  // namespace assetgen
