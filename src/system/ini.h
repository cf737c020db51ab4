#pragma once

#include <cstddef>
#include <string>
#include <vector>

// INI files and the Windows profile. Name a file of the current folder ".\NAME": Windows looks for a bare
// name in its own folder.

namespace voltarix {

/// The longest value that GETPVPROFSTRING and GETPROFSTRING give back whole.
inline constexpr std::size_t kMaxProfileValue = 4094;

/// The value of a key, or `cDefault` when the file, the section or the key is absent.
std::string GETPVPROFSTRING(const std::string& cSection, const std::string& cKey, const std::string& cDefault,
                            const std::string& cIni);

/// Writes one key, creating the file and the section when needed. False when it could not be written.
[[nodiscard]] bool WRITEPPROSTRING(const std::string& cSection, const std::string& cKey,
                                   const std::string& cValue, const std::string& cIni);

/// The key names of a section, in file order.
std::vector<std::string> GETPVPROFSECTION(const std::string& cSection, const std::string& cIni);

/// The section names of a file, in file order.
std::vector<std::string> GETPVPROFSECTIONNAMES(const std::string& cIni);

/// The value of a key of the Windows profile (WIN.INI), or `cDefault` when it is absent.
std::string GETPROFSTRING(const std::string& cSection, const std::string& cKey,
                          const std::string& cDefault = "");

/// The key names of a section of the Windows profile, such as the printers under "Devices".
std::vector<std::string> profile_keys(const std::string& section);

}  // namespace voltarix
