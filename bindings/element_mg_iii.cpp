// Registration of quorel.element.mg_iii.
#include "registration.hpp"

namespace quorel::bindings {

void register_mg_iii(py::module_&) {}

}  // namespace quorel::bindings
