#pragma once
// The coil's nine parameters from the two test readings.

#include <string>

struct CoilParameters {
    double Zk = 0, Rk = 0, Xk = 0, Lk = 0, Cres = 0, gk = 0, bk = 0, Yk = 0, cosPhik = 0;

    bool operator==(const CoilParameters &) const = default;
};

// U~, I~, f, U=, I=. Raises Failure at the first failing step; no side effects.
CoilParameters ComputeCoilParameters(double Uac, double Iac, double f, double Udc, double Idc);

// The coil parameter store as the experiment and the sweeps read it: the six parameters they
// use, as the full number texts the coil test wrote.
struct CoilStore {
    std::string Zk, Rk, Xk, Yk, gk, bk;
};
