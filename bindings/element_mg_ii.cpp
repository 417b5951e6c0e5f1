// Registration of quorel.element.mg_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_mg_ii(py::module_&) {}

}  // namespace quorel::bindings
