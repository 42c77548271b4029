#pragma once
// What a screen reader says of a chart as its description: its title, how many points its
// curves have, and the last point, as the axes name its coordinates:
// "<title>. Точок: 3. Остання точка: <bottom axis> 3; <left axis> 0,1234; 0,0567." with one
// value per curve (four significant digits), or "<title>. Точок немає." before the first point.

#include <QString>

struct ChartModel;

QString ChartDescription(const ChartModel &model);
