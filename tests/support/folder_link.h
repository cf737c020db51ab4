#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace voltarix::test {

/// Makes `link` a link to the folder `target`, which Windows shows as a folder with the reparse-point
/// attribute. Throws when it cannot.
void make_folder_link(const std::string& link, const std::string& target);

/// Makes `link` a host link to the file `target`, which Wine 8.0 shows as that file itself (its attributes,
/// no reparse bit). Throws when it cannot.
void make_file_link(const std::string& link, const std::string& target);

/// Makes `link` a host link to `missing`, which does not exist. Wine neither lists nor opens it. Throws when
/// it cannot, or when `missing` exists.
void make_dangling_link(const std::string& link, const std::string& missing);

/// Makes `link` a link to a new folder inside `root` whose full path is at least `length` characters long, in
/// folders of 100 characters, as a data folder on a deep mount is. Returns that folder's path. Throws when it
/// cannot.
std::string make_deep_folder_link(const std::string& link, const std::string& root, std::size_t length);

/// Puts, for as long as it lives, a host link to `target` and an ordinary file of `content` under `name` in
/// turn, each in one step and as fast as the host can, as someone who may write in a shared folder could: a
/// call that checks a name and then lets a writer open it by that name is caught in between.
class LinkSwapper {
 public:
  LinkSwapper(const std::string& name, const std::string& target, const std::string& content);
  LinkSwapper(const LinkSwapper&) = delete;
  LinkSwapper& operator=(const LinkSwapper&) = delete;
  /// Stops the swapping and waits for it to end. `name` is then either.
  ~LinkSwapper();

 private:
  std::string stop_;
  std::string done_;
};

/// A file outside the folder under test, with content and attributes of its own, for a link to lead to.
class LinkTarget {
 public:
  /// Makes `path`, and its folder when missing, with `attributes` (read-only, hidden...) and `content`, or
  /// else a content of its own.
  explicit LinkTarget(std::string path, DWORD attributes = FILE_ATTRIBUTE_NORMAL,
                      const std::string& content = "");

  const std::string& path() const { return path_; }

  /// Its content and attributes now, to compare with `first`.
  std::string state() const;

  /// Its content and attributes when it was made.
  std::string first;

 private:
  std::string path_;
};

}  // namespace voltarix::test
