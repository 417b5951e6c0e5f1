// Registration of quorel.element.c_iii.
#include "registration.hpp"

namespace quorel::bindings {

void register_c_iii(py::module_&) {}

}  // namespace quorel::bindings
