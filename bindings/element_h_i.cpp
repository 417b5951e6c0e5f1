// Registration of quorel.element.h_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_h_i(py::module_&) {}

}  // namespace quorel::bindings
