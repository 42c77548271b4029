#pragma once
// The one beep of the toolkit: a key that a control refuses sounds the system bell. Every beep
// goes through here so that tests can count them.

void Beep();

// How many beeps have sounded since start.
int BeepCount();
