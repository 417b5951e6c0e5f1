"""Cost of the largest table getters per call, against building the same
nested lists of NumPy arrays in plain Python from one flat array (what a
caller would do with the values held in a single .npy file)."""
import numpy as np

import quorel


def _nested_reference(tables):
    """Flatten the getter's result once, then time rebuilding it."""
    K = len(tables)
    shapes = [[t.shape[1] for t in row] for row in tables]
    flat = np.concatenate([t.ravel() for row in tables for t in row])

    def build():
        out, k = [], 0
        for i in range(K):
            row = []
            for n in shapes[i]:
                row.append(flat[k:k + 2 * n].reshape(2, n).copy())
                k += 2 * n
            out.append(row)
        return out
    return build


def _list_reference(tables):
    shapes = [t.shape[1] for t in tables]
    flat = np.concatenate([t.ravel() for t in tables])

    def build():
        out, k = [], 0
        for n in shapes:
            out.append(flat[k:k + 2 * n].reshape(2, n).copy())
            k += 2 * n
        return out
    return build


def _array_reference(a):
    flat = a.ravel().copy()
    return lambda: flat.reshape(a.shape).copy()


def cases():
    out = []
    c_i = quorel.element.c_i
    if hasattr(c_i, "f_vs_T_KK"):
        t = c_i.f_vs_T_KK()
        out.append(dict(function="element.c_i.f_vs_T_KK", size=f"{len(t)} x {len(t)} tables",
                        quorel=c_i.f_vs_T_KK, reference=_nested_reference(t)))
    if hasattr(c_i, "sigma_vs_nu_K"):
        t = c_i.sigma_vs_nu_K()
        out.append(dict(function="element.c_i.sigma_vs_nu_K", size=f"{len(t)} tables",
                        quorel=c_i.sigma_vs_nu_K, reference=_list_reference(t)))
    a = c_i.f_KK()
    out.append(dict(function="element.c_i.f_KK", size=f"{a.shape[0]} x {a.shape[1]}",
                    quorel=c_i.f_KK, reference=_array_reference(a)))
    sv = quorel.spectrum.sun_vornay
    a = sv.F_lambda_vs_lambda()
    out.append(dict(function="spectrum.sun_vornay.F_lambda_vs_lambda", size=f"2 x {a.shape[1]}",
                    quorel=sv.F_lambda_vs_lambda, reference=_array_reference(a)))
    return out
