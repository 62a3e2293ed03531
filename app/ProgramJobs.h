#pragma once
// The jobs of Voskel's own that the command line can ask for besides the
// standard ones: `voskel --export-csv OUT.csv LOG.upf`.
class CCommandLineInfo;
class CWinApp;

// Adds the program's own options to a command line before it is parsed.
void addProgramOptions(CCommandLineInfo& info);

// Does the job the command line asked for (CCommandLineInfo::ProgramJob)
// without showing a window, its messages on standard error; returns the exit
// status: 0 once it is done, 1 when the log cannot be read or the output
// cannot be written.
int runProgramJob(CWinApp& app, const CCommandLineInfo& info);
