#include "tests/support/folder_link.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "tests/support/host_shell.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/wait_for.h"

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

void make_file_link(const std::string& link, const std::string& target) {
  host_shell("ln -s " + host_path(target) + " " + host_path(link));
  const DWORD attributes = GetFileAttributesA(link.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    throw std::runtime_error(link + " is not shown as a file");
}

void make_dangling_link(const std::string& link, const std::string& missing) {
  if (GetFileAttributesA(missing.c_str()) != INVALID_FILE_ATTRIBUTES)
    throw std::runtime_error(missing + " exists");
  // The host's name of a missing file is known only in a folder that exists.
  std::filesystem::create_directories(std::filesystem::absolute(missing).parent_path());
  host_shell("ln -s " + host_path(missing) + " " + host_path(link));
  if (host_shell("test -L " + host_path(link) + " && echo link") != "link\n")
    throw std::runtime_error(link + " is not a link");
}

std::string make_deep_folder_link(const std::string& link, const std::string& root, std::size_t length) {
  std::filesystem::create_directories(root);
  std::string path = std::filesystem::absolute(root).string();
  std::string below;
  while (path.size() < length) {
    const std::string part(100, static_cast<char>('a' + below.size() % 26));
    path += "\\" + part;
    below += (below.empty() ? "" : "/") + part;
  }
  // Windows makes no folder of such a path by its name.
  host_shell("mkdir -p " + host_path(root) + "/" + below);
  make_folder_link(link, path);
  return path;
}

LinkSwapper::LinkSwapper(const std::string& name, const std::string& target, const std::string& content)
    : stop_(name + ".stop"), done_(name + ".done") {
  const std::string script = name + ".py";
  put_file(script,
           "import os, sys, time\n"
           "name, target, content, stop, done = sys.argv[1:6]\n"
           "content = open(content, 'rb').read()\n"
           "deadline = time.monotonic() + 300\n"
           "while not os.path.exists(stop) and time.monotonic() < deadline:\n"
           "    os.symlink(target, name + '.link')\n"
           "    os.replace(name + '.link', name)\n"
           "    with open(name + '.file', 'wb') as f:\n"
           "        f.write(content)\n"
           "    os.replace(name + '.file', name)\n"
           "open(done, 'w').close()\n");
  put_file(name + ".content", content);
  put_file(name, content);
  host_shell("/usr/bin/python3 " + host_path(script) + " " + host_path(name) + " " + host_path(target) + " " +
             host_path(name + ".content") + " " + host_path(stop_) + " " + host_path(done_) +
             " </dev/null >/dev/null 2>&1 &");
}

LinkSwapper::~LinkSwapper() {
  put_file(stop_, "");
  if (!wait_for([&] { return GetFileAttributesA(done_.c_str()) != INVALID_FILE_ATTRIBUTES; }))
    std::fprintf(stderr, "the swapping of links did not end\n");
}

LinkTarget::LinkTarget(std::string path, DWORD attributes, const std::string& content)
    : path_(std::move(path)) {
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
  put_file(path_, content.empty() ? "kept by its owner: " + path_ : content);
  if (!SetFileAttributesA(path_.c_str(), attributes)) throw std::runtime_error("cannot set attributes");
  first = state();
}

std::string LinkTarget::state() const {
  const DWORD attributes = GetFileAttributesA(path_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "missing";
  return file_bytes(path_) + ", attributes " + std::to_string(attributes);
}

}  // namespace voltarix::test
