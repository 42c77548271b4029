#pragma once
// The coil's nine parameters from the two test readings.

struct CoilParameters {
    double Zk = 0, Rk = 0, Xk = 0, Lk = 0, Cres = 0, gk = 0, bk = 0, Yk = 0, cosPhik = 0;
};

// U~, I~, f, U=, I=. Raises Failure at the first failing step; no side effects.
CoilParameters ComputeCoilParameters(double Uac, double Iac, double f, double Udc, double Idc);
