#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "print/printer.h"
#include "print/word_wrap.h"

namespace voltarix {

/// Breaks a text into lines for PRINTTXT, each at most `nLen` columns wide in this font; by default they
/// fill the page between two margins. The last line of each paragraph ends with the paragraph mark.
std::vector<std::string> AMEMOLINE(std::string_view cText, std::optional<double> nLen, const TPrinter& oPrn,
                                   const TFont& oFont);

/// Prints a text as a document of its own on the current printer, 58 lines a page. Each entry of `aHeader`
/// is a list of expressions, whose values make one line at the top of every page; an empty entry leaves its
/// line blank. The entries are trusted as the program's own text. `lFooter` numbers the pages.
void MEMOPRT(std::string_view cText, const std::string& cDocument,
             const std::vector<std::string>& aHeader = {}, bool lFooter = false);

}  // namespace voltarix
