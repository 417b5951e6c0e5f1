// Registration of quorel.element.fe_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_fe_ii(py::module_&) {}

}  // namespace quorel::bindings
