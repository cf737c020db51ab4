#include "library/core/messages.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>
#include <utility>

#include "kit/message_loop.h"
#include "kit/tone.h"
#include "library/core/wait_box.h"
#include "runtime/text.h"
#include "win32/code_page.h"

namespace voltarix {
namespace {

constexpr int kToneHertz = 880;
constexpr int kToneTicks = 1;

/// By kind, from kMessageInfo on.
constexpr std::array<UINT, kMessageStop> kStyles{
    MB_OK | MB_ICONINFORMATION,
    MB_OKCANCEL | MB_ICONQUESTION,
    MB_YESNOCANCEL | MB_ICONQUESTION,
    MB_YESNO | MB_ICONQUESTION,
    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
    MB_OKCANCEL | MB_ICONSTOP,
};

std::unique_ptr<TMsgBox> oMsgBox;
std::optional<std::string> cBoxText;

std::string prepare_text(const std::string& text) { return STRTRAN(to_windows_text(text), ";", "\r\n"); }

/// A message box is as wide as its longest word, and a long path is one word: a run of characters without a
/// blank that is longer than a line is broken into lines, each after its last backslash where it has one.
std::string break_long_words(std::string_view text) {
  constexpr std::size_t kLongestLine = 80;
  std::string broken;
  std::size_t column = 0;  // Where the text goes on in its line.
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t blank = text.find_first_of(" \t\r\n", start);
    std::string_view word = text.substr(start, blank == std::string_view::npos ? blank : blank - start);
    while (word.size() > kLongestLine && column + word.size() > kLongestLine) {
      const std::size_t room = kLongestLine - std::min(column, kLongestLine);
      const std::size_t backslash = word.substr(0, room).rfind('\\');
      // Where the line has no room for a piece, the word starts the next one.
      const std::size_t cut = backslash != std::string_view::npos ? backslash + 1 : column == 0 ? room : 0;
      broken.append(word.substr(0, cut)).append("\r\n");
      word.remove_prefix(cut);
      column = 0;
    }
    broken.append(word);
    column += word.size();
    if (blank == std::string_view::npos) break;
    broken += text[blank];
    column = text[blank] == '\n' ? 0 : column + 1;
    start = blank + 1;
  }
  return broken;
}

/// The progress bar of Windows 6.0 trails one step behind its position.
int progress_lead() {
  const DWORD version = GetVersion();
  return LOBYTE(LOWORD(version)) == 6 && HIBYTE(LOWORD(version)) == 0 ? 1 : 0;
}

void open_wait_box(const std::string& text, const WaitBoxOptions& options) {
  oMsgBox = std::make_unique<TMsgBox>(text, options);
  if (!options.lPrint) cBoxText = is_blank(text) ? std::string() : text;
}

void change_wait_box(const std::string& text, const WaitBoxOptions& options) {
  if (options.lSetMsg) oMsgBox->SetMsg(text);
  if (options.nPos) oMsgBox->SetPos(*options.nPos + progress_lead());
  if (options.lNextPage && !options.lSetMsg && !options.nPos) oMsgBox->SetPag(oMsgBox->nPag++);
}

}  // namespace

MessageAnswer::operator bool() const { return button == IDOK || button == IDYES; }

MessageAnswer POPMSG(const std::string& cMsg, int nType, const std::string& cTitle) {
  POPMSG();
  if (nType < kMessageInfo || nType > kMessageStop) return {};

  if (nType != kMessageInfo) TONE(kToneHertz, kToneTicks);
  const int button = MessageBoxA(GetActiveWindow(), break_long_words(prepare_text(cMsg)).c_str(),
                                 cTitle.c_str(), kStyles[nType - 1]);
  SYSREFRESH();
  return {nType == kMessageInfo ? 0 : button};
}

void POPMSG(const std::string& cMsg, const WaitBoxOptions& options) {
  if (oMsgBox) {
    change_wait_box(prepare_text(cMsg), options);
  } else if (!options.lNextPage || options.lPrint) {
    open_wait_box(prepare_text(cMsg), options);
  }
  SYSREFRESH();
}

void POPMSG(const WaitBoxOptions& options) {
  if (options.lPrint || options.lNextPage) {
    POPMSG("", options);
    return;
  }
  close_wait_box();
  SYSREFRESH();
}

std::optional<std::string> CURMSG() { return cBoxText; }

void close_wait_box() noexcept {
  cBoxText.reset();
  // Closing moves the focus and so runs handlers, which must find no box.
  std::exchange(oMsgBox, nullptr).reset();
}

void under_wait_box(const std::string& text, const WaitBoxOptions& options,
                    const std::function<void()>& work) {
  try {
    POPMSG(text, options);
    work();
  } catch (...) {
    close_wait_box();
    throw;
  }
  close_wait_box();
}

}  // namespace voltarix
