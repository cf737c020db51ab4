#include "system/command_file.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "kit/message_loop.h"
#include "library/core/names.h"
#include "runtime/file_names.h"
#include "runtime/number.h"
#include "runtime/text.h"
#include "system/file_system.h"
#include "system/ini.h"
#include "system/ini_text.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr const char* kServerProgram = "SERVER.EXE";
constexpr const char* kFilePrefix = "CMD_";
constexpr const char* kDraftExtension = ".TMP";
constexpr const char* kPendingExtension = ".INI";

struct CommandName {
  Command command;
  const char* name;
};

/// A value means the first name that it begins with, so UPDATEDB must stand before UPDATE.
constexpr std::array<CommandName, 5> kCommandNames{{
    {Command::kSetView, "SETVIEW"},
    {Command::kReindex, "REINDEX"},
    {Command::kUpdateDb, "UPDATEDB"},
    {Command::kSincWeb, "SINCWEB"},
    {Command::kUpdate, "UPDATE"},
}};

/// Where a value stands in the file.
struct Place {
  std::string_view section;
  std::string_view key;
};

constexpr Place kCommand{"Command", "Command"};
constexpr Place kSelectedAlias{"Select", "Alias"};
constexpr Place kOrderTag{"Order", "OrdTag"};
constexpr Place kOrderKey{"Order", "OrdKey"};
constexpr Place kOrderFor{"Order", "OrdFor"};
constexpr Place kOrderCurrent{"Order", "OrdCur"};
constexpr Place kOrderUnique{"Order", "OrdUni"};

// The lists. Each key is the list's name and a number; the bags have a section for each work area.
constexpr std::string_view kTables = "Table";
constexpr std::string_view kAliases = "Alias";
constexpr std::string_view kBags = "Index";

constexpr const char* kYes = "S";
constexpr const char* kNo = "N";

std::string numbered(std::string_view name, int number) { return std::string(name) + std::to_string(number); }

/// Windows would look for a bare name in its own folder.
std::string profile_path(const std::string& file) { return ".\\" + file; }

std::string pending_name_of(const std::string& draft) { return CFILENOEXT(draft) + kPendingExtension; }

/// Creates an empty draft. Its name is free only if no command that went before still goes by it.
std::string claim_draft() {
  for (;;) {
    std::string draft = create_unique_file(kFilePrefix, kDraftExtension);
    // By a listing: a network client that is told that the result is missing remembers that for seconds.
    if (DIRECTORY(CFILENOEXT(draft) + ".*").size() <= 1) return draft;
    FERASE(draft);
  }
}

/// A command being written, which the server does not see until it is sent. Unsent, it leaves no file.
class Draft {
 public:
  // Delegating, so that the destructor runs when the write fails.
  explicit Draft(Command command) : Draft() {
    write(kCommand, std::ranges::find(kCommandNames, command, &CommandName::command)->name);
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft() {
    if (!sent_) FERASE(name_);
  }

  void write(Place place, const std::string& value) const {
    if (!WRITEPPROSTRING(std::string(place.section), std::string(place.key), value, profile_path(name_))) {
      raise_file_error(FileAction::kWrite, name_, GetLastError());
    }
  }

  /// Returns the name of the pending file.
  std::string send() {
    std::string pending = pending_name_of(name_);
    sent_ = MOVEFILE(name_, pending);
    if (!sent_) raise_file_error(FileAction::kCreate, pending, GetLastError());
    return pending;
  }

 private:
  Draft() = default;

  std::string name_ = claim_draft();
  bool sent_ = false;
};

void write_area(const Draft& draft, const ListedArea& area) {
  draft.write({kTables, numbered(kTables, area.number)}, area.table);
  draft.write({kAliases, numbered(kAliases, area.number)}, area.alias);
  int order = 0;
  for (const std::string& bag : area.bags) {
    draft.write({numbered(kBags, area.number), numbered(kBags, ++order)}, bag);
  }
}

void write_order(const Draft& draft, const ViewOrder& order) {
  draft.write(kOrderTag, order.cTag);
  draft.write(kOrderKey, order.cKey);
  if (!order.cFor.empty()) draft.write(kOrderFor, order.cFor);
  draft.write(kOrderCurrent, order.lCurrent ? kYes : kNo);
  draft.write(kOrderUnique, order.lUnique ? kYes : kNo);
}

void wait_until_done(const std::string& command_file) {
  while (file_exists(command_file)) SYSREFRESH();
}

/// A command file read whole, and the size that it had.
struct CommandText {
  IniText text;
  std::size_t size = 0;
};

/// Nothing when the file cannot be read, or holds more than any requester writes.
std::optional<CommandText> read_command_file(const std::string& file) {
  std::optional<std::string> bytes = read_file(file, kLargestCommandFile);
  const auto is_line_end = [](char c) { return c == '\r' || c == '\n'; };
  if (!bytes || static_cast<std::size_t>(std::ranges::count_if(*bytes, is_line_end)) > kMostCommandLineEnds) {
    return std::nullopt;
  }
  const std::size_t size = bytes->size();
  try {
    CommandText file_text{.text = IniText(std::move(*bytes), kMostCommandNames), .size = size};
    if (file_text.text.key_count(kTables) > static_cast<std::size_t>(kLastListedArea)) return std::nullopt;
    return file_text;
  } catch (const std::length_error&) {
    return std::nullopt;  // Of more names than kMostCommandNames.
  }
}

/// Thrown when the texts read from a file come to more than its size.
struct Overdrawn {};

/// Hands out the texts of a command file, together no longer than the file. A requester's each stand in it
/// once; a file that repeats a key would have the first one's long value copied again for every repeat.
class RequestReader {
 public:
  explicit RequestReader(const CommandText& file) : file_(file.text), left_(file.size) {}

  std::string value(Place place) { return charged(file_.value(place.section, place.key)); }

  /// Views of the file's text, which cost nothing of it.
  std::vector<std::string_view> keys(std::string_view section, std::size_t most = SIZE_MAX) const {
    return file_.key_names(section, most);
  }

  std::vector<std::string> list(std::string_view section, std::size_t most = SIZE_MAX) {
    std::vector<std::string> values;
    values.reserve(std::min(most, file_.key_count(section)));
    if (most == 0) return values;
    file_.for_each_key(section, [&](std::string_view key) {
      values.push_back(value({section, key}));
      return values.size() < most;
    });
    return values;
  }

 private:
  std::string charged(std::string text) {
    if (text.size() > left_) throw Overdrawn{};
    left_ -= text.size();
    return text;
  }

  const IniText& file_;
  std::size_t left_;
};

int area_number_in(std::string_view table_key) {
  const double number = VAL(table_key.substr(std::min(table_key.size(), kTables.size())));
  return number >= 1 && number <= kLastListedArea ? static_cast<int>(number) : 0;
}

std::vector<ListedArea> read_areas(RequestReader& file) {
  const std::vector<std::string_view> tables = file.keys(kTables);
  const std::vector<std::string> aliases = file.list(kAliases, tables.size());
  std::vector<ListedArea> areas;
  std::vector<bool> listed(kLastListedArea + 1);
  for (const std::string_view key : tables) {
    int number = area_number_in(key);
    // No requester lists an area twice. A file that repeated one and its bags would take a time that grows
    // with their product, so the repeat is refused like an area without a number, and no bags are read for
    // it.
    if (number != 0 && listed[number]) number = 0;
    listed[number] = true;
    areas.push_back({.number = number,
                     .table = file.value({kTables, key}),
                     .alias = areas.size() < aliases.size() ? aliases[areas.size()] : "",
                     .bags = number == 0 ? std::vector<std::string>{} : file.list(numbered(kBags, number))});
  }
  return areas;
}

}  // namespace

std::string result_bag_of(const std::string& command_file) {
  return CFILENOEXT(command_file) + kBagExtension;
}

bool ISSERVERRUNNING() {
  return !FOPEN(kServerProgram, FileAccess::kWrite, FileSharing::kExclusive) &&
         FERROR() == ERROR_SHARING_VIOLATION;
}

void CMDREINDEX() { wait_until_done(Draft(Command::kReindex).send()); }

void CMDUPDATEDB() { wait_until_done(Draft(Command::kUpdateDb).send()); }

void CMDUPDATE() { wait_until_done(Draft(Command::kUpdate).send()); }

void CMDSINCWEB() { Draft(Command::kSincWeb).send(); }

bool fits_command_file(std::string_view expression) {
  const auto is_control = [](unsigned char character) { return character < ' '; };
  // Windows takes the blanks off the ends of a value, and then a pair of quotes, also those of two literals.
  const std::string bare = ALLTRIM(expression);
  const bool quoted = (bare.starts_with('"') || bare.starts_with('\'')) && bare.ends_with(bare.front());
  return expression.size() <= kMaxProfileValue && bare.size() == expression.size() && !quoted &&
         std::ranges::none_of(expression, is_control);
}

std::string request_view(const ViewRequest& request) {
  Draft draft(Command::kSetView);
  for (const ListedArea& area : request.areas) write_area(draft, area);
  draft.write(kSelectedAlias, request.alias);
  write_order(draft, request.order);
  const std::string command_file = draft.send();
  wait_until_done(command_file);
  return result_bag_of(command_file);
}

std::optional<Command> read_command(const std::string& command_file) {
  try {
    const std::optional<CommandText> file = read_command_file(command_file);
    if (!file) return std::nullopt;
    const std::string value = file->text.value(kCommand.section, kCommand.key);
    for (const auto& [command, name] : kCommandNames) {
      if (prefix_equal(value, name)) return command;
    }
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

std::optional<ViewRequest> read_view_request(const std::string& command_file) {
  try {
    const std::optional<CommandText> file = read_command_file(command_file);
    if (!file) return std::nullopt;
    RequestReader reader(*file);
    const auto value = [&](Place place) { return reader.value(place); };
    return ViewRequest{.areas = read_areas(reader),
                       .alias = value(kSelectedAlias),
                       .order = {.cTag = value(kOrderTag),
                                 .cKey = value(kOrderKey),
                                 .cFor = value(kOrderFor),
                                 .lCurrent = prefix_equal(value(kOrderCurrent), kYes),
                                 .lUnique = prefix_equal(value(kOrderUnique), kYes)}};
  } catch (const Overdrawn&) {
    return std::nullopt;
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace voltarix
