// Small helpers shared by the benchmark drivers in bench/.
// Use: time both sides with TimeBest on the same input, print them with
// PrintFigure, then PrintRatio(name, ours / reference). A reference tool that
// is not installed is reported with FindTool's message and no ratio.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Runs `work` `runs` times and returns the best wall time in seconds.
double TimeBest(int runs, const std::function<void()>& work);

// A steady wall clock, in seconds from an arbitrary start: for the clock of
// TimeInTurns where the wall time is the figure.
double WallSeconds();

// The processor time the calling thread has used so far, in seconds: unlike
// wall time, it does not grow while other programs have the processors.
double ThreadSeconds();
// The same for all threads of the process together, for work that runs on
// threads of its own.
double ProcessSeconds();

// Runs the works in turn, `rounds` times over, and answers each one's times
// on `clock` (in seconds, in the works' and then the rounds' order).
// Taking turns lets a busy phase of the machine meet every side.
std::vector<std::vector<double>> TimeInTurns(int rounds,
                                             const std::vector<std::function<void()>>& works,
                                             double (*clock)() = ThreadSeconds);

// The median of the values (0 for none).
double Median(std::vector<double> values);

// The median time of each work run in turns as above: the median leaves
// out the runs a busy machine slowed most.
std::vector<double> MedianTimes(int rounds, const std::vector<std::function<void()>>& works,
                                double (*clock)() = ThreadSeconds);

// The median over the rounds of the first work's time divided by the
// second's in the same round: the two runs of a round meet much the same
// load, so this moves less with the machine than the medians' ratio.
double MedianRatio(const std::vector<double>& ours, const std::vector<double>& reference);

// Prints "<label>: <value> <unit>".
void PrintFigure(const std::string& label, double value, const std::string& unit);

// Prints the one machine-readable line "ratio <name> <value>".
void PrintRatio(const std::string& name, double value);

// Full path of a program on PATH, or "" after printing which Debian package
// provides it.
std::string FindTool(const std::string& program, const std::string& debianPackage);

// Runs a program from an argument vector (no shell) with its output discarded;
// returns its exit status, or -1 when it could not be started.
int RunQuiet(const std::vector<std::string>& argv);

// RunQuiet, answering the processor time (user and system) the program
// used, in seconds; -1 when it could not be started or did not exit with 0.
double RunQuietSeconds(const std::vector<std::string>& argv);

// Keeps this process, and the programs it starts from now on, on the
// processor it runs on: a side measured right after a reference program ran
// elsewhere then finds the same processor's caches, and an idle machine's
// processor changes no longer split the figures into two groups.
void StayOnOneProcessor();

// The process's peak resident memory in KiB since the last ResetPeakResident
// (the kernel's VmHWM), or -1 where /proc does not tell it.
long PeakResidentKiB();

// Starts a new peak: the kernel's "5" written to /proc/self/clear_refs.
void ResetPeakResident();

// Waits until the display server has carried out every request this
// process sent: a round trip through the toolkit's display connection (the
// toolkit's library is loaded already; its headers need not be installed).
// Nothing without a display.
void WaitForDisplay();

// A scratch folder for generated inputs, removed at exit: $TMPDIR/vellora-bench-XXXXXX/.
std::string ScratchDir();

} // namespace bench
