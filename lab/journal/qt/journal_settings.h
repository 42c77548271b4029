#pragma once
// What the journal remembers between runs (the folder of the last journal file, how the
// protocol prints its charts, the meters): ~/.config/rezonans/rezonans.conf.

#include <QSettings>

#include "lab/measurement/instruments.h"

QSettings JournalSettings();

// The instruments of the last journal shown: a lab's instruments stay the same from one run to the
// next. A value the table could not have taken is read as the table's default.
Instruments RememberedInstruments();
void RememberInstruments(const Instruments &instruments);
