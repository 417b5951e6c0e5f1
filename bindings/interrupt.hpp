// Ctrl-C in the long loops of the library: the interruption policy that the
// bindings pass to them. A pending signal runs its Python handler; when that
// raises (KeyboardInterrupt for SIGINT), the call is abandoned and Python
// receives the exception.
#pragma once

#include <pybind11/pybind11.h>

namespace quorel::bindings {

struct PythonInterrupt {
    static void poll() {
        if (PyErr_CheckSignals() != 0) throw pybind11::error_already_set();
    }
};

}  // namespace quorel::bindings
