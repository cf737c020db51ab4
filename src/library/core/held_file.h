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
  /// kTaken: the name is not this program's to use, and another may be: a running program holds that file, or
  /// what lies there is no ordinary file that may be written (a folder, a read-only file, a link).
  /// kFailed: nothing can be made there, as in a folder that is missing or may not be written.
  enum class State { kHeld, kTaken, kFailed };

  /// Makes the file, or takes an ordinary file of that name that no running program holds and empties it;
  /// never through a link, and never one that another program erases meanwhile. Otherwise the state tells
  /// why not, and FERROR() how it failed.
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
