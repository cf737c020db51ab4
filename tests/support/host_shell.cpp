#include "tests/support/host_shell.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "tests/support/scratch_folder.h"

#ifdef _WIN32
#include <windows.h>

#include <array>
#endif

namespace voltarix::test {
namespace {

#ifdef _WIN32

template <typename Function>
Function* wine_entry(const char* module, const char* name) {
  const FARPROC entry = GetProcAddress(GetModuleHandleA(module), name);
  if (entry == nullptr) throw std::runtime_error("this test needs Wine");
  return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(entry));
}

std::string host_name(const std::filesystem::path& path) {
  char* name = wine_entry<char*(const wchar_t*)>("kernel32", "wine_get_unix_file_name")(path.c_str());
  if (name == nullptr) throw std::runtime_error("no host name for " + path.string());
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

int run_shell(const std::string& script) {
  const std::array<const char*, 4> arguments = {"/bin/sh", "-c", script.c_str(), nullptr};
  return wine_entry<int WINAPI(const char* const*, int)>("ntdll", "__wine_unix_spawnvp")(arguments.data(),
                                                                                         TRUE);
}

#else

std::string host_name(const std::filesystem::path& path) { return path.string(); }

int run_shell(const std::string& script) { return std::system(script.c_str()); }

#endif

}  // namespace

std::string shell_quoted(const std::string& text) {
  std::string result = "'";
  for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

std::string host_path(const std::string& name) {
  return shell_quoted(host_name(std::filesystem::absolute(name)));
}

std::string host_shell(const std::string& command) {
  const std::string folder = host_path(std::filesystem::current_path().string());
  const ScratchFolder capture;
  const int status = run_shell("exec >" + host_path("output") + " 2>" + host_path("errors") + "\ncd " +
                               folder + " || exit\n" + command);
  if (status != 0) throw std::runtime_error("failed: " + command + "\n" + file_bytes("errors"));
  return file_bytes("output");
}

}  // namespace voltarix::test
