/*
 * Turns a runtime error into one of three outcomes, tried in this order by DEFERROR. An error with
 * a recoverable message is shown and thrown as a Break; a harmless one is answered with a value,
 * and the operation goes on; anything else is reported, optionally mailed, and ends the program.
 * The same report text serves the message box and the mail, with ";" as its line break in both.
 */
#include "library/core/error_handler.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>

#include "library/core/application.h"
#include "library/core/messages.h"
#include "library/data/system_lock.h"
#include "runtime/call_site.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "win32/code_page.h"
#include "win32/files.h"

namespace voltarix {
namespace {

std::string ERRORMESSAGE(const Error& oError) {
  std::string text = oError.severity > kSeverityWarning ? "Error " : "Warning ";
  text += oError.subSystem.value_or("???") + "/" + (oError.subCode ? std::to_string(*oError.subCode) : "???");
  if (oError.description) text += "  " + *oError.description;
  const std::string& subject = is_blank(oError.fileName) ? oError.operation : oError.fileName;
  if (!is_blank(subject)) text += ": " + subject;
  return text + ";Function: " + PROCNAME() + "  Line: " + std::to_string(PROCLINE());
}

/// The message for an error that costs only the running operation; nothing for any other.
std::optional<std::string> recoverable_message(const Error& error) {
  // The first match wins, so the order matters: a write-protected disk is named as such even when
  // the subcode says that it is full.
  const std::string file = UPPER(error.fileName);
  const int os_code = error.osCode;
  if (os_code == ERROR_NOT_READY) return "Disco " + file + " non pronto.";
  if (os_code == ERROR_SECTOR_NOT_FOUND || os_code == ERROR_GEN_FAILURE) {
    return "Disco " + file + " non formattato.";
  }
  if (os_code == ERROR_WRITE_PROTECT) return "Disco " + file + " protetto da scrittura.";
  if (os_code == ERROR_CANNOT_MAKE) return "Directory " + file + " piena.";
  if (error.subCode == sub_code::kDiskFull) return "Spazio sul disco " + file + " insufficiente.";
  // A link in the way of a file that the system makes or erases is a file that it may not touch.
  if (os_code == ERROR_ACCESS_DENIED || os_code == kNotOwnEntry)
    return "Impossibile accedere al file " + file + ".";
  if (os_code == ERROR_PATH_NOT_FOUND) return "Percorso " + file + " non trovato.";
  if (os_code == ERROR_FILE_NOT_FOUND) return "Impossibile aprire il file " + file + ".";
  if (error.subCode == sub_code::kCorruption || error.genCode == gen_code::kCorruption) {
    return "Il file " + file + " risulta corrotto.";
  }
  // An OLE error shows the technical text, but since it has a message it still ends in a Break and
  // not in the end of the program.
  if (error.genCode == gen_code::kOle) return ERRORMESSAGE(error);
  return std::nullopt;
}

/// Whether another program is in the way, so that the caller may try again.
bool is_conflict(const Error& error) {
  // A sharing violation counts only while a table is being opened, and canDefault must be set in
  // either case.
  const bool table_held = error.genCode == gen_code::kOpen && error.osCode == ERROR_SHARING_VIOLATION;
  return error.canDefault && (table_held || error.genCode == gen_code::kAppendLock);
}

std::string percent_encoded(std::string_view text) {
  constexpr std::string_view kUnreserved =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string encoded;
  // Encoding works on UTF-8 bytes, so one accented letter gives several escapes: "à" is C3 A0 and
  // becomes "%c3%a0".
  for (const char character : to_utf8(text)) {
    if (kUnreserved.find(character) != std::string_view::npos) {
      encoded += character;
    } else {
      // Where char is signed, a byte from 0x80 up would be negative and give a wrong index into
      // the digits.
      const auto byte = static_cast<unsigned char>(character);
      encoded += {'%', kHexDigits[byte / kHexDigits.size()], kHexDigits[byte % kHexDigits.size()]};
    }
  }
  return encoded;
}

std::string executable_path() {
  std::string path(MAX_PATH, '\0');
  // The call returns the length without the terminator, so resizing to it cuts off the unused
  // zeros.
  path.resize(GetModuleFileNameA(nullptr, path.data(), MAX_PATH));
  return path;
}

[[noreturn]] void report_and_quit(const Error& error) {
  SUNLOCK();
  const std::string report = ERRORMESSAGE(error);
  // The question is added for the box only; the mail gets the bare report.
  if (POPMSG(report + ";;Inviare rapporto di errore via email?", kMessageOkCancel)) {
    ShellExecuteA(nullptr, nullptr, error_mail_link(executable_path(), report).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
  }
  quit_application();
}

Value DEFERROR(const Error& oError) {
  if (const std::optional<std::string> message = recoverable_message(oError)) {
    SUNLOCK();
    POPMSG(*message, kMessageInfo);
    throw Break{};
  }
  if (const std::optional<Value> answer = harmless_error_answer(oError)) return *answer;
  // This does not return, which is why the function can end here without a value.
  report_and_quit(oError);
}

}  // namespace

void ERRORSYS() { ERRORBLOCK(DEFERROR); }

std::optional<Value> harmless_error_answer(const Error& error) {
  if (error.genCode == gen_code::kZeroDivisor) return Value(0);
  if (!is_conflict(error)) return std::nullopt;
  // The caller learns of the conflict from NETERR as well as from the false answer; a division by
  // zero leaves NETERR alone.
  NETERR(true);
  return Value(false);
}

std::string error_mail_link(std::string_view program, std::string_view report) {
  const std::string body =
      "Applicazione: " + std::string(program) + "\r\n\r\n" + STRTRAN(report, ";", "\r\n");
  return "mailto:?subject=" + percent_encoded("Rapporto di errore") + "&body=" + percent_encoded(body);
}

}  // namespace voltarix
