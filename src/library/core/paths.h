#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace voltarix {

/// The current folder of a drive (by default the current one) between backslashes: "\APP\DATI\", or "\".
std::string CURPATH(const std::string& cDrive = "");

/// True when `cDir` can be made the current folder. The current folder stays as it is.
bool DIR(const std::string& cDir);

/// The full folder of a file, without a trailing backslash except for a root ("C:\").
std::string FULLPATH(const std::string& cFile);

/// True for a valid short base name: up to eight plain characters, no extension, no device name.
bool FNAME(std::string_view cName);

/// True for a valid long file name without a folder.
bool LFNFNAME(std::string_view cName);

/// `cPath` in exactly `nLen` characters, with "..." for the folders that do not fit.
std::string SHORTPATH(std::string_view cPath, std::size_t nLen);

/// The names of the files, hidden ones too, that match each mask in turn.
std::vector<std::string> WILDEXP(const std::vector<std::string>& aMasks);

}  // namespace voltarix
