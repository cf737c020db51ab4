#include "tests/support/folder_link.h"

#include <windows.h>

#include <stdexcept>

#include "tests/support/host_shell.h"

namespace voltarix::test {

// Wine makes neither symbolic links nor junctions (CreateSymbolicLinkW answers success and makes nothing;
// FSCTL_SET_REPARSE_POINT is not supported), but it shows a link of the host's as Windows shows a symbolic
// link to a folder.
void make_folder_link(const std::string& link, const std::string& target) {
  host_shell("ln -s " + host_path(target) + " " + host_path(link));
  constexpr DWORD kFolderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  const DWORD attributes = GetFileAttributesA(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & kFolderLink) != kFolderLink)
    throw std::runtime_error(link + " is not shown as a link to a folder");
}

}  // namespace voltarix::test
