#pragma once
// The help pages of the statistic methods: one HTML page per help code
// (methods that differ only by their parameter share one), written from the
// registry's facts (title, code, group, flags, value lists) with one
// paragraph per group on what the values mean. The pages ship in the help
// folder; the help window shows them with the toolkit's rich-text view.
#include <QString>

#include <vector>

namespace zircon {

class TStatList;

struct MethodHelpPage {
    QString fileName;  // "Filters_1049_NUMS.htm"
    QString html;
};

// Every page the registry's available methods need, in registry order of
// their first method.
std::vector<MethodHelpPage> methodHelpPages(const TStatList& list);

// Writes every page into `dir` (created when missing); returns the number of
// pages written. Throws Error when a page cannot be written.
int writeMethodHelpPages(const TStatList& list, const QString& dir);

// The folder of the pages: "help" beside the program, "help" in the folder
// above it, "help" in the installation's data folder, or the shipped folder
// of the source tree; "" when none exists.
QString locateMethodHelpDir();

// The help start page "Kalyx_<ABR>.htm" of the language `lcid`, or of the
// base language when it has none: beside the program, else in "help" under
// it, else in "help" under its parent folder, else in the installation's
// data folder (else, run from the build tree, in the shipped folder). The last candidate of the language stays the name
// even when it is missing; the help command is then disabled.
QString locateHelpFile(const QString& programDir, int lcid);

// The page of registry item i inside `dir`, or "" when it is not there.
QString methodHelpPagePath(const TStatList& list, int i, const QString& dir);

}  // namespace zircon
