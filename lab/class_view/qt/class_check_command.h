#pragma once
// `rezonans --check FOLDER [--csv FILE]`: the class table of a folder of hand-ins without a
// window (no display needed), for a teacher's scripts. It prints the table and each flag as plain
// text, writes the class table's CSV when asked, and ends with 0 when nothing is flagged, 1 when
// something is, 2 when the folder cannot be read (or the CSV not written, or the command line is
// wrong).

#include <QStringList>
#include <cstdio>

// Whether the program's arguments ask for the check (then no window is made).
bool AsksForClassCheck(int argc, char **argv);

// Runs the check of `arguments` (the program's, its name first), printing to `out` and `err`.
int RunClassCheck(const QStringList &arguments, std::FILE *out, std::FILE *err);
