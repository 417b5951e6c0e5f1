// Registration of the spectrum area.
#include "registration.hpp"

namespace quorel::bindings {

void register_gj_436_brannoch_2(py::module_&) {}
void register_gj_436_brannoch(py::module_&) {}
void register_gj_3470_kestavin(py::module_&) {}
void register_hat_p_11_sorrentil(py::module_&) {}
void register_hd_73583_mirelli(py::module_&) {}
void register_hd_85512_muscles(py::module_&) {}
void register_hd_189733_brannoch(py::module_&) {}
void register_hd_209458_brannoch(py::module_&) {}
void register_hd_209458_trevik(py::module_&) {}
void register_kelt_9_brannoch(py::module_&) {}
void register_sun_vornay(py::module_&) {}
void register_sun_fennimar(py::module_&) {}
void register_wasp_80_trevik_brannoch(py::module_&) {}

}  // namespace quorel::bindings
