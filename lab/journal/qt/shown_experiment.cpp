#include "lab/journal/qt/shown_experiment.h"

bool ShownExperiment::show(int number, bool selected)
{
    selected = selected && number != 0;
    if (number == number_ && selected == selected_)
        return false;
    number_ = number;
    selected_ = selected;
    emit changed();
    return true;
}
