#include "play/PlayTags.h"

#include <algorithm>
#include <iterator>

namespace bb {

bool isCountableBrickTag(std::string_view tag) {
  return std::find(std::begin(kCountableBrickTags), std::end(kCountableBrickTags), tag) !=
         std::end(kCountableBrickTags);
}

}  // namespace bb
