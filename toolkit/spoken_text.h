#pragma once
// Texts as a listener hears them: what espeak-ng would read as English letters or spell letter by
// letter is written the way a Ukrainian teacher says it. "Zк" is "зет ка", "См" is "сименс",
// "cos(ф)" is "косинус фі". Numbers keep the separator they are written with.

#include <QString>

// A quantity's symbol as it is said: every Latin letter by its Ukrainian name, a one-letter
// Cyrillic index by its name ("Zк" gives "зет ка", "Cрез" gives "це рез", "Ік" gives "і ка");
// a longer Cyrillic word stays a word.
QString SpokenSymbol(const QString &symbol);

// A unit as it is said after `number`, in the form the number asks for: "1 вольт", "2 вольти",
// "5 вольт", "2,5 вольта" ("См" gives "сименс", "мкФ" "мікрофарад", "\"" and "°" "градусів"
// after 5). Without a number, or after a text that is no number, the form after 5. A unit not
// in the lab's list stays as it is.
QString SpokenUnit(const QString &unit, const QString &number = {});

// A result as it is announced: its name, its symbol, a comma, its number and its unit:
// "повний опір котушки індуктивності зет ка, 50 ом". `name` is the quantity's Ukrainian name (a
// caption's hint, its first letter lowered and its end trimmed of blanks and a period).
QString SpokenResult(const QString &name, const QString &symbol, const QString &number,
                     const QString &unit);

// A caption's text ("Zк=50 Ом", "Cрез.=64,97мкФ", "cos(ф)к=0,2.") as its accessible name: the
// quantity's `name`, the symbol as said, and the number in the regional separator with its unit
// in words, as SpokenResult gives them ("повний опір котушки індуктивності зет ка, 50 ом"). A
// caption that shows no number yet ("Zк=... Ом") is "…, ще не обчислено"; a text without "=" is
// the name and the text as written.
QString SpokenCaption(const QString &name, const QString &text);
