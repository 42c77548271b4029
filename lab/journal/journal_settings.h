#pragma once
// What the journal window remembers between runs (the folder of the last journal file, how the
// protocol prints its charts): ~/.config/rezonans/rezonans.conf.

#include <QSettings>

QSettings JournalSettings();
