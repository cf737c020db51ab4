#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "win32/handles.h"

namespace voltarix {

/// The byte that the holder of a file keeps locked. Windows sees a held file by its sharing, but between Wine
/// sessions only byte locks are seen, so the lock tells every program that the file is in use.
inline constexpr DWORD kHeldByte = 0x7FFFFFFF;

/// A temporary file of this program's own, held from its making to its erasure, so that no other program
/// takes its name or erases it meanwhile; others can read it only if they share its erasure. A program that
/// dies lets go of its files, and the next start-up erases them.
class HeldFile {
 public:
  enum class State { kHeld, kInUse, kFailed };

  /// Makes the file, or takes an ordinary file of that name that no running program holds and empties it;
  /// never through a link. Otherwise the state tells whether another program holds it, and FERROR() why it
  /// failed.
  explicit HeldFile(std::string path);

  State state() const { return state_; }
  const std::string& path() const { return path_; }

  /// Makes `bytes` its whole content. GetLastError() tells a failure.
  [[nodiscard]] bool write(std::string_view bytes);

  /// Erases the file and lets go of it. A second call does nothing.
  bool erase();

 private:
  std::string path_;
  OwnedHandle file_;
  State state_ = State::kFailed;
};

/// Erases a file of the folder's own, as FERASE does, unless a running program holds it as a HeldFile.
bool erase_unless_held(const std::string& name);

}  // namespace voltarix
