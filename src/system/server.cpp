#include "system/server.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <set>
#include <stdexcept>

#include "controls/status_bar.h"
#include "kit/menu.h"
#include "kit/timer.h"
#include "kit/tray_icon.h"
#include "library/core/error_handler.h"
#include "library/core/lifecycle.h"
#include "library/data/order_bags.h"
#include "library/data/shared_access.h"
#include "library/data/views.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/file_names.h"
#include "runtime/text.h"
#include "system/command_file.h"
#include "tables/commands.h"
#include "win32/file_use.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr const char* kIconName = "ICONA";
constexpr const char* kUpdater = "UPDSERVER.EXE";
constexpr int kPollMilliseconds = 100;
constexpr std::size_t kLongestPath = 32768;

/// Without size and far off the screen: only the tray icon is ever seen.
constexpr RECT kOutOfSight{.left = 8000, .top = 16000, .right = 8000, .bottom = 16000};

std::string server_title(const std::string& name) {
  std::string shown = LOWER(name);
  if (!shown.empty()) shown.front() = UPPER(shown.front());
  return "Server " + shown + " " + current_folder();
}

/// A view whose areas would hold more than kMostViewMemory is given up as soon as they come to that. `held`
/// is what the areas opened before this one hold.
void require_room(std::size_t held) {
  if (held + area_memory() > kMostViewMemory) throw Break{};
}

/// Returns what the area holds.
std::size_t open_area(const ListedArea& area, std::size_t held) {
  if (area.number == 0) throw Break{};
  DBSELECTAREA(area.number);
  DBOPEN(area.table, {.cAlias = area.alias, .lShared = true});
  require_room(held);
  // A bag that is out of this machine's reach was copied into the shared folder.
  for (const std::string& bag : area.bags) {
    ORDADD(file_exists(bag) ? bag : file_name_part(bag));
    require_room(held);
  }
  return area_memory();
}

/// Nobody is there to answer a message box, and the requester would wait for as long as it stood.
Value break_without_message(const Error& error) {
  if (const std::optional<Value> answer = harmless_error_answer(error)) return *answer;
  throw Break{};
}

/// Closes what a view that failed had opened, and takes away what it had built of its result.
void give_up_view(const std::string& result) noexcept {
  try {
    CLOSEALL();
  } catch (...) {
    // A table whose last changes cannot be written is closed all the same; the server wrote none.
  }
  try {
    DELETEINDEX(result);
  } catch (...) {
    // It stays, and the requester, who takes no older bag for its result, erases it.
  }
}

void build_view(const std::string& command_file, const std::string& result) {
  // Left by a server that ended in the middle of this command.
  DELETEINDEX(result);
  const std::optional<ViewRequest> request = read_view_request(command_file);
  // Refused as it was read: it is deleted unrun, like a file without a command.
  if (!request) return;
  std::size_t held = 0;
  for (const ListedArea& area : request->areas) held += open_area(area, held);
  DBSELECTAREA(request->alias);
  build_view_order(result, request->order);
  CLOSEALL();
}

/// The requester learns of a failure by finding no result. Whatever fails, memory and open files included,
/// ends the command and not the server.
void build_requested_view(const std::string& command_file) {
  const ScopedErrorHandler unattended(break_without_message);
  const std::string result = result_bag_of(command_file);
  try {
    build_view(command_file, result);
  } catch (const Break&) {
    give_up_view(result);
  } catch (const std::exception&) {
    give_up_view(result);
  }
}

/// A program that serves views alone may supply none of the three routines. Our texts fail to compile only
/// for want of their routine, and the command is then one that this program does not know.
std::optional<Expression> host_call(const char* block) {
  const ScopedErrorHandler unknown_routine([](const Error& /*error*/) -> Value { throw Break{}; });
  try {
    return Expression(block, Origin::kProgram);
  } catch (const Break&) {
    return std::nullopt;
  }
}

/// The routine's own messages and the error handler's are shown, but whatever fails in it, memory and open
/// files included, ends the command and not the server. What the routine opened stays open, as it does in
/// any program after a BREAK: a program with a user context keeps its lock table.
void call_host(const char* block) {
  const std::optional<Expression> call = host_call(block);
  if (!call) return;
  try {
    call->evaluate();
  } catch (const Break&) {
    // Abandoned, as the error handler's message, if any, said.
  } catch (const std::exception&) {
    // Abandoned likewise.
  }
}

void execute(Command command, const std::string& command_file, const std::string& base_name) {
  switch (command) {
    case Command::kSetView:
      build_requested_view(command_file);
      break;
    case Command::kReindex:
      call_host("{ || Manutenzione( .F. ) }");
      break;
    case Command::kUpdateDb:
      call_host("{ || AggiornaDatabase() }");
      break;
    case Command::kSincWeb:
      call_host("{ || SincWeb() }");
      break;
    case Command::kUpdate:
      ShellExecuteA(nullptr, nullptr, kUpdater, base_name.c_str(), nullptr, SW_HIDE);
      break;
  }
}

/// The command files that have been executed but could not be deleted, and the links that stand for some.
using Undeleted = std::set<std::string>;

/// A file that cannot be read would pass for one without a command, and be deleted as done.
bool is_readable(const std::string& file) {
  return FOPEN(file, FileAccess::kRead, FileSharing::kDenyNone) != nullptr;
}

/// A link that the system cannot address as itself (Wine shows a link to a file as that file) is no command
/// file of this folder's: it is neither executed nor erased through, and stays.
bool is_own_file(const std::string& file) { return open_own_entry(file, FILE_READ_ATTRIBUTES) != nullptr; }

/// Executes the first pending command file, if there is one, and deletes it.
void SERVERGO(const std::string& cBaseName, Undeleted& undeleted) {
  for (const DirectoryEntry& file : DIRECTORY(kPendingCommands)) {
    const std::string& cCmdFile = file.name;
    if (undeleted.contains(cCmdFile) || !is_readable(cCmdFile)) continue;
    if (!is_own_file(cCmdFile)) {
      undeleted.insert(cCmdFile);
      continue;
    }
    const auto done = [&] {
      if (!FERASE(cCmdFile)) undeleted.insert(cCmdFile);
    };
    try {
      if (const std::optional<Command> command = read_command(cCmdFile)) {
        execute(*command, cCmdFile, cBaseName);
      }
    } catch (const Quit&) {
      // A routine that ends the program has carried out its command all the same, and a server started
      // later would run it again.
      done();
      throw;
    }
    done();
    return;
  }
}

/// The timer rests during a command, which may serve window messages.
void poll(TTimer& timer, const std::string& base_name, Undeleted& undeleted) {
  std::erase_if(undeleted,
                [](const std::string& file) { return FERASE(file) || FERROR() == ERROR_FILE_NOT_FOUND; });
  if (!file_exists(kPendingCommands)) return;
  timer.DeActivate();
  SERVERGO(base_name, undeleted);
  timer.Activate();
}

/// The program that runs, held for as long as the server runs, so that ISSERVERRUNNING of every Wine session
/// sees it in use: the loader's own hold on it, like a share mode, binds only within this session.
OwnedHandle hold_own_program() {
  std::wstring path(kLongestPath, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  OwnedHandle program = own_valid(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (program) claim_use(program.get(), FileUse::kShared);
  return program;
}

/// The pop-up menu of the tray icon, at a point of the icon's own window.
void MENUSERVER(TWindow& oWnd, const TTrayIcon& oTray, int nRow, int nCol) {
  TMenu{.aItems = {{"Chiudi", [&oWnd] { oWnd.End(); }}}, .l2007 = true}.Activate(nRow, nCol, oTray);
}

}  // namespace

void SERVER(const std::string& cName) {
  const std::string cBaseName = cName.substr(cName.rfind('\\') + 1);
  const std::string cTitle = server_title(cName);
  const OwnedHandle program = hold_own_program();

  const TIcon oIcon(kIconName);
  TWindow oWnd({.cTitle = cTitle, .bounds = kOutOfSight, .cIcon = kIconName});
  oWnd.SetColor(GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_APPWORKSPACE));
  oWnd.oMsgBar = &TMsgBar::New(oWnd, {.lClock = true, .lDate = true, .lKbd = true, .l2007 = true});

  Undeleted undeleted;
  TTimer oTimer(kPollMilliseconds, {}, oWnd);
  oTimer.bAction = [&] { poll(oTimer, cBaseName, undeleted); };
  oTimer.Activate();

  std::optional<TTrayIcon> oTray;
  const auto open_menu = [&](int nRow, int nCol) { MENUSERVER(oWnd, *oTray, nRow, nCol); };
  oWnd.Activate({.bInit = [&] { oTray.emplace(oWnd, oIcon, cTitle, open_menu); }});
}

}  // namespace voltarix
