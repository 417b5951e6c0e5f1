// Registration of quorel.element.h_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_h_ii(py::module_&) {}

}  // namespace quorel::bindings
