#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A drive is named like "A:"; the empty text is the current one. The four tests release the system lock
// before they tell the user what is wrong, and leave it to their caller to give up.

namespace voltarix {

enum class DiskKind { kAll = 0, kFloppy = 1, kOther = 2 };

/// The drives that are there, in letter order. Floppy and CD-ROM drives are listed without a disk too.
std::vector<std::string> ADISK(DiskKind nType = DiskKind::kAll);

/// True when the drive's current folder can be entered.
bool ISREADY(const std::string& cDrive, bool lMsg = true);

/// True when no file can be made in the drive's current folder, or the drive is not ready.
bool ISPROTECTED(const std::string& cDrive);

inline constexpr std::uint64_t kDefaultFreeBytes = 8192;

/// True when fewer than `nBytes` are free, or the drive is not ready. An empty `cDrive` is not tested.
bool ISFULL(const std::string& cDrive, std::uint64_t nBytes = kDefaultFreeBytes);

/// True when the file exists and may not be written. One that is merely in use is not read-only.
bool ISREADONLY(const std::string& cFile);

}  // namespace voltarix
