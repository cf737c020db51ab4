#include "library/data/shared_access.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>

#include "kit/message_loop.h"
#include "kit/tone.h"
#include "library/core/disks.h"
#include "library/core/messages.h"
#include "runtime/error.h"
#include "runtime/file_names.h"
#include "runtime/text.h"
#include "win32/files.h"

namespace voltarix {
namespace {

constexpr std::chrono::seconds kSilentWait{3};
constexpr int kRefusalPitch = 440;

struct TablePassword {
  std::string cTablePassword;
  std::vector<std::string> aPasswordTables;  ///< Empty: every table.

  bool applies_to(const std::string& file) const {
    const auto names_it = [&](const std::string& listed) {
      return prefix_equal(listed, file_name_part(file));
    };
    return !cTablePassword.empty() &&
           (aPasswordTables.empty() || std::ranges::any_of(aPasswordTables, names_it));
  }
};

TablePassword table_password;

/// Keeps the active window disabled while it lives.
class DisabledActiveWindow {
 public:
  DisabledActiveWindow() : window_(GetActiveWindow()) { EnableWindow(window_, FALSE); }
  ~DisabledActiveWindow() { EnableWindow(window_, TRUE); }
  DisabledActiveWindow(const DisabledActiveWindow&) = delete;
  DisabledActiveWindow& operator=(const DisabledActiveWindow&) = delete;

 private:
  HWND window_;
};

/// There is only one wait box, so the caller's makes way for that of `wait`. A BREAK abandons the caller's
/// operation too, and its box is then not brought back.
void with_wait_box_set_aside(const std::function<void()>& wait) {
  const std::string text = CURMSG().value_or("");
  // Closed without serving messages, so that `wait` still finds active the window that the box gave back. A
  // message served in between can hand the foreground elsewhere (another program taking it, a focus event
  // that the display delivers late), and that window would then be left enabled during the wait.
  if (!is_blank(text)) close_wait_box();
  wait();
  if (!is_blank(text)) POPMSG(text);
}

/// 0 at the end of file, whose number the next append gives to a real record.
int current_record() { return DBEOF() ? 0 : RECNO(); }

/// Showing a box serves messages, and a browse that repaints then moves off a record that is none of its
/// rows. Unless the table goes back, another record is locked and changed.
void return_to(int record) {
  if (current_record() != record) DBGOTO(record);
}

void retry_until_granted(const std::function<bool()>& attempt) {
  const auto silent_until = std::chrono::steady_clock::now() + kSilentWait;
  do {
    if (attempt()) return;
  } while (std::chrono::steady_clock::now() < silent_until);

  int record = current_record();
  with_wait_box_set_aside([&] {
    under_wait_box("Il sistema è momentaneamente occupato...", {}, [&] {
      return_to(record);
      while (!attempt()) SwitchToThread();
      record = current_record();
    });
  });
  return_to(record);
}

bool try_to_open(const std::string& file, const UseOptions& options) {
  DBUSEAREA(file, options);
  if (NETERR() || !USED()) return false;
  if (table_password.applies_to(file)) set_table_password(table_password.cTablePassword);
  return true;
}

}  // namespace

void DBOPEN(const std::string& cFile, const UseOptions& options) {
  if (try_to_open(cFile, options)) return;
  const auto keep_trying = [&] {
    while (!try_to_open(cFile, options)) SYSREFRESH();
  };
  with_wait_box_set_aside([&] {
    const DisabledActiveWindow window;
    if (options.lShared) {
      under_wait_box("E' in corso un'operazione di sistema...", {}, keep_trying);
    } else {
      under_wait_box("Spegnere tutti i terminali...", {.cTitle = "Attenzione"}, keep_trying);
    }
  });
}

void DBLOCK(bool lRecord) { retry_until_granted(lRecord ? RLOCK : FLOCK); }

void DBAPP() {
  DBLOCK(false);
  retry_until_granted([] {
    DBAPPEND();
    return !NETERR();
  });
  DBLOCK(true);
}

void DBDEL(bool lCommit) {
  if (DBEOF()) return;
  const int doomed = RECNO();
  DBLOCK(false);
  DBSKIP(1);
  const int following = RECNO();
  // By number: skipping back lands on another record if this one has become hidden meanwhile.
  DBGOTO(doomed);
  DBDELETE();
  if (lCommit) {
    DBCOMMIT();
    DBSKIP(0);
  }
  DBGOTO(following);
  DBUNLOCK();
}

bool DELREC() {
  if (DBEOF()) {
    TONE(kRefusalPitch, 1);
    return false;
  }
  const int record = current_record();
  if (!POPMSG("Confermi la cancellazione?", kMessageOkCancel) || ISPROTECTED(current_drive())) return false;
  return_to(record);
  DBDEL();
  return true;
}

bool NETUSED(const std::string& cFile) {
  const std::string file = CFILEEXT(cFile).empty() ? cFile + ".DBF" : cFile;
  return file_exists(file) && !FOPEN(file, FileAccess::kRead, FileSharing::kExclusive);
}

std::string SETPASSWORD(const std::optional<std::string>& cPassword, std::vector<std::string> aTables) {
  if (cPassword) table_password = {*cPassword, std::move(aTables)};
  return table_password.cTablePassword;
}

}  // namespace voltarix
