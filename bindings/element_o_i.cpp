// Registration of quorel.element.o_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_o_i(py::module_&) {}

}  // namespace quorel::bindings
