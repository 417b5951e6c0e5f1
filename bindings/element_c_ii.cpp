// Registration of quorel.element.c_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_c_ii(py::module_&) {}

}  // namespace quorel::bindings
