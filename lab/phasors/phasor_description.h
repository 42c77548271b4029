#pragma once
// What a screen reader says of a phasor diagram: what it shows and every value a sighted student
// reads on it, as its labels print them: "Дослід № 1: U = 200 В, C = 2 мкФ (котушка № 1).
// Векторна діаграма: U = 200 В; I = 3,877 А, φ = 78,09°; Iк = 4 А, φк = 78,46°; Iс = 0,1257 А;
// U·gк = 0,8 А, U·bк = 3,919 А. Трикутник провідностей котушки: gк = 0,004 См, bк = 0,02 См,
// Yк = 0,02 См. Трикутник провідностей кола: g = ..., b = ..., Y = ... ." A diagram that draws
// nothing says only its caption and why. No Qt.

#include <string>

struct DiagramTexts;

std::string PhasorDescription(const DiagramTexts &texts);
