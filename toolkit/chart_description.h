#pragma once
// What a screen reader says of a chart as its description: its title, how many points its
// curves have, each curve's range and, where it turns inside the sweep, its extreme, and the
// last point, as the axes name its coordinates:
// "<title>. Точок: 3. I від 0,6 до 4 А, найменший, 0,6 А, при С = 12,7 мкФ; Iк від ... .
// Остання точка: <bottom axis> 3; <left axis> 0,1234; 0,0567." with four significant digits, a
// curve named by its own title (or the left axis's) without the unit in brackets, which follows
// its numbers; or "<title>. Точок немає." before the first point.

#include <QString>

struct ChartModel;

QString ChartDescription(const ChartModel &model);
