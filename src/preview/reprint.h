#pragma once

#include <optional>
#include <string>

namespace voltarix {

class TPrinter;

struct ReprintOrder {
  std::string printer;
  int first_page = 1;
  int last_page = 1;
  int copies = 1;
};

/// Shows the dialog that asks for printer, pages and copies. Nothing when the user cancels.
std::optional<ReprintOrder> ask_reprint(const std::string& printer, int shown_page, int page_count);

/// Prints recorded pages of a job as one document of collated copies, each page stretched to the printable
/// area of the chosen printer. Failures are told to the user; a Break ends the printing and goes no further.
void reprint(const TPrinter& job, const ReprintOrder& order);

}  // namespace voltarix
