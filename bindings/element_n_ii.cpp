// Registration of quorel.element.n_ii.
#include "registration.hpp"

namespace quorel::bindings {

void register_n_ii(py::module_&) {}

}  // namespace quorel::bindings
