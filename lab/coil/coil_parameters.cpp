#include "lab/coil/coil_parameters.h"

#include "core/extended.h"
#include "core/number_text.h"
#include "lab/circuit_steps.h"
#include "lab/constants.h"

namespace {

Extended Square(Extended x)
{
    return ext::mul(x, x);
}

}  // namespace

CoilParameters ComputeCoilParameters(double Uac, double Iac, double f, double Udc, double Idc)
{
    CoilParameters p;
    p.Zk = StoreDouble(ext::div(Uac, Iac));
    p.Rk = StoreDouble(ext::div(Udc, Idc));
    p.Xk = StoreDouble(ext::sqrt(ext::sub(Square(p.Zk), Square(p.Rk))));
    // ω is formed afresh for each of the two steps that use it and never stored.
    p.Lk = StoreDouble(ext::div(p.Xk, AngularFrequency(f)));
    const Extended omega = AngularFrequency(f);
    p.Cres =
        StoreDouble(ext::mul(ext::div(1, ext::mul(Square(omega), p.Lk)), kFaradsToMicrofarads));
    // The denominators are Rк² + Xк², not Zк²: the two differ in the last bits.
    p.gk = StoreDouble(ext::div(p.Rk, ext::add(Square(p.Rk), Square(p.Xk))));
    p.bk = StoreDouble(ext::div(p.Xk, ext::add(Square(p.Rk), Square(p.Xk))));
    p.Yk = StoreDouble(ext::sqrt(ext::add(Square(p.gk), Square(p.bk))));
    p.cosPhik = StoreDouble(ext::div(p.gk, p.Yk));
    return p;
}
