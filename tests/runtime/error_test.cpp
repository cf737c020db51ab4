/*
 * Checks how an error travels with and without a handler, and which routine and line a CallSite
 * reports. With no handler installed, raising throws UnhandledError. With one, its return lets
 * raise_or_default go on, becomes the result of raise_or_substitute, and turns into a FatalError
 * in raise_error.
 */
#include "runtime/error.h"

#include <gmock/gmock.h>

#include "runtime/call_site.h"
#include "runtime/settings.h"
#include "tests/support/raised_error.h"

namespace voltarix {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

const Error kOpenError{.genCode = gen_code::kOpen, .osCode = 32, .fileName = "USERS.DBF"};

TEST(Error, IsThrownWhileNoHandlerIsInstalled) {
  EXPECT_THAT([] { raise_or_default(kOpenError); },
              ThrowsMessage<UnhandledError>(StrEq("Open error: USERS.DBF")));
  EXPECT_EQ(test::raised_error([] { Value("text").number(); }).genCode, gen_code::kArgument);
}

TEST(Error, LetsTheOperationGoOnOnlyWhereItCan) {
  std::vector<bool> could_default;
  const ScopedErrorHandler handler([&](const Error& error) {
    could_default.push_back(error.canDefault);
    return 7;
  });
  raise_or_default(kOpenError);
  EXPECT_EQ(raise_or_substitute(kOpenError).number(), 7);
  EXPECT_THROW(raise_error(kOpenError), FatalError);
  // Only raise_or_default tells the handler that the operation may simply go on.
  EXPECT_THAT(could_default, testing::ElementsAre(true, false, false));
}

TEST(Error, NestedTooDeeplyIsFatalButBreaksDoNotAddUp) {
  int calls = 0;
  const ScopedErrorHandler failing([&](const Error& error) {
    ++calls;
    // Raises again from inside the handler, so the calls nest until the limit in error_loop stops
    // them.
    return raise_or_substitute(error);
  });
  EXPECT_THAT([] { raise_error(kOpenError); },
              ThrowsMessage<FatalError>(StrEq("Too many recursive error handler calls")));
  EXPECT_EQ(calls, settings().error_loop);

  const ScopedErrorHandler breaking([](const Error&) -> Value { throw Break(); });
  // Runs one round more than error_loop allows to nest. If a Break left its level counted, a later
  // round would end in FatalError.
  for (int round = 0; round <= settings().error_loop; ++round) EXPECT_THROW(raise_error(kOpenError), Break);
}

TEST(CallSite, NamesTheInnermostMarkedRoutine) {
  {
    CallSite outer("MAIN");
    outer.here();
    // Must stay directly below the call of here(), whose line it computes.
    const int outer_line = __LINE__ - 1;
    {
      const CallSite inner("STAMPA");
      EXPECT_EQ(PROCLINE(), __LINE__ - 1);
      EXPECT_EQ(PROCNAME(), "STAMPA");
    }
    EXPECT_EQ(PROCNAME(), "MAIN");
    EXPECT_EQ(PROCLINE(), outer_line);
  }
  EXPECT_EQ(PROCNAME(), "");
  EXPECT_EQ(PROCLINE(), 0);
}

}  // namespace
}  // namespace voltarix
