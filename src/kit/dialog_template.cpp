#include "kit/dialog_template.h"

#include <cstring>

#include "kit/font.h"
#include "win32/code_page.h"

namespace voltarix {
namespace {

constexpr WORD kFontPoints = 8;

/// The second word of an extended template; its two styles stand further on, and in the other order.
constexpr WORD kExtendedSignature = 0xFFFF;

void append_long(DialogTemplate& words, DWORD number) {
  words.insert(words.end(), {LOWORD(number), HIWORD(number)});
}

void append_text(DialogTemplate& words, const std::string& text) {
  const std::wstring wide = to_wide(text);
  words.insert(words.end(), wide.begin(), wide.end());
  words.push_back(0);
}

void change_bits(DialogTemplate& words, std::size_t at, DWORD remove, DWORD add) {
  const DWORD bits = (static_cast<DWORD>(MAKELONG(words[at], words[at + 1])) & ~remove) | add;
  words[at] = LOWORD(bits);
  words[at + 1] = HIWORD(bits);
}

}  // namespace

DialogTemplate load_template(const std::string& resource) {
  HRSRC found = FindResourceA(nullptr, resource.c_str(), RT_DIALOG);
  if (found == nullptr) return {};
  const DWORD size = SizeofResource(nullptr, found);
  DialogTemplate words((size + 1) / sizeof(WORD));
  std::memcpy(words.data(), LockResource(LoadResource(nullptr, found)), size);
  return words;
}

DialogTemplate make_template(DWORD style, const std::vector<DialogTemplate>& items) {
  DialogTemplate words;
  append_long(words, style | DS_SETFONT);
  append_long(words, 0);  // extended style
  words.push_back(static_cast<WORD>(items.size()));
  words.insert(words.end(), {0, 0, 0, 0});  // position and size
  words.insert(words.end(), {0, 0, 0});     // menu, window class and caption
  words.push_back(kFontPoints);
  append_text(words, GETSYSFONT());
  for (const DialogTemplate& item : items) {
    if (words.size() % 2 != 0) words.push_back(0);  // An item starts on a four-byte boundary.
    words.insert(words.end(), item.begin(), item.end());
  }
  return words;
}

DialogTemplate template_item(const std::string& window_class, const std::string& caption, DWORD style, int id,
                             const RECT& bounds) {
  DialogTemplate words;
  append_long(words, style);
  append_long(words, 0);  // extended style
  for (const LONG number :
       {bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top}) {
    words.push_back(static_cast<WORD>(number));
  }
  words.push_back(static_cast<WORD>(id));
  append_text(words, window_class);
  append_text(words, caption);
  words.push_back(0);  // creation data
  return words;
}

void change_style(DialogTemplate& dialog, const StyleChange& change) {
  const bool extended = dialog[1] == kExtendedSignature;
  change_bits(dialog, extended ? 6 : 0, change.remove, change.add);
  change_bits(dialog, extended ? 4 : 2, 0, change.add_extended);
}

}  // namespace voltarix
