#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace voltarix {

/// A dialog template in memory, as CreateDialogIndirect reads it.
using DialogTemplate = std::vector<WORD>;

/// A copy of a dialog resource of the program; empty when there is none of that name.
DialogTemplate load_template(const std::string& resource);

/// A template in the system's dialog font, without size or caption.
DialogTemplate make_template(DWORD style, const std::vector<DialogTemplate>& items);

/// One control of a template.
DialogTemplate template_item(const std::string& window_class, const std::string& caption, DWORD style, int id,
                             const RECT& bounds);

struct StyleChange {
  DWORD remove = 0;
  DWORD add = 0;
  DWORD add_extended = 0;
};

void change_style(DialogTemplate& dialog, const StyleChange& change);

}  // namespace voltarix
