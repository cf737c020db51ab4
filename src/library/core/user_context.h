#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/handles.h"

namespace voltarix {

/// When this file exists it is the lock table of every instance that sees it, in place of the local one.
inline constexpr const char* kSharedLockTable = R"(C:\VUKO\NET)";

/// The file that a running program holds open in its work folder, to tell others that the folder is in use.
inline constexpr const char* kHeldFileName = "USER";

/// The extension of a user's memory file, which is named after the user id.
inline constexpr const char* kUserFileExtension = ".USR";

/// Who is working, and where. The login opens the context and the shut-down closes it.
struct UserContext {
  OwnedHandle hUserFile;                      ///< The held file of the work folder.
  std::string cUserId = std::string(8, ' ');  ///< Blank while there is no context.
  std::string cWorkFolder;                    ///< With its trailing backslash; empty is the current folder.
  std::vector<OwnedHandle> earlier_files;     ///< Those of earlier logins, whose folders may still be in use.
};

UserContext& user_context();

bool has_user_context();

/// Each replaces its member of the context when given a value, and returns the member. The access variables
/// stay as they are.
std::string SETUSER(const std::optional<std::string>& cUser = std::nullopt);
std::string SETTEMP(const std::optional<std::string>& cFolder = std::nullopt);
HANDLE SETHUSER(std::optional<OwnedHandle> hFile = std::nullopt);

}  // namespace voltarix
