/*
 * Runs the programs on a new headless host and hands back what that host recorded. An error in the
 * options or the script ends the run with status 2 before a program starts.
 */
#include "platform/hosts/headless/headless.h"

#include "platform/files/posix_game_files.h"
#include "platform/hosts/headless/headless_host.h"

namespace kit {

HeadlessResult RunHeadless(std::string_view firstProgram, std::span<const ProgramEntry> programs,
                           const HeadlessOptions& options) {
  HeadlessHost host(options);
  if (!host.SetupError().empty()) {
    host.WriteError(host.SetupError() + "\n");
    host.LogEvent("exit", "2");
    HeadlessResult result = std::move(host.Result());
    result.status = 2;
    return result;
  }
  host.SetEndWithScript(true);
  PosixGameFiles files(GameFolders{options.root, options.userRoot, options.levels, {}});
  const int status = RunPrograms(host, files, firstProgram, programs);
  // Must come before the result is moved out, since a failure to close the capture is added to its
  // error text.
  host.Finish();
  HeadlessResult result = std::move(host.Result());
  result.status = status;
  return result;
}

}  // namespace kit
