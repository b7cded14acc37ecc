#pragma once
// The program entry shared by the framework's programs: each program's main calls it.

namespace F::App
{
/// Makes the application with CreateApplication, runs it, deletes it and ends the process with
/// the run's exit code; it never returns, and no static destructor runs.
[[noreturn]] void RunProgram();
} // namespace F::App
