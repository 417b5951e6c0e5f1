// Registration of quorel.element.fe_iii.
#include "registration.hpp"

namespace quorel::bindings {

void register_fe_iii(py::module_&) {}

}  // namespace quorel::bindings
