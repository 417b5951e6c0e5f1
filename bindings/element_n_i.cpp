// Registration of quorel.element.n_i.
#include "registration.hpp"

namespace quorel::bindings {

void register_n_i(py::module_&) {}

}  // namespace quorel::bindings
