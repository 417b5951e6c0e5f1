// Registration of quorel.element.c_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_c_i(py::module_&) {}

}  // namespace quorel::bindings
