#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Command files, by which a program asks the server companion for work: the format, for both sides, and the
// senders. Every file lies in the current folder. The protocol is told in docs/command-files.md.

namespace voltarix {

enum class Command { kSetView, kReindex, kUpdateDb, kSincWeb, kUpdate };

/// What the name of every pending command file matches.
inline constexpr const char* kPendingCommands = "CMD_*.INI";

/// The most bytes that the server reads of a command file. A requester's stays far below: 65,533 work areas,
/// each with a table and two bags on paths of 259 characters and an alias of ten, come to 55 MB.
inline constexpr std::size_t kLargestCommandFile = 64 * 1024 * 1024;

/// The most line ends, a CR and an LF each counting as one, that the server reads in a command file. A
/// requester ends each line with both and writes at least nine bytes a line, so it stays below; a file with a
/// key on every other byte would cost the reader many times its size in memory.
inline constexpr std::size_t kMostCommandLineEnds = kLargestCommandFile / 4;

/// The highest work area that a request may list. The next one belongs to the lock table. No request lists
/// more areas than this, and the server reads none that does.
inline constexpr int kLastListedArea = 65533;

/// The most sections and keys that the server reads in a command file, lines without "=" included. 65,533
/// work areas, each with a table, an alias and 13 bags, stay below. The reader keeps some 24 bytes for each
/// however short its line, so this is what holds the memory of a file of short lines within a small part of a
/// 32-bit server's.
inline constexpr std::size_t kMostCommandNames = 1024 * 1024;

/// The most memory that the work areas of one view may hold in the server, as the table engine counts it
/// (areas_memory). A file may list 65,533 areas of a table with 2,046 fields, which would take some 10 GB;
/// the server gives such a view up once its areas hold this much.
inline constexpr std::size_t kMostViewMemory = 128 * 1024 * 1024;

/// The most that a requester's work areas may hold for it to ask the server for a view. A server of the other
/// build counts the same areas differently: at 64 bits, where pointers and sizes are twice as wide, up to
/// twice what they hold at 32. With this margin no server gives up a view that a requester has asked for.
inline constexpr std::size_t kMostMemoryToAsk = kMostViewMemory / 2;

/// A work area of the requester, for the server to open likewise.
struct ListedArea {
  int number = 0;  ///< Reads as 0 when the file gives none from 1 to kLastListedArea, or one given before.
  std::string table{};
  std::string alias{};
  std::vector<std::string> bags{};  ///< A full path for each order.
};

/// The order of a filtered view.
struct ViewOrder {
  std::string cTag{};
  std::string cKey{};
  std::string cFor{};     ///< Empty: every record that is not deleted.
  bool lCurrent = false;  ///< Built over the rows of the current order, not over the whole table.
  bool lUnique = false;
};

/// The content of a SETVIEW command.
struct ViewRequest {
  std::vector<ListedArea> areas{};
  std::string alias{};  ///< Of the area in which the order is built.
  ViewOrder order{};
};

/// The bag in which the server leaves the result of a SETVIEW.
std::string result_bag_of(const std::string& command_file);

// The requester's side. A command that cannot be written raises the file error and leaves no file. A wait
// serves window messages and has no time limit, whether or not a server runs.

/// True while "SERVER.EXE" of the current folder is in use.
bool ISSERVERRUNNING();

/// Each returns when the server has executed its command.
void CMDREINDEX();
void CMDUPDATEDB();
void CMDUPDATE();

/// Returns as soon as the command is written.
void CMDSINCWEB();

/// Whether the text of an expression would reach the server whole.
bool fits_command_file(std::string_view expression);

/// Sends a SETVIEW and waits for it. Returns the name of the result bag, which is missing if the server
/// failed.
std::string request_view(const ViewRequest& request);

// The server's side. Anyone may have written the file, and nothing that is read from it has been checked.

/// Nothing for a file with an unknown command or with none, and for one that is refused like a file without a
/// command: larger than kLargestCommandFile, with more than kMostCommandLineEnds or kMostCommandNames, with a
/// `Table` section of more than kLastListedArea keys, or one that cannot be read, also for want of memory.
std::optional<Command> read_command(const std::string& command_file);

/// Nothing for a file that read_command refuses, and for one whose texts, as they are read, would come to
/// more than the file's size: only a file that repeats a key gives one of its values more than once.
std::optional<ViewRequest> read_view_request(const std::string& command_file);

}  // namespace voltarix
