// Empty builders of the pages that are still being written elsewhere, so the window links
// meanwhile. This file goes away as the real pages arrive.
#include "app/main_window.h"

void TForm1::BuildTabSheet2() {}
void TForm1::BuildTabSheet3() {}
void TForm1::BuildTabSheet5() {}
void TForm1::BuildChartPages() {}
