// Registration of quorel.element.mg_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_mg_i(py::module_&) {}

}  // namespace quorel::bindings
