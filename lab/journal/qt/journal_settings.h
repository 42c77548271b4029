#pragma once
// What the journal remembers between runs (the folder of the last journal file and of the
// protocol's files, how the protocol prints its charts, the meters):
// ~/.config/rezonans/rezonans.conf. Every key of the file is written here and nowhere else.

#include <QSettings>
#include <QString>

#include "lab/measurement/instruments.h"

QSettings JournalSettings();

// The folder of the last journal file saved or opened; the home folder before any, or when it is
// gone.
QString LastJournalFolder();
void RememberJournalFolder(const QString &journalPath);

// The folder the protocol was last saved to as a PDF (printing to a file included) or as CSV;
// before any, the folder of the last journal file, which the student keeps the work in.
enum class ProtocolFile { Pdf, Csv };
QString LastProtocolFolder(ProtocolFile kind);
void RememberProtocolFolder(ProtocolFile kind, const QString &savedPath);

// Whether the protocol prints its charts as they are on the screen (rather than on white).
bool ChartsAsOnScreen();
void RememberChartsAsOnScreen(bool asOnScreen);

// Whether the charts mark the resonance and show the measured points (the journal's two check
// boxes): as the student left them, after a recovery or a restart too.
bool MarksResonance();
void RememberMarksResonance(bool marks);
bool ShowsMeasuredPoints();
void RememberShowsMeasuredPoints(bool shows);

// The instruments of the last journal shown: a lab's instruments stay the same from one run to the
// next. A value the table could not have taken is read as the table's default.
Instruments RememberedInstruments();
void RememberInstruments(const Instruments &instruments);
