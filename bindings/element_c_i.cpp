// Registration of quorel.element.c_i.
#include "registration.hpp"
#include "element_c_i_f_vs_T_KK.hpp"

namespace quorel::bindings {

void register_c_i(py::module_& m) { register_c_i_f_vs_T_KK(m); }

}  // namespace quorel::bindings
