#pragma once
// Group boxes in the classic look: an etched frame whose top line runs through the middle of
// the caption, the caption cut into it near the left. (The Fusion style puts the caption above
// the frame, which moves every frame down by most of a line.)

class QApplication;

// Wraps the application's style; call after the style is set.
void InstallClassicGroupBoxes(QApplication &app);
