#pragma once

// What the program's exit status says, in the batch run and at the start alike.
namespace ExitStatus {

constexpr int Success = 0;
// A file, the output, the printer, or no display to show the window on.
constexpr int Failed = 1;
// The command line cannot be run as it stands.
constexpr int Usage = 2;

} // namespace ExitStatus
