#pragma once
// The user's regional settings as the program uses them: the decimal separator of every number
// text. Read at start and again whenever the system announces changed settings.

// The first character of the locale's decimal point, "." where the locale gives none.
char32_t RegionalDecimalSeparator();

// Puts RegionalDecimalSeparator() into the number texts' current separator.
void ApplyRegionalSettings();
