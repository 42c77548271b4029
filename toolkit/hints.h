#pragma once
// Hints (tool tips). A control shows its hint after the pointer has rested on it for
// kHintPauseMs and keeps it for kHintShowMs. Pages give a control whose hint is shown its hint
// with setToolTip; the window itself has none.

class QApplication;

constexpr int kHintPauseMs = 500;
constexpr int kHintShowMs = 2500;

// Installs the hint pause (through the style) and the hint duration for the whole application.
// The application's style must already be set.
void InstallHints(QApplication &app);
