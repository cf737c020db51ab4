/*
 * Keeps one context for the whole process, built at the first call; the setters read it when
 * called without a value.
 */
#include "library/core/user_context.h"

#include <utility>

#include "runtime/text.h"

namespace voltarix {

UserContext& user_context() {
  static UserContext context;
  return context;
}

bool has_user_context() { return !is_blank(user_context().cUserId); }

std::string SETUSER(const std::optional<std::string>& cUser) {
  // An empty text is a value too: it blanks the id, and has_user_context then gives false.
  if (cUser) user_context().cUserId = *cUser;
  return user_context().cUserId;
}

std::string SETTEMP(const std::optional<std::string>& cFolder) {
  if (cFolder) user_context().cWorkFolder = *cFolder;
  return user_context().cWorkFolder;
}

HANDLE SETHUSER(std::optional<OwnedHandle> hFile) {
  if (hFile) user_context().hUserFile = std::move(*hFile);
  return user_context().hUserFile.get();
}

}  // namespace voltarix
