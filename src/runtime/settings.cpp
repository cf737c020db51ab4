#include "runtime/settings.h"

namespace voltarix {

Settings& settings() {
  static Settings current;
  return current;
}

}  // namespace voltarix
