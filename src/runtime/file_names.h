#pragma once

#include <string>
#include <string_view>

namespace voltarix {

/// The drive and folder of `path`, up to and including the last separator; empty for a bare name.
inline std::string folder_part(std::string_view path) {
  const auto separator = path.find_last_of("\\/:");
  return std::string(separator == std::string_view::npos ? "" : path.substr(0, separator + 1));
}

/// `path` without its drive and folder.
inline std::string file_name_part(std::string_view path) {
  return std::string(path.substr(folder_part(path).size()));
}

/// What follows the last dot of the file name, case kept. A dot in a folder name does not count.
inline std::string CFILEEXT(std::string_view path) {
  const std::string name = file_name_part(path);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? "" : name.substr(dot + 1);
}

/// The file name without its folder and without its extension.
inline std::string CFILENOEXT(std::string_view path) {
  const std::string name = file_name_part(path);
  return name.substr(0, name.rfind('.'));
}

/// Appends `extension` (with its dot) unless the file name has a dot: "NET." stays without one.
inline std::string with_default_extension(std::string_view path, std::string_view extension) {
  const bool has_dot = file_name_part(path).find('.') != std::string::npos;
  return std::string(path).append(has_dot ? "" : extension);
}

}  // namespace voltarix
