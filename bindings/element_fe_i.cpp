// Registration of quorel.element.fe_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_fe_i(py::module_&) {}

}  // namespace quorel::bindings
