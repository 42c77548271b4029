#pragma once
// The seven working values the window holds. Every reader stores before it reads, so nothing
// passes from one event to the next through them.
struct WorkingValues {
    double f = 0, Zk = 0, Rk = 0, Xk = 0, gk = 0, bk = 0, Yk = 0;
};
