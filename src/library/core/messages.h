#pragma once

#include <functional>
#include <optional>
#include <string>

namespace voltarix {

/// The kinds of message box. All but the first sound a tone.
enum MessageKind : int {
  kMessageInfo = 1,
  kMessageOkCancel = 2,
  kMessageYesNoCancel = 3,
  kMessageYesNo = 4,
  kMessageNoYes = 5,  ///< Yes and No, with No as the default.
  kMessageStop = 6,   ///< OK and Cancel under the stop icon.
};

/// The user's answer: true for OK and for Yes.
struct MessageAnswer {
  int button = 0;  ///< IDOK, IDCANCEL, IDYES or IDNO; 0 when nothing was asked.
  explicit operator bool() const;
};

/// A request to the single modeless wait box.
struct WaitBoxOptions {
  std::string cTitle = "Attendere";
  bool lSetMsg = false;  ///< Replaces the text of the open box, which grows when the text needs more room.
  /// With `nMin`, the box that is opened has a progress bar.
  std::optional<int> nMin = {};
  int nMax = 100;
  std::optional<int> nPos = {};  ///< Moves the progress bar of the open box.
  bool lPrint = false;           ///< Opens the form that counts printed pages.
  bool lNextPage = false;        ///< Counts one more page in it.
};

// In every text a ";" is a line break, and OEM letters are converted. Every call serves pending messages.

/// Closes the wait box, then shows a modal message and waits for the answer. An unknown kind shows nothing. A
/// word longer than a line of 80 characters, as a path may be, is broken after its last backslash that fits.
MessageAnswer POPMSG(const std::string& cMsg, int nType, const std::string& cTitle = "Attenzione");

/// Opens the wait box, which disables the active window, or changes the open one. A request to open a
/// second box does nothing.
void POPMSG(const std::string& cMsg, const WaitBoxOptions& options = {});

/// The same without a text, for the page counter: `POPMSG({.lPrint = true})`, `POPMSG({.lNextPage = true})`.
/// With neither of the two, it closes the wait box.
void POPMSG(const WaitBoxOptions& options = {});

/// The text that the wait box was opened with; nothing when no box is open, or it counts pages.
std::optional<std::string> CURMSG();

/// Closes the wait box without serving messages, and so without throwing: for destructors and shut-down.
void close_wait_box() noexcept;

/// Runs `work` under a wait box, which is closed on every way out.
void under_wait_box(const std::string& text, const WaitBoxOptions& options,
                    const std::function<void()>& work);

}  // namespace voltarix
