// Registration of quorel.element.o_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_o_ii(py::module_&) {}

}  // namespace quorel::bindings
