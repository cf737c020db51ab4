/*
 * Builds the names of temporary files, aliases and view bags. Unique names come from the clock,
 * and create_unique_file settles collisions by actually creating the file.
 */
#include "library/core/names.h"

#include <windows.h>

#include <algorithm>

#include "library/core/user_context.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "tables/commands.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr int kMillisecondsPerHundredth = 10;
constexpr std::size_t kAliasDigits = 3;

}  // namespace

std::string temporary_folder() {
  std::string folder(GetEnvironmentVariableA("TEMP", nullptr, 0), '\0');
  // The first call counts the terminator and the second does not, so this resize drops it.
  folder.resize(GetEnvironmentVariableA("TEMP", folder.data(), static_cast<DWORD>(folder.size())));
  return folder + "\\";
}

std::string unique_name_at(DateTime moment) {
  // Rounds to the nearest hundredth without padding: 47 ms gives "5", 996 ms gives "100". The time
  // of day is left out, so names recur within a day.
  const int hundredths = (moment.milliseconds + kMillisecondsPerHundredth / 2) / kMillisecondsPerHundredth;
  return kTemporaryMark + DTOS(moment.date) + std::to_string(hundredths);
}

std::string GETNEWFNAME() {
  const std::string name = unique_name_at(now());
  while (unique_name_at(now()) == name) SwitchToThread();
  return name;
}

std::string create_unique_file(const std::string& prefix, const std::string& extension) {
  for (;;) {
    const std::string name = prefix + GETNEWFNAME() + extension;
    if (create_new_file(name)) return name;
    // Only a name already in use is worth another try; any other failure would repeat forever.
    if (FERROR() != ERROR_FILE_EXISTS) raise_file_error(FileAction::kCreate, name);
  }
}

std::string GETNEWALIAS() {
  const SelectedArea first_free(0);
  const std::string number = std::to_string(SELECT());
  // The width grows with the number, so no digit is cut: 7 gives "ALIAS007", 1234 gives
  // "ALIAS1234".
  return "ALIAS" + PADL(number, std::max(number.size(), kAliasDigits), '0');
}

std::string view_order_prefix() { return kTemporaryMark + std::string("VIEW"); }

std::string view_order_name(int area) { return view_order_prefix() + std::to_string(area); }

std::string view_bag_name(int area) {
  // CLOSEALL finds the bags to erase by this same folder, prefix and extension, so they must
  // change together.
  return user_context().cWorkFolder + view_order_name(area) + kBagExtension;
}

}  // namespace voltarix
