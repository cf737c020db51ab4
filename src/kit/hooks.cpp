#include "kit/hooks.h"

namespace voltarix {

KitHooks& kit_hooks() {
  static KitHooks hooks;
  return hooks;
}

std::string kit_text(const std::string& text) {
  return kit_hooks().KITSTRING ? kit_hooks().KITSTRING(text) : text;
}

}  // namespace voltarix
